/*
 * Works out which asset bundles a fight needs that the device lacks, and offers them in a download
 * popup before play. The Add methods turn units, skills, levels and sounds into bundle names;
 * DownloadMissingBundles turns those names into pending bundles, adds festive gear and picks what
 * to fetch by a config switch. Names are gathered in one list for units and one for the level,
 * because the two lead to different download groups. Once the popup is done, its callback enters
 * OnPlayInternal again, so the caller has to stop when DownloadMissingBundles returns true.
 */
#include <algorithm>

#include "base/Bind.h"
#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/GameConfig.h"
#include "content/catalogue/LevelBackground.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/ZTAssetBundleManifest.h"
#include "core/audio/SoundEvent.h"
#include "core/engine/SceneLoader.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "services/downloads/DownloadUtils.h"
#include "settings/DownloadGroupId.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

// A level without a background or scene name adds nothing. The name is pushed without a check for
// duplicates, which Append drops later, once names have become bundle records.
void PreGameMenu::AddRequiredBundleForLevel(const Level* level, std::vector<std::string>& bundles) {
    const LevelBackground* background = level != nullptr ? level->levelBackground.Get() : nullptr;
    if (background == nullptr || background->levelScene.empty()) {
        return;
    }
    const std::string bundle = SceneLoader::GetSceneAssetBundle(background->levelScene);
    if (!bundle.empty()) {
        bundles.push_back(bundle);
    }
}

void PreGameMenu::AddRequiredBundleForSoundEvent(const SoundEvent* soundEvent, std::vector<std::string>& bundles) {
    if (soundEvent == nullptr) {
        return;
    }
    for (const SoundEvent::SoundContainer& container : soundEvent->soundContainers) {
        for (const SoundEvent::Sound& sound : container.sounds) {
            const std::string bundle = sound.soundReference.AssetBundleName();
            if (!bundle.empty()) {
                bundles.push_back(bundle);
            }
        }
    }
}

// Takes the units that the level itself fields, and null adds nothing. The names go to the level's
// list, so they do not count as missing player units.
void PreGameMenu::AddRequiredBundlesForLevelUnits(const Level* level, std::vector<std::string>& bundles) {
    if (level == nullptr) {
        return;
    }
    const std::vector<std::string> units = DownloadUtils::GetUnitAssetBundlesInLevel(*level);
    bundles.insert(bundles.end(), units.begin(), units.end());
}

// Empty line-up places arrive as null and are skipped, as are units whose config has no asset.
// Callers can therefore pass a line-up as it stands.
void PreGameMenu::AddRequiredBundlesForUnits(std::vector<std::string>& unitBundles,
                                             const std::vector<const UnitTypeConfig*>& units) {
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr && unit->GetUnitAsset() != nullptr) {
            AddRequiredBundlesForUnit(unitBundles, unit->GetUnitAsset());
        }
    }
}

// Starts a walk with an empty path and an empty done list. Both last for this one root, so a
// dependency shared by two line-up units is walked twice, but AddBundle keeps its names single.
void PreGameMenu::AddRequiredBundlesForUnit(std::vector<std::string>& unitBundles, const UnitType* unit) {
    std::vector<const UnitType*> path;
    std::vector<const UnitType*> done;
    AddRequiredBundlesForUnit(unitBundles, unit, path, done);
}

// Walks the unit and its dependencies depth first. The path holds the units still open above this
// one, and done holds those whose whole subtree is finished. If A depends on B and C, and both
// depend on D, then D is finished under B and skipped under C without being taken for a ring.
void PreGameMenu::AddRequiredBundlesForUnit(std::vector<std::string>& unitBundles, const UnitType* unit,
                                            std::vector<const UnitType*>& path, std::vector<const UnitType*>& done) {
    if (unit == nullptr || std::ranges::find(done, unit) != done.end()) {
        return;
    }
    // Content may name a unit among its own dependencies, or close a ring of them; each is walked once.
    if (std::ranges::find(path, unit) != path.end()) {
        // With A depending on B and B on A, the second visit to A finds the path holding A and B,
        // and logs "A -> B -> A". Returning here ends the recursion, while the other dependencies
        // are still collected.
        std::string ring;
        for (const UnitType* step : path) {
            ring += step->data.id + " -> ";
        }
        GrixLogger::LogError("Cyclic dependsOnUnits: {}{}", ring, unit->data.id);
        return;
    }
    // The unit must be on the path before its dependencies are walked, or a ring back to it would
    // recurse without end.
    path.push_back(unit);
    AddBundle(unitBundles, unit->unitBlueprint2);
    AddBundle(unitBundles, unit->extendedUiController2);
    AddBundle(unitBundles, unit->ingameController2);
    AddBundle(unitBundles, unit->runtimeAnimationSounds);
    for (const std::vector<const SkillDefinition*>* skills : {&unit->attacks, &unit->spells}) {
        for (const SkillDefinition* skill : *skills) {
            AddSkillToBundles(unitBundles, skill);
        }
    }
    for (const UnitType* dependency : unit->dependsOnUnits) {
        AddRequiredBundlesForUnit(unitBundles, dependency, path, done);
    }
    // Leaves the path before entering done, so that a sibling branch reaching this unit later sees
    // it as finished and not as part of a ring.
    path.pop_back();
    done.push_back(unit);
}

// A skill can carry effects per rank and per level range, so both lists are read. Null entries in
// a unit's attacks or spells are dropped here.
void PreGameMenu::AddSkillToBundles(std::vector<std::string>& unitBundles, const SkillDefinition* skillDefinition) {
    if (skillDefinition == nullptr) {
        return;
    }
    for (const SkillRank& rank : skillDefinition->skillRanks) {
        AddBundle(unitBundles, rank.metadata.effectBlueprint);
    }
    for (const SkillLevelEffects& effects : skillDefinition->skillLevelEffects) {
        AddBundle(unitBundles, effects.effectBlueprint);
    }
}

void PreGameMenu::AddBundle(std::vector<std::string>& unitBundles, const AssetBundleReference& reference) {
    AddBundle(unitBundles, reference.AssetBundleName());
}

// Keeps the list free of empty names and repeats while preserving the order of first use. The
// search is linear.
void PreGameMenu::AddBundle(std::vector<std::string>& unitBundles, const std::string& bundleName) {
    if (!bundleName.empty() && std::ranges::find(unitBundles, bundleName) == unitBundles.end()) {
        unitBundles.push_back(bundleName);
    }
}

namespace {

/// The world group that a missing level bundle belongs to, by the name of the first one.
DownloadGroupId WorldGroupOf(const std::vector<const ZTAssetBundleInfo*>& levelBundles) {
    // The parts are in lower case because the bundle's name is lowered before the search. A name
    // such as "Level_World3_A" becomes "level_world3_a" and gives World3. A name with none of the
    // four parts gives None, and the caller then adds no world group.
    static constexpr std::pair<std::string_view, DownloadGroupId> kWorlds[] = {{"world2", DownloadGroupId::World2},
                                                                               {"world3", DownloadGroupId::World3},
                                                                               {"world4", DownloadGroupId::World4},
                                                                               {"world5", DownloadGroupId::World5}};
    if (levelBundles.empty() || levelBundles.front() == nullptr) {
        return DownloadGroupId::None;
    }
    const std::string name = ToLower(levelBundles.front()->name);
    for (const auto& [part, group] : kWorlds) {
        if (name.find(part) != std::string::npos) {
            return group;
        }
    }
    return DownloadGroupId::None;
}

// Merges by pointer, so it relies on equal bundles being the same record. Null entries are dropped
// and the order of arrival is kept.
void Append(std::vector<const ZTAssetBundleInfo*>& to, const std::vector<const ZTAssetBundleInfo*>& from) {
    for (const ZTAssetBundleInfo* bundle : from) {
        if (bundle != nullptr && std::ranges::find(to, bundle) == to.end()) {
            to.push_back(bundle);
        }
    }
}

// Calls the check just for the group configs it fills in; its result and the pending bundles are
// dropped.
std::vector<const DownloadGroupConfig*> GroupsOf(const std::vector<DownloadGroupId>& ids) {
    std::vector<const ZTAssetBundleInfo*> pending;
    std::vector<const DownloadGroupConfig*> groups;
    DownloadUtils::HasThingsToDownload(ids, pending, groups);
    return groups;
}

}  // namespace

// Returns true only when the popup was shown, and false when nothing is missing or no popup can be
// had. The encounter, its location and the unit selector must be set, as they are read without a
// test.
bool PreGameMenu::DownloadMissingBundles(bool ignoreHeroChallengeInProgress) {
    // A client without bundles to fetch (a development build reading its assets) has nothing missing.
    if (AssetBundleManager::GetManifest() == nullptr) {
        return false;
    }
    std::vector<std::string> unitBundles;
    AddRequiredBundlesForUnits(unitBundles, unitSelector->GetPlayerUnits());
    // The villain's creatures stand on the bounty's block and in its battle.
    if (const BountyEncounter* bounty = encounter->bounty.get()) {
        std::vector<const UnitTypeConfig*> villainUnits;
        for (const UnitConfig& unit : bounty->GetUnitConfigs()) {
            villainUnits.push_back(unit.unit);
        }
        AddRequiredBundlesForUnits(unitBundles, villainUnits);
    }
    // The opponent's creatures stand on a duel's block and in its battle.
    if (const PvpMatch* match = encounter->GetPvPMatch()) {
        AddRequiredBundlesForUnits(unitBundles, match->unitTypes);
    }
    std::vector<const ZTAssetBundleInfo*> unitList = AssetBundleDownloader::GetPendingAssetBundles(unitBundles, true);

    std::vector<std::string> levelBundles;
    AddRequiredBundleForLevel(encounter->level, levelBundles);
    if (const LevelBackground* background =
            encounter->level != nullptr ? encounter->level->levelBackground.Get() : nullptr) {
        // The music depends on whether the location is elite, so the other variant is not asked
        // for.
        AddBundle(levelBundles, background->GetMusic(encounter->location->elite));
    }
    // A treasure hunt plays its own music over the level's.
    if (encounter->location->type == LocationType::TreasureHuntEvent) {
        const SoundSetup* sounds = menuSystems->menuReference.soundSetup;
        AddRequiredBundleForSoundEvent(sounds != nullptr ? sounds->treasureEventMusic : nullptr, levelBundles);
    }
    AddRequiredBundlesForLevelUnits(encounter->level, levelBundles);
    const std::vector<const ZTAssetBundleInfo*> levelList =
        AssetBundleDownloader::GetPendingAssetBundles(levelBundles, true);

    // The hero's festive gear sets come with the levels at which the hero can first wear them.
    const int heroLevel = userProgressionData->hero.level;
    const std::pair<int, DownloadGroupId> gearSets[] = {
        {gameConfig->downloadYuleGearOnHeroLevel, DownloadGroupId::HeroGearYule},
        {gameConfig->downloadSolsticeGearOnHeroLevel, DownloadGroupId::EquipmentSetMidsummer},
        {gameConfig->downloadVikingGearOnHeroLevel, DownloadGroupId::EquipmentSetViking}};
    // The level gate is inclusive: with a gate of 10, a hero at level 10 qualifies and one at 9
    // does not. Missing gear joins unitList, so gear alone is enough to make the choices below
    // treat units as missing.
    for (const auto& [level, group] : gearSets) {
        std::vector<const ZTAssetBundleInfo*> pending;
        std::vector<const DownloadGroupConfig*> groups;
        if (heroLevel >= level && DownloadUtils::HasThingsToDownload({group}, pending, groups)) {
            Append(unitList, pending);
        }
    }

    std::vector<const ZTAssetBundleInfo*> download;
    std::vector<const DownloadGroupConfig*> groups;
    if (gameConfig->onlyDownloadMissingUnitOnPreGame) {
        std::vector<DownloadGroupId> ids;
        if (!unitList.empty()) {
            ids.push_back(DownloadGroupId::PlayerUnits);
        }
        if (const DownloadGroupId world = WorldGroupOf(levelList); world != DownloadGroupId::None) {
            ids.push_back(world);
        }
        groups = GroupsOf(ids);
        Append(download, unitList);
        Append(download, levelList);
        if (!download.empty()) {
            // The bundles that the missing ones load with are fetched with them.
            const ZTAssetBundleManifest& manifest = *AssetBundleManager::GetManifest();
            // Append grows the download list inside the loop, which could invalidate a running
            // iteration over it. The copy also limits the walk to the bundles that were missing at
            // first.
            const std::vector<const ZTAssetBundleInfo*> missing = download;
            for (const ZTAssetBundleInfo* bundle : missing) {
                for (const std::string& dependency : bundle->dependencies) {
                    const ZTAssetBundleInfo* info = manifest.GetInfo(dependency);
                    if (info != nullptr && !AssetBundleDownloader::AssetBundleIsDownloaded(info->name)) {
                        Append(download, {info});
                    }
                }
            }
        }
    } else {
        // Here the whole player-units group is fetched instead of single bundles, as soon as the
        // wall is unlocked or one needed unit bundle is missing. Missing level bundles come along
        // in the same popup.
        const Unlocks* unlocks = universe != nullptr ? universe->GetUnlocks() : nullptr;
        const bool wall = unlocks != nullptr && LockProgression::HasUnlockedSimpleLock(
                                                    *userProgressionData, *gameConfig, unlocks->ingameDlcWall);
        std::vector<const ZTAssetBundleInfo*> pending;
        if ((wall || !unitList.empty()) &&
            DownloadUtils::HasThingsToDownload({DownloadGroupId::PlayerUnits}, pending, groups)) {
            Append(download, pending);
            Append(download, levelList);
        } else if (!levelList.empty()) {
            Append(download, wall || !unitList.empty() ? pending : unitList);
            Append(download, levelList);
        }
    }
    if (download.empty()) {
        return false;
    }

    DownloadPopup* popup = menuSystems->GetDownloadPopup();
    if (popup == nullptr) {
        return false;
    }
    // Both callbacks are bound to this menu. The first takes up the interrupted start with the
    // same hero challenge flag, and the last redraws the line-up's units.
    popup->Show(download,
                Bind(this, [this, ignoreHeroChallengeInProgress] { OnPlayInternal(ignoreHeroChallengeInProgress); }),
                groups, LocalizationUtil::GetString("ui/download_content_units"), false, nullptr, false,
                Bind(this, [this](bool) { unitSelector->RefreshUnits(); }));
    return true;
}

}  // namespace grix
