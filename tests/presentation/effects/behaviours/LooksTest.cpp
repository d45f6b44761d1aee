/*
 * Checks behaviours that change how things look: renderer fades, colours, lights, scrolling
 * textures and meshes drawn by UI graphics. Most tests show a node from markup, step a known time
 * and compare the material, light or mesh with a value worked out by hand. Several checks also
 * guard shared assets, making sure a change for one renderer stays out of the built-in mesh or the
 * shared material.
 */
#include <fmt/format.h>

#include "engine/render/Geometry.h"
#include "engine/render/StageTest.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/ui/canvas/Graphic.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/looks/FadeOverTime.h"
#include "presentation/effects/behaviours/looks/LightFade.h"
#include "presentation/effects/behaviours/looks/LightFlicker.h"
#include "presentation/effects/behaviours/looks/LightHierarchyScale.h"
#include "presentation/effects/behaviours/looks/LightPulse.h"
#include "presentation/effects/behaviours/looks/ScrollTexture.h"
#include "presentation/effects/behaviours/looks/SetColor.h"
#include "presentation/effects/behaviours/looks/SetMeshMaterials.h"

namespace grix {
namespace {

class Looks : public engine::StageTest {
protected:
    Looks() {
        RegisterBehaviourTypes();
        // The alpha digit 8 expands to 0x88, which is 136 of 255 or about 0.533. The fade test
        // uses it as the ceiling for this renderer.
        engine::Assets::AddFile("looks/half.json",
                                R"({"$type": "Material", "shader": "builtin:unlit", "colors": {"_Color": "#fff8"}})");
    }

    static engine::MeshRenderer& Renderer(const Node& root, std::string_view name) {
        return *Required(root.FindDescendant(name)).GetComponent<engine::MeshRenderer>();
    }

    static float AlphaOf(engine::MeshRenderer& renderer) { return renderer.OwnMaterial()->GetColor("_Color").a; }

    static constexpr const char* kTwoQuads = R"(
        <MeshRenderer name="Solid" mesh="builtin:quad"/>
        <MeshRenderer name="Half" mesh="builtin:quad" material="looks/half.json"/>)";
};

TEST_F(Looks, AFadeShowsItsRenderersGraduallyButNeverBeyondTheirOwnAlpha) {
    const Node& root = Show(fmt::format("<FadeOverTime>{}</FadeOverTime>", kTwoQuads));
    auto& solid = Renderer(root, "Solid");
    auto& half = Renderer(root, "Half");
    // At zero alpha the renderers are disabled rather than drawn fully transparent.
    engine::FrameLoop::Step();
    EXPECT_FALSE(solid.IsEnabled());
    EXPECT_FALSE(half.IsEnabled());

    // Half a second from nothing to full.
    engine::FrameLoop::StepSeconds(0.1f);
    EXPECT_TRUE(solid.IsEnabled());
    // After 0.1 of 0.5 seconds both alphas are 0.2. The half-transparent one climbs at the same
    // rate and stops at its own 0.533. Scaling it by the progress would give about 0.107 here.
    EXPECT_NEAR(AlphaOf(solid), 0.2f, 0.05f);
    EXPECT_NEAR(AlphaOf(half), 0.2f, 0.05f);

    engine::FrameLoop::StepSeconds(3);
    EXPECT_NEAR(AlphaOf(solid), 1, 1e-6f);
    EXPECT_NEAR(AlphaOf(half), 136 / 255.0f, 1e-3f);
    EXPECT_TRUE(solid.IsEnabled());
}

TEST_F(Looks, AFadeOutCutsARunningFadeInShortAndHidesTheRenderers) {
    const Node& root = Show(fmt::format(
        R"(<FadeOverTime fadeTime="2" fadeOutOnStart="true" fadeOutDelay="0.5" fadeOutTime="0.5">{}</FadeOverTime>)",
        kTwoQuads));
    auto& solid = Renderer(root, "Solid");
    // A quarter of the two second fade-in has passed, so alpha is about 0.25 when the fade-out
    // takes over.
    engine::FrameLoop::StepSeconds(0.5f);
    const float peak = AlphaOf(solid);
    EXPECT_NEAR(peak, 0.25f, 0.03f);

    engine::FrameLoop::StepSeconds(0.05f);
    EXPECT_LT(AlphaOf(solid), peak);
    // The fade-out starts from the alpha reached, not from full. Losing 1 / 0.5 = 2 per second,
    // 0.25 is gone in about 0.125 seconds. Starting from full, the renderer would still be visible
    // at this point.
    engine::FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(solid.IsEnabled());
}

TEST_F(Looks, SetColorBakesIntoACopyOfTheMeshOrTintsThroughTheRenderersBlock) {
    auto& baked = Show<engine::MeshRenderer>(R"(<MeshRenderer mesh="builtin:quad" with="SetColor"
        SetColor.color="#0f08"/>)");
    ASSERT_NE(baked.mesh, nullptr);
    // The colour #0f08 is written to every vertex as bytes, with alpha 8 expanded to 136.
    for (const engine::Vertex& vertex : baked.mesh->Vertices()) {
        EXPECT_EQ(vertex.color, (engine::Color32{0, 255, 0, 136}));
    }
    // The built-in quad is shared by other renderers, so its vertices must keep their default
    // colour.
    const auto& shared = Required(engine::Assets::Load<engine::Mesh>("builtin:quad"));
    EXPECT_EQ(shared.Vertices()[0].color, engine::Color32{});
    EXPECT_TRUE(baked.propertyBlock.IsEmpty());

    baked.GetComponent<SetColor>()->SetEnabled(false);
    // Disabling drops the baked copy and leaves the renderer without a mesh. The built-in quad is
    // not put back.
    EXPECT_EQ(baked.mesh, nullptr);

    auto& white = Show<engine::MeshRenderer>(R"(<MeshRenderer mesh="builtin:quad" with="SetColor"
        SetColor.color="#fff" SetColor.vertexColorMesh="false"/>)");
    // White changes nothing as a tint, so no entry is written to the block.
    EXPECT_TRUE(white.propertyBlock.IsEmpty());

    auto& tinted = Show<engine::MeshRenderer>(R"(<MeshRenderer mesh="builtin:quad" with="SetColor"
        SetColor.color="#f00" SetColor.vertexColorMesh="false"/>)");
    EXPECT_EQ(tinted.propertyBlock.GetColor("_TintColor"), Color::Red());
    // The tint lives in this renderer's block, and the material that others may share stays white.
    EXPECT_EQ(tinted.SharedMaterial()->GetColor("_TintColor"), Color::White());
}

TEST_F(Looks, LightsPulseFadeFlickerAndScale) {
    const LightPulse pulse;
    // A triangle wave with default settings: up to 3 at 3 seconds, back to 0 at 6, then repeating,
    // so 7 seconds reads like 1.
    const std::pair<float, float> wave[] = {{0, 0}, {1.5f, 1.5f}, {3, 3}, {4.5f, 1.5f}, {6, 0}, {7, 1}};
    for (const auto& [time, intensity] : wave) {
        EXPECT_NEAR(pulse.IntensityAt(time), intensity, 1e-5f) << time;
    }

    auto& fading = Show<engine::Light>(R"(<Light intensity="2" with="LightFade"/>)");
    // The default fade takes one second, so intensity 2 is halved after 0.5 seconds. By 1.1
    // seconds it must rest at exactly zero and not go negative.
    engine::FrameLoop::StepSeconds(0.5f);
    EXPECT_NEAR(fading.intensity, 1, 0.05f);
    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_EQ(fading.intensity, 0);

    auto& flickering = Show<engine::Light>(R"(<Light range="10" with="LightFlicker"/>)");
    for (int i = 0; i < 30; ++i) {
        // Frame lengths alternate so that the limits are checked under an uneven frame rate. The
        // range may stray by a tenth of its starting 10 either way.
        engine::FrameLoop::Step(i % 2 == 0 ? 1 / 60.0f : 1 / 50.0f);
        EXPECT_GE(flickering.intensity, 0.25f);
        EXPECT_LE(flickering.intensity, 0.5f);
        EXPECT_GE(flickering.range, 9);
        EXPECT_LE(flickering.range, 11);
    }

    auto& scaled = Show<engine::Light>(R"(<Light range="4" with="LightHierarchyScale" scale="2.5 1 1"/>)");
    engine::FrameLoop::Step();
    // The range follows the node's scale: 4 * 2.5 = 10.
    EXPECT_FLOAT_EQ(scaled.range, 10);
}

TEST_F(Looks, AScrolledOffsetWrapsOncePastOneAndFallsFreelyBelowZero) {
    auto& rising = Show<ScrollTexture>(R"(<MeshRenderer mesh="builtin:quad" with="ScrollTexture"
        ScrollTexture.scrollSpeedX="0.6" ScrollTexture.startOffsetX="0.98"/>)");
    auto& falling = Show<ScrollTexture>(R"(<MeshRenderer mesh="builtin:quad" with="ScrollTexture"
        ScrollTexture.scrollSpeedX="-0.6"/>)");
    // A few frames at 0.6 per second carry 0.98 just past one, and the wrap leaves a small
    // positive remainder. The falling offset has no such wrap and simply goes negative.
    engine::FrameLoop::StepFrames(3);

    const float risen = rising.OffsetX();
    EXPECT_GT(risen, 0);
    EXPECT_LT(risen, 0.05f);
    EXPECT_LT(falling.OffsetX(), -0.01f);
    const auto& material = *rising.GetComponent<engine::MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(risen, 0));

    engine::FrameLoop::StepSeconds(2);
    // Two more seconds at -0.6 add about -1.2, which shows that the offset does not wrap at minus
    // one either.
    EXPECT_LT(falling.OffsetX(), -1);
}

TEST_F(Looks, AUiGraphicDrawsTheGivenMeshWithItsFirstMaterial) {
    auto& setter = Show<SetMeshMaterials>(R"(<HitArea with="SetMeshMaterials" SetMeshMaterials.TheMesh="builtin:cube"
        SetMeshMaterials.Materials="looks/half.json"/>)");
    const auto& graphic = *setter.GetComponent<engine::Graphic>();
    EXPECT_EQ(graphic.GetMaterial(), setter.Materials.front());

    engine::Geometry geometry;
    // The rectangle stands for the graphic's own geometry. Counts equal to the cube's alone show
    // that the mesh replaces it instead of being appended.
    geometry.AddRect({0, 0, 1, 1}, {});
    setter.ModifyGeometry(geometry, {});
    EXPECT_EQ(geometry.vertices.size(), static_cast<size_t>(setter.TheMesh->VertexCount()));
    EXPECT_EQ(geometry.indices.size(), setter.TheMesh->Triangles().size());
}

}  // namespace
}  // namespace grix
