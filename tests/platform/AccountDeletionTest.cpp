/*
 * Drives an account deletion through its states against a loopback back end, from the request
 * through the player's confirmation to acceptance, refusal or cancelling. The tests set the
 * record's state by hand to start midway, run the fixture until the event queue is empty, and then
 * look at the state, the number of saves and the requests sent.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "platform/consent/RightToBeForgottenProgression.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "support/logic/TestGameServices.h"

namespace grix {
namespace {

class AccountDeletion : public testing::Test {
protected:
    AccountDeletion() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        fixture.Run([&] { return fixture.client.Api().IsConnected(); });
    }

    int Sent(const std::string& type) {
        int count = 0;
        for (const LoopbackServer::Request& request : fixture.backEnd.Requests()) {
            // The quotes keep a longer type that contains this one from matching. A request counts
            // once, even if its body names the type twice.
            count += request.body.find("\"" + type + "\"") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    bool Idle() { return fixture.client.Api().GetGameEventQueueSize() == 0; }

    // The order matters: services and record refer into the fixture, and rtbf is built from both,
    // so each must be declared after what it uses.
    TestGameServices fixture;
    GameServices& services = fixture.Make();
    RightToBeForgottenProgressionData& record = fixture.test.player.rtbf;
    int saves = 0;
    RightToBeForgottenProgression rtbf{record, services, [this] { ++saves; }};
};

TEST_F(AccountDeletion, ARequestIsSentOnceHoweverOftenThePlayerAsks) {
    rtbf.RequestAccountDeletion();
    rtbf.RequestAccountDeletion();
    ASSERT_TRUE(fixture.Run([&] { return Idle(); }));

    EXPECT_EQ(record.state, RtbfState::REQUESTED);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Sent("REQUEST_ACCOUNT_DELETION"), 1);
}

TEST_F(AccountDeletion, AnAcceptedConfirmationEndsConfirmedAndARefusedOneAsksAgain) {
    record.state = RtbfState::SHOW_CONFIRMATION;
    rtbf.ConfirmAccountDeletionByPlayer(false);
    EXPECT_TRUE(record.confirmedByPlayer);
    ASSERT_TRUE(fixture.Run([&] { return Idle(); }));
    EXPECT_EQ(record.state, RtbfState::DELETION_CONFIRMED);

    record.state = RtbfState::SHOW_CONFIRMATION;
    record.confirmedByPlayer = false;
    fixture.backEnd.SetFailure("RTBF_CONFIRM_DELETION", "FAILURE");
    rtbf.ConfirmAccountDeletionByPlayer(false);
    ASSERT_TRUE(fixture.Run([&] { return Idle(); }));

    // Not locked behind the "removing user" dialog: the question comes back, to try again or cancel.
    EXPECT_EQ(record.state, RtbfState::SHOW_CONFIRMATION);
    EXPECT_FALSE(record.confirmedByPlayer);
    // Counted from here, because the steps above have saved as well.
    const int savesBefore = saves;
    rtbf.CancelAccountDeletionByPlayer();
    EXPECT_FALSE(record.state.has_value());
    EXPECT_EQ(saves, savesBefore + 1);
}

TEST_F(AccountDeletion, TheDeveloperResetOnlyUndoesAConfirmedDeletion) {
    rtbf.Cheat_ResetRightToBeForgotten();
    EXPECT_EQ(saves, 0);
    rtbf.Cheat_RequestRightToBeForgotten();
    EXPECT_EQ(record.state, RtbfState::SHOW_CONFIRMATION);
    // The confirmation is already showing, so the second request changes nothing and saves stays
    // at 1.
    rtbf.Cheat_RequestRightToBeForgotten();
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace grix
