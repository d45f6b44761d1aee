/*
 * Checks two ways of driving the global material settings: a map transition that blends
 * neighbouring worlds by camera position, and a grading controller that copies the scene's
 * settings and can write them back. The fixture registers three blueprint files with distinct
 * saturation and fog values, so a blended result shows which worlds took part. The map tests move
 * the camera by hand and ask for an update, while the controller test relies on stepped frames.
 */
#include <fmt/format.h>

#include "engine/render/StageTest.h"
#include "presentation/effects/EffectsTypes.h"
#include "presentation/effects/GlobalMaterialControl.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/grading/GlobalMaterialWorldTransition.h"
#include "presentation/effects/behaviours/grading/GradingController.h"

namespace grix {
namespace {

class Grading : public engine::StageTest {
protected:
    Grading() {
        RegisterEffectsTypes();
        RegisterBehaviourTypes();
        // The rim colour is the same red in all three blueprints, so a blend at any amount must
        // stay red.
        for (const auto& [name, saturation, fogEnd] :
             {std::tuple("low", 0.0f, 100.0f), std::tuple("mid", 1.0f, 200.0f), std::tuple("high", 3.0f, 400.0f)}) {
            engine::Assets::AddFile(fmt::format("grading/{}.xml", name),
                                    fmt::format(R"(<GlobalMaterialControl globalSaturation="{}" fogEnd="{}"
                                        globalRimColor="#f00"/>)",
                                                saturation, fogEnd));
        }
    }

    /// Worlds that begin blending at z 0, 200 and 400, each over 100 units.
    GlobalMaterialWorldTransition& Map() {
        return Show<GlobalMaterialWorldTransition>(R"(<Camera name="MapCamera" active="false"/>
            <GlobalMaterialControl name="Live"/>
            <GlobalMaterialWorldTransition mainGlobalMaterialController="#Live" worldCamera="#MapCamera">
              <globalMaterialControllers>
                <item borderPosition="0" globalMaterialControllerBlueprint="grading/low.xml"/>
                <item borderPosition="200" globalMaterialControllerBlueprint="grading/mid.xml"/>
                <item borderPosition="400" globalMaterialControllerBlueprint="grading/high.xml"/>
              </globalMaterialControllers>
            </GlobalMaterialWorldTransition>)");
    }
};

TEST_F(Grading, TheMapBlendsTheWorldsAroundItsCameraInHundredths) {
    GlobalMaterialWorldTransition& transition = Map();
    engine::FrameLoop::Step();
    Node& camera = Required(transition.GetNode().Parent()->Find("MapCamera"));
    const auto& live = *Required(transition.GetNode().Parent()->Find("Live")).GetComponent<GlobalMaterialControl>();

    // Amount is the distance past the bottom world's border over 100, held between 0 and 1 and
    // rounded to hundredths with ties going to the even one: 12.5 becomes 0.12 and 13.5 becomes
    // 0.14. At z 250 the camera is halfway from world 1 to world 2, so saturation is 1 + 0.5 * (3
    // - 1) = 2. Past the last blend both indices name the last world.
    const struct {
        float z;
        int bottom;
        int top;
        float amount;
        float saturation;
    } cases[] = {
        {-50, 0, 1, 0, 0},           {50, 0, 1, 0.5f, 0.5f}, {12.5f, 0, 1, 0.12f, 0.12f},
        {13.5f, 0, 1, 0.14f, 0.14f}, {250, 1, 2, 0.5f, 2},   {900, 2, 2, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        camera.SetPosition({0, 0, c.z});
        // Called directly so that each camera position is blended at once, without stepping a
        // frame.
        transition.UpdateIfVisible();
        EXPECT_EQ(transition.BottomWorld(), c.bottom);
        EXPECT_EQ(transition.TopWorld(), c.top);
        EXPECT_FLOAT_EQ(transition.Amount(), c.amount);
        EXPECT_NEAR(live.globalSaturation, c.saturation, 1e-5f);
        EXPECT_EQ(live.globalRimColor, Color::Red());
    }
    // The last case left the camera at z 900, so the live control holds the values of the high
    // world.
    EXPECT_EQ(live.fogEnd, 400);
    EXPECT_EQ(live.targetFog, 1);
}

TEST_F(Grading, AGradingControllerMirrorsTheSceneAndWritesBackOnlyWhileOn) {
    auto& grading = Show<GradingController>(R"(<GlobalMaterialControl name="Scene" globalSaturation="0.7"/>
        <GradingController/>)");
    engine::FrameLoop::Step();
    const auto& controller = Required(grading.gmc.Get());
    EXPECT_FLOAT_EQ(grading.saturation, 0.7f);

    // While the controller is off this edit stays local. The next step neither writes it to the
    // scene nor overwrites it with the scene's 0.7, so it is still there to be written once the
    // controller is switched on.
    grading.saturation = 0.2f;
    engine::FrameLoop::Step();
    EXPECT_FLOAT_EQ(controller.globalSaturation, 0.7f);
    grading.isEnabled = true;
    engine::FrameLoop::Step();
    EXPECT_FLOAT_EQ(controller.globalSaturation, 0.2f);
}

}  // namespace
}  // namespace grix
