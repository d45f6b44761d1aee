#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/math/Rect.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/liveevents/screens/festival/FestivalPlayerPanel.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

// The player's panel of the festival grounds at a phone's width, with what the player's place earns today as the
// panel makes it (the menu setup's item icon, at its own size): the reward stands in its column under its caption,
// clear of the score bar's reward below, where it came out over both.
TEST(FestivalPlayerPanel, TheDailyRewardOfThePlaceStandsUnderItsCaptionClearOfTheScoreBar) {
    UiStage stage;
    stage.ShowXml(
        R"(<Column size="516 240"><Include name="Player" src="ui/liveevents/festival/festival_player_panel.xml"/></Column>)");
    const FestivalPlayerPanel& panel = Required(stage.Find("Player").GetComponent<FestivalPlayerPanel>());
    panel.noDailyRewardGroup->SetActive(false);
    panel.dailyRewardGroup->SetActive(true);
    Node& reward = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/widgets/item_icon.xml")),
                                       panel.dailyRewardsRoot.Get());
    engine::FrameLoop::Step();

    const Rect icon = stage.ScreenRect(reward);
    const Rect column = stage.ScreenRect("Daily");
    constexpr float kRounding = 0.5f;
    EXPECT_GE(icon.x, column.x - kRounding);
    EXPECT_LE(icon.Max().x, column.Max().x + kRounding);
    EXPECT_LE(icon.Max().y, column.Max().y + kRounding) << "within the panel's first line";
    EXPECT_FALSE(icon.Overlaps(stage.ScreenRect("ScoreBar")));
}

}  // namespace
}  // namespace grix
