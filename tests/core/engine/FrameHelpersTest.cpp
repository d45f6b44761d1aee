/*
 * Drives the helpers that depend on time and progress with hand-picked times, so that each result
 * can be worked out on paper. Some take the elapsed time as an argument, while TimeScaler and
 * Easer follow the engine's frame loop, which the tests step themselves. The TimeScaler tests also
 * work on global state, namely the time scale, a shader value and the audio mixer, and so set what
 * they rely on first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/engine/BlockerList.h"
#include "core/engine/Easer.h"
#include "core/engine/FpsTracker.h"
#include "core/engine/IntervalScheduler.h"
#include "core/engine/MultiLevelProgressionModel.h"
#include "core/engine/TimeScaler.h"
#include "core/engine/Util.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/scene/FrameLoop.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(IntervalScheduler, IsDueAtFirstThenCatchesUpOneIntervalPerCall) {
    IntervalScheduler scheduler(1);
    EXPECT_TRUE(scheduler.IsScheduled(0.016f));

    scheduler.Reset();
    scheduler.SetInterval(1);
    // Exactly one interval is not yet enough; the time must go beyond it.
    EXPECT_FALSE(scheduler.IsScheduled(1));
    scheduler.Pause();
    EXPECT_FALSE(scheduler.IsScheduled(9));
    scheduler.UnPause();
    // The 9 passed while paused does not count, so 1 + 2.5 = 3.5 has gathered. Each call that is
    // due uses up one interval, which leaves 2.5, 1.5 and then 0.5, too little for a fourth.
    EXPECT_TRUE(scheduler.IsScheduled(2.5f));
    EXPECT_TRUE(scheduler.IsScheduled(0));
    EXPECT_TRUE(scheduler.IsScheduled(0));
    EXPECT_FALSE(scheduler.IsScheduled(0));
}

TEST(BlockerList, ATimeOutReleasesOneHoldAndRemovalsMayOverdraw) {
    BlockerList list("nav");
    list.AddBlocker("a", 2);
    list.AddBlocker("b");
    list.AddBlocker("a", 1);
    list.Update(1.5f);
    // The time is past the 1 given with the second hold but short of the first one's 2, so the
    // later call has not shortened the wait.
    EXPECT_FALSE(TestLog::Contains("timed out"));
    list.Update(1);
    // Even this long update leaves the second hold of "a" in place.
    list.Update(9);
    EXPECT_TRUE(TestLog::Contains("BlockerList nav blocker timed out: a"));
    EXPECT_EQ(list.GetActiveBlockerId(), "a");

    EXPECT_TRUE(list.RemoveBlocker("a"));
    EXPECT_FALSE(list.RemoveBlocker("a"));
    EXPECT_TRUE(list.RemoveBlocker("never"));
    // The refused removal above leaves no debt behind: one new hold blocks at once.
    list.AddBlocker("a");
    EXPECT_TRUE(list.IsBlocked("a"));
}

TEST(Util, ShuffleDrawsFromTheCountDownToTwo) {
    struct {
        std::vector<int> bounds;
        int Next(int bound) {
            bounds.push_back(bound);
            return 0;
        }
    } random;
    std::vector<int> list{1, 2, 3};
    Util::Shuffle(list, random);
    EXPECT_THAT(random.bounds, testing::ElementsAre(3, 2));
    // With 0 drawn each time, 1 and 3 swap to give 3, 2, 1, and then 3 and 2 swap to give 2, 3, 1.
    EXPECT_THAT(list, testing::ElementsAre(2, 3, 1));
}

TEST(TimeScaler, SlowMotionTakesItsRealDurationAndTellsShadersOnlyAtRest) {
    const auto shaderValue = [] { return engine::ShaderGlobals::Values().GetFloat("_GlobalTimeMultiplier"); };
    Util::SetTimeScale(1);
    TimeScaler::Get().StartSlowMoSequence(0.25f, 2);

    engine::FrameLoop::StepSeconds(0.15f);
    // Halfway between 1 and 0.25 lies 0.625, so the scale is still moving and the shader value has
    // to wait.
    EXPECT_NEAR(engine::Time::Scale(), 0.625f, 0.01f);
    EXPECT_EQ(shaderValue(), 1);
    engine::FrameLoop::StepSeconds(1.5f);
    EXPECT_EQ(engine::Time::Scale(), 0.25f);
    // At rest the shaders get the inverse of the scale, 1 / 0.25 = 4.
    EXPECT_EQ(shaderValue(), 4);
    engine::FrameLoop::StepSeconds(0.4f);
    EXPECT_EQ(engine::Time::Scale(), 1);

    TimeScaler::Get().TweenTo(0, 0.001f);
    EXPECT_EQ(engine::Time::Scale(), 0);
    // A scale of 0 has no inverse, so the shader value is 1 here.
    EXPECT_EQ(shaderValue(), 1);
}

TEST(TimeScaler, FastForwardSetsTheScaleAndThePitchAndTellsTheSound) {
    engine::Assets::AddFile("mixer.json",
                            R"({"$type": "AudioMixer", "groups": {"Master": {"pitchParameter": "MasterPitch"}}})");
    engine::AudioSystem::Get().SetMixer(Required(engine::Assets::Load<engine::AudioMixer>("mixer.json")));
    std::vector<bool> fastForwarding;
    Tracked sound;
    TimeScaler::onFastForward.Subscribe(&sound, [&](bool isFast, float) { fastForwarding.push_back(isFast); });

    TimeScaler::Get().FastForward(3, 1);
    EXPECT_EQ(engine::Time::Scale(), 3);
    TimeScaler::Get().FastForward(4, 1.5f);
    EXPECT_EQ(engine::AudioSystem::Get().Mixer().GetParameter("MasterPitch"), 1.5f);
    TimeScaler::Get().FastForward(1, 1);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_EQ(engine::AudioSystem::Get().Mixer().GetParameter("MasterPitch"), 1);
    // The flag is false for scale 3 at pitch 1 and true for scale 4 at pitch 1.5, so a scale above
    // 1 does not set it by itself.
    EXPECT_THAT(fastForwarding, testing::ElementsAre(false, true, false));
}

TEST(FpsTracker, ReportsOnceAfterItsDelay) {
    std::vector<int> reports;
    FpsTracker tracker([&](int fps, const std::string&) { reports.push_back(fps); }, "level", 3, 128);
    for (int frame = 0; frame < 600; ++frame) {
        // Sixty-fourths are exact in binary, so the frame times carry no rounding error. The loop
        // covers over nine seconds, far past the delay of 3, to show that no second report
        // follows.
        tracker.Update(static_cast<float>(frame) / 64);
    }
    EXPECT_THAT(reports, testing::ElementsAre(64));
}

TEST(MultiLevelProgressionModel, PassesIntoTheNextLevelOnlyWhenAsked) {
    MultiLevelProgressionModel model({10, 20, 30});
    EXPECT_EQ(model.GetCurrentProgression(10, false), (CurrentProgression{10, 0}));
    EXPECT_EQ(model.GetCurrentProgression(10, true), (CurrentProgression{0, 1}));
    // The first two levels take 10 + 20 of the 75. The remaining 45 stay on the last level
    // although its size is 30, as there is no level to pass into.
    EXPECT_EQ(model.GetCurrentProgression(75, true), (CurrentProgression{45, 2}));
    EXPECT_EQ(model.ChangeProgression({5, 1}, -5, true), (CurrentProgression{10, 0}));
    EXPECT_EQ(model.GetTotalProgress({5, 1}, 0), 10);
    EXPECT_EQ(model.GetProgressOnLevel({5, 1}, 2), 0);

    model.SetLevelSize(0, 15);
    // The new size moves the later starts: 15 + 20 = 35, and 30 more make the total of 65.
    EXPECT_EQ(model.GetLevelStart(2), 35);
    EXPECT_EQ(model.GetTotalSize(), 65);
}

TEST(Easer, FollowsAMovingTargetUntilItsCurveEnds) {
    Node& target = Node::Create();
    Vector3Easer easer(Curve::Linear(0, 0, 0.5f, 1));
    easer.Start({}, target);
    engine::FrameLoop::Step(0.25f);

    target.SetPosition({8, 0, 0});
    // Half of the curve's 0.5 seconds has passed, so the result is half of 8.
    EXPECT_EQ(easer.Update(), Vector3(4, 0, 0));
    target.SetPosition({0, 6, 0});
    // Update itself adds the frame's time, so a second call within the same frame reaches the end
    // of the curve.
    EXPECT_EQ(easer.Update(), Vector3(0, 6, 0));
    target.SetPosition({});
    EXPECT_EQ(easer.Update(), Vector3(0, 6, 0));
}

}  // namespace
}  // namespace grix
