/*
 * Checks a lock that can be released after a delay, and two waits used inside coroutines. The
 * semaphore has no clock of its own: its delay counts down only through the Update calls a test
 * makes, whereas the coroutines advance with the frame loop. The Waiter component supplies the
 * routines and raises a flag when one has run to its end.
 */
#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/TestLog.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/utils/ViewSemaphore.h"
#include "ui/widgets/utils/WaitInstructions.h"

namespace grix {
namespace {

TEST(ViewSemaphore, HasOneHolderAndReleasesAfterItsDelay) {
    ViewSemaphore semaphore;
    EXPECT_TRUE(semaphore.Lock());
    EXPECT_FALSE(semaphore.Lock());

    // A delayed release keeps the lock held until the time has passed. Two updates of 0.25 s add
    // up to exactly 0.5 s, and reaching the delay is enough to free it.
    semaphore.Release(0.5f);
    EXPECT_TRUE(semaphore.IsLocked());
    EXPECT_FALSE(semaphore.Lock());
    semaphore.Update(0.25f);
    EXPECT_TRUE(semaphore.IsLocked());
    semaphore.Update(0.25f);
    EXPECT_FALSE(semaphore.IsLocked());
    EXPECT_TRUE(semaphore.Lock());
}

TEST(ViewSemaphore, LogsAReleaseOfWhatIsNotHeld) {
    TestLog::ExpectError("ViewSemaphore is not locked");
    ViewSemaphore semaphore;
    semaphore.Release(0);
    EXPECT_FALSE(semaphore.IsLocked());
    EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), 1u);

    semaphore.Lock();
    semaphore.Release(0.5f);
    // An immediate release frees the lock without waiting out the pending 0.5 s. The pair of
    // releases still adds one error, taking the count from 1 to 2.
    semaphore.Release(0);
    EXPECT_FALSE(semaphore.IsLocked());
    EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), 2u);

    // Unlike Release, this form accepts a semaphore that is not held and logs nothing.
    semaphore.ReleaseIfLocked();
    EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), 2u);

    // A delayed release of nothing held must not free the next holder when its time is up.
    semaphore.Release(0.5f);
    EXPECT_TRUE(semaphore.Lock());
    // Runs past the refused 0.5 s delay, so a countdown left behind would have freed the new
    // holder by now.
    semaphore.Update(0.6f);
    EXPECT_TRUE(semaphore.IsLocked());
    EXPECT_EQ(TestLog::Lines(TestLog::Level::Error).size(), 3u);
}

class Waiter : public Component {
public:
    Routine Skippable(float seconds, FastForwardController* controller) {
        if (controller != nullptr) {
            // The controller is handed over by reference, so it has to outlive the running
            // routine.
            co_await WaitForSecondsSkippable(seconds, *controller);
        } else {
            // This predicate never asks to skip, so the full time is waited.
            co_await WaitForSecondsSkippable(seconds, [] { return false; });
        }
        done = true;
    }

    Routine UntilTold() {
        // The lambda captures the component itself, so the component must live for as long as the
        // routine waits.
        co_await WaitForCondition([this] { return told; });
        done = true;
    }

    bool told = false;
    bool done = false;
};

TEST(WaitInstructions, SkipWhileFastForwardingAndWaitForTheirCondition) {
    Node& node = Node::Create("Waiter");
    Waiter& waiter = node.AddComponent<Waiter>();
    engine::FrameLoop::Step();

    FastForwardController controller([] {}, [] {});
    // Fast-forwarding is switched on before the routine starts, so the 2 s wait is over after a
    // single step.
    controller.FastForward();
    (void)waiter.StartRoutine(waiter.Skippable(2, &controller));
    engine::FrameLoop::Step();
    EXPECT_TRUE(waiter.done);

    waiter.done = false;
    (void)waiter.StartRoutine(waiter.Skippable(2, nullptr));
    // Without a controller the 2 s count in full: not done at 1.9 s, done at 2.1 s.
    engine::FrameLoop::StepSeconds(1.9f);
    EXPECT_FALSE(waiter.done);
    engine::FrameLoop::StepSeconds(0.2f);
    EXPECT_TRUE(waiter.done);

    waiter.done = false;
    (void)waiter.StartRoutine(waiter.UntilTold());
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(waiter.done);
    // Time alone does not end this wait. Once the condition turns true, the next step finishes the
    // routine.
    waiter.told = true;
    engine::FrameLoop::Step();
    EXPECT_TRUE(waiter.done);
}

}  // namespace
}  // namespace grix
