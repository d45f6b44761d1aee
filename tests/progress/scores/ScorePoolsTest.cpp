/*
 * Exercises pools that total scores per contributor, through previews, resets and a save and
 * reload. The fixture binds one player to content with two pools, one summing and one keeping each
 * contributor's best, and the tests act through a reference into that player's data. A pool's
 * progress starts with its first contribution above zero and carries its own copy of the pool's
 * type.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loot/ScorePoolsConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

/// A player bound to content that has a summing pool and a best-counts pool.
class ScorePools : public testing::Test {
protected:
    ScorePools() {
        content.scorePools->scorePools["sum"] = {ScorePoolType::Sum};
        content.scorePools->scorePools["best"] = {ScorePoolType::Highest};
        data.InitModel(nullptr, content, settings);
    }

    // The content and settings stand before the data bound to them, so they outlive it; the
    // reference comes last because it points into that data.
    GameConfig content;
    Settings settings;
    UserProgressionData data;
    ScorePoolsProgressionData& pools = data.scorePools;
};

TEST_F(ScorePools, SumsOrKeepsTheBestOfEachContributor) {
    pools.ContributeScore(10, "sum", "event");
    pools.ContributeScore(5, "sum", "event");
    pools.ContributeScore(7, "sum", "quest");
    EXPECT_EQ(pools.GetScore("sum"), 22);
    // A sum ignores who contributes: 22 + 3 is 25 for a known name and a new one alike.
    EXPECT_EQ(pools.GetScoreAfterContribution(3, "sum", "event"), 25);
    EXPECT_EQ(pools.GetScoreAfterContribution(3, "sum", "newcomer"), 25);

    for (const int score : {10, 5, 12}) {
        pools.ContributeScore(score, "best", "event");
    }
    pools.ContributeScore(4, "best", "quest");
    EXPECT_EQ(pools.scorePools.at("best").contributors.at("event").entries.size(), 1);
    // The 12 replaced the 10 and the 5 was dropped, so the total is 12 + 4. A preview of 8 leaves
    // that at 16, while 20 would replace the 12 and give 24.
    EXPECT_EQ(pools.GetScore("best"), 16);
    EXPECT_EQ(pools.GetScoreAfterContribution(8, "best", "event"), 16);
    EXPECT_EQ(pools.GetScoreAfterContribution(20, "best", "event"), 24);
    EXPECT_EQ(pools.GetScore("sum"), 22) << "the preview changed nothing";
}

TEST_F(ScorePools, IgnoresWhatAddsNothingAndAnswersForUnknownPools) {
    pools.ContributeScore(0, "sum", "event");
    pools.ContributeScore(-3, "sum", "event");
    EXPECT_TRUE(pools.scorePools.empty());
    EXPECT_EQ(pools.GetScore("sum"), 0);
    EXPECT_EQ(pools.GetScoreAfterContribution(9, "sum", "event"), 9);
}

TEST_F(ScorePools, AResetPoolKeepsItsPlace) {
    pools.ContributeScore(6, "sum", "event");
    pools.ResetScorePool("sum");
    // Resetting a pool without progress must not create one, which the size of 1 below confirms.
    pools.ResetScorePool("none");
    ASSERT_NE(pools.scorePools.Find("sum"), nullptr);
    EXPECT_EQ(pools.GetScore("sum"), 0);
    EXPECT_EQ(pools.scorePools.size(), 1);
}

TEST_F(ScorePools, APoolKeepsTheTypeItWasSavedWith) {
    pools.ContributeScore(6, "best", "event");
    pools.ContributeScore(6, "sum", "event");
    const std::string saved = ToJson(pools, {.omitDefaults = true});

    content.scorePools->scorePools["best"] = {ScorePoolType::Sum};
    UserProgressionData loaded;
    ReadJson(saved, loaded.scorePools);
    // The saved pools are read first, so binding meets them already holding a type. Had "best"
    // followed the new content, 6 + 9 would give 15 rather than 9.
    loaded.InitModel(nullptr, content, settings);
    loaded.scorePools.ContributeScore(9, "best", "event");
    loaded.scorePools.ContributeScore(9, "sum", "event");
    EXPECT_EQ(loaded.scorePools.GetScore("best"), 9);
    EXPECT_EQ(loaded.scorePools.GetScore("sum"), 15);
    EXPECT_EQ(ToJson(loaded.scorePools.scorePools.at("best").scorePoolConfig.scorePoolType), "1");
}

}  // namespace
}  // namespace grix
