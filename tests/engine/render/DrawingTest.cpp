/*
 * Draws small scenes and compares captured pixels, and in some tests the frame's draw calls or the
 * live textures, with numbers worked out by hand. The stage shows 10 units on 100 pixels, so x = 5
 * lands on pixel 50, and y grows upward. The usual path is to register files with Assets, show
 * markup, capture, then probe pixels or the bounds of what is not black.
 */
#include <fmt/format.h>

#include "engine/render/StageTest.h"
#include "engine/render/components/LodGroup.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/gl/DriverTime.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/render/meshes/Primitives.h"
#include "engine/scene/RectTransform.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

namespace grix::engine {
namespace {

using Drawing = StageTest;

const Vector2 kMiddle(50, 50);

// A white square of 4 units, or 40 pixels: at (5, 5) it covers 30 to 70. The attributes are pasted
// in as they are, so they must be valid markup.
std::string Square(std::string_view attributes) {
    return fmt::format(R"(<SpriteRenderer sprite="builtin:white" size="4" {}/>)", attributes);
}

TEST_F(Drawing, SortsByLayerThenOrderThenDistance) {
    // The first two pairs set the weaker rules against the front square: the UI layer wins over
    // order 9 and a nearer place, and order 1 wins although farther away. Only the last pair is
    // settled by distance, z = 0 being nearer than z = 1.
    const std::pair<const char*, const char*> frontAndBack[] = {
        {R"(sortingLayer="UI" position="5 5 1")", R"(sortingOrder="9" position="5 5 0")"},
        {R"(sortingOrder="1" position="5 5 1")", R"(position="5 5 0")"},
        {R"(position="5 5 0")", R"(position="5 5 1")"},
    };
    for (const auto& [front, back] : frontAndBack) {
        Node& shown = Show(Square(fmt::format(R"(color="#f00" {})", front)) + Square(back));
        EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::Red())) << front;
        shown.DestroyNow();
    }
}

TEST_F(Drawing, BlendsAndAdds) {
    camera.backgroundColor = Color::Blue();
    Show(Square(R"(position="2 5 0" color="1 0 0 0.5")") +
         Square(R"(position="8 5 0" color="1 0 0 0.5" material="builtin:additive")"));

    const Image shot = Pixels::Capture();
    // Blending gives half red and half of the blue below; adding keeps the blue whole.
    EXPECT_TRUE(Pixels::Is(shot, {20, 50}, {0.5f, 0, 0.5f}));
    EXPECT_TRUE(Pixels::Is(shot, {80, 50}, {0.5f, 0, 1}));
}

TEST_F(Drawing, CamerasStackByDepthAndSeeOnlyTheirLayers) {
    camera.cullingMask = LayerMask::Of({"Default"});
    Show(R"(<Camera depth="1" clear="Depth" cullingMask="UI" orthographic="true" position="3 5 -50"/>)" +
         Square(R"(position="3 5 0" color="#f00")") + Square(R"(position="3 5 9" color="#0f0" layer="UI")"));

    // The second camera looks from x = 3, so the green square appears at 30 to 70, while the first
    // camera shows the red one at 10 to 50. Pixel 20 stays red because clearing only the depth
    // keeps the colours.
    const Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, {20, 50}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {40, 50}, Color::Green()));
    EXPECT_TRUE(Pixels::Is(shot, {80, 50}, Color::Black()));
}

TEST_F(Drawing, ACameraWhosePictureALaterOneWipesWholeIsNotDrawn) {
    camera.cullingMask = LayerMask::Of({"UI"});
    Show(R"(<Camera name="Below" depth="-1" orthographic="true" position="5 5 -50" backgroundColor="#00f"/>)" +
         Square(R"(position="5 5 0" color="#0f0")"));
    // The stage's camera has no square to show but clears the whole picture, so anything the lower
    // camera drew would be lost.
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::Black()));
    EXPECT_EQ(Display::LastFrame().drawCalls, 0) << "the camera below drew its square for nothing";

    // One that wipes only a part leaves the rest of the picture below it.
    camera.viewport = {0, 0, 0.5f, 1};
    const Image halved = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(halved, {20, 50}, Color::Black()));
    EXPECT_TRUE(Pixels::Is(halved, {60, 50}, Color::Green()));
    EXPECT_TRUE(Pixels::Is(halved, {80, 50}, Color::Blue()));
    EXPECT_EQ(Display::LastFrame().drawCalls, 1);
}

TEST_F(Drawing, ACameraThatKeepsTheDepthFindsItClearedWhereNothingWroteItInThisFrame) {
    // The wall fills the view at z = 0 and writes depth. If that depth lived on into the next
    // frame, it would hide the red square at z = 9, for the second camera clears nothing itself.
    Node& wall = Show(R"(<MeshRenderer mesh="builtin:quad" material="builtin:unlit" position="5 5 0" scale="10"/>)");
    Pixels::Capture();
    wall.DestroyNow();

    camera.cullingMask = LayerMask::Of({"Default"});
    Show(R"(<Camera depth="1" clear="Nothing" cullingMask="UI" orthographic="true" position="5 5 -50"/>)" +
         Square(R"(position="5 5 9" color="#f00" layer="UI")"));
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::Red())) << "the wall of the last frame is gone";
}

TEST_F(Drawing, SpritesEmojiTextAndParticlesShareOneDrawCall) {
    Assets::AddFile("art/tile.svg", R"(<svg viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="red"/></svg>)");
    for (int i = 0; i < 20; ++i) {
        Show(R"(<SpriteRenderer sprite="art/tile.svg"/><SpriteRenderer sprite="emoji:🦊"/><TextMesh text="12 ⚡"/>
                <ParticleSystem/><LineRenderer positions="0 0 0, 5 5 0"/>)");
    }
    // The particle systems need some time to emit before the picture; then all 100 renderers have
    // to fit in one batch.
    FrameLoop::StepSeconds(0.3f);

    Pixels::Capture();
    EXPECT_EQ(Display::LastFrame().drawCalls, 1);
}

TEST_F(Drawing, ASlicedSpriteKeepsItsBorderAndItsTopOnTop) {
    Assets::AddFile("art/frame.svg", R"(<svg width="30" height="30" data-border="10" data-pixelsPerUnit="10">
        <rect width="30" height="30" fill="#00f"/><rect width="30" height="10" fill="#f00"/></svg>)");
    Show(R"(<SpriteRenderer sprite="art/frame.svg" size="8 6" position="5 5 0"/>)");

    const Image shot = Pixels::Capture();
    EXPECT_EQ(Pixels::InkBounds(shot, Color::Black()), (Rect{10, 20, 80, 60}));
    // The border is 10 picture pixels at 10 to the unit, so the red band is 1 unit high and covers
    // 70 to 80. Plain stretching would make it a third of the height, 60 to 80, and turn pixel 62
    // red.
    EXPECT_TRUE(Pixels::Is(shot, {50, 72}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {50, 62}, Color::Blue()));
}

TEST_F(Drawing, APngSurvivesSavingAndServesAsSpriteSliceAndTexture) {
    Image picture(20, 20, Color32::From(Color::Blue()));
    // Rows count from the bottom, so the first 200 of 400 pixels are the lower ten rows. The slice
    // that starts at row 10 is therefore blue even at pixel 45, low in the sprite, while the whole
    // texture is red at 40 and blue at 60.
    std::ranges::fill(picture.Pixels().first(200), Color32::From(Color::Red()));
    const TempFolder folder;
    picture.SavePng(folder / "flag.png");
    Assets::AddFile("art/flag.png", folder.Read("flag.png"));
    Assets::AddFile("art/top.json", R"({"$type": "Sprite", "image": "art/flag.png", "rect": "0 10 20 10"})");
    Assets::AddFile("art/cloth.json",
                    R"({"$type": "Material", "shader": "builtin:unlit", "textures": {"_MainTex": "art/flag.png"}})");
    Show(R"(<SpriteRenderer sprite="art/top.json" size="2" position="2 5 0"/>
            <MeshRenderer mesh="builtin:quad" material="art/cloth.json" scale="4" position="7 5 0"/>)");

    const Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, {20, 45}, Color::Blue()));
    EXPECT_TRUE(Pixels::Is(shot, {70, 40}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {70, 60}, Color::Blue()));
}

TEST_F(Drawing, DamagedFilesAreReportedAndTheRestIsDrawn) {
    Assets::AddFile("art/bad.png", "\x89PNG\r\n\x1a\n and no more");
    Assets::AddFile("art/bad.shader", "vec4 Shade() { return nonsense; }");
    Assets::AddFile("art/bad.json", R"({"$type": "Material", "shader": "art/bad.shader"})");
    TestLog::ExpectError("art/bad.png");
    TestLog::ExpectError("art/bad.shader");
    Show(R"(<SpriteRenderer sprite="art/bad.png" size="2" position="1 1 0"/>)" +
         Square(R"(position="8 8 0" material="art/bad.json")") + Square(R"(position="5 5 0")"));

    const Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, {10, 10}, {1, 0, 1}));
    EXPECT_TRUE(Pixels::Is(shot, kMiddle, Color::White()));

    for (const char* path :
         {"art/cut.svg", "art/cut.ttf", "art/cut.glb", "art/cut.shader", "emoji:fox", "builtin:cone"}) {
        // The text is wrong for each of the four file types; the last two paths get no file at
        // all. Either way loading gives null and an error that names the path.
        if (std::string_view(path).starts_with("art/")) {
            Assets::AddFile(path, "#pragma <svg");
        }
        TestLog::ExpectError(path);
        EXPECT_EQ(Assets::Load<Asset>(path), nullptr);
    }
}

/// Stands for a canvas: many pieces, each tinted and clipped.
class ClippedStrip : public Drawable {
public:
    void Draw(DrawQueue& queue) override {
        Geometry tile;
        tile.AddRect({0, 0, 1, 10}, {});
        queue.SetOrder({.inSequence = true});
        // One tile is placed ten times by its matrix. The clip runs from 2.5 to 6.5 across, so it
        // cuts tiles 2 and 6 in half and leaves out 0, 1 and 7 to 9.
        for (int column = 0; column < 10; ++column) {
            queue.Add(tile, ComposeMatrix({column, 0, 0}, {}, Vector3(1)),
                      {.tint = Color::Green(), .clip = Rect{2.5f, 3, 4, 2}});
        }
    }
};

TEST_F(Drawing, ClippingCutsExactlyAndKeepsTheBatch) {
    Node::Create().AddComponent<ClippedStrip>();

    const Image shot = Pixels::Capture();
    EXPECT_EQ(Pixels::InkBounds(shot, Color::Black()), (Rect{25, 30, 40, 20}));
    EXPECT_EQ(Pixels::Count(shot, Color::Green()), 40 * 20);
    EXPECT_EQ(Display::LastFrame().drawCalls, 1);
}

TEST_F(Drawing, ARendererWithAClipAreaDrawsOnlyWithinItAndFollowsItWhenItMoves) {
    auto& square = Show<SpriteRenderer>(Square(R"(position="5 5 0" color="#0f0")"));
    Node& areaNode = Node::Create("Area");
    RectTransform& area = areaNode.AddComponent<RectTransform>();
    area.SetSize({2, 10});
    areaNode.SetPosition({6, 5, 0});
    // The renderer follows the area through this pointer, so moving the area's node is enough and
    // nothing has to be assigned again.
    square.clipArea = &area;

    // The square covers 3 to 7 across; the area 5 to 7, then 2 to 4.
    EXPECT_EQ(Pixels::InkBounds(Pixels::Capture(), Color::Black()), (Rect{50, 30, 20, 40}));
    areaNode.SetPosition({3, 5, 0});
    EXPECT_EQ(Pixels::InkBounds(Pixels::Capture(), Color::Black()), (Rect{30, 30, 10, 40}));

    square.clipArea = nullptr;
    EXPECT_EQ(Pixels::InkBounds(Pixels::Capture(), Color::Black()), (Rect{30, 30, 40, 40}));
}

TEST_F(Drawing, BlocksOverrideMaterialsWhichOverrideDefaultsAndGlobalsFillTheRest) {
    Assets::AddFile("art/mix.shader", R"(
        #pragma property float _Red 0.25
        #pragma keywords BLUE_ON
        uniform float _Green;
        vec4 Shade() {
        #ifdef BLUE_ON
            return vec4(_Red, _Green, 1, 1);
        #else
            return vec4(_Red, _Green, 0, 1);
        #endif
        })");
    Assets::AddFile("art/mix.json", R"({"$type": "Material", "shader": "art/mix.shader"})");
    const auto place = [&](int x) -> Renderer& {
        return Show<SpriteRenderer>(Square(fmt::format(R"(material="art/mix.json" position="{} 5 0" scale="0.5")", x)));
    };
    Renderer& plain = place(2);
    Renderer& own = place(5);
    Renderer& blocked = place(8);

    ShaderGlobals::Values().SetFloat("_Green", 0.5f);
    // OwnMaterial gives this renderer a material apart from the shared one, so 0.75 and the
    // keyword leave plain untouched. A property block needs no such copy: plain and blocked still
    // share their material afterwards.
    own.OwnMaterial()->SetFloat("_Red", 0.75f);
    own.OwnMaterial()->SetKeyword("BLUE_ON", true);
    blocked.propertyBlock.SetFloat("_Red", 1);

    const Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, {20, 50}, {0.25f, 0.5f, 0}));
    EXPECT_TRUE(Pixels::Is(shot, {50, 50}, {0.75f, 0.5f, 1}));
    EXPECT_TRUE(Pixels::Is(shot, {80, 50}, {1, 0.5f, 0}));
    EXPECT_EQ(plain.SharedMaterial(), blocked.SharedMaterial());
    EXPECT_TRUE(plain.SharedMaterial()->HasProperty("_Red"));
    // _Green is a uniform without a property line, so the material holds no value for it and the
    // global 0.5 comes through.
    EXPECT_FALSE(plain.SharedMaterial()->HasProperty("_Green"));

    ShaderGlobals::SetKeyword("BLUE_ON", true);
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), {20, 50}, {0.25f, 0.5f, 1}));
}

TEST_F(Drawing, AShaderCanMoveVerticesAndAStencilCanMask) {
    Assets::AddFile("art/hole.shader", R"(
        #pragma queue 2999
        #pragma state _ColorMask 0
        #pragma state _StencilWrite 1
        #ifdef VERTEX
        void Displace() { vWorld.x += 3.0; }
        #else
        vec4 Shade() { return vec4(1); }
        #endif)");
    Assets::AddFile("art/hole.json", R"({"$type": "Material", "shader": "art/hole.shader"})");
    Assets::AddFile("art/inside.json", R"({"$type": "Material", "floats": {"_Comp": 3}})");
    // The mask stands second in the scene, yet the stencil must be written before the square is
    // tested against it, which is what its queue of 2999 is for. Moved by 3 it covers 6 to 10, the
    // square covers 3 to 7, and only 6 to 7 is left. The mask itself writes no colour.
    Show(Square(R"(material="art/inside.json" position="5 5 0")") +
         Square(R"(material="art/hole.json" position="5 5 0")"));

    EXPECT_EQ(Pixels::InkBounds(Pixels::Capture(), Color::Black()), (Rect{60, 30, 10, 40}));
}

TEST_F(Drawing, PrimitivesShowTheirLitOutsideAlsoWhenMirrored) {
    ShaderGlobals::AmbientLight() = Color::Black();
    Show(R"(<Light color="#0f0"/>)");
    MeshRenderer& renderer = Show<MeshRenderer>(R"(<MeshRenderer position="5 5 0"/>)");

    for (const Primitive primitive : EnumValues<Primitive>()) {
        // A scale of -1 along x reverses the winding of the triangles, so culling has to turn
        // round with it. With no ambient light, a face whose normal points away from the light
        // would come out black.
        for (const float mirror : {1.0f, -1.0f}) {
            renderer.mesh = PrimitiveMesh(primitive);
            renderer.GetNode().SetLocalScale({6 * mirror, 6, 6});
            renderer.GetNode().SetLocalEulerAngles({primitive == Primitive::Plane ? -90 : 0, 0, 0});
            EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::Green())) << EnumName(primitive) << mirror;
        }
    }
}

TEST_F(Drawing, ALargeMeshFollowsItsChangesAndHidesWhatIsBehindIt) {
    MeshRenderer& wall = Show<MeshRenderer>(
        R"(<MeshRenderer mesh="builtin:quad" material="builtin:unlit" position="5 5 0" scale="2"/>)");
    Show(Square(R"(position="5 5 1" color="#f00" sortingOrder="5")"));
    std::vector<Vertex> vertices(wall.mesh->Vertices().begin(), wall.mesh->Vertices().end());
    // The added vertices belong to no triangle, so the quad looks the same with 1000 as with 4.
    vertices.resize(1000);
    wall.OwnMesh().SetVertices(vertices);
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::White()));

    wall.OwnMesh().SetColors(std::vector(1000, Color::Blue()));
    const Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, kMiddle, Color::Blue()));
    // The red square has the higher sorting order and yet shows only beside the wall, which covers
    // 40 to 60: the wall's depth hides the rest.
    EXPECT_TRUE(Pixels::Is(shot, {35, 50}, Color::Red()));
    // OwnMesh changed a mesh of the renderer's own, so the shared quad keeps its four vertices.
    EXPECT_EQ(LoadShared<Mesh>("builtin:quad")->VertexCount(), 4);
}

TEST_F(Drawing, ALodGroupShowsTheLevelForItsSizeOnScreen) {
    Node& model = Show(Square(R"(position="5 5 0" color="#0f0")") + Square(R"(position="5 5 -1" color="#f00")"));
    const std::vector<Renderer*> renderers = model.GetComponentsInChildren<Renderer>();
    // The view is 10 units high at first, so the 4-unit square takes 0.4 of it, above the green
    // level's 0.3. With orthographicSize 10 the share falls to 4 / 20 = 0.2, which gives red. Red
    // is nearer and would cover green if both were drawn.
    renderers[0]->GetNode().AddComponent<LodGroup>().SetLevels({{0.3f, {renderers[0]}}, {0, {renderers[1]}}});
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::Green()));

    camera.orthographicSize = 10;
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::Red()));
}

TEST_F(Drawing, ARenderTextureIsReadBackBlittedAndReturnedToThePool) {
    Show(Square(R"(position="2 2 0" color="1 0 0 0.5")"));
    Pixels::Capture();
    const int texturesBefore = Display::LiveTextureCount();

    camera.targetTexture = RenderTexture::Temporary(20, 20);
    camera.backgroundColor = Color::Clear();
    camera.Render();
    // 20 pixels for 10 units make 2 to the unit, so the square covers 0 to 8. It reads back as
    // full red with alpha 0.5, not darkened by the clear background.
    EXPECT_TRUE(Pixels::Is(camera.targetTexture->ReadPixels(), {4, 4}, {1, 0, 0, 0.5f}));
    EXPECT_TRUE(Pixels::Is(camera.targetTexture->ReadPixels(), {4, 15}, Color::Clear()));

    {
        Material dim;
        dim.SetColor("_Color", Color::Gray());
        RenderTexture copy(10, 10, false);
        copy.Blit(camera.targetTexture.get(), &dim);
        EXPECT_TRUE(Pixels::Is(copy.ReadPixels(), {2, 2}, {0.5f, 0, 0, 0.5f}));
    }

    // The old pointer is a temporary that ends with this statement, which gives the texture back
    // to the pool. From then on the raw pointer serves only to compare addresses.
    const RenderTexture* used = std::exchange(camera.targetTexture, nullptr).get();
    EXPECT_EQ(RenderTexture::Temporary(20, 20).get(), used);
    EXPECT_EQ(Display::LiveTextureCount(), texturesBefore + 1);
    RenderTexture::EmptyPool();
    EXPECT_EQ(Display::LiveTextureCount(), texturesBefore);
}

TEST_F(Drawing, UnloadingUnusedAssetsFreesTheirTexturesUntilTheyAreDrawnAgain) {
    Pixels::Capture();
    const Texture& texture = Required(Assets::Load<Texture>("builtin:white"));
    texture.Bind();
    const int texturesWhileDrawn = Display::LiveTextureCount();

    // The texture's memory at the driver goes, but the Texture object stays valid, so the
    // reference can be used again below.
    Assets::UnloadUnused();
    EXPECT_EQ(Display::LiveTextureCount(), texturesWhileDrawn - 1);

    texture.Bind();
    EXPECT_EQ(Display::LiveTextureCount(), texturesWhileDrawn) << "the picture comes back at its next use";
    EXPECT_TRUE(Pixels::Is(texture.ReadPixels(), {0, 0}, Color::White()));
}

TEST_F(Drawing, ACameraWithADepthTextureFillsItWithWhatWritesDepthForShadersToRead) {
    Assets::AddFile("art/depth.shader", "vec4 Shade() { return vec4(SceneDepth(), 0.0, 0.0, 1.0); }");
    Assets::AddFile("art/depth.json", R"({"$type": "Material", "shader": "art/depth.shader"})");
    // An opaque quad on the left, 60 units in front of the camera, and across it a nearer strip that shows the
    // scene's depth and writes none itself.
    Show(R"(<MeshRenderer mesh="builtin:quad" material="builtin:unlit" position="3 5 10" scale="4"/>
            <SpriteRenderer sprite="builtin:white" size="8 1" position="5 5 0" material="art/depth.json"/>)");
    camera.depthTextureMode = DepthTextureMode::Depth;
    const Image shot = Pixels::Capture();

    // Depth grows evenly from 0 at the near plane to 1 at the far one: with planes at 1 and 100,
    // 60 units would give 59 / 99, about 0.596.
    const float quadDepth = (60 - camera.nearClip) / (camera.farClip - camera.nearClip);
    const Image depth = Required(camera.DepthTexture().get()).ReadPixels();
    // The depth is spread over the colour channels and has to be decoded, which makes it finer
    // than the 1/255 step of a single channel.
    EXPECT_NEAR(Camera::DecodeDepth(depth.GetPixel(30, 50).ToColor()), quadDepth, 1e-4f);
    EXPECT_EQ(Camera::DecodeDepth(depth.GetPixel(70, 50).ToColor()), 1) << "the strip writes no depth";
    EXPECT_NEAR(shot.GetPixel(30, 50).ToColor().r, quadDepth, 0.01f);
    EXPECT_NEAR(shot.GetPixel(70, 50).ToColor().r, 1, 0.01f);

    camera.depthTextureMode = DepthTextureMode::None;
    Pixels::Capture();
    EXPECT_EQ(camera.DepthTexture(), nullptr);
}

TEST_F(Drawing, CountsTheDriversTimeOnlyWhileMeasuring) {
    Show(Square(R"(position="5 5 0")"));
    Pixels::Capture();
    EXPECT_EQ(DriverTime::TakeMs(), 0);

    DriverTime::SetMeasuring(true);
    double measured = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Pixels::Capture();
        // Only the sum has to be above zero, so a single frame may report nothing.
        measured += DriverTime::TakeMs();
    }
    DriverTime::SetMeasuring(false);
    EXPECT_GT(measured, 0);
    EXPECT_EQ(DriverTime::TakeMs(), 0);
}

}  // namespace
}  // namespace grix::engine
