/*
 * Checks the placement of a popup that points at a target, and the contents of a tooltip that
 * lists crystals. The popup consists of a frame, its content and a pointer. Giving it a target
 * moves the pointer onto that target, the frame shifts when the pointer would leave its middle
 * part, and the frame is then kept on the screen. These rules depend on each other, so the tests
 * measure the positions of frame and pointer together. Positions are compared with a small
 * tolerance since they pass through layout arithmetic.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/popups/CrystalsInfoTooltip.h"
#include "ui/widgets/popups/StingerPopUp.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// The stinger popup on the menu canvas, and a target to point at.
struct StingerStage {
    // Popup and target both hang under the safe canvas, so the offsets given to PointAt and the
    // bounds that the frame is kept in share one parent. A frame runs at the end, before any test
    // reads a width.
    StingerStage() {
        Node& canvas = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/menus/menu_canvas.xml")));
        menuCanvas = canvas.GetComponent<MenuCanvas>();
        Node& safe = SafeCanvas();
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/widgets/stinger_popup.xml")), &safe);
        popup = node.GetComponent<StingerPopUp>();
        engine::Assets::AddFile("stinger_target.xml", R"(<Rect name="Target" anchor="center" size="40 40"/>)");
        target = &engine::Instantiate(Required(engine::Assets::Load<Node>("stinger_target.xml")), &safe);
        Step();
    }
    // Destroys the canvas at once, since no frame follows the test in which a delayed destruction
    // could take place.
    ~StingerStage() { menuCanvas->GetNode().DestroyNow(); }

    Node& SafeCanvas() const { return *menuCanvas->safeCanvas; }

    /// Puts the target's centre at that offset from the middle of the screen and points at it.
    void PointAt(float x, float y) {
        target->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(x, y));
        popup->SetStingerTarget(*target->GetComponent<RectTransform>());
    }

    // The popup member of the StingerPopUp component is the movable frame, not the whole popup,
    // and the stinger member is its pointer.
    Node& Frame() const { return popup->popup->GetNode(); }
    Node& Pointer() const { return popup->stinger->GetNode(); }

    MenuCanvas* menuCanvas = nullptr;
    StingerPopUp* popup = nullptr;
    Node* target = nullptr;
};

TEST(StingerPopUp, PointsAtTheTargetAndKeepsThePointerInTheFramesMiddlePart) {
    StingerStage stage;
    ASSERT_NE(stage.popup, nullptr);
    const float frameWidth = stage.popup->popup->Width();
    // The farthest the pointer may stand from the frame's middle. Dividing by 2.2 instead of 2
    // keeps it a little short of the frame's edge: a frame of 400 and a pointer of 70 would give
    // 150 and not 165.
    const float limit = (frameWidth - stage.popup->stinger->Width()) / 2.2f;

    // An offset of 40 lies within the limit, so the pointer alone moves sideways and the frame
    // stays at 0.
    stage.PointAt(40, -100);
    EXPECT_NEAR(stage.Pointer().Position().x, stage.target->Position().x, 0.01f);
    EXPECT_NEAR(stage.Pointer().Position().y, stage.target->Position().y, 0.01f);
    EXPECT_NEAR(stage.Frame().LocalPosition().x, 0, 0.01f);
    EXPECT_TRUE(stage.Pointer().IsActive());
    // The frame takes its content's size, and the content the frame's place.
    EXPECT_EQ(stage.popup->popup->Size(), stage.popup->content->Size());
    EXPECT_NEAR(stage.popup->content->GetNode().Position().y, stage.Frame().Position().y, 0.01f);

    // Here the offset exceeds the limit. The pointer still stands on the target, so the frame has
    // to make up the difference: with a limit of 130 it would move to -20.
    stage.PointAt(-150, 0);
    EXPECT_NEAR(stage.Pointer().Position().x, stage.target->Position().x, 0.01f);
    EXPECT_NEAR(stage.Pointer().LocalPosition().x, -limit, 0.01f);
    EXPECT_TRUE(stage.Pointer().IsActive());
}

TEST(StingerPopUp, AFramePushedBackOntoTheScreenHidesItsPointer) {
    StingerStage stage;
    const float halfScreen = stage.SafeCanvas().GetRect().Width() / 2;

    // Ten units from the right edge, the frame cannot stay on the screen and still have its
    // pointer over the target. The screen takes precedence and the pointer is hidden, as it would
    // point at the wrong place.
    stage.PointAt(halfScreen - 10, 0);

    EXPECT_FALSE(stage.Pointer().IsActive());
    const auto frame = stage.popup->popup->WorldCorners();
    const auto safe = stage.SafeCanvas().GetRect().WorldCorners();
    // Corner 2 is on the right side, so this compares the right edges of the frame and the safe
    // area.
    EXPECT_LE(frame[2].x, safe[2].x + 0.01f);

    // Back in the middle, the frame returns to its place and shows its pointer again.
    stage.PointAt(0, 0);
    EXPECT_TRUE(stage.Pointer().IsActive());
    EXPECT_NEAR(stage.Frame().LocalPosition().x, 0, 0.01f);
}

TEST(StingerPopUp, FollowsATargetThatMovesWhileItShows) {
    StingerStage stage;
    stage.PointAt(0, -300);
    // These frames let the popup settle, so that the later match can come only from following the
    // target and not from its first placement. SetStingerTarget is not called again.
    Step();
    Step();

    // As a screen that slides in moves what was tapped on it, frames after the popup was placed.
    stage.target->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(60, 100));
    Step();

    EXPECT_NEAR(stage.Pointer().Position().x, stage.target->Position().x, 0.01f);
    EXPECT_NEAR(stage.Pointer().Position().y, stage.target->Position().y, 0.01f);
    EXPECT_TRUE(stage.Pointer().IsActive());
}

TEST(StingerPopUp, KeepsARectangleWithinTheScreen) {
    UiStage stage;
    stage.ShowXml(R"(<Rect name="Screen" size="540 960"><Rect name="Box" size="100 200"/></Rect>)");
    const RectTransform& screen = stage.Get<RectTransform>("Screen");
    const RectTransform& box = stage.Get<RectTransform>("Box");

    // A centred screen of 540 by 960 reaches 270 and 480 from its middle. A box of 100 by 200
    // takes 50 and 100 of that, which leaves 220 and 380 for its centre. So 300 becomes 220, -500
    // becomes -380, and the depth of 3 is untouched.
    EXPECT_EQ(StingerPopUp::KeepFullyOnScreen(box, screen, Vector3(300, -500, 3)), Vector3(220, -380, 3));
    EXPECT_EQ(StingerPopUp::KeepFullyOnScreen(box, screen, Vector3(10, 20, 0)), Vector3(10, 20, 0));
}

TEST(CrystalsInfoTooltip, ListsEachCrystalWithItsNameAndEffect) {
    UiStage stage;
    MenuSetup menuSetup;
    // The setup holds text keys, not texts, and the tooltip shows what they translate to:
    // "skill_creature/block" reads "Block". The red crystal gets no effect key, so its effect
    // stays blank.
    menuSetup.guildBossBlueCrystalName = "skill_creature/block";
    menuSetup.guildBossBlueCrystalCurrentEffect = "skill_creature/growth";
    menuSetup.guildBossRedCrystalName = "skill_creature/strength";
    CrystalsInfoTooltip& tooltip =
        stage.Get<CrystalsInfoTooltip>(stage.Show("ui/widgets/crystals_info_tooltip.xml").Name());

    tooltip.Show(menuSetup, {{.crystalEncounterType = GuildBossEncounterType::Blue, .buffStrength = 1},
                             {.crystalEncounterType = GuildBossEncounterType::Red}});
    Step();
    Step();

    Node& list = tooltip.listRoot->GetNode();
    ASSERT_EQ(list.ChildCount(), 2);
    EXPECT_TRUE(list.IsActive());
    const CrystalInfoItem& blue = *list.GetChild(0).GetComponent<CrystalInfoItem>();
    EXPECT_EQ(blue.nameText->Text(), "Block");
    EXPECT_EQ(blue.effectText->Text(), "Growth");
    EXPECT_EQ(list.GetChild(1).GetComponent<CrystalInfoItem>()->nameText->Text(), "Strength");
    EXPECT_EQ(list.GetChild(1).GetComponent<CrystalInfoItem>()->effectText->Text(), "");

    // An empty list removes the old entries immediately; no frame runs before the count.
    tooltip.PopulateList({});
    EXPECT_EQ(list.ChildCount(), 0);
}

}  // namespace
}  // namespace grix
