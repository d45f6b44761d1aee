#include <gtest/gtest.h>

#include "engine/assets/SceneLoading.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "presentation/effects/EffectPool.h"
#include "tools/qa/devscenes/DevSceneTypes.h"
#include "tools/qa/devscenes/EffectShowcase.h"

namespace grix {
namespace {

TEST(EffectsGallery, PlaysEveryEffectOnItsOwnTile) {
    RegisterDevSceneTypes();
    ASSERT_NE(engine::SceneLoading::LoadNow("effects_gallery"), nullptr);
    EXPECT_EQ(engine::Scene::FindComponents<EffectShowcase>().size(), 15u);

    engine::FrameLoop::StepSeconds(1.3f);
    EXPECT_GE(EffectPool::GetInstance().GetNumActiveEffects(), 15);
    engine::FrameLoop::StepSeconds(3);
}

}  // namespace
}  // namespace grix
