/*
 * Turns the player's collection into ordered lists of units and hands them to the card grids.
 * Populate drives this: it builds one list per column through GetUnitTypes, which filters and then
 * sorts by the number from GetSortValue, passes each list to its FilteredUnitView, and last joins
 * the background strip to the top row. Init must run first, because building the lists reads the
 * progression and config it stores. Clicks travel the other way, from a view through OnUnitClicked
 * to the registered listener.
 */
#include "features/units/screens/CreaturePage.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/units/UnitFilter.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitCardCollectionContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "ui/widgets/lists/ScrollCulling.h"

namespace grix {
namespace {

// The terms of the sorting key. Owned units stand before every unit not owned; among those not owned, the ones whose
// stones the player holds come first, then those whose models are on the device.
constexpr int kRedDotTerm = -100000000;
// Multiplied by the rarity's number plus one. Power is subtracted from the same key, so one rarity
// outranks the next only while powers differ by less than 1000000.
constexpr int kRarityStep = -1000000;
constexpr int kOnDeviceTerm = -7000000;
// Outweighs the on-device term by three rarity steps: a held gem at rarity number 0 gives
// -11000000, a model on the device at number 2 gives -10000000, both before power.
constexpr int kHeldGemTerm = -10000000;
// Must stay larger in size than the rarity, on-device and gem terms together, or an owned unit
// could fall behind one not owned when neither has a badge.
constexpr int kOwnedTerm = -110000000;

/// Whether the unit's model can be shown without a download first.
bool ModelOnDevice(const UnitTypeConfig& unit) {
    const UnitType* asset = unit.GetUnitAsset();
    if (asset == nullptr || !asset->fullDlc) {
        return true;
    }
    // The bundle of the Poor blueprint answers for the whole unit, whatever its rarity; an empty
    // bundle name counts as on the device.
    const std::string bundle = asset->GetUnitBlueprint(Rarity::Poor).AssetBundleName();
    return bundle.empty() || AssetBundleDownloader::AssetBundleIsDownloaded(bundle);
}

}  // namespace

void CreaturePage::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitViews, scrollRect, scrollingCardsBg);
}

// Keeps plain pointers to its arguments, so the setup, progression and config must outlive the
// page's use of them.
void CreaturePage::Init(const MenuSetup& newMenuSetup, UserProgression& newUserProgression,
                        const GameConfig& newGameConfig, MenuSystems* menuSystems, bool openInfoOnClick) {
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    for (const Ref<FilteredUnitView>& view : unitViews) {
        view->Init(newMenuSetup, newUserProgression, newGameConfig, menuSystems, openInfoOnClick);
        // Unsubscribing first keeps a repeated Init from forwarding each click twice.
        view->onUnitClicked.Unsubscribe(this, &CreaturePage::OnUnitClicked);
        view->onUnitClicked.Subscribe(this, &CreaturePage::OnUnitClicked);
    }
}

// Gives 0 while the headless globals or their calculator do not exist, so sorting by badge then
// falls back to the other terms. The colour flag that the calculator fills is not used.
int CreaturePage::BadgeCount(const UnitTypeConfig& unit) const {
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    if (globals == nullptr || globals->redDotCalculator == nullptr) {
        return 0;
    }
    bool green = false;
    return globals->redDotCalculator->Unit(&unit, green);
}

// The terms simply add up. With Power sorting, an owned unit of power 5000 gets -110005000; one
// not owned, with rarity number 2, its model on the device and no gem held, gets -3000000 -
// 7000000 - 5000 = -10005000 and stands after it.
int CreaturePage::GetSortValue(const UnitTypeConfig& unitType, const UserProgressionData& userProgressionData,
                               const GameConfig& sortGameConfig, CollectionSorting sorting, int badgeCount,
                               bool modelOnDevice) {
    const int power = UnitCalculator::GetUnitPowerWithIdolsEquipmentAndBuffs(
        &unitType, userProgressionData.items.GetTotalHeroGearLevel(true), sortGameConfig, userProgressionData);
    const bool owned = userProgressionData.units.GetUnitProgress(unitType.id) != nullptr;
    const int redDot = sorting == CollectionSorting::RedDot && badgeCount > 0 ? kRedDotTerm : 0;
    // Owned units take this term only when sorting by rarity; units not owned take it in each
    // sorting, so that rarity weighs more than power among them.
    const int rarity =
        sorting == CollectionSorting::Rarity || !owned ? (static_cast<int>(unitType.rarity) + 1) * kRarityStep : 0;
    if (owned) {
        return redDot + rarity - power + kOwnedTerm;
    }
    const int onDevice = sorting != CollectionSorting::Rarity && modelOnDevice ? kOnDeviceTerm : 0;
    const int heldGem = userProgressionData.items.HasItem(unitType.gem) ? kHeldGemTerm : 0;
    return redDot + rarity + onDevice - power + heldGem;
}

CreaturePage::UnitList CreaturePage::GetUnitTypes(UnitElement element, CollectionSorting sorting,
                                                  const Filters& filters) const {
    UnitFilter filter;
    filter.element = element;
    filter.showLockedCreatures = true;
    if (!filters.raritySorting.empty()) {
        filter.unitRarities = filters.raritySorting;
    }
    if (filters.raceFilter) {
        filter.unitRaces = std::vector<UnitRace>{*filters.raceFilter};
    }
    if (filters.roleFilter) {
        filter.unitRoles = std::vector<UnitRole>{*filters.roleFilter};
    }
    filter.unitRarity = filters.rarityFilter;
    const UserProgressionData& player = userProgression->userProgressionData;
    UnitList units = UnitUtils::GetUnitTypes(filter, *gameConfig, player, nullptr);

    // Each key is computed once, before sorting, because it needs power, badge and bundle lookups
    // that would otherwise repeat at each comparison. Null units are dropped here.
    std::vector<std::pair<int, const UnitTypeConfig*>> keyed;
    keyed.reserve(units.size());
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr) {
            keyed.emplace_back(
                GetSortValue(*unit, player, *gameConfig, sorting,
                             sorting == CollectionSorting::RedDot ? BadgeCount(*unit) : 0, ModelOnDevice(*unit)),
                unit);
        }
    }
    // Compares the keys alone: comparing whole pairs would order ties by pointer address, and an
    // unstable sort would let equal units change places between fills.
    std::ranges::stable_sort(keyed, {}, &std::pair<int, const UnitTypeConfig*>::first);
    UnitList sorted;
    sorted.reserve(keyed.size());
    for (const auto& [key, unit] : keyed) {
        sorted.push_back(unit);
    }
    return sorted;
}

std::vector<CreaturePage::UnitList> CreaturePage::Populate(bool colorColumns, CollectionSorting sorting,
                                                           const Filters& filters) {
    std::vector<UnitList> columns;
    if (colorColumns) {
        // Here each column sets its own element, so the colour filter has no effect.
        for (UnitElement element : kUnitElements) {
            columns.push_back(GetUnitTypes(element, sorting, filters));
        }
    } else {
        columns.push_back(GetUnitTypes(filters.colorFilter.value_or(UnitElement::ALL), sorting, filters));
    }

    UnitCardConfig cardConfig;
    cardConfig.assetGroup = assetBundleGroup;
    if (!assetBundleGroup.empty()) {
        // Remembered so that UnloadAssetBundleGroups can unload it later, even after
        // SetAssetBundleGroup has switched to another group.
        loadedAssetBundles.insert(assetBundleGroup);
    }
    // A cache set from outside wins; the page makes its own only when none is set by the first
    // fill.
    if (containerCache == nullptr && menuSetup != nullptr) {
        ownContainerCache = std::make_unique<UnitCardCollectionContainerCache>(*menuSetup);
        containerCache = ownContainerCache.get();
    }
    for (size_t i = 0; i < unitViews.size(); ++i) {
        static const UnitList kNone;
        FilteredUnitView::CollectionLayout layout;
        layout.collectionScreenBackground = true;
        layout.cache = containerCache;
        // The colour columns join their backgrounds across: each sees the columns beside it.
        if (colorColumns && i > 0 && i - 1 < columns.size()) {
            // Points into `columns`, which is complete before this loop starts; adding columns
            // from here on could move the lists and break the pointers.
            layout.unitsToLeft = &columns[i - 1];
        }
        if (colorColumns && i + 1 < columns.size()) {
            layout.unitsToRight = &columns[i + 1];
        }
        // Views beyond the last column are filled with an empty list rather than skipped, so they
        // do not keep the units of an earlier fill with more columns.
        unitViews[i]->Populate(i < columns.size() ? columns[i] : kNone, cardConfig, false, {}, {}, {}, {}, layout);
    }

    if (scrollRect) {
        if (auto* culler = scrollRect->GetComponent<ScrollRectElementCuller>()) {
            culler->ForceCullFor(5);
            culler->CullElements();
        }
    }

    // The top row: the first unit of each colour column, or the first four of the one list.
    UnitList topRow;
    if (colorColumns) {
        for (const UnitList& column : columns) {
            // An empty column still adds a null cell, so a cell's index stays equal to its
            // column's index.
            topRow.push_back(column.empty() ? nullptr : column.front());
        }
    } else if (!columns.empty()) {
        for (size_t i = 0; i < columns.front().size() && i < kUnitElementCount; ++i) {
            topRow.push_back(columns.front()[i]);
        }
    }
    JoinBackgroundStrip(topRow);
    return columns;
}

void CreaturePage::JoinBackgroundStrip(const UnitList& topRow) {
    if (!scrollingCardsBg || userProgression == nullptr) {
        return;
    }
    const std::vector<UnitCardBg*> tiles = scrollingCardsBg->GetComponentsInChildren<UnitCardBg>(true);
    // The strip is joined only when it has exactly four tiles, one per cell of the top row; with
    // another number the tiles stay as they are.
    if (tiles.size() != kUnitElementCount) {
        return;
    }
    const int count = static_cast<int>(tiles.size());
    for (int k = 0; k < count; ++k) {
        const UnitCardBg::NeighborsUnlocked neighbours =
            StripNeighbours(userProgression->userProgressionData, topRow, k, count);
        tiles[static_cast<size_t>(k)]->Init(&neighbours);
    }
}

UnitCardBg::NeighborsUnlocked CreaturePage::StripNeighbours(const UserProgressionData& userProgressionData,
                                                            const UnitList& topRow, int index, int tileCount) {
    // Accepts cells outside the row and answers false, so the end tiles need no special case: tile
    // 0 asks for cell -1, and tile 3 of 4 asks for cell 4.
    const auto collected = [&](int cell) {
        return cell >= 0 && cell < static_cast<int>(topRow.size()) && topRow[static_cast<size_t>(cell)] != nullptr &&
               userProgressionData.units.HasCollectedUnit(topRow[static_cast<size_t>(cell)]);
    };
    const int last = tileCount - 1;
    return {.tl = index > 0,
            .tr = index < last,
            .l = index > 0,
            .self = true,
            .r = index < last,
            .bl = collected(index - 1),
            .b = collected(index),
            .br = collected(index + 1)};
}

void CreaturePage::UpdateUnitAnimationStates() {
    for (const Ref<FilteredUnitView>& view : unitViews) {
        view->UpdateUnitAnimationStates();
    }
}

void CreaturePage::OnUnitClicked(UnitCard* card) {
    // The default listener does nothing, so no check is needed here; registering an empty function
    // would make this call throw.
    onUnitClicked(card);
}

std::vector<UnitCard*> CreaturePage::GetUnitCards() const {
    std::vector<UnitCard*> cards;
    for (const Ref<FilteredUnitView>& view : unitViews) {
        std::ranges::copy(view->GetUnitCards(), std::back_inserter(cards));
    }
    return cards;
}

// Asks the views in column order and returns the first match, or null when no view has a card for
// the unit.
UnitCard* CreaturePage::GetUnitCard(const UnitTypeConfig* unit) const {
    for (const Ref<FilteredUnitView>& view : unitViews) {
        if (UnitCard* card = view->GetUnitCard(unit)) {
            return card;
        }
    }
    return nullptr;
}

// Constructor and destructor are defined here because the header only declares the cache class,
// and the unique_ptr member needs its full type to delete it.
CreaturePage::CreaturePage() = default;
CreaturePage::~CreaturePage() = default;

void CreaturePage::ReleaseUnitViews() {
    for (const Ref<FilteredUnitView>& view : unitViews) {
        view->ReleaseUnitViews();
    }
    // Only the page's own cache is released; a shared one may still serve other pages. The cache
    // object itself stays for the next fill.
    if (ownContainerCache != nullptr) {
        ownContainerCache->ReleaseData();
    }
}

// Releases no cards itself. Clearing the set makes a second call do nothing until a fill records a
// group again.
void CreaturePage::UnloadAssetBundleGroups() {
    for (const std::string& group : loadedAssetBundles) {
        GrixAssets::UnloadAssetBundleGroup(group);
    }
    loadedAssetBundles.clear();
}

}  // namespace grix
