/*
 * Follows the advertisement sequence on a full set of menus: ShowIn plays an opening and then
 * calls its callback, which stands for starting the video, and ShowOut ends the showing. Changes
 * are checked after at least one frame step. The second test watches how the wide offer popup is
 * hidden and restored around a showing.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/ads/screens/AdsSequence.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/StorePopupVisual.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// The sequence on the menus of a player of the sample game.
class AdsSequenceScreen : public testing::Test {
protected:
    // Declared before menus because the initializer below uses it, and members are built in order
    // of declaration. It is destroyed after them for the same reason.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus = [this] {
        // The sample content has to be loaded before Make() builds the player whose menus are
        // opened.
        SampleContent::Load(progression.Content());
        return std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &progression.Test().settings);
    }();
    AdsSequence& sequence = *menus->Menus().GetAdsSequence();
};

TEST_F(AdsSequenceScreen, TheInSequencePlaysOrIsSkippedAndTheVideoFollowsIt) {
    int videos = 0;

    sequence.ShowIn([&videos] { ++videos; });
    Step();
    EXPECT_TRUE(sequence.IsOpen());
    EXPECT_EQ(videos, 0) << "the video waits for the in-sequence";
    StepSeconds(1);
    EXPECT_EQ(videos, 1) << "once it has played";
    EXPECT_TRUE(sequence.GetNode().IsActive()) << "the curtain stays while the video plays";
    sequence.ShowOut();
    Step();
    EXPECT_FALSE(sequence.GetNode().IsActive());
    EXPECT_FALSE(sequence.IsOpen());

    // A second showing, skipped: the video starts at once, and only once.
    sequence.ShowIn([&videos] { ++videos; });
    Step();
    sequence.OnSkipButton();
    Step();
    EXPECT_EQ(videos, 2);
    // The skip has already called the callback. This second covers the time in which the opening
    // would have ended by itself, so a repeated call would show up as 3.
    StepSeconds(1);
    EXPECT_EQ(videos, 2);
    // A failed video closes it at once.
    sequence.Close();
    Step();
    EXPECT_FALSE(sequence.GetNode().IsActive());
}

TEST_F(AdsSequenceScreen, TheWideOfferPopupMakesWayForTheSequenceAndComesBackAfterIt) {
    MultiOfferPopup& well = *menus->Menus().GetMultiOfferWidePopup();

    // Without an open popup, a showing must not bring one up when it ends.
    sequence.ShowIn({});
    sequence.ShowOut();
    Step();
    EXPECT_FALSE(well.IsOpen()) << "a closed popup stays closed";

    well.Show("diamond_store_popup", StorePopupVisual{}, {});
    Step();
    ASSERT_TRUE(well.IsOpen());
    sequence.ShowIn({});
    Step();
    EXPECT_TRUE(well.IsHidden()) << "hidden while the sequence and its video play";
    // By now the opening is over and a video would be playing, but only ShowOut may bring the
    // popup back.
    StepSeconds(1);
    EXPECT_TRUE(well.IsHidden());
    sequence.ShowOut();
    Step();
    EXPECT_FALSE(well.IsHidden());
    // Hiding is not closing: the popup returns without a second call of Show.
    EXPECT_TRUE(well.IsOpen());
}

}  // namespace
}  // namespace grix
