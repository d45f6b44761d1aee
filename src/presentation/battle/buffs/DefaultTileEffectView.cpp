/*
 * Shows a tile effect at its board cell, with nodes parented to the cell's slot view. The
 * constructor plays the start and then subscribes to units entering and to luck, and Update
 * refreshes the number until the tile effect is done. At that point Update itself runs the
 * teardown with the removal effect, so a plain Destroy that follows finds the work finished.
 */
#include "presentation/battle/buffs/DefaultTileEffectView.h"

#include "battle/board/UnitGridSlot.h"
#include "battle/buffs/ITileEffect.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/flow/ViewEvents.h"
#include "core/assets/GrixAssets.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "progression/GlobalData.h"

namespace grix {

namespace {

// Null without global data or view setup; both callers check for that.
Node* LuckyEffect() {
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const GameViewSetup* setup = globalData != nullptr ? globalData->gameViewSetup.Get() : nullptr;
    // A short burst, which goes back to the pool by itself.
    return setup != nullptr ? EffectPool::Get(setup->luckyGenericEffect.Get(), false, true) : nullptr;
}

}  // namespace

DefaultTileEffectView::DefaultTileEffectView(const TileEffectDefinition& tileDefinition, ITileEffect& shown,
                                             BoardView& view)
    : definition(tileDefinition), tileEffect(&shown), boardView(view) {
    CreateEffects();
    ViewEvents::onUnitEnteredTileEffect.Subscribe(this, &DefaultTileEffectView::OnUnitEnteredTileEffect);
    tileEffect->onLucky.Subscribe(this, &DefaultTileEffectView::OnLucky);
}

Node* DefaultTileEffectView::SlotNode() const {
    // Looked up from the tile effect's slot at each call, so the tile effect must still exist
    // whenever something is parented here.
    return boardView.GetUnitSlotView(tileEffect->slot.position).GetSceneNode();
}

// Without a pooled effect the view still lives and follows the tile effect, but the start, the
// lucky burst and the number are left out.
void DefaultTileEffectView::CreateEffects() {
    effect =
        EffectPool::Get(GrixAssets::LoadBlueprint(definition.effectReference, GrixAssets::kIngameGroup), false, true);
    if (!effect) {
        return;
    }
    effect->SetParent(SlotNode(), Keep::Local);
    effectsComponent = effect->GetComponent<Effects>();
    Trigger("Start");
    if (tileEffect->skillProperties.luckyResult) {
        if (Node* lucky = LuckyEffect()) {
            lucky->SetParent(SlotNode(), Keep::Local);
        }
    }
}

void DefaultTileEffectView::Trigger(const std::string& name) {
    if (!effectsComponent) {
        return;
    }
    const std::shared_ptr<ActiveEffect> played =
        effectsComponent->PlayEffectWithOffset(name, Vector3(0), Effects::EffectType::OneShot);
    // The text is searched for in the first existing node of a played effect, and again at later
    // triggers while none has been found.
    if (played && !textMesh) {
        for (const Ref<Node>& node : played->components) {
            if (node) {
                textMesh = node->GetComponentInChildren<engine::TextMesh>(true);
                break;
            }
        }
    }
}

void DefaultTileEffectView::OnUnitEnteredTileEffect(ITileEffect& entered, Unit& unit) {
    // The event is raised for tile effects in general, so those of other cells are filtered out.
    // The unit that entered last is ignored too: for entries A, A, B, A the effect plays for the
    // first A, for B and for the last A.
    if (&entered != tileEffect || &unit == currentUnit) {
        return;
    }
    // Kept only to compare addresses, and never read through.
    currentUnit = &unit;
    Trigger("UnitEntered");
}

void DefaultTileEffectView::OnLucky() {
    if (!effect) {
        return;
    }
    if (Node* lucky = LuckyEffect()) {
        lucky->SetParent(effect.Get(), Keep::Local);
    }
}

void DefaultTileEffectView::StepStartTurn() {
    if (!definition.startTurnEffectReference.HasReference()) {
        return;
    }
    const Node* blueprint = GrixAssets::LoadBlueprint(definition.startTurnEffectReference, GrixAssets::kIngameGroup);
    startTurnEffect = EffectPool::Get(blueprint, false, true);
    if (startTurnEffect) {
        // Hung from the slot, not from the main effect, so it can appear even if that one could
        // not be made.
        startTurnEffect->SetParent(SlotNode(), Keep::Local);
    }
}

bool DefaultTileEffectView::Update() {
    if (tileEffect == nullptr || tileEffect->IsDone()) {
        Destroy(true);
        return false;
    }
    if (textMesh) {
        const int value = tileEffect->GetValue();
        // Only 0 hides the number; a value of 1 is shown.
        textMesh->GetNode().SetActive(value != 0);
        if (value != 0) {
            const std::string text = std::to_string(value);
            if (textMesh->text != text) {
                textMesh->text = text;
            }
        }
    }
    return true;
}

void DefaultTileEffectView::Destroy(bool withEffect) {
    if (destroyed) {
        return;
    }
    // Set before the rest, so that the removal is played at most once and a later plain Destroy
    // cannot cut it short.
    destroyed = true;
    EndTracking();
    if (effect) {
        if (withEffect) {
            // Has to come before the node is given up. The delayed destruction then leaves the
            // removal time to be seen, while the other branch drops the node at once.
            Trigger("Remove");
            effect->Destroy(0.35f);
        } else {
            effect->Destroy();
        }
    }
    effect = nullptr;
}

}  // namespace grix
