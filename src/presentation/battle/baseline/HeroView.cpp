/*
 * Forwards triggers and effects to the hero model's parts, where present, and compares the board's
 * shield with the last frame's to pick a shield effect.
 */
#include "presentation/battle/baseline/HeroView.h"

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "engine/animation/Animator.h"
#include "presentation/effects/Effects.h"

namespace grix {

void HeroView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, animator, effects, attackLocators);
}

// Starting from 0 makes a shield that already stands play its effect on the next frame.
void HeroView::Init(const Board* shownBoard) {
    board = shownBoard;
    previousShield = 0;
}

void HeroView::TriggerAnimation(std::string_view trigger) {
    if (animator) {
        animator->SetTrigger(trigger);
    }
}

void HeroView::PlayEffect(std::string_view name) {
    if (effects) {
        effects->PlayEffect(name);
    }
}

void HeroView::OnFrame() {
    if (board == nullptr) {
        return;
    }
    const int shield = board->GetShield();
    if (shield != previousShield && effects) {
        // Zero is tested first: 3 to 0 plays the destruction, 3 to 2 a hit, 0 to 3 the start, and
        // 3 to 5 nothing.
        if (shield == 0) {
            effects->StopEffect("ShieldActive");
            effects->PlayEffect("ShieldDestroyed");
        } else if (shield < previousShield) {
            effects->PlayEffect("ShieldHit");
        } else if (previousShield == 0) {
            effects->PlayEffect("ShieldActive");
        }
    }
    previousShield = shield;
}

}  // namespace grix
