/*
 * Checks the gradient widgets by what they draw and by the values they compute. Most tests build
 * images from XML, then sample a captured frame at fractions of an image's screen rectangle, or
 * read the corner colours and the geometry directly. Changes made after loading need a frame step
 * before they are read. The last test covers a material modifier, which must leave the shared
 * material as it was loaded.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/UIGradient.h"

namespace grix {
namespace {

// Turns fractions of the rectangle into a screen point, with y counted upward: 0.99 is close to
// the top edge. Samples at 0.01 and 0.99 stay just inside the image, where a full blend is off by
// about 0.01, within the tolerance of 0.03.
Vector2 At(const Rect& rect, float x, float y) {
    return {rect.x + rect.width * x, rect.y + rect.height * y};
}

TEST(UIGradient, BlendsItsCornersOverTheRectangleAndMultipliesTheImage) {
    UiStage stage;
    // Red sets only its bottom corners; its top corners keep their default, which must leave the
    // image's own red unchanged.
    stage.ShowXml(R"(<Node>
        <Image name="Plain" anchor="left" size="200 200" at="40 0" with="UIGradient"
               UIGradient.m_topLeftColor="#fff" UIGradient.m_topRightColor="#fff"
               UIGradient.m_bottomLeftColor="#000" UIGradient.m_bottomRightColor="#000"/>
        <Image name="Red" anchor="right" size="200 200" at="-40 0" color="#f00" with="UIGradient"
               UIGradient.m_bottomLeftColor="#000" UIGradient.m_bottomRightColor="#000"/>
    </Node>)");

    const engine::Image shot = Pixels::Capture();
    const Rect plain = stage.ScreenRect("Plain");
    EXPECT_TRUE(Pixels::Is(shot, At(plain, 0.5f, 0.99f), Color::White(), 0.03f));
    EXPECT_TRUE(Pixels::Is(shot, At(plain, 0.5f, 0.5f), Color::Gray(), 0.03f));
    EXPECT_TRUE(Pixels::Is(shot, At(plain, 0.5f, 0.01f), Color::Black(), 0.03f));
    EXPECT_TRUE(Pixels::Is(shot, At(stage.ScreenRect("Red"), 0.5f, 0.99f), Color::Red(), 0.03f));

    stage.Get<UIGradient>("Plain").SetColors(Color::Blue(), Color::Blue(), Color::Blue(), Color::Blue());
    // The new colours reach the screen with the next frame. The rectangle measured before still
    // holds, as a change of colour moves nothing.
    engine::FrameLoop::Step();
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), At(plain, 0.5f, 0.01f), Color::Blue(), 0.03f));
}

TEST(UIGradient, MapsTheRectangleOntoTheUnitSquare) {
    // The rectangle starts at (-50, -20) and measures 100 by 40, so (0, 10) becomes ((0 + 50) /
    // 100, (10 + 20) / 40) = (0.5, 0.75).
    const Matrix2x3 toUnit = UIGradient::LocalPositionMatrix({-50, -20, 100, 40}, {1, 0});
    EXPECT_EQ(toUnit * Vector2(-50, -20), Vector2(0, 0));
    EXPECT_EQ(toUnit * Vector2(50, 20), Vector2(1, 1));
    EXPECT_EQ(toUnit * Vector2(0, 10), Vector2(0.5f, 0.75f));
}

TEST(UIGradientEx, MakesOneGridOfNineColours) {
    UiStage stage;
    stage.ShowXml(R"(<Image name="Grid" anchor="center" size="300 300" with="UIGradientEx"
        UIGradientEx.m_topLeftColor="#000" UIGradientEx.m_topCenterColor="#000" UIGradientEx.m_topRightColor="#000"
        UIGradientEx.m_midLeftColor="#000" UIGradientEx.m_midCenterColor="#f00" UIGradientEx.m_midRightColor="#000"
        UIGradientEx.m_bottomLeftColor="#000" UIGradientEx.m_bottomCenterColor="#000"
        UIGradientEx.m_bottomRightColor="#00f"/>)");

    auto& image = stage.Get<Graphic>("Grid");
    // Three by three colours share their vertices: 9 of them, and 4 cells of 2 triangles with 3
    // indices each make 24.
    EXPECT_EQ(image.GetGeometry().vertices.size(), 9u);
    EXPECT_EQ(image.GetGeometry().indices.size(), 24u);

    const engine::Image shot = Pixels::Capture();
    const Rect grid = stage.ScreenRect("Grid");
    EXPECT_TRUE(Pixels::Is(shot, At(grid, 0.5f, 0.5f), Color::Red(), 0.03f));
    // A cell is half the image wide, so 0.02 of the image is already 0.04 of a cell; hence the
    // wider tolerance near the corners.
    EXPECT_TRUE(Pixels::Is(shot, At(grid, 0.02f, 0.98f), Color::Black(), 0.05f));
    EXPECT_TRUE(Pixels::Is(shot, At(grid, 0.99f, 0.01f), Color::Blue(), 0.05f));
}

TEST(InheritUIGradientColors, HidesTheChildTwoFramesThenContinuesTheParentsGradient) {
    UiStage stage;
    stage.ShowXml(R"(<InheritUIGradientColorsController mainUiGradient="#Source">
        <Image name="Source" anchor="center" size="200 100" with="UIGradient"
               UIGradient.m_bottomLeftColor="0 0 0" UIGradient.m_bottomRightColor="1 0 0"
               UIGradient.m_topLeftColor="0 1 0" UIGradient.m_topRightColor="1 1 0">
          <Image name="LeftHalf" anchor="left-edge" width="100" with="UIGradient InheritUIGradientColors"/>
        </Image>
    </InheritUIGradientColorsController>)");
    const auto& child = stage.Get<UIGradient>("LeftHalf");
    // Until the parent's gradient has been read the child is fully transparent, so it shows no
    // wrong colours meanwhile.
    EXPECT_EQ(child.m_topRightColor, Color::Clear());

    engine::FrameLoop::StepFrames(3);
    EXPECT_EQ(child.m_bottomLeftColor, Color(0, 0, 0));
    EXPECT_EQ(child.m_topLeftColor, Color(0, 1, 0));
    // The child covers x from 0 to 0.5 of its parent, so its right corners take the parent's blend
    // half way: red 0.5 at the bottom, and the same with full green at the top.
    EXPECT_EQ(child.m_bottomRightColor, Color(0.5f, 0, 0));
    EXPECT_EQ(child.m_topRightColor, Color(0.5f, 1, 0));
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST(UIMaterialModifier, DrivesTheCentreOfAPrivateCopyOfTheMaterial) {
    // The material file sets no value for _Center, so the shared material keeps the shader's
    // default of 0.5. The shader need not use the property, as the test reads it from the
    // material.
    engine::Assets::AddFile("split/split.shader",
                            "#pragma property float _Center 0.5\nvec4 Shade() { return vColor; }\n");
    engine::Assets::AddFile("split/split.json", R"({"$type": "Material", "shader": "split/split.shader"})");
    UiStage stage;
    stage.ShowXml(R"(<Node>
        <Image name="Split" size="100 100" material="split/split.json" with="UIMaterialModifier"
               UIMaterialModifier.split="0.25"/>
        <Image name="Plain" size="100 100" with="UIMaterialModifier"/></Node>)");
    engine::FrameLoop::Step();

    const auto* shared = engine::Assets::Load<engine::Material>("split/split.json");
    const auto& split = stage.Get<UiImage>("Split");
    // Writing 0.25 into the loaded material itself would change it for its other users, so the
    // image must hold a copy.
    EXPECT_NE(split.GetMaterial().get(), shared);
    EXPECT_EQ(split.GetMaterial()->GetFloat("_Center"), 0.25f);
    EXPECT_EQ(shared->GetFloat("_Center"), 0.5f);
    // Without a material there is nothing to copy, and the modifier must not make one up.
    EXPECT_EQ(stage.Get<UiImage>("Plain").GetMaterial(), nullptr);
}

}  // namespace
}  // namespace grix
