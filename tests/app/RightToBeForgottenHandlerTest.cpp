/*
 * Drives the account-deletion dialogs frame by frame and checks which text is open, what reaches
 * the player's data and which messages go to the back end. A test writes the request state or asks
 * for deletion, calls Frame to let the handler react, then answers through Popup as a player
 * would. The handler, the progression and the Rtbf shortcut work on the same player, so a state
 * set by a test is seen on the next Frame. Server answers come in only while the services are run.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/RightToBeForgottenHandler.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/ui/canvas/Label.h"
#include "platform/consent/RightToBeForgottenProgression.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

/// The dialogs over the whole facade, against a back end on loopback, stepped as the composition root steps them.
class RightToBeForgottenHandlerTest : public testing::Test {
protected:
    RightToBeForgottenHandlerTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    /// One frame; the text of the dialog that is open after it, or "" for none.
    std::string Frame() {
        handler.Update();
        // Passing false allows a null result, so a popup that does not exist reads the same as a
        // closed one.
        const MessagePopup* popup = menus.Menus().GetMessagePopup(false);
        if (popup == nullptr || !popup->IsOpen()) {
            return "";
        }
        // The description is the popup's first label.
        return popup->GetNode().GetComponentInChildren<Label>()->Text();
    }

    // Dereferenced without a check, so call it where a dialog is expected, normally after a Frame
    // that showed one.
    MessagePopup& Popup() { return *menus.Menus().GetMessagePopup(); }
    RightToBeForgottenProgressionData& Rtbf() { return testProgression.Player().rtbf; }

    static std::string Text(std::string_view term) { return LocalizationUtil::GetString(term); }

    TestMenus menus;
    TestProgression testProgression;
    // Members are built in the order they are declared: the handler takes references to the menus,
    // the progression and the settings, so it has to stay last.
    UserProgression& progression = testProgression.Make();
    Settings& settings = testProgression.Test().settings;
    RightToBeForgottenHandler handler{menus.Menus(), progression, settings};
};

TEST_F(RightToBeForgottenHandlerTest, NothingIsShownBeforeTheServerAsksForTheConfirmation) {
    EXPECT_EQ(Frame(), "");
    Rtbf().state = RtbfState::REQUESTED;
    EXPECT_EQ(Frame(), "") << "the request waits for the server";
}

TEST_F(RightToBeForgottenHandlerTest, TheDeletionIsAskedTwiceAndTheWaitStaysInFrontUntilTheServerConfirms) {
    Rtbf().state = RtbfState::SHOW_CONFIRMATION;
    ASSERT_FALSE(Text("term:support/removing_user_info_2").empty());
    EXPECT_EQ(Frame(), Text("term:support/removing_user_info_2"));

    // The second question's cancel only closes it, and the first comes back.
    Popup().OnOk();
    EXPECT_EQ(Frame(), Text("term:support/removing_user_info_confirm"));
    Popup().OnCancel();
    EXPECT_EQ(Frame(), Text("term:support/removing_user_info_2"));
    EXPECT_FALSE(Rtbf().confirmedByPlayer);

    // No Frame runs between these two answers, so the second question must be up as soon as the
    // first is accepted, without waiting for an Update.
    Popup().OnOk();
    Popup().OnOk();
    EXPECT_TRUE(Rtbf().confirmedByPlayer);
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"RTBF_CONFIRM_DELETION"});
    EXPECT_EQ(Frame(), Text("term:support/removing_user_info_1"));
    Popup().OnOk();
    EXPECT_EQ(Frame(), Text("term:support/removing_user_info_1")) << "closed, it comes back while the wait lasts";

    // The confirmation arrives while the wait dialog is still open; closing it lets the next Frame
    // show the notice for the new state.
    ASSERT_TRUE(testProgression.services.Run([&] { return Rtbf().state == RtbfState::DELETION_CONFIRMED; }));
    Popup().OnOk();
    EXPECT_EQ(Frame(), Text("term:support/user_removed_info"));
}

TEST_F(RightToBeForgottenHandlerTest, CancellingTheQuestionDropsTheRequest) {
    Rtbf().state = RtbfState::SHOW_CONFIRMATION;
    ASSERT_NE(Frame(), "");
    Popup().OnCancel();
    EXPECT_FALSE(Rtbf().state.has_value());
    // The state was written directly and sent nothing, so the cancel is the one message in the
    // list.
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"RTBF_CANCEL_DELETION"});
    EXPECT_EQ(Frame(), "");
}

TEST_F(RightToBeForgottenHandlerTest, ARefusedRequestIsTakenBackAndToldOnce) {
    testProgression.services.backEnd.SetFailure("REQUEST_ACCOUNT_DELETION", "NOT_ALLOWED");
    progression.rtbf->RequestAccountDeletion();
    EXPECT_EQ(Rtbf().state, RtbfState::REQUESTED) << "shown as asked for until the server answers";
    EXPECT_EQ(Frame(), "");

    ASSERT_TRUE(testProgression.services.Run([&] { return !Rtbf().state.has_value(); }));
    ASSERT_FALSE(Text("term:support/user_removal_request_refused").empty());
    EXPECT_EQ(Frame(), Text("term:support/user_removal_request_refused"));
    Popup().OnOk();
    EXPECT_EQ(Frame(), "") << "told once";

    // Asked again, the request stands.
    testProgression.services.backEnd.ClearFailure("REQUEST_ACCOUNT_DELETION");
    progression.rtbf->RequestAccountDeletion();
    // The state is expected to stay REQUESTED, so it can't show when the answer has come; the
    // emptied event queue does.
    ASSERT_TRUE(testProgression.services.Run(
        [&] { return testProgression.services.client.Api().GetGameEventQueueSize() == 0; }));
    EXPECT_EQ(Rtbf().state, RtbfState::REQUESTED);
    EXPECT_EQ(Frame(), "");
}

TEST_F(RightToBeForgottenHandlerTest, ADeletedAccountCanBeBroughtBackOnlyWithCheats) {
    Rtbf().state = RtbfState::DELETION_CONFIRMED;
    ASSERT_EQ(Frame(), Text("term:support/user_removed_info"));
    bool consumed = false;
    Popup().OnModalBackButtonPressed(consumed);
    EXPECT_EQ(Rtbf().state, RtbfState::DELETION_CONFIRMED) << "the notice has no answer that undoes it";

    // Closed before cheats are turned on, so the next Frame opens the notice again under the new
    // setting. Its text is the same, but cancelling now clears the state.
    Popup().Close();
    settings.Set(settings.settingsData.cheats, true);
    ASSERT_EQ(Frame(), Text("term:support/user_removed_info"));
    Popup().OnCancel();
    EXPECT_FALSE(Rtbf().state.has_value());
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"CHEAT__RTBF_RESET"});
}

}  // namespace
}  // namespace grix
