/*
 * Declares the view of an aura buff, which is driven by the buff's events and polled through
 * Update.
 */
#pragma once

#include <memory>
#include <string>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/attacks/IAttackView.h"
#include "presentation/effects/Effects.h"

namespace grix {

class AuraViewComponent;
class IBuff;
struct ActiveEffect;
struct AuraBuffDefinition;

/// Shows an aura around its unit: an effect sized to the cells it covers, restarted with the aura and flashed when it
/// acts.
class AuraBuffView final : public IAttackView, public Tracked {
public:
    AuraBuffView(const AuraBuffDefinition& definition, IBuff& buff, const CoordinateConverter& coordinateConverter);

    bool Update() override;
    void Destroy() override;
    void StepStartTurn() override {}

    AuraViewComponent* GetAuraViewComponent() const { return auraViewComponent.Get(); }
    Node* GetEffect() const { return effect.Get(); }

private:
    void CreateEffects();
    std::shared_ptr<ActiveEffect> Trigger(const std::string& name, Effects::EffectType type);
    void OnEffectEnd();
    void OnEffectRestart();
    void OnActivate();

    // Kept by reference and read again at each Trigger, so the definition must outlive the view.
    const AuraBuffDefinition& definition;
    // Not owned. Destroy sets it to null, after which Update returns false and Trigger plays
    // nothing.
    IBuff* buff;
    OptionalRef<Node> effect;
    OptionalRef<Effects> effectsComponent;
    Color color = Color::White();
    // Empty until an effect is played whose nodes carry such a component, so callers of the getter
    // must expect null.
    OptionalRef<AuraViewComponent> auraViewComponent;
    CoordinateConverter coordinateConverter;
    bool destroyed = false;
};

}  // namespace grix
