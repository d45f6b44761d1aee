/*
 * Drives two guild challenge widgets on a test stage and reads back what they show. The chest bar,
 * built from its real layout file, is checked for its numbers, its participation text and the
 * divider nodes under its segmented bar. The pending widget, built from inline markup, is checked
 * for whether its content is active as a round starts and ends. Each test makes its own stage, so
 * no state passes between them.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildchallenge/screens/GuildChallengeMatchPendingWidget.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/ActiveGameRounds.h"
#include "progress/guild/GuildProgressionData.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"

namespace grix {
namespace {

TEST(GuildChallengeScoreRewardChestProgressBar, ShowsAnEmptyBarWithoutAGuildAndASegmentForAChestOfNoScore) {
    UiStage stage;
    Node& node = stage.Show("ui/guildchallenge/chest_progress_bar.xml");
    auto& bar = Required(node.GetComponent<GuildChallengeScoreRewardChestProgressBar>());
    GuildProgressionData noGuild;
    MenuSetup menuSetup;

    bar.ShowLastResultGuildPoints(noGuild, menuSetup, false, "GuildChallengeMenu");
    EXPECT_EQ(bar.CurrentProgress(), 0);
    EXPECT_EQ(bar.MaxProgress(), 20);
    EXPECT_EQ(bar.participationText->Text(), "0%");
    EXPECT_TRUE(bar.spinner->IsActive()) << "no chest to show";

    // A maximum of 0 is raised to 1, so the bar still has one segment, while the participation of
    // 55 is shown as given.
    bar.Show(3, 0, nullptr, 55);
    EXPECT_EQ(bar.MaxProgress(), 1);
    EXPECT_EQ(bar.Participation(), 55);
    EXPECT_EQ(bar.participationText->Text(), "55%");
}

TEST(GuildChallengeScoreRewardChestProgressBar, AShowOfTheSameChestKeepsItsDividersAndANewSizeMakesThemAnew) {
    UiStage stage;
    Node& node = stage.Show("ui/guildchallenge/chest_progress_bar.xml");
    auto& bar = Required(node.GetComponent<GuildChallengeScoreRewardChestProgressBar>());
    Node& dividers = Required(Required(bar.segmentedProgressBarHolder->Get<SegmentedProgressBar>()).dividerRoot.Get());

    bar.ShowProgress(3, 20);
    ASSERT_EQ(dividers.ChildCount(), 20);
    // The address is kept because the count alone, 20 before and after, could not tell reused
    // dividers from new ones.
    const Node* first = &dividers.GetChild(0);
    bar.ShowProgress(5, 20);
    EXPECT_EQ(bar.CurrentProgress(), 5);
    ASSERT_EQ(dividers.ChildCount(), 20);
    EXPECT_EQ(&dividers.GetChild(0), first) << "the reopen makes no dividers";

    bar.ShowProgress(5, 30);
    // The 30 dividers are counted only after a frame has run, whereas the first 20 are counted
    // straight after the call.
    engine::FrameLoop::Step();
    EXPECT_EQ(dividers.ChildCount(), 30);
}

TEST(GuildChallengeMatchPendingWidget, ShowsWhileAChallengeRoundIsUnderWay) {
    UiStage stage;
    Node& node = stage.ShowXml(R"(<GuildChallengeMatchPendingWidget with="Rect" content="#Content">
        <Node name="Content" with="Rect"/></GuildChallengeMatchPendingWidget>)");
    auto& widget = Required(node.GetComponent<GuildChallengeMatchPendingWidget>());
    UserProgressionData record;

    widget.Init(record);
    EXPECT_FALSE(widget.content->IsActive());
    record.activeGameRounds.Start("round-1", DateTime::FromUnixMilliseconds(1700000000000));
    // Refresh takes no argument: the widget has to see the new round through the record given to
    // Init.
    widget.Refresh();
    EXPECT_TRUE(widget.content->IsActive());
    record.activeGameRounds.End("round-1");
    widget.Refresh();
    EXPECT_FALSE(widget.content->IsActive()) << "gone on the frame the round ends";
}

}  // namespace
}  // namespace grix
