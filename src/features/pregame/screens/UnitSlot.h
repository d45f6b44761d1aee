#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Event.h"
#include "content/items/ItemAmountConfig.h"
#include "content/units/UnitElement.h"
#include "content/world/CrestType.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class CanvasGroup;
class Label;
class UiImage;
}  // namespace engine

class GameConfig;
class MenuSetup;
class UIGradient;
class UnitCard;
class UserProgression;
struct Encounter;
struct UnitTypeConfig;

/// One line-up slot as the screen that owns the slots fills it.
struct UnitSlotData {
    UnitElement unitElement = UnitElement::NONE;
    /// A disabled slot shows its disabled look, and its unit cannot be tapped.
    bool enabled = false;
    const UnitTypeConfig* unit = nullptr;
    /// How many units of the element the player owns; the switch icon needs two.
    int numberOfUnits = 0;
    /// Tapping the unit asks to switch it only when set; otherwise the lock icon may show.
    bool isAllowedToSwitchUnit = false;
    /// The line-up's restriction allows the unit.
    bool isEligibleCreature = false;
    bool hidePlus = false;
    /// For an empty slot whose element has no unit left.
    bool showSkull = false;
    bool showIdolSlots = false;
    bool hideHeader = false;
    bool hideGlow = false;
    bool allowClickOnUnit = true;
    bool allowLongPressUnit = true;
};

/// One line-up slot on screen: the unit's card, or a pulsing plus button where a unit may go, with the disabled,
/// switch and lock looks. A tap on the plus, or on a unit that may be switched, raises `onSlotClicked`; a tap on the
/// disabled look raises `onLockedSlotClicked`, whose owner says why the slot is shut.
class UnitSlot : public Component {
public:
    void Describe(Archive& archive) override;

    /// Draws the slot from `Data`. The delegates take no argument: the view that made the slot binds them to its unit.
    void Init(const MenuSetup& menuSetup, const UserProgression& userProgression, const GameConfig& gameConfig,
              bool isAllowedToSwitchUnit, bool boosted, bool hideInvalidUnits, bool showSwitchUnitIcons,
              const std::string& assetGroup, bool allowClickOnUnit, std::function<int()> getMaxCreatureAttempts,
              std::function<int()> getCreatureAttemptsLeft, std::optional<ItemAmountConfig> playWithExhaustedUnitCost,
              CrestType crestType, const Encounter* encounter, std::function<int()> getLinupIndex, bool hideRedDot);
    /// Takes away any highlight; with `enabled`, a new one in the element's colour.
    void SetHighlightEnabled(bool enabled);
    /// The few words under the disabled look's lock; empty for none.
    void SetLockedText(const std::string& text);
    std::string GetLockedText() const;
    /// Shakes the slot, as a refused tap.
    void Shake();

    UnitSlotData& Data() { return data; }
    const UnitSlotData& Data() const { return data; }
    UnitCard* GetUnitCard() const { return unitCard.Get(); }
    UnitElement GetUnitElement() const { return data.unitElement; }
    std::string GetUnitId() const;
    /// A unit is set, and either invalid units are not hidden or the unit is eligible.
    bool ShouldShowUnit() const;

    Event<UnitSlot*> onSlotClicked;
    Event<UnitSlot*> onLockedSlotClicked;

    Ref<Node> unitLocator;
    Ref<engine::Button> plusButton;
    OptionalRef<engine::UiImage> plusButtonImage;
    OptionalRef<engine::UiImage> plusButtonImageFrame;
    OptionalRef<Node> plusButtonEffectLocator;
    /// The particle template that plays around an empty slot's plus.
    OptionalRef<Node> plusButtonEffect;
    Ref<Node> plusGroup;
    OptionalRef<Node> glow;
    OptionalRef<Node> skull;
    OptionalRef<Node> slotDisabled;
    OptionalRef<Node> slotDisabledWithUnit;
    OptionalRef<engine::CanvasGroup> fadeWhenDisabledGroup;
    OptionalRef<engine::CanvasGroup> fadeWhenDisabledWithUnitGroup;
    OptionalRef<engine::UiImage> unitBaseBackground;
    OptionalRef<engine::UiImage> unitBaseBlur;
    OptionalRef<engine::UiImage> unitBaseFrame;
    OptionalRef<Node> switchUnitImage;
    OptionalRef<Node> switchUnitLockedImage;
    float animationAmplitude = 0.05f;
    float animationSpeed = 6;
    float animationPeakScale = 1;
    std::vector<Ref<UIGradient>> gradients;
    /// The template of the highlight that points a tutorial at the slot.
    OptionalRef<Node> highlightEffect;
    OptionalRef<Node> highlightEffectLocator;
    /// What a tap on the disabled look lands on, the words under its lock, and what a refused tap shakes.
    OptionalRef<engine::Button> slotDisabledButton;
    OptionalRef<engine::Label> lockedText;
    OptionalRef<Node> shakeRoot;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void OnPlusClicked();
    void OnUnitClicked();
    void OnLockedClicked();

    UnitSlotData data;
    OptionalRef<UnitCard> unitCard;
    const MenuSetup* menuSetup = nullptr;
    bool isAllowedToSwitchUnit = false;
    bool hideInvalidUnits = false;
    bool showSwitchUnitIcons = false;
    bool allowClickOnUnit = true;
    Tween shake;
    Vector3 shakeRest{0};
};

}  // namespace grix
