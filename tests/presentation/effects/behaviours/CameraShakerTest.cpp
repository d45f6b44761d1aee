/*
 * Checks how shake requests combine and how the offset they write to a camera mover decays. The
 * fixture ties one shaker to one mover, and extra shakers built on the same mover write to the
 * same offset. Update works from the length of the last engine frame, so each test steps the frame
 * loop before calling it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/effects/behaviours/motion/CameraShaker.h"

namespace grix {
namespace {

class CameraShakerTest : public testing::Test {
protected:
    // The flag is static and outlives the fixture, so it is cleared here or later tests would have
    // their requests ignored.
    ~CameraShakerTest() override { CameraShaker::disabled = false; }

    GameCameraMover mover;
    CameraShaker shaker{mover};
};

TEST_F(CameraShakerTest, ALongerRequestExtendsTheShakeAndTheLatestStrengthHolds) {
    shaker.Shake(0.3f, 1);
    shaker.Shake(0.1f, 2);
    EXPECT_FLOAT_EQ(shaker.TimeLeft(), 0.3f);
    // Amplitude is 0.4 per unit of strength: strength 2 gives 0.8, and 0.5 below gives 0.2.
    EXPECT_FLOAT_EQ(shaker.Amount(), 0.8f);

    CameraShaker other{mover};
    other.Shake(0.3f, 1);
    other.Shake(1, 0.5f);
    EXPECT_FLOAT_EQ(other.TimeLeft(), 1);
    EXPECT_FLOAT_EQ(other.Amount(), 0.2f);
}

TEST_F(CameraShakerTest, TheOffsetFadesOverTheLastFifthOfASecondAndThenRests) {
    // With 0.15 s left the offsets reach three quarters of the full amplitude of 0.4.
    engine::FrameLoop::Step(0.001f);
    float largest = 0;
    // Offsets are random, so many fresh shakers are sampled to get near the limit of 0.15 / 0.2 *
    // 0.4 = 0.3.
    for (int i = 0; i < 500; ++i) {
        CameraShaker fading{mover};
        fading.Shake(0.15f, 1);
        fading.Update();
        largest = std::max(largest, glm::length(mover.offset));
    }
    EXPECT_LE(largest, 0.3f + 1e-5f);
    EXPECT_GT(largest, 0.25f);

    // A frame longer than the shake ends it in the same call.
    engine::FrameLoop::Step(0.5f);
    shaker.Shake(0.3f, 1);
    shaker.Update();
    EXPECT_EQ(mover.offset, Vector3());
    EXPECT_EQ(shaker.TimeLeft(), 0);
}

TEST_F(CameraShakerTest, WhileDisabledRequestsAreIgnoredButARunningShakeEnds) {
    shaker.Shake(0.05f, 1);
    CameraShaker::disabled = true;
    shaker.Shake(5, 3);
    EXPECT_FLOAT_EQ(shaker.TimeLeft(), 0.05f);
    EXPECT_FLOAT_EQ(shaker.Amount(), 0.4f);

    for (int i = 0; i < 10; ++i) {
        engine::FrameLoop::Step();
        shaker.Update();
    }
    EXPECT_EQ(shaker.TimeLeft(), 0);
    EXPECT_EQ(mover.offset, Vector3());
}

}  // namespace
}  // namespace grix
