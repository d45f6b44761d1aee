/*
 * Runs a batch of simulated battles as a configuration describes and turns the results into
 * balancing figures. RunWithConfig checks that the program can be played and calls Go, which
 * resets the batch's counters and calls Step until runsRemaining is 0. Step chooses a position
 * (location, level and starting power) when stepNextEncounter is set, builds the encounter, has
 * BotLevelTester play it and hands the result to AddResult. The program's own step then adjusts
 * the power or the enemy's level for the next battle, or sets stepNextEncounter once the search
 * has settled. OnDone sums up the replay validation.
 */
#include "tools/headless/GameTester.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "base/Json.h"
#include "base/Rounding.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/files/Json.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/LogFilter.h"
#include "core/logging/ZTLogger.h"
#include "core/math/GlobalRandom.h"
#include "engine/assets/Assets.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameTesterLiveComponent.h"
#include "tools/headless/GameTesterUtils.h"
#include "tools/headless/TeamGeneratorTeams.h"

namespace grix {
namespace {

using Clock = std::chrono::steady_clock;

/// A managed runtime would reclaim its memory at most once in this many milliseconds.
constexpr int64_t kGcIntervalMs = 60000;

/// The player's power never drops below this while an encounter's power is searched.
constexpr int kMinSearchedPlayerPower = 400;

std::string OutputPath(std::string_view name) {
    return fmt::format("{}/{}", GameTesterUtils::kOutputFolder, name);
}

// A result without an outcome counts as not won, so callers may pass it without a test of their
// own.
bool IsWin(const LevelTestResult& result) {
    return result.gameResult && result.gameResult->IsVictory();
}

/// The programs that need the back end's encounters before they can start.
bool NeedsServerSetup(BotProgram program) {
    // A program listed here needs a case in StartSetupOfProgram too; without one it would be
    // accepted and then do nothing.
    switch (program) {
        case BotProgram::ValidateBounty:
        case BotProgram::ValidateBountyMobs:
        case BotProgram::GuildDungeonScaling:
        case BotProgram::GuildDungeonDamage:
        case BotProgram::BossArenaValidation:
            return true;
        default:
            return false;
    }
}

/// The programs that this simulator plays.
bool IsPlayable(BotProgram program) {
    // RunWithConfig asks NeedsServerSetup first, so the programs with a set-up need no entry here.
    // A new program that is in neither list is refused with an error.
    switch (program) {
        case BotProgram::JustPlay:
        case BotProgram::EncounterPower:
        case BotProgram::LevelPowerScaling:
        case BotProgram::TreasureCavesPowerScaling:
        case BotProgram::AbilityPower:
        case BotProgram::BossArenaScaling:
        case BotProgram::PvP:
        case BotProgram::BountyTemplatePowerContribution:
        case BotProgram::CrusadeSacrifices:
        case BotProgram::CrusadePowerScaling:
        case BotProgram::ValidateCrusadeTier:
        case BotProgram::TreasureHuntPowerScaling:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Parses the text and hands it to the overload that takes a configuration. A parse error is logged
// together with the text and then thrown on, so a caller has to be ready to catch it, as
// RunCampaignBot does.
std::unique_ptr<GameTester> GameTester::RunWithConfig(std::string_view configJson, BattleCallback onBattle) {
    GameTesterConfig config;
    try {
        ReadJson(configJson, config);
    } catch (const std::exception& error) {
        ZTLogger::LogError("Failed to parse game tester config:\n{}\nconfig:\n{}", error.what(), configJson);
        throw;
    }
    return RunWithConfig(std::move(config), std::move(onBattle));
}

// Returns null when the configuration is missing or cannot be parsed, and otherwise the tester,
// which the caller then owns.
std::unique_ptr<GameTester> GameTester::RunCampaignBot() {
    const std::optional<std::string> configJson = engine::Resources::ReadText(kCampaignBotConfig);
    if (!configJson) {
        ZTLogger::LogError("The build has no campaign bot configuration {}", kCampaignBotConfig);
        return nullptr;
    }
    try {
        // It runs in the game, whose log is where its lines go.
        std::unique_ptr<GameTester> tester =
            RunWithConfig(*configJson, [](const GameTester& running, const LevelTestResult& result) {
                ZTLogger::Log(BatchFigures::BattleLine(running.BattlesPlayed(), result), ZTLogType::Log);
            });
        // Outside live play the batch is over when RunWithConfig returns, so the figures are
        // complete. A tester that is still running would give partial ones.
        if (!tester->IsRunning()) {
            for (const std::string& line : tester->figures.LevelLines()) {
                ZTLogger::Log(line, ZTLogType::Log);
            }
            ZTLogger::Log(tester->figures.BatchLine(tester->config.aiDifficulty), ZTLogType::Log);
        }
        return tester;
    } catch (const std::exception&) {
        // Logged with the configuration by the parse.
        return nullptr;
    }
}

// Outside live play this returns after the last battle, since Go plays the whole batch before it
// comes back. A refused program still yields a tester, so a result that is not null does not prove
// that anything was played.
std::unique_ptr<GameTester> GameTester::RunWithConfig(GameTesterConfig config, BattleCallback onBattle) {
    // The configuration is moved from here, so the code below reads tester->config. The callback
    // has to be set before Go, which may call it many times before it returns.
    auto tester = std::make_unique<GameTester>(std::move(config));
    tester->onBattle = std::move(onBattle);

    if (const std::shared_ptr<Logger> logger = ZTLogger::GetLogger()) {
        auto filter = std::make_shared<LogFilter>();
        filter->IgnoreLogsForCategory("Breadcrumbs");
        logger->AddLogFilter(filter, "botfilter");
    }
    ZTLogger::LogDebug("Running bot yo, parsed config {} a populated power list",
                       tester->config.powerList.empty() ? "DOES NOT HAVE" : "has");

    if (tester->config.live && Globals::GetDontCreate() == nullptr) {
        ZTLogger::LogError("Live play needs the battle scene, which a headless run does not have");
        return tester;
    }
    if (NeedsServerSetup(tester->config.program)) {
        tester->StartSetupOfProgram();
        return tester;
    }
    if (!IsPlayable(tester->config.program)) {
        ZTLogger::LogError("The program {} is not played by this simulator", EnumName(tester->config.program));
        return tester;
    }
    tester->Go();
    return tester;
}

// Called from RunWithConfig in place of Go. Without the running game it logs an error and returns,
// and the tester has then played nothing.
void GameTester::StartSetupOfProgram() {
    if (Globals::GetDontCreate() == nullptr) {
        ZTLogger::LogError("The program {} asks the back end through the running game, which this run does not have",
                           EnumName(config.program));
        return;
    }
    switch (config.program) {
        case BotProgram::ValidateBounty:
            GetAndStartBounties();
            break;
        case BotProgram::ValidateBountyMobs:
            GetAndStartBountyMobs();
            break;
        case BotProgram::GuildDungeonScaling:
        case BotProgram::GuildDungeonDamage:
            GetAndStartGuildBoss();
            break;
        case BotProgram::BossArenaValidation:
            GetAndStartBossArenaEvents();
            break;
        default:
            break;
    }
}

// CreateEncounter picks from this list by encounterIndex when bounties are validated, and it
// changes the chosen encounter in place, which is visible to whoever else holds the pointer.
void GameTester::SetFixedBountyEncounters(std::string bountyProgressId, std::vector<std::shared_ptr<Encounter>> fixed) {
    progressId = std::move(bountyProgressId);
    encounters = std::move(fixed);
}

// A failed write is logged and goes no further, so a lost line in a results file does not end the
// batch. On a device nothing is written.
void GameTester::AppendAllTextIfNotOnDevice(std::string_view path, std::string_view contents) {
    if (GameTesterUtils::IsOnDevice()) {
        return;
    }
    try {
        ZTFileUtil::AppendAllBytes(std::filesystem::path(path), contents);
    } catch (const std::exception& error) {
        ZTLogger::LogError("Could not write {}: {}", path, error.what());
    }
}

// Resets the counters and, outside live play, plays the batch to its end before it returns. The
// results, the figures and battlesPlayed are kept, so a second call on the same tester adds to
// them.
void GameTester::Go() {
    if (config.live) {
        GameTesterLiveComponent* liveComponent = GameTesterLiveComponent::Existing();
        // A tester that the live component does not hold yet is handed over, and this call ends.
        // One that it holds passes on to the set-up below; without this test, a call of Go from
        // the component would hand it over again.
        if (liveComponent == nullptr || !liveComponent->Holds(*this)) {
            GameTesterLiveComponent::Get().Go(*this);
            return;
        }
    }
    // Checked before anything else is touched, because the settings are used below and
    // TestableLocations reads gameConfig without a test of its own.
    if (gameConfig == nullptr || headlessGlobals->settings == nullptr) {
        ZTLogger::LogError("The simulator needs the content of the package");
        // A tool that waits for the runs of a set-up's batch stops waiting.
        runsRemaining = 0;
        return;
    }
    if (!GameTesterUtils::IsOnDevice()) {
        // The folder has to exist before the first line is appended to a file in it.
        ZTFileUtil::CreateDirectoryIfNotExists(std::filesystem::path(GameTesterUtils::kOutputFolder));
        // The standard lets this report 0 when the number is unknown; the value is only printed.
        const int processors = static_cast<int>(std::thread::hardware_concurrency());
        AppendAllTextIfNotOnDevice(OutputPath("game_tester_results.csv"),
                                   fmt::format("Starting new batch. runs: [{}] processorCount: [{}] minMaxThreads: "
                                               "[{}/{}][{}/{}]\n",
                                               config.numRuns, processors, 1, 1, processors, processors));
    }

    stepNextEncounter = true;
    locationIndex = 0;
    levelIndex = 0;
    firstRun = true;
    // One before the first entry. CreateEncounter uses it as an index into encounters, so it must
    // have been advanced to 0 or more by then.
    encounterIndex = -1;
    tierIndex = 0;
    enemyLevel = 0;
    enemyTeamPower = 0;
    allCampaignIndex = 0;
    campaignPassOver = false;
    runsRemaining = config.numRuns;
    lastGcTime = Clock::now();
    headlessGlobals->settings->SetPlayerImmortal(config.playerImmortal);

    if (!config.live) {
        while (runsRemaining > 0) {
            Step();
        }
    }
    OnDone();
}

// The loop in Go ends at its next check, so a battle that is already under way is still finished
// and added to the results.
void GameTester::Stop() {
    runsRemaining = 0;
    StopLive();
}

// Plays one battle. The position is kept from battle to battle, and only a set stepNextEncounter
// makes the next call choose another; this is how a search plays one level many times at changing
// strength.
void GameTester::Step() {
    if (runsRemaining <= 0) {
        return;
    }
    if (stepNextEncounter) {
        StepEncounter();
        stepNextEncounter = false;
        // Choosing a position can end the batch, by using up the last run or by finding nothing to
        // play. No encounter may be built then, as the location and the level may be missing or
        // left from the battle before.
        if (runsRemaining <= 0) {
            return;
        }
    }

    const std::shared_ptr<Encounter> encounter = CreateEncounter();
    BotLevelTester tester;
    tester.SetSliceCount(sliceCount);
    tester.SetOnTick(onTick);
    tester.SetPlayerBot(playerBot);
    if (IsCrusadeProgram()) {
        tester.SetBattleProgressionData(crusadeRound);
    }
    LevelTestResult result;
    if (config.dryrun) {
        result = tester.DummyPlay(encounter, playerHeroStats);
    } else {
        const AiConfig* ai = GameTesterUtils::GetAiConfig(config.aiDifficulty);
        const AiConfig* enemyAi = GameTesterUtils::GetAiConfig(config.enemyAiDifficulty);
        if (ai == nullptr || enemyAi == nullptr) {
            ZTLogger::LogError("The content has no bot tuning for {}", EnumName(config.aiDifficulty));
            // Nothing was played or counted, so lowering runsRemaining is the only way out of the
            // loop in Go; otherwise the same lookup would fail again for ever.
            runsRemaining = 0;
            return;
        }
        result = tester.TestPlay(encounter, playerHeroStats, config.validateReplay, config.timeoutMs, *ai, *enemyAi);
    }
    AddResult(result);

    ++battlesPlayed;
    // A cap of 0 means no limit. A battle that could not be played counts as well, since
    // battlesPlayed rises whatever the outcome was.
    if (config.capBattles > 0 && battlesPlayed >= config.capBattles) {
        runsRemaining = 0;
    }
    if (result.timeMs > config.saveReplayIfTimeInMs && result.replay) {
        SaveReplay(result, fmt::format("replay_over_7000_{}", battlesPlayed));
    }
    if (onBattle) {
        // AddResult stores one entry whether or not the battle could be played, so back() exists
        // and is the battle just finished, with its team power filled in.
        onBattle(*this, results.back());
    }
}

// The level is looked up at config.encounterIndex, so the answer depends on which encounter is set
// at the time of the call.
bool GameTester::IsTestable(const LocationConfig* location) const {
    return location != nullptr && location->IsMainStory() && !location->dev &&
           LocationConfigExtension::GetLevelAsset(*location, config.encounterIndex) != nullptr;
}

// Built once and kept. StepLocation changes config.encounterIndex during a pass and IsTestable
// reads it, so a list rebuilt midway could hold other locations and put allCampaignIndex out of
// step. PositionCount reads the same list, which is empty until this has been called.
const std::vector<const LocationConfig*>& GameTester::TestableLocations() {
    if (!allCampaignLocationsBuilt) {
        allCampaignLocationsBuilt = true;
        for (const LocationConfig* location : gameConfig->allLocations) {
            if (IsTestable(location)) {
                allCampaignLocations.push_back(location);
            }
        }
        // The sort is stable, so locations with an equal order stay in the sequence in which the
        // content lists them.
        std::ranges::stable_sort(allCampaignLocations, {}, &LocationConfig::order);
    }
    return allCampaignLocations;
}

// Chooses the location and the level of the next position, then its starting values. Several
// programs leave early through a step of their own; the ability program takes its own step first
// and then shares the rest. A level named in the configuration goes before the one that the
// location offers.
void GameTester::StepEncounter() {
    testLevel = nullptr;
    if (config.program == BotProgram::PvP) {
        StepPvpPosition();
        return;
    }
    if (config.program == BotProgram::ValidateCrusadeTier) {
        StepCrusadeTierPosition();
        return;
    }
    if (config.program == BotProgram::ValidateBounty) {
        StepFixedBountyPosition();
        return;
    }
    if (IsGuildBossProgram()) {
        StepGuildBossPosition();
        return;
    }
    if (config.program == BotProgram::BossArenaValidation) {
        StepBossArenaValidationPosition();
        return;
    }
    if (config.program == BotProgram::AbilityPower) {
        StepAbilityPosition();
        if (runsRemaining <= 0) {
            return;
        }
    }
    StepLocation();
    if (runsRemaining <= 0) {
        return;
    }

    // With no location chosen, the last one that the headless player visited is used. This has to
    // happen before the level is settled, because the level may come from the location.
    if (testLocation == nullptr) {
        testLocation = headlessGlobals->userProgressionData->locations.GetLastPlayedLocation(*gameConfig);
    }
    if (!config.levelIds.empty() && config.program == BotProgram::BountyTemplatePowerContribution) {
        if (levelIndex >= config.levelIds.size()) {
            levelIndex = 0;
        }
        if (!StartBountyTemplate(config.levelIds[levelIndex++])) {
            runsRemaining = 0;
            return;
        }
    } else if (!config.levelIds.empty() && IsCrusadeProgram()) {
        if (levelIndex >= config.levelIds.size()) {
            levelIndex = 0;
        }
        if (!StartCrusadeLevel(config.levelIds[levelIndex++])) {
            runsRemaining = 0;
            return;
        }
    } else if (!config.levelIds.empty()) {
        // The index is wrapped here and not where it is raised, because StepLocation has to see it
        // at the end of the list: that is its sign to move on to the next location.
        if (levelIndex >= config.levelIds.size()) {
            levelIndex = 0;
        }
        testLevel = headlessGlobals->universe->GetLevel(config.levelIds[levelIndex], true);
        // The index stays where it is for the ability program, so the next ability meets the same
        // level unless StepAbilityPosition moves it.
        if (config.program != BotProgram::AbilityPower) {
            ++levelIndex;
        }
    }
    // For these programs a missing level stays missing: the location's own level is not put in its
    // place, since it would not be the bounty or crusade level under test.
    const bool levelOfItsOwn = config.program == BotProgram::BountyTemplatePowerContribution ||
                               config.program == BotProgram::CrusadeSacrifices ||
                               config.program == BotProgram::CrusadePowerScaling ||
                               config.program == BotProgram::ValidateCrusadeTier;
    if (testLevel == nullptr && testLocation != nullptr && !levelOfItsOwn) {
        testLevel = LocationConfigExtension::GetLevelAsset(*testLocation, config.encounterIndex);
    }
    if (testLocation == nullptr) {
        ZTLogger::LogError("There is no location left to play; the batch ends");
        runsRemaining = 0;
        return;
    }

    if (config.program == BotProgram::TreasureHuntPowerScaling) {
        StartTreasureHuntLevel();
    }
    // Reset before StartPosition, which begins with the first power of the list.
    powerKeyframeIndex = 0;
    StartPosition();
    firstRun = false;
}

// Sets testLocation from the campaign in order, from the encounter set in the game, at random or
// from the configured list. Runs are also used up here, so a caller has to look at runsRemaining
// before it uses the location. It may leave testLocation null when no source applies.
void GameTester::StepLocation() {
    if (config.locationIds.empty() && !config.randomLocations) {
        if (config.allCampaignLocations) {
            const std::vector<const LocationConfig*>& testable = TestableLocations();
            if (testable.empty()) {
                ZTLogger::LogError("No campaign location can be tested; the batch ends");
                runsRemaining = 0;
                return;
            }
            // A pass over the list uses up its run once it is over, when the next one would start.
            if (campaignPassOver) {
                campaignPassOver = false;
                if (--runsRemaining <= 0) {
                    return;
                }
            }
            testLocation = testable[allCampaignIndex];
            // A heroic encounter without a designed level of its own has nothing to play.
            const bool heroic =
                testLocation->HasHeroic() && LocationConfigExtension::GetLevelAsset(*testLocation, 1) != nullptr;
            // The heroic encounter is played first. At encounterIndex 0 such a location gets 1 and
            // the list does not advance; the next call finds 1, sets 0 for the normal encounter
            // and only then advances. A location without a heroic encounter takes a single call.
            if (heroic && config.encounterIndex == 0) {
                config.encounterIndex = 1;
            } else {
                config.encounterIndex = 0;
                allCampaignIndex = (allCampaignIndex + 1) % testable.size();
                // Back at 0 means that the location just chosen is the last of the pass. With 3
                // locations, none of them heroic, and 2 runs, six calls choose a position and the
                // seventh ends the batch.
                campaignPassOver = allCampaignIndex == 0;
            }
        } else if (GlobalGameData::encounter && GlobalGameData::encounter->location != nullptr) {
            testLocation = GlobalGameData::encounter->location;
        }
        return;
    }

    if (config.randomLocations) {
        // Drawn from the testable ones, so that a content without any ends the batch instead of drawing for ever.
        const std::vector<const LocationConfig*>& testable = TestableLocations();
        if (testable.empty()) {
            ZTLogger::LogError("No campaign location can be tested; the batch ends");
            runsRemaining = 0;
            return;
        }
        // Each pick after the first uses up the run of the battle before it, so that every run is played.
        if (!firstRun && --runsRemaining <= 0) {
            // With 3 runs the first pick is free, the next two leave 2 and 1, and the fourth ends
            // the batch, so three locations have been played.
            return;
        }
        testLocation = testable[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(testable.size())))];
        return;
    }

    // The location is kept until its levels are through. With 2 locations and 3 levels, the first
    // location gets all three levels, then the second does, and the call after that starts the
    // list again and uses up a run.
    if (!config.levelIds.empty() && levelIndex < config.levelIds.size() && testLocation != nullptr) {
        return;
    }
    if (locationIndex >= config.locationIds.size()) {
        locationIndex = 0;
        if (config.program != BotProgram::AbilityPower) {
            --runsRemaining;
            if (runsRemaining <= 0) {
                return;
            }
        }
    }
    testLocation = gameConfig->GetLocation(config.locationIds[locationIndex]);
    ++locationIndex;
}

void GameTester::StartPosition() {
    switch (config.program) {
        case BotProgram::EncounterPower:
            // CreateEncounter writes the team's power back to this field, so a position after the
            // first starts from the value that the last battle left there.
            playerPower = config.playerTeam.autoTeamPower;
            break;
        case BotProgram::LevelPowerScaling: {
            const std::vector<int> keyframes = GetCampaignPowersToUse(GetEncounterConfigEnemyPower());
            // The enemy's level follows from the power and its health from the level, so the three
            // are set in this order.
            playerPower = keyframes.front();
            enemyLevel = GetReasonableEnemyLevelForPower(playerPower);
            enemyHp = GetCurrentCampaignHpForEnemyLevel(enemyLevel);
            break;
        }
        default:
            if (!StartProgramPosition()) {
                playerPower = config.playerTeam.autoTeamPower;
            }
            break;
    }
}

// Returns the highest index whose threshold lies strictly below the power, or 0 when there is
// none. With thresholds of 0, 1000 and 2000, a power of 1000 gives level 0 and 1001 gives level 1.
int GameTester::CurrentSpellLevel(int teamPower) const {
    int level = 0;
    for (size_t index = 0; index < spellLevelThresholds.size(); ++index) {
        if (spellLevelThresholds[index] < teamPower) {
            level = static_cast<int>(index);
        }
    }
    return level;
}

// Builds the next battle from the position and the searched values. The order matters: the enemy
// comes first, since the team's power may be copied from the encounter, then the team, then the
// spells, whose level follows from the power that the team reached. The hero is left in
// playerHeroStats, from where Step passes it to the level tester.
std::shared_ptr<Encounter> GameTester::CreateEncounter() {
    auto encounter = std::make_shared<Encounter>(testLocation, testLevel, config.encounterIndex);
    encounter->autoStartFromMain = false;
    const std::shared_ptr<const EncounterConfig> record =
        testLocation != nullptr ? testLocation->GetEncounterInData(config.encounterIndex) : nullptr;

    if (testLevel == nullptr) {
        // The level tester finds nothing to play, and says so.
        return encounter;
    }
    AddProgramEncounter(*encounter);
    if (config.program == BotProgram::JustPlay || config.program == BotProgram::EncounterPower) {
        // A configured power goes before the one recorded for the encounter, which counts only at
        // campaign locations and above 0. Without either, the encounter keeps the power that it
        // was made with.
        if (config.encounterPower > 0) {
            encounter->ScaleToPower(config.encounterPower);
        } else if (testLocation != nullptr && testLocation->IsCampaignLocationType() && record &&
                   record->enemyPower > 0) {
            encounter->ScaleToPower(record->enemyPower);
        }
    }
    if (config.program == BotProgram::LevelPowerScaling) {
        // The level and the health are set directly and not through ScaleToPower, because the
        // enemy's level is the very value that this program searches.
        encounter->enemyMaxHp = enemyHp;
        encounter->enemyLevel = enemyLevel;
    }

    GameTesterTeamConfig& team = config.playerTeam;
    if (config.program != BotProgram::JustPlay) {
        team.autoTeamPower = playerPower;
    }
    // Read after the scaling above, so the team matches the encounter as it will be played. It
    // overrides the searched power.
    if (team.autoTeamPowerFromEncounter) {
        team.autoTeamPower = encounter->power;
    }
    int teamPower = 0;
    if (config.program == BotProgram::AbilityPower) {
        // The ability's index is not checked here, so it must lie within testAbilities.
        teamPower = TeamGenerator::GenerateTeamFromAbilityTest(*gameConfig, config.testAbilities[abilityIndex],
                                                               playerUnits, playerHeroStats, abilityEnabled);
    } else {
        // The guild-boss damage is measured with the best units the restriction allows, maxed below mythical.
        const bool damage = config.program == BotProgram::GuildDungeonDamage;
        const bool mythical = std::ranges::find(team.lineupRestriction.eligibleUnitRarities, Rarity::Mythical) !=
                              team.lineupRestriction.eligibleUnitRarities.end();
        const bool forceMax = team.forceMaxed || (damage && !mythical);
        teamPower =
            TeamGenerator::GenerateTeam(*gameConfig, testLevel->playerUnitColors, team, playerUnits, playerSpells,
                                        playerHeroStats, nullptr, forceMax, false, false, damage, spellLevelThresholds);
    }

    // The team was drawn above as for the other programs, but it goes into the prepared encounter.
    // The one built in this call is dropped, and the spells set below do not reach the prepared
    // one.
    if (config.program == BotProgram::ValidateBounty) {
        const std::shared_ptr<Encounter>& fixed = encounters[static_cast<size_t>(encounterIndex)];
        fixed->autoStartFromMain = false;
        fixed->UpdatePlayerUnits(playerUnits, false);
        return fixed;
    }
    encounter->UpdatePlayerUnits(playerUnits, false);
    encounter->playerHeroSpells.clear();
    for (const ItemConfig* item : {gameConfig->standardItems.sunSlotSpell, gameConfig->standardItems.moonSlotSpell}) {
        if (item == nullptr) {
            continue;
        }
        SpellConfig& spell = encounter->playerHeroSpells.emplace_back();
        spell.spellItemId = item->id;
        spell.level = CurrentSpellLevel(teamPower);
        spell.charges = 0;
        spell.Init(*gameConfig);
    }
    if (config.program == BotProgram::AbilityPower) {
        // Done last, as the enemy's power is measured from the team that was just drawn: a team of
        // 5000 with an offset of -200 meets an encounter of 4800.
        encounter->ScaleToPower(teamPower + powerOffset);
    }
    return encounter;
}

void GameTester::SaveReplay(const LevelTestResult& result, const std::string& name) const {
    if (!result.replay || GameTesterUtils::IsOnDevice()) {
        return;
    }
    const std::string path = OutputPath(fmt::format("replays/{}.json", name));
    ZTLogger::LogDebug("Trying to save a replay to: {}", path);
    try {
        // The name points into a folder below the output folder, which Go does not create, so it
        // is made before the write.
        ZTFileUtil::CreateDirectoryForFile(std::filesystem::path(path));
        ZTFileUtil::WriteAllBytes(std::filesystem::path(path), Json::SerializeIgnoreDefaults(*result.replay));
    } catch (const std::exception& error) {
        ZTLogger::LogError("Could not save the replay {}: {}", path, error.what());
    }
}

// Completes the result, lets the program decide what comes next and stores it. The argument is
// changed in place, as Step goes on using it, and results gets its copy only after the changes.
void GameTester::AddResult(LevelTestResult& result) {
    if (result.gameResult) {
        // Nothing is reclaimed here, so no time is spent on it.
        gcTimeSpent = 0;
        if (Clock::now() - lastGcTime > std::chrono::milliseconds(kGcIntervalMs)) {
            lastGcTime = Clock::now();
        }

        const BattleConfig& battle = *result.gameResult->gameRoundValues.battleConfig;
        // Set before StepProgram, because the search for an encounter's power adds up and sorts
        // its results by teamPower.
        result.teamPower =
            UnitCalculator::GetTeamPower(battle.playerUnits(), *gameConfig, battle.playerHeroStats, true);
        result.enemyTeamPower = enemyTeamPower;
        GameTesterUtils::SaveResultCsv(result, enemyLevel, battle.playerUnits(), enemyUnits, *gameConfig);
        if (IsCrusadeProgram()) {
            CompleteBotCrusadeEncounter(result);
        }

        StepProgram(result);
        // Only failures in a row count towards the end of the batch, so one playable battle starts
        // the count again.
        unplayableInARow = 0;
    } else {
        // Tried again at the same position it would never end: the batch moves on, and ends once every position
        // has failed in a row.
        ++unplayableInARow;
        const bool nothingLeft = unplayableInARow >= PositionCount();
        ZTLogger::LogError("The battle at {} of {} could not be played, the batch {}",
                           testLocation != nullptr ? testLocation->id : std::string("no location"),
                           testLevel != nullptr ? testLevel->data.id : std::string("no level"),
                           nothingLeft ? "ends: nothing is left to play" : "moves on");
        stepNextEncounter = true;
        if (nothingLeft) {
            runsRemaining = 0;
        }
    }
    results.push_back(result);
    figures.Add(result);
}

// Tells AddResult how many failures in a row end the batch. The result is at least 1, so a batch
// whose position comes from neither list ends after its first unplayable battle.
int GameTester::PositionCount() const {
    if (config.randomLocations || config.allCampaignLocations) {
        return std::max<int>(1, static_cast<int>(allCampaignLocations.size()));
    }
    const size_t positions = std::max(config.locationIds.size(), config.levelIds.size());
    return std::max<int>(1, static_cast<int>(positions));
}

// The short window follows the latest form and steers the next battle, while the long one gathers
// the results from which the final value is worked out. Each result goes into both.
void GameTester::UpdateLatestResults(const LevelTestResult& result, size_t numLatest, size_t numLatest2) {
    latestResultsFew.Add(result, numLatest);
    latestResultsMany.Add(result, numLatest2);
}

// Counts back from the newest result until the outcome changes, then takes 1 off. A single win or
// loss therefore gives 0 and changes nothing, three wins in a row give 2 and three losses give -2.
// An empty window gives 0.
int GameTester::GetStreak() const {
    const std::vector<LevelTestResult>& window = latestResultsFew.results;
    if (window.empty()) {
        return 0;
    }
    const bool won = IsWin(window.back());
    int count = 0;
    for (auto result = window.rbegin(); result != window.rend() && IsWin(*result) == won; ++result) {
        ++count;
    }
    return won ? count - 1 : -(count - 1);
}

// Judges whether there were enough results of both kinds to rely on the value. With a threshold of
// 13, 20 wins and 30 losses are OK, 10 wins and 40 losses give LOSSES > WINS, and 0 wins give
// NEVER WON. Without any results the answer is also NEVER WON, as wins are tested first.
std::string GameTester::Verdict(int wins, int losses, int threshold) const {
    if (wins >= threshold && losses >= threshold) {
        return "OK";
    }
    if (wins == 0) {
        return "NEVER WON";
    }
    if (losses == 0) {
        return "NEVER LOST";
    }
    return losses < wins ? "WINS > LOSSES" : "LOSSES > WINS";
}

// Both windows are emptied, since results at the old power must not count for the next one. With 3
// keyframes the third call raises the index to 3, past the end, and asks for a new position; the
// caller has to check the index before it reads the list again.
void GameTester::NextKeyframe(size_t keyframes) {
    ++powerKeyframeIndex;
    latestResultsFew.Clear();
    latestResultsMany.Clear();
    if (powerKeyframeIndex >= keyframes) {
        stepNextEncounter = true;
    }
}

int GameTester::GetEncounterConfigEnemyPower() const {
    const std::shared_ptr<const EncounterConfig> record =
        testLocation != nullptr ? testLocation->GetEncounterInData(config.encounterIndex) : nullptr;
    // Without a record the power is taken as 6000, which makes GetCampaignPowersToUse choose
    // campaignPowers and not campaignPowersHigh.
    return record ? record->enemyPower : 6000;
}

// A configured list goes before the built-in ones. Otherwise a power of 10000 still selects
// campaignPowers and 10001 selects campaignPowersHigh. An empty configured list is not returned,
// which matters because StartPosition takes the front of the result.
std::vector<int> GameTester::GetCampaignPowersToUse(int encounterConfigEnemyPower) const {
    if (!config.powerList.empty()) {
        return config.powerList;
    }
    if (encounterConfigEnemyPower < 10001) {
        return {campaignPowers.begin(), campaignPowers.end()};
    }
    return {campaignPowersHigh.begin(), campaignPowersHigh.end()};
}

// Reads the health at a level from a straight line based on the recorded level and health. A
// record of level 50 with 400 health gives an offset of 200 and a slope of (400 - 200) / 50 = 4,
// so level 60 has 440. Without a recorded level, 50 and 150 are used: the offset of -50 is raised
// to 10 and the slope of 2.8 to 3, so level 100 has 310.
int GameTester::GetCurrentCampaignHpForEnemyLevel(int level) const {
    const std::shared_ptr<const EncounterConfig> record =
        testLocation != nullptr ? testLocation->GetEncounterInData(config.encounterIndex) : nullptr;
    const int baseLevel = record && record->enemyLevel > 0 ? record->enemyLevel : 50;
    const int baseHp = record && record->enemyLevel > 0 ? record->enemyHp : 150;
    const int offset = std::max(10, baseHp - 4 * baseLevel);
    // The base level is above 0 with or without a record, so this does not divide by zero.
    const float slope = std::max(3.0f, static_cast<float>(baseHp - offset) / static_cast<float>(baseLevel));
    return RoundToInt(slope * static_cast<float>(level) + static_cast<float>(offset));
}

// Searches for the player's power at which the encounter is won about half the time. While the
// long window fills, each result moves the power; the 65th fills it, and the value is then worked
// out, written to the file and the next position asked for.
void GameTester::StepEncounterPower(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 65;
    constexpr size_t kSettledFrom = 15;
    constexpr int kThreshold = 13;
    UpdateLatestResults(result, kFew, kMany);

    if (!latestResultsMany.IsFull(kMany)) {
        // More than half of the recent battles won lowers the power, and fewer raises it, by an
        // eighth at most. From 4000, a win share of 100 percent gives 3500 and one of 0 gives
        // 4500; 50 leaves the power unchanged.
        const float factor = 1.0f + static_cast<float>(50 - latestResultsFew.winPercent) / 400.0f;
        playerPower = std::max(kMinSearchedPlayerPower, TruncateToInt(factor * static_cast<float>(playerPower)));
        return;
    }

    std::vector<const LevelTestResult*> wins;
    std::vector<const LevelTestResult*> losses;
    // The first 15 results are left out, as they still depend on the power at which the search
    // began, and 50 remain. The pointers lead into latestResultsMany, so it may be cleared only
    // after their last use.
    for (size_t index = kSettledFrom; index < latestResultsMany.results.size(); ++index) {
        const LevelTestResult& settled = latestResultsMany.results[index];
        (IsWin(settled) ? wins : losses).push_back(&settled);
    }
    // Wins run from the weakest team upwards and losses from the strongest downwards, so both
    // lists begin with the least expected results.
    std::ranges::stable_sort(wins, std::less<>(), [](const LevelTestResult* r) { return r->teamPower; });
    std::ranges::stable_sort(losses, std::greater<>(), [](const LevelTestResult* r) { return r->teamPower; });

    int64_t powerSum = 0;
    int taken = 0;
    int64_t turnSum = 0;
    int winsTaken = 0;
    // Skips the three most extreme results on each side and takes up to nine. With 20 wins and 30
    // losses each side gives nine, 18 in all; with 5 wins and 45 losses only the wins at 3 and 4
    // count, beside nine losses.
    for (size_t index = 3; index < 12; ++index) {
        if (index < wins.size()) {
            powerSum += wins[index]->teamPower;
            turnSum += wins[index]->endTurn;
            ++taken;
            ++winsTaken;
        }
        if (index < losses.size()) {
            powerSum += losses[index]->teamPower;
            ++taken;
        }
    }
    // Nothing taken, or no win among them, makes a mean of 0 rather than a division by it.
    const int64_t powerValue = taken > 0 ? powerSum / taken : 0;
    const int64_t turnValue = winsTaken > 0 ? turnSum / winsTaken : 0;
    ZTLogger::LogWarning("encounter power value determined: {}", powerValue);

    const BattleConfig& battle = *result.gameResult->gameRoundValues.battleConfig;
    AppendAllTextIfNotOnDevice(
        OutputPath("level_powers.csv"),
        fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n", testLocation != nullptr ? testLocation->id : std::string(),
                    testLevel != nullptr ? testLevel->data.id : std::string(), powerValue, battle.power,
                    Verdict(static_cast<int>(wins.size()), static_cast<int>(losses.size()), kThreshold), turnValue));
    latestResultsFew.Clear();
    latestResultsMany.Clear();
    stepNextEncounter = true;
}

// Holds the player's power at one keyframe and searches for the enemy's level that matches it. The
// 175th result fills the long window; the level is then worked out, written down with its health,
// and the next keyframe begins.
void GameTester::StepLevelPowerScaling(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 175;
    constexpr size_t kSettledFrom = 25;
    constexpr size_t kTaken = 37;
    constexpr int kThreshold = 38;
    UpdateLatestResults(result, kFew, kMany);

    if (!latestResultsMany.IsFull(kMany)) {
        // The step grows with the level and the streak. At level 120 the unit is 3, so a third win
        // in a row adds 6 and a third loss takes 6 off; below level 80 the unit is 1. A first win
        // after a loss leaves the level as it is.
        const int step = RoundToInt(static_cast<float>(std::max(1, enemyLevel / 40) * GetStreak()));
        enemyLevel = std::max(1, enemyLevel + step);
        return;
    }

    std::vector<int> winLevels;
    std::vector<int> lossLevels;
    for (size_t index = kSettledFrom; index < latestResultsMany.results.size(); ++index) {
        const LevelTestResult& settled = latestResultsMany.results[index];
        // Taken from the battle that was played, since the member enemyLevel holds only the
        // present level and not those of earlier battles.
        const int level = settled.gameResult->gameRoundValues.battleConfig->GetEnemyLevelUnscaled();
        (IsWin(settled) ? winLevels : lossLevels).push_back(level);
    }
    // Losses run from the lowest level upwards and wins from the highest downwards. This is the
    // reverse of the search by power, because here a higher number makes the battle harder for the
    // player.
    std::ranges::stable_sort(lossLevels);
    std::ranges::stable_sort(winLevels, std::greater<>());

    int64_t levelSum = 0;
    int taken = 0;
    // Adds up to 37 levels from the given place on and stops at the end of a shorter list, so an
    // empty list adds nothing.
    const auto take = [&](const std::vector<int>& levels, size_t from) {
        for (size_t index = from; index < from + kTaken && index < levels.size(); ++index) {
            levelSum += levels[index];
            ++taken;
        }
    };
    // With 80 losses and 70 wins, the losses from index 20 to 56 and the wins from 14 to 50 are
    // taken, 74 levels in all. The skipped quarter and fifth keep the most extreme battles out of
    // the mean.
    take(lossLevels, lossLevels.size() * 25 / 100);
    take(winLevels, winLevels.size() * 20 / 100);
    const int settledLevel = taken > 0 ? static_cast<int>(levelSum / taken) : 0;

    const std::vector<int> keyframes = GetCampaignPowersToUse(GetEncounterConfigEnemyPower());
    // Written before NextKeyframe, which moves the index on from the power to which this line
    // belongs.
    AppendAllTextIfNotOnDevice(
        OutputPath("level_powers.csv"),
        fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n", testLocation != nullptr ? testLocation->id : std::string(),
                    testLevel != nullptr ? testLevel->data.id : std::string(), keyframes[powerKeyframeIndex],
                    settledLevel, GetCurrentCampaignHpForEnemyLevel(settledLevel),
                    Verdict(static_cast<int>(winLevels.size()), static_cast<int>(lossLevels.size()), kThreshold)));

    NextKeyframe(keyframes.size());
    // After the last keyframe nothing is set here: the next Step chooses a new position, and
    // StartPosition fills these values in.
    if (powerKeyframeIndex < keyframes.size()) {
        playerPower = keyframes[powerKeyframeIndex];
        enemyLevel = GetReasonableEnemyLevelForPower(playerPower);
        enemyHp = GetCurrentCampaignHpForEnemyLevel(enemyLevel);
    }
}

void GameTester::OnDone() {
    int validated = 0;
    int good = 0;
    int failed = 0;
    int scoreDiffs = 0;
    for (const LevelTestResult& result : results) {
        const ReplayValidator2::ValidationResult& validation = result.validationResult;
        validated += result.validationDone ? 1 : 0;
        good += validation.validationSuccessful && validation.scoresIdentical ? 1 : 0;
        failed += validation.validationSuccessful ? 0 : 1;
        scoreDiffs += validation.validationSuccessful && !validation.scoresIdentical ? 1 : 0;
        // Only a result whose validation was run is saved, and at most once: a failed validation
        // takes the first branch, and a successful one with different scores takes the second.
        if (result.validationDone && !validation.validationSuccessful) {
            SaveReplay(result, fmt::format("validation_failed_{}", GlobalRandom::Next(0, 10000)));
        } else if (result.validationDone && !validation.scoresIdentical) {
            SaveReplay(result, fmt::format("validation_scorediff_{}", GlobalRandom::Next(0, 10000)));
        }
    }

    std::string summary;
    if (validated == 0) {
        summary = "Replays not validated";
    } else if (good == validated) {
        summary = fmt::format("{} replays validated, ALL OK", validated);
    } else {
        summary = fmt::format("{} replays validated\n{} ok\n{} failed\n{} has score diff", validated, good, failed,
                              scoreDiffs);
    }
    // The summary goes to a file of its own, apart from the results. A failed write is logged, and
    // the results stay in memory for the caller.
    if (!GameTesterUtils::IsOnDevice()) {
        try {
            ZTFileUtil::CreateDirectoryIfNotExists(std::filesystem::path(GameTesterUtils::kOutputFolder));
            ZTFileUtil::WriteAllBytes(std::filesystem::path(OutputPath("validation_results.txt")), summary);
        } catch (const std::exception& error) {
            ZTLogger::LogError("Could not write the validation results: {}", error.what());
        }
    }
}

}  // namespace grix
