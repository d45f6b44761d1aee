/*
 * Starts the game from a developer scene at a point chosen by the scene's fields: a single battle,
 * the world, the intro or the ordinary loader scene. For a battle it resolves the location record
 * first, then the level, builds an Encounter from them, gives it a player team and passes it on
 * with a context made locally. StartEncounter offers a shorter route for callers that already have
 * a location and a level. Both battle routes stop without loading anything if the location or
 * level can't be resolved.
 */
#include "tools/qa/devscenes/DevLoader.h"

#include <memory>

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/encounters/logic/CampaignLineup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmap/screens/WorldMap.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterTeamConfig.h"
#include "tools/headless/TeamGeneratorTeams.h"

namespace grix {
namespace {

constexpr const char* kLoaderScene = "Loader";
constexpr const char* kLoaderBundleGroup = "loader";

/// The location record to play: that of the designed location when one is given, which then counts as the latest
/// played, else the latest played one. Null, with the miss logged, when there is none.
const LocationConfig* TakeLocation(const Location* location, Globals& root) {
    LocationsProgressionData& locations = root.userProgressionData->locations;
    if (location == nullptr) {
        const LocationConfig* latest = locations.GetLatestPlayedLocation();
        if (latest == nullptr) {
            GrixLogger::LogError("The player has played no location yet");
        }
        return latest;
    }
    const LocationConfig* record = root.gameConfig->GetLocation(location->id);
    // The latest played location is replaced only by a record that was found, so an unknown id
    // leaves the player's data as it was.
    if (record != nullptr) {
        locations.SetLatestPlayedLocation(record);
    }
    return record;
}

/// Unseeded, at the server's time, for a battle that no server has started.
std::shared_ptr<StartEncounterContext> MakeContext() {
    return std::make_shared<StartEncounterContext>("", 0, 0, TimeManager::ServerTimeUtc(), std::vector<std::string>(),
                                                   std::vector<BuffConfig>(), false);
}

}  // namespace

void DevLoader::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, startEncounter, location, level, encounterIndex, encounterPower, enemyLevel, playerTeamPower,
                forceWorld, forceIntro, destroyRoots);
}

void DevLoader::OnCreate() {
    for (const Ref<Node>& root : destroyRoots) {
        // Entries that refer to no node are passed over.
        if (root) {
            root->Destroy();
        }
    }
}

// The flags are tried in order, so startEncounter wins over forceWorld, and forceWorld over
// forceIntro. With none set, the start-up decision is left in place and the loader scene takes
// over.
void DevLoader::OnStart() {
    if (startEncounter || forceWorld || forceIntro) {
        Loader::SkipStartUpDecision();
    }
    if (startEncounter) {
        LoadEncounter();
    } else if (forceWorld) {
        Loader::LoadWorld();
    } else if (forceIntro) {
        Loader::LoadIntro();
    } else {
        SceneLoader::LoadScene(kLoaderScene, kLoaderBundleGroup);
    }
}

// Plays the battle described by the fields. Power and level fields of zero or less mean "not set"
// and leave the encounter's own values.
void DevLoader::LoadEncounter() const {
    Globals& root = Required(Globals::Get(true, true, false), "the composition root");
    const LocationConfig* locationRecord = TakeLocation(location, root);
    if (locationRecord == nullptr) {
        return;
    }
    // A level set in the scene wins over the one at encounterIndex, but the index still goes into
    // the encounter: a set level with index 3 plays that level as encounter 3. The null check
    // below therefore concerns the lookup by index.
    const Level* levelToPlay =
        level != nullptr ? level : LocationConfigExtension::GetLevelAsset(*locationRecord, encounterIndex);
    if (levelToPlay == nullptr) {
        GrixLogger::LogError("The location {} has no level at {}", locationRecord->id, encounterIndex);
        return;
    }
    auto encounter = std::make_shared<Encounter>(locationRecord, levelToPlay, encounterIndex);

    // A power below 1 takes the player's campaign lineup. A value such as 500 instead generates a
    // team of that power from the colours the level allows, independent of the units the player
    // has chosen.
    if (playerTeamPower < 1) {
        CampaignLineup::Take(*encounter, *root.userProgression);
    } else {
        GameTesterTeamConfig team;
        team.autoTeam = true;
        team.autoTeamPower = playerTeamPower;
        std::vector<UnitConfig> units;
        std::vector<SpellConfig> spells;
        HeroStats hero(1, {});
        TeamGenerator::GenerateTeam(*root.gameConfig, levelToPlay->playerUnitColors, team, units, spells, hero, nullptr,
                                    false, false, false, false, GameTester::spellLevelThresholds);
        // The generator fills units and spells through its arguments, so they can be handed over
        // only after it has run.
        encounter->UpdatePlayerUnits(units, false);
        encounter->playerHeroSpells = std::move(spells);
    }

    if (encounterPower > 0) {
        encounter->ScaleToPower(encounterPower);
    }
    // Set after the scaling, so that an explicit level is the one that stands when both fields are
    // given.
    if (enemyLevel > 0) {
        encounter->enemyLevel = enemyLevel;
    }
    Main::LoadLevel2(MakeContext(), std::move(encounter));
}

// Differs from LoadEncounter in that it ignores the scene's index, power and level fields: the
// encounter index is 0, the team is the player's campaign lineup for the level's colours, and
// loading goes through the world map. The parameters hide the fields of the same name.
void DevLoader::StartEncounter(const Location* location, const Level* level) {
    Globals& root = Required(Globals::Get(true, true, false), "the composition root");
    const LocationConfig* locationRecord = TakeLocation(location, root);
    if (locationRecord == nullptr || level == nullptr) {
        return;
    }
    // Comes after the checks, so a call that can't start a battle leaves the start-up decision
    // untouched.
    Loader::SkipStartUpDecision();
    auto encounter = std::make_shared<Encounter>(locationRecord, level, 0);
    const std::vector<const UnitTypeConfig*> lineup =
        root.userProgression->unitProgression->GetUnitLineup(level->playerUnitColors, GameMode::Campaign);
    encounter->UpdatePlayerUnits(lineup, lineup, *root.userProgressionData, *root.gameConfig);
    WorldMap::LoadLevel(MakeContext(), std::move(encounter));
}

}  // namespace grix
