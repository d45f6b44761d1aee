/*
 * Checks how many instances the shared EffectPool makes ahead of use, first from one template with
 * its own and packaged effects, then from the setup of a battle. Both tests read the number of
 * inactive instances, so what an earlier call left in the pool would falsify them.
 */
#include <gtest/gtest.h>

#include "battle/flow/GameRoundValues.h"
#include "engine/assets/Assets.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/behaviours/motion/CameraShaker.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;

/// A template that plays one effect of its own and one of a package, each of one poolable part.
const Effects& Caster() {
    // The files refer to each other by path, and the caster is loaded last, when all are
    // registered. What comes back is the template itself, not an instance.
    Assets::AddFile("fx/prewarm_own.xml", R"(<PoolableEffect name="FX_Own"/>)");
    Assets::AddFile("fx/prewarm_packaged.xml", R"(<PoolableEffect name="FX_Packaged"/>)");
    Assets::AddFile("fx/prewarm_package.json", R"({"$type": "EffectPackage", "effectPackageId": "prewarm",
        "effects": [{"name": "Burn", "components": [{"effectReference": "fx/prewarm_packaged.xml"}]}]})");
    Assets::AddFile("fx/prewarm_caster.xml", R"(<Effects name="Caster">
        <effects><item name="Glow"><components><item effectReference="fx/prewarm_own.xml"/></components></item></effects>
        <effectPackages><item effectPackageId="prewarm" package="fx/prewarm_package.json"/></effectPackages>
      </Effects>)");
    return Required(Required(Assets::Load<Node>("fx/prewarm_caster.xml")).GetComponent<Effects>());
}

TEST(EffectPoolPrewarm, MakesFiveOfEachPackagePartAndTwoOfEachOwnPartOrFewerWhenAskedFor) {
    const Effects& caster = Caster();
    const struct {
        int count;
        // Minus one leaves the defaults of five and two. A count only lowers them: three gives 3 +
        // 2, because own parts stay at two, and one gives 1 + 1.
        int expected;
    } cases[] = {{-1, 5 + 2}, {3, 3 + 2}, {1, 1 + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Instances of the case before would otherwise still be counted as ready.
        EffectPool::Clear();
        EffectPool& pool = EffectPool::GetInstance();
        pool.PrewarmEffects(&caster, c.count);
        EXPECT_EQ(pool.GetNumInactiveEffects(), c.expected);
    }
    EffectPool::Clear();
    // A null template is accepted and adds nothing.
    EffectPool::GetInstance().PrewarmEffects(nullptr, -1);
    EXPECT_EQ(EffectPool::GetInstance().GetNumInactiveEffects(), 0);
}

TEST(EffectPoolPrewarm, TheBattlePrewarmFillsTheCommonTextsAndForgetsWhatItMade) {
    Assets::AddFile("fx/prewarm_text.xml", R"(<PoolableEffect name="Text"/>)");
    GameViewSetup setup;
    setup.stunned = Assets::Load<Node>("fx/prewarm_text.xml");
    EffectPool& pool = EffectPool::GetInstance();
    // A value other than zero, so that the reset by the second prewarm shows.
    pool.debugData.createdPoolableAfterPrewarm = 3;

    // The switch is static and outlives the call, so it is put back before the prewarm that has to
    // work.
    EffectPool::disablePrewarm = true;
    EffectPool::Prewarm(GameRoundValues(), setup);
    EXPECT_EQ(pool.GetNumInactiveEffects(), 0) << "pooling is off in the settings";
    EXPECT_FALSE(CameraShaker::disabled);
    EffectPool::disablePrewarm = false;

    EffectPool::Prewarm(GameRoundValues(), setup);
    // Six instances are made of stunned, the one template this setup is given.
    EXPECT_EQ(pool.GetNumInactiveEffects(), 6);
    EXPECT_EQ(pool.debugData.createdPoolableAfterPrewarm, 0);
    EXPECT_FALSE(CameraShaker::disabled) << "camera shake is back on";
}

}  // namespace
}  // namespace grix
