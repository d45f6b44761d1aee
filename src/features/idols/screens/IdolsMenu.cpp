/*
 * Drives the tab that lists the player's materials, owned idols, craftable idols and molds, plus
 * uncollected molds in cheat mode. Init has to come first, as it makes the four container caches;
 * Show then clears, fills and subscribes to item events. A gained or spent idol or mold rebuilds
 * the lists through RefreshIdolsAndMolds, while a change of filter only hides or shows existing
 * entries and a change of order only reverses them. The lists hold containers keyed by item id,
 * and each container sets up its element through a callback given to it here.
 */
#include "features/idols/screens/IdolsMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Tween.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/idols/logic/IdolUtils.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSelection.h"
#include "features/items/logic/ItemProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/DownloadGroupId.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSetupRecords.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/inputs/SelectableToggle.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

constexpr float kFocusSeconds = 0.25f;
// Longer than kFocusSeconds, so the second tween starts about 0.15 seconds after the first has
// ended and the two don't pull at the scroll view together.
constexpr float kFocusAgainDelay = 0.4f;
constexpr float kFocusOffset = -300;
constexpr int kCullFramesAfterReversal = 5;
constexpr int kInventoryPages = 2;
/// New entries get their elements at once rather than at the culler's next round.
constexpr int kCullFramesAfterRefresh = 2;

// Goes by the item's parts, not its itemType, and accepts null, so callers can pass on the result
// of a failed lookup as it is.
bool IsIdolOrMold(const ItemConfig* item) {
    return item != nullptr && (item->idol.has_value() || item->mold.has_value());
}

/// The idol part that decides a side: the mold's idol's for a mold.
const IdolConfig* IdolPartOf(const ItemConfig& item) {
    // A mold whose idol is not set, or has no idol part, falls through to the item's own idol
    // part. That may be missing too, so the caller must expect null.
    if (item.mold && item.mold->idol != nullptr && item.mold->idol->idol) {
        return &*item.mold->idol->idol;
    }
    return item.idol ? &*item.idol : nullptr;
}

void ReverseChildren(Node& list) {
    // A copy, since each move changes the order of the list itself. With A, B, C the loop puts C
    // at 0, B at 1 and A at 2, so each pass settles one place for good.
    const std::vector<Node*> children = list.Children();
    for (std::size_t index = 0; index < children.size(); ++index) {
        children[children.size() - 1 - index]->SetSiblingIndex(static_cast<int>(index));
    }
}

}  // namespace

IdolsMenu::IdolsMenu() = default;
IdolsMenu::~IdolsMenu() = default;

void IdolsMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, layoutGroups, scrollRectWholeTab, inventoryAmountTextBlueprint, slotInventoryRoot,
                coreInventoryRoot, mineralInventoryRoot, roleInventoryRoot, scrollRectInventory, pageIndicators,
                craftedIdolsGroup, craftedIdolsRoot, craftableIdolsRoot, idolMoldsRoot, idolElementBlueprint,
                craftableIdolElementBlueprint, moldElementBlueprint, uncollectedMoldsForCheatBlueprint,
                idolElementContainerBlueprint, noIdolsGroup, noCraftableIdolsGroup, noMoldsGroup, idolMoldFilter,
                focusOnBehavior, uncollectedMoldSelection, uncollectedMoldsGroup, uncollectedMolds);
    GRIX_METHODS(archive, OnSortingChanged, OnOrderChanged, OnJumpToIdolsMolds, OnJumpToMolds, OnJumpToUncollectedMolds,
                 OnInventoryScrollRectValueChanged, OnCheatAddAllUncollectedMolds, OnCheatAddAllIdols,
                 OnCheatResetTutorial, Cheat_OnSortingChanged, Cheat_OnOrderChanged);
}

void IdolsMenu::Init(UserProgression& newUserProgression, const Settings* newSettings, const GameConfig& newGameConfig,
                     MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup, std::string newAssetBundleGroup) {
    userProgression = &newUserProgression;
    userProgressionData = &newUserProgression.userProgressionData;
    settings = newSettings;
    gameConfig = &newGameConfig;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    assetBundleGroup = std::move(newAssetBundleGroup);

    pageIndicators->Setup(kInventoryPages);
    pageIndicators->SetCurrentPage(0);
    idolMoldFilter->Init(*menuSetup);
    uncollectedMoldSelection->Init(*menuSetup);
    // The reset comes before the subscriptions because the filter callbacks dereference the
    // caches, which are made further down. A change reported during the reset would otherwise
    // reach them while they are still null.
    ResetSelectionFilters();
    SubscribeToFilter(*idolMoldFilter, [this] { OnSortingChanged(); }, [this] { OnOrderChanged(); });
    SubscribeToFilter(
        *uncollectedMoldSelection, [this] { Cheat_OnSortingChanged(); }, [this] { Cheat_OnOrderChanged(); });
    idolElementsContainerCache = std::make_unique<ElementCache>(*idolElementContainerBlueprint);
    craftableIdolElementsContainerCache = std::make_unique<ElementCache>(*idolElementContainerBlueprint);
    moldElementsContainerCache = std::make_unique<ElementCache>(*idolElementContainerBlueprint);
    uncollectedIdolElementsContainerCache = std::make_unique<ElementCache>(*idolElementContainerBlueprint);
    if (focusOnBehavior) {
        focusOnBehavior->Init(0);
    }
}

void IdolsMenu::SubscribeToFilter(IdolSelection& filter, std::function<void()> onSorting,
                                  std::function<void()> onOrder) {
    // The lambdas keep their own copies of the callbacks, since the parameters are gone once this
    // method returns.
    filter.raritySelection->onValueChanged.Subscribe(this, [onSorting](int) { onSorting(); });
    for (SelectableToggle* toggle : {&*filter.tankToggle, &*filter.attackerToggle, &*filter.supporterToggle,
                                     &*filter.sunToggle, &*filter.moonToggle}) {
        toggle->onStateChanged.Subscribe(this, [onSorting] { onSorting(); });
    }
    // The order toggle has a callback of its own because it rearranges entries, while the rarity,
    // role and side controls only decide which ones are visible.
    filter.ascendingToggle->onValueChanged.Subscribe(this, [onOrder](bool) { onOrder(); });
}

void IdolsMenu::Show() {
    // Makes Show repeatable: the old icons, cached containers and subscriptions go before anything
    // new is added. Subscribing comes last, so no item event can rebuild the lists while they are
    // being filled.
    ReleaseData();
    PopulateInventory();
    RefreshIdolsAndMolds();
    SubscribeToItemEvents();
}

void IdolsMenu::ReleaseData() {
    // These three lists are spared here and emptied by the methods that fill them,
    // PopulateIdolsAndMolds and PopulateUncollectedMolds. The last is also emptied when cheat mode
    // ends.
    const std::vector<Node*> kept{craftedIdolsRoot.Get(), idolMoldsRoot.Get(), uncollectedMolds.Get()};
    for (const Ref<engine::LayoutGroup>& group : layoutGroups) {
        if (group && std::ranges::find(kept, &group->GetNode()) == kept.end()) {
            RenderUtil::DestroyChildren(&group->GetNode(), true);
        }
    }
    for (ItemIcon* icon : inventoryItemIcons) {
        icon->Clear();
    }
    inventoryItemIcons.clear();
    UnsubscribeFromItemEvents();
    for (ElementCache* cache : {idolElementsContainerCache.get(), craftableIdolElementsContainerCache.get(),
                                moldElementsContainerCache.get(), uncollectedIdolElementsContainerCache.get()}) {
        // The caches are null until Init has run.
        if (cache != nullptr) {
            cache->Release();
        }
    }
}

void IdolsMenu::OnDestroy() {
    // The item events are static and don't belong to this menu, so a subscription left behind
    // would outlast it and call into a destroyed object.
    UnsubscribeFromItemEvents();
}

void IdolsMenu::ResetSelectionFilters() {
    idolMoldFilter->Reset();
    uncollectedMoldSelection->Reset();
}

// Following the inventory

void IdolsMenu::SubscribeToItemEvents() {
    // Dropping an earlier subscription first means that two calls in a row still leave one handler
    // per event, and so one rebuild per item.
    UnsubscribeFromItemEvents();
    ItemProgressionData::onItemAdded.Subscribe(this, &IdolsMenu::OnItemAdded);
    ItemProgressionData::onItemConsumed.Subscribe(this, &IdolsMenu::OnItemConsumed);
    subscribed = true;
}

void IdolsMenu::UnsubscribeFromItemEvents() {
    if (!subscribed) {
        return;
    }
    ItemProgressionData::onItemAdded.Unsubscribe(this, &IdolsMenu::OnItemAdded);
    ItemProgressionData::onItemConsumed.Unsubscribe(this, &IdolsMenu::OnItemConsumed);
    subscribed = false;
}

void IdolsMenu::OnItemAdded(const ItemConfig* item, int /*amount*/, bool /*isCheat*/, DateTime /*time*/) {
    // Materials need no rebuild here: their icons subscribe to the item events themselves in
    // PopulateInventory.
    if (IsIdolOrMold(item)) {
        RefreshIdolsAndMolds();
    }
}

void IdolsMenu::OnItemConsumed(const ItemConfig* item, int /*amount*/, DateTime /*time*/) {
    if (IsIdolOrMold(item)) {
        RefreshIdolsAndMolds();
    }
}

void IdolsMenu::RefreshIdolsAndMolds() {
    PopulateIdolsAndMolds();
    // The uncollected list is filled only while its group shows. The group's active state stands
    // for cheat mode and is kept up to date by ShowUncollectedWhenCheatModeIsActive.
    if (uncollectedMoldsGroup->IsActive()) {
        PopulateUncollectedMolds();
    }
    // New containers start out active, so the filters have to be applied again after each rebuild
    // or entries the player has filtered out would come back.
    FilterIdolsElements(*moldElementsContainerCache, *idolMoldFilter);
    FilterIdolsElements(*craftableIdolElementsContainerCache, *idolMoldFilter);
    FilterIdolsElements(*idolElementsContainerCache, *idolMoldFilter);
    FilterIdolsElements(*uncollectedIdolElementsContainerCache, *uncollectedMoldSelection);
    // PopulateIdolsAndMolds has already done this, but before the filters ran. The second call
    // accounts for the entries they have hidden since.
    UpdateNoIdolsOrMoldsInfo();
    // Runs after filtering, so the layout is worked out from the entries that stay visible.
    RebuildLayout();
    if (auto* culler = scrollRectWholeTab->GetComponent<ScrollRectElementCuller>()) {
        culler->ForceCullFor(kCullFramesAfterRefresh);
    }
}

// The material inventory

void IdolsMenu::PopulateInventory() {
    // Matched to inventoryOrder by position: the first root takes the first type and so on. A
    // change to either order has to be made in both, and there must be a root for each type.
    const std::vector<Node*> roots{slotInventoryRoot.Get(), coreInventoryRoot.Get(), mineralInventoryRoot.Get(),
                                   roleInventoryRoot.Get()};
    for (std::size_t index = 0; index < inventoryOrder.size(); ++index) {
        PopulateInventory(inventoryOrder[index], *roots[index]);
    }
    scrollRectInventory->SetHorizontalPosition(0);
    scrollRectInventory->SetVerticalPosition(1);
}

void IdolsMenu::PopulateInventory(ItemType itemType, Node& root) {
    std::vector<const ItemConfig*> items = gameConfig->GetItemsOfType(itemType);
    // From the lowest rarity value to the highest. The sort is stable, so items of equal rarity
    // keep the order the config returned them in.
    std::ranges::stable_sort(items, {}, [](const ItemConfig* item) { return static_cast<int>(item->rarity); });
    for (const ItemConfig* item : items) {
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), &root);
        if (icon == nullptr) {
            continue;
        }
        icon->Init(item->ToItemVisuals(), *menuSetup, assetBundleGroup, userProgressionData->items.GetAmountOf(item),
                   false, false, true, inventoryAmountTextBlueprint.Get());
        icon->InitItemCard(false, true);
        icon->SubscribeToItemEvents(*userProgressionData);
        // Kept for ReleaseData, which clears the icons, and for AnimateDismantlePayback, which
        // looks them up by item id.
        inventoryItemIcons.push_back(icon);
    }
    // A kind of material that the content does not have leaves no empty caption.
    if (Node* group = root.Parent()) {
        group->SetActive(!items.empty());
    }
}

// The lists

void IdolsMenu::SortByRank(std::vector<const ItemConfig*>& items) const {
    // Despite the accessor's name, true puts the highest rank first: ranks 1, 3, 2 come out as 3,
    // 2, 1, and as 1, 2, 3 when it is false.
    const bool highestFirst = idolMoldFilter->isAscendingRank();
    // This sort is not stable, so entries of equal rank may end up in any order among themselves.
    std::ranges::sort(items, [highestFirst](const ItemConfig* first, const ItemConfig* second) {
        return highestFirst ? first->GetMoldRank() > second->GetMoldRank()
                            : first->GetMoldRank() < second->GetMoldRank();
    });
}

void IdolsMenu::PopulateIdolsAndMolds() {
    // The caches let go of their containers before the nodes are destroyed, so that no lookup by
    // id can return an entry of the old lists.
    for (ElementCache* cache : {idolElementsContainerCache.get(), moldElementsContainerCache.get(),
                                craftableIdolElementsContainerCache.get()}) {
        cache->Release();
    }
    for (Node* list : {craftedIdolsRoot.Get(), idolMoldsRoot.Get(), craftableIdolsRoot.Get()}) {
        RenderUtil::DestroyChildren(list, true);
    }

    std::vector<const ItemConfig*> owned;
    for (const auto& [id, amount] : userProgressionData->items.GetAllItems()) {
        // An item with an amount of zero is treated like an id unknown to the config: both give
        // null, which IsIdolOrMold turns down.
        const ItemConfig* item = amount > 0 ? gameConfig->GetItem(id, false) : nullptr;
        if (IsIdolOrMold(item)) {
            owned.push_back(item);
        }
    }
    std::vector<const ItemConfig*> craftable;
    IdolUtils::GetIdolsForOwnedMolds(craftable, userProgressionData->items, *gameConfig);
    SortByRank(owned);
    SortByRank(craftable);

    // The owned idols decide whether their group shows, not the craftable ones.
    craftedIdolsGroup->SetActive(
        std::ranges::any_of(owned, [](const ItemConfig* item) { return item->itemType == ItemType::Idol; }));
    CreateCraftedIdolsAndMoldsContainers(owned);
    CreateCraftableIdolsContainers(craftable);
    UpdateNoIdolsOrMoldsInfo();
}

void IdolsMenu::OnIdolPressed(const ItemConfig* idol) {
    // The cheat answers true only in cheat mode with Control held. In all other cases the press
    // opens the popup as usual.
    if (!Cheat_AddIdolOrMold(idol, true)) {
        ShowIdolPopup(idol);
    }
}

void IdolsMenu::OnMoldPressed(const ItemConfig* mold) {
    if (!Cheat_AddIdolOrMold(mold, true)) {
        UIUtils::ShowItemCard(mold->ToItemVisuals(), *menuSystems, true, nullptr, DeepLink::DeepLinkPart::None);
    }
}

void IdolsMenu::CreateCraftedIdolsAndMoldsContainers(const std::vector<const ItemConfig*>& items) {
    int idolIndex = 0;
    int moldIndex = 0;
    for (const ItemConfig* item : items) {
        const bool isIdol = item->itemType == ItemType::Idol;
        // The callers select by idol and mold parts, but the lists are split by itemType. An item
        // with such a part and some other type is left out.
        if (!isIdol && item->itemType != ItemType::IdolMold) {
            continue;
        }
        ElementCache& cache = isIdol ? *idolElementsContainerCache : *moldElementsContainerCache;
        Node& list = isIdol ? *craftedIdolsRoot : *idolMoldsRoot;
        // Each list counts its own places. Idol, mold, idol gives idol 0, mold 0 and idol 1, so
        // neither list has gaps from the other's entries.
        IdolElementContainer* container = cache.GetContainer(item->id, list, isIdol ? idolIndex++ : moldIndex++);
        if (container == nullptr) {
            continue;
        }
        container->GetNode().SetActive(true);
        // The callback holds all that is needed to set up an element later, when the container
        // gets one. It captures the item pointer by value, so it does not depend on the list
        // passed in, which is a local of the caller.
        container->Init(
            [this, item, isIdol](IdolElement& element) {
                element.Init(*userProgressionData, *menuSetup, *menuSystems, assetBundleGroup);
                if (isIdol) {
                    element.ShowIdol(item);
                    element.onPressed = [this, item] { OnIdolPressed(item); };
                } else {
                    element.ShowMold(item);
                    element.onPressed = [this, item] { OnMoldPressed(item); };
                }
            },
            isIdol ? &idolElementBlueprint->GetNode() : &moldElementBlueprint->GetNode());
    }
}

void IdolsMenu::CreateCraftableIdolsContainers(const std::vector<const ItemConfig*>& items) {
    int index = 0;
    for (const ItemConfig* idol : items) {
        // Craftable idols have their own cache, so an idol that is also in the owned list can have
        // a container in both.
        IdolElementContainer* container =
            craftableIdolElementsContainerCache->GetContainer(idol->id, *craftableIdolsRoot, index++);
        if (container == nullptr) {
            continue;
        }
        container->GetNode().SetActive(true);
        container->Init(
            [this, idol](IdolElement& element) {
                element.Init(*userProgressionData, *menuSetup, *menuSystems, assetBundleGroup);
                element.ShowCraftableIdol(idol);
                element.onPressed = [this, idol] { OnIdolPressed(idol); };
            },
            &craftableIdolElementBlueprint->GetNode());
    }
}

void IdolsMenu::PopulateUncollectedMolds() {
    // Starts from an empty list, so a refresh in cheat mode leaves out molds that have been
    // collected in the meantime.
    uncollectedIdolElementsContainerCache->Release();
    RenderUtil::DestroyChildren(uncollectedMolds.Get(), true);
    std::vector<const ItemConfig*> molds = userProgressionData->items.GetAvailableUncollectedMolds();
    SortByRank(molds);
    for (std::size_t index = 0; index < molds.size(); ++index) {
        AddUncollectedMold(molds[index], static_cast<int>(index));
    }
}

void IdolsMenu::AddUncollectedMold(const ItemConfig* mold, int index) {
    IdolElementContainer* container =
        uncollectedIdolElementsContainerCache->GetContainer(mold->id, *uncollectedMolds, index);
    if (container == nullptr) {
        return;
    }
    container->GetNode().SetActive(true);
    container->Init(
        [this, mold](IdolElement& element) {
            element.Init(*userProgressionData, *menuSetup, *menuSystems, assetBundleGroup);
            element.ShowUncollectedMold(mold);
            element.onPressed = [this, mold] { OnMoldPressed(mold); };
            // False means the press of a cheat button, which needs no Control key.
            element.onCheatMold = [this, mold] { Cheat_AddIdolOrMold(mold, false); };
            element.onCheatIdol = [this, mold] {
                // A mold that points to no idol has nothing to add, so the button then does
                // nothing.
                if (mold->mold && mold->mold->idol != nullptr) {
                    Cheat_AddIdolOrMold(mold->mold->idol, false);
                }
            };
        },
        &uncollectedMoldsForCheatBlueprint->GetNode());
}

void IdolsMenu::FilterIdolsElements(ElementCache& cache, const IdolSelection& selection) {
    for (const auto& [id, held] : cache.AllContainers()) {
        IdolElementContainer* container = held.Get();
        if (container == nullptr) {
            continue;
        }
        // An id the config no longer knows gives a null item, which counts as not visible, so its
        // container is hidden rather than left as a blank entry.
        const bool visible = IsIdolVisibleWithFilters(gameConfig->GetItem(id, false), selection);
        // A hidden entry lets go of its element at once; a shown one gets it when the culler finds it in view.
        if (!visible) {
            container->OnSetVisible(false);
        }
        container->GetNode().SetActive(visible);
    }
}

bool IdolsMenu::IsIdolVisibleWithFilters(const ItemConfig* itemConfig, const IdolSelection& idolSelection) {
    if (itemConfig == nullptr) {
        return false;
    }
    const Rarity rarity = idolSelection.SelectedRarity();
    // Poor stands for no rarity filter: with it selected all rarities pass, and with any other
    // value only an exact match does.
    if (rarity != Rarity::Poor && itemConfig->rarity != rarity) {
        return false;
    }
    const std::vector<UnitRole> roles = itemConfig->GetRoles();
    const auto has = [&roles](UnitRole role) { return std::ranges::find(roles, role) != roles.end(); };
    // One switched-off role is enough to hide an item. An item for both Damage and Tank disappears
    // when attackers are off, even with defenders on, while an item without roles passes.
    if ((!idolSelection.showAttacker() && has(UnitRole::Damage)) ||
        (!idolSelection.showDefender() && has(UnitRole::Tank)) ||
        (!idolSelection.showSupporter() && has(UnitRole::Support))) {
        return false;
    }
    // Moon goes with the right slot and sun with the left. An item for which no idol part is found
    // has no side and passes.
    if (const IdolConfig* idol = IdolPartOf(*itemConfig)) {
        if ((idol->slot == IdolSlot::Right && !idolSelection.showMoon()) ||
            (idol->slot == IdolSlot::Left && !idolSelection.showSun())) {
            return false;
        }
    }
    return true;
}

void IdolsMenu::RebuildLayout() {
    for (const Ref<engine::LayoutGroup>& group : layoutGroups) {
        if (group) {
            // Marked first, so that the rebuild that follows at once takes the changed entries
            // into account.
            engine::Layout::MarkDirty(group->GetNode());
            engine::Layout::RebuildNow(group->GetNode());
        }
    }
}

void IdolsMenu::UpdateNoIdolsOrMoldsInfo() {
    const auto anyShown = [](const Node& list) {
        for (int index = 0; index < list.ChildCount(); ++index) {
            // Looks at the whole hierarchy, so an entry under an inactive parent doesn't count.
            // That is why the groups must be switched before this runs.
            if (list.GetChild(index).IsActiveInHierarchy()) {
                return true;
            }
        }
        return false;
    };
    noIdolsGroup->SetActive(!anyShown(*craftedIdolsRoot));
    noMoldsGroup->SetActive(!anyShown(*idolMoldsRoot));
    noCraftableIdolsGroup->SetActive(!anyShown(*craftableIdolsRoot));
}

// The filter's controls and the jumps

void IdolsMenu::OnSortingChanged() {
    // Works on the existing containers without sorting or rebuilding. The uncollected list is left
    // alone, as it has its own filter.
    FilterIdolsElements(*idolElementsContainerCache, *idolMoldFilter);
    FilterIdolsElements(*moldElementsContainerCache, *idolMoldFilter);
    FilterIdolsElements(*craftableIdolElementsContainerCache, *idolMoldFilter);
    UpdateNoIdolsOrMoldsInfo();
}

void IdolsMenu::OnOrderChanged() {
    for (Node* list : {craftedIdolsRoot.Get(), idolMoldsRoot.Get(), craftableIdolsRoot.Get()}) {
        // The lists are already sorted, so turning them round is enough. Hidden entries move too
        // and are in the right place when a filter shows them again. SortByRank reads the same
        // toggle, so the next rebuild keeps the new direction.
        ReverseChildren(*list);
    }
    if (auto* culler = scrollRectWholeTab->GetComponent<ScrollRectElementCuller>()) {
        // The reversal puts other containers into view without any scrolling, so the culler is
        // made to run for a few frames.
        culler->ForceCullFor(kCullFramesAfterReversal);
    }
}

void IdolsMenu::OnJumpToIdolsMolds() {
    SnapTo(*craftedIdolsRoot);
}

void IdolsMenu::OnJumpToMolds() {
    SnapTo(*idolMoldsRoot);
}

void IdolsMenu::OnJumpToUncollectedMolds() {
    SnapTo(*uncollectedMolds);
}

void IdolsMenu::SnapTo(const Node& target) {
    // Jumps at once and puts the target at the top, while TweenTo glides there and aims for the
    // middle.
    scrollRectWholeTab->SetVerticalPosition(
        UIUtils::GetNormalizedVerticalScrollValue2(scrollRectWholeTab.Get(), &target, UIUtils::FocusOn::TopLeft, 0));
}

// Focusing

void IdolsMenu::FocusOn(const ItemConfig* item) {
    if (item == nullptr) {
        return;
    }
    // Owned idols take precedence: an idol in both lists is focused in the owned one. Molds are
    // not searched, so a mold leaves the scroll position unchanged.
    IdolElementContainer* container = idolElementsContainerCache->GetContainer(item->id);
    if (container == nullptr) {
        container = craftableIdolElementsContainerCache->GetContainer(item->id);
    }
    if (container == nullptr) {
        return;
    }
    TweenTo(container->GetNode());
    // The goal of a tween is computed once, at its start. The second pass computes it again and so
    // corrects for a layout that has changed since.
    Schedule(kFocusAgainDelay, [this, item] { FocusAgain(item); }, "FocusAgain");
}

void IdolsMenu::FocusAgain(const ItemConfig* item) {
    // Looked up afresh by id, since an item event may have rebuilt the lists during the delay and
    // the earlier container may no longer exist.
    IdolElementContainer* container = idolElementsContainerCache->GetContainer(item->id);
    if (container == nullptr) {
        container = craftableIdolElementsContainerCache->GetContainer(item->id);
    }
    if (container != nullptr) {
        TweenTo(container->GetNode());
    }
}

void IdolsMenu::TweenTo(const Node& target) {
    engine::ScrollView& scroll = *scrollRectWholeTab;
    const float to =
        UIUtils::GetNormalizedVerticalScrollValue2(&scroll, &target, UIUtils::FocusOn::Middle, kFocusOffset);
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), to, kFocusSeconds, [view = &scroll](float position) {
        view->SetVerticalPosition(position);
    }).Eased(engine::Ease::ExpoOut);
}

Node* IdolsMenu::GetIdolSceneNode(const ItemConfig* item) {
    // Searches the craftable list only. Gives null for a null item, before Init, or when the idol
    // is not in that list.
    IdolElementContainer* container = item != nullptr && craftableIdolElementsContainerCache
                                          ? craftableIdolElementsContainerCache->GetContainer(item->id)
                                          : nullptr;
    return container != nullptr ? &container->GetNode() : nullptr;
}

void IdolsMenu::ShowIdolPopup(const ItemConfig* idol) {
    if (menuSystems->idolPopup == nullptr) {
        return;
    }
    menuSystems->idolPopup->ShowWhenDownloaded([idol](IdolPopup& popup) { popup.ShowIdol(idol); },
                                               DownloadGroupId::IdolCrafting, *menuSystems);
}

void IdolsMenu::AnimateDismantlePayback(const ItemConfig* idol) {
    // Null for a missing item, for one without an idol part, or when the idol has no payback. In
    // these cases nothing scrolls.
    const std::vector<ItemAmountConfig>* payback =
        idol != nullptr && idol->idol ? idol->idol->GetDismantlePayback() : nullptr;
    if (payback == nullptr || payback->empty() || !focusOnBehavior) {
        return;
    }
    // The entries are copied into the callback, which runs as part of the scroll and so should not
    // lean on the local pointer.
    focusOnBehavior->ScrollTo(&scrollRectInventory->GetNode(), Bind(this, [this, entries = *payback] {
        const int pages = scrollRectInventory->Content().GetNode().ChildCount();
        for (const ItemAmountConfig& entry : entries) {
            if (entry.item == nullptr) {
                continue;
            }
            for (ItemIcon* icon : inventoryItemIcons) {
                const ItemConfig* shown = icon->GetItem().config;
                if (shown == nullptr || shown->id != entry.item->id) {
                    continue;
                }
                // The page is the position in inventoryOrder of the type whose enum value is one
                // below the item's. If that type is not in the order, the first page is used.
                const auto below = static_cast<ItemType>(static_cast<int>(entry.item->itemType) - 1);
                const auto found = std::ranges::find(inventoryOrder, below);
                const int index =
                    found == inventoryOrder.end() ? 0 : static_cast<int>(std::distance(inventoryOrder.begin(), found));
                // Keeps the index within the pages that exist: with 2 pages an index of 3 becomes
                // 1. The inner max covers a content without children, where the upper bound would
                // be -1 and clamp needs it to be no lower than 0.
                scrollRectInventory->FocusOnChildIndex(std::clamp(index, 0, std::max(0, pages - 1)), false);
                if (const ItemIconAmountText* amount = icon->GetAmountText()) {
                    Node& text = const_cast<Node&>(amount->GetNode());
                    UIUtils::TextChangePopup(text.Position(), 0, entry.amount, text, *menuSetup);
                }
            }
        }
    }));
}

// Each frame

void IdolsMenu::OnFrame() {
    ShowUncollectedWhenCheatModeIsActive();
    // The menu systems are null until Init, and the world menu or its tutorial manager may be
    // missing. Each of these counts as no tutorial, which leaves scrolling on.
    const WorldMenu* world = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    const WorldFtueTutorialManager* tutorials = world != nullptr ? world->GetWorldFtueTutorialManager() : nullptr;
    DisableScroll(tutorials != nullptr && tutorials->IsShowingTutorial());
}

void IdolsMenu::DisableScroll(bool isShowingTutorial) {
    for (engine::ScrollView* scroll :
         {static_cast<engine::ScrollView*>(scrollRectInventory.Get()), scrollRectWholeTab.Get()}) {
        // Enabled and showing a tutorial should be opposites, so equal values mean the view has to
        // be switched. As this runs each frame, it writes only on a change.
        if (scroll->IsEnabled() == isShowingTutorial) {
            scroll->SetEnabled(!isShowingTutorial);
        }
    }
}

void IdolsMenu::OnInventoryScrollRectValueChanged() {
    // Holds the inventory at the top so that it moves sideways only. The check also ends the chain
    // if the write itself reports a change: the next call finds 1 and doesn't write again.
    if (scrollRectInventory->VerticalPosition() != 1) {
        scrollRectInventory->SetVerticalPosition(1);
    }
    UpdatePagination();
}

void IdolsMenu::UpdatePagination() {
    pageIndicators->SetCurrentPage(scrollRectInventory->GetClosestTargetIndex());
}

// Cheats

bool IdolsMenu::Cheat_AddIdolOrMold(const ItemConfig* item, bool isKeyboard) {
    // Returns true when the press was used up by the cheat, which tells OnIdolPressed and
    // OnMoldPressed not to open anything.
    if (item == nullptr || settings == nullptr || !settings->IsCheatMode()) {
        return false;
    }
    using engine::KeyCode;
    const bool control = engine::Input::GetKey(KeyCode::LeftControl) || engine::Input::GetKey(KeyCode::RightControl);
    if (isKeyboard && !control) {
        return false;
    }
    const bool shift = engine::Input::GetKey(KeyCode::LeftShift) || engine::Input::GetKey(KeyCode::RightShift);
    ItemProgression& items = *userProgression->itemProgression;
    if (item->itemType == ItemType::IdolMold) {
        // Shift turns a mold into the idol it makes. A mold without an idol is added as itself,
        // even with Shift held.
        items.Cheat_AddItem(shift && item->mold && item->mold->idol != nullptr ? item->mold->idol : item, 1, true);
    } else if (item->itemType == ItemType::Idol) {
        items.Cheat_AddItem(item, 1, true);
    }
    return true;
}

void IdolsMenu::OnCheatAddAllUncollectedMolds() {
    std::vector<ItemAmountConfig> all;
    for (const ItemConfig* mold : userProgressionData->items.GetAvailableUncollectedMolds()) {
        all.emplace_back(mold, 1);
    }
    // Without this, each added mold would trigger a full rebuild through OnItemAdded. The lists
    // are refreshed once at the end instead.
    UnsubscribeFromItemEvents();
    userProgression->itemProgression->Cheat_AddItems(all, 1);
    SubscribeToItemEvents();
    RefreshIdolsAndMolds();
}

void IdolsMenu::OnCheatAddAllIdols() {
    std::vector<ItemAmountConfig> all;
    for (const ItemConfig* idol : gameConfig->GetItemsOfType(ItemType::Idol)) {
        // Idols marked as not available in the config are left out.
        if (idol->available) {
            all.emplace_back(idol, 1);
        }
    }
    // Unsubscribed during the bulk add for the same reason as with the molds: one refresh for the
    // whole batch.
    UnsubscribeFromItemEvents();
    userProgression->itemProgression->Cheat_AddItems(all, 1);
    SubscribeToItemEvents();
    RefreshIdolsAndMolds();
}

void IdolsMenu::OnCheatResetTutorial() {
    userProgressionData->ftue.TempRemoveFtueStep(FtueStep::CanCraftIdolTutorialShowm);
}

void IdolsMenu::Cheat_OnSortingChanged() {
    // Outside cheat mode the uncollected list is empty, so there is nothing to filter.
    if (settings != nullptr && settings->IsCheatMode()) {
        FilterIdolsElements(*uncollectedIdolElementsContainerCache, *uncollectedMoldSelection);
    }
}

void IdolsMenu::Cheat_OnOrderChanged() {
    ReverseChildren(*uncollectedMolds);
}

void IdolsMenu::ShowUncollectedWhenCheatModeIsActive() {
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    // The group's active state serves as the memory of the last frame's mode, so the work below
    // runs only in the frame where cheat mode switches on or off.
    if (uncollectedMoldsGroup->IsActive() == cheat) {
        return;
    }
    uncollectedMoldsGroup->SetActive(cheat);
    if (cheat) {
        // Filled before filtering, since the filter works on the containers that are in the cache.
        PopulateUncollectedMolds();
        FilterIdolsElements(*uncollectedIdolElementsContainerCache, *uncollectedMoldSelection);
    } else {
        // Leaving cheat mode empties the list, cache first and nodes second, as in
        // PopulateIdolsAndMolds.
        uncollectedIdolElementsContainerCache->Release();
        RenderUtil::DestroyChildren(uncollectedMolds.Get(), true);
    }
}

}  // namespace grix
