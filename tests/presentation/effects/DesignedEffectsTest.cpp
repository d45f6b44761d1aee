/*
 * Plays the effects of the listed designed packages one after another, from the real asset files,
 * and checks what the shared EffectPool and SoundManager count while they run. Each package gets a
 * node and an Effects component of its own, but pool and sounds are common to all, so an effect
 * has to be wound down before the next one starts.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundSetup.h"

namespace grix {
namespace {

const char* const kPackages[] = {"match", "merge",  "charge", "attack", "hit",   "block", "crit",
                                 "stun",  "poison", "heal",   "spawn",  "death", "spell", "victory"};

TEST(DesignedEffects, EveryEffectOfEveryPackagePlaysWithItsSoundAndGoesBackToThePool) {
    const auto* setup = engine::Assets::Load<SoundSetup>("sound/sound_setup.json");
    ASSERT_NE(setup, nullptr);
    SoundManager::Get().SetUp(nullptr, setup, nullptr);
    // Past the gate of a sound that has never played, which counts from the start of the run.
    engine::FrameLoop::StepSeconds(0.1f);
    int withSound = 0;
    for (const char* name : kPackages) {
        SCOPED_TRACE(name);
        const auto* package = engine::Assets::Load<EffectPackage>(fmt::format("effects/packages/{}.json", name));
        ASSERT_NE(package, nullptr);
        ASSERT_FALSE(package->effects.empty());

        auto& effects = Node::Create("Player").AddComponent<Effects>();
        effects.AddEffectPackage(package, false);
        for (const Effect& effect : package->effects) {
            SCOPED_TRACE(effect.name);
            // A looping part does not return by itself, so the loop is played as Stoppable: the
            // player then keeps a record that KillEffect can find.
            const auto type =
                effects.IsLooping(effect.name) ? Effects::EffectType::Stoppable : Effects::EffectType::OneShot;
            // Sounds of earlier effects may still be live, so the count is compared with the one
            // before the play.
            const int sounds = SoundManager::Get().LiveInstanceCount();
            withSound += effect.soundComponents.empty() ? 0 : 1;
            effects.PlayEffectWithOffset(effect.name, {}, type);
            if (!effect.soundComponents.empty()) {
                EXPECT_GT(SoundManager::Get().LiveInstanceCount(), sounds) << "its sound is heard";
            }
            engine::FrameLoop::StepSeconds(0.3f);
            EXPECT_GT(EffectPool::GetInstance().GetNumActiveEffects(), 0) << "something is shown";
            // One-shots get 2.8 seconds in all to return to the pool; loops are still out and wait
            // for the kill.
            engine::FrameLoop::StepSeconds(2.5f);
            effects.KillEffect(effect.name);
            engine::FrameLoop::Step();
            EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 0);
        }
        effects.GetNode().Destroy();
    }
    // Effects without sound skip the check above, so this floor catches sounds vanishing from the
    // data.
    EXPECT_GE(withSound, 20) << "the battle's moments are heard";
}

}  // namespace
}  // namespace grix
