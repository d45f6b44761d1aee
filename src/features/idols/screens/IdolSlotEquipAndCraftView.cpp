/*
 * Runs the sheet that lists, for one unit and one idol slot, the idols to equip on one tab and
 * those to craft on the other. Show stores the unit and the slot and opens the tabbed list, whose
 * callbacks lead to SelectTab; this collects the idols in idolsWorker, and Populate builds an
 * element for each. Both tabs share idolsWorker and the container cache. Closing ends in Clear,
 * which empties the lists and tells the opener. Init has to come before Show, as it sets the
 * pointers and the cache that the rest uses.
 */
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Toggle.h"
#include "features/hero/screens/TabbedItemListView.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/collection/UnitHeader.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemLooks.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/tabs/TabbedView.h"

namespace grix {

namespace {

/// Highest level first; equal levels keep no particular order.
void SortByLevel(std::vector<const ItemConfig*>& idols) {
    // Each item must have an idol config, since the comparison reads its level without a null
    // check.
    std::ranges::sort(idols, [](const ItemConfig* first, const ItemConfig* second) {
        return first->idol->idolLevel > second->idol->idolLevel;
    });
}

}  // namespace

void IdolSlotEquipAndCraftView::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, tabbedItemListView, rarityLutImages, elementBlueprint, craftableElementBlueprint,
                idolElementContainerBlueprint, equipListRoot, craftListRoot, equipTab, craftTab, unitHeader,
                filterOwnedMoldsToggle, nothingToEquipGroup, nothingToCraftGroup, equipTabRedDot, craftTabRedDot);
    GRIX_METHODS(archive, OnBackButton, OnOwnedMoldsToggle, OnGoToIdols);
}

void IdolSlotEquipAndCraftView::Init(UserProgression& newUserProgression, const MenuSetup& newMenuSetup,
                                     SoundPlayer* newSoundPlayer, const GameConfig& newGameConfig,
                                     MenuSystems& newMenuSystems, ModalManager& newModalManager) {
    userProgression = &newUserProgression;
    menuSetup = &newMenuSetup;
    soundPlayer = newSoundPlayer;
    gameConfig = &newGameConfig;
    menuSystems = &newMenuSystems;
    modalManager = &newModalManager;
    saveInSnapShot = true;
    idolElementsContainerCache = std::make_unique<ElementCache>(*idolElementContainerBlueprint);
    if (rarityLutImages) {
        rarityLutImages->Init(*menuSetup);
    }
    unitHeader->Init(*menuSetup);
    // The blueprints serve only as sources for copies, so they stay hidden, and Populate switches
    // on each container it gets.
    elementBlueprint->SetActive(false);
    craftableElementBlueprint->SetActive(false);
    idolElementContainerBlueprint->SetActive(false);
    // An added idol brings the equip tab to the front, an added mold the craft tab.
    tabbedItemListView->Init(soundPlayer, *modalManager, {ItemType::Idol, ItemType::IdolMold});
    TabbedView& tabbedView = tabbedItemListView->Tabs();
    // Headers already assigned are kept; only an empty list is filled, with the label found under
    // each tab button, in the order of the buttons.
    if (tabbedView.tabHeaders.empty()) {
        for (const Ref<Toggle>& button : tabbedView.tabButtons) {
            tabbedView.tabHeaders.emplace_back(button->GetNode().GetComponentInChildren<engine::Label>(true));
        }
    }
    GetNode().SetActive(false);
}

void IdolSlotEquipAndCraftView::Show(const UnitTypeConfig* unitTypeConfig, IdolSlot idolSlot, ClosedAction closed) {
    selectedUnitTypeConfig = unitTypeConfig;
    slot = idolSlot;
    onClosed = std::move(closed);
    // The owned-molds filter does not carry over from one opening to the next. The toggle is set
    // to match further down, so that the flag and the control agree.
    isShowingOwnedMoldsOnly = false;
    if (equipTabRedDot) {
        equipTabRedDot->InitIdolEquipCraftTab(unitTypeConfig, idolSlot);
    }
    if (craftTabRedDot) {
        craftTabRedDot->InitIdolEquipCraftTab(unitTypeConfig, idolSlot);
    }
    unitProgress = userProgression->userProgressionData.units.GetUnitProgress(unitTypeConfig);
    unitHeader->Show(*unitTypeConfig);
    if (rarityLutImages) {
        rarityLutImages->Show(unitTypeConfig->rarity);
    }
    if (filterOwnedMoldsToggle) {
        filterOwnedMoldsToggle->SetOnSilently(false);
    }
    open = true;
    // Over the unit profile, which stands among the popups.
    modalManager->Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false, ModalGroup::Popups);
    GetNode().SetActive(true);
    RegisterEvents();
    // Neither tab has this index, so the tab of an earlier opening is forgotten until the list
    // calls SelectTab.
    selectedTab = -1;
    // The position of a callback is its tab index: 0 for equipping, 1 for crafting. Clear is
    // handed over as the closing callback, so the list finishes the closing that Close starts.
    tabbedItemListView->Show(
        {[this] { SelectTab(0); }, [this] { SelectTab(1); }}, [this] { Clear(); },
        [this]() -> std::optional<std::vector<std::string>> { return GetUpdatedLocalizedHeaders(); }, 0, true);
}

void IdolSlotEquipAndCraftView::ShowTab(int index) {
    tabbedItemListView->Tabs().SwitchToTab(index);
}

void IdolSlotEquipAndCraftView::SelectTab(int index) {
    selectedTab = index;
    RefreshHeaders();
    equipTab->SetActive(index == 0);
    craftTab->SetActive(index != 0);
    if (index == 0) {
        PopulateEquipContent();
    } else {
        PopulateCraftableIdolsContent();
    }
    modalManager->UpdateModalStack();
}

void IdolSlotEquipAndCraftView::RefreshHeaders() {
    tabbedItemListView->UpdateHeaders();
}

// Counts both lists afresh, because idolsWorker holds the idols of one tab only. The craft count
// passes false for the owned-molds filter: if 12 idols are craftable and the toggle cuts the list
// to 3, the header still says 12.
std::vector<std::string> IdolSlotEquipAndCraftView::GetUpdatedLocalizedHeaders() const {
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    std::vector<const ItemConfig*> craftable;
    units.GetAllCraftableIdolsForCreatureInSlot(craftable, selectedUnitTypeConfig, slot, false);
    std::vector<const ItemConfig*> equipable;
    units.GetAllEquipableIdolsForCreature(equipable, selectedUnitTypeConfig, slot, -1);
    return {LocalizationUtil::GetString2("term:equip_and_craft_view/equip_idol_header")
                .Replace("num_equipable", static_cast<int>(equipable.size()))
                .ToString(),
            LocalizationUtil::GetString2("term:equip_and_craft_view/craft_idol_header")
                .Replace("num_craftable", static_cast<int>(craftable.size()))
                .ToString()};
}

void IdolSlotEquipAndCraftView::PopulateEquipContent() {
    idolsWorker.clear();
    userProgression->userProgressionData.units.GetAllEquipableIdolsForCreature(idolsWorker, selectedUnitTypeConfig,
                                                                               slot, -1);
    SortByLevel(idolsWorker);
    const bool empty = idolsWorker.empty();
    if (nothingToEquipGroup) {
        nothingToEquipGroup->SetActive(empty);
    }
    // With nothing to equip the list root is hidden and Populate is not called; the group above
    // takes its place.
    equipListRoot->SetActive(!empty);
    if (empty) {
        return;
    }
    Populate(*equipListRoot, *elementBlueprint, false);
}

void IdolSlotEquipAndCraftView::PopulateCraftableIdolsContent() {
    idolsWorker.clear();
    userProgression->userProgressionData.units.GetAllCraftableIdolsForCreatureInSlot(
        idolsWorker, selectedUnitTypeConfig, slot, isShowingOwnedMoldsOnly);
    SortByLevel(idolsWorker);
    // An empty craft tab says so, as an empty equip tab does.
    if (nothingToCraftGroup) {
        nothingToCraftGroup->SetActive(idolsWorker.empty());
    }
    Populate(*craftListRoot, *craftableElementBlueprint, true);
    craftListRoot->SetActive(true);
}

void IdolSlotEquipAndCraftView::Populate(Node& listRoot, const Node& blueprint, bool craftable) {
    // The cache lets go of its containers before the nodes under the list are destroyed, so that
    // it is not left holding nodes that are gone. Clear keeps the same order.
    idolElementsContainerCache->Release();
    RenderUtil::DestroyChildren(&listRoot, true);
    const std::optional<UnitConfig> unit = UnitConfigFactory::CreateFromProgression(
        selectedUnitTypeConfig, userProgression->userProgressionData, *gameConfig, nullptr, true);
    // The old entries are already gone here, so when no unit can be built from the progression the
    // list stays empty.
    if (!unit) {
        return;
    }
    int index = 0;
    for (const ItemConfig* idol : idolsWorker) {
        // The index moves on even when no container comes back, so a skipped idol leaves a gap: if
        // the one at 2 fails, the next still gets 3.
        IdolElementContainer* container =
            idolElementsContainerCache->GetContainer(std::string(kContainerPrefix) + idol->id, listRoot, index++);
        if (container == nullptr) {
            continue;
        }
        container->GetNode().SetActive(true);
        // The unit is captured by value, as the local it comes from ends with this method while
        // the container may hold on to the callback. The idol is captured as a pointer and has to
        // outlive the container.
        container->Init(
            [this, idol, unitConfig = *unit, craftable](IdolElement& element) {
                element.Init(userProgression->userProgressionData, *menuSetup, *menuSystems,
                             std::string(assetBundleGroup));
                if (craftable) {
                    element.ShowCraftableIdolForUnit(idol, unitConfig);
                } else {
                    element.ShowEquipableIdol(idol, unitConfig);
                }
            },
            &blueprint);
        // The list is short: every entry is made at once.
        container->OnSetVisible(true);
    }
}

std::vector<IdolElement*> IdolSlotEquipAndCraftView::Elements() const {
    std::vector<IdolElement*> shown;
    // Any value but 0 reads the craft list, including the -1 set by Show before a tab is selected.
    // Children without a container, or whose container has no element yet, are passed over.
    const Node& list = selectedTab == 0 ? *equipListRoot : *craftListRoot;
    for (int index = 0; index < list.ChildCount(); ++index) {
        if (auto* container = list.GetChild(index).GetComponent<IdolElementContainer>()) {
            if (IdolElement* element = container->GetElement()) {
                shown.push_back(element);
            }
        }
    }
    return shown;
}

void IdolSlotEquipAndCraftView::OnOwnedMoldsToggle(bool enabled) {
    isShowingOwnedMoldsOnly = enabled;
    // On the equip tab only the flag is stored; the craft list reads it when that tab is next
    // filled.
    if (selectedTab != 0) {
        PopulateCraftableIdolsContent();
    }
}

void IdolSlotEquipAndCraftView::OnGoToIdols() {
    Close();
    menuSystems->CloseAllMiscMenus();
    // The lookup can yield no world menu, and then closing the menus is all that happens.
    if (WorldMenu* world = MenuOf(menuSystems->worldMenu, false)) {
        world->ShowTeam();
    }
}

void IdolSlotEquipAndCraftView::RegisterEvents() {
    // Show may run again while the view is still open, and the flag keeps it from subscribing
    // twice, which would pass each added item on twice.
    if (!listening) {
        ItemProgressionData::onItemAdded.Subscribe(this, &IdolSlotEquipAndCraftView::OnItemAdded);
        listening = true;
    }
}

void IdolSlotEquipAndCraftView::UnregisterEvents() {
    // Close and Clear both come through here in one closing, and the flag turns the second call
    // into a no-op. The event is static and does not end with the view, so the subscription has to
    // be removed explicitly.
    if (listening) {
        ItemProgressionData::onItemAdded.Unsubscribe(this, &IdolSlotEquipAndCraftView::OnItemAdded);
        listening = false;
    }
}

void IdolSlotEquipAndCraftView::OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime time) {
    tabbedItemListView->OnItemAdded(item, amount, isCheat, time);
}

void IdolSlotEquipAndCraftView::Close() {
    // Unsubscribing comes first, so an item added while the sheet slides away can no longer bring
    // a tab to the front.
    UnregisterEvents();
    // The sheet slides away, and then the panel lets go of its lists and tells its opener.
    if (tabbedItemListView->IsShowing()) {
        tabbedItemListView->Close();
    } else {
        Clear();
    }
}

void IdolSlotEquipAndCraftView::OnModalClosed() {
    // Dropping the callback before Clear means that the opener is not told when the modal is
    // closed this way, whereas Close leaves the callback in place.
    onClosed = nullptr;
    Clear();
}

// Can run more than once for one opening. The cleanup above the check of `open` is repeated each
// time, while the part below it runs once, so the opener gets at most one call.
void IdolSlotEquipAndCraftView::Clear() {
    UnregisterEvents();
    if (idolElementsContainerCache) {
        idolElementsContainerCache->Release();
    }
    for (Node* list : {equipListRoot.Get(), craftListRoot.Get()}) {
        RenderUtil::DestroyChildren(list, true);
        list->SetActive(false);
    }
    GetNode().SetActive(false);
    // The bundle group is unloaded only after the elements, which were set up with its name, have
    // been removed from both lists.
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
    if (!open) {
        return;
    }
    open = false;
    if (onClosed) {
        // The callback is moved out and `open` is already false before the call, so an opener that
        // calls Show again from inside it can store a new callback without this method wiping it
        // afterwards.
        const ClosedAction closed = std::move(onClosed);
        onClosed = nullptr;
        closed(selectedUnitTypeConfig);
    }
}

}  // namespace grix
