/*
 * Checks the rules behind the post-game boss content: which text terms head it, how long its
 * health count runs and how its bar fills. The first two are static functions of plain values, so
 * their tests need no scene and no player. The bar is tested on the real XML contents: that test
 * builds a progression and a menu screen, instantiates both contents under the screen and reads
 * the fill straight after setting the progress.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/liveevents/screens/PostGameBossArenaContent.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

using Row = PostGameBossArenaContent::DamageToLocalizedString;

TEST(PostGameBossArenaContent, TheHeaderFollowsTheResultUnlessTheDamageTableSaysOtherwise) {
    // A row applies from its minDamage on, that value included: 300 damage passes the 100 row but
    // not the 500 one and gives "big", while it just reaches the sub header's 300. With 50 no row
    // is reached, so the terms that follow from won and newBest stand.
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

// Five points give 0.375 s, which is 0.075 s a point; 14 points would take 1.05 s and are cut to
// 1.
TEST(PostGameBossArenaContent, TheHealthCountsForAtMostASecond) {
    EXPECT_FLOAT_EQ(PostGameBossArenaContent::CountSeconds(5), 0.375f);
    EXPECT_FLOAT_EQ(PostGameBossArenaContent::CountSeconds(14), 1);
    EXPECT_FLOAT_EQ(PostGameBossArenaContent::CountSeconds(0), 0);
}

// The contents give their bars the damage that the boss has taken; the bar under the boss's health shows what is left
// of it, as the festival's own screen does: the boss arena's and the guild boss raid's.
TEST(PostGameBossArenaContent, TheBossHealthBarsFillWithTheHealthLeft) {
    TestProgression progression;
    TestMenus menus{progression.Make()};
    TestScreen& screen = menus.AddScreen("PostGame");
    screen.GetNode().SetActive(true);
    const struct {
        int healthLeft;
        float fill;
    } cases[] = {{2789, 2789.0f / 3000}, {0, 0}, {3000, 1}, {1400, 1400.0f / 3000}};

    for (const char* content :
         {"ui/liveevents/post_game_boss_arena_content.xml", "ui/guildboss/post_game_guild_boss_content.xml"}) {
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>(content)), &screen.GetNode());
        ProgressBar2& bar = Required(Required(node.Find("Hp/Bar/Fill")).GetComponent<ProgressBar2>());
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << content << " " << c.healthLeft);
            constexpr int kTotal = 3000;
            // With 2789 left the bar is told 211 of 3000 and must fill to about 0.93. One bar
            // serves all the cases in turn, so a fill must not depend on the one before it.
            bar.SetProgress(static_cast<float>(kTotal - c.healthLeft), kTotal, false, false);
            EXPECT_NEAR(bar.progressImage->FillAmount(), c.fill, 1e-4);
        }
    }
}

}  // namespace
}  // namespace grix
