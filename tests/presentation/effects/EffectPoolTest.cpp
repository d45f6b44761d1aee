/*
 * Exercises the life of pooled instances: Get hands out a node for a template, Release switches it
 * off and keeps it for the next Get, and timed releases run on frame time that the tests advance
 * by hand. Instances are shared by successive users, so several tests check that a release queued
 * by one user cannot strike the next. The rest covers templates that cannot be pooled, prewarming,
 * clearing and switching the pool off. The debug counters tell a reused instance from a newly made
 * one.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/effects/GamePerformanceEffects.h"
#include "settings/Settings.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

const Node& Template(const std::string& path, const std::string& xml) {
    Assets::AddFile(path, xml);
    return Required(Assets::Load<Node>(path));
}

// Both values are part of the path, so Spark(2) and Spark(0, 4) are separate templates and do not
// overwrite each other's file.
const Node& Spark(float poolAfterSeconds = 0, int minimumPrewarmed = 0) {
    return Template(fmt::format("fx/spark_{}_{}.xml", poolAfterSeconds, minimumPrewarmed),
                    fmt::format(R"(<PoolableEffect name="FX_Spark" poolAfterSeconds="{}"
        minimumPrewarmed="{}"><Node name="Glow"/></PoolableEffect>)",
                                poolAfterSeconds, minimumPrewarmed));
}

TEST(EffectPool, HandsBackReturnedInstancesLastInFirstOut) {
    const Node& spark = Spark();
    Node* first = EffectPool::Get(&spark);
    Node* second = EffectPool::Get(&spark);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);

    EffectPool::Release(first);
    EffectPool::Release(second);
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(EffectPool::GetInstance().GetNumInactiveEffects(), 2);
    EXPECT_EQ(GamePerformance::GetNumInActiveEffectsInPool(), 2);
    EXPECT_EQ(GamePerformance::GetNumActiveEffectsInPool(), 0);

    // The second was released last and so lies on top of the stack.
    EXPECT_EQ(EffectPool::Get(&spark), second);
    EXPECT_EQ(EffectPool::Get(&spark), first);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(EffectPool::GetInstance().debugData.reused, 2);
    EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 2);
}

TEST(EffectPool, MakesNothingForAMissingTemplateOrWhileEffectsAreDisabled) {
    EXPECT_EQ(EffectPool::Get(nullptr), nullptr);
    EXPECT_EQ(EffectPool::GetInstance().debugData.createdTotal, 0);

    Settings settings;
    settings.SetFeatureToggle(FeatureToggle::DisableEffects, true);
    settings.UpdateCachedSettings();
    // The pool reads the toggle through the settings of the EffectsPlayer, so setting that pointer
    // is enough to stop Get.
    EffectsPlayer::settings = &settings;
    EXPECT_EQ(EffectPool::Get(&Spark()), nullptr);
    EXPECT_EQ(EffectPool::GetInstance().debugData.createdTotal, 0);
}

TEST(EffectPool, InstantiatesAndDestroysTemplatesThatAreNotPoolable) {
    const Node& plain = Template("fx/plain.xml", R"(<Node name="FX_Plain"/>)");
    // A Ref turns null once its node is destroyed, which lets the test look at it after the
    // release; a plain pointer would dangle.
    const Ref<Node> instance = EffectPool::Get(&plain);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Parent(), nullptr);

    EffectPool::Release(instance);
    FrameLoop::Step();
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(EffectPool::GetInstance().debugData.createdNonPoolable, 1);
}

TEST(EffectPool, ReleasesAfterFrameTimeAndInstancesReturnThemselves) {
    const Ref<Node> timed = EffectPool::Get(&Spark());
    EffectPool::Release(timed, 1.5f);
    // The steps add up to 1.4 and then 1.6 seconds, one on each side of the 1.5 asked for.
    FrameLoop::StepSeconds(1.4f);
    EXPECT_TRUE(timed->IsActive());
    FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(timed->IsActive());

    // With the third argument true the instance goes back by itself after the template's
    // poolAfterSeconds, here 2: it is still out at 1.9 and back at 2.1.
    const Ref<Node> returning = EffectPool::Get(&Spark(2), false, true);
    FrameLoop::StepSeconds(1.9f);
    EXPECT_TRUE(returning->IsActive());
    FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(returning->IsActive());
    EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 0);
}

TEST(EffectPool, AReturnCancelsTheTimedReleasesOfTheUserBefore) {
    const Node& spark = Spark(1);
    Node* instance = EffectPool::Get(&spark, false, true);
    // Two returns are now pending: the instance's own after 1 second and this one after 3. The
    // first happens, the second user takes the node at 1.5, and the stale release would fall due
    // in the middle of that use.
    EffectPool::Release(instance, 3.0f);
    FrameLoop::StepSeconds(1.5f);
    ASSERT_FALSE(instance->IsActive());

    // Taken without the third argument, so the template's 1 second does not end this use either.
    ASSERT_EQ(EffectPool::Get(&spark), instance);
    FrameLoop::StepSeconds(2);
    EXPECT_TRUE(instance->IsActive()) << "the first user's release must not take it from the second";
}

TEST(EffectPool, ATimedReleaseOfAnInstanceThatIsBackAlreadyCannotTakeItFromItsNextUser) {
    // A unit's model goes back and takes the buff effect below it along; the buff's view gives the effect up later.
    const Node& spark = Spark();
    Node* instance = EffectPool::Get(&spark, false, true);
    EffectPool::Release(instance);
    // The node is already inactive in the pool, so this must not queue anything: it would fall due
    // after 1 second, when the next user has the node.
    EffectPool::Release(instance, 1.0f);

    ASSERT_EQ(EffectPool::Get(&spark), instance);
    FrameLoop::StepSeconds(1.5f);
    EXPECT_TRUE(instance->IsActive()) << "the next user still has it";
    EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 1);
}

TEST(EffectPool, DropsStackEntriesWhoseNodesWereDestroyed) {
    const Node& spark = Spark();
    Node* instance = EffectPool::Get(&spark);
    EffectPool::Release(instance);
    // The stack still holds an entry for this node. The next Get has to discard it, which
    // pooledDeleted counts, and make a new instance.
    instance->Destroy();
    FrameLoop::Step();

    Node* fresh = EffectPool::Get(&spark);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(EffectPool::GetInstance().debugData.pooledDeleted, 1);
}

TEST(EffectPool, PrewarmsToTheTemplatesMinimumAndCountsOnlyWhatIsReady) {
    const Node& spark = Spark(0, 4);
    EffectPool& pool = EffectPool::GetInstance();
    // The template's minimum of 4 wins over the 1 asked for. The second call finds four ready and
    // makes none.
    pool.Prewarm(&spark, 1);
    EXPECT_EQ(pool.GetNumInactiveEffects(), 4);
    pool.Prewarm(&spark, 1);
    EXPECT_EQ(pool.debugData.prewarmed, 4);

    Node* handedOut = EffectPool::Get(&spark, false, true);
    // With one handed out only three are ready, so one more is made: five prewarmed in all, four
    // of them inactive.
    pool.Prewarm(&spark, 1);
    EXPECT_EQ(pool.debugData.prewarmed, 5);
    EXPECT_EQ(pool.GetNumInactiveEffects(), 4);
    EXPECT_TRUE(handedOut->IsActive());
}

TEST(EffectPool, AlwaysInstantiatesWhileDisabledAndForgetsWhatItHeldOnClear) {
    const Node& spark = Spark();
    const Ref<Node> beforeClear = EffectPool::Get(&spark);
    EffectPool::Clear();
    // The pool no longer knows the instance after Clear, so the release destroys it instead of
    // keeping it.
    EffectPool::Release(beforeClear);
    FrameLoop::Step();
    EXPECT_EQ(beforeClear, nullptr);

    EffectPool::ToggleDisabled();
    const Ref<Node> first = EffectPool::Get(&spark);
    EffectPool::Release(first);
    FrameLoop::Step();
    EXPECT_EQ(first, nullptr);
    // While the pool is disabled Get still delivers, but with a new instance, so reused stays at
    // zero.
    EXPECT_NE(EffectPool::Get(&spark), nullptr);
    EXPECT_EQ(EffectPool::GetInstance().debugData.reused, 0);
}

TEST(EffectPool, ReleasesTheEffectsBelowANodeButNotTheNode) {
    const Node& spark = Spark();
    Node* holder = EffectPool::Get(&spark);
    Node* child = EffectPool::Get(&spark);
    child->SetParent(holder);
    // The child also has a timed release pending; ReleaseChildEffects returns it at once without
    // waiting the 5 seconds.
    EffectPool::Release(child, 5.0f);

    EffectPool::ReleaseChildEffects(holder);
    EXPECT_FALSE(child->IsActive());
    EXPECT_TRUE(holder->IsActive());
    EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 1);
}

TEST(EffectPool, EnablesQueuedNodesWhenTheirTimeIsUp) {
    Node& text = Node::Create("Text");
    text.SetActive(false);
    EffectPool::EnableAfterSeconds(&text, 0.5f);
    FrameLoop::StepSeconds(0.4f);
    EXPECT_FALSE(text.IsActive());
    FrameLoop::StepSeconds(0.2f);
    EXPECT_TRUE(text.IsActive());
}

}  // namespace
}  // namespace grix
