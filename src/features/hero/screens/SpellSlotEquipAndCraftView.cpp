/*
 * Fills the three tabs of a sliding sheet with spells or spell materials and drives it from
 * opening to closing. Init must run before Show, which stores the encounter and actions of one
 * opening and hands callbacks to TabbedItemListView. Choosing a tab comes back through SelectTab,
 * which fills that tab alone. OnFrame holds the sheet still while something covers it and carries
 * out a waiting scroll to a spell. The end of the slide arrives in OnClosed, which drops what
 * belonged to the opening.
 */
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"

#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/TabbedItemListView.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemLooks.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/tabs/TabbedView.h"

namespace grix {

void SpellSlotEquipAndCraftView::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, spellSlotLutImages, tabbedItemListView, heroSpellbookItemBlueprint, tab1ListRoot, tab2ListRoot,
                inventoryRoot, tab1Focus, tab2Focus, inventoryItemsRoot, craftingTabRedDot, tablessHeadline,
                scrollRects, iconSize);
    GRIX_METHODS(archive, OnCloseButton);
}

void SpellSlotEquipAndCraftView::Init(UserProgression& newUserProgression, const MenuSetup& newMenuSetup,
                                      SoundPlayer* newSoundPlayer, const GameConfig& newGameConfig,
                                      const Settings* newSettings, ModalManager& newModalManager,
                                      MenuSystems& newMenuSystems) {
    userProgression = &newUserProgression;
    menuSetup = &newMenuSetup;
    soundPlayer = newSoundPlayer;
    gameConfig = &newGameConfig;
    settings = newSettings;
    modalManager = &newModalManager;
    menuSystems = &newMenuSystems;
    saveInSnapShot = false;
    // The blueprint is only copied, once for each spell in PopulateSpellSlot, so the template
    // itself stays hidden.
    heroSpellbookItemBlueprint->GetNode().SetActive(false);
    if (spellSlotLutImages) {
        spellSlotLutImages->Init(newMenuSetup);
    }
    tabbedItemListView->Init(soundPlayer, *modalManager);
    // The tab view's headers are the captions of its buttons unless the template names them.
    TabbedView& tabbedView = tabbedItemListView->Tabs();
    if (tabbedView.tabHeaders.empty()) {
        for (const Ref<Toggle>& button : tabbedView.tabButtons) {
            tabbedView.tabHeaders.emplace_back(button->GetNode().GetComponentInChildren<engine::Label>(true));
        }
    }
    GetNode().SetActive(false);
}

void SpellSlotEquipAndCraftView::Show(SpellSlotType spellSlot, std::shared_ptr<Encounter> newEncounter,
                                      SpellAction newOnEquip, SpellAction newOnCraft) {
    // Encounter, game mode and actions are stored before tabbedItemListView->Show, because that
    // call asks for the headers and switches to the chosen tab, and filling a spell tab reads
    // them.
    encounter = std::move(newEncounter);
    // Sun gives 0, Moon 1 and any other slot type 2. The fill actions below, TabHeaders and the
    // switch in SelectTab keep this same order, so a change to one has to be made in all of them.
    selectedSlot = spellSlot == SpellSlotType::Sun ? 0 : spellSlot == SpellSlotType::Moon ? 1 : 2;
    // Without an encounter, or with one that has no location, the mode stays empty and is passed
    // on like that to the spell items.
    gameMode.reset();
    if (encounter != nullptr && encounter->location != nullptr) {
        gameMode = encounter->location->GetGameMode();
    }
    onEquip = std::move(newOnEquip);
    onCraft = std::move(newOnCraft);
    if (craftingTabRedDot) {
        craftingTabRedDot->SetActive(false);
    }
    if (tablessHeadline) {
        tablessHeadline->SetActive(false);
    }
    modalManager->Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false, ModalGroup::SlideUps);
    GetNode().SetActive(true);
    // OnClosed is handed over as the panel's closing action, so a swipe and a call to Close both
    // end there.
    tabbedItemListView->Show(
        {[this] { SelectTab(0); }, [this] { SelectTab(1); }, [this] { SelectTab(2); }}, [this] { OnClosed(); },
        [this]() -> std::optional<std::vector<std::string>> { return TabHeaders(); }, selectedSlot, true);
}

void SpellSlotEquipAndCraftView::Show(const ItemConfig* item) {
    if (item != nullptr && item->heroSpell) {
        // No encounter and no actions are given here, so no spell is marked as equipped and none
        // gets an equip button.
        Show(item->heroSpell->slotType, nullptr, {}, {});
        // The scroll is only noted here. OnFrame does it later, once the sheet is open and
        // interactive, and relies on this item having heroSpell, which the condition above
        // ensures.
        focusOnSpellNextUpdate = item;
    } else {
        Show(SpellSlotType::Sun, nullptr, {}, {});
    }
}

void SpellSlotEquipAndCraftView::SelectTab(int index) {
    selectedSlot = index;
    // The counts in the headers are worked out afresh at each change of tab, so spells unlocked in
    // the meantime are included.
    tabbedItemListView->UpdateHeaders();
    if (spellSlotLutImages) {
        if (index == 0) {
            spellSlotLutImages->Show(SpellSlotType::Sun);
        } else if (index == 1) {
            spellSlotLutImages->Show(SpellSlotType::Moon);
        } else {
            spellSlotLutImages->ShowInventory();
        }
    }
    // All three roots are hidden first, and the fill method then shows its own one, so two lists
    // cannot stand on top of each other.
    tab1ListRoot->SetActive(false);
    tab2ListRoot->SetActive(false);
    inventoryRoot->SetActive(false);
    switch (index) {
        case 0:
            PopulateSpellSlot(SpellSlotType::Sun, *tab1ListRoot);
            break;
        case 1:
            PopulateSpellSlot(SpellSlotType::Moon, *tab2ListRoot);
            break;
        default:
            PopulateInventory();
            break;
    }
}

// Counts the unlocked spells among all the configured ones of a slot. With 12 Sun spells of which
// 7 are unlocked, the Sun header receives 7.
int SpellSlotEquipAndCraftView::UnlockedSpellsOf(SpellSlotType slotType) const {
    const HeroSpellsProgressionData& spells = userProgression->userProgressionData.heroSpells;
    int count = 0;
    for (const ItemConfig* spell : gameConfig->GetAllSpellsOf(slotType)) {
        if (spells.IsUnlocked(spell)) {
            ++count;
        }
    }
    return count;
}

// The position in the list is the tab index. The two spell headers carry a count, the inventory
// header does not.
std::vector<std::string> SpellSlotEquipAndCraftView::TabHeaders() const {
    return {LocalizationUtil::GetString2("term:disk_attunement/sun_spell_slot_selection_hero_menu")
                .Replace("num", UnlockedSpellsOf(SpellSlotType::Sun))
                .ToString(),
            LocalizationUtil::GetString2("term:disk_attunement/moon_spell_slot_selection_hero_menu")
                .Replace("num", UnlockedSpellsOf(SpellSlotType::Moon))
                .ToString(),
            LocalizationUtil::GetString("term:disk_attunement/spell_material_inventory_title")};
}

void SpellSlotEquipAndCraftView::PopulateSpellSlot(SpellSlotType slotType, Node& listRoot) {
    // The items of the tab filled before stop following the inventory before they go.
    for (HeroSpellbookItem* item : spellBookItems) {
        item->Clear();
    }
    // The list holds raw pointers, so it is emptied before the nodes go. Only the children of this
    // root are destroyed: after a change from Sun to Moon the cleared Sun items stay in their
    // hidden root until that tab is filled again or ClearSpellLists runs.
    spellBookItems.clear();
    RenderUtil::DestroyChildren(&listRoot, true);
    listRoot.SetActive(true);
    // Stays null without an encounter, and then no spell is shown as equipped. For an encounter of
    // a live event the lineup is asked for with that event's progress, otherwise with null.
    const ItemConfig* equipped = nullptr;
    if (encounter != nullptr) {
        std::shared_ptr<LiveEventProgressionData> liveEvent;
        if (!encounter->liveEventId.empty()) {
            liveEvent = userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false);
        }
        equipped = userProgression->unitProgression->GetSpellInLineup(slotType, liveEvent.get(), *encounter);
    }
    for (const ItemConfig* spell : gameConfig->GetAllSpellsOf(slotType)) {
        auto* item =
            RenderUtil::InstantiateBlueprint<HeroSpellbookItem>(&heroSpellbookItemBlueprint->GetNode(), &listRoot);
        if (item == nullptr) {
            continue;
        }
        item->Init(*menuSetup, *gameConfig, *menuSystems, *userProgression, settings, std::string(assetBundleGroup));
        spellBookItems.push_back(item);
        // The action reads onCraft when it is called, not when it is made, so it does nothing for
        // the caller once OnClosed has emptied the member.
        const SpellAction craft = [this](HeroSpellbookItem& crafted) {
            if (onCraft) {
                onCraft(crafted);
            }
            // What the other spells need may have changed.
            for (HeroSpellbookItem* other : spellBookItems) {
                // The crafted item is left out of this refresh; the loop covers just the other
                // spells of the tab.
                if (other != &crafted) {
                    other->Refresh();
                }
            }
        };
        const SpellAction equip = [this](HeroSpellbookItem& tapped) {
            if (onEquip) {
                onEquip(tapped);
            }
        };
        // The equipped spell is matched by id, not by address. The last argument turns on the
        // equip button only when this opening came with an equip action.
        item->Show(spell, craft, equip, gameMode, true, equipped != nullptr && spell->id == equipped->id,
                   onEquip != nullptr);
    }
    modalManager->UpdateModalStack();
}

void SpellSlotEquipAndCraftView::ClearInventory() {
    // The icons are cleared while their nodes still exist, and the raw pointers are dropped before
    // the nodes are destroyed.
    for (ItemIcon* icon : inventoryItemIcons) {
        icon->Clear();
    }
    inventoryItemIcons.clear();
    RenderUtil::DestroyChildren(inventoryItemsRoot.Get(), true);
}

// Makes one icon for each material the config returns, also for those of which the player has 0.
// It starts by removing the old icons, so choosing the tab again does not double them.
void SpellSlotEquipAndCraftView::PopulateInventory() {
    ClearInventory();
    inventoryRoot->SetActive(true);
    UserProgressionData& record = userProgression->userProgressionData;
    std::vector<const ItemConfig*> materials;
    gameConfig->GetSpellMaterialItems(materials);
    for (const ItemConfig* material : materials) {
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), inventoryItemsRoot.Get());
        if (icon == nullptr) {
            continue;
        }
        icon->GetNode().SetActive(true);
        if (iconSize > 0) {
            icon->GetNode().GetOrAddComponent<RectTransform>().SetSize({iconSize, iconSize});
        }
        icon->Init(material->ToItemVisuals(), *menuSetup, std::string(assetBundleGroup),
                   record.items.GetAmountOf(material), false, false, true);
        icon->SetRotation(engine::FromEuler(Vector3(0, kModelYaw, 0)));
        icon->InitItemCard(false, true);
        // The subscription follows Init, which has already given the icon its present amount.
        icon->SubscribeToItemEvents(record);
        inventoryItemIcons.push_back(icon);
    }
    modalManager->UpdateModalStack();
}

HeroSpellbookItem* SpellSlotEquipAndCraftView::FindItem(const ItemConfig* spell) const {
    for (HeroSpellbookItem* item : spellBookItems) {
        if (item->SpellItem() == spell) {
            return item;
        }
    }
    return nullptr;
}

// Answers false only when a popup or tutorial covers the sheet and the sheet is also fully open. A
// tooltip that appears in the middle of the slide therefore leaves it interactive, and the answer
// turns false when the slide is complete. A sheet without a swipe component always counts as
// interactive.
bool SpellSlotEquipAndCraftView::IsInteractive() const {
    const auto showing = [](const IMenuView* view) { return view != nullptr && view->IsOpen(); };
    const WorldMenu* world = MenuOf(menuSystems->worldMenu, false);
    const WorldFtueTutorialManager* tutorials = world != nullptr ? world->GetWorldFtueTutorialManager() : nullptr;
    const bool covered = showing(menuSystems->GetHeroSpellMasterImprovementPopup(false)) ||
                         showing(menuSystems->GetItemCardPopupSimple(false)) ||
                         showing(menuSystems->GetItemCardPopupTooltip(false)) ||
                         (tutorials != nullptr && tutorials->IsShowingTutorial());
    const SwipeToClose* swipe = tabbedItemListView->Swipe();
    return !covered || swipe == nullptr || !swipe->IsFullyOpen();
}

void SpellSlotEquipAndCraftView::OnFrame() {
    if (!GetNode().IsActive()) {
        return;
    }
    const bool interactive = IsInteractive();
    // The swipe is only switched off here. TabbedItemListView::OnFrame sets it again in its own
    // frame step, by whether the sheet is the top modal.
    if (SwipeToClose* swipe = tabbedItemListView->Swipe(); swipe != nullptr && !interactive) {
        swipe->SetEnabled(false);
    }
    for (FocusOnBehavior* focus : {tab1Focus.Get(), tab2Focus.Get()}) {
        if (focus != nullptr) {
            focus->SetEnabled(interactive);
        }
    }
    for (const Ref<engine::ScrollView>& scroll : scrollRects) {
        if (scroll && scroll->IsEnabled() != interactive) {
            scroll->SetEnabled(interactive);
        }
    }
    // The request is kept, not dropped, while the sheet is still closed or covered, and is tried
    // again in the next frame.
    if (focusOnSpellNextUpdate == nullptr || !interactive || !IsOpen()) {
        return;
    }
    HeroSpellbookItem* item = FindItem(focusOnSpellNextUpdate);
    OptionalRef<FocusOnBehavior>& focus =
        focusOnSpellNextUpdate->heroSpell->slotType == SpellSlotType::Sun ? tab1Focus : tab2Focus;
    if (item != nullptr && focus) {
        focus->ScrollTo(&item->GetNode());
    }
    // One attempt is all a request gets: it is forgotten even if the spell has no item in the list
    // or the tab has no focus behaviour.
    focusOnSpellNextUpdate = nullptr;
}

// Works only after the spell's tab has been filled, since FindItem searches the items made so far.
// Unlike a request through Show, a spell that is not found is not remembered for later.
void SpellSlotEquipAndCraftView::FocusOnSpell(const ItemConfig* spell) {
    const HeroSpellbookItem* item = FindItem(spell);
    if (item == nullptr || !spell->heroSpell) {
        return;
    }
    OptionalRef<FocusOnBehavior>& focus = spell->heroSpell->slotType == SpellSlotType::Sun ? tab1Focus : tab2Focus;
    if (focus) {
        focus->SetScrollTo(&item->GetNode());
    }
}

void SpellSlotEquipAndCraftView::ClearSpellLists() {
    for (HeroSpellbookItem* item : spellBookItems) {
        item->Clear();
    }
    spellBookItems.clear();
    // Both roots are emptied whichever tab was filled last, because the other one may still hold
    // hidden items from before.
    for (Node* list : {tab1ListRoot.Get(), tab2ListRoot.Get()}) {
        list->SetActive(false);
        RenderUtil::DestroyChildren(list, true);
    }
}

void SpellSlotEquipAndCraftView::Close() {
    ClearInventory();
    // A showing panel is told to close, and OnClosed follows when it reports back. If it is
    // already hiding or was never shown, OnClosed runs at once; a report that still comes later
    // finds the lists empty and the actions gone.
    if (tabbedItemListView->IsShowing()) {
        tabbedItemListView->Close();
    } else {
        OnClosed();
    }
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

void SpellSlotEquipAndCraftView::OnClosed() {
    // The actions of this opening go with it, so that a later opening without them never equips.
    onEquip = nullptr;
    onCraft = nullptr;
    encounter = nullptr;
    focusOnSpellNextUpdate = nullptr;
    // The spell lists go here and not in Close, so they stay filled while the sheet slides away.
    ClearSpellLists();
    GetNode().SetActive(false);
}

}  // namespace grix
