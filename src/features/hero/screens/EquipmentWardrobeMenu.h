#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "content/heroes/EquipmentMap.h"
#include "content/store/Cost.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Button;
class Label;
class Toggle;
}  // namespace engine

class CostButton;
class EquipmentPaletteWidget;
class EquipmentSelectionElement;
class PageIndicators;
class PurchaseButton;
class TabButtonBar;
struct HeroProfileMenuState;

/// The wardrobe: the designed sets of the game on one tab, the player's own outfits on the other. Picking an owned
/// outfit dresses the hero in it; picking or previewing a set the player does not own shows it with its colours.
/// The appearance switch, shared with the hero profile, says whether an outfit brings its skin, hair and face.
class EquipmentWardrobeMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "EquipmentWardrobeMenu";
    static constexpr std::string_view assetBundleGroup = "EquipmentWardrobeMenu";
    static constexpr int kModalDepth = 1200;
    static constexpr int kCardsPerPage = 3;

    /// What the owner is told and asked.
    struct Actions {
        std::function<void(const std::string& id, const EquipmentMap& look)> onSelected;
        std::function<void(const std::string& id)> onPreview;
        /// True keeps the choice.
        std::function<void(bool save)> onBack;
        std::function<void()> onClose;
        std::function<void(bool on)> onAppearanceToggle;
        std::function<bool()> canSwitch;
        std::function<void(int variantIndex)> onVariantPreviewChanged;
    };

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, HeroProfileMenuState& heroProfileMenuState);
    /// Without `selectedId` the game's default set is selected.
    void Show(Actions actions, const std::string& selectedId);
    void Close() override { OnCancelPressed(); }
    void OnCancelPressed();
    void OnApplyPressed();
    void Hide();
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        OnCancelPressed();
    }
    bool IsOpen() const override { return IsOpen(false); }
    void OnAppearanceToggle();
    void OnTabButtonPressed(int index);
    /// Owned ids first when there is an owned list, then by text.
    static bool Compare(const std::string& left, const std::string& right,
                        const std::optional<std::set<std::string>>& ownedSets);
    bool IsOwnedSet(const std::string& id) const;

    /// A card's tap and its preview button.
    void OnCardPressed(const std::string& id);
    void OnCardPreviewPressed(const std::string& id);

    const std::string& SelectedId() const { return selectedId; }
    bool IsShowingDesignedSets() const { return isShowingDesignedSets; }
    const OrderedMap<std::string, EquipmentSelectionElement*>& Elements() const { return elements; }
    int PageCount() const { return pageCount; }

    Ref<Node> items;
    Ref<EquipmentSelectionElement> elementBlueprint;
    OptionalRef<PageIndicators> pageIndicators;
    Ref<TabButtonBar> tabButtonBar;
    Ref<engine::Toggle> appearanceToggle;
    Ref<engine::Label> currentSetName;
    Ref<engine::Button> equipButton;
    Ref<Node> equipButtonGroup;
    OptionalRef<Node> heroGearV2header;
    Ref<Node> inPreviewGroup;
    Ref<EquipmentPaletteWidget> paletteWidget;

private:
    void Populate(const OrderedMap<std::string, EquipmentMap>& wardrobeSets,
                  std::optional<std::set<std::string>> ownedSets);
    void UpdateSelected(const std::string& id, bool owned);
    void PopulatePalette();
    void ReleaseCards();

    MenuReference menu;
    HeroProfileMenuState* heroProfileMenuState = nullptr;
    Actions actions;
    OrderedMap<std::string, EquipmentSelectionElement*> elements;
    OrderedMap<std::string, EquipmentMap> shownSets;
    std::string selectedId;
    bool isShowingDesignedSets = true;
    std::optional<std::set<std::string>> ownedSets;
    int pageCount = 0;
    bool settingToggle = false;
};

/// Saves the look being edited into one of the player's own wardrobe slots: the gold that the change costs, gold
/// for gems when short, and further slots for sale.
class EquipmentSaveWardrobeSlotPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "EquipmentSaveWardrobeSlotPopup";
    static constexpr std::string_view assetBundleGroup = "EquipmentSaveWardrobeSlotPopup";
    static constexpr int kModalDepth = 450;
    static constexpr int kCardsPerPage = 3;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show(const EquipmentMap& equipmentMap, const std::string& sourceWardrobeSlotId,
              std::function<void(const std::string& savedToId)> onSaved, std::function<void()> onBack);
    void OnSaveToCurrentSlotButton();
    void SaveToNewSlot();
    void Back();
    void Close() override;
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Back();
    }
    bool IsOpen() const override { return IsOpen(false); }

    const std::string& Destination() const { return selectedWardrobeSlotId; }
    const CostAmount& EquipCost() const { return equipCost; }
    const OrderedMap<std::string, EquipmentSelectionElement*>& Elements() const { return elements; }
    void OnCardPressed(const std::string& id);

    Ref<engine::Button> saveToSlotButton;
    Ref<CostButton> saveToSlotCostButton;
    Ref<PurchaseButton> saveToNewSlotButton;
    Ref<Node> slots;
    Ref<EquipmentSelectionElement> elementBlueprint;
    OptionalRef<PageIndicators> pageIndicators;

protected:
    void OnFrame() override;

private:
    void SetupSlotCost();
    void PopulateSlots();
    void UpdateState();
    /// Saves and reports it; false, and nothing reported, when the hero record refused the outfit.
    bool Save();

    MenuReference menu;
    EquipmentMap equipmentMap;
    std::string sourceWardrobeSlotId;
    std::string selectedWardrobeSlotId;
    OrderedMap<std::string, EquipmentSelectionElement*> elements;
    CostAmount equipCost;
    std::function<void(const std::string&)> onSaved;
    std::function<void()> onBack;
};

}  // namespace grix
