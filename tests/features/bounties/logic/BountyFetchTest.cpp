/*
 * Asks for bounties through the bounty logic and counts both the GET_BOUNTIES_2 events it queues
 * and the answers it reports through onGetBounties. The Bounties method builds the progression and
 * subscribes before a test asks, so the first answer is not missed. A test then runs the services
 * until an answer arrives.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/bounties/logic/BountyProgression.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// The bounty logic of the whole facade, asking a back end on loopback whose answers the test scripts.
class BountyFetch : public testing::Test, public Tracked {
protected:
    BountyFetch() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    BountyProgression& Bounties() {
        BountyProgression& bounties = *testProgression.Make().bountyProgression;
        bounties.onGetBounties.Subscribe(this, [this](bool success) { answers.push_back(success); });
        return bounties;
    }

    int Sent() const {
        // Counts what SentTypes shows at that moment: 1 while a fetch waits to be sent, 0 again
        // once it has been answered.
        int sent = 0;
        for (const std::string& type : testProgression.SentTypes()) {
            sent += type == "GET_BOUNTIES_2" ? 1 : 0;
        }
        return sent;
    }

    TestProgression testProgression;
    std::vector<bool> answers;
};

TEST_F(BountyFetch, TheFirstAskOfARunFetchesOnceAndLaterAsksAnswerFromTheRecord) {
    testProgression.services.backEnd.SetResponseData("GET_BOUNTIES_2", R"({"bounties":{}})");
    BountyProgression& bounties = Bounties();

    bounties.GetBounties(false, false);
    // Even with true as the first argument, an ask made during a fetch adds no second event.
    bounties.GetBounties(true, false);
    EXPECT_EQ(Sent(), 1) << "a fetch under way is not asked again";
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(testProgression.services.Run([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The services are not run after this ask, so the second answer has to come before GetBounties
    // returns.
    bounties.GetBounties(false, false);
    EXPECT_EQ(answers, (std::vector<bool>{true, true})) << "answered at once";
    EXPECT_EQ(Sent(), 0);
}

TEST_F(BountyFetch, ARefusedFetchIsReportedAndLeavesTheRecordAsItWas) {
    testProgression.services.backEnd.SetFailure("GET_BOUNTIES_2", "SERVER_ERROR");
    TestLog::AllowErrors("SERVER_ERROR");
    BountyProgression& bounties = Bounties();
    const size_t before = testProgression.Player().bounties.bounties.size();

    bounties.GetBounties(true, false);
    ASSERT_TRUE(testProgression.services.Run([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(testProgression.Player().bounties.bounties.size(), before);

    // The next ask may fetch again.
    bounties.GetBounties(true, false);
    // A refusal has to end the fetch under way; if it still counted as running, this ask would
    // send nothing, as in the test above.
    EXPECT_EQ(Sent(), 1);
}

}  // namespace
}  // namespace grix
