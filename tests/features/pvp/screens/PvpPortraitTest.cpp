/*
 * Puts a portrait built from its template on an active screen, feeds it through Init and reads the
 * rating label and the image back. An encounter gives the rating itself and the picture through
 * its match, while a leaderboard player brings its own rating. The fixture owns the picture, so
 * comparing sprite addresses is enough to tell that the right one arrived.
 */
#include <memory>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/pvp/screens/PvpPortrait.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class PvpPortraitTest : public testing::Test {
protected:
    PvpPortraitTest() {
        TestScreen& screen = menus.AddScreen("Portraits");
        screen.GetNode().SetActive(true);
        Node& node =
            engine::Instantiate(Required(engine::Assets::Load<Node>("ui/pvp/pvp_portrait.xml")), &screen.GetNode());
        portrait = &Required(node.GetComponent<PvpPortrait>());
    }

    // Members are built in this order: the menus need the progression that Make returns, and the
    // constructor body needs the menus.
    TestProgression progression;
    TestMenus menus{progression.Make()};
    PvpPortrait* portrait = nullptr;
    engine::Sprite picture;
};

TEST_F(PvpPortraitTest, AnOpponentShowsTheMatchsPictureAndTheEncountersRating) {
    PvpEncounter encounter;
    encounter.match = std::make_shared<PvpMatch>();
    encounter.match->opponentAvatar = &picture;
    encounter.opponentRating = 1240;

    portrait->Init(&encounter);
    EXPECT_EQ(portrait->ratingText->Text(), "1240");
    EXPECT_EQ(portrait->portrait->GetSprite(), &picture);

    // The cast gives the null a type, which picks the encounter overload of Init. The label still
    // holds 1240 from the call above, so a cleared label would be noticed.
    portrait->Init(static_cast<const PvpEncounter*>(nullptr));
    EXPECT_EQ(portrait->ratingText->Text(), "1240") << "without an encounter nothing changes";
}

TEST_F(PvpPortraitTest, ARankedPlayerShowsTheRatingAndTheAvatarOrNoPicture) {
    PvpLeaderboardPlayer player;
    player.rating = 870;
    portrait->Init(player);
    EXPECT_EQ(portrait->ratingText->Text(), "870");
    // The player was given no avatar, so the image has to end up without a sprite.
    EXPECT_EQ(portrait->portrait->GetSprite(), nullptr);
}

}  // namespace
}  // namespace grix
