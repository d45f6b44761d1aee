/*
 * Turns combat events of one unit into pooled floating texts that appear one after another. The
 * On... methods pick a blueprint, take an instance from EffectPool, place and fill it, then hand
 * it to Schedule, which delays it by the time already waiting in queueDuration. Update must run
 * regularly to count that time down, or later texts would wait longer and longer. Without a pooled
 * view the events are dropped and the queue stays as it was.
 */
#include "presentation/battle/units/UnitCombatText.h"

#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/units/Unit.h"
#include "engine/math/Random.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/DamageView.h"
#include "presentation/battle/board/StrengthAddedView.h"
#include "presentation/battle/units/UnitStatus.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/effects/EffectPool.h"

namespace grix {
namespace {

constexpr float kShownSeconds = 3;

void SetChildText(Node& instance, const std::string& text) {
    if (Node* child = instance.Find("Text")) {
        if (auto* mesh = child->GetComponent<engine::TextMesh>()) {
            mesh->text = text;
        }
    }
}

}  // namespace

// Only the addresses are kept, so the setup and the unit must outlive this object. The side of the
// first plain damage text is drawn at random.
UnitCombatText::UnitCombatText(const GameViewSetup& setup, const Unit& shownUnit)
    : gameViewSetup(&setup), unit(&shownUnit), left(engine::Random::Range(0, 2) == 1) {}

// Gains and losses need this stricter test, while stuns and damage ask only for a pooled view.
bool UnitCombatText::HasAnimatedModel() const {
    return pooledView != nullptr && pooledView->animator;
}

void UnitCombatText::Schedule(Node* instance, float spacing) {
    if (instance != nullptr) {
        instance->SetActive(false);
        EffectPool::EnableAfterSeconds(instance, queueDuration);
        EffectPool::Release(instance, queueDuration + kShownSeconds);
    }
    queueDuration += spacing;
}

void UnitCombatText::OnStrengthAdded(int strengthAdded, bool lucky, bool quick) {
    if (!HasAnimatedModel()) {
        return;
    }
    // The combined case is tested first, since a quick and lucky gain would otherwise end in the
    // plain quick blueprint.
    const OptionalRef<Node>& blueprint = quick && lucky ? gameViewSetup->strengthIncreasedQuickLucky
                                         : quick        ? gameViewSetup->strengthIncreasedQuick
                                         : lucky        ? gameViewSetup->strengthIncreasedLucky
                                                        : gameViewSetup->strengthIncreased;
    Node* instance = EffectPool::Get(blueprint.Get(), false, true);
    if (instance != nullptr) {
        instance->SetParent(pooledView->unitContainer.Get(), Keep::Local);
        if (auto* view = instance->GetComponentInChildren<StrengthAddedView>(true)) {
            view->SetText("+" + std::to_string(strengthAdded));
        }
    }
    Schedule(instance, quick ? 0.25f : 0.45f);
}

void UnitCombatText::OnStrengthDecreased(int strengthReduced) {
    if (!HasAnimatedModel()) {
        return;
    }
    Node* instance = EffectPool::Get(gameViewSetup->strengthDecreased.Get(), false, true);
    if (instance != nullptr) {
        instance->SetParent(pooledView->unitContainer.Get(), Keep::Local);
        // No sign is added here, because std::to_string already writes the minus: -3 becomes "-3".
        SetChildText(*instance, std::to_string(strengthReduced));
    }
    Schedule(instance, 0.45f);
}

void UnitCombatText::OnStunned(int increase) {
    if (pooledView == nullptr) {
        return;
    }
    Node* instance = EffectPool::Get(gameViewSetup->stunned.Get(), false, true);
    if (instance != nullptr) {
        // The text goes to the plate's position, or to that of the view's container when there is
        // no plate. It is not attached to either here.
        const Node* plate = pooledView->unitStatus ? &pooledView->unitStatus->GetNode() : pooledView->container.Get();
        instance->SetPosition(plate->Position());
        SetChildText(*instance, "+" + std::to_string(increase));
    }
    Schedule(instance, 0.45f);
}

void UnitCombatText::OnDamage(int damage, int blockedDamage, int absorbedDamage, bool crit, bool lucky, bool doubled,
                              Vector2i offset) {
    // A hit with nothing to report returns before it flips the side or takes up time in the queue.
    // A fully blocked hit, such as 0 damage with 5 blocked, still gets a text.
    if (pooledView == nullptr || (damage == 0 && blockedDamage == 0 && absorbedDamage == 0)) {
        return;
    }
    // Flipped for critical and lucky hits too, although their blueprints have no side. After a
    // left text, a critical hit uses up the right turn and the next plain hit is on the left
    // again.
    left = !left;
    const OptionalRef<Node>& blueprint = crit    ? gameViewSetup->damageReceivedCritical
                                         : lucky ? gameViewSetup->damageReceivedLucky
                                         : left  ? gameViewSetup->damageReceivedLeft
                                                 : gameViewSetup->damageReceivedRight;
    Node* instance = EffectPool::Get(blueprint.Get(), false, true);
    if (instance != nullptr) {
        const CoordinateConverter converter = CoordinateConverter::Between(unit->board, unit->otherBoard);
        instance->SetPosition(pooledView->container->Position() + converter.GameDistanceToWorld(offset));
        if (auto* view = instance->GetComponentInChildren<DamageView>(true)) {
            const bool takesDamage = !(unit->unitState && unit->unitState->doesNotTakeDamage);
            const bool blockedShown = blockedDamage >= 1 && takesDamage;
            const bool absorbedShown = absorbedDamage >= 1;
            // Absorption wins over blocking, so at most one of the two roots is active. Both are
            // set either way, as a pooled instance can be used again for a different kind of hit.
            if (view->blockedRoot) {
                view->blockedRoot->SetActive(blockedShown && !absorbedShown);
            }
            if (view->absorbedRoot) {
                view->absorbedRoot->SetActive(absorbedShown);
            }
            const std::string reduction = "(-" + std::to_string(blockedDamage) + ")";
            if (absorbedShown && view->absorbedDamageText) {
                view->absorbedDamageText->text = reduction;
            } else if (blockedShown && view->blockedDamageText) {
                view->blockedDamageText->text = reduction;
            }
            if (view->damageText) {
                view->damageText->text = std::to_string(damage);
            }
            if (view->doubleRoot) {
                view->doubleRoot->SetActive(doubled);
            }
        }
    }
    Schedule(instance, 0.15f);
}

void UnitCombatText::Update(float deltaTime) {
    if (queueDuration > 0) {
        // Stops at zero, so idle time is not saved up as a negative delay. A queue of 0.45 is down
        // to 0.15 after 0.3 seconds, which is what the next text then waits.
        queueDuration = std::max(0.0f, queueDuration - deltaTime);
    }
}

}  // namespace grix
