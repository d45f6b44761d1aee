/*
 * Has the easy bot record the campaign's first battles afresh for two seeds, then runs each
 * recorded replay through the validator. The recorder takes its content and its bot from the
 * fixture's game config, and its list must be as long as kFirstLocations before any recording is
 * looked at.
 */
#include <gtest/gtest.h>

#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/tuning/AiConfig.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/CampaignReplays.h"
#include "tools/headless/ReplayValidator2.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

class CampaignReplaysTest : public HeadlessPackageTest {};

// The first places have lessons, which the bots play around: what they record must still replay as it was played.
TEST_F(CampaignReplaysTest, TheFirstBattlesRecordedNowReplayTickForTickWithTheirSnapshots) {
    const AiConfig* bot = root->gameConfig->GetAiConfig("ai_easy", false);
    ASSERT_NE(bot, nullptr);
    for (const int seed : {5, 6}) {
        const std::vector<CampaignReplays::Recording> recordings =
            CampaignReplays::Record(*root->gameConfig, *bot, seed, 120000);
        ASSERT_EQ(recordings.size(), std::size(CampaignReplays::kFirstLocations));
        for (const CampaignReplays::Recording& recording : recordings) {
            SCOPED_TRACE(testing::Message() << recording.locationId << ", seed " << seed);
            // A recording without a replay says why in its problem text. The assertion ends the
            // whole test, later recordings and seeds included, because the lines below dereference
            // the replay.
            ASSERT_NE(recording.replay, nullptr) << recording.problem;
            ASSERT_TRUE(recording.replay->HasSnapshots());
            ReplayValidator2 validator;
            EXPECT_TRUE(validator.Validate(recording.replay)) << validator.DescribeFailure();
            EXPECT_TRUE(validator.GetValidationResult().scoresIdentical);
            EXPECT_GT(validator.GetSteps(), 0);
        }
    }
}

}  // namespace
}  // namespace grix
