/*
 * Drives a GlobalMaterialControl on a small rendered stage and checks the result at both ends: the
 * values it publishes in ShaderGlobals, and the pixels of a captured frame. A test builds the
 * controller from XML attributes, calls its update methods directly or steps the frame loop, and
 * then reads the globals, the child nodes or the image. ShaderGlobals is shared state outside the
 * controller, so the values read there are the ones written last. Several tests lend the
 * controller a config through the raw pointer gmcc; the test keeps ownership and clears the
 * pointer before the config goes away.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/render/StageTest.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "presentation/effects/GlobalMaterialControl.h"
#include "presentation/effects/behaviours/terrain/MirrorReflection.h"
#include "support/TestLog.h"

namespace grix {
namespace {

namespace ShaderGlobals = engine::ShaderGlobals;

/// The stage's camera looks at (5, 5); the sky stands behind everything at z 65.
class GlobalMaterialControlTest : public engine::StageTest {
protected:
    // Splices the given attributes into the controller's element, so a test names only the
    // settings it is about. The node stands at x 5, in line with the camera's centre. The
    // attributes must be well-formed XML, since they are pasted in as they are.
    GlobalMaterialControl& Controller(const std::string& attributes) {
        return Show<GlobalMaterialControl>(
            R"(<GlobalMaterialControl position="5 0 0" skyShader="effects/shaders/sky.shader"
            letterBoxShader="effects/shaders/letterbox.shader" )" +
            attributes + "/>");
    }
};

TEST_F(GlobalMaterialControlTest, DrawsTheSkyAsAGradientFromTopToBottom) {
    // The stage shows 10 pixels per unit, with rows counted from the bottom. Mid and bottom are
    // both red, so only the upper part blends: row 75 is y 7.5, halfway between pure red at y 5
    // and pure blue at y 10, which gives half of each.
    Controller(R"(enableSky="true" skyHeight="5" skyYOffset="5" skyTopColor="0 0 1" skyMidColor="1 0 0"
        skyBottomColor="1 0 0" fogSkyInfluence="0")");
    engine::FrameLoop::Step();

    const engine::Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, {50, 25}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {50, 75}, {0.5f, 0, 0.5f}, 0.04f));
    EXPECT_TRUE(Pixels::Is(shot, {50, 99}, Color::Blue(), 0.04f));
}

TEST_F(GlobalMaterialControlTest, FogsWhatIsFarAwayWithTheBlendedFogColour) {
    // The vertical fog starts at y 100, far above the visible 0 to 10, so that only the distance
    // fog colours the quads.
    GlobalMaterialControl& controller = Controller(R"(fogStart="45" fogEnd="55" fogStartColor="0 0 1"
        fogColor="1 1 0" verticalFogStart="100" verticalFogEnd="101")");
    // Black quads show the fog colour undisturbed. The one at z 0 lies midway between the fog's
    // start and end, and the one 20 units further back lies past its end.
    Show(R"(<MeshRenderer mesh="builtin:quad" material="effects/materials/unit.json" color="#000" position="2 5 0"
                scale="3"/>
            <MeshRenderer mesh="builtin:quad" material="effects/materials/unit.json" color="#000" position="8 5 20"
                scale="3"/>)");
    // A blend of 1 takes fogColor in full, here yellow, and a blend of 0 takes fogStartColor, here
    // blue.
    controller.UpdateFog(1);
    engine::FrameLoop::Step();

    const ShaderGlobals::Fog& fog = ShaderGlobals::GetFog();
    // The distances are published as 1 minus the attribute: 1 - 45 = -44 for the start and 1 - 55
    // = -54 for the end.
    EXPECT_EQ(fog.start, -44);
    EXPECT_EQ(fog.end, -54);

    const engine::Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, {20, 50}, {0.5f, 0.5f, 0}, 0.04f)) << "halfway into the fog";
    EXPECT_TRUE(Pixels::Is(shot, {80, 50}, Color::Yellow())) << "beyond its end";

    // The fog was taken by reference, so this second update shows up in it without another GetFog
    // call.
    controller.UpdateFog(0);
    EXPECT_EQ(fog.color, Color::Blue());
}

TEST_F(GlobalMaterialControlTest, KeepsNegativeFogDistancesAndClampsOnlyTheColour) {
    GlobalMaterialControl& controller = Controller(R"(fogAmount="10" fogStartColor="0 0 0" fogColor="1 1 1")");
    // A blend of 2 lies outside 0 to 1 on purpose. The colour stops at white, but the distances go
    // on with the raw blend.
    controller.UpdateFog(2);
    const ShaderGlobals::Fog& fog = ShaderGlobals::GetFog();
    EXPECT_EQ(fog.color, Color::White());
    // The fogAmount of 10 is weighted with 1 minus the blend, here -1, so it adds 10 instead of
    // taking it away: the start is -314 + 10 = -304 and the end is -344 + 10 = -334.
    EXPECT_FLOAT_EQ(fog.start, 1 - 315 - 10 * (1 - 2));
    EXPECT_FLOAT_EQ(fog.end, 1 - 345 - 10 * (1 - 2));
}

TEST_F(GlobalMaterialControlTest, ALevelConfigDecidesTheGradingButNotTheRim) {
    // The controller and the config disagree on both the tint and the rim, so each check below
    // tells which of the two was used.
    GlobalMaterialControl& controller = Controller(R"(globalTintColor="1 0 0" globalRimPower="3")");
    auto config = std::make_unique<GlobalMaterialControllerConfig>();
    config->globalTintColor = Color::Green();
    config->globalRimPower = 7;
    config->targetFog = 0.25f;
    controller.gmcc = config.get();

    controller.SetTintColors();
    // The 0.8 passed here loses to the config's 0.25, which also ends up in the controller's own
    // targetFog.
    controller.UpdateFog(0.8f);
    controller.SetRimColors();
    EXPECT_EQ(ShaderGlobals::Values().GetColor("_GlobalTintColor"), Color::Green());
    EXPECT_EQ(ShaderGlobals::Values().GetFloat("_GlobalRimPower"), 3);
    EXPECT_EQ(controller.targetFog, 0.25f) << "the config's fog blend wins";
    // The config is destroyed at the end of this body, so the controller must let go of it first
    // or keep a dangling pointer.
    controller.gmcc = nullptr;
}

TEST_F(GlobalMaterialControlTest, ARefreshReplacesTheSkyAndDisablingRemovesThePlanes) {
    GlobalMaterialControl& controller = Controller(R"(enableSky="true" enableLetterBoxBottom="true")");
    engine::FrameLoop::Step();
    // The sky already exists after the first frame. Two more refreshes would leave three of them
    // if InitSky added a plane without taking the old one away.
    controller.InitSky(true);
    controller.InitSky(true);

    const auto countNamed = [&](std::string_view name) {
        int count = 0;
        for (const Node* child : controller.GetNode().Children()) {
            // The comparison counts as 1 or 0, so this adds one for each direct child of that
            // name. Deeper descendants are not looked at.
            count += child->Name() == name;
        }
        return count;
    };
    EXPECT_EQ(countNamed("BackgroundSky"), 1);
    EXPECT_EQ(countNamed("LetterBox"), 1);

    // The planes must be gone as soon as the call returns, because no frame is stepped before the
    // count.
    controller.SetEnabled(false);
    EXPECT_EQ(countNamed("BackgroundSky"), 0);
    EXPECT_EQ(countNamed("LetterBox"), 0);
    EXPECT_TRUE(controller.Meshes().empty());
}

TEST_F(GlobalMaterialControlTest, SwitchesThePortalKeywordOnlyWhenTheFlagsChange) {
    // Snow alone sets _SnowReach to 1 and leaves the keyword off; it takes portalLight as well to
    // turn PORTAL_ON on.
    GlobalMaterialControl& controller = Controller(R"(portalSnow="true")");
    EXPECT_EQ(ShaderGlobals::Values().GetFloat("_SnowReach"), 1);
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("PORTAL_ON"));

    controller.portalLight = true;
    // The flag is a plain field, so its change reaches the shaders through this call.
    controller.InitSnow();
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("PORTAL_ON"));
    // The keyword is global and would otherwise stay on for whatever is drawn after the controller
    // is disabled.
    controller.SetEnabled(false);
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("PORTAL_ON"));
}

TEST_F(GlobalMaterialControlTest, ShowsAndHidesEliteScenery) {
    GlobalMaterialControl& controller = Controller("");
    Node& scenery = Show(R"(<SpriteRenderer name="Plain" tag="NotElite" sprite="builtin:white"/>
        <SpriteRenderer name="Fancy" tag="EliteOnly" sprite="builtin:white"/>)");
    const auto renderer = [&](std::string_view name) {
        return scenery.FindDescendant(name)->GetComponent<engine::Renderer>();
    };
    // Nodes in eliteShowRoot are switched as whole nodes, while the tagged sprites stay active and
    // have only their renderers switched.
    controller.eliteShowRoot = {&Node::Create("Banners")};

    // Going to elite and back proves that both tags are handled in both directions, not just
    // hidden once.
    for (const bool elite : {true, false}) {
        controller.ShowEliteContent(elite);
        EXPECT_EQ(renderer("Plain")->IsEnabled(), !elite);
        EXPECT_EQ(renderer("Fancy")->IsEnabled(), elite);
        EXPECT_EQ(controller.eliteShowRoot[0]->IsActive(), elite);
    }
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

// SwapWater picks its targets by their MirrorReflection component, not by name or material: all
// three quads start with the same material file, and only the two with the component change.
TEST_F(GlobalMaterialControlTest, AnEliteLevelGivesEveryReflectiveWaterItsWaterMaterial) {
    GlobalMaterialControl& controller = Controller("");
    Node& scenery = Show(R"(<MeshRenderer name="Lake" mesh="builtin:quad" material="effects/materials/unit.json"/>
        <Node name="Island"><MeshRenderer name="Pond" mesh="builtin:quad" material="effects/materials/unit.json"/></Node>
        <MeshRenderer name="Beach" mesh="builtin:quad" material="effects/materials/unit.json"/>)");
    const auto renderer = [&](std::string_view name) {
        return scenery.FindDescendant(name)->GetComponent<engine::MeshRenderer>();
    };
    scenery.FindDescendant("Lake")->AddComponent<MirrorReflection>();
    scenery.FindDescendant("Pond")->AddComponent<MirrorReflection>();
    // The materials are kept from before the swap, so that the later checks compare identity and
    // not just equal settings.
    const std::shared_ptr<engine::Material> lake = renderer("Lake")->SharedMaterial();
    const std::shared_ptr<engine::Material> beach = renderer("Beach")->SharedMaterial();

    auto config = std::make_unique<GlobalMaterialControllerConfig>();
    controller.gmcc = config.get();
    controller.SwapWater();
    EXPECT_EQ(renderer("Lake")->SharedMaterial(), lake) << "a config without a water material leaves the water";

    config->waterReplacement = std::make_shared<engine::Material>();
    controller.SwapWater();
    EXPECT_EQ(renderer("Lake")->SharedMaterial(), config->waterReplacement);
    EXPECT_EQ(renderer("Pond")->SharedMaterial(), config->waterReplacement) << "water below another node too";
    EXPECT_EQ(renderer("Beach")->SharedMaterial(), beach) << "only reflective water";

    // A reflection without a mesh renderer has no material to swap. The expected error is
    // announced before the call that logs it.
    Show("<Node name=\"Puddle\"/>").FindDescendant("Puddle")->AddComponent<MirrorReflection>();
    TestLog::ExpectError("MirrorReflection on Puddle has no mesh renderer");
    controller.SwapWater();
    controller.gmcc = nullptr;
}

// An intensity of 1 leaves the scene undarkened, and the animator's vignette state brings it down
// to 0.55. The controller reads its animator from its own node, which is what the "." stands for.
TEST_F(GlobalMaterialControlTest, TheVignetteStatesDarkenTheSceneUnlessTheyAreBlocked) {
    auto& controller = Show<GlobalMaterialControl>(R"(<GlobalMaterialControl animator="." enableVignette="true"
        with="Animator" Animator.controller="effects/animators/vignette.json"/>)");
    engine::FrameLoop::Step();
    EXPECT_EQ(ShaderGlobals::Values().GetFloat("_GlobalVignetteColor"), 1);

    controller.SetVignetteEnabled(true);
    // A full second lets the animated value settle before it is compared.
    engine::FrameLoop::StepSeconds(1);
    EXPECT_NEAR(controller.globalVignetteIntensity, 0.55f, 0.01f);
    EXPECT_NEAR(ShaderGlobals::Values().GetFloat("_GlobalVignetteColor"), 0.55f, 0.01f);

    // While blocked, the request to switch off has no effect and the intensity stays at 0.55.
    // After unblocking, the request is made again, and then it returns to 1.
    controller.SetVignetteBlocked(true);
    controller.SetVignetteEnabled(false);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_NEAR(controller.globalVignetteIntensity, 0.55f, 0.01f);

    controller.SetVignetteBlocked(false);
    controller.SetVignetteEnabled(false);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_NEAR(controller.globalVignetteIntensity, 1, 0.01f);
}

TEST_F(GlobalMaterialControlTest, HidesTheLetterBoxContainerUnlessTheDeviceIsNarrow) {
    // Height over width decides: 2400 / 1080 is about 2.22 and shows the bars, while 1920 / 1080
    // (1.78) and 2048 / 1536 (1.33) hide them.
    const struct {
        int width;
        int height;
        bool shown;
    } cases[] = {{1080, 2400, true}, {1080, 1920, false}, {1536, 2048, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The size must be set before the controller is shown, since the bars are checked right
        // after loading without another frame.
        engine::Screen::SetSize(c.width, c.height);
        Node& shown = Show(R"(<GlobalMaterialControl letterBoxContainer="#Bars"><Node name="Bars"/>
            </GlobalMaterialControl>)");
        EXPECT_EQ(shown.FindDescendant("Bars")->IsActive(), c.shown);
    }
}

}  // namespace
}  // namespace grix
