/*
 * Checks when routines run, wait, stop and fail, by counting the steps that a Runner takes.
 * StartRoutine runs a routine at once up to its first wait; later parts run as the tests step the
 * frame loop, so step holds the progress after a known number of frames. The routines add
 * different amounts, 1 or 10, which lets one total tell which parts ran.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"
#include "support/TestLog.h"

namespace grix::engine {
namespace {

struct Runner : Component {
    int step = 0;
    bool isReleased = false;
    std::vector<std::thread::id> threads;

    // One step before the wait and one after it: 1 means waiting, 2 means resumed. The wait is
    // taken by value so that it lives on in the suspended routine.
    Routine StepAfter(Wait wait) {
        ++step;
        co_await wait;
        ++step;
    }

    // Awaits a child both directly and through StartRoutine. The parent goes on in the frame in
    // which a child ends, without losing one.
    Routine Nested() {
        co_await StepAfter(Wait::NextFrame());
        co_await StartRoutine(StepAfter(Wait::NextFrame()));
        step += 10;
    }

    Routine DestroyOwnNode() {
        GetNode().DestroyNow();
        ++step;
        co_await Wait::NextFrame();
        // Reached only if the routine were resumed after its owner was destroyed.
        ADD_FAILURE();
    }

    Routine Throw() {
        co_await Wait::NextFrame();
        throw std::runtime_error("child failed");
    }

    Routine AwaitFailure() {
        co_await Throw();
        ++step;
    }

    Routine ChangeThreads() {
        co_await Wait::WorkerThread();
        threads.push_back(std::this_thread::get_id());
        co_await Wait::MainThread();
        threads.push_back(std::this_thread::get_id());
    }
};

class RoutineTest : public testing::Test {
protected:
    Runner& runner = Node::Create("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesOnTime) {
    Time::SetScale(2);
    // The number is the frame in which the wait ends. At scale 2 a scaled second takes 30 frames
    // and a real one 60, and a wait of zero seconds still lasts until the next frame.
    const std::pair<Wait, int> cases[] = {{Wait::NextFrame(), 1}, {Wait::Frames(3), 3},   {Wait::EndOfFrame(), 1},
                                          {Wait::Seconds(0), 1},  {Wait::Seconds(1), 30}, {Wait::RealSeconds(1), 60},
                                          {Wait::FixedStep(), 1}};
    for (const auto& [wait, frames] : cases) {
        runner.step = 0;
        const RoutineHandle handle = runner.StartRoutine(runner.StepAfter(wait));
        FrameLoop::StepFrames(frames - 1);
        EXPECT_EQ(runner.step, 1) << frames;
        FrameLoop::Step();
        EXPECT_EQ(runner.step, 2) << frames;
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(RoutineTest, WaitsForAConditionOnlyWhileItIsFalse) {
    const auto isReleased = [&] { return runner.isReleased; };
    runner.StartRoutine(runner.StepAfter(Wait::Until(isReleased)));
    FrameLoop::StepFrames(3);
    EXPECT_EQ(runner.step, 1);

    runner.isReleased = true;
    FrameLoop::Step();
    runner.StartRoutine(runner.StepAfter(Wait::Until(isReleased)));
    // The released routine brings the count to 2. The second finds its condition already true and
    // runs through without a frame, adding 2 more.
    EXPECT_EQ(runner.step, 4);
}

TEST_F(RoutineTest, GoesOnInTheFrameInWhichAChildEnds) {
    runner.StartRoutine(runner.Nested());
    FrameLoop::Step();
    // The first child makes 2 steps, and the second takes its first at once in the same frame: 3.
    // The next frame adds its last step and the parent's 10: 14.
    EXPECT_EQ(runner.step, 3);
    FrameLoop::Step();
    EXPECT_EQ(runner.step, 14);
}

TEST_F(RoutineTest, StopsByHandleOrNameButNotByDisabling) {
    runner.StartRoutine(runner.StepAfter(Wait::NextFrame())).Stop();
    runner.StartRoutine(runner.StepAfter(Wait::NextFrame()), "blink");
    runner.StartRoutine(runner.StepAfter(Wait::NextFrame()), "other");
    runner.StopRoutine("blink");
    runner.SetEnabled(false);
    FrameLoop::Step();
    // Three routines take their first step, and only "other" takes its second, even though the
    // component is disabled: 3 + 1.
    EXPECT_EQ(runner.step, 4);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButNotScheduledCalls) {
    runner.StartRoutine(runner.StepAfter(Wait::NextFrame()));
    runner.Schedule(0.5f, [&] { runner.step += 10; });
    runner.Schedule(0.5f, [] { FAIL(); }, "cancelled");
    runner.CancelScheduled("cancelled");
    runner.GetNode().SetActive(false);

    TestLog::ExpectError("runner is inactive");
    EXPECT_FALSE(runner.StartRoutine(runner.Nested()).IsRunning());
    runner.GetNode().SetActive(true);
    FrameLoop::StepSeconds(1);
    // The stopped routine leaves its first step and the scheduled call adds 10. The routine
    // refused while inactive never began, or there would be more.
    EXPECT_EQ(runner.step, 11);
}

TEST_F(RoutineTest, MayDestroyItsOwnerWhileItRuns) {
    // The routine runs on past the destruction to its next wait and ends there; the two frames
    // below would show a wrong resumption.
    EXPECT_FALSE(runner.StartRoutine(runner.DestroyOwnNode()).IsRunning());
    EXPECT_EQ(runner.step, 1);
    FrameLoop::StepFrames(2);
}

TEST_F(RoutineTest, AChildsFailureEndsItsParentAndIsLogged) {
    TestLog::ExpectError("child failed (in a routine of Runner on runner)");
    runner.StartRoutine(runner.AwaitFailure());
    FrameLoop::StepFrames(2);
    // The exception passes through the awaiting parent, so its step after the wait is never taken.
    EXPECT_EQ(runner.step, 0);
}

TEST_F(RoutineTest, MovesToAWorkerAndBack) {
    runner.StartRoutine(runner.ChangeThreads());
    FrameLoop::Step();
    ASSERT_EQ(runner.threads.size(), 2u);
    EXPECT_NE(runner.threads[0], std::this_thread::get_id());
    EXPECT_EQ(runner.threads[1], std::this_thread::get_id());

    runner.StartRoutine(runner.ChangeThreads()).Stop();
    FrameLoop::Step();
    // Stopping does not take back the worker's part, which adds a third id, but the part on the
    // main thread no longer runs.
    EXPECT_EQ(runner.threads.size(), 3u);
}

}  // namespace
}  // namespace grix::engine
