/*
 * Fills one popup with an item's details, either in the simple form or as a gem slot, and keeps it
 * current while it is open. Both forms store the item and target in currentState first, let
 * SetupDefault reset the shared widgets, switch on what they need and finish with ShowOnStack.
 * ShowWithBackButton pushes the showing state onto lastStates and Back pops it through ShowSimple
 * again. In the simple form, inventory and synchronisation events reach the widgets through two
 * lists of subscriber callbacks. Init has to run before a card is shown, and Clear empties the
 * state, the stack, the lists and the event subscriptions together.
 */
#include "ui/widgets/items/ItemCard.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Cost.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/items/logic/ItemProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/inputs/AmountSlider.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsStats.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

/// The cheat slider goes at least this far.
constexpr int kCheatSliderMaximum = 100;

}  // namespace

// Leaves showTabSection as it was; the emptied item is what tells ShowWithBackButton that no card
// is showing.
void ItemCard::State::Clear() {
    item = {};
    stingerTarget = nullptr;
}

// The two events are not owned by the card and can outlive it, so its handlers must be removed
// before the object goes.
ItemCard::~ItemCard() {
    Unsubscribe();
}

// The base class describes its fields first. The tab group and the recipe widgets are absent from
// these lists, and DescribeTabs receives the same archive.
void ItemCard::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, itemName, description, itemRarity, iconParent, button, stingerPopUpBasic, subHeaderGroup,
                subHeader, rarityGroup, rarityIcon, simpleContentGroup, gemSlotContentGroup, chestKeyGroup,
                chestKeyCounterHolder, applyButton, secondaryCostButton, applyGroup, gemSlotEffectRoot);
    GRIX_FIELDS(archive, gemSlotRewardRoot, gemSlotRewardCaption, gemCostText, gemCostColorMissing, gemCostGemContainer,
                gemCostGroup, unitStatIconBlueprint, closeButton, backButton, popupTextContainer, findSection,
                cheatAmountSlider, cheatAmount);
    DescribeTabs(archive);
    GRIX_METHODS(archive, OnBackButton, OnCloseButton, Button_OnApply, OnCheatAdd, OnCheatRemove);
}

// Keeps raw pointers from the menu reference, so what they point to must outlive the card's use.
// The progression, game config, settings and menu systems may each be null, and the methods below
// test for that; menuSetup is dereferenced without a test and must be set.
void ItemCard::Init(const MenuReference& menuReference, bool popup, bool newHasParent) {
    hasParent = newHasParent;
    menuSetup = menuReference.menuSetup;
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    // The player's settings are the root's; a registry without settings of its own reaches them so.
    settings = menuReference.settings != nullptr || userProgression == nullptr ? menuReference.settings
                                                                               : &userProgression->settings;
    menuSystems = menuReference.menuSystems;
    if (button) {
        button->SetEnabled(popup);
    }
    stingerPopUpBasic->Init(popup);
    InitTabs(menuReference);
}

// Showing

void ItemCard::ShowSimple(const ItemVisuals& shownItem, RectTransform* target, bool showTabSection,
                          DeepLink::DeepLinkPart deepLinkPart) {
    // Set before anything else, because the setup steps and OwnedAmount read the item from here
    // rather than from a parameter.
    currentState = {shownItem, target, showTabSection};

    bool showTabs = false;
    if (showTabSection) {
        // Only a link to the find menu asks for a particular tab, by the name of the find
        // section's node; otherwise an empty id is passed.
        const std::string defaultTabId =
            deepLinkPart == DeepLink::DeepLinkPart::FindItemMenu && findSection ? findSection->Name() : std::string();
        showTabs = ShowTabs(shownItem, defaultTabId);
    } else {
        HideTabs();
    }
    const int amount = OwnedAmount();

    // Has to come before the other setup steps: it hides the header, rarity and description that
    // they switch on again, and it makes the icon that SetupAmountLabel writes to.
    SetupDefault(showTabs);
    SetupEquipment();
    SetupDescription();
    SetupChestKeyGroup(amount);
    SetupCheatElements(amount);
    SetupAmountLabel(showTabs, amount);
    SubscribeToEvents(showTabs);
    // SetupDefault switched both content groups off, so the form being shown has to turn its own
    // back on.
    simpleContentGroup->SetActive(true);
    CheckForViewItemEvent(amount);
    ShowOnStack(trackingId);
}

void ItemCard::ShowWithTabSection(const ItemVisuals& shownItem, RectTransform* target,
                                  DeepLink::DeepLinkPart deepLinkPart) {
    ShowSimple(shownItem, target, true, deepLinkPart);
}

void ItemCard::ShowAsTooltip(const ItemVisuals& shownItem, RectTransform* target) {
    ShowSimple(shownItem, target, false);
}

// Opened over a showing card, the new one takes over that card's target and ignores the one passed
// in. For example, if card A points at a button and B is opened from it, A goes onto the stack and
// B points at the same button. If A had tabs, its target was already dropped, so B is centred too.
void ItemCard::ShowWithBackButton(const ItemVisuals& shownItem, RectTransform* target, bool showTabSection) {
    RectTransform* pointAt = target;
    // An item may come with only a config or only visuals, so either one counts as showing.
    const bool cardShowing = currentState.item.config != nullptr || currentState.item.visuals != nullptr;
    if (cardShowing) {
        lastStates.push_back(currentState.Copy());
        backButton->SetActive(true);
        pointAt = currentState.stingerTarget.Get();
    } else {
        backButton->SetActive(false);
    }
    ShowSimple(shownItem, pointAt, showTabSection);
}

// Brings the widgets shared by both forms back to a known state, since the same card is reused for
// one item after another. Whatever a form needs beyond the name and icon must be switched on after
// this call.
void ItemCard::SetupDefault(bool showTabs) {
    if (showTabs) {
        // A tabbed card is centred.
        currentState.stingerTarget = nullptr;
    }
    // Read after the target may have been dropped above, so a card with tabs and a card opened
    // without a target are treated alike: both get the close button.
    const bool centred = currentState.stingerTarget == nullptr;
    closeButton->SetActive(centred);
    if (rarityGroup) {
        rarityGroup->SetActive(false);
    }

    const ItemVisuals& shown = currentState.item;
    // The name from the visuals wins, with the config passed along; the config's own name is the
    // fallback, and with neither the label is emptied so that no earlier name stays.
    if (shown.visuals != nullptr) {
        itemName->SetText(shown.visuals->GetDisplayName(shown.config));
    } else {
        itemName->SetText(shown.config != nullptr ? shown.config->GetDisplayName() : std::string());
    }
    subHeader->GetNode().SetActive(false);
    if (subHeaderGroup) {
        subHeaderGroup->SetActive(false);
    }

    // The icon of the previous item is removed first; otherwise icons would pile up under the
    // parent with each showing.
    RenderUtil::DestroyChildren(iconParent.Get());
    itemIcon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), iconParent.Get());
    if (itemIcon) {
        const bool currency = shown.config != nullptr && shown.config->itemType == ItemType::Currency;
        itemIcon->Init(shown, *menuSetup, kAssetBundleGroup, 0, false, currency);
        itemIcon->DisableInput();
    }

    simpleContentGroup->SetActive(false);
    gemSlotContentGroup->SetActive(false);
    // The gem slot says what it gives in its own lines; a description left from an earlier item would mislead.
    description->GetNode().SetActive(false);
    // Repeated on each showing, because whether the card is centred depends on the current target
    // and not only on the popup flag given to Init.
    stingerPopUpBasic->Init(centred);
}

// Returns early for anything that is not equipment and relies on SetupDefault having hidden the
// header and rarity, so it must run after it.
void ItemCard::SetupEquipment() {
    const ItemConfig* config = currentState.item.config;
    if (config == nullptr || !config->equipment || !subHeaderGroup) {
        return;
    }
    subHeaderGroup->SetActive(true);
    subHeader->GetNode().SetActive(true);
    if (rarityGroup) {
        rarityGroup->SetActive(true);
    }
    const engine::Sprite* raritySprite = menuSetup->GetItemRaritySprite(config->rarity);
    rarityIcon->SetSprite(raritySprite);
    // Without a sprite for the rarity the image is hidden rather than drawn empty.
    rarityIcon->GetNode().SetActive(raritySprite != nullptr);
    if (itemRarity) {
        itemRarity->SetText(MenuSetup::GetRarityDisplayName(config->rarity));
    }
    subHeader->SetText(UIUtils::GetEquipmentSlotDisplayName(config->equipment->slot));
}

// A creature stone that unlocks a unit gets a sentence built around that unit's name; any other
// item gets the text of its visuals. An item without visuals gets an empty text, which also
// removes the one left by the previous item.
void ItemCard::SetupDescription() {
    description->GetNode().SetActive(true);
    const ItemVisuals& shown = currentState.item;
    const ItemConfig* config = shown.config;
    if (config != nullptr && config->itemType == ItemType::CreatureStone && config->gem &&
        config->gem->unlocks != nullptr) {
        const UnitType* creature = config->gem->unlocks->GetUnitAsset();
        const std::string creatureName = creature != nullptr ? creature->GetDisplayName() : std::string();
        description->SetText(
            LocalizationUtil::StringProxy("term:ui/sun_gem_description").Replace("creature", creatureName).ToString());
        return;
    }
    description->SetText(shown.visuals != nullptr ? shown.visuals->GetDescription(config) : std::string());
}

// Shows the owned amount against the price of the chest that this currency buys. The group is
// hidden when the item leads to no chest product, or when the config or game config is null.
void ItemCard::SetupChestKeyGroup(int amount) {
    if (!chestKeyGroup) {
        return;
    }
    const ItemConfig* config = currentState.item.config;
    const auto product = config != nullptr && gameConfig != nullptr
                             ? standard::StandardProducts::GetChestProductForCurrency(*config, *gameConfig)
                             : nullptr;
    chestKeyGroup->SetActive(product != nullptr);
    if (product == nullptr || !chestKeyCounterHolder || userProgression == nullptr) {
        return;
    }
    if (auto* counter = chestKeyCounterHolder->Get<ItemProgressElement>()) {
        // Only the first cost of the product counts here. With 3 owned and a first cost of 10, the
        // counter is set up with 3 and 10.
        const int price =
            ProductExtension::GetCost(*product, userProgression->userProgressionData).GetFirstCost().amount;
        counter->Setup(config, amount, price, kAssetBundleGroup);
        counter->DisableButton();
    }
}

void ItemCard::SetupCheatElements(int amount) {
    const ItemConfig* config = currentState.item.config;
    if (cheatAmount) {
        const bool cheats = settings != nullptr && settings->IsCheatMode();
        // Cheat mode alone is not enough: the item also needs a config with an id.
        cheatAmount->SetActive(cheats && config != nullptr && !config->id.empty());
    }
    if (!cheatAmountSlider) {
        return;
    }
    // The upper limit grows with the inventory but does not drop below the constant: owning 30
    // gives 100, owning 250 gives 250.
    cheatAmountSlider->Setup(1, 0, std::max(kCheatSliderMaximum, amount), [] {}, {});
    // Applies the same limit whenever the amount is refreshed. The callback captures the card
    // itself, and Clear drops it along with the list.
    refreshItemAmountSubscribers.emplace_back([this](int newAmount) {
        if (cheatAmountSlider) {
            cheatAmountSlider->UpdateMaxAmount(std::max(kCheatSliderMaximum, newAmount));
        }
    });
}

void ItemCard::SetupAmountLabel(bool showTabs, int amount) {
    if (!itemIcon) {
        return;
    }
    if (showTabs) {
        const ItemConfig* config = currentState.item.config;
        // False only for equipment of which none is owned. Zero of another item, or one or more of
        // a piece of equipment, gives true.
        const bool showAmountAsIs = !(amount == 0 && config != nullptr && config->IsEquipment());
        itemIcon->InitAmount(amount, false, nullptr, false, showAmountAsIs);
        return;
    }
    // A card without tabs shows no amount, so the label of the freshly made icon is hidden.
    if (const ItemIconAmountText* text = itemIcon->GetAmountText()) {
        text->GetNode().SetActive(false);
    }
}

void ItemCard::SubscribeToEvents(bool showTabs) {
    if (showTabs) {
        SubscribeTabs();
        refreshItemAmountSubscribers.emplace_back([this](int newAmount) {
            if (itemIcon) {
                itemIcon->InitAmount(newAmount, false, nullptr, false, true);
            }
        });
    }
    // Showing another item, or going back, runs this again without Clear in between. Removing the
    // handlers first keeps each of them registered once.
    Unsubscribe();
    ItemProgressionData::onItemAdded.Subscribe(this, &ItemCard::OnItemAdded);
    GlobalEvents::onGameStateSynced.Subscribe(this, &ItemCard::RefreshState);
}

// Marks an owned idol mold as viewed. Saving and the red dot request follow only when ViewItem
// returns true, so other showings cause neither.
void ItemCard::CheckForViewItemEvent(int amount) {
    const ItemConfig* config = currentState.item.config;
    if (amount < 1 || config == nullptr || config->itemType != ItemType::IdolMold || userProgression == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    if (player.items.ViewItem(config)) {
        player.SaveAfterFrame();
        GlobalEvents::RequestRedDotUpdate();
    }
}

// Without menu systems there is no modal stack to join, and the node is simply activated.
void ItemCard::ShowOnStack(const std::string& shownTrackingId) {
    const Direction direction = hasParent ? Direction::Left : Direction::Right;
    if (menuSystems != nullptr) {
        menuSystems->modalManager.ShowDirection(*this, shownTrackingId, kModalDepth, hasParent, direction,
                                                ModalGroup::Popups);
    } else {
        GetNode().SetActive(true);
    }
    // Taken from currentState and not from the caller's argument, because SetupDefault may have
    // dropped the target.
    stingerPopUpBasic->SetStingerTarget(currentState.stingerTarget.Get());
}

// The gem slot

void ItemCard::ShowGemSlot(const RuneSlot& runeSlot, RectTransform* target, OnItemAction onApply,
                           bool newApplyInteractable, int applyCost, bool canAffordApply, bool hasEnoughGems,
                           int xpReward, int standardApplyCost, int gemCost, const Node* gemBlueprint) {
    currentState = {UIUtils::ToItemVisuals(runeSlot.item), target, false};
    SetupDefault(false);

    applyInteractable = newApplyInteractable;
    onApplyItemCallback = std::move(onApply);
    gemSlotContentGroup->SetActive(true);
    // Without a callback there is nothing to apply, and both the group and the button are hidden.
    const bool canApply = static_cast<bool>(onApplyItemCallback);
    applyGroup->SetActive(canApply);
    if (applyButton) {
        applyButton->GetNode().SetActive(canApply);
        if (canApply) {
            // Cheat mode enables the button even when the caller disabled it. Being able to pay is
            // passed separately through SetCanAfford and does not alter this flag.
            applyButton->SetInteractable(applyInteractable || (settings != nullptr && settings->IsCheatMode()));
            applyButton->SetCost(applyCost, standardApplyCost, "");
            applyButton->SetCanAfford(canAffordApply);
        }
    }
    if (secondaryCostButton) {
        secondaryCostButton->SetCanAfford(hasEnoughGems);
    }

    // Effects and rewards are added as children below, so those of an earlier slot have to go
    // first.
    RenderUtil::DestroyChildren(gemSlotEffectRoot.Get());
    RenderUtil::DestroyChildren(gemSlotRewardRoot.Get());
    const Universe* universe = HeadlessGlobals::GetHeadlessDontCreate() != nullptr
                                   ? HeadlessGlobals::GetHeadlessDontCreate()->universe
                                   : nullptr;
    // Turns true only once the icon really exists, so the caption does not stand alone when the
    // reward is below 1, the universe is missing or the icon could not be made.
    bool xpShown = false;
    if (xpReward >= 1 && universe != nullptr && universe->standardItems != nullptr) {
        if (auto* xpIcon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), gemSlotRewardRoot.Get())) {
            xpIcon->Init({nullptr, universe->standardItems->xpItem}, *menuSetup, kAssetBundleGroup, xpReward, false,
                         false, true);
            xpShown = true;
        }
    }
    if (gemSlotRewardCaption) {
        gemSlotRewardCaption->SetText(xpShown ? LocalizationUtil::GetString("term:ui/post_game_hero_xp") : "");
        gemSlotRewardCaption->GetNode().SetActive(xpShown);
    }

    UnitStats stats;
    stats.Add(runeSlot.upgradeSlot);
    UnitStat unitStat;
    // Fills unitStat and returns the matching display entry. Only this first stat is shown; when
    // there is none, the sub header stays hidden as SetupDefault left it.
    if (const DisplayableStat* stat = menuSetup->GetFirstUnitStat(stats, unitStat)) {
        if (subHeaderGroup) {
            subHeaderGroup->SetActive(true);
        }
        subHeader->GetNode().SetActive(true);
        const DisplayableStat* named = menuSetup->GetUnitStat(unitStat.type);
        subHeader->SetText(LocalizationUtil::StringProxy("term:ui/gem_slot_sub_header")
                               .Replace("stat", named != nullptr ? named->GetDisplayName() : std::string())
                               .ToString());
        if (unitStatIconBlueprint) {
            auto* icon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(&unitStatIconBlueprint->GetNode(),
                                                                        gemSlotEffectRoot.Get());
            if (icon != nullptr) {
                icon->SetAmount(UIUtils::GetStatModifierString(unitStat, *menuSetup));
                if (icon->icon) {
                    icon->icon->SetSprite(stat->icon);
                }
            }
        }
    }

    if (gemCostText) {
        // A cost of 0 hides the whole group, though its text and colour are still updated.
        gemCostGroup->SetActive(gemCost > 0);
        gemCostText->SetText(std::to_string(gemCost));
        // The template has no second cost button to mark a gem cost the player cannot pay: the amount itself says it.
        if (!gemCostColorEnough) {
            gemCostColorEnough = gemCostText->GetColor();
        }
        gemCostText->SetColor(hasEnoughGems ? *gemCostColorEnough : gemCostColorMissing);
        RenderUtil::DestroyChildren(gemCostGemContainer.Get());
        RenderUtil::InstantiateBlueprint(gemBlueprint, gemCostGemContainer.Get());
    }

    SetupChestKeyGroup(OwnedAmount());
    HideTabs();
    // The suffix gives this form a tracking id of its own, "ItemCard_Simple_GemSlot" with the
    // default id.
    ShowOnStack(trackingId + "_GemSlot");
    // SetupCheatElements does not run for this form, so controls left visible by an earlier item
    // would otherwise remain.
    if (cheatAmount) {
        cheatAmount->SetActive(false);
    }
}

// Evaluated again on each frame, so switching cheat mode while the card is open takes effect
// without showing it anew.
void ItemCard::OnFrame() {
    if (applyButton) {
        applyButton->SetInteractable(applyInteractable || (settings != nullptr && settings->IsCheatMode()));
    }
}

// Going back and closing

void ItemCard::Back() {
    if (GetNode().IsActive() && !lastStates.empty()) {
        // Copied before the pop, because removing the entry destroys it while ShowSimple still
        // needs its item and target.
        const State previous = lastStates.back();
        lastStates.pop_back();
        backButton->SetActive(!lastStates.empty());
        ShowSimple(previous.item, previous.stingerTarget.Get(), previous.showTabSection);
        return;
    }
    Close();
}

void ItemCard::OnModalBackButtonPressed(bool& consume) {
    // Set in both cases, whether Back returns to a stacked card or closes this one.
    consume = true;
    Back();
}

void ItemCard::Close() {
    // Raised before Clear, which empties both the event and the state; listeners can therefore
    // still read the item that was showing.
    onClose();
    GetNode().SetActive(false);
    Clear();
}

// Also reached without Close, through the snapshot and menu release hooks, in which case onClose
// is not raised.
void ItemCard::Clear() {
    onClose.Unsubscribe(this);
    onClose = {};
    refreshStateSubscribers.clear();
    refreshItemAmountSubscribers.clear();
    ClearTabs();
    // The item icons and the chest counter are set up under this group name, so it is released as
    // a whole here.
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
    if (popupTextContainer) {
        RenderUtil::DestroyChildren(popupTextContainer.Get());
    }
    Unsubscribe();
    backButton->SetActive(false);
    // With the item and the stack emptied together, the next ShowWithBackButton starts afresh,
    // without a back button.
    currentState.Clear();
    lastStates.clear();
    ClearRecipes();
}

// Following the inventory

int ItemCard::OwnedAmount() const {
    const ItemConfig* config = currentState.item.config;
    return config != nullptr && userProgression != nullptr
               ? userProgression->userProgressionData.items.GetAmountOf(config)
               : 0;
}

void ItemCard::OnItemAdded() {
    // Catches a card whose scene node is gone while its handler is still registered: it logs the
    // misuse and unsubscribes instead of touching the widgets.
    if (IsDestroyed()) {
        GrixLogger::LogError(
            "ItemCard: OnItemAdded callback on destroyed sceneNode. Call Clear() before destroying ItemCard.");
        Unsubscribe();
        return;
    }
    RefreshItemAmount();
}

void ItemCard::RefreshState() {
    GrixLogger::LogDebug("ItemCard RefreshState");
    const ItemConfig* config = currentState.item.config;
    if (config != nullptr && gameConfig != nullptr) {
        // A synchronisation may bring new config objects, so the item is looked up again by its
        // id. If the id is not found, the present pointer is kept. This precedes the amount
        // refresh, which counts by that pointer.
        if (const ItemConfig* reloaded = gameConfig->GetItem(config->id, false)) {
            currentState.item.config = reloaded;
        }
    }
    RefreshItemAmount();
    // Iterates over a copy, because a subscriber may show or clear the card and so change the list
    // while it is being walked. RefreshItemAmount does the same.
    for (const auto& subscriber : std::vector(refreshStateSubscribers)) {
        subscriber();
    }
}

void ItemCard::RefreshItemAmount() {
    const int amount = OwnedAmount();
    for (const auto& subscriber : std::vector(refreshItemAmountSubscribers)) {
        subscriber(amount);
    }
}

// Also runs when nothing is registered, as on the first showing or in the destructor after Clear.
void ItemCard::Unsubscribe() {
    ItemProgressionData::onItemAdded.Unsubscribe(this, &ItemCard::OnItemAdded);
    GlobalEvents::onGameStateSynced.Unsubscribe(this, &ItemCard::RefreshState);
}

// Buttons

void ItemCard::Button_OnApply() {
    if (onApplyItemCallback) {
        // A copy is called, since the callback may open another gem slot on this card and replace
        // the stored function while it is still running.
        const OnItemAction apply = onApplyItemCallback;
        apply(currentState.item.config);
    }
}

// Floats the change from the icon's amount label: going from 5 to 8 shows 3, going from 8 to 5
// shows -3.
void ItemCard::OnItemInteraction(int oldAmount, int newAmount) {
    if (!popupTextContainer || !itemIcon || itemIcon->GetAmountText() == nullptr) {
        return;
    }
    const Vector3 from = itemIcon->GetAmountText()->amountText->GetNode().Position();
    UIUtils::TextChangePopup(from, 0, newAmount - oldAmount, *popupTextContainer, *menuSetup);
}

void ItemCard::OnCheatAdd() {
    const ItemConfig* config = currentState.item.config;
    if (config == nullptr || userProgression == nullptr || !cheatAmountSlider) {
        return;
    }
    // The amount is read before and after the change, so the popup shows what the inventory really
    // gained and not what the slider asked for.
    const int oldAmount = OwnedAmount();
    userProgression->itemProgression->Cheat_AddItem(config, cheatAmountSlider->Amount(), true);
    OnItemInteraction(oldAmount, OwnedAmount());
}

void ItemCard::OnCheatRemove() {
    const ItemConfig* config = currentState.item.config;
    if (config == nullptr || userProgression == nullptr || !cheatAmountSlider) {
        return;
    }
    // As with adding, the difference is measured: if the discard leaves the inventory as it was,
    // the popup gets 0 whatever the slider says.
    const int oldAmount = OwnedAmount();
    userProgression->itemProgression->Cheat_TryDiscardItem(config, cheatAmountSlider->Amount());
    OnItemInteraction(oldAmount, OwnedAmount());
}

}  // namespace grix
