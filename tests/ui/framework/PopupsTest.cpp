/*
 * Drives the message box, the quit question and the toasts through a test menu stack, with
 * injected key presses and stepped frames, and reads the outcome from their nodes and labels. The
 * popup tests put a screen below and count the back presses that reach it, so a popup that lets
 * the key through is noticed. The toast tests call Init before the first toast, since it hands
 * over the menus and the build type. Time passes only where a test steps the frame loop, so the
 * waits and fades follow from the seconds stepped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/QuitPopup.h"

namespace grix {
namespace {

using engine::KeyCode;
namespace FrameLoop = engine::FrameLoop;

/// Which answer a message box gave.
struct Answers {
    // Answers are appended and not overwritten, so a popup that gave two answers to one key would
    // leave "closecancel" here and fail the comparison.
    std::string given;

    // The callbacks capture this object's address, so it has to stay in place and alive for as
    // long as the popup may still answer.
    MessagePopup::Callback Ok() {
        return [this] { given += "ok"; };
    }
    MessagePopup::Callback Cancel() {
        return [this] { given += "cancel"; };
    }
    MessagePopup::Callback Closed() {
        return [this] { given += "close"; };
    }
};

// Tries the back key against four sets of offered answers. Close is preferred to cancel and cancel
// to ok, so with ok and cancel offered and no close the answer is "cancel". Where none is offered
// the key does nothing to the popup: it stays open, and the screen below still doesn't get the
// press.
TEST(MessagePopup, TheBackKeyGivesTheLeastCommittingAnswerOnShow) {
    const struct {
        bool ok;
        bool cancel;
        bool close;
        const char* answer;
        bool staysOpen;
    } cases[] = {{true, true, true, "close", false},
                 {true, true, false, "cancel", false},
                 {true, false, false, "ok", false},
                 {false, false, false, "", true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case builds its own menus, so an open popup or a counted back press can't carry
        // over from the case before.
        TestMenus menus;
        TestScreen& below = menus.AddScreen("Below");
        // This screen has to be open under the popup, or the check that it saw no back press would
        // hold for the wrong reason.
        menus.Menus().modalManager.Show(below, {}, 1000, false, true, false, false, ModalGroup::SlideUps);
        MessagePopup& popup = *menus.Menus().GetMessagePopup();
        Answers answers;
        // The flags don't follow the order of the cases table: cancel comes first, ok after the
        // two callbacks, and close near the end beside its own callback.
        popup.Show("Are you sure?", c.cancel, answers.Ok(), answers.Cancel(), c.ok, "ui/ok", "ui/cancel", false, false,
                   0, c.close, answers.Closed());

        TestInput::PressKey(KeyCode::Escape);

        EXPECT_EQ(answers.given, c.answer);
        EXPECT_EQ(popup.IsOpen(), c.staysOpen);
        EXPECT_EQ(below.backPresses, 0);
    }
}

// Shows one popup with both styling flags set and a cost of 250, and checks which of the
// alternative buttons replaced the plain ones. The close arguments are left at their defaults,
// which keeps the close button's group hidden.
TEST(MessagePopup, ShowsTheAnswersAskedFor) {
    TestMenus menus;
    MessagePopup& popup = *menus.Menus().GetMessagePopup();
    popup.Show("Buy the chest?", true, {}, {}, true, "ui/yes", "ui/no", true, true, 250);
    const Node& node = popup.GetNode();
    // Asks for activity in the whole hierarchy, because a button may be switched on itself while a
    // parent group hides it.
    const auto shown = [&](std::string_view name) { return node.FindDescendant(name)->IsActiveInHierarchy(); };
    const auto text = [&](std::string_view name) {
        return std::string(node.FindDescendant(name)->GetComponent<Label>()->Text());
    };

    EXPECT_FALSE(shown("CancelButton"));
    EXPECT_TRUE(shown("RedCancelButton"));
    EXPECT_TRUE(shown("ConfirmPurchaseButton"));
    EXPECT_FALSE(shown("CloseButtonGroup"));
    // The button texts are passed as keys and come out looked up, "ui/yes" as "Yes", while the
    // question is passed as finished text and shown as it is.
    EXPECT_EQ(text("OkText"), "Yes");
    // Both cancel labels carry the text although only the red button is visible, so the popup
    // doesn't depend on which of the two it shows.
    EXPECT_EQ(text("CancelText"), "No");
    EXPECT_EQ(text("RedCancelText"), "No");
    EXPECT_EQ(text("PurchaseCost"), "250");
    EXPECT_EQ(text("Description"), "Buy the chest?");
}

TEST(QuitPopup, BackCancelsTheQuestionAndNoScreenBelowSeesIt) {
    TestMenus menus;
    TestScreen& world = menus.AddScreen("World");
    menus.Menus().modalManager.Show(world, {}, 1000, false, true, false, false, ModalGroup::WorldMenu);
    QuitPopup& quit = *menus.Menus().GetQuitPopup();
    // Counts the calls, so that a callback run twice by one key press would fail as well as one
    // that never ran.
    int backs = 0;
    quit.Show([&] { ++backs; });

    TestInput::PressKey(KeyCode::Escape);

    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(quit.IsOpen());
    EXPECT_EQ(world.backPresses, 0);
}

// Ordinary toasts appear in each of the three builds, QA errors in Dev and Qa, and developer infos
// in Dev alone. With the two ordinary toasts that makes 4 in Dev, 3 in Qa and 2 in Live.
TEST(NotificationView, GivesEachToastANewIdAndShowsDeveloperToastsOnlyWhereTheyBelong) {
    const struct {
        BuildType buildType;
        int qaErrors;
        int devInfos;
    } cases[] = {{BuildType::Dev, 1, 1}, {BuildType::Qa, 1, 0}, {BuildType::Live, 0, 0}};

    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.buildType));
        TestMenus menus;
        BuildSettings build;
        build.buildType = c.buildType;
        NotificationView& toasts = *menus.Menus().NotificationView();
        toasts.Init(menus.Menus().menuReference, build);
        const int first = toasts.ShowNotification("Joined the guild", 3);
        // Ids count up by one, which lets a caller cancel one toast later without touching its
        // neighbours.
        EXPECT_EQ(toasts.ShowNotification("Donated", 3), first + 1);

        toasts.ShowQaErrorNotification("Desync", 2);
        toasts.ShowDevInfoNotification("Saved", 2);

        EXPECT_EQ(toasts.ActiveNotifications().size(), size_t(2 + c.qaErrors + c.devInfos));
        if (c.qaErrors > 0) {
            // The two ordinary toasts take places 0 and 1, so the QA error is at 2. Its text is
            // wrapped in a colour tag that the label's text still contains.
            const Node& qa = toasts.ActiveNotifications()[2]->GetNode();
            EXPECT_EQ(qa.FindDescendant("Text")->GetComponent<Label>()->Text(), "<color=#FF2211FF>Desync</color>");
        }
    }
}

// Hiding is kept per reason, and the toasts return only after the last reason is gone and two more
// seconds have passed. The steps add up to 5.5 seconds, less than the ten that each toast is
// given, so no toast can run out in between and blur the result.
TEST(NotificationView, HiddenToastsComeBackTwoSecondsAfterTheLastReason) {
    TestMenus menus;
    BuildSettings build;
    NotificationView& toasts = *menus.Menus().NotificationView();
    toasts.Init(menus.Menus().menuReference, build);
    const int first = toasts.ShowNotification("Quest complete", 10);
    toasts.Hide("LootOpening");
    toasts.Hide("Backdrop");
    // A toast asked for while hidden is still accepted and listed; it is only kept inactive.
    toasts.ShowNotification("Chest unlocked", 10);
    const Node& early = toasts.ActiveNotifications()[0]->GetNode();
    const Node& late = toasts.ActiveNotifications()[1]->GetNode();
    EXPECT_FALSE(late.IsActive());
    EXPECT_FALSE(early.IsActive());

    toasts.UnHide("LootOpening");
    // Three seconds is longer than the delay, so a countdown wrongly started by the first reason's
    // removal would show here.
    FrameLoop::StepSeconds(3);
    EXPECT_FALSE(early.IsActive());
    toasts.UnHide("Backdrop");
    EXPECT_TRUE(toasts.IsUnhiding());
    // 1.5 seconds is short of the two; the next step brings it to 2.5, past them.
    FrameLoop::StepSeconds(1.5f);
    EXPECT_FALSE(early.IsActive());
    FrameLoop::StepSeconds(1);
    EXPECT_TRUE(early.IsActive());
    EXPECT_FALSE(late.IsActive()) << "it waits its turn";
    EXPECT_FALSE(toasts.IsUnhiding());

    // Cancelling the toast on show brings up the waiting one within the call, without a frame in
    // between.
    toasts.CancelNotification(first);
    EXPECT_TRUE(late.IsActive());
    EXPECT_EQ(toasts.ActiveNotifications().size(), 1u);
}

TEST(NotificationView, AToastFadesOutWhenItsTimeIsUpAndIsReused) {
    TestMenus menus;
    BuildSettings build;
    NotificationView& toasts = *menus.Menus().NotificationView();
    toasts.Init(menus.Menus().menuReference, build);
    // The toast lasts one second, and the 1.5 seconds stepped below leave half a second for its
    // fade.
    toasts.ShowNotification("Reconnected", 1);
    // Only the address is kept for comparison. The same address after the list has emptied shows
    // that the node was taken back into use.
    const Node* first = &toasts.ActiveNotifications()[0]->GetNode();

    FrameLoop::StepSeconds(1.5f);
    EXPECT_TRUE(toasts.ActiveNotifications().empty());

    toasts.ShowNotification("Reconnected again", 1);
    EXPECT_EQ(&toasts.ActiveNotifications()[0]->GetNode(), first);
}

// A refusal's notice that comes while a quest's toast shows, and a burst of toasts after it, are read one at a time
// in the order they came, each whole in the band for its own time, where they stood as a deck over one another.
TEST(NotificationView, ToastsShowOneAtATimeInTheOrderTheyCameEachForItsWholeTime) {
    TestMenus menus;
    // Fixes the canvas size, so the band and the toasts are measured against known dimensions.
    menus.SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(Vector2(540, 960));
    BuildSettings build;
    NotificationView& toasts = *menus.Menus().NotificationView();
    toasts.Init(menus.Menus().menuReference, build);
    const std::vector<std::string> texts = {"Finish every daily quest 3/4", "The back end refused the claim.",
                                            "Guild gift claimed"};
    for (const std::string& text : texts) {
        toasts.ShowNotification(text, 2);
        // The texts arrive half a second apart but last two seconds each, so the second and third
        // come while the first is still up and have to queue.
        FrameLoop::StepSeconds(0.5f);
    }
    const Rect band = engine::WorldRectOf(Required(toasts.GetNode().FindDescendant("Toasts")).GetRect());

    std::vector<std::string> read;
    // The limit of 720 frames ends the loop if a toast never leaves; the check for an empty list
    // after it then fails.
    for (int frame = 0; frame < 60 * 12 && !toasts.ActiveNotifications().empty(); ++frame) {
        int shown = 0;
        for (const Ref<ANotificationElement>& toast : toasts.ActiveNotifications()) {
            // Waiting toasts are in the list too, but inactive, so they count neither as shown nor
            // as read.
            if (!toast->GetNode().IsActive()) {
                continue;
            }
            ++shown;
            const Rect rect = engine::WorldRectOf(toast->GetNode().GetRect());
            EXPECT_GE(rect.Min().y, band.Min().y - 0.5f);
            EXPECT_LE(rect.Max().y, band.Max().y + 0.5f);
            const std::string text(Required(toast->GetNode().FindDescendant("Text")).GetComponent<Label>()->Text());
            // A toast stays up for many frames, so its text is noted only when it differs from the
            // last one noted. A toast that came back after another had shown would add a fourth
            // entry and fail the comparison with the three texts.
            if (read.empty() || read.back() != text) {
                read.push_back(text);
            }
        }
        // Stops the test at the first frame with two toasts, where an EXPECT would repeat the
        // failure for each frame that follows.
        ASSERT_LE(shown, 1) << "frame " << frame;
        FrameLoop::Step();
    }
    EXPECT_EQ(read, texts);
    EXPECT_TRUE(toasts.ActiveNotifications().empty()) << "each for its own two seconds and its fades";
}

// A toast keeps to its row in the top bar: a header and a long text that would wrap to three lines and more shrink
// into the panel that a short text has, and stay inside it.
TEST(NotificationView, ALongTextKeepsToTheToastsPanel) {
    TestMenus menus;
    BuildSettings build;
    NotificationView& toasts = *menus.Menus().NotificationView();
    toasts.Init(menus.Menus().menuReference, build);
    const int shortOne = toasts.ShowNotification("Quest complete", "Done.", 5);
    // A frame has to run before the height is read, so that the layout has taken in the new text.
    FrameLoop::Step();
    const float panel = toasts.ActiveNotifications()[0]->GetNode().GetRect().Height();
    toasts.CancelNotification(shortOne);
    // Lets the cancelled toast finish leaving. The long toast is read at index 0 below, which is
    // right only if the list is empty first.
    FrameLoop::StepSeconds(2);
    ASSERT_TRUE(toasts.ActiveNotifications().empty());

    toasts.ShowNotification(
        "Quest complete",
        "Win three battles in Helheim without losing a unit, and claim your reward in the quest list.", 5);
    FrameLoop::Step();
    const Node& toast = toasts.ActiveNotifications()[0]->GetNode();
    const engine::Label& text = Required(toast.GetComponentInChildren<engine::Label>());
    EXPECT_FLOAT_EQ(toast.GetRect().Height(), panel) << "the panel grew with its text";
    EXPECT_LE(text.GetNode().GetRect().Height(), toast.GetRect().Height()) << "the text leaves its panel";
}

// The longest refusal that a toast tells, in the top bar's row beside its buttons and pills: where the row is wide it
// reads whole in the panel that a short text has; where an event's pill narrows it, it grows into the room that the
// bar leaves about the row, and still reads whole there, where it was cut after three lines.
TEST(NotificationView, TheLongestRefusalReadsWholeInTheRoomThatTheBarLeaves) {
    const std::string refusal =
        "Guild texts cannot hold control characters or marks that turn the text around, and a name needs a letter or "
        "digit";
    // The row starts at 126, so the cases are 430 - 126 = 304 and 340 - 126 = 214 units wide. Both
    // have 130 - 62 = 68 units of height to grow into.
    const struct {
        std::string what;
        float rightOfRow;
        bool grows;
    } cases[] = {{"the row as wide as the bar leaves it", 430, false}, {"narrowed by an event's pill", 340, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestMenus menus;
        menus.SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(Vector2(540, 960));
        BuildSettings build;
        NotificationView& toasts = *menus.Menus().NotificationView();
        toasts.Init(menus.Menus().menuReference, build);
        toasts.ShowNotification(refusal, 10);
        // As the top bar tells it every frame: its settings and quest buttons end at 126 from the left, its pills begin
        // at the row's right, its energy above ends 62 down from the top and the bar 130.
        const Rect view = engine::WorldRectOf(toasts.GetNode().GetRect());
        // World units per layout unit. If the view were 1080 wide in the world and 540 in its own
        // units, this would be 2 and the row would start 252 from the view's left edge.
        const float unit = view.width / toasts.GetNode().GetRect().LocalRect().width;
        const float left = view.Min().x + 126 * unit;
        const float right = view.Min().x + c.rightOfRow * unit;
        // World y grows upwards, so distances from the top are subtracted from the view's upper
        // edge and `top` is the larger of the two values.
        const float top = view.Max().y - 62 * unit;
        const float bottom = view.Max().y - 130 * unit;
        for (int frame = 0; frame < 10; ++frame) {
            toasts.KeepRowBetween(left, right, top, bottom);
            FrameLoop::Step();
        }
        const Node& toast = toasts.ActiveNotifications()[0]->GetNode();
        const engine::Label& text = Required(toast.GetComponentInChildren<engine::Label>());
        // Arranges the text again in the label's final rectangle and asks whether any of it had to
        // be cut, which the heights alone would not reveal.
        EXPECT_FALSE(text.Block().Arrange(text.GetNode().GetRect().LocalRect()).isTruncated) << "cut short";
        const Rect panel = engine::WorldRectOf(toast.GetRect());
        EXPECT_GE(panel.Min().x, left - 0.5f);
        EXPECT_LE(panel.Max().x, right + 0.5f);
        EXPECT_LE(panel.Max().y, top + 0.5f) << "over the energy above the row";
        EXPECT_GE(panel.Min().y, bottom - 0.5f) << "below the bar, over the screen's title";
        // A height above 46.5 counts as grown, so the wide row must stay at or below it and the
        // narrow one must pass it.
        EXPECT_EQ(toast.GetRect().Height() > 46.5f, c.grows) << toast.GetRect().Height();
    }
}

}  // namespace
}  // namespace grix
