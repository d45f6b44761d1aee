/*
 * Runs the collection screen: the units as one long list or as pages by colour, role, race or
 * rarity, with a second tab for idols. Show attaches the listeners and calls Populate, which fills
 * the lists and records the order in which a unit's profile pages through them. Changes such as an
 * ability upgrade set a `refresh` flag, and OnFrame repopulates when the grids are active. OnFrame
 * also follows the pager, moves the filter bar and locks scrolling during tutorials. Init must
 * come first, and Close releases the cards, the idols menu and the listeners, which the next Show
 * brings back as needed.
 */
#include "features/units/screens/CollectionMenu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/idols/screens/IdolsMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/AbilityInventoryPopup.h"
#include "features/units/screens/DustInventory.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitCardCollectionContainer.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/QuitPopup.h"
#include "ui/widgets/inputs/FilterOptionsPopup.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {
namespace {

// The position in each of these four arrays is the page index. PageCount, PageFilters and
// FilterHeaderTerm read the same arrays, so a reordering moves a page's filter and header
// together. Page 1 of the colour filter, for example, is YELLOW.
constexpr UnitElement kColorValues[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE};
constexpr UnitRole kRoleValues[] = {UnitRole::Tank, UnitRole::Damage, UnitRole::Support};
constexpr UnitRace kRaceValues[] = {UnitRace::Warriors, UnitRace::Beasts, UnitRace::SmallFolk, UnitRace::Spirits,
                                    UnitRace::Critters, UnitRace::Wyrms,  UnitRace::Wights};
constexpr Rarity kRarityValues[] = {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical};

/// The seconds that the filter bar takes to follow a new page.
constexpr float kFilterBarTweenSeconds = 0.5f;
// The width that the colour columns are laid out for, and the most that they grow on a wider screen.
constexpr float kColumnsDesignWidth = 540;
constexpr float kColumnsMostScale = 1.5f;
/// How often the dust icons are looked at.
constexpr float kAbilityDustUpdateSeconds = 1;
constexpr const char* kCollectionTutorialPopupId = "collection_inspect_unit";
constexpr const char* kNavigateAwayTutorialPopupId = "collection_navigate_away";

std::string ColorHeader(UnitElement element) {
    switch (element) {
        case UnitElement::RED:
            return "term:collection/filter_label_red_creatures";
        case UnitElement::GREEN:
            return "term:collection/filter_label_green_creatures";
        case UnitElement::YELLOW:
            return "term:collection/filter_label_yellow_creatures";
        case UnitElement::PURPLE:
            return "term:collection/filter_label_purple_creatures";
        default:
            // An empty term means that there is no header; SetFilterHeader then keeps the text it
            // has.
            return {};
    }
}

std::string RoleHeader(UnitRole role) {
    switch (role) {
        case UnitRole::Tank:
            return "term:collection/filter_label_defenders";
        case UnitRole::Damage:
            return "term:collection/filter_label_attackers";
        case UnitRole::Support:
            return "term:collection/filter_label_supporters";
        default:
            return {};
    }
}

std::string RaceHeader(UnitRace race) {
    switch (race) {
        case UnitRace::Warriors:
            return "term:collection/filter_label_warriors";
        case UnitRace::Beasts:
            return "term:collection/filter_label_beasts";
        case UnitRace::SmallFolk:
            return "term:collection/filter_label_smallfolk";
        case UnitRace::Spirits:
            return "term:collection/filter_label_spirits";
        case UnitRace::Critters:
            return "term:collection/filter_label_critters";
        case UnitRace::Wyrms:
            return "term:collection/filter_label_wyrms";
        case UnitRace::Wights:
            return "term:collection/filter_label_wights";
    }
    return {};
}

std::string RarityHeader(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            return "term:collection/filter_label_common";
        case Rarity::Rare:
            return "term:collection/filter_label_rare";
        case Rarity::Epic:
            return "term:collection/filter_label_epic";
        case Rarity::Legendary:
            return "term:collection/filter_label_legendary";
        case Rarity::Mythical:
            return "term:collection/filter_label_mythical";
        default:
            return {};
    }
}

// Taking the array by reference lets the compiler deduce its length, so the bound follows the
// array when a value is added.
template <class T, size_t N>
bool InRange(const T (&)[N], int index) {
    return index >= 0 && index < static_cast<int>(N);
}

/// The filter of one page of a paged filter.
CreaturePage::Filters PageFilters(CollectionMenu::Filter filter, int pageIndex) {
    // The index is not checked here, so it must lie below PageCount for the same filter.
    // PopulatePages, the caller, counts from 0 to that number.
    CreaturePage::Filters filters;
    switch (filter) {
        case CollectionMenu::Filter::Color:
            filters.colorFilter = kColorValues[pageIndex];
            break;
        case CollectionMenu::Filter::Role:
            filters.roleFilter = kRoleValues[pageIndex];
            break;
        case CollectionMenu::Filter::Race:
            filters.raceFilter = kRaceValues[pageIndex];
            break;
        case CollectionMenu::Filter::Rarity:
            filters.rarityFilter = kRarityValues[pageIndex];
            break;
        case CollectionMenu::Filter::None:
            break;
    }
    return filters;
}

void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void CollectionMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, creaturePage, mainScrollView, pagedScrollView, flowScrollView, gridsRoot, progressFill,
                progressText, cheatRoots, creatureGroup, creatureHeaderGroup, sortText, redDotSortIcon,
                filterHeaderText, horizontalFlowPageBlueprint, colorColumnPageBlueprint, horizontalFlowPageRoot,
                colorColumnPageRoot, nonPagedRoot, pagedRoot, horizontalFlowRoot, tooltipNode, filterAndSortingGroup,
                filterOptionsPopup, pageIndicatorGroup, pageIndicators, idolsGroup, idolsMenuBlueprint, creaturesToggle,
                idolsToggle, dustInventory, focusOnElfling);
    GRIX_METHODS(archive, OnSortButtonPressed, OnFilterButtonPressed, OnTooltipButton, OnOpenAbilityInventoryPopup,
                 Button_CheatGetAll, Button_CheatSetRanksToMax, Close);
}

// Defaulted here, where the types behind the unique_ptr members are complete, as their destruction
// requires.
CollectionMenu::CollectionMenu() = default;
CollectionMenu::~CollectionMenu() = default;

void CollectionMenu::OnCreate() {
    AModal::OnCreate();
    // These subscriptions last from creation to destruction, unlike those of AddListeners, so
    // units gained or lost while the screen is closed are reported too.
    GlobalEvents::onUnitAdded.Subscribe(this, &CollectionMenu::OnRefresh);
    GlobalEvents::onUnitRemoved.Subscribe(this, &CollectionMenu::OnRefresh);
    if (creaturesToggle) {
        creaturesToggle->onValueChanged.Subscribe(this, &CollectionMenu::OnCreaturesTab);
    }
    if (idolsToggle) {
        idolsToggle->onValueChanged.Subscribe(this, &CollectionMenu::OnIdolsTab);
    }
}

void CollectionMenu::OnDestroy() {
    GlobalEvents::onUnitAdded.Unsubscribe(this, &CollectionMenu::OnRefresh);
    GlobalEvents::onUnitRemoved.Unsubscribe(this, &CollectionMenu::OnRefresh);
    // Does nothing if Close has already run it, because `listening` is false by then.
    RemoveListeners();
    CloseCollectionTutorial();
    AModal::OnDestroy();
}

void CollectionMenu::Init(const MenuReference& menuReference) {
    menuSystems = menuReference.menuSystems;
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    menuSetup = menuReference.menuSetup;
    settings = menuReference.settings;
    universe = menuReference.universe;

    unitCardContainerCache = std::make_unique<UnitCardCollectionContainerCache>(*menuSetup);
    // The long list and all the pages share this one cache through a raw pointer. That lets
    // ContainerNodeOf find a unit's cell by id whichever filter is active, and it means the cache
    // must outlive the pages' use of it.
    creaturePage->SetContainerCache(unitCardContainerCache.get());
    creaturePage->SetAssetBundleGroup(std::string(kAssetBundleGroup));
    creaturePage->Init(*menuSetup, *userProgression, *gameConfig, menuSystems, false);
    creaturePage->RegisterListener([this](UnitCard* card) { OnUnitClicked(card); });
    if (dustInventory) {
        dustInventory->Init(*gameConfig, *userProgression, *menuSetup, *menuSystems, std::string(kAssetBundleGroup));
    }
    // Starts on the creatures panel, which creates no idols menu; that one is made when its tab is
    // first opened.
    SetActivePanel(0);
    GetNode().SetActive(false);
    for (const Ref<Node>& root : cheatRoots) {
        root->SetActive(false);
    }
    UpdateSortingAndFilterText(0);
    if (pageIndicators) {
        pageIndicators->Setup(1);
        pageIndicators->SetCurrentPage(0);
    }
    SetActive(pageIndicatorGroup, false);
    std::vector<std::string> options;
    // The options must stand in the order of the Filter enum, since OnFilterOptionSelected casts
    // the chosen index straight to a Filter.
    for (std::string_view option : kFilterOptions) {
        options.emplace_back(option);
    }
    filterOptionsPopup->Init([this](int index) { OnFilterOptionSelected(index); }, options);
    if (filterAndSortingGroup) {
        // The bar's resting height. MoveFilterBar adds the scroll offset to it, so it has to be
        // read before the bar has moved.
        filterAndSortingGroupYPosition = filterAndSortingGroup->AnchoredPosition().y;
    }
}

// The `listening` flag keeps a second Show without a Close between from subscribing twice, which
// would run each handler twice per event.
void CollectionMenu::AddListeners() {
    if (listening || userProgression == nullptr) {
        return;
    }
    listening = true;
    userProgression->userProgressionData.units.onUnitChanged.Subscribe(this, &CollectionMenu::OnUnitChanged);
    UnitProgression::onAbilityUpgraded.Subscribe(this, &CollectionMenu::OnAbilityUpgraded);
    // A full synchronisation replaces the unit records without a change event for each.
    GlobalEvents::onGameStateSynced.Subscribe(this, &CollectionMenu::OnRefresh);
}

void CollectionMenu::OnAbilityUpgraded() {
    // The cards wait for OnFrame, so several upgrades in one frame cost one Populate, while the
    // dust icons follow at once.
    refresh = true;
    UpdateDustInventory(true);
}

void CollectionMenu::RemoveListeners() {
    if (!listening || userProgression == nullptr) {
        return;
    }
    listening = false;
    userProgression->userProgressionData.units.onUnitChanged.Unsubscribe(this, &CollectionMenu::OnUnitChanged);
    UnitProgression::onAbilityUpgraded.Unsubscribe(this, &CollectionMenu::OnAbilityUpgraded);
    GlobalEvents::onGameStateSynced.Unsubscribe(this, &CollectionMenu::OnRefresh);
}

void CollectionMenu::Show() {
    GetNode().SetActive(true);
    // Every close takes the listeners away with the cards, so every show puts them back.
    AddListeners();
    // Close can leave the screen marked as covered with its grids off. Flag and grids are reset
    // together, because UpdateCoveredState acts only when the covered state differs from the flag.
    covered = false;
    gridsRoot->SetActive(true);
    // A request to open on the idols tab holds for one Show. This branch does not populate the
    // creatures; OnCreaturesTab does that when the player turns to them.
    if (nextTabIndexToOpen == 1) {
        nextTabIndexToOpen = 0;
        if (idolsToggle) {
            idolsToggle->SetOnSilently(true);
        }
        SetActivePanel(1);
    } else {
        if (creaturesToggle) {
            // Set silently because the panel is chosen by hand below; the tab's handler would
            // populate as well, and before `showing` is set.
            creaturesToggle->SetOnSilently(true);
        }
        SetActivePanel(0);
        // The order matters, as both lessons share one popup member and the second gives up when
        // the first has filled it.
        TryShowCollectionTutorial();
        TryShowNavigateAwayTutorial();
        showing = true;
        Populate();
        showing = false;
    }
    UIUtils::UpdateAllRedDots(GetNode());
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::GameModes);
}

void CollectionMenu::Close() {
    filterOptionsPopup->Hide();
    // The popup is asked for with `false` and may be null; it is closed only if it exists and is
    // open.
    if (AbilityInventoryPopup* popup = menuSystems != nullptr ? menuSystems->GetAbilityInventoryPopup(false) : nullptr;
        popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    if (dustInventory) {
        dustInventory->Clear();
    }
    ReleaseData();
    GetNode().SetActive(false);
    RemoveListeners();
    // Last, once the dust icons, the cards and the idols menu have been released, since they were
    // all given this group's name.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

// Open means that the node and its parents are active, so the screen counts as closed while a
// parent is hidden. The argument has no effect.
bool CollectionMenu::IsOpen(bool /*ignoreHidden*/) const {
    return GetNode().IsActiveInHierarchy();
}

// Releases the same cards and listeners as Close, but leaves the node's active state, the dust
// icons and the bundle group as they are.
void CollectionMenu::OnMenuRelease() {
    RemoveListeners();
    ReleaseData();
}

void CollectionMenu::TestAllocations() {
    if (unitCardContainerCache != nullptr) {
        unitCardContainerCache->ReleaseData();
    }
}

void CollectionMenu::ReleaseData() {
    if (IdolsMenu* idols = idolsMenu.Get()) {
        // The idols menu lets go of its data before its node is destroyed. The reference is then
        // cleared, so that ShowIdolsMenu builds a new one next time.
        idols->ReleaseData();
        idols->GetNode().Destroy();
        idolsMenu = nullptr;
    }
    if (unitCardContainerCache != nullptr) {
        unitCardContainerCache->ReleaseData();
    }
    creaturePage->ReleaseUnitViews();
    creaturePage->UnloadAssetBundleGroups();
    for (const Ref<CreaturePage>& page : pagedCreaturePages) {
        if (page) {
            page->ReleaseUnitViews();
            page->UnloadAssetBundleGroups();
        }
    }
    // The roots are walked as well because `pagedCreaturePages` lists the pages of the current
    // filter only, while pages made for an earlier filter stay behind as inactive children. A page
    // found in both places gets the release calls twice, so they have to tolerate repetition.
    for (Node* root : {horizontalFlowPageRoot.Get(), colorColumnPageRoot.Get()}) {
        for (Node* child : root->Children()) {
            if (auto* page = child->GetComponentInChildren<CreaturePage>(true)) {
                page->ReleaseUnitViews();
                page->UnloadAssetBundleGroups();
            }
        }
    }
    // Only the references go. The page nodes stay under their roots, and PopulatePages fills them
    // again.
    pagedCreaturePages.clear();
    // A pending refresh is dropped with the cards it was meant for.
    updateUnitCardProgressWhenVisible = {};
    updateUnitTypeConfigWhenVisible = nullptr;
}

// Gives 4 pages for colour, 3 for role, 7 for race and 5 for rarity. None has no pages because it
// uses the single long list.
int CollectionMenu::PageCount(Filter filter) {
    switch (filter) {
        case Filter::None:
            return 0;
        case Filter::Color:
            return static_cast<int>(std::size(kColorValues));
        case Filter::Role:
            return static_cast<int>(std::size(kRoleValues));
        case Filter::Race:
            return static_cast<int>(std::size(kRaceValues));
        case Filter::Rarity:
            return static_cast<int>(std::size(kRarityValues));
    }
    return 0;
}

// Reads the columns row by row, as the eye does, and passes over those that have run out. Columns
// {A, B, C}, {D} and {E, F} give A, D, E, then B, F, then C.
CollectionMenu::UnitList CollectionMenu::NavigationOrder(const std::vector<UnitList>& columns) {
    size_t rows = 0;
    for (const UnitList& column : columns) {
        rows = std::max(rows, column.size());
    }
    UnitList order;
    for (size_t row = 0; row < rows; ++row) {
        for (const UnitList& column : columns) {
            if (row < column.size()) {
                order.push_back(column[row]);
            }
        }
    }
    return order;
}

// A page index outside the filter's array gives an empty term instead of reading past its end;
// None ignores the index.
std::string CollectionMenu::FilterHeaderTerm(Filter filter, int pageIndex) {
    switch (filter) {
        case Filter::None:
            return "term:collection/filter_all";
        case Filter::Color:
            return InRange(kColorValues, pageIndex) ? ColorHeader(kColorValues[pageIndex]) : std::string();
        case Filter::Role:
            return InRange(kRoleValues, pageIndex) ? RoleHeader(kRoleValues[pageIndex]) : std::string();
        case Filter::Race:
            return InRange(kRaceValues, pageIndex) ? RaceHeader(kRaceValues[pageIndex]) : std::string();
        case Filter::Rarity:
            return InRange(kRarityValues, pageIndex) ? RarityHeader(kRarityValues[pageIndex]) : std::string();
    }
    return {};
}

void CollectionMenu::UpdateCollectionProgress() {
    const UserProgressionData& player = userProgression->userProgressionData;
    int total = 0;
    int collected = 0;
    for (const ItemConfig* stone : gameConfig->GetItemsOfType(ItemType::CreatureStone)) {
        const UnitTypeConfig* unit = stone != nullptr && stone->gem ? stone->gem->unlocks : nullptr;
        // Stones that unlock nothing, and stones of units not meant for the player, count on
        // neither side.
        if (unit == nullptr || !unit->player) {
            continue;
        }
        const bool owned = player.units.GetUnitProgress(unit->id) != nullptr;
        // An owned unit counts even when its stone is not available, so the collected number
        // cannot exceed the total. With 10 available units of which 4 are owned, and 1 more owned
        // but unavailable, the text shows 5 of 11.
        if (owned || stone->available) {
            ++total;
        }
        if (owned) {
            ++collected;
        }
    }
    if (progressFill) {
        // The casts keep the division from being cut to 0 or 1, and an empty collection gives an
        // empty bar instead of a division by zero.
        progressFill->SetFillAmount(total > 0 ? static_cast<float>(collected) / static_cast<float>(total) : 0);
    }
    if (progressText) {
        StringReplaceParameters parameters;
        parameters.AddParameter("num_collected", collected);
        parameters.AddParameter("total", total);
        progressText->SetText(LocalizationUtil::GetString("term:collection/num_collected", parameters));
    }
}

void CollectionMenu::Populate() {
    // Cleared at the start, so a change reported while the lists are being filled asks for another
    // pass.
    refresh = false;
    UpdateCollectionProgress();
    if (const WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr) {
        using State = WorldFtueTutorialManager::TutorialState;
        const WorldFtueTutorialManager* director = shell->GetWorldFtueTutorialManager();
        const State state = director != nullptr ? director->GetTutorialState() : State::NotShowing;
        // While the lesson about ranking up an ability runs, the screen falls back to the one long
        // list, which is the list that FocusOnCreature scrolls.
        if (state == State::ShowingCanRankUpAbilityGoToCollectionTutorial ||
            state == State::ShowingCanRankUpAbilityOnCollectionTutorial ||
            state == State::ShowingCanRankUpAbilityOnUnitProfileTutorial ||
            state == State::ShowingCanRankUpAbilityOnAbilityCardTutorial) {
            filter = Filter::None;
        }
    }
    sortedUnitsForNavigation.clear();
    pagedSortedUnitsForNavigation.clear();
    pagedCreaturePages.clear();
    // The cells of units that left the content (the developers' copies) would stay in every walk of the screen.
    unitCardContainerCache->DropUnitsGoneFrom(*gameConfig);

    // Exactly one of the three roots is active: role, race and rarity share the paged one, while
    // colour has its own.
    nonPagedRoot->SetActive(filter == Filter::None);
    pagedRoot->SetActive(filter != Filter::None && filter != Filter::Color);
    horizontalFlowRoot->SetActive(filter == Filter::Color);
    if (filter == Filter::None) {
        const std::vector<UnitList> columns = creaturePage->Populate(true, sorting, {});
        creaturePage->GetNode().SetActive(true);
        sortedUnitsForNavigation = NavigationOrder(columns);
        // Show adds the screen to the modal stack next, which sorts it as a refresh would.
        UpdateDustInventory(!showing);
        // The filter bar follows this list. With a paged filter, FollowPages sets the scroller
        // instead.
        currentVerticalScroller = mainScrollView.Get();
        return;
    }
    // The one long list keeps no models while pages stand in its place.
    creaturePage->ReleaseUnitViews();
    if (filter == Filter::Color) {
        // A colour page holds a single colour, so it is filled without colour columns; the other
        // filters keep them.
        PopulatePages(*horizontalFlowPageRoot, horizontalFlowPageBlueprint.Get(), false);
    } else {
        PopulatePages(*colorColumnPageRoot, colorColumnPageBlueprint.Get(), true);
    }
    // The pager may still stand on a page that the new filter lacks: index 6 from the 7 race pages
    // becomes 2 among the 3 role pages. The inner max keeps the upper bound of the clamp from
    // falling below the lower one.
    const int page = std::clamp(ActivePageIndex(), 0, std::max(0, PageCount(filter) - 1));
    if (page < static_cast<int>(pagedSortedUnitsForNavigation.size())) {
        sortedUnitsForNavigation = pagedSortedUnitsForNavigation[page];
    }
}

// Page nodes are reused by their position under the root and made only when there are too few.
// Both result lists must be empty on entry, which Populate sees to, as this method only appends.
void CollectionMenu::PopulatePages(Node& root, const Node* blueprint, bool colorColumns) {
    const int count = PageCount(filter);
    const std::vector<Node*> children = root.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        // Spare pages are hidden, not destroyed. After the race filter with 7 pages, the role
        // filter shows the first 3 and hides 4, ready for the next switch.
        children[i]->SetActive(static_cast<int>(i) < count);
    }
    ScrollRectWithSnap* pager = ActivePager();
    const Vector2 pageSize =
        pager != nullptr ? Vector2{pager->Viewport().Width(), pager->Viewport().Height()} : Vector2{};
    for (int i = 0; i < count; ++i) {
        Node* pageNode = i < static_cast<int>(children.size()) ? children[static_cast<size_t>(i)] : nullptr;
        CreaturePage* page = pageNode != nullptr ? pageNode->GetComponentInChildren<CreaturePage>(true) : nullptr;
        // Just a new page is set up and given the click listener. Registering again on a reused
        // page would report one click to OnUnitClicked several times.
        if (page == nullptr) {
            pageNode = RenderUtil::InstantiateBlueprint(blueprint, &root);
            page = pageNode != nullptr ? pageNode->GetComponentInChildren<CreaturePage>(true) : nullptr;
            if (page == nullptr) {
                GrixLogger::LogError("CollectionMenu: a page template without a creature page");
                // Leaves the remaining pages unfilled, but the page list and the list of orders
                // still have equal lengths, since both grow together at the end of each pass.
                return;
            }
            if (!page->scrollRect) {
                page->scrollRect = pageNode->GetComponent<engine::ScrollView>();
            }
            page->SetContainerCache(unitCardContainerCache.get());
            page->SetAssetBundleGroup(std::string(kAssetBundleGroup));
            page->Init(*menuSetup, *userProgression, *gameConfig, menuSystems, false);
            page->RegisterListener([this](UnitCard* card) { OnUnitClicked(card); });
        }
        // Without a pager, or with a viewport of no width yet, the page keeps its present size
        // instead of collapsing to nothing.
        if (pageSize.x > 0) {
            if (auto* rect = pageNode->GetComponent<RectTransform>()) {
                rect->SetSize(pageSize);
            }
        }
        pagedCreaturePages.emplace_back(page);
        const std::vector<UnitList> columns = page->Populate(colorColumns, sorting, PageFilters(filter, i));
        // Entry i here belongs to page i in `pagedCreaturePages`; UpdatePageIndex relies on that
        // match.
        pagedSortedUnitsForNavigation.push_back(NavigationOrder(columns));
    }
}

ScrollRectWithSnap* CollectionMenu::ActivePager() const {
    if (filter == Filter::None) {
        return nullptr;
    }
    return filter == Filter::Color ? flowScrollView.Get() : pagedScrollView.Get();
}

int CollectionMenu::ActivePageIndex() const {
    const ScrollRectWithSnap* pager = ActivePager();
    return pager != nullptr ? pager->GetClosestTargetIndex() : 0;
}

void CollectionMenu::UpdateSortingAndFilterText(int pageIndex) {
    if (sortText) {
        // Sorting by red dot is shown by an icon in place of words, so the text is hidden in that
        // mode and keeps its old content.
        sortText->GetNode().SetActive(sorting != Sorting::RedDot);
        if (sorting == Sorting::Power) {
            sortText->SetText(LocalizationUtil::GetString("term:collection/sorting_by_power"));
        } else if (sorting == Sorting::Rarity) {
            sortText->SetText(LocalizationUtil::GetString("term:collection/sorting_by_rarity"));
        }
    }
    SetActive(redDotSortIcon, sorting == Sorting::RedDot);
    SetFilterHeader(pageIndex);
}

void CollectionMenu::SetFilterHeader(int pageIndex) {
    // Skips the text lookup when the same page of the same filter is already named, as the page
    // may be reported more than once.
    if (filter == currentFilterHeaderFilter && pageIndex == currentFilterHeaderIndex) {
        return;
    }
    const std::string term = FilterHeaderTerm(filter, pageIndex);
    // Returns before the remembered pair changes, so an index out of range leaves the old header
    // up and a later valid one is not mistaken for a repeat.
    if (term.empty()) {
        return;
    }
    currentFilterHeaderFilter = filter;
    currentFilterHeaderIndex = pageIndex;
    if (filterHeaderText) {
        filterHeaderText->SetText(LocalizationUtil::GetString(term));
    }
}

void CollectionMenu::UpdatePageIndex(int pageIndex) {
    SetFilterHeader(pageIndex);
    if (pageIndicators) {
        pageIndicators->SetCurrentPage(pageIndex);
    }
    // The profile opened from a card should page through the units of the page in view, so the
    // navigation order changes with it. An index without a page keeps the former order.
    if (pageIndex >= 0 && pageIndex < static_cast<int>(pagedSortedUnitsForNavigation.size())) {
        sortedUnitsForNavigation = pagedSortedUnitsForNavigation[static_cast<size_t>(pageIndex)];
    }
}

void CollectionMenu::OnSortButtonPressed() {
    sorting = sorting == Sorting::Power    ? Sorting::RedDot
              : sorting == Sorting::RedDot ? Sorting::Rarity
                                           : Sorting::Power;
    // Taken before Populate, so the header names the page that the player was on when pressing the
    // button.
    const int page = filter == Filter::None ? 0 : ActivePageIndex();
    UpdateSortingAndFilterText(page);
    Populate();
}

void CollectionMenu::OnFilterButtonPressed() {
    if (filterOptionsPopup->GetNode().IsActive()) {
        filterOptionsPopup->Hide();
    } else {
        filterOptionsPopup->Show();
    }
}

void CollectionMenu::OnFilterOptionSelected(int index) {
    // Choosing the filter that is already active changes nothing, so the pages and the scroll
    // position stay as they are.
    if (index < 0 || index >= static_cast<int>(kFilterOptions.size()) || index == static_cast<int>(filter)) {
        return;
    }
    filter = static_cast<Filter>(index);
    // Comes before the pagers are reset, so the pages of the new filter exist when the pagers are
    // sent to their first child.
    Populate();
    UpdateSortingAndFilterText(0);
    for (ScrollRectWithSnap* pager : {pagedScrollView.Get(), flowScrollView.Get()}) {
        pager->SetHorizontalPosition(0);
        pager->FocusOnChildIndex(0, true);
    }
    // Set by hand so that MoveFilterBar does not take the jump back to the first page for a page
    // turn and animate it.
    currentPage = 0;
    if (pageIndicators) {
        pageIndicators->Setup(PageCount(filter));
        pageIndicators->SetCurrentPage(0);
    }
    SetActive(pageIndicatorGroup, filter != Filter::None);
    UpdatePageIndex(0);
}

void CollectionMenu::OnOpenAbilityInventoryPopup() {
    if (AbilityInventoryPopup* popup = menuSystems->GetAbilityInventoryPopup()) {
        popup->Show();
    }
}

void CollectionMenu::UpdateDustInventory(bool updateModalStack) {
    if (dustInventory) {
        dustInventory->InstantiateDustInventoryItems();
    }
    // Callers ask for the stack update when new icons must be sorted on an open screen. The timer
    // in OnFrame and the fill during Show pass false.
    if (updateModalStack && menuSystems != nullptr) {
        menuSystems->modalManager.UpdateModalStack();
    }
}

void CollectionMenu::SetActivePanel(int index) {
    const bool creatures = index == 0;
    // Read before the groups are switched below, so a repeated call for the idols panel does not
    // show the idols a second time.
    const bool idolsWereShown = idolsGroup && idolsGroup->IsActive();
    SetActive(creatureGroup, creatures);
    SetActive(creatureHeaderGroup, creatures);
    if (filterAndSortingGroup) {
        filterAndSortingGroup->GetNode().SetActive(creatures);
    }
    SetActive(idolsGroup, !creatures);
    if (!creatures) {
        if (!idolsWereShown) {
            ShowIdolsMenu();
        }
        return;
    }
    if (IdolsMenu* idols = idolsMenu.Get()) {
        // Leaving the tab frees the idols' data but keeps the menu itself for a quick return;
        // CollectionMenu::ReleaseData is what destroys it.
        idols->ReleaseData();
    }
    // The cards were inactive along with their panel, so their animation state is brought up to
    // date once they are active again.
    for (UnitCard* card : creaturePage->GetUnitCards()) {
        card->UpdateAnimationState();
    }
}

void CollectionMenu::OnCreaturesTab(bool on) {
    // A toggle also reports when it is switched off. That report is ignored, so only the tab that
    // comes on changes the panel.
    if (on) {
        SetActivePanel(0);
        Populate();
    }
}

void CollectionMenu::OnIdolsTab(bool on) {
    if (on) {
        SetActivePanel(1);
    }
}

void CollectionMenu::ShowIdolsMenu() {
    // Made on first use, and again after ReleaseData has destroyed it. Without a template or a
    // group to hold it, the tab stays empty.
    if (!idolsMenu && idolsMenuBlueprint && idolsGroup) {
        idolsMenu = RenderUtil::InstantiateBlueprint<IdolsMenu>(idolsMenuBlueprint.Get(), idolsGroup.Get());
        if (IdolsMenu* idols = idolsMenu.Get()) {
            idols->Init(*userProgression, settings, *gameConfig, *menuSystems, *menuSetup,
                        std::string(kAssetBundleGroup));
        }
    }
    if (IdolsMenu* idols = idolsMenu.Get()) {
        idols->Show();
    }
}

const Node* CollectionMenu::GetIdolsTab() const {
    return idolsToggle ? &idolsToggle->GetNode() : nullptr;
}

bool CollectionMenu::IsIdolsMenuOpen() const {
    return idolsMenu && idolsMenu->GetNode().IsActiveInHierarchy();
}

bool CollectionMenu::IsShowingForcedActionTutorial() const {
    return BasicPopupContainer::IsShowingForcedActionTutorial(collectionTutorialPopup.get());
}

// True for the first two of the four states that Populate tests; once the lesson has moved on to
// the profile or the ability card, this returns false.
bool CollectionMenu::IsInAbilityRankUpTutorial_FocusOnDustState() const {
    const WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    if (director == nullptr) {
        return false;
    }
    using State = WorldFtueTutorialManager::TutorialState;
    const State state = director->GetTutorialState();
    return state == State::ShowingCanRankUpAbilityGoToCollectionTutorial ||
           state == State::ShowingCanRankUpAbilityOnCollectionTutorial;
}

void CollectionMenu::CloseCollectionTutorial() {
    if (collectionTutorialPopup != nullptr) {
        collectionTutorialPopup->CloseAndTrack();
        collectionTutorialPopup->Destroy();
        // The popup is set aside instead of being freed, because this can run inside the popup's
        // own callback, as in TryShowNavigateAwayTutorial, and freeing it there would destroy an
        // object whose code is still running. The next lesson to be shown clears the retired ones.
        retiredPopups.push_back(std::move(collectionTutorialPopup));
    }
}

void CollectionMenu::TryShowCollectionTutorial() {
    if (userProgression == nullptr || !userProgression->ftueProgression ||
        !userProgression->ftueProgression->InCollectionTutorial() || collectionTutorialPopup != nullptr) {
        return;
    }
    // The follow-up lesson is cancelled first and queued again only when this lesson has really
    // been shown, so a missing tutorial leaves none behind it.
    showNavigateAwayTutorialOnNextShow = false;
    welcomeCreatureBroughtIntoView = false;
    // The list starts from the top, and the flag above lets FollowTheWelcomeCreature bring the
    // creature into view once from there.
    ScrollToTop();
    const MetaTutorials* tutorials = universe != nullptr ? universe->GetMetaTutorials().Get() : nullptr;
    const MetaTutorial* tutorial = tutorials != nullptr ? tutorials->collectionTutorial.Get() : nullptr;
    if (tutorial == nullptr) {
        return;
    }
    retiredPopups.clear();
    const StringReplaceParameters parameters = CollectionTutorialParameters();
    collectionTutorialPopup = std::make_unique<BasicPopupContainer>(tutorial, *menuSystems, *menuSetup, nullptr,
                                                                    kCollectionTutorialPopupId, &parameters);
    collectionTutorialPopup->Show({});
    showNavigateAwayTutorialOnNextShow = true;
}

StringReplaceParameters CollectionMenu::CollectionTutorialParameters() const {
    // The lesson points at the welcome creature and names it.
    StringReplaceParameters parameters;
    if (const UnitTypeConfig* welcome = WelcomeCreature()) {
        // The id stands in for the name when the unit has no asset. With no welcome creature at
        // all, the lesson gets no name parameter.
        parameters.AddParameter("creature_name", welcome->GetUnitAsset() != nullptr
                                                     ? welcome->GetUnitAsset()->GetDisplayName()
                                                     : welcome->id);
    }
    return parameters;
}

void CollectionMenu::FollowTheWelcomeCreature() {
    // The lesson's step that asks for a tap on the creature it names lights that creature's card, wherever the
    // collection's order puts it among the others.
    BasicPopupContainer* popup = collectionTutorialPopup.get();
    const MetaTutorial::Modal* step = popup != nullptr && popup->IsOpen() ? popup->GetCurrentModal() : nullptr;
    // A step that has a close button, or whose first highlight is anchored to no object, does not
    // wait for a tap on a card and is left alone.
    if (step == nullptr || step->dialog.closeButton || step->dialog.highlights.empty() ||
        !step->dialog.highlights.front().anchorToObject.empty()) {
        return;
    }
    const UnitTypeConfig* welcome = WelcomeCreature();
    const Node* cell = welcome != nullptr ? ContainerNodeOf(welcome->id) : nullptr;
    // Among many creatures its card may stand below the fold: the list brings it up once, as the step shows.
    if (cell != nullptr && !welcomeCreatureBroughtIntoView) {
        welcomeCreatureBroughtIntoView = true;
        FocusOnCreature(welcome->id);
    }
    // OnFrame repeats this, so the light stays with the card while the list scrolls under it. The
    // cell is null when the creature has none.
    popup->FollowElement(cell);
}

// Prefers the first start item whose unit the player has collected, then the first collected unit
// in the config's order. If the start items unlock A and B and only B is collected, B is the
// answer; a player without units gets null.
const UnitTypeConfig* CollectionMenu::WelcomeCreature() const {
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    for (const ItemAmountConfig& start : gameConfig->startItems) {
        const UnitTypeConfig* unlocked = start.item != nullptr && start.item->gem ? start.item->gem->unlocks : nullptr;
        if (unlocked != nullptr && units.HasCollectedUnit(unlocked)) {
            return unlocked;
        }
    }
    for (const UnitTypeConfig* unit : gameConfig->playerUnits) {
        if (unit != nullptr && units.HasCollectedUnit(unit)) {
            return unit;
        }
    }
    return nullptr;
}

void CollectionMenu::TryShowNavigateAwayTutorial() {
    // Both conditions matter: the shared popup member must be free, and the lesson must have been
    // queued by TryShowCollectionTutorial.
    if (collectionTutorialPopup != nullptr || !showNavigateAwayTutorialOnNextShow) {
        return;
    }
    const MetaTutorials* tutorials = universe != nullptr ? universe->GetMetaTutorials().Get() : nullptr;
    const MetaTutorial* tutorial = tutorials != nullptr ? tutorials->navigateAwayFromCollectionTutorial.Get() : nullptr;
    if (tutorial == nullptr) {
        return;
    }
    // The queue flag is used up only now that the lesson was found; a missing tutorial leaves it
    // set for a later try.
    showNavigateAwayTutorialOnNextShow = false;
    retiredPopups.clear();
    collectionTutorialPopup = std::make_unique<BasicPopupContainer>(tutorial, *menuSystems, *menuSetup, nullptr,
                                                                    kNavigateAwayTutorialPopupId);
    collectionTutorialPopup->Show(Bind(this, [this] {
        // The popup is retired first, which empties the member, so another lesson can be shown
        // from here on. The tracking service, the shell and the map may each be absent, and then
        // that step is skipped.
        CloseCollectionTutorial();
        if (auto* tracking = userProgression->gameServices.userAcquisitionAlgorithmsTrackingService.get()) {
            tracking->TrackTutorialComplete();
        }
        if (WorldMenu* shell = MenuOf(menuSystems->worldMenu, false)) {
            if (WorldMap* map = shell->GetWorldMap()) {
                map->AutoFocus();
            }
        }
    }));
}

void CollectionMenu::OnTooltipButton() {
    if (tooltipNode) {
        tooltipNode->SetActive(true);
    }
    menuSystems->modalManager.UpdateModalStack();
}

// Needs the cheat setting and a development build together. If the settings, the globals or the
// build settings are missing, the answer is no, and asking does not create the globals.
bool CollectionMenu::CheatsAllowed() const {
    const Globals* globals = Globals::GetDontCreate();
    const BuildSettings* build = globals != nullptr ? globals->buildSettings() : nullptr;
    return settings != nullptr && settings->IsCheatMode() && build != nullptr && build->buildType == BuildType::Dev;
}

void CollectionMenu::OnUnitClicked(UnitCard* unitCard) {
    if (unitCard == nullptr || unitCard->GetUnit() == nullptr) {
        return;
    }
    if (KeyboardInputUtil::ControlActive() && CheatsAllowed()) {
        // The developer's shortcut to own or lose a unit; elsewhere a click with Control held is a plain click.
        const UnitTypeConfig* unit = unitCard->GetUnit();
        if (userProgression->userProgressionData.units.GetUnitProgress(unit->id) != nullptr) {
            userProgression->unitProgression->Cheat_RemoveUnit(unit);
        } else {
            userProgression->unitProgression->Cheat_SummonUnit(unit, true, true);
        }
        // Left to OnFrame, so the cards are not rebuilt while the clicked one is still reporting
        // its click.
        refresh = true;
        return;
    }
    OpenUnit(unitCard->GetUnit(), unitCard, false);
}

void CollectionMenu::OpenUnit(const UnitTypeConfig* unitType, UnitCard* unitCard, bool isForcedNavigation) {
    if (unitType == nullptr) {
        return;
    }
    // The lesson's own tap on its creature leads as a forced navigation does: its last word follows the profile at
    // once, where it waited for the next visit to the team, however much later that came.
    const bool lessonsTap = collectionTutorialPopup != nullptr;
    // This empties the popup member, which is why `lessonsTap` is read above it.
    CloseCollectionTutorial();
    // Decided now and copied into the callback, so it reflects the state when the profile was
    // opened and not when it closes.
    const bool navigateAwayOnReturn = (isForcedNavigation || lessonsTap) && showNavigateAwayTutorialOnNextShow;
    filterOptionsPopup->Hide();
    UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu();
    if (profile == nullptr) {
        return;
    }
    // Held as a Ref because the card may go while the profile is open; UpdateCoveredState tests it
    // before use.
    const Ref<UnitCard> card = unitCard;
    auto onClose = Bind(this, [this, card, unitType, navigateAwayOnReturn] {
        // The card is refreshed once the collection shows again; a card scrolled away meanwhile is found anew.
        updateUnitCardProgressWhenVisible = card;
        updateUnitTypeConfigWhenVisible = unitType;
        // The collection lesson is tried again if the player is still at that stage. When it comes
        // up, it takes the shared popup, and the farewell lesson after it waits.
        TryShowCollectionTutorial();
        if (navigateAwayOnReturn) {
            TryShowNavigateAwayTutorial();
        }
    });
    // The tutorial's guide waits on the profile for the new creature's ability, which a creature not owned has not.
    const bool waitForAbility = userProgression->ftueProgression &&
                                userProgression->ftueProgression->InCollectionTutorial() &&
                                userProgression->userProgressionData.units.GetUnitProgress(unitType->id) != nullptr;
    // Opened straight at a unit, the profile has only that unit to page through.
    if (isForcedNavigation) {
        // A member and not a local list, since its address is handed to the profile and a local
        // would be gone when this method returns.
        forcedNavigationUnits = {unitType};
        profile->Show(unitType, &forcedNavigationUnits, std::move(onClose), waitForAbility, nullptr);
    } else {
        profile->Show(unitType, &sortedUnitsForNavigation, std::move(onClose), waitForAbility, nullptr);
    }
}

void CollectionMenu::Button_CheatGetAll() {
    if (!CheatsAllowed()) {
        return;
    }
    userProgression->unitProgression->Cheat_SummonAllUnits();
    Populate();
}

void CollectionMenu::Button_CheatSetRanks(int rank) {
    if (!CheatsAllowed()) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    // Two parallel lists of the same units, because the rank cheat takes configs and the ability
    // cheat takes ids.
    std::vector<const UnitTypeConfig*> owned;
    std::vector<std::string> ownedIds;
    for (const UnitTypeConfig* unit : gameConfig->playerUnits) {
        if (unit != nullptr && player.units.GetUnitProgress(unit->id) != nullptr) {
            owned.push_back(unit);
            ownedIds.push_back(unit->id);
        }
    }
    userProgression->unitProgression->Cheat_SetUnitRank(owned, rank, false);
    // Just the ability level is capped at kCheatMaxRank; the units receive the rank as it was
    // given.
    const int level = std::min(kCheatMaxRank, rank);
    userProgression->unitProgression->Cheat_SetAbilityLevel(ownedIds, level, level, false);
    // One save after both changes covers the ranks and the ability levels together.
    player.SaveNow();
    Populate();
}

void CollectionMenu::ScrollToTop() {
    // The grids sit below the header by their margin; it is the list inside them that goes back to its start.
    if (engine::ScrollView* list = mainScrollView.Get()) {
        // Movement is stopped first, as leftover momentum would carry the list away from the top
        // again. The position 1 is the top, 0 the bottom.
        list->StopMovement();
        list->SetVerticalPosition(1);
    }
}

// Returns null before Init and for a creature without a cell, so callers test the result.
Node* CollectionMenu::ContainerNodeOf(const std::string& creatureId) const {
    const UnitCardCollectionContainer* container =
        unitCardContainerCache != nullptr ? unitCardContainerCache->GetContainer(creatureId) : nullptr;
    return container != nullptr ? &container->GetNode() : nullptr;
}

void CollectionMenu::FocusOnCreature(const std::string& creatureId) {
    const Node* cell = ContainerNodeOf(creatureId);
    const auto* cellRect = cell != nullptr ? cell->GetComponent<RectTransform>() : nullptr;
    if (cellRect == nullptr) {
        return;
    }
    const RectTransform& content = mainScrollView->Content();
    const RectTransform& viewport = mainScrollView->Viewport();
    const float scrollable = content.Height() - viewport.Height();
    // The content fits in the view, so there is nothing to scroll, and the division below would
    // have no usable divisor.
    if (scrollable <= 0) {
        return;
    }
    // The tops of the cell and of the list's content in the content's own space, wherever their pivots stand; the
    // vertical position counts from the content's bottom.
    constexpr size_t kTopLeft = 1;
    const Node& contentNode = content.GetNode();
    const float cellTop = contentNode.InverseTransformPoint(cellRect->WorldCorners()[kTopLeft]).y;
    const float contentTop = contentNode.InverseTransformPoint(content.WorldCorners()[kTopLeft]).y;
    const float fromTop = contentTop - cellTop;
    // With a content height of 2000 and a view of 800, 1200 can be scrolled. A cell 300 below the
    // top gives 1 - 300 / 1200 = 0.75, which puts it at the upper edge; a cell 1500 below gives
    // -0.25, clamped to 0, the bottom.
    mainScrollView->SetVerticalPosition(std::clamp(1 - fromTop / scrollable, 0.0f, 1.0f));
}

std::optional<Vector3> CollectionMenu::GetCreatureWorldPosition(const std::string& creatureId) const {
    const Node* cell = ContainerNodeOf(creatureId);
    const auto* cellRect = cell != nullptr ? cell->GetComponent<RectTransform>() : nullptr;
    if (cellRect == nullptr) {
        return std::nullopt;
    }
    // The middle of the cell, where the card stands, whatever its pivot.
    const std::array<Vector3, 4> corners = cellRect->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite each other, so half their sum is the centre: (0, 0)
    // and (4, 6) give (2, 3).
    return (corners[0] + corners[2]) * 0.5f;
}

// With a paged filter, this covers just the page nearest to the pager's position, and it is empty
// when that page has not been built.
std::vector<UnitCard*> CollectionMenu::GetVisibleUnitCards() const {
    if (filter == Filter::None) {
        return creaturePage->GetUnitCards();
    }
    const int page = ActivePageIndex();
    if (page >= 0 && page < static_cast<int>(pagedCreaturePages.size()) && pagedCreaturePages[page]) {
        return pagedCreaturePages[static_cast<size_t>(page)]->GetUnitCards();
    }
    return {};
}

void CollectionMenu::OnModalBackButtonPressed(bool& consume) {
    // The press is consumed in all cases, even when a tutorial on the world menu makes it do
    // nothing. With the shell present, leaving goes through its play button; Close is called only
    // without it.
    consume = true;
    if (WorldMenu::IsShowingWorldTutorial(*menuSystems)) {
        return;
    }
    if (WorldMenu* shell = MenuOf(menuSystems->worldMenu, false)) {
        shell->OnPlayButton();
    } else {
        Close();
    }
}

void CollectionMenu::UpdateCoveredState() {
    const bool nowCovered = menuSystems->modalManager.IsModalCovered();
    // The work below runs on a change of state and not in each frame.
    if (nowCovered == covered) {
        return;
    }
    covered = nowCovered;
    // Switching the grids off also holds back a waiting refresh, because OnFrame populates only
    // while they are active.
    gridsRoot->SetActive(!covered);
    if (covered) {
        return;
    }
    for (UnitCard* card : creaturePage->GetUnitCards()) {
        card->UpdateAnimationState();
    }
    // The card remembered by OpenUnit is used if it still exists. Otherwise the cell of its unit
    // is looked up by id, and its card, if there is one, is refreshed in its place.
    if (updateUnitCardProgressWhenVisible) {
        updateUnitCardProgressWhenVisible->RefreshUnit(*gameConfig, false);
    } else if (updateUnitTypeConfigWhenVisible != nullptr && unitCardContainerCache != nullptr) {
        const UnitCardCollectionContainer* container =
            unitCardContainerCache->GetContainer(updateUnitTypeConfigWhenVisible->id);
        if (UnitCard* card = container != nullptr ? container->GetUnitCard() : nullptr) {
            card->RefreshUnit(*gameConfig, false);
        }
    }
    // Both are cleared, so one visit to a profile leads to one refresh.
    updateUnitCardProgressWhenVisible = {};
    updateUnitTypeConfigWhenVisible = nullptr;
}

void CollectionMenu::FollowPages() {
    ScrollRectWithSnap* pager = ActivePager();
    // Without a creature group the creatures count as shown, the same rule that OnFrame uses.
    if (pager == nullptr || !(creatureGroup ? creatureGroup->IsActiveInHierarchy() : true)) {
        return;
    }
    const int index = pager->GetClosestTargetIndex();
    if (index >= 0 && index < static_cast<int>(pagedCreaturePages.size()) && pagedCreaturePages[index]) {
        engine::ScrollView* scroller = pagedCreaturePages[static_cast<size_t>(index)]->scrollRect.Get();
        // A different vertical list means that another page is now nearest; comparing the lists
        // avoids updating the header and the order in each frame.
        if (scroller != nullptr && scroller != currentVerticalScroller.Get()) {
            currentVerticalScroller = scroller;
            UpdatePageIndex(index);
        }
    }
}

// Scales the content up on wide views while keeping the columns laid out near their design width.
// It runs each frame, so each value is written only when it differs.
void CollectionMenu::FitColumnsToWidth(engine::ScrollView& list) {
    const float width = list.Viewport().Width();
    const float scale = std::clamp(width / kColumnsDesignWidth, 1.0f, kColumnsMostScale);
    RectTransform& content = list.Content();
    Node& node = content.GetNode();
    if (node.LocalScale() != Vector3(scale)) {
        node.SetLocalScale(scale);
    }
    // Stretched across the view, and scaled from its top centre: as wide as the design once scaled.
    if (content.Pivot() != Vector2(0.5f, 1)) {
        content.SetPivot({0.5f, 1});
    }
    // A width of 675 gives scale 1.25 and 540 - 675 = -135, so the content is 540 wide and fills
    // 675 once scaled. At 1080 the scale stops at 1.5 and the content is 720 wide. At 400 the
    // scale stays 1 and the difference is 0.
    const float narrower = width / scale - width;
    // The tolerance keeps rounding noise from setting the size again in each frame; the height
    // part is passed through unchanged.
    if (std::abs(content.SizeDelta().x - narrower) > 0.01f) {
        content.SetSizeDelta({narrower, content.SizeDelta().y});
    }
}

void CollectionMenu::MoveFilterBar() {
    engine::ScrollView* scroller = currentVerticalScroller.Get();
    if (scroller == nullptr) {
        return;
    }
    const int index = filter == Filter::None ? 0 : ActivePageIndex();
    const bool pageChanged = index != currentPage;
    if (filterAndSortingGroup) {
        // The bar rides up with the list it stands over.
        const float contentHeight = scroller->Content().Height() * scroller->Content().GetNode().LocalScale().y;
        const float viewHeight = scroller->Viewport().Height();
        // With 2000 of content, a view of 800 and a position of 0.75, the bar stands 0.25 * 1200 =
        // 300 above its resting height. An empty list, less than 1 high, leaves it at rest.
        const float target =
            filterAndSortingGroupYPosition +
            (contentHeight < 1 ? 0 : (1 - scroller->VerticalPosition()) * (contentHeight - viewHeight));
        const Vector2 to{filterAndSortingGroup->AnchoredPosition().x, target};
        if (pageChanged) {
            // A tween still running is brought to its end first, so that two tweens do not pull at
            // the same bar.
            if (currentTween) {
                currentTween.Complete();
            }
            currentTween = Tweens::AnchoredPosition(*filterAndSortingGroup, to, kFilterBarTweenSeconds)
                               .Eased(engine::Ease::ExpoInOut)
                               .OnComplete([this] { currentTween = {}; });
        } else if (!currentTween && std::abs(filterAndSortingGroup->AnchoredPosition().y - target) > 0.01f) {
            // Without a page turn the bar is placed directly. While a tween runs it has the bar to
            // itself, and its completion clears `currentTween` to hand control back.
            filterAndSortingGroup->SetAnchoredPosition(to);
        }
    }
    if (pageChanged) {
        currentPage = index;
        // FollowPages may have reported this page already; a repeat sets the same indicator and
        // order again.
        UpdatePageIndex(index);
    }
}

void CollectionMenu::OnFrame() {
    // Until Init has run there are no menus to ask, and nothing below can work.
    if (menuSystems == nullptr) {
        return;
    }
    // Runs first, so grids that are uncovered in this frame are already active for the refresh
    // test that follows.
    UpdateCoveredState();
    if (gridsRoot->IsActive() && refresh) {
        Populate();
    }
    // Asked in each frame because the cheat setting can change while the screen is open; the nodes
    // are touched only when the answer differs.
    const bool cheats = CheatsAllowed();
    for (const Ref<Node>& root : cheatRoots) {
        if (root->IsActive() != cheats) {
            root->SetActive(cheats);
        }
    }
    abilityDustUpdateScheduler -= engine::Time::Delta();
    if (abilityDustUpdateScheduler <= 0) {
        abilityDustUpdateScheduler = kAbilityDustUpdateSeconds;
        // Passes false, so the regular look at the dust does not sort the modal stack again each
        // second.
        UpdateDustInventory(false);
    }
    FollowTheWelcomeCreature();
    // A tutorial on the screen holds the list still, unless it points into the list.
    const bool tutorial = collectionTutorialPopup != nullptr || WorldMenu::IsShowingWorldTutorial(*menuSystems);
    if (engine::ScrollView* list = mainScrollView.Get()) {
        const WorldMenu* shell = MenuOf(menuSystems->worldMenu, false);
        const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
        const bool pointsIntoList =
            director != nullptr &&
            director->GetTutorialState() ==
                WorldFtueTutorialManager::TutorialState::ShowingCanRankUpAbilityOnCollectionTutorial;
        // With no tutorial the list scrolls freely. With one it is locked, except in the state
        // that points at a card inside the list, which the player may have to scroll to.
        list->SetEnabled(!tutorial || pointsIntoList);
    }
    const bool creaturesShown = creatureGroup ? creatureGroup->IsActive() : true;
    if (creaturesShown) {
        if (filter == Filter::None) {
            // Pages by colour are left out of the scaling on purpose: they are filled without the
            // colour columns that it is meant for.
            FitColumnsToWidth(*mainScrollView);
        } else if (filter != Filter::Color) {
            for (const Ref<CreaturePage>& page : pagedCreaturePages) {
                if (engine::ScrollView* pageList = page ? page->scrollRect.Get() : nullptr) {
                    FitColumnsToWidth(*pageList);
                }
            }
        }
        // Comes before MoveFilterBar because it chooses the vertical list that the bar then
        // follows.
        FollowPages();
        MoveFilterBar();
    }
    // The tab handlers do not touch the indicators, so they are hidden here while the idols are
    // shown.
    SetActive(pageIndicatorGroup, creaturesShown && filter != Filter::None);
    if (focusOnElfling) {
        // A request that holds once: it is cleared before the unit is looked up, so a config
        // without that unit does not keep it alive.
        focusOnElfling = false;
        if (const UnitTypeConfig* elfling = gameConfig->standardUnits.elfling) {
            FocusOnCreature(elfling->id);
        }
    }
    // A forced lesson leaves the player no other way off the screen, so Escape offers to quit
    // while one is showing.
    if (IsShowingForcedActionTutorial() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (QuitPopup* quit = menuSystems->GetQuitPopup()) {
            quit->Show({});
        }
    }
}

}  // namespace grix
