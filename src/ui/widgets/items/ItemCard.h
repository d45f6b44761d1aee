#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "content/items/ItemVisuals.h"
#include "content/units/UnitStats.h"
#include "content/world/DeepLink.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class AmountSlider;
class BlueprintPlaceholderUtil;
class CostButton;
class CraftWidget;
class ItemTabGroup;
class GameConfig;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class Settings;
class StatBuffIcon;
class StingerPopUp;
class UserProgression;
struct Item;
struct MenuReference;

/// The popup that describes one item: its icon, name, description and, for gear, rarity and slot; for a chest token,
/// the progress towards its chest; as a gem slot, the stat that a rune gives with its apply button and costs. Cards
/// stack, so that a reagent opened from a recipe comes with a back button; they follow the inventory and the state
/// synchronisation, and developers can add or remove the item from them. The menu registry keeps a tabbed and a
/// tooltip card.
class ItemCard : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;
    /// What the apply button does with the card's item.
    using OnItemAction = std::function<void(const ItemConfig*)>;

    /// What a card shows, kept for the way back.
    struct State {
        ItemVisuals item;
        OptionalRef<RectTransform> stingerTarget;
        bool showTabSection = false;

        State Copy() const { return *this; }
        void Clear();
    };

    /// A rune slot of a unit: the gem's designed asset and what it adds.
    struct RuneSlot {
        const Item* item = nullptr;
        UnitUpgradeSlot upgradeSlot;
    };

    static constexpr int kModalDepth = 1000;
    static constexpr const char* kAssetBundleGroup = "ItemCard";

    ~ItemCard() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, bool popup, bool hasParent = true);

    /// The road of every form but the gem slot. A tabbed card is centred; one with a target points at it.
    void ShowSimple(const ItemVisuals& item, RectTransform* stingerTarget, bool showTabSection,
                    DeepLink::DeepLinkPart deepLinkPart = DeepLink::DeepLinkPart::None);
    void ShowWithTabSection(const ItemVisuals& item, RectTransform* stingerTarget,
                            DeepLink::DeepLinkPart deepLinkPart = DeepLink::DeepLinkPart::None);
    void ShowAsTooltip(const ItemVisuals& item, RectTransform* stingerTarget);
    /// Over a card that is showing, keeping it for Back.
    void ShowWithBackButton(const ItemVisuals& item, RectTransform* stingerTarget, bool showTabSection);
    void ShowGemSlot(const RuneSlot& runeSlot, RectTransform* stingerTarget, OnItemAction onApply = {},
                     bool applyInteractable = true, int applyCost = 0, bool canAffordApply = true,
                     bool hasEnoughGems = true, int xpReward = 0, int standardApplyCost = -1, int gemCost = 0,
                     const Node* gemBlueprint = nullptr);

    /// The card below, or closing when there is none.
    void Back();
    void Close() override;
    /// Lets go of the item, the stacked cards, the subscriptions and the card's bundle group.
    void Clear();
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;
    void OnModalClosedInSnapshot() override { Clear(); }
    void OnMenuRelease() override { Clear(); }

    const ItemVisuals& item() const { return currentState.item; }
    RectTransform* stingerTarget() const { return currentState.stingerTarget.Get(); }
    int StackedCards() const { return static_cast<int>(lastStates.size()); }

    /// Raised by Close; emptied by Clear.
    Event<> onClose;

    Ref<engine::Label> itemName;
    Ref<engine::Label> description;
    OptionalRef<engine::Label> itemRarity;
    Ref<Node> iconParent;
    OptionalRef<engine::Button> button;
    Ref<StingerPopUp> stingerPopUpBasic;
    OptionalRef<Node> subHeaderGroup;
    Ref<engine::Label> subHeader;
    OptionalRef<Node> rarityGroup;
    Ref<engine::UiImage> rarityIcon;
    Ref<Node> simpleContentGroup;
    Ref<Node> gemSlotContentGroup;
    OptionalRef<Node> chestKeyGroup;
    OptionalRef<BlueprintPlaceholderUtil> chestKeyCounterHolder;
    OptionalRef<CostButton> applyButton;
    OptionalRef<CostButton> secondaryCostButton;
    Ref<Node> applyGroup;
    Ref<Node> gemSlotEffectRoot;
    Ref<Node> gemSlotRewardRoot;
    /// Names the hero's experience that slotting in yields, beside its sparkle, which alone could be any reward.
    OptionalRef<engine::Label> gemSlotRewardCaption;
    OptionalRef<engine::Label> gemCostText;
    /// The gem cost's colour while the player holds fewer gems than it asks, which is then why the slot-in waits.
    Color gemCostColorMissing = Color::Red();
    Ref<Node> gemCostGemContainer;
    Ref<Node> gemCostGroup;
    OptionalRef<StatBuffIcon> unitStatIconBlueprint;
    Ref<Node> closeButton;
    Ref<Node> backButton;
    OptionalRef<Node> popupTextContainer;
    /// The interaction tabs, shown by ShowSimple with showTabSection, refreshed with the state and the amount, and
    /// cleared by Clear.
    OptionalRef<ItemTabGroup> itemTabGroup;
    /// The item's craft, buy and sell recipes, each shown by the interaction tabs.
    OptionalRef<CraftWidget> craftWidget;
    OptionalRef<CraftWidget> buyWidget;
    OptionalRef<CraftWidget> sellWidget;
    /// Its name is the id of the find tab.
    OptionalRef<Node> findSection;
    OptionalRef<AmountSlider> cheatAmountSlider;
    /// Shown while cheat mode is on.
    OptionalRef<Node> cheatAmount;

protected:
    void OnFrame() override;
    bool ReleasesInSnapshot() const override { return true; }

private:
    void OnBackButton() { Back(); }
    void OnCloseButton() { Close(); }
    void Button_OnApply();
    void OnCheatAdd();
    void OnCheatRemove();

    void SetupDefault(bool showTabs);
    void SetupEquipment();
    void SetupDescription();
    void SetupChestKeyGroup(int amount);
    void SetupCheatElements(int amount);
    void SetupAmountLabel(bool showTabs, int amount);
    void SubscribeToEvents(bool showTabs);
    void CheckForViewItemEvent(int amount);
    void ShowOnStack(const std::string& trackingId);

    // With the units' screens, whose interaction tabs show the hero's craft, buy and sell recipes.
    void DescribeTabs(Archive& archive);
    void InitTabs(const MenuReference& menuReference);
    bool ShowTabs(const ItemVisuals& shownItem, const std::string& defaultTabId);
    void HideTabs();
    void SubscribeTabs();
    void ClearTabs();
    void ClearRecipes();

    int OwnedAmount() const;
    void RefreshState();
    void RefreshItemAmount();
    void OnItemAdded();
    void OnItemInteraction(int oldAmount, int newAmount);
    void Unsubscribe();

    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    bool hasParent = true;
    bool applyInteractable = true;
    /// The gem cost's colour as the template gave it, taken before the first marking of a missing cost.
    std::optional<Color> gemCostColorEnough;
    OnItemAction onApplyItemCallback;
    OptionalRef<ItemIcon> itemIcon;
    State currentState;
    std::vector<State> lastStates;
    std::vector<std::function<void()>> refreshStateSubscribers;
    std::vector<std::function<void(int)>> refreshItemAmountSubscribers;
    std::string trackingId = "ItemCard_Simple";
};

namespace UIUtils {

/// Opens the description of an item: the idol popup for idols (and molds, when the content asks for it), else the
/// tabbed card when item interactions are enabled and the tooltip card pointing at `stingerTarget` when not.
void ShowItemCard(const ItemVisuals& item, MenuSystems& menuSystems, bool itemTabsEnabled, RectTransform* stingerTarget,
                  DeepLink::DeepLinkPart deepLinkPart = DeepLink::DeepLinkPart::None);

}  // namespace UIUtils
}  // namespace grix
