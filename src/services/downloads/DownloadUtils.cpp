/*
 * Works out which asset bundles a level or a set of download groups needs, and whether any are
 * still missing on the device. For a level it first collects the distinct unit types from waves
 * and spawners, then the bundles of their blueprints. For groups it looks the ids up in the active
 * build settings, joins their bundle lists and lets AssetBundleDownloader remove what is present.
 * No state is kept between calls.
 */
#include "services/downloads/DownloadUtils.h"

#include <algorithm>

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/levels/Wave.h"
#include "core/logging/GrixLogger.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/DownloadGroupsConfig.h"

namespace grix {
namespace {

// Compares by pointer and searches the list itself, which keeps the order of first appearance that
// a set would lose. Null is ignored, so callers may pass a wave item's type unchecked.
void AddUnitType(std::vector<const UnitType*>& unitTypes, const UnitType* unitType) {
    if (unitType != nullptr && std::find(unitTypes.begin(), unitTypes.end(), unitType) == unitTypes.end()) {
        unitTypes.push_back(unitType);
    }
}

void AddWaveUnits(std::vector<const UnitType*>& unitTypes, const GridDefinition& grid) {
    for (const Wave& wave : grid.waves) {
        for (int y = 0; y < wave.sizeY; ++y) {
            for (int x = 0; x < wave.sizeX; ++x) {
                // Cells of a wave may be empty, in which case there is no item to read.
                if (const std::shared_ptr<WaveItem> item = wave.GetUnit(x, y)) {
                    AddUnitType(unitTypes, item->unitType);
                }
            }
        }
    }
}

// The side is used only to tell the two grids apart in the error message.
void AddSpawnerUnits(std::vector<const UnitType*>& unitTypes, const GridDefinition& grid, const Level& level,
                     std::string_view side) {
    for (int x = 0; x < grid.sizeX; ++x) {
        for (int y = 0; y < grid.sizeY; ++y) {
            const SpawnerDefinition* spawner = grid.GetSlot(x, y).GetSpawner();
            if (spawner == nullptr || !spawner->IsSpawner()) {
                continue;
            }
            for (const UnitSpawnWeight& unit : spawner->units) {
                // Only the broken entry is skipped; the spawner's other units still count.
                if (unit.unitType == nullptr) {
                    GrixLogger::LogError(
                        "YO, there is a spawner with a null unittype in this level here! ({}). {} @{},{}", level.name,
                        side, x, y);
                    continue;
                }
                AddUnitType(unitTypes, unit.unitType);
            }
        }
    }
}

// Taken by value so that a new name can be moved into the list; the search has to come before that
// move.
void AddBundle(std::vector<std::string>& bundles, std::string bundle) {
    if (std::find(bundles.begin(), bundles.end(), bundle) == bundles.end()) {
        bundles.push_back(std::move(bundle));
    }
}

}  // namespace

// The order of these four calls decides the order of the result. Names are made unique a second
// time below because different unit types can share a bundle: two units that both use bundle A
// yield A once.
std::vector<std::string> DownloadUtils::GetUnitAssetBundlesInLevel(const Level& level) {
    std::vector<const UnitType*> unitTypes;
    AddWaveUnits(unitTypes, level.enemyGridDefinition);
    AddWaveUnits(unitTypes, level.gridDefinition);
    AddSpawnerUnits(unitTypes, level.enemyGridDefinition, level, "enemy spawner");
    AddSpawnerUnits(unitTypes, level.gridDefinition, level, "player spawner");

    std::vector<std::string> bundles;
    for (const UnitType* unitType : unitTypes) {
        AddBundle(bundles, unitType->unitBlueprint2.AssetBundleName());
        for (const RarityBlueprint& rarity : unitType->unitRarityBlueprints) {
            AddBundle(bundles, rarity.blueprint.AssetBundleName());
        }
        AddBundle(bundles, unitType->playerSideOnlyBlueprint2.AssetBundleName());
        AddBundle(bundles, unitType->wallBlueprint2.AssetBundleName());
        AddBundle(bundles, unitType->portalUnitBlueprint2.AssetBundleName());
    }
    return bundles;
}

// Null groups are skipped. Repeated names do no harm in HasThingsToDownload, since the downloader
// puts the requested names into a set.
std::vector<std::string> DownloadUtils::GetAssetBundles(const std::vector<const DownloadGroupConfig*>& groups) {
    std::vector<std::string> bundles;
    for (const DownloadGroupConfig* group : groups) {
        if (group != nullptr) {
            bundles.insert(bundles.end(), group->assetBundles.begin(), group->assetBundles.end());
        }
    }
    return bundles;
}

std::vector<std::string> DownloadUtils::GetAssetBundles(const DownloadGroupConfig* group) {
    return group != nullptr ? group->assetBundles : std::vector<std::string>();
}

// Both output lists are replaced, not extended, whatever they held before. The groups are filled
// even when nothing is missing, and the pending pointers lead into the bundle manifest.
bool DownloadUtils::HasThingsToDownload(const std::vector<DownloadGroupId>& groupIds,
                                        std::vector<const ZTAssetBundleInfo*>& pendingBundles,
                                        std::vector<const DownloadGroupConfig*>& groups) {
    const ActiveBuildSettings& buildSettings = ActiveBuildSettings::Load();
    groups.clear();
    for (DownloadGroupId id : groupIds) {
        if (const DownloadGroupConfig* group = buildSettings.GetDownloadGroup(id)) {
            groups.push_back(group);
        }
    }
    // The flag leaves out files already on the device, so an empty result means that nothing is
    // left to fetch.
    pendingBundles = AssetBundleDownloader::GetPendingAssetBundles(GetAssetBundles(groups), true);
    return !pendingBundles.empty();
}

// The braces make a one-element list, which selects the overload above; its two output lists are
// dropped.
bool DownloadUtils::HasThingsToDownload(DownloadGroupId groupId) {
    std::vector<const ZTAssetBundleInfo*> pending;
    std::vector<const DownloadGroupConfig*> groups;
    return HasThingsToDownload({groupId}, pending, groups);
}

}  // namespace grix
