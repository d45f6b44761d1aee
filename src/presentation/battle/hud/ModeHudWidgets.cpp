/*
 * Drives four independent HUD components that share no state with one another. The score bar is
 * pushed: Init sets the best score and each UpdateScore starts the animations. The other three
 * poll: the cave event reads its battle's rules every fixed step, the boss view waits each frame
 * for a change of colours, and the follower copies its target's position each frame. The cave
 * event needs Init2, then StartLevel, before its step does anything.
 */
#include "presentation/battle/hud/ModeHudWidgets.h"

#include <algorithm>
#include <string>

#include "base/Archive.h"
#include "battle/behaviors/bosses/World4BossBehavior.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/TreasureCavesEventGameChanger.h"
#include "battle/units/Unit.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/battle/hud/GameHudTurnsLeftCounter.h"
#include "presentation/effects/Effects.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

using RenderUtil::SetActive;

// The score bar

void GameHudScoreBar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressBar, highScoreText, highScoreText2, highScoreText3, progressBarScoreGroup,
                rarityLutImages, highScoreReachedGroup, highScoreDefaultGroup, highScoreFirstGroup, effects);
}

// Writes one value to all the best-score labels; the second and third are optional in the
// template, so they are checked first.
void GameHudScoreBar::SetHighScoreTexts(int value) {
    const std::string text = std::to_string(value);
    highScoreText->SetText(text);
    if (engine::Label* label = highScoreText2.Get()) {
        label->SetText(text);
    }
    if (engine::Label* label = highScoreText3.Get()) {
        label->SetText(text);
    }
}

void GameHudScoreBar::Init(int best, Rarity rarity, const MenuSetup* menuSetup) {
    SetActive(progressBarScoreGroup.Get(), true);
    highScore = best;
    SetActive(&progressBar->GetNode(), highScore > 0);
    SetHighScoreTexts(highScore);
    // The first-time and default groups exclude each other: a best of 0 shows the former and hides
    // the bar, while a best of 1 or more does the reverse.
    SetActive(highScoreFirstGroup.Get(), highScore < 1);
    SetActive(highScoreReachedGroup.Get(), false);
    SetActive(highScoreDefaultGroup.Get(), highScore > 0);
    // No score equals -1, so the call below gets past the equality check even when the previous
    // run also ended at 0, and a visible bar restarts from empty.
    oldScore = -1;
    UpdateScore(0);
    if (menuSetup != nullptr) {
        for (const Ref<engine::UiImage>& image : rarityLutImages) {
            image->SetMaterial(menuSetup->GetRarityMaterial(rarity, false));
        }
    }
}

// Repeated scores are dropped, so an animation starts only on a change. The best from Init is not
// raised here: with a best of 100, going from 120 to 130 still measures the bar against 100 and
// counts the texts from 120 to 130.
void GameHudScoreBar::UpdateScore(int newScore) {
    if (newScore == oldScore) {
        return;
    }
    // Without a previous best there is nothing to measure against, and the bar stays hidden.
    if (highScore > 0) {
        progressBar->CountUp(
            newScore, highScore, 0.35f, 0, {},
            [this, newScore] {
                SetActive(progressBarScoreGroup.Get(), true);
                SetActive(highScoreDefaultGroup.Get(), newScore < highScore);
                SetActive(highScoreReachedGroup.Get(), newScore >= highScore);
            },
            true, true);
    }
    // With a best of 0, a score of 0 would also count as reached; the first test keeps the reset
    // in Init from starting the count and its sound.
    if (newScore > 0 && newScore >= highScore) {
        // The best is matched or beaten: the best-score texts count along.
        UIUtils::CountUp(
            *this, std::max(oldScore, 0), newScore, 0.5f, 0,
            [this] {
                if (Effects* target = effects.Get()) {
                    target->PlayEffectStoppable("Fill_1_SFX");
                }
            },
            [this](float value) { SetHighScoreTexts(static_cast<int>(value)); },
            [this] {
                if (Effects* target = effects.Get()) {
                    target->StopEffect("Fill_1_SFX");
                    target->PlayEffect("Fill_1_End_SFX");
                }
            });
    }
    oldScore = newScore;
}

// The treasure-cave event

void TreasureCavesEventHud::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buildupCanvasGroup, buildupTurns, turnCounterTwoRingsText, turnCounterOneRing);
}

void TreasureCavesEventHud::StartLevel() {
    // The cast gives null for a battle with other rules, which hides the widget and makes the
    // fixed step return early.
    gameChanger =
        gameLogic != nullptr ? dynamic_cast<TreasureCavesEventGameChanger*>(gameLogic->GetGameChanger()) : nullptr;
    SetActive(&GetNode(), gameChanger != nullptr);
}

void TreasureCavesEventHud::OnFixedStep() {
    if (gameLogic == nullptr || gameChanger == nullptr) {
        return;
    }
    const int turnsLeft = gameLogic->GetNumTurnsLeft();
    turnCounterOneRing->UpdateYo(turnsLeft);
    const int collectPhase = universe != nullptr && universe->treasureCavesEventConfiguration != nullptr
                                 ? universe->treasureCavesEventConfiguration->collectPhaseTurns
                                 : 0;
    if (engine::Label* text = turnCounterTwoRingsText.Get()) {
        // Counts down to the collect phase, then through it. With 3 collect turns, 10 turns left
        // shows 7, 4 shows 1, 3 shows 3 and 2 shows 2. Without a configuration the phase is 0
        // turns long and the plain turns left are shown.
        const int beforeCollect = std::max(0, turnsLeft - collectPhase);
        text->SetText(std::to_string(beforeCollect > 0 ? beforeCollect : std::min(collectPhase, turnsLeft)));
    }
    buildUpDamage = gameChanger->GetBuildUpDamage();
    if (engine::CanvasGroup* group = buildupCanvasGroup.Get()) {
        group->SetAlpha(gameChanger->IsBuildUpActive() ? 1.0f : 0.6f);
    }
    if (engine::Label* text = buildupTurns.Get()) {
        text->SetText(std::to_string(gameChanger->GetBuildUpTurnsLeft()));
    }
}

// The world-4 boss

void World4BossCustomHud::Describe(Archive& archive) {
    GRIX_FIELDS(archive, redUnitSprite, greenUnitSprite, yellowUnitSprite, purpleUnitSprite, background);
}

void World4BossCustomHud::OnFrame() {
    // Looked up until the unit has the behaviour, then kept, so later frames skip the search.
    if (bossBehavior == nullptr) {
        bossBehavior = unit != nullptr ? unit->GetBehavior<World4BossBehavior>() : nullptr;
        if (bossBehavior == nullptr) {
            return;
        }
    }
    if (!bossBehavior->HasCloneUnitColorsChanged()) {
        return;
    }
    const OrderedMap<UnitElement, bool>& colours = bossBehavior->GetCloneUnitColors();
    const auto cloned = [&](UnitElement element) {
        // An element missing from the map counts as not cloned.
        const bool* value = colours.Find(element);
        return value != nullptr && *value;
    };
    const bool red = cloned(UnitElement::RED);
    const bool green = cloned(UnitElement::GREEN);
    const bool yellow = cloned(UnitElement::YELLOW);
    const bool purple = cloned(UnitElement::PURPLE);
    SetActive(redUnitSprite.Get(), red);
    SetActive(greenUnitSprite.Get(), green);
    SetActive(yellowUnitSprite.Get(), yellow);
    SetActive(purpleUnitSprite.Get(), purple);
    SetActive(background.Get(), red || green || yellow || purple);
}

// Following a target

void FollowTargetUI::Describe(Archive& archive) {
    GRIX_FIELDS(archive, target, followMode, followScale, followRotation);
}

void FollowTargetUI::Follow() {
    const Node* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    const Vector3 own = GetNode().Position();
    const Vector3 goal = followed->Position();
    // The depth comes from the target in every mode. From (1, 2, 3) with a target at (10, 20, 30),
    // Horizontal gives (10, 2, 30), Vertical (1, 20, 30) and All (10, 20, 30).
    pos = {followMode == FollowMode::Vertical ? own.x : goal.x, followMode == FollowMode::Horizontal ? own.y : goal.y,
           goal.z};
    GetNode().SetPosition(pos);
    if (followScale) {
        GetNode().SetLocalScale(followed->LocalScale());
    }
    if (followRotation) {
        GetNode().SetLocalRotation(followed->LocalRotation());
    }
}

}  // namespace grix
