#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/leaderboards/screens/LeaderboardElement.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The sprite that a row's avatar place shows on top; none when the place is empty.
const engine::Sprite* PictureOf(const Node& row) {
    const auto images = Required(row.FindDescendant("Picture")).GetComponentsInChildren<engine::UiImage>();
    return images.empty() ? nullptr : images.back()->GetSprite();
}

// A festival's or a hero challenge's board lists a player who never chose an avatar with the portrait that every
// other board gives such a player, where its place stood empty.
TEST(LeaderboardElementLayoutTemplate, ARowWithoutAnAvatarWearsTheDefaultPortrait) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    TestMenus menus(progression.Make());
    for (const char* layout :
         {"ui/leaderboards/leaderboard_layout_event.xml", "ui/leaderboards/leaderboard_layout_event_top.xml",
          "ui/leaderboards/leaderboard_layout_hero_challenge.xml",
          "ui/leaderboards/leaderboard_layout_hero_challenge_top.xml"}) {
        SCOPED_TRACE(layout);
        const auto& blueprint = Required(engine::Assets::Load<LeaderboardElementLayoutTemplate>(layout));
        LeaderboardElementLayoutTemplate& row = engine::Instantiate(blueprint, &menus.SafeCanvas());
        row.Setup(LeaderboardElementVisual{.mainHeaderTerm = "PLAYER38844"}, progression.services.universe,
                  menus.Menus().menuSetup, menus.Menus(), "test");
        engine::FrameLoop::Step();
        EXPECT_NE(PictureOf(row.GetNode()), nullptr);
    }
}

// Two players who never chose an avatar see each other as each sees itself, in the guild's chat and members, on the
// boards and in a duel: the player's own default portrait is the one that the others' devices show, where each
// device showed its own player with one animal and every other player with another.
TEST(LeaderboardElementLayoutTemplate, APlayerWithoutAnAvatarLooksTheSameOnItsOwnDeviceAsOnAnothers) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    const Universe& universe = BindToSampleLooks(progression.Content());
    const AvatarEntry* mine = universe.GetAvatarEntry("", true);
    const AvatarEntry* theirs = universe.GetAvatarEntry("", false);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->id, theirs->id);
    EXPECT_EQ(mine->sprite.Get(), theirs->sprite.Get());
}

}  // namespace
}  // namespace grix
