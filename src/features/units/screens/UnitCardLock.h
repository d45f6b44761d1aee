#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Light;
class Mesh;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

class MenuSetup;
struct UnitTypeConfig;

/// The crystal around a unit the player does not own: a crystal in the colour of the unit's element with a glow
/// behind it, a light, and the unit's own materials frozen into the crystal between the fog nodes. Opening it (a
/// summon) hides the crystal and lets the unit's materials go.
class UnitCardLock : public Component {
public:
    static constexpr const char* kCrystalColor = "_CrystalColor";
    static constexpr const char* kLockedStart = "_LockedStart";
    static constexpr const char* kLockedEnd = "_LockedEnd";
    static constexpr const char* kLockedBottom = "_LockedBottom";
    static constexpr const char* kLockedTop = "_LockedTop";
    static constexpr const char* kLockedOn = "LOCKED_ON";
    static constexpr const char* kLockedOff = "LOCKED_OFF";

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const UnitTypeConfig* unit, bool unlocked);
    /// The summoning sequence opens the crystal through it.
    void UpdateUnlocked(bool unlocked);
    void SetLockedCrystalAndGlowColors(const Color& color, const std::shared_ptr<engine::Mesh>& mesh);
    void ToggleGroundGlow(const Color& color, bool enabled);
    void ToggleLight(bool enable);
    /// Freezes every renderer under the unit container into the crystal, or lets them go.
    void SetUnitLockMaterial(const Color& color, bool enable);

    bool IsUnlocked() const { return unlocked; }
    const Color& LockedColor() const { return lockedColor; }

    OptionalRef<engine::MeshRenderer> lockedForeground;
    OptionalRef<engine::SpriteRenderer> backgroundGlow;
    OptionalRef<engine::SpriteRenderer> backgroundGroundGlow;
    float backgroundGlowScaleLocked = 12;
    Vector2 backgroundGlowScaleUnlocked = Vector2(1, 1);
    /// Holds the unit's model.
    OptionalRef<Node> unitContainer;
    OptionalRef<Node> fogStart;
    OptionalRef<Node> fogEnd;
    OptionalRef<Node> fogBottom;
    OptionalRef<Node> fogTop;
    std::shared_ptr<engine::Mesh> redCrystal;
    std::shared_ptr<engine::Mesh> purpleCrystal;
    std::shared_ptr<engine::Mesh> greenCrystal;
    std::shared_ptr<engine::Mesh> yellowCrystal;
    Color redBackgroundColor = Color(0.55f, 0.12f, 0.12f, 1);
    Color purpleBackgroundColor = Color(0.36f, 0.16f, 0.55f, 1);
    Color greenBackgroundColor = Color(0.12f, 0.45f, 0.2f, 1);
    Color yellowBackgroundColor = Color(0.6f, 0.48f, 0.1f, 1);
    Color defaultBackgroundColor = Color(0.3f, 0.35f, 0.6f, 1);
    OptionalRef<engine::Light> lockedLight;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    const UnitTypeConfig* unit = nullptr;
    int frozenChildren = -1;
    OptionalRef<Node> frozenModel;
    bool unlocked = false;
    /// Whether the unit's materials were given the crystal's mode since the last Init.
    bool changedUnitMaterial = false;
    Color lockedColor = Color(1, 1, 1, 1);
};

}  // namespace grix
