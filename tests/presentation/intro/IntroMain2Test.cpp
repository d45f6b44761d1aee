/*
 * Plays the intro's dialog clock by hand, with no scene behind it. TickDialog adds a step to the
 * caller's time and answers Wait, Show or Close, and CarryOver turns what is left at closing into
 * the start of the next dialog's clock. That one float is the only state kept between steps, so
 * the caller has to pass the same variable on from dialog to dialog.
 */
#include <vector>

#include <gtest/gtest.h>

#include "battle/definitions/IntroSetup.h"
#include "presentation/intro/IntroMain2.h"

namespace grix {
namespace {

constexpr float kStep = 1.0f / 60;

IntroSetup::Dialog Timed(float delay, float duration) {
    IntroSetup::Dialog dialog;
    dialog.delay = delay;
    dialog.duration = duration;
    return dialog;
}

/// The steps at which each dialog showed, played by the clock alone as the scene does, timed ones closing themselves
/// and the others closed by a tap `tapAfter` steps after they showed. -1 for a dialog that never showed.
std::vector<int> ShownAt(const std::vector<IntroSetup::Dialog>& dialogs, int tapAfter = 30) {
    std::vector<int> shownAt(dialogs.size(), -1);
    size_t current = 0;
    float timeSpent = 0;
    // The limit is 1800 steps, 30 seconds of play, so a dialog that never shows leaves its -1
    // behind instead of hanging the test.
    for (int step = 0; step < 60 * 30 && current < dialogs.size(); ++step) {
        const IntroSetup::Dialog& dialog = dialogs[current];
        const bool shown = shownAt[current] >= 0;
        const IntroMain2::DialogTick tick = IntroMain2::TickDialog(dialog, shown, false, kStep, timeSpent);
        // `shown` was read before the tick, so a dialog cannot be tapped in the very step that
        // shows it.
        const bool tapped = shown && dialog.duration == 0 && step - shownAt[current] >= tapAfter;
        if (tick == IntroMain2::DialogTick::Show) {
            shownAt[current] = step;
        } else if (tick == IntroMain2::DialogTick::Close || tapped) {
            timeSpent = IntroMain2::CarryOver(dialog, timeSpent);
            ++current;
        }
    }
    return shownAt;
}

// A dialog of 1.005 seconds closes at the 61st sixtieth, about 1.0167, and hands on about 0.0117.
// That already exceeds a delay of 0.001, but falls just short of a delay of one step, 0.0167.
TEST(IntroDialogClock, EachDialogShowsAfterItsDelayAlsoWhenTheOverrunOfATimedOneCoversIt) {
    const struct {
        const char* what;
        std::vector<IntroSetup::Dialog> dialogs;
    } cases[] = {
        {"without delay, at once", {Timed(0, 0), Timed(0, 0)}},
        {"after a delay", {Timed(0.5f, 0), Timed(1, 0)}},
        {"a delay shorter than the overrun of a timed one", {Timed(0, 1.005f), Timed(0.001f, 0)}},
        {"a delay of one step after a timed one", {Timed(0, 1.005f), Timed(kStep, 2)}},
        {"a delay longer than the overrun", {Timed(0, 1), Timed(0.5f, 0)}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<int> shownAt = ShownAt(each.dialogs);
        ASSERT_EQ(shownAt.size(), 2u);
        EXPECT_GE(shownAt[0], 0);
        // A second dialog that never showed still holds -1 and fails here too, since the first is
        // at least 0.
        EXPECT_GT(shownAt[1], shownAt[0]) << "the second dialog shows";
    }
}

TEST(IntroDialogClock, ADialogWithoutDelayShowsAtTheFirstStepAndATimedOneClosesAfterItsDuration) {
    float timeSpent = 0;
    EXPECT_EQ(IntroMain2::TickDialog(Timed(0, 1), false, false, kStep, timeSpent), IntroMain2::DialogTick::Show);
    int steps = 0;
    while (IntroMain2::TickDialog(Timed(0, 1), true, false, kStep, timeSpent) == IntroMain2::DialogTick::Wait) {
        ++steps;
    }
    // Sixtieths are not exact in a float, so their sum may cross one second a step early or late.
    EXPECT_NEAR(steps, 60, 1);
    EXPECT_GT(IntroMain2::CarryOver(Timed(0, 1), timeSpent), 0) << "the overrun counts towards the next delay";
    EXPECT_LE(IntroMain2::CarryOver(Timed(0, 1), timeSpent), kStep);
    EXPECT_EQ(IntroMain2::CarryOver(Timed(0, 0), timeSpent), 0) << "a tapped dialog carries nothing";

    float waiting = 0;
    EXPECT_EQ(IntroMain2::TickDialog(Timed(0, 0), true, false, kStep, waiting), IntroMain2::DialogTick::Wait)
        << "a dialog without duration waits for its tap";
}

}  // namespace
}  // namespace grix
