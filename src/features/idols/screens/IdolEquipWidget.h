#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/units/UnitConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class CostButton;
class GameConfig;
class IdolInfoPanel;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
struct ItemConfig;
struct MenuReference;

/// A cost button with an optional confirmation step: the first press shows the step, the second runs the action. A
/// player short of the cost item is shown where to get it instead.
class IdolEquipWidgetButtonWithConfirm : public Component {
public:
    using Action = std::function<void()>;

    void Describe(Archive& archive) override;

    void Init(UserProgressionData& userProgressionData, MenuSystems& menuSystems);
    void Show(bool canApply, const std::string& confirmText, Action actionConfirmed, const ItemConfig* paidItem,
              int amount);
    void Hide();
    void OnActionButton();
    void OnCancelButton();
    void SetConfirmationContentVisible(bool show);

    bool IsActionConfirmed() const { return isActionConfirmed; }

    Ref<engine::Label> confirmLabel;
    OptionalRef<engine::Label> costInventoryAmountText;
    Ref<CostButton> costButton;
    std::vector<OptionalRef<Node>> confirmationContents;
    std::vector<OptionalRef<Node>> hideWhenConfirmationIsActive;

private:
    void RefreshCost();

    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    bool hasConfirmationContent = false;
    bool isActionConfirmed = false;
    std::optional<std::string> originalCostButtonText;
    Action onActionConfirmed;
    const ItemConfig* costItem = nullptr;
    int cost = 0;
};

/// The idol popup's equip tab: puts an owned idol into the empty slot of a unit, replaces the idol of an occupied
/// slot, or takes the idol out. Replacing and removing cost a ticket.
class IdolEquipWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    static bool IsVisible(const ItemConfig* idol, const ItemConfig* equippedIdol, const UnitConfig* unitConfig,
                          const UserProgressionData& userProgressionData);
    void Show(const ItemConfig* shownIdol, const ItemConfig* slotIdol, const UnitConfig& shownUnit);
    void ShowEquippedIdol();
    void OnEquipButton() { DoApplyIdol(); }
    /// Each answers whether the unit service made the change.
    bool DoApplyIdol();
    bool DoReplaceIdol();
    bool RemoveIdol(const ItemConfig* removed);
    bool DoRemoveIdol();

    /// Whether the unit could wear the idol in its slot once the slot is empty: rank, restrictions and ownership.
    bool CanApplyToEmptySlot() const;

    Ref<engine::Label> headerText;
    Ref<CostButton> equipButton;
    OptionalRef<Node> canEquipInfoGroup;
    Ref<engine::Label> canNotEquipText;
    OptionalRef<Node> equippedIdolInfoGroup;
    OptionalRef<IdolInfoPanel> equippedIdolInfoPanel;
    std::vector<OptionalRef<Node>> canEquipTexts;
    Ref<IdolEquipWidgetButtonWithConfirm> replaceButtonWithConfirm;
    Ref<IdolEquipWidgetButtonWithConfirm> removeButtonWithConfirm;

private:
    /// Closes the slot view and the popup and refreshes the screens around them after a change of the slot.
    void AfterSlotChange(bool changed);

    MenuSystems* menuSystems = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::optional<UnitConfig> unitConfig;
    const ItemConfig* idol = nullptr;
    const ItemConfig* equippedIdol = nullptr;
};

/// The idol popup's dismantle tab: what dismantling gives back, and the dismantling of an owned or a worn idol for
/// gold.
class IdolDismantleWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup,
              std::function<void()> onDismantled);
    static bool IsVisible(const ItemConfig* item, const ItemConfig* equippedIdol, const UnitConfig* unitConfig,
                          const UserProgressionData& userProgressionData);
    void Show(const ItemConfig* shownIdol, const ItemConfig* slotIdol, const UnitConfig* shownUnit);
    void PopulatePayback();
    void DismantleIdol();
    /// Whether the unit service dismantled it.
    bool DoDismantle();

    Ref<IdolEquipWidgetButtonWithConfirm> button;
    OptionalRef<CostButton> costButton;
    Ref<Node> paybackRoot;
    Ref<Node> buffIconBlueprint;

private:
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
    MenuSystems* menuSystems = nullptr;
    std::function<void()> onDismantleIdol;
    std::optional<UnitConfig> unit;
    const ItemConfig* idol = nullptr;
    bool isEquipped = false;
};

}  // namespace grix
