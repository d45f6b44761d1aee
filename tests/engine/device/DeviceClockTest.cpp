/*
 * Checks that a clock once set advances by the frame step alone, and that setting the date back
 * leaves monotonic time undisturbed.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"

namespace grix::engine {
namespace {

TEST(DeviceClock, OnceSetMovesOnlyWithTheFrames) {
    DeviceClock::Set(DateTime(2024, 3, 14));
    const TimeSpan start = DeviceClock::Monotonic();

    FrameLoop::Step(0.25f);
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 3, 14, 0, 0, 0, 250));

    // The player turns the date back.
    DeviceClock::Set(DateTime(2020, 1, 1));
    // The 250 ms are the one frame stepped since start.
    EXPECT_EQ(DeviceClock::Monotonic() - start, TimeSpan::FromMilliseconds(250));
}

}  // namespace
}  // namespace grix::engine
