/*
 * Draws small UI trees into a captured image and checks single pixels, colour counts and raycast
 * hits against them. A test shows its markup on its own UiStage, captures, then often changes a
 * node or component and captures again, so the later checks cover what the canvas updates as well
 * as what it first builds. Points are measured from the bottom-left corner with y growing upwards,
 * in the same units as the markup's sizes. Expected colours are worked out by hand from what
 * overlaps at the point, with a black root image behind it.
 */
#include <gtest/gtest.h>

#include "engine/render/components/Camera.h"
#include "engine/render/images/Texture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"

namespace grix::engine {
namespace {

// Names the graphic at the front of the raycast list, which these tests take as the topmost one.
// The emptiness check has to come first, because front() on an empty vector is undefined.
std::string TopHit(Vector2 point) {
    const std::vector<UiHit> hits = Canvas::Raycast(point);
    return hits.empty() ? "" : hits.front().graphic->Name();
}

TEST(Canvas, DrawsAndHitsByOrderMaskAndGroup) {
    UiStage stage;
    stage.ShowXml(R"(<Image color="#000">
        <RectMask anchor="bottom-left" size="100 100">
          <Image name="Masked" color="#f00" anchor="bottom-left" size="200 200"/>
          <Image name="Raised" with="Canvas" overrideSorting="true" sortingOrder="1" color="#00f"
                 anchor="bottom-left" size="300 20"/>
        </RectMask>
        <Image name="Veil" color="#0f0" alpha="0.5" anchor="bottom-left" size="50 50"/>
      </Image>)");

    const Image shot = Pixels::Capture();
    // The point lies within the 100-unit mask and beyond the 50-unit veil, so plain red shows. The
    // next point, x 110, is still inside Masked's 200 units but outside the mask, which leaves the
    // black root.
    EXPECT_TRUE(Pixels::Is(shot, {90, 90}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {110, 90}, Color::Black()));
    // The veil is a later sibling of the mask, so its green at alpha 0.5 blends over the red: half
    // of each.
    EXPECT_TRUE(Pixels::Is(shot, {40, 40}, Color(0.5f, 0.5f, 0)));
    // Raised has its own canvas with sorting order 1, so it covers the veil although the veil
    // comes later in the tree. At x 250 it also shows far outside the 100-unit mask that is its
    // parent: overriding the sorting takes it out of that mask.
    EXPECT_TRUE(Pixels::Is(shot, {40, 10}, Color::Blue()));
    EXPECT_TRUE(Pixels::Is(shot, {250, 10}, Color::Blue()));
    EXPECT_EQ(TopHit({40, 10}), "Raised");
    EXPECT_EQ(TopHit({40, 40}), "Veil");
    // The mask limits hits as well as drawing: this point is inside Masked's own rectangle but
    // past the mask's edge.
    EXPECT_NE(TopHit({110, 90}), "Masked");

    // With the veil letting rays through and Raised's canvas off, the hit falls through both to
    // Masked. The veil is still drawn; only its part in raycasts ends.
    stage.Get<CanvasGroup>("Veil").SetBlocksRaycasts(false);
    stage.Get<Canvas>("Raised").SetEnabled(false);
    EXPECT_EQ(TopHit({40, 10}), "Masked");

    // As first sibling the veil is drawn before the mask's content, and the opaque red covers it.
    // Raised stays switched off from the step above, so no blue returns here.
    stage.Find("Veil").SetAsFirstSibling();
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), {40, 10}, Color::Red()));
}

TEST(Canvas, OnTheScreenItIsDrawnOnlyByItsOwnCamera) {
    UiStage stage;
    Camera& own = Required(stage.CanvasNode().GetComponent<Canvas>()->FindCamera());
    own.clear = CameraClear::Depth;
    // The two cameras get separate halves of the screen, so the place of a red pixel tells which
    // of them drew the canvas.
    own.viewport = {0.5f, 0, 0.5f, 1};
    // A camera below that sees every layer and looks where the canvas stands, as a world's camera might.
    Node& below = Node::Create("Below");
    // Position, orthographic size and far clip are matched to the canvas's own camera so that the
    // canvas is within this camera's view. Otherwise a black left half would prove nothing.
    below.SetPosition(own.GetNode().Position());
    Camera& world = below.AddComponent<Camera>();
    world.depth = own.depth - 1;
    world.orthographic = true;
    world.orthographicSize = own.orthographicSize;
    world.farClip = own.farClip;
    world.viewport = {0, 0, 0.5f, 1};
    stage.ShowXml(R"(<Image color="#f00" anchor="fill"/>)");

    const Image shot = Pixels::Capture();
    const float middle = static_cast<float>(shot.Height()) / 2;
    // 0.75 and 0.25 of the width are the middles of the right and left halves, well away from the
    // seam between the viewports.
    EXPECT_TRUE(Pixels::Is(shot, {static_cast<float>(shot.Width()) * 0.75f, middle}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {static_cast<float>(shot.Width()) * 0.25f, middle}, Color::Black()))
        << "the camera below drew the canvas";
}

TEST(Canvas, APartOfTheTreeThatStayedAsItWasKeepsItsMaskAndGroupWhenAnotherPartChanges) {
    UiStage stage;
    stage.ShowXml(R"(<Image color="#000">
        <Node name="First" with="Rect" anchor="bottom-left" size="100 100">
          <RectMask name="Late" anchor="bottom-left" size="50 50" active="false">
            <Image name="LateImage" color="#f00" anchor="bottom-left" size="100 100"/>
          </RectMask>
        </Node>
        <RectMask name="Second" with="CanvasGroup" anchor="bottom-left" size="100 100" margin="200 0 0 0">
          <Image name="Wide" color="#00f" anchor="bottom-left" size="300 50"/>
        </RectMask>
      </Image>)");
    const Rect second = stage.ScreenRect("Second");
    // Wide is 300 units long under a mask of 100, so the first offset, x 50, is visible and the
    // second, x 150, is on the image but cut off by the mask.
    const Vector2 inside = second.Min() + Vector2(50, 25);
    const Vector2 pastTheMask = second.Min() + Vector2(150, 25);
    // This capture also has the canvas collect the tree once, with Late inactive. The changes
    // below need that earlier state to build on.
    ASSERT_TRUE(Pixels::Is(Pixels::Capture(), inside, Color::Blue()));

    // A scope made before it and a graphic switched off elsewhere: the second part is not walked again, and still
    // draws through its own mask and group.
    stage.Find("Late").SetActive(true);
    stage.Get<CanvasGroup>("Second").SetAlpha(0.5f);
    Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, stage.ScreenRect("Late").Min() + Vector2(25, 25), Color::Red()));
    // LateImage is 100 units wide but its mask only 50, so x 75 shows whether the newly active
    // mask really cuts it.
    EXPECT_TRUE(Pixels::Is(shot, stage.ScreenRect("Late").Min() + Vector2(75, 25), Color::Black()));
    // Blue at group alpha 0.5 over black gives (0, 0, 0.5). The group of the part that was kept
    // must still take effect with its new alpha.
    EXPECT_TRUE(Pixels::Is(shot, inside, Color(0, 0, 0.5f)));
    EXPECT_TRUE(Pixels::Is(shot, pastTheMask, Color::Black()));
    EXPECT_EQ(TopHit(inside), "Wide");

    // Two ways for a graphic to go: its component is disabled, or its whole node is deactivated.
    // Both must leave the black root.
    stage.Get<UiImage>("LateImage").SetEnabled(false);
    stage.Find("Wide").SetActive(false);
    shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, stage.ScreenRect("Late").Min() + Vector2(25, 25), Color::Black()));
    EXPECT_TRUE(Pixels::Is(shot, inside, Color::Black()));
}

TEST(Canvas, AChangeWithinAPartTakenOverBeforeWalksOnlyThePathToItAndKeepsEveryMaskAndGroup) {
    UiStage stage;
    stage.ShowXml(R"(<Image color="#000">
        <Node name="List" with="Rect" anchor="fill">
          <RectMask name="Left" with="CanvasGroup" anchor="bottom-left" size="100 100">
            <Node name="Row" with="Rect" anchor="fill">
              <Image name="Wide" color="#00f" anchor="bottom-left" size="300 50"/>
              <Image name="Mark" color="#0f0" anchor="bottom-left" size="20 20" margin="0 0 0 60"/>
            </Node>
            <Node name="Later" with="Rect" anchor="fill" active="false">
              <Image name="LateImage" color="#f00" anchor="bottom-left" size="10 10" margin="80 0 0 80"/>
            </Node>
          </RectMask>
          <RectMask name="Right" anchor="bottom-left" size="100 100" margin="200 0 0 0">
            <Node name="Cells" with="Rect" anchor="fill">
              <Node name="Cell" with="Rect" anchor="fill"><Image name="Far" color="#fff" size="10 10"/></Node>
            </Node>
          </RectMask>
        </Node>
      </Image>)");
    // Kept for its count of nodes walked, which tells a partial collection from a full one where
    // the pixels would look the same.
    Canvas& canvas = *stage.CanvasNode().GetComponent<Canvas>();
    const Vector2 left = stage.ScreenRect("Left").Min();
    const Vector2 right = stage.ScreenRect("Right").Min();
    ASSERT_TRUE(Pixels::Is(Pixels::Capture(), left + Vector2(50, 25), Color::Blue()));

    // A change on the right takes the left part over whole; then a change deep within the left part walks only the
    // nodes on its way, and takes over the parts beside them that the first change had taken over.
    stage.Find("Far").SetActive(false);
    stage.Get<CanvasGroup>("Left").SetAlpha(0.5f);
    Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, left + Vector2(50, 25), Color(0, 0, 0.5f)));
    EXPECT_TRUE(Pixels::Is(shot, left + Vector2(150, 25), Color::Black()));

    stage.Find("Later").SetActive(true);
    shot = Pixels::Capture();
    EXPECT_LE(canvas.NodesWalkedAtLastCollection(), 6U) << "the canvas, the list, the left mask and the new node";
    // LateImage covers 80 to 90 on both axes, as the first margin value moves it right and the
    // fourth up. Its red is halved by Left's group alpha, so the new node has joined the group
    // that was already there.
    EXPECT_TRUE(Pixels::Is(shot, left + Vector2(85, 85), Color(0.5f, 0, 0)));
    EXPECT_TRUE(Pixels::Is(shot, left + Vector2(50, 25), Color(0, 0, 0.5f)));
    // The middle of Mark, which spans 0 to 20 across and 60 to 80 up. Together with Wide it shows
    // that Row, the unchanged neighbour of Later, kept its mask and group.
    EXPECT_TRUE(Pixels::Is(shot, left + Vector2(10, 70), Color(0, 0.5f, 0)));
    EXPECT_TRUE(Pixels::Is(shot, left + Vector2(150, 25), Color::Black()));
    EXPECT_EQ(TopHit(left + Vector2(50, 25)), "Wide");

    // The part on the right, taken over twice, and the left part taken over once more.
    stage.Find("Far").SetActive(true);
    shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, stage.ScreenRect("Far").Center(), Color::White()));
    EXPECT_TRUE(Pixels::Is(shot, right + Vector2(5, 5), Color::Black()));
    EXPECT_TRUE(Pixels::Is(shot, left + Vector2(85, 85), Color(0.5f, 0, 0)));
    EXPECT_TRUE(Pixels::Is(shot, left + Vector2(150, 25), Color::Black()));
}

TEST(Label, APlayersNameSetAsTypedDrawsAsTypedAndSoDoesACopyOfIt) {
    UiStage stage;
    stage.ShowXml(R"(<Image color="#000">
        <Label name="Name" color="#fff" fontSize="24" wrap="false" anchor="bottom-left" size="500 100"/>
      </Image>)");
    Label& label = stage.Get<Label>("Name");
    // Twenty-two characters when drawn as typed, but a single X when the two tags are read.
    const std::string name = "<color=#f00><size=80>X";
    // Read as markup, the name is one large red letter.
    label.SetText(name);
    FrameLoop::Step();
    const Image markup = Pixels::Capture();
    ASSERT_GT(Pixels::Count(markup, Color::Red(), 0.1f), 0);

    label.SetTextAsTyped(name);
    FrameLoop::Step();
    const Image typed = Pixels::Capture();
    // The label is white, so red could only come from the colour tag being obeyed.
    EXPECT_EQ(Pixels::Count(typed, Color::Red(), 0.1f), 0);
    // Wrapping is off in the markup, so the typed characters stay on one line and their ink is
    // wider than one letter of size 80.
    EXPECT_GT(Pixels::InkBounds(typed, Color::Black()).width, Pixels::InkBounds(markup, Color::Black()).width)
        << "every character of it, side by side";
    EXPECT_LT(Pixels::InkBounds(typed, Color::Black()).height, 30) << "at the label's own size";

    // The copy must carry the setting that tags are not read along with the text. With the text
    // alone, the name would turn into markup in the copy.
    Label& copy = Instantiate(label, label.GetNode().Parent());
    EXPECT_EQ(copy.Text(), name);
    EXPECT_FALSE(copy.Block().ReadsTags());
}

TEST(Canvas, ARawImageDrawsNothingUntilItHasATexture) {
    UiStage stage;
    stage.ShowXml(R"(<Image color="#000"><RawImage name="Drawn" anchor="bottom-left" size="100 100"/></Image>)");
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), {50, 50}, Color::Black())) << "no white block before its texture";

    // Four red texels are enough, since the image stretches them over its 100 units.
    stage.Get<RawImage>("Drawn").SetTexture(std::make_shared<Texture>(Image(2, 2, Color32{255, 0, 0, 255})));
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), {50, 50}, Color::Red()));
}

TEST(Canvas, AFilledImageShowsItsShare) {
    // Each case gives one point just inside the filled share and one just outside. Horizontal at
    // 0.3 fills x 0 to 30, so 25 shows and 35 does not; reversed, the fill runs from the right, 70
    // to 100. Radial starts at the top and turns clockwise: 0.125 is 45 degrees, which takes in
    // {60, 90} at about 14 degrees but not {90, 60} at about 76.
    const struct {
        FillMethod method;
        bool reversed;
        float amount;
        Vector2 shown;
        Vector2 hidden;
    } cases[] = {{FillMethod::Horizontal, false, 0.3f, {25, 50}, {35, 50}},
                 {FillMethod::Shrink, true, 0.3f, {75, 50}, {65, 50}},
                 {FillMethod::Vertical, false, 0.3f, {50, 25}, {50, 35}},
                 {FillMethod::Radial, false, 0.125f, {60, 90}, {90, 60}},
                 {FillMethod::Radial, true, 0.125f, {40, 90}, {10, 60}},
                 {FillMethod::Radial, false, 0.625f, {40, 10}, {10, 40}}};
    UiStage stage;
    stage.ShowXml(R"(<Image color="#000"><Image name="Filled" anchor="bottom-left" size="100 100"/></Image>)");

    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", c.method, c.reversed, c.amount));
        stage.Get<UiImage>("Filled").SetFill(c.method, c.reversed);
        stage.Get<UiImage>("Filled").SetFillAmount(c.amount);

        const Image shot = Pixels::Capture();
        EXPECT_TRUE(Pixels::Is(shot, c.shown, Color::White()));
        EXPECT_TRUE(Pixels::Is(shot, c.hidden, Color::Black()));
        // The image covers 100 by 100 pixels, so a share of 0.3 is about 3000 white ones. The
        // margin of 100 leaves room for pixels along the cut edge.
        EXPECT_NEAR(Pixels::Count(shot, Color::White()), c.amount * 10000, 100);
    }
}

}  // namespace
}  // namespace grix::engine
