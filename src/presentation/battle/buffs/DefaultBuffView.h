#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/attacks/IAttackView.h"
#include "presentation/effects/Effects.h"

namespace grix::engine {
class TextMesh;
}

namespace grix {

class IBuff;
struct ActiveEffect;
struct BuffDefinition;
struct DamageProperties;

namespace BuffViewUtils {

/// Runs every clip below the effect in step with the game clock, offset by the definition's sync time.
void SyncEffect(const BuffDefinition& definition, Node* effect);
/// The colour of a buff's effects: the art colour of its target's type, else white.
Color TargetColor(const IBuff& buff);
/// The effect of a buff on a unit of this width is scaled so: 1, 1.75, then 2 for three cells and more.
float WidthScale(int width);

}  // namespace BuffViewUtils

/// Shows a buff on its unit: one pooled effect under the unit's buff root that plays its start, active, duration,
/// stack, hit, attack and end effects, and the buff's value as a number.
class DefaultBuffView final : public IAttackView, public Tracked {
public:
    /// `coordinateConverter` is that of the battle that the buff's target fights in.
    DefaultBuffView(const BuffDefinition& definition, IBuff& buff, const CoordinateConverter& coordinateConverter);

    bool Update() override;
    void Destroy() override;
    void StepStartTurn() override {}

    Node* GetEffect() const { return effect.Get(); }
    const std::vector<std::shared_ptr<ActiveEffect>>& GetDurationEffects() const { return durationEffects; }
    engine::TextMesh* GetTextMesh() const { return textMesh.Get(); }

private:
    void CreateEffects();
    std::shared_ptr<ActiveEffect> Trigger(const std::string& name, Effects::EffectType type);
    void TriggerStretched(Vector2i sourceCell, Vector2i impactCell);
    void KillDurationEffects();

    void OnTransferred();
    void OnHit(const DamageProperties& damageProperties);
    void OnAttack();
    void OnStartAttack();
    void OnStack();
    void OnEffectEnd();
    void OnLucky();

    const BuffDefinition& definition;
    IBuff* buff;
    OptionalRef<Node> effect;
    OptionalRef<Effects> effectsComponent;
    Color color = Color::White();
    OptionalRef<engine::TextMesh> textMesh;
    std::vector<std::shared_ptr<ActiveEffect>> durationEffects;
    int duration = 0;
    CoordinateConverter coordinateConverter;
    bool destroyed = false;
};

}  // namespace grix
