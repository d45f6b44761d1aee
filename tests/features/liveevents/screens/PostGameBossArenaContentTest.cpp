#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/liveevents/screens/PostGameBossArenaContent.h"

namespace grix {
namespace {

using Row = PostGameBossArenaContent::DamageToLocalizedString;

TEST(PostGameBossArenaContent, TheHeaderFollowsTheResultUnlessTheDamageTableSaysOtherwise) {
    const std::vector<Row> headers = {{.minDamage = 100, .text = "big"}, {.minDamage = 500, .text = "huge"}};
    const std::vector<Row> subHeaders = {{.minDamage = 300, .text = "sub"}};
    const struct {
        bool won;
        bool newBest;
        bool scoreMode;
        int damage;
        std::string header;
        std::string subHeader;
    } cases[] = {
        {false, false, false, 50, "", "events/event_festival_scoremode_postgame_highscore_failed"},
        {false, true, false, 50, "events/event_festival_scoremode_postgame_highscore_new", ""},
        {true, false, false, 50, "boss_arena/boss_defeated",
         "events/event_festival_scoremode_postgame_highscore_failed"},
        // The last row reached wins, over the result's own term.
        {true, true, false, 600, "huge", "sub"},
        {false, false, false, 300, "big", "sub"},
        // Score mode does not look at the damage.
        {false, true, true, 600, "events/event_festival_scoremode_postgame_highscore_new", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won << c.newBest << c.scoreMode << " " << c.damage);
        const auto [header, subHeader] =
            PostGameBossArenaContent::HeaderTerms(c.won, c.newBest, c.scoreMode, c.damage, headers, subHeaders);
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(subHeader, c.subHeader);
    }
}

TEST(PostGameBossArenaContent, TheHealthCountsForAtMostASecond) {
    EXPECT_FLOAT_EQ(PostGameBossArenaContent::CountSeconds(5), 0.375f);
    EXPECT_FLOAT_EQ(PostGameBossArenaContent::CountSeconds(14), 1);
    EXPECT_FLOAT_EQ(PostGameBossArenaContent::CountSeconds(0), 0);
}

}  // namespace
}  // namespace grix
