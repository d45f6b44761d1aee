/*
 * Drives a GameVictoryOutro, instantiated from its menu XML on an offscreen display, by stepping
 * the frame loop and reading its child nodes. One test follows a victory from Show through the
 * delay to self-closing; the other checks which portrait lands in which slot after a coin flip.
 * Each test builds its own instance, and expectations depend on the seconds stepped since Show.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/battle/hud/GameVictoryOutro.h"
#include "ui/UiTypes.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

TEST(GameVictoryOutro, AVictoryBannerAppearsAfterItsDelayAndClosesItselfOnceRead) {
    RegisterUiTypes();
    engine::Display::OpenOffscreen();
    GameVictoryOutro& outro =
        engine::Instantiate(Required(engine::Assets::Load<GameVictoryOutro>("ui/menus/game_victory_outro.xml")));
    const Node& banner = Required(outro.GetNode().FindDescendant("Banner"));
    const engine::Label& top =
        Required(Required(outro.GetNode().FindDescendant("TopText")).GetComponent<engine::Label>());
    const Node& name = Required(outro.GetNode().FindDescendant("NameText"));
    EXPECT_FALSE(outro.IsOpen());

    outro.Show(GameVictoryOutro::Event::Victory, "", "", 0.5f, true, nullptr, nullptr, false);
    EXPECT_TRUE(outro.IsOpen());
    EXPECT_FALSE(banner.IsActive()) << "the banner waits for its delay";
    // 0.6 s just outlasts the 0.5 s delay passed to Show.
    FrameLoop::StepSeconds(0.6f);
    EXPECT_TRUE(banner.IsActive());
    EXPECT_EQ(top.Text(), "You win!");
    EXPECT_FALSE(name.IsActive()) << "a victory names no one";

    // Brings the total to 2.7 s after Show, about 2.2 s past the delay, with no call to close it.
    FrameLoop::StepSeconds(2.1f);
    EXPECT_FALSE(outro.IsOpen());
    EXPECT_TRUE(outro.CanBeReleased());
}

TEST(GameVictoryOutro, ACoinFlipWithoutAvatarsShowsEachSidesOwnLookInItsSlot) {
    RegisterUiTypes();
    engine::Display::OpenOffscreen();
    GameVictoryOutro& outro =
        engine::Instantiate(Required(engine::Assets::Load<GameVictoryOutro>("ui/menus/game_victory_outro.xml")));
    // Looks the image up on every call, so it returns the sprite shown at that moment.
    const auto portrait = [&](const char* name) {
        return Required(Required(outro.GetNode().FindDescendant(name)).GetComponent<engine::UiImage>()).GetSprite();
    };
    // Read before any Show, since a coin flip can swap the two sprites.
    const engine::Sprite* player = portrait("WinnerPortrait");
    const engine::Sprite* opponent = portrait("LoserPortrait");
    // Two null sprites would compare equal in either order and prove nothing.
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);

    // Running false first means the true pass must also undo the swap.
    for (const bool playerStarts : {false, true}) {
        outro.Show(GameVictoryOutro::Event::CoinFlip, "3 moves", "You start", 0, playerStarts, nullptr, nullptr, false);
        FrameLoop::StepSeconds(1);
        EXPECT_EQ(portrait("WinnerPortrait"), playerStarts ? player : opponent) << playerStarts;
        EXPECT_EQ(portrait("LoserPortrait"), playerStarts ? opponent : player) << playerStarts;
        FrameLoop::StepSeconds(5);
    }
}

}  // namespace
}  // namespace grix
