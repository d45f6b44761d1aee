/*
 * Runs the battle simulator in batches and checks the number of battles played, the text files it
 * leaves and the lines it logs. Most tests use a fixture that moves the process into a temporary
 * folder, adjust a small sample campaign, run a batch from a JSON configuration and read the
 * results back from `tools_output`. Many batches are dry runs, whose results are made up, which
 * makes windows of hundreds of battles affordable. The remaining tests call the counting and
 * formatting helpers directly with hand-made results. The last tests drive the tool's scene
 * component frame by frame, where the order of the steps decides what has been written so far.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/units/UnitTypeConfig.h"
#include "core/files/ZTFileUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "messages/state/GuildBossDtos.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/engine/TestInput.h"
#include "support/tools/HeadlessCampaign.h"
#include "tools/headless/BattleFigures.h"
#include "tools/headless/BotData.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterComponent.h"
#include "tools/headless/GameTesterResults.h"
#include "tools/headless/GameTesterStringHelper.h"
#include "tools/headless/GameTesterUtils.h"

namespace grix {
namespace {

/// The simulator writes into the working folder, which is a temporary one here.
class GameTesterTest : public testing::Test {
protected:
    // The old folder has to be noted before the switch, or `TearDown` would return to the
    // temporary one. The working folder belongs to the whole process, so later tests would feel it
    // if it were not put back.
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        TestLog::AllowErrors("no possible moves");
    }
    // Runs before the fixture's members are destroyed, so the process has left the temporary
    // folder by the time `folder` goes.
    void TearDown() override { std::filesystem::current_path(previous); }

    // The path is relative, so this finds the simulator's output only while the temporary folder
    // is the working one.
    static std::string Read(const char* name) {
        return ZTFileUtil::ReadAllText(std::filesystem::path("tools_output") / name);
    }

    // Tests change this sample in place before they run a batch. GoogleTest builds a new fixture
    // for each test, so such changes stay within it.
    HeadlessCampaign campaign;
    TempFolder folder;
    std::filesystem::path previous;
};

// The cap wins over the number of runs: five are asked for, two are allowed, two are played.
TEST_F(GameTesterTest, ABatchPlaysValidatesAndWritesOneLinePerBattle) {
    folder.Write("bot_run_config.json",
                 R"({"locationIds": ["world1_ms_0010"], "numRuns": 5, "capBattles": 2, "validateReplay": true,
                     "playerTeam": {"autoTeam": true, "autoTeamPower": 50}})");
    // Planted so that the check further down proves the folder was cleaned, and not merely that no
    // such file was written.
    folder.Write("tools_output/ability_powers.csv", "left over");
    GameTesterComponent component;
    std::vector<int> progress;
    // Has to be set before the start, because `Start2` plays the whole batch before it returns.
    component.onBattle = [&](const GameTester& tester, const LevelTestResult&) {
        progress.push_back(tester.BattlesPlayed());
    };
    component.Start2("bot_run_config.json");

    const GameTester& tester = Required(component.GetGameTester());
    EXPECT_FALSE(tester.IsRunning());
    // The counter already includes the battle being reported: the first call sees 1, not 0.
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    ASSERT_EQ(tester.GetResults().size(), 2u);
    for (const LevelTestResult& result : tester.GetResults()) {
        ASSERT_NE(result.gameResult, nullptr);
        EXPECT_TRUE(result.validationDone);
        EXPECT_TRUE(result.validationResult.validationSuccessful);
    }
    EXPECT_FALSE(std::filesystem::exists("tools_output/ability_powers.csv")) << "cleaned at the start";
    EXPECT_TRUE(std::filesystem::is_directory("tools_output/replays"));
    EXPECT_EQ(Read("validation_results.txt"), "2 replays validated, ALL OK");

    const std::string lines = Read("game_tester_results.csv");
    EXPECT_TRUE(lines.starts_with("Starting new batch. runs: [5] processorCount: [")) << lines;
    // One heading and one line for each of the two battles. The heading names the five runs asked
    // for, not the two that the cap let through.
    EXPECT_EQ(std::ranges::count(lines, '\n'), 3);
    // The verdict is padded with spaces before its tab, so the search has to include them.
    EXPECT_NE(lines.find("ok      \t"), std::string::npos);
    EXPECT_NE(lines.find("\tworld1_ms_0010_1\t"), std::string::npos) << lines;
}

TEST_F(GameTesterTest, ABatchWithNothingToPlayEndsAndAConfigThatDoesNotReadIsReported) {
    // With only red allowed, the level can no longer be played. The change is made on the shared
    // sample level before the batch looks at it.
    campaign.level->playerUnitColors = {UnitElement::RED};
    // Announced before the run, since the error is logged while `RunWithConfig` is still working.
    TestLog::ExpectError("could not be played, the batch ends: nothing is left to play");
    const auto tester = GameTester::RunWithConfig(R"({"locationIds": ["world1_ms_0010"], "numRuns": 5})");
    // The battle that could not be played is counted, and the four runs after it are not tried.
    EXPECT_EQ(tester->BattlesPlayed(), 1);
    EXPECT_EQ(Read("validation_results.txt"), "Replays not validated");

    TestLog::ExpectError("Failed to parse game tester config:");
    // Text where a number belongs makes the call throw as well as log, so the caller gets no
    // tester at all.
    EXPECT_ANY_THROW(GameTester::RunWithConfig(R"({"numRuns": "many"})"));
}

// A made-up result has an outcome but no replay. The number of battles is locations times runs:
// one location with three runs gives 3.
TEST_F(GameTesterTest, ADryRunMakesUpItsResultsAndPlaysEveryRun) {
    // The sample has one testable location, so a pass over every location is one battle.
    const struct {
        // A piece of JSON that is spliced into the configuration as it stands, quotes included.
        const char* where;
        int numRuns;
        int battles;
    } cases[] = {
        {R"("locationIds": ["world1_ms_0010"])", 3, 3}, {R"("randomLocations": true)", 1, 1},
        {R"("randomLocations": true)", 3, 3},           {R"("allCampaignLocations": true)", 1, 1},
        {R"("allCampaignLocations": true)", 2, 2},
    };
    for (const auto& run : cases) {
        // In the format string a doubled brace stands for a single one, so the three opening
        // braces are one literal brace followed by the first placeholder.
        const auto tester = GameTester::RunWithConfig(
            fmt::format(R"({{{}, "numRuns": {}, "dryrun": true, "program": "JustPlay"}})", run.where, run.numRuns));
        EXPECT_EQ(tester->BattlesPlayed(), run.battles) << run.where << " " << run.numRuns;
        for (const LevelTestResult& result : tester->GetResults()) {
            EXPECT_NE(result.gameResult, nullptr);
            EXPECT_EQ(result.replay, nullptr);
        }
    }
}

// The battle counts are the caps, and each is high enough for the program to write at least one
// line. The 100 runs do not bound these programs: `LevelPowerScaling` plays 175 battles on a
// single location.
TEST_F(GameTesterTest, EachSteeringProgramWritesItsLineOnceItsLongWindowIsFull) {
    const struct {
        const char* program;
        int battles;
        const char* file;
        // Begins with its own comma, because it is added after the last property of the
        // configuration; most programs leave it empty.
        const char* extra;
    } cases[] = {
        {"EncounterPower", 65, "level_powers.csv", ""},
        {"LevelPowerScaling", 175, "level_powers.csv", ""},
        {"TreasureCavesPowerScaling", 75, "treasure_caves_scaling.csv", ""},
        {"TreasureHuntPowerScaling", 65, "level_powers.csv", ""},
        // Five battles far from the target length are dropped again, so its window may take longer to fill.
        {"BossArenaScaling", 300, "boss_arena_results.csv", ""},
        {"AbilityPower", 170, "ability_powers.csv",
         R"(, "testAbilities": [{"unitId": "red_imp", "ability": "Spell"}])"},
    };
    // The sample content has no such unit, and its creatures no purple one.
    TestLog::AllowErrors("Missing unit in game config: unit_imaginary_unit_guaranteed_treasurecaves_rare_1");
    TestLog::AllowErrors("Missing unit in game config: unit_on_hit_imaginary_unit_guaranteed_gold_1");
    // The creature has to be listed among the player's units as well as among all units. It
    // borrows the red creature's visuals, since only its colour matters here.
    UnitTypeConfig& purple = campaign.content.Add(campaign.content.units, "purple_imp");
    purple.element = UnitElement::PURPLE;
    purple.visuals = &campaign.battle.red;
    campaign.content.playerUnits.push_back(&purple);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // Several programs write to `level_powers.csv`, so without this a line from an earlier
        // program could pass for one of the current one.
        std::filesystem::remove_all("tools_output");
        const auto tester = GameTester::RunWithConfig(
            fmt::format(R"({{"program": "{}", "dryrun": true, "numRuns": 100, "capBattles": {},
                           "locationIds": ["world1_ms_0010"]{}}})",
                        c.program, c.battles, c.extra));
        EXPECT_EQ(tester->BattlesPlayed(), c.battles);
        const std::string lines = Read(c.file);
        EXPECT_GE(std::ranges::count(lines, '\n'), 1) << lines;
        // The table holds C strings, so one side is made a `std::string` to compare text and not
        // addresses. Only the ability program starts its line with the unit and the ability; the
        // others start with the level.
        EXPECT_TRUE(lines.starts_with(c.program == std::string("AbilityPower") ? "red_imp\tSpell\tworld1_ms_0010_1"
                                                                               : "world1_ms_0010"))
            << lines;
    }
}

TEST_F(GameTesterTest, ABountyTemplateIsMeasuredAgainstItsVillainsTeam) {
    // The bots' data is read from this asset, so it has to be registered before the first `Load`
    // and before the batch.
    engine::Assets::AddFile("resources/Configs/bot_configs.json", R"({
        "bountyTemplates": [{"bountyTemplateId": "imps", "ruid": "red_imp", "guid": "green_imp",
                             "canMakeWalls": true, "level": "world1_ms_0010_1"}],
        "crusadeLevelConfig": [{"crusadeLevelId": "crusade_imps", "sacrificeTarget": 4}]})");
    const std::optional<BountyTemplatesBotData> templates = BountyTemplatesBotData::Load();
    ASSERT_TRUE(templates.has_value());
    const BountyTemplateBotData& imps = Required(templates->GetTemplate("imps"));
    // Both of the template's creatures are common, yet the rarity is listed a single time.
    EXPECT_EQ(imps.GetUnitRarities(campaign.content), std::vector<Rarity>{Rarity::Common}) << "each rarity once";
    EXPECT_EQ(templates->GetTemplate("dragons"), nullptr);
    ASSERT_TRUE(CrusadeLevelsBotDataLoader::Load().has_value());
    EXPECT_FLOAT_EQ(Required(CrusadeLevelsBotDataLoader::Load()->GetLevel("crusade_imps")).sacrificeTarget, 4);

    // For this program `levelIds` names the bounty template, not a level of the campaign.
    const auto tester = GameTester::RunWithConfig(
        R"({"program": "BountyTemplatePowerContribution", "dryrun": true, "numRuns": 100, "capBattles": 120,
            "locationIds": ["world1_ms_0010"], "levelIds": ["imps"]})");
    EXPECT_EQ(tester->BattlesPlayed(), 120);
    const std::string line = Read("level_power_contributions.csv");
    // The expected figure comes to 15 - 7 = 8, so the line has to begin with `imps`, a tab and 8.
    EXPECT_TRUE(line.starts_with(fmt::format("imps\t{}\t", 1200 / 80 - 7))) << line;
    EXPECT_EQ(GameTester::GetTestPowersForRarities({Rarity::Rare, Rarity::Epic}),
              (std::vector<int>{2100, 6400, 10800}));
}

// The configuration asks for the crusade `crusade_epic`, while the battles are fought on a
// separate one that the last check looks up under the name `bot`.
TEST_F(GameTesterTest, TheCrusadeProgramsMeasureSacrificesOnTheBotsOwnCrusade) {
    engine::Assets::AddFile("resources/Configs/bot_configs.json", R"({"crusadeLevelConfig": [
        {"crusadeLevelId": "crusade_imps", "sacrificeTarget": 2.8, "designedLevel": "world1_ms_0010_1"}]})");
    const struct {
        const char* program;
        int battles;
        const char* file;
    } cases[] = {{"CrusadeSacrifices", 50, "crusade_level_sacrifices.csv"},
                 {"CrusadePowerScaling", 300, "crusade_level_scaling.csv"}};
    // The two programs write to different files, so the folder need not be emptied between them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const auto tester = GameTester::RunWithConfig(fmt::format(
            R"({{"program": "{}", "dryrun": true, "numRuns": 100, "capBattles": {}, "crusadeProgressId": "crusade_epic",
                "locationIds": ["world1_ms_0010"], "levelIds": ["crusade_imps"]}})",
            c.program, c.battles));
        EXPECT_EQ(tester->BattlesPlayed(), c.battles);
        const std::string line = Read(c.file);
        EXPECT_TRUE(line.starts_with("crusade_imps\t")) << line;
    }
    EXPECT_NE(campaign.player.crusades.GetCrusade("bot", false), nullptr) << "the bots' crusade is the record's";
}

// The corrected level is the mean level times target over mean sacrificed: 30 * 4 / 2 = 60. The
// division is why a mean of zero needs a case of its own.
TEST(GameTester, ACrusadeLevelIsCorrectedByItsShareOfTheTargetUnlessNothingWasSacrificed) {
    const struct {
        float meanLevel;
        float target;
        float meanSacrificed;
        int corrected;
    } cases[] = {
        {30, 4, 2, 60},     // half the target: twice the level
        {30, 4, 8, 15},     // twice the target: half the level
        {30.4F, 4, 4, 30},  // on target: the level played, rounded
        {30.4F, 4, 0, 30},  // nothing sacrificed: left as played, not divided by zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanSacrificed);
        EXPECT_EQ(GameTester::GetCorrectedCrusadeLevel(c.meanLevel, c.target, c.meanSacrificed), c.corrected);
    }
}

TEST_F(GameTesterTest, ACrusadeTierIsValidatedEncounterByEncounter) {
    // Epic creatures for the crusade's epic encounters, and its base level for its battles.
    for (const UnitType* type : {&campaign.battle.red, &campaign.battle.yellow, &campaign.battle.green}) {
        UnitTypeConfig& epic = campaign.content.Add(campaign.content.units, "epic_" + type->data.id);
        // The colour is taken over from the common creature, so the epic ones cover the same three
        // colours under new ids.
        epic.element = campaign.content.GetUnit(type->data.id)->element;
        epic.rarity = Rarity::Epic;
        epic.visuals = type;
        campaign.content.playerUnits.push_back(&epic);
    }
    CrusadeConfiguration crusades;
    crusades.crusadeBaseLevel = campaign.level;
    // The universe is given only the address of this local object, so the object has to live until
    // the batch has ended.
    campaign.battle.universe.crusadeConfiguration = &crusades;

    const auto tester = GameTester::RunWithConfig(
        R"({"program": "ValidateCrusadeTier", "dryrun": true, "numRuns": 1, "crusadeProgressId": "crusade_epic",
            "crusadeTierFrom": 0, "crusadeTierTo": 0})");
    // Both ends of the tier range are included, so 0 to 0 means one tier. Its two sets of three
    // encounters, at one run each, make 6 battles.
    EXPECT_EQ(tester->BattlesPlayed(), 6) << "the three encounters of each of the tier's two sets";
    const std::string line = Read("crusade_tier_results.csv");
    EXPECT_TRUE(line.starts_with("crusade_epic\t0\t6\t\t0.00\t")) << line;
    // The whole tier is summed up in a single line, not one for each encounter.
    EXPECT_EQ(std::ranges::count(line, '\n'), 1);
}

// Reads and parses the built-in configuration without playing anything, so a mistake in that
// resource shows up here quickly.
TEST(GameTesterConfig, TheCampaignBotsConfigurationWalksTheWholeCampaign) {
    const std::optional<std::string> text = engine::Resources::ReadText(GameTester::kCampaignBotConfig);
    ASSERT_TRUE(text.has_value());
    const auto config = FromJson<GameTesterConfig>(*text, {.strict = true});
    EXPECT_TRUE(config.allCampaignLocations);
    EXPECT_TRUE(config.validateReplay);
    EXPECT_EQ(config.timeoutMs, 12000);
    EXPECT_EQ(config.aiDifficulty, BotType::Hard);
}

// The call returns only once the run is over, so the returned tester is already at rest and its
// results are complete.
TEST_F(GameTesterTest, TheDebugMenusCampaignBotPlaysTheBuiltInRunToItsEnd) {
    const std::unique_ptr<GameTester> tester = GameTester::RunCampaignBot();
    ASSERT_NE(tester, nullptr);
    EXPECT_FALSE(tester->IsRunning());
    EXPECT_GT(tester->BattlesPlayed(), 0);
    EXPECT_EQ(tester->GetResults().size(), static_cast<size_t>(tester->BattlesPlayed()));
    EXPECT_TRUE(std::filesystem::exists("tools_output/game_tester_results.csv"));
    // The game's log has a line for each battle and the batch's summary.
    EXPECT_TRUE(TestLog::Contains("[1] world1_ms_0010_1 "));
    EXPECT_TRUE(TestLog::Contains(fmt::format("{} battles, ", tester->BattlesPlayed())));
    EXPECT_TRUE(TestLog::Contains(", longest empty-board run: "));
}

TEST(BatchFigures, SumUpEachLevelAndTheBatchWithTheTurnsToWinAndTheLongestEmptyBoardRun) {
    Level first;
    first.data.id = "first";
    Level second;
    second.data.id = "second";
    // Builds the result of a finished battle. It stores only the level's address, so the levels
    // above have to outlive the results.
    const auto played = [](const Level& level, bool won, int turns, int emptyRun) {
        LevelTestResult result;
        result.level = &level;
        result.timeMs = 100;
        result.longestEmptyBoardRun = emptyRun;
        result.gameResult = std::make_shared<GameEndData>();
        result.gameResult->endReason = won ? GameEndData::LevelEndReason::Win : GameEndData::LevelEndReason::Loss;
        result.gameResult->numberOfRoundsPlayed = turns;
        return result;
    };
    // Has no game result, which is what marks a battle as unplayable. Its turn count is taken from
    // `endTurn` instead.
    LevelTestResult unplayable;
    unplayable.level = &second;
    unplayable.endTurn = 3;

    BatchFigures figures;
    for (const LevelTestResult& result : {played(first, true, 12, 1), played(second, false, 30, 4),
                                          played(first, true, 15, 0), played(second, true, 20, 2), unplayable}) {
        figures.Add(result);
    }
    EXPECT_EQ(BatchFigures::BattleLine(2, played(second, false, 30, 4)),
              "[2] second lost in 100 ms, turns played: 30, longest empty-board run: 4");
    EXPECT_EQ(BatchFigures::BattleLine(5, unplayable), "[5] second unplayable in 0 ms, 3 turns");
    // The first level's wins took 12 and 15 turns, so their median is 13.5. The second level
    // counts the unplayable battle too, which makes 1 win in 3, but its median comes from the one
    // win of 20 turns. The longest empty-board run, 4, comes from a lost battle, so losses count
    // there.
    EXPECT_EQ(figures.LevelLines(),
              (std::vector<std::string>{
                  "first: 2 battles, 2 wins (100.0%), median turns to win: 13.5, longest empty-board run: 1",
                  "second: 3 battles, 1 wins (33.3%), median turns to win: 20.0, longest empty-board run: 4"}));
    // The batch's median is taken over all wins together: 12, 15 and 20 give 15.0. It is not
    // worked out from the medians of the levels.
    EXPECT_EQ(figures.BatchLine(BotType::Dumb),
              "5 battles, 3 wins (60.0%), median turns to win: 15.0, longest empty-board run: 4, player bot Dumb");

    BatchFigures one;
    one.Add(played(first, false, 9, 0));
    EXPECT_TRUE(one.LevelLines().empty()) << "a batch of one level has its summary alone";
    // With no win there is nothing to take a median of, and the line shows 0.0.
    EXPECT_EQ(one.BatchLine(BotType::Hard),
              "1 battles, 0 wins (0.0%), median turns to win: 0.0, longest empty-board run: 0, player bot Hard");
}

TEST(GuildBossBotData, CountsAndFindsEncountersAcrossTheSetsOfATier) {
    GuildBossBotData data;
    for (const auto& [tier, encounters] : {std::pair{2, 3}, {1, 5}, {2, 4}}) {
        // The new set is already counted in `allSets.size()` when the ids are made, so sets are
        // numbered from 1 in them. The reference is good only until the next `emplace_back`.
        CurrentGuildBossSetDto& set = data.allSets.emplace_back();
        set.tier = tier;
        for (int index = 0; index < encounters; ++index) {
            set.encounters.push_back({.encounterId = tier * 100 + static_cast<int>(data.allSets.size()) * 10 + index});
        }
    }
    EXPECT_EQ(data.GetNumEncountersInTier(2), 7);
    // Indexes run on across the sets of one tier and pass over other tiers. Tier 2 holds 210, 211,
    // 212 and then 230 to 233, so index 4 is 231.
    EXPECT_EQ(Required(data.GetEncounterDto(2, 4)).encounterId, 231) << "the second of the second set";
    // Index 7 is one past the tier's seven encounters, and tier 3 has no set; both give null
    // instead of failing.
    EXPECT_EQ(data.GetEncounterDto(2, 7), nullptr);
    EXPECT_EQ(data.GetEncounterDto(3, 0), nullptr);

    GuildBossEncounterProgressionData record;
    record.enemyHpLeft = 300;
    const GuildBossEncounterDto dto{.levelIncreasePerTurnPercent = 7};
    // A second argument of zero leaves the health as the player's record has it, while a positive
    // one below replaces it.
    EXPECT_EQ(GuildBossBotData::GetGuildBossEncounter(record, 0, 2, dto)->currentHp, 300);
    const auto unbeatable = GuildBossBotData::GetGuildBossEncounter(record, 1000000, 2, dto);
    EXPECT_EQ(unbeatable->currentHp, 1000000);
    EXPECT_EQ(unbeatable->setId, "bot_dummy");
    EXPECT_EQ(unbeatable->battleConfig->encounterLevelIncreasePerTurnPercent, 7);
}

TEST_F(GameTesterTest, AResultLineHasItsColumnsInOrder) {
    const auto unit = [&](const char* id) {
        return Required(UnitConfig::CreateFixed(campaign.content.GetUnit(id), 2, 3, 4));
    };
    // Green is put first on purpose: the line has to come out in colour order, not in the order of
    // the team.
    const std::vector<UnitConfig> team = {unit("green_imp"), unit("red_imp")};
    // The last two figures stand in the opposite order to the arguments of `CreateFixed`: 3, 4
    // there is 4, 3 here.
    const std::string red = "red_imp|2|4|3\t";
    const std::string green = "green_imp|2|4|3\t";
    // A unit's text is filled up to 23 characters, its own tab included. The red one has 14 and
    // gets 9 spaces, the green one 16 and gets 7. A colour without a unit is a lone tab.
    EXPECT_EQ(GameTesterStringHelper::GetUnitsCsv(team, false, campaign.content),
              red + std::string(23 - red.size(), ' ') + "\t" + "\t" + green + std::string(23 - green.size(), ' ') +
                  "\t" + "\t")
        << "red and green in colour order, yellow and purple bare";

    const struct {
        int64_t timeMs;
        const char* field;
    } times[] = {{57, "57  \t"}, {999, "999 \t"}, {1234, "1234\t"}};
    // The time is filled up to four characters, so 57 gets two spaces and 1234 none.
    for (const auto& t : times) {
        SCOPED_TRACE(t.timeMs);
        LevelTestResult result;
        result.timeMs = t.timeMs;
        result.gameResult = std::make_shared<GameEndData>();
        result.gameResult->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
        result.gameResult->gameRoundValues.battleConfig->levelId = "tiny";
        result.validationDone = true;
        // The replay check passed but the scores differ, which has to show as its own verdict and
        // not as `ok`.
        result.validationResult = {.validationSuccessful = true, .scoresIdentical = false};
        const std::string line = GameTesterUtils::GetResultLine(result, 7, team, {}, campaign.content);
        EXPECT_TRUE(line.starts_with(std::string("SCORE DIFF\t") + t.field)) << line;
        EXPECT_NE(line.find("\ttiny\t0\t0\t0\tWIN \t"), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("\t7\t" + std::string(23, ' ') + "\t\t\t\t\n")) << "the enemy's level and no units";
    }
}

TEST(GameTesterResults, WindowsCountOnlyEndedBattlesAndAverageNothingAsZero) {
    GameTesterResults window;
    LevelTestResult unplayed;
    // The second argument is the size of the window. This battle has no result, so the percentages
    // stay at zero instead of dividing by the number of ended battles.
    window.Add(unplayed, 3);
    EXPECT_EQ(window.winPercent, 0);
    EXPECT_EQ(window.averageHpLeftOnWin, 0);

    LevelTestResult win;
    win.gameResult = std::make_shared<GameEndData>();
    win.gameResult->playerHpLeft = 10;
    win.teamPower = 100;
    LevelTestResult loss = win;
    // Copying `win` copied only the pointer to its game result. Without a new object here, the
    // lines below would turn the win into a loss as well.
    loss.gameResult = std::make_shared<GameEndData>();
    loss.gameResult->endReason = GameEndData::LevelEndReason::Loss;
    loss.gameResult->enemyHpLeft = 4;
    loss.teamPower = 200;
    window.Add(win, 3);
    window.Add(loss, 3);
    window.Add(win, 3);
    // Four battles were added to a window of three, so the unplayed one has gone and win, loss,
    // win remain.
    EXPECT_EQ(window.results.size(), 3u) << "the oldest is dropped";
    // Two of three is cut down to 66 and one of three to 33, so the two need not add up to 100.
    // The mean power, 400 / 3, is cut to 133 in the same way.
    EXPECT_EQ(window.winPercent, 66);
    EXPECT_EQ(window.losePercent, 33);
    EXPECT_EQ(window.avgTeamPower, 133);
    // Each average is taken over its own kind of battle: 10 over the two wins, 4 over the single
    // loss.
    EXPECT_FLOAT_EQ(window.averageHpLeftOnWin, 10);
    EXPECT_FLOAT_EQ(window.averageEnemyHpLeftOnLoss, 4);
    EXPECT_EQ(GameTesterStringHelper::GetBatchString(&window),
              "3games: 66% wins. 33% losses. 10 avg HP left on win 4 avg enemy HP left on loss");

    window.Clear();
    EXPECT_TRUE(window.results.empty());
    EXPECT_EQ(window.avgTeamPower, 133) << "kept";
}

TEST_F(GameTesterTest, TheBossArenaValidationMeasuresEachFightAtFiveSharesOfItsPower) {
    campaign.content.standardLocations.bossEvent = campaign.location;
    auto fight = std::make_shared<LiveEventEncounterProgressionData>();
    fight->levelId = campaign.level->data.id;
    fight->level = campaign.level;
    fight->power = 1000;
    GameTesterConfig config;
    config.program = BotProgram::BossArenaValidation;
    config.dryrun = true;
    GameTester tester(config);
    // The fight is handed over before `Go`, which then plays the whole validation before it
    // returns.
    tester.SetEventEncounters({fight});

    tester.Go();

    EXPECT_FALSE(tester.IsRunning());
    // Five powers with 35 battles each, 175 in all.
    EXPECT_EQ(tester.BattlesPlayed(), 5 * 35);
    const std::string lines = Read("boss_arena_results.csv");
    ASSERT_EQ(std::ranges::count(lines, '\n'), 5) << lines;
    size_t at = 0;
    // The fight's power is 1000, so these are 65, 85, 100, 125 and 150 percent of it.
    for (const int power : {650, 850, 1000, 1250, 1500}) {
        SCOPED_TRACE(power);
        // Each search starts where the last one matched, so the lines have to stand in rising
        // order of power. Once one is missing, the later searches start past the end and fail too.
        at = lines.find(fmt::format("{}\t1000\t{}\t", campaign.level->data.id, power), at);
        EXPECT_NE(at, std::string::npos) << lines;
    }
}

TEST_F(GameTesterTest, ABountysFixedEncountersAreMeasuredOneAfterTheOther) {
    campaign.content.standardLocations.bounty = campaign.location;
    GameTesterConfig config;
    config.program = BotProgram::ValidateBounty;
    config.dryrun = true;
    config.playerTeam.autoTeam = true;
    GameTester tester(config);
    // Both encounters are made from the same index, yet each is measured by itself: 65 battles and
    // one line apiece.
    tester.SetFixedBountyEncounters("bounty_common_rare", {campaign.MakeEncounter(0), campaign.MakeEncounter(0)});

    tester.Go();

    EXPECT_EQ(tester.BattlesPlayed(), 2 * 65);
    const std::string lines = Read("level_powers.csv");
    EXPECT_EQ(std::ranges::count(lines, '\n'), 2) << lines;
}

TEST_F(GameTesterTest, TheToolSceneRunsTheBatchOfItsFolderQuitsOnceItIsOverAndRunsAgainOnR) {
    folder.Write("bot_run_config.json", R"({"locationIds": ["world1_ms_0010"], "numRuns": 2, "dryrun": true})");
    // The command line is global, so the test clears it again at its end.
    engine::CommandLine::Set({"-gameConfigVariation", "hard"});
    GameTesterComponent& tool = engine::Node::Create("GameTester").AddComponent<GameTesterComponent>();

    engine::FrameLoop::Step();
    EXPECT_EQ(tool.Text(), "Trying to exit fullscreen\nGameConfig Variation: hard\n") << "the root first";
    // The second frame plays the whole batch. The summary and the request to quit follow only in
    // the third, which is why quitting is still refused here.
    engine::FrameLoop::Step();
    ASSERT_NE(tool.GetGameTester(), nullptr);
    EXPECT_EQ(tool.GetGameTester()->BattlesPlayed(), 2);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    engine::FrameLoop::Step();
    // A line for each battle, and the batch's summary once it is over, each with the longest run of turns that began
    // before an empty enemy board.
    const std::string battle =
        "world1_ms_0010_1 (won|lost) in [0-9]+ ms, turns (to win|played): [0-9]+, "
        "longest empty-board run: 0\n";
    // The dry run makes up who wins, so the pattern leaves the number of wins open. The doubled
    // backslashes reach the regular expression as single ones and make the brackets literal.
    const std::string summary =
        "2 battles, [0-2] wins \\([0-9.]+%\\), median turns to win: [0-9.]+, "
        "longest empty-board run: 0, player bot Hard\n";
    EXPECT_THAT(tool.Text(), testing::ContainsRegex("Cleaning tools_ouput folder\nRunWithConfig\n\\[1\\] " + battle +
                                                    "\\[2\\] " + battle + summary + "Done\n$"));
    EXPECT_TRUE(engine::Application::IsQuitRequested());

    // Another batch, in a folder cleaned again.
    folder.Write("tools_output/pvp_winrate.csv", "left over");
    // One frame takes up the key and cleans the folder and the next plays the batch. The text
    // therefore ends with the second battle, without a summary, which would need a third frame.
    TestInput::PressKey(engine::KeyCode::R);
    engine::FrameLoop::Step();
    engine::FrameLoop::Step();
    EXPECT_THAT(tool.Text(), testing::ContainsRegex("Restart\nCleaning tools_ouput folder\nRunWithConfig\n\\[1\\] " +
                                                    battle + "\\[2\\] " + battle + "$"));
    EXPECT_FALSE(std::filesystem::exists("tools_output/pvp_winrate.csv"));
    engine::CommandLine::Set(std::vector<std::string>{});
}

TEST_F(GameTesterTest, TheToolSceneWithoutAReadableConfigurationSaysSoAndQuits) {
    folder.Write("bot_run_config.json", R"({"numRuns": "many"})");
    TestLog::AllowErrors("Failed to parse game tester config:");
    GameTesterComponent& tool = engine::Node::Create("GameTester").AddComponent<GameTesterComponent>();

    // As many frames as a good run needs to start, play and finish. The unreadable number makes
    // `RunWithConfig` throw, and the component has to turn that into text and still quit, so a
    // scripted run does not hang.
    engine::FrameLoop::StepFrames(3);

    EXPECT_EQ(tool.GetGameTester(), nullptr);
    EXPECT_NE(tool.Text().find("Failed, GameTester.RunWithConfig returned null.. or worse"), std::string::npos)
        << tool.Text();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
}  // namespace grix
