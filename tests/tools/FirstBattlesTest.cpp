#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "battle/modes/GameEndData.h"
#include "core/math/GlobalRandom.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

/// A player who follows the lessons wins each of the first two battles in this many turns at most.
constexpr int kMostTurns = 10;
/// One place's sample of the battles' draws.
struct Sample {
    const char* location;
    int seed;
    int runs;
};

/// The back end draws each battle's seeds anew: a sample of draws for each place, among which the medium bot's walls
/// once stood across the whole front row, holding seven of the reinforcements' pool, until no creature was left to
/// call and the battle ran past its turns (the first's to 11 turns, the second's to 12).
constexpr Sample kPlaces[] = {{"world1_ms_0010", 54, 200}, {"world1_ms_0020", 76, 200}};

/// The first two places of the campaign, played by the medium bot, the lessons' pace, with the three creatures that a
/// new player starts with at their first rank and no hero spells, on the sample's own content.
class FirstBattles : public HeadlessPackageTest {
protected:
    std::vector<LevelTestResult> Play(const std::string& location, int runs) {
        return PlayBotRuns(fmt::format(R"({{"locationIds": ["{}"], "encounterIndex": 0, "numRuns": {},
                                     "aiDifficulty": "Medium", "enemyAiDifficulty": "Medium", "timeoutMs": 60000,
                                     "playerTeam": {{"heroLevel": 1, "predefinedUnits": [
                                       {{"unitId": "unit_bear", "rank": 1, "spellLevel": 0, "attackLevel": 1}},
                                       {{"unitId": "unit_landwight", "rank": 1, "spellLevel": 0, "attackLevel": 1}},
                                       {{"unitId": "unit_beaver_warrior", "rank": 1, "spellLevel": 0,
                                         "attackLevel": 1}}]}}}})",
                                       location, runs));
    }
};

TEST_F(FirstBattles, AreEachWonByTheStartCreaturesWithinTenTurnsWhateverTheDraws) {
    for (const auto& [location, seed, runs] : kPlaces) {
        SCOPED_TRACE(location);
        // Seeds of their own for the battles' draws, so that the same battles are played on every run.
        SeedGenerator::Initialize(seed);
        GlobalRandom::Initialize(seed);
        const std::vector<LevelTestResult> results = Play(location, runs);
        ASSERT_EQ(results.size(), static_cast<size_t>(runs));
        for (size_t run = 0; run < results.size(); ++run) {
            const LevelTestResult& result = results[run];
            ASSERT_NE(result.gameResult, nullptr);
            EXPECT_TRUE(result.gameResult->IsVictory());
            // The battle counts its turns from 0: the last one played is the count less one.
            EXPECT_LE(result.endTurn + 1, kMostTurns) << "the battle of run " << run;
        }
    }
}

}  // namespace
}  // namespace grix
