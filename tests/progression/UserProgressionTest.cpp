/*
 * Checks that a new player's start state is claimed while the progression is made, and only once.
 * Claims are counted as events in the client's queue, so nothing has to be sent or answered.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class UserProgressionTest : public testing::Test {
protected:
    UserProgressionTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    int StartStateClaims() {
        int claims = 0;
        for (const GameEvent& event :
             testProgression.services.client.Api().GetGameEventQueueProcessor().QueuedEvents()) {
            claims += event.gameEventType == "CLAIM_START_STATE" ? 1 : 0;
        }
        return claims;
    }

    TestProgression testProgression;
};

TEST_F(UserProgressionTest, ANewRecordClaimsItsStartStateOnceAndAClaimedOneNeverCallsBack) {
    // Make alone sets the flag and queues the claim; the test has not asked for it yet.
    UserProgression& progression = testProgression.Make();
    EXPECT_TRUE(testProgression.Player().claimedStartState);
    EXPECT_EQ(StartStateClaims(), 1);

    bool called = false;
    // The record is already claimed, so this call queues no second event and drops the callback. A
    // caller must not wait for it.
    progression.ClaimStartState([&](MaybeError) { called = true; });
    EXPECT_EQ(StartStateClaims(), 1);
    EXPECT_FALSE(called);
    EXPECT_NE(progression.encounterProgression.get(), nullptr);
}

}  // namespace
}  // namespace grix
