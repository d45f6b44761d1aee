#include <gtest/gtest.h>

#include "engine/render/Display.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "tools/qa/screens/ScreenTour.h"

namespace grix {
namespace {

struct Timers : engine::Component {
    static engine::Routine For(float seconds) { co_await engine::Wait::Seconds(seconds); }
    static engine::Routine Forever() {
        for (;;) {
            co_await engine::Wait::Seconds(1);
        }
    }
};

// A routine that a timer ends within the counting window, such as a long poll that its back end answers after a
// moment or a toast's delay, is no growth; one that keeps running is, however it waits.
TEST(ScreenTourCounts, ARoutineThatATimerEndsWithinTheWindowIsNotLeftBehindAndOneThatRunsOnIs) {
    if (!engine::Display::IsOpen()) {
        engine::Display::OpenOffscreen();
    }
    Timers& timers = engine::Node::Create("timers").AddComponent<Timers>();
    const int before = ScreenTour::Counts::Settled(0.5f).routines;

    timers.StartRoutine(Timers::For(2));
    EXPECT_EQ(ScreenTour::Counts::Now().routines, before + 1);
    EXPECT_EQ(ScreenTour::Counts::Settled(3).routines, before);

    timers.StartRoutine(Timers::Forever());
    EXPECT_EQ(ScreenTour::Counts::Settled(3).routines, before + 1);
    timers.GetNode().DestroyNow();
}

}  // namespace
}  // namespace grix
