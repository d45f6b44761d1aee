#pragma once

#include <string>
#include <utility>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix::engine {
class Animator;
class ClipPlayer;
class SpriteRenderer;
class TextMesh;
}  // namespace grix::engine

namespace grix {

class Effects;
class GameViewSetup;
class Unit;
struct UnitStatusColorSetup;

/// What the battle's behaviours have asked a unit's plate to show.
class UnitStatusModel {
public:
    bool IsEnabled() const;
    int GetStatusValue() const;
    int GetBonusFontSize() const { return bonusFontSizeOverride; }
    bool ShowAsInvulnerable() const;
    bool IsVisible() const;
    UnitStatusDisplayMode GetDisplayMode() const;
    void OverrideDisplayMode(UnitStatusDisplayMode displayMode);
    void OverrideDisplayValue(int value);
    void ResetDisplayValue() { statusValueOverridden = false; }
    void SetMultiplierValue(int value) { multiplierValue = value; }
    int GetAttackDelay() const;

    const Unit* unit = nullptr;
    bool enabled = false;
    bool statusValueOverridden = false;
    bool invulnerableActive = true;
    bool bonusActive = true;
    bool abilityActive = false;
    int statusValueOverride = 0;
    int multiplierValue = 0;
    /// Below 1 leaves the size as it is.
    int bonusFontSizeOverride = 0;
    bool displayModeOverridden = false;
    bool forceInvulnerableSymbol = false;
    UnitStatusDisplayMode displayModeOverride = UnitStatusDisplayMode::None;
};

/// The plate above a battle unit: its strength, linked bonus, turns until it attacks, wall and spell-power looks,
/// multiplier, invulnerability and ability marks, in the colours of its element. It changes only what differs from
/// what it shows.
class UnitStatus : public Component {
public:
    using DisplayMode = UnitStatusDisplayMode;

    void Describe(Archive& archive) override;

    void Init(const GameViewSetup& setup, const Unit& shownUnit);
    void UpdateWait(bool forceUpdate, bool triggerCountEffect);
    void ForceUpdate();
    void SetAbility(bool showAbilityIcon);
    void SetZoomed(bool zoomed);
    void Grow(int growth);

    UnitStatusModel model;

    OptionalRef<engine::TextMesh> statusText;
    OptionalRef<engine::TextMesh> bonusAttackText;
    OptionalRef<engine::SpriteRenderer> delay1;
    OptionalRef<engine::SpriteRenderer> delay2;
    OptionalRef<engine::SpriteRenderer> delay3;
    OptionalRef<engine::SpriteRenderer> attackDelayBackground;
    OptionalRef<Node> strengthRoot;
    OptionalRef<engine::SpriteRenderer> strengthBackground;
    OptionalRef<engine::SpriteRenderer> strengthFrame;
    OptionalRef<engine::SpriteRenderer> strengthFrameUnstunnable;
    OptionalRef<engine::SpriteRenderer> shieldBackground;
    OptionalRef<engine::SpriteRenderer> shieldFrame;
    OptionalRef<Node> spellPowerRoot;
    OptionalRef<engine::SpriteRenderer> spellPowerBackground;
    OptionalRef<engine::SpriteRenderer> spellPowerFrame;
    OptionalRef<engine::SpriteRenderer> spellPowerFrameUnstunnable;
    OptionalRef<Node> spellPowerBigRoot;
    OptionalRef<Node> spellPower2Root;
    OptionalRef<engine::SpriteRenderer> spellPower2Background;
    OptionalRef<engine::SpriteRenderer> spellPower2Frame;
    OptionalRef<engine::TextMesh> spellPower2Text;
    OptionalRef<Node> multiplierRoot;
    OptionalRef<engine::TextMesh> multiplierText;
    OptionalRef<Node> invulnerable;
    OptionalRef<Node> ability;
    OptionalRef<Effects> effects;
    std::vector<Ref<Node>> depthOffsetLocators;
    /// Its clips in order: show, hide, (unused), zoom in, zoomed, zoom out.
    OptionalRef<engine::ClipPlayer> animation;
    std::vector<std::string> animList;
    OptionalRef<engine::ClipPlayer> countDownAnimation;
    OptionalRef<engine::ClipPlayer> strengthAnimation;
    OptionalRef<Node> strengthLocator;
    Color growTextColor = Color::White();
    engine::Curve growTextColorBlend;
    float growNumberSetDelay = 0;
    OptionalRef<Node> growTextEffectBlueprint;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    bool IsWallLook(DisplayMode mode) const;
    bool IsStrengthLook(DisplayMode mode) const;
    void UpdateStatusText(bool forceUpdate);
    void ShowStatusValue();
    void UpdateView(bool forceUpdate);
    void UpdateColor();
    void PlayVisibility(bool visible);
    /// Moves the badges out to the corners of a unit that stands on more than one cell.
    void FitToFootprint(Vector2i size);
    Routine GrowSequence();

    bool inGrowSequence = false;
    int currentNumTurnsUntilAttack = 0;
    int currentAttackStrengthBonus = -1;
    bool currentlyInvunerable = false;
    bool currentlyShowingAbility = false;
    DisplayMode currentDisplayMode = DisplayMode::None;
    int currentStatusValue = -1;
    int currentMultiplierValue = 0;
    const GameViewSetup* gameViewSetup = nullptr;
    const Unit* unit = nullptr;
    Color frameColor = Color::White();
    Color backgroundColor = Color::White();
    Color textColor = Color::White();
    bool wasVisible = false;
    /// Each part of the plate with the corner it sits towards (-1, 0 or 1 in x and y), and the footprint it is
    /// fitted to now.
    std::vector<std::pair<Ref<Node>, Vector2>> partSides;
    bool partSidesKnown = false;
    Vector2i fittedSize{1, 1};
};

}  // namespace grix
