/*
 * Turns a buff's events into effects played on one pooled node under the target's buff root. The
 * constructor subscribes, takes the colour and builds the node; from then on the restart and end
 * events go through Trigger, which measures the aura afresh on each call and hands the battle data
 * to the ground sprite's component. Update only reports whether there is still something to show,
 * while Destroy does the teardown. The buff is held by plain pointer, so it has to stay alive
 * until Destroy has run.
 */
#include "presentation/battle/buffs/AuraBuffView.h"

#include "battle/board/Board.h"
#include "battle/buffs/AuraBuff.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Node.h"
#include "presentation/battle/buffs/AuraViewComponent.h"
#include "presentation/battle/buffs/DefaultBuffView.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/EffectsPlayer.h"

namespace grix {

AuraBuffView::AuraBuffView(const AuraBuffDefinition& auraDefinition, IBuff& shownBuff,
                           const CoordinateConverter& converter)
    : definition(auraDefinition), buff(&shownBuff), coordinateConverter(converter) {
    buff->onEffectEnd.Subscribe(this, &AuraBuffView::OnEffectEnd);
    buff->onEffectRestart.Subscribe(this, &AuraBuffView::OnEffectRestart);
    buff->onActivate.Subscribe(this, &AuraBuffView::OnActivate);
    // Set before CreateEffects, because the first effects are played in there and Trigger passes
    // this colour on.
    color = BuffViewUtils::TargetColor(*buff);
    CreateEffects();
}

// Without a blueprint nothing is played, yet Update goes on following the buff. Without a target
// the width counts as 1 and the node gets no parent.
void AuraBuffView::CreateEffects() {
    const Node* blueprint = GrixAssets::LoadBlueprint(definition.effectBlueprint, GrixAssets::kIngameGroup);
    if (blueprint == nullptr) {
        return;
    }
    Unit* target = buff->target;
    const int width = target != nullptr ? target->size().x : 1;
    effect = EffectPool::Get(blueprint, width > 1, true);
    if (effect) {
        Node* buffRoot = target != nullptr && target->view ? target->view->GetBuffRoot() : nullptr;
        effect->SetParent(buffRoot, Keep::Local);
        effectsComponent = effect->GetComponent<Effects>();
        if (effectsComponent) {
            effectsComponent->useLargeUnitScaleFactor = width > 1;
        }
    }
    // The first start takes the same path as a restart, so a buff that is already done plays
    // nothing here.
    OnEffectRestart();
}

std::shared_ptr<ActiveEffect> AuraBuffView::Trigger(const std::string& name, Effects::EffectType type) {
    if (!effectsComponent || buff == nullptr || buff->target == nullptr) {
        return nullptr;
    }
    const Unit& target = *buff->target;
    // Built from the skill stats as they are now, so a restart picks up a reach that has changed
    // since the last one.
    const AuraSize size(definition, buff->skillProperties.skillStats);
    const Vector2i targetSize = target.size();
    // The unit's own cells plus the reach on both sides: one cell with a reach of 2 left and right
    // gives 5, which the scale below turns into 5 / 3, while a reach of 1 gives 3 / 3 = 1.
    const float width = static_cast<float>(targetSize.x + size.left + size.right);
    const float depth = static_cast<float>(targetSize.y + size.front + size.back);
    // Centred by the designed reach, not the evolved one.
    const Vector3 offset = coordinateConverter.GameDistanceToWorld(
        Vector2(static_cast<float>(definition.sizeRight - definition.sizeLeft) * 0.5f,
                static_cast<float>(definition.sizeBack - definition.sizeFront) * 0.5f));
    // A template is designed for a one-cell unit with one cell of aura on every side.
    Effects::PlayEffectParameters parameters{
        .effectType = type,
        .offset = offset,
        .scale = Vector3(width / static_cast<float>(targetSize.x + 2), 1, depth / static_cast<float>(targetSize.y + 2)),
        .overrideColor = true,
        .overrideColorColor = color};
    std::shared_ptr<ActiveEffect> played = effectsComponent->PlayEffectWithParameters(name, parameters);
    if (played) {
        for (const Ref<Node>& node : played->components) {
            if (!node) {
                continue;
            }
            if (auto* component = node->GetComponent<AuraViewComponent>()) {
                // The latest component found replaces the one held, and OnActivate addresses that
                // one.
                auraViewComponent = component;
                component->Init(target.board, target, coordinateConverter, size, target.tweakValues);
            }
        }
    }
    return played;
}

bool AuraBuffView::Update() {
    return buff != nullptr && !buff->IsDone() && buff->target != nullptr;
}

void AuraBuffView::OnEffectRestart() {
    if (buff == nullptr || buff->IsDone()) {
        return;
    }
    Trigger("Start", Effects::EffectType::OneShot);
    Trigger("Active", Effects::EffectType::Singleton);
    BuffViewUtils::SyncEffect(definition, effect.Get());
}

// Trigger needs a target, so if the buff has already lost it, only the running "Active" effect is
// stopped.
void AuraBuffView::OnEffectEnd() {
    Trigger("End", Effects::EffectType::OneShot);
    if (effectsComponent) {
        effectsComponent->KillEffect("Active");
    }
}

void AuraBuffView::OnActivate() {
    if (auraViewComponent) {
        auraViewComponent->Activate();
    }
}

// A second call does nothing, so the node is released only once. The component is detached before
// that, because the effect may outlast the battle objects it reads.
void AuraBuffView::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    if (auraViewComponent) {
        auraViewComponent->Detach();
    }
    if (effect) {
        EffectPool::Release(effect.Get(), 1.0f);
    }
    effect = nullptr;
    EndTracking();
    buff = nullptr;
}

}  // namespace grix
