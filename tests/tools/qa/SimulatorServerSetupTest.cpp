/*
 * Checks the batch simulator at two levels: one test runs a whole guild-boss damage batch against
 * a back end started in the test, and the others call static list helpers of GameTester with
 * hand-made data. The batch test builds the rows it expects from the shared GuildBossBotData once
 * the run is over, and reads the results file only after the client has gone. The helper tests
 * need neither a client nor a server.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/files/ZTFileUtil.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "support/TestLog.h"
#include "support/tools/TestGrixServer.h"
#include "tools/headless/BotData.h"
#include "tools/headless/GameTester.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

namespace fs = std::filesystem;

/// Real seconds for the back end's answer and a batch of made-up battles, on a busy machine.
constexpr float kBatchSeconds = 120;

// Every guild-boss encounter that the back end hands out is measured once, tier by tier, as the raid's data has them,
// and the results land in the simulator's folder.
TEST(SimulatorServerSetup, TheGuildBossDamageProgramMeasuresEveryEncounterOfTheTiersThatTheBackEndHandsOut) {
    TestGrixServer backEnd;

    // Declared outside the client's block, so that the checks can run after the client has been
    // destroyed.
    bool started = false;
    bool over = false;
    std::vector<std::string> expected;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            // The tier range includes its end: 0 to 0 still measures tier 0.
            const std::unique_ptr<GameTester> tester = GameTester::RunWithConfig(
                R"({"program": "GuildDungeonDamage", "dryrun": true, "numRuns": 1, "tierFrom": 0, "tierTo": 0})");
            EXPECT_TRUE(tester->IsRunning()) << "waits for the back end's encounters";
            over = QaClient::StepUntil([&] { return !tester->IsRunning(); }, kBatchSeconds);
            const GuildBossBotData& botData = GuildBossBotData::Get();
            for (int encounter = 0; encounter < botData.GetNumEncountersInTier(0); ++encounter) {
                // Only the start of a row is known beforehand: tier, encounter index and level id.
                // The closing tab keeps a level id from matching a longer one that begins with it.
                expected.push_back(
                    fmt::format("0\t{}\t{}\t", encounter, botData.GetEncounterDto(0, encounter)->levelId));
            }
            // The bot data is shared by the process, so the sets are emptied before later tests
            // can find them.
            GuildBossBotData::Get().allSets.clear();
        }
    }
    // A missing file becomes an empty text, which the row count below then reports as 0 rows.
    const std::string lines = fs::exists("tools_output/guild_boss_results.csv")
                                  ? ZTFileUtil::ReadAllText(fs::path("tools_output/guild_boss_results.csv"))
                                  : std::string();

    ASSERT_TRUE(started);
    EXPECT_TRUE(over);
    // The first tier's sets: a boss and its crystals each.
    ASSERT_GE(expected.size(), 2u);
    // One line break per expected row also means that the file has no header line.
    EXPECT_EQ(static_cast<size_t>(std::ranges::count(lines, '\n')), expected.size()) << lines;
    // The search carries on from the last match, so the rows must stand in encounter order.
    size_t at = 0;
    for (const std::string& start : expected) {
        SCOPED_TRACE(start);
        at = lines.find(start, at);
        ASSERT_NE(at, std::string::npos) << lines;
        // An unbeatable enemy loses all it was dealt, and the made-up battles deal nothing.
        const size_t end = lines.find('\n', at);
        // The tab in front makes the whole last column match, so 11000000 would not pass.
        EXPECT_TRUE(lines.substr(at, end - at).ends_with("\t1000000")) << lines.substr(at, end - at);
    }
}

TEST(SimulatorServerSetup, ABountyIsValidatedFromItsFirstEncounterUpToItsLast) {
    std::vector<std::shared_ptr<Encounter>> all;
    for (int index = 0; index < 10; ++index) {
        all.push_back(std::make_shared<Encounter>(nullptr, nullptr, index));
    }
    // The end index is left out and both ends are clipped to the list: 2 to 5 takes 2, 3 and 4, 8
    // to 20 stops at 9, and -3 to 1 takes only 0.
    const struct {
        int indexFrom;
        int indexTo;
        std::vector<int> taken;
    } cases[] = {{2, 5, {2, 3, 4}}, {0, 0, {}}, {8, 20, {8, 9}}, {-3, 1, {0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} to {}", c.indexFrom, c.indexTo));
        std::vector<int> taken;
        for (const auto& encounter : GameTester::SliceBountyEncounters(all, c.indexFrom, c.indexTo)) {
            taken.push_back(encounter->encounterIndex);
        }
        EXPECT_EQ(taken, c.taken);
    }
}

std::shared_ptr<LiveEventEncounterProgressionData> Fight(const std::string& levelId, int power) {
    auto fight = std::make_shared<LiveEventEncounterProgressionData>();
    fight->levelId = levelId;
    fight->power = power;
    return fight;
}

TEST(SimulatorServerSetup, TheBossArenaTakesEachFightOfItsEventsOnceAndCutsTheListAsTheConfigurationSays) {
    auto liveEvent = std::make_shared<LiveEventProgressionData>();
    liveEvent->type = LiveEventType::Encounter;
    liveEvent->liveEventConfigId = "festival_boss_1";
    // The third fight repeats the first in level and power and is dropped, so three of the four
    // remain.
    liveEvent->encounters = {Fight("boss_a", 1000), Fight("boss_a", 2000), Fight("boss_a", 1000),
                             Fight("boss_b", 1000)};
    auto withoutFights = std::make_shared<LiveEventProgressionData>();
    withoutFights->type = LiveEventType::Encounter;
    auto season = std::make_shared<LiveEventProgressionData>();
    // A season's fights are passed over, so boss_c must not be counted.
    season->type = LiveEventType::Season;
    season->encounters = {Fight("boss_c", 1000)};

    // Announced before the call that logs it.
    TestLog::ExpectError("total of 3 encounters");
    const auto fights = GameTester::CollectEventEncounters({liveEvent, withoutFights, season});
    ASSERT_EQ(fights.size(), 3u);
    EXPECT_EQ(fights[1]->power, 2000) << "another power is another fight";
    EXPECT_EQ(fights[2]->levelId, "boss_b");

    std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> ten;
    for (int power = 0; power < 10; ++power) {
        ten.push_back(Fight("boss", power));
    }
    // Unlike the bounty slice, this cut keeps its end index, and it changes the list in place.
    GameTester::TrimEventEncounters(ten, 1, 3);
    std::vector<int> kept;
    for (const auto& fight : ten) {
        kept.push_back(fight->power);
    }
    EXPECT_EQ(kept, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace grix
