/*
 * Runs two modals that list outfits as cards: one to browse and pick looks, one to store the
 * edited look in a slot of the player's own. In the first, every tab press rebuilds the cards from
 * the player's record, and card taps go to the owner through the Actions callbacks, which Hide
 * empties before it reports the close. The second works out price and destination in Show,
 * refreshes its buttons on each frame while open, and reports through onSaved or onBack after
 * closing itself. Both keep raw card pointers in elements beside the nodes that hold the cards, so
 * the two must be emptied together. Init has to run before Show in either, since it stores the
 * menu reference that the rest reads.
 */
#include "features/hero/screens/EquipmentWardrobeMenu.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/PurchaseContext.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/store/screens/PurchaseButton.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/tabs/TabButtonBar.h"

namespace grix {
namespace {

/// The running client's builder of 3-D heroes, null where none are built.
HeroGearManager* HeroGear() {
    // Looks the globals up without creating them, so a run that has none simply hands the cards a
    // null builder.
    Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->heroGearManager.Get() : nullptr;
}

/// The player's own outfits; the first one is there before anything was saved in it.
OrderedMap<std::string, EquipmentMap> OwnOutfits(const HeroProgressionData& hero) {
    // Builds a copy and leaves the record untouched: a player with nothing saved gets one entry
    // made from the default wardrobe, while a saved first outfit is taken as it is.
    OrderedMap<std::string, EquipmentMap> outfits;
    const std::string first(HeroProgressionData::DefaultCustomWardrobeSlotId);
    if (!hero.wardrobes.contains(first)) {
        outfits.insert_or_assign(first, hero.GetDefaultWardrobeCopy());
    }
    for (const auto& [id, look] : hero.wardrobes) {
        outfits.insert_or_assign(id, look);
    }
    return outfits;
}

// Rounds up without floating point, and an empty list still counts as one page. With 3 cards per
// page, 3 cards give (3 - 1) / 3 + 1 = 1 page and 4 cards give (4 - 1) / 3 + 1 = 2. perPage must
// not be zero.
int Pages(std::size_t cards, int perPage) {
    return cards == 0 ? 1 : (static_cast<int>(cards) - 1) / perPage + 1;
}

}  // namespace

// The wardrobe

void EquipmentWardrobeMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, items, elementBlueprint, pageIndicators, tabButtonBar, appearanceToggle, currentSetName,
                equipButton, equipButtonGroup, heroGearV2header, inPreviewGroup, paletteWidget);
    GRIX_METHODS(archive, OnCancelPressed, OnApplyPressed, OnAppearanceToggle);
}

// Keeps a pointer to the caller's state, so that state must outlive the menu.
void EquipmentWardrobeMenu::Init(const MenuReference& menuReference, HeroProfileMenuState& state) {
    menu = menuReference;
    heroProfileMenuState = &state;
    saveInSnapShot = false;
    heroProfileMenuState->wardrobeMenuAppearanceToggle = true;
    // OnAppearanceToggle flips the shared flag instead of reading the switch, so a call caused by
    // this first setting would leave the flag off while the switch shows on. The guard makes the
    // handler ignore it.
    settingToggle = true;
    appearanceToggle->SetOnSilently(true);
    settingToggle = false;
    // The blueprint only serves as a template. It stays hidden, and each card made from it is
    // switched on by itself.
    elementBlueprint->GetNode().SetActive(false);
    paletteWidget->Init(menu.userProgression->userProgressionData, *menu.gameConfig, *menu.menuSetup);
    GetNode().SetActive(false);
}

void EquipmentWardrobeMenu::Show(Actions newActions, const std::string& newSelectedId) {
    if (menu.soundPlayer != nullptr) {
        menu.soundPlayer->OnHeroGearWardrobeOpen();
    }
    actions = std::move(newActions);
    // Must be set before the tab is filled below, because both the card marking and the equip
    // button read it.
    selectedId = newSelectedId.empty() ? menu.gameConfig->equipmentConfig->defaultDesignedSetId : newSelectedId;
    GetNode().SetActive(true);

    std::vector<TabButtonBarButtonConfig> tabs(2);
    tabs[0].id = "sets";
    tabs[0].label = LocalizationUtil::GetString("term:hero_gear/wardrobe_button_sets");
    tabs[0].onToggleOn = Bind(this, [this] { OnTabButtonPressed(0); });
    tabs[1].id = "custom";
    tabs[1].label = LocalizationUtil::GetString("term:hero_gear/wardrobe_button_custom");
    tabs[1].onToggleOn = Bind(this, [this] { OnTabButtonPressed(1); });
    tabButtonBar->Setup(tabs, std::string(assetBundleGroup));
    tabButtonBar->SetOnToggle(0);
    // Fills the first tab directly instead of relying on the bar to call back. If the bar calls
    // too, the cards are merely built a second time, as Populate releases the old ones first.
    OnTabButtonPressed(0);

    // An earlier visit may have ended during a preview, with the tabs hidden and the palette
    // showing. Hide does not undo that, so each opening starts from the normal layout.
    tabButtonBar->GetNode().SetActive(true);
    appearanceToggle->GetNode().SetActive(true);
    if (heroGearV2header) {
        heroGearV2header->SetActive(true);
    }
    inPreviewGroup->SetActive(false);
    paletteWidget->GetNode().SetActive(false);
    menu.menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                        ModalGroup::SlideUps);
}

// Index 0 is the designed sets and any other index the player's own outfits. Ownership is read
// from the record again at each press, so a set gained in the meantime counts on the next one.
void EquipmentWardrobeMenu::OnTabButtonPressed(int index) {
    const UserProgressionData& record = menu.userProgression->userProgressionData;
    if (index == 0) {
        isShowingDesignedSets = true;
        std::set<std::string> owned;
        for (const auto& [id, look] : record.items.GetOwnedAvailableDesignedEquipmentSets()) {
            owned.insert(id);
        }
        Populate(record.items.GetAvailableDesignedSets(), std::move(owned));
    } else {
        isShowingDesignedSets = false;
        // No owned list means that everything shown belongs to the player, which IsOwnedSet and
        // Compare both rely on.
        Populate(OwnOutfits(record.hero), std::nullopt);
    }
    // The selection survives a change of tab. This has to follow Populate, which replaces the
    // owned list that IsOwnedSet consults.
    UpdateSelected(selectedId, IsOwnedSet(selectedId));
}

// With "c" owned, the ids a, b, c come out as c, a, b. Inside each group ids compare as text, so
// "10" stands before "9". Equal ids give false both ways, as the sort requires.
bool EquipmentWardrobeMenu::Compare(const std::string& left, const std::string& right,
                                    const std::optional<std::set<std::string>>& owned) {
    if (owned.has_value()) {
        const bool leftOwned = owned->contains(left);
        const bool rightOwned = owned->contains(right);
        if (leftOwned != rightOwned) {
            return leftOwned;
        }
    }
    return left < right;
}

bool EquipmentWardrobeMenu::IsOwnedSet(const std::string& id) const {
    return !ownedSets.has_value() || ownedSets->contains(id);
}

// The map holds plain pointers to components on the nodes destroyed here, so it is cleared first
// and no lookup can reach a dead card.
void EquipmentWardrobeMenu::ReleaseCards() {
    elements.clear();
    RenderUtil::DestroyChildren(items.Get(), true);
}

void EquipmentWardrobeMenu::Populate(const OrderedMap<std::string, EquipmentMap>& wardrobeSets,
                                     std::optional<std::set<std::string>> newOwnedSets) {
    // Stored before anything else because the sort below and IsOwnedSet read the member, not the
    // parameter. Sorting earlier would order the cards by the previous tab's ownership.
    ownedSets = std::move(newOwnedSets);
    // A copy is kept because the caller passes a temporary, while OnCardPressed needs the looks
    // long after this returns.
    shownSets = wardrobeSets;
    ReleaseCards();
    std::vector<std::string> ids;
    for (const auto& [id, look] : wardrobeSets) {
        ids.push_back(id);
    }
    std::ranges::stable_sort(
        ids, [this](const std::string& left, const std::string& right) { return Compare(left, right, ownedSets); });
    const HeroProgressionData& hero = menu.userProgression->userProgressionData.hero;
    for (const std::string& id : ids) {
        auto* card =
            RenderUtil::InstantiateBlueprint<EquipmentSelectionElement>(&elementBlueprint->GetNode(), items.Get());
        if (card == nullptr) {
            continue;
        }
        card->GetNode().SetActive(true);
        const bool owned = IsOwnedSet(id);
        // Counts only when the completed set has the very id of this card. A look that completes a
        // set with another id is not marked.
        const std::optional<std::string> completes = hero.GetWardrobeSlot(id).IsCompleteDesignedSet(*menu.gameConfig);
        // The handlers capture the id by value, since the local list of ids is gone by the time a
        // card is tapped.
        card->SetupWardrobe(
            HeroGear(), wardrobeSets.find(id)->second, id, isShowingDesignedSets,
            completes.has_value() && *completes == id, owned, [this, id] { OnCardPressed(id); },
            [this, id] { OnCardPreviewPressed(id); }, {}, *menu.gameConfig, *menu.menuSystems, menu.settings,
            std::string(assetBundleGroup));
        if (id == selectedId) {
            card->SetSelected(true, owned);
        }
        elements.insert_or_assign(id, card);
    }
    pageCount = Pages(ids.size(), kCardsPerPage);
    if (pageIndicators) {
        pageIndicators->Setup(pageCount);
        pageIndicators->SetCurrentPage(0);
    }
}

// The equip button group shows only while the selection belongs to the open tab: a designed set
// selected with the custom tab open compares true with false and hides it. The name is likewise
// blank on the custom tab, and for an id with no designed set behind it.
void EquipmentWardrobeMenu::UpdateSelected(const std::string& id, bool owned) {
    const bool designed = menu.gameConfig->equipmentConfig->IsDesignedSet(id);
    equipButtonGroup->SetActive(designed == isShowingDesignedSets);
    equipButton->SetInteractable(owned);
    const EquipmentSetConfig* set = menu.gameConfig->equipmentConfig->GetDesignedEquipmentSetConfig(id);
    currentSetName->SetText(isShowingDesignedSets && set != nullptr
                                ? "<uppercase>" + set->GetDisplayName() + "</uppercase>"
                                : std::string());
}

void EquipmentWardrobeMenu::OnCardPressed(const std::string& id) {
    // The owner may refuse the switch. Asking first means that a refusal leaves selection, cards
    // and palette as they were.
    if (actions.canSwitch && !actions.canSwitch()) {
        return;
    }
    // selectedId still names the old card here. It may have no card on this tab, when the
    // selection was made on the other one, so the lookup can come back empty.
    if (const auto previous = elements.find(selectedId); previous != elements.end()) {
        previous->second->SetSelected(false, IsOwnedSet(selectedId));
    }
    const bool owned = IsOwnedSet(id);
    const auto card = elements.find(id);
    if (card != elements.end()) {
        card->second->SetSelected(true, owned);
    }
    if (owned && actions.onSelected) {
        // An owned id passed in must be among the sets last given to Populate, because its look is
        // read without checking the lookup.
        actions.onSelected(id, shownSets.find(id)->second);
    }
    // Changes only after onSelected has run, so an owner that asks for SelectedId() inside that
    // callback still gets the previous id. It must change before PopulatePalette, which takes its
    // set from it.
    selectedId = id;
    UpdateSelected(id, owned);
    if (card != elements.end()) {
        card->second->SetInPreview(false);
    }
    // Picking an owned outfit is what ends a preview and brings the tabs back. An unowned one
    // hides the tabs and offers its colours instead.
    if (owned) {
        inPreviewGroup->SetActive(false);
        tabButtonBar->GetNode().SetActive(true);
        paletteWidget->GetNode().SetActive(false);
    } else {
        if (actions.onPreview) {
            actions.onPreview(id);
        }
        inPreviewGroup->SetActive(true);
        tabButtonBar->GetNode().SetActive(false);
        PopulatePalette();
    }
}

void EquipmentWardrobeMenu::OnCardPreviewPressed(const std::string& id) {
    if (actions.canSwitch && !actions.canSwitch()) {
        return;
    }
    if (actions.onPreview) {
        actions.onPreview(id);
    }
    if (const auto card = elements.find(id); card != elements.end()) {
        card->second->SetInPreview(true);
    }
    inPreviewGroup->SetActive(true);
    tabButtonBar->GetNode().SetActive(false);
    PopulatePalette();
}

void EquipmentWardrobeMenu::PopulatePalette() {
    paletteWidget->GetNode().SetActive(true);
    const EquipmentSetConfig* set = menu.gameConfig->equipmentConfig->GetDesignedEquipmentSetConfig(selectedId);
    // An id that names no designed set, such as one of the player's own outfits, leaves the
    // palette empty.
    if (set == nullptr) {
        paletteWidget->Clear();
        return;
    }
    const ItemConfig* preview = nullptr;
    for (const ItemConfig* item : menu.gameConfig->GetItemsOfType(ItemType::Equipment)) {
        // The first piece with the set's preview variant id wins. The check for an empty id keeps
        // a set without one from matching pieces that have none either; preview then stays null.
        if (!set->previewEquipmentVariantId.empty() && item->itemVisualVariantsId == set->previewEquipmentVariantId) {
            preview = item;
            break;
        }
    }
    // Only the variant index is passed on. The action is looked up when a colour is picked, so
    // after Hide has emptied the actions a late pick does nothing.
    paletteWidget->Show(preview, 0, true, Bind(this, [this](int variantIndex, engine::Rect, int) {
                            if (actions.onVariantPreviewChanged) {
                                actions.onVariantPreviewChanged(variantIndex);
                            }
                        }));
}

// Each call inverts the stored flag, so it must run exactly once per change of the switch or the
// two drift apart.
void EquipmentWardrobeMenu::OnAppearanceToggle() {
    if (settingToggle) {
        return;
    }
    heroProfileMenuState->wardrobeMenuAppearanceToggle = !heroProfileMenuState->wardrobeMenuAppearanceToggle;
    if (actions.onAppearanceToggle) {
        actions.onAppearanceToggle(heroProfileMenuState->wardrobeMenuAppearanceToggle);
    }
}

// Reports false before Hide, because Hide empties the actions and onBack would be gone afterwards.
// The active check makes a second press, or a Close after closing, do nothing.
void EquipmentWardrobeMenu::OnCancelPressed() {
    if (!GetNode().IsActive()) {
        return;
    }
    if (actions.onBack) {
        actions.onBack(false);
    }
    Hide();
}

// Follows the same path as cancelling but reports true. The owner therefore hears onBack first and
// onClose second, in both cases.
void EquipmentWardrobeMenu::OnApplyPressed() {
    if (!GetNode().IsActive()) {
        return;
    }
    if (actions.onBack) {
        actions.onBack(true);
    }
    Hide();
}

void EquipmentWardrobeMenu::Hide() {
    // The callbacks move into a local so that onClose stays alive while it runs, and a nested Hide
    // from inside it finds nothing left to call. The explicit reset is needed because a moved-from
    // std::function has no specified content.
    const Actions ended = std::move(actions);
    actions = {};
    if (ended.onClose) {
        ended.onClose();
    }
    ReleaseCards();
    paletteWidget->Clear();
    GetNode().SetActive(false);
    menu.menuSystems->modalManager.UpdateModalStack();
    // Comes last, once the cards set up with this bundle group have been released and the palette
    // cleared.
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

// Saving into a wardrobe slot

void EquipmentSaveWardrobeSlotPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, saveToSlotButton, saveToSlotCostButton, saveToNewSlotButton, slots, elementBlueprint,
                pageIndicators);
    GRIX_METHODS(archive, OnSaveToCurrentSlotButton, Back);
}

void EquipmentSaveWardrobeSlotPopup::Init(const MenuReference& menuReference) {
    menu = menuReference;
    saveInSnapShot = false;
    elementBlueprint->GetNode().SetActive(false);
    saveToNewSlotButton->Setup(menu.gameConfig->standardProducts.wardrobeSlotProduct, PurchaseContext::HeroProfile,
                               Bind(this,
                                    [this](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
                                        if (!error) {
                                            SaveToNewSlot();
                                        }
                                    }),
                               *menu.userProgression, *menu.menuSystems, *menu.gameConfig, menu.soundPlayer, this);
    GetNode().SetActive(false);
}

// Picks the starting destination: no source means no choice yet, so saving waits for a card; an
// owned designed set goes to the first custom slot, as designed sets have no card here; any other
// source is saved back to itself. The look and source are stored first because the price depends
// on them, and UpdateState comes after SetupSlotCost because it reads that price.
void EquipmentSaveWardrobeSlotPopup::Show(const EquipmentMap& newEquipmentMap, const std::string& source,
                                          std::function<void(const std::string&)> newOnSaved,
                                          std::function<void()> newOnBack) {
    equipmentMap = newEquipmentMap;
    sourceWardrobeSlotId = source;
    onSaved = std::move(newOnSaved);
    onBack = std::move(newOnBack);
    const UserProgressionData& record = menu.userProgression->userProgressionData;
    if (source.empty()) {
        selectedWardrobeSlotId.clear();
    } else if (record.items.GetOwnedAvailableDesignedEquipmentSets().contains(source)) {
        selectedWardrobeSlotId = std::string(HeroProgressionData::DefaultCustomWardrobeSlotId);
    } else {
        selectedWardrobeSlotId = source;
    }
    GetNode().SetActive(true);
    SetupSlotCost();
    PopulateSlots();
    UpdateState();
    menu.menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                        ModalGroup::Popups);
}

// The price depends on the look and the slot it came from, not on the chosen destination, so
// tapping another card does not change it. An amount of zero or less counts as free, and exactly
// one of the two save buttons is shown.
void EquipmentSaveWardrobeSlotPopup::SetupSlotCost() {
    equipCost =
        menu.userProgression->userProgressionData.hero.GetCostToUpdateWardrobeSlot(equipmentMap, sourceWardrobeSlotId);
    const bool free = equipCost.amount <= 0;
    saveToSlotButton->GetNode().SetActive(free);
    saveToSlotCostButton->GetNode().SetActive(!free);
    if (!free) {
        saveToSlotCostButton->SetCost(equipCost.amount, 0, "");
        if (equipCost.item != nullptr) {
            const ItemVisuals visuals = equipCost.item->ToItemVisuals();
            // The icon may be null when the cost item has no visuals.
            saveToSlotCostButton->SetCostIcon(visuals.visuals != nullptr ? visuals.visuals->icon.Get() : nullptr);
        }
    }
}

void EquipmentSaveWardrobeSlotPopup::PopulateSlots() {
    // Pointers go before the nodes they refer to, since this also runs while the popup is open,
    // after a slot was bought.
    elements.clear();
    RenderUtil::DestroyChildren(slots.Get(), true);
    for (const auto& [id, look] : OwnOutfits(menu.userProgression->userProgressionData.hero)) {
        auto* card =
            RenderUtil::InstantiateBlueprint<EquipmentSelectionElement>(&elementBlueprint->GetNode(), slots.Get());
        if (card == nullptr) {
            continue;
        }
        card->GetNode().SetActive(true);
        // The tap handler needs an id of its own, because the map returned by OwnOutfits ends with
        // the loop.
        const std::string slotId = id;
        card->SetupWardrobe(
            HeroGear(), look, slotId, false, false, true, [this, slotId] { OnCardPressed(slotId); }, {}, {},
            *menu.gameConfig, *menu.menuSystems, menu.settings, std::string(assetBundleGroup));
        card->SetSelected(slotId == selectedWardrobeSlotId, true);
        elements.insert_or_assign(slotId, card);
    }
    if (pageIndicators) {
        pageIndicators->Setup(Pages(elements.size(), kCardsPerPage));
    }
}

// Only marks the choice; nothing is saved until a save button is pressed. Tapping the chosen card
// again switches it off and on, so it stays chosen. The buttons catch up on the next frame.
void EquipmentSaveWardrobeSlotPopup::OnCardPressed(const std::string& id) {
    if (const auto previous = elements.find(selectedWardrobeSlotId); previous != elements.end()) {
        previous->second->SetSelected(false, true);
    }
    if (const auto card = elements.find(id); card != elements.end()) {
        card->second->SetSelected(true, true);
    }
    selectedWardrobeSlotId = id;
}

// The paid button depends only on a slot being chosen, not on the gold at hand, so a player who is
// short can still press it and be offered gold. The free button is touched only when its state
// really changes, as this runs on every frame.
void EquipmentSaveWardrobeSlotPopup::UpdateState() {
    const bool chosen = !selectedWardrobeSlotId.empty();
    if (equipCost.amount <= 0) {
        if (saveToSlotButton->IsInteractable() != chosen) {
            saveToSlotButton->SetInteractable(chosen);
        }
    } else {
        saveToSlotCostButton->SetCanAfford(menu.userProgression->userProgressionData.items.CanAfford(equipCost));
        saveToSlotCostButton->SetInteractable(chosen);
    }
    StoreProgressionData& store = menu.userProgression->userProgressionData.store;
    saveToNewSlotButton->GetNode().SetActive(
        store.IsProductAvailableForPurchaseOrWillBeAgain(menu.gameConfig->standardProducts.wardrobeSlotProduct));
}

void EquipmentSaveWardrobeSlotPopup::OnFrame() {
    // Polling picks up changes in gold, slot choice and product availability without any of them
    // having to notify the popup.
    if (IsOpen()) {
        UpdateState();
    }
}

// A refusal keeps the popup open with its callbacks intact, so the player can choose again.
bool EquipmentSaveWardrobeSlotPopup::Save() {
    if (!menu.userProgression->heroProgression->UpdateWardrobeSlot(equipmentMap, selectedWardrobeSlotId,
                                                                   sourceWardrobeSlotId)) {
        // The record refused the outfit: nothing was paid or stored, so nothing is reported as saved.
        GrixLogger::LogWarning("The outfit could not be saved into wardrobe slot {}", selectedWardrobeSlotId);
        if (MessagePopup* popup = menu.menuSystems->GetMessagePopup()) {
            popup->Show(LocalizationUtil::GetString("term:hero_gear/save_failed"));
        }
        return false;
    }
    // Both are copied before Close, which clears onSaved. Reporting after Close lets the owner
    // open the popup again from the callback without having it shut straight away.
    const std::function<void(const std::string&)> saved = onSaved;
    const std::string destination = selectedWardrobeSlotId;
    Close();
    if (saved) {
        saved(destination);
    }
    return true;
}

// Works the price out again at the press instead of using the stored one. With a price of 500 and
// 320 gold, the popup is asked for the missing 180; a free change always passes the comparison and
// saves at once.
void EquipmentSaveWardrobeSlotPopup::OnSaveToCurrentSlotButton() {
    if (selectedWardrobeSlotId.empty()) {
        return;
    }
    const UserProgressionData& record = menu.userProgression->userProgressionData;
    const CostAmount price = record.hero.GetCostToUpdateWardrobeSlot(equipmentMap, sourceWardrobeSlotId);
    const int gold = record.items.GetAmountOf(menu.gameConfig->standardItems.goldItem);
    if (gold >= price.amount) {
        Save();
        return;
    }
    if (NotEnoughGoldPopup* goldPopup = menu.menuSystems->GetNotEnoughGoldPopup()) {
        goldPopup->Show(price.amount - gold, PurchaseContext::HeroProfile,
                        Bind(this,
                             [this, goldPopup] {
                                 if (goldPopup->IsOpen()) {
                                     goldPopup->Close();
                                 }
                                 // The gold is not counted again here; a refusal by the hero
                                 // record is handled in Save.
                                 Save();
                             }),
                        {});
    }
}

// Adds a slot and redraws the list, but does not write the edited look into it or close the popup.
// The chosen destination stays as it was, so the player still has to pick the new card and save.
void EquipmentSaveWardrobeSlotPopup::SaveToNewSlot() {
    HeroProgressionData& hero = menu.userProgression->userProgressionData.hero;
    // The first outfit counts before anything is saved in it, so the new one is keyed after it.
    const std::string first(HeroProgressionData::DefaultCustomWardrobeSlotId);
    if (!hero.wardrobes.contains(first)) {
        hero.wardrobes.insert_or_assign(first, hero.GetDefaultWardrobeCopy());
    }
    hero.AddNewWardrobeSlot();
    menu.userProgression->userProgressionData.SaveSoon();
    PopulateSlots();
}

// The callback is copied because Close clears it, and it runs once the popup is down. A second
// call finds onBack already null and reports nothing.
void EquipmentSaveWardrobeSlotPopup::Back() {
    const std::function<void()> back = onBack;
    Close();
    if (back) {
        back();
    }
}

// Tells the owner nothing by itself, which is why Save and Back take their callbacks out
// beforehand. On a popup that is already closed it returns at once, leaving the modal stack and
// the asset bundle alone.
void EquipmentSaveWardrobeSlotPopup::Close() {
    if (!GetNode().IsActive()) {
        return;
    }
    onSaved = nullptr;
    onBack = nullptr;
    elements.clear();
    RenderUtil::DestroyChildren(slots.Get(), true);
    GetNode().SetActive(false);
    menu.menuSystems->modalManager.UpdateModalStack();
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

}  // namespace grix
