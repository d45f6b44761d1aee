/*
 * Drives SwipeToClose sheets with simulated fingers and stepped frames, and checks when they open,
 * close, spring back or ignore a touch. The fixtures build a sheet under a UiStage canvas, set it
 * up while its node is inactive, then activate it and step a frame. TestInput fingers reach the
 * sheet through the ZTInput update that TouchPoller makes once a frame, while other tests call
 * OnDown, OnDrag and OnUp directly to check exact positions. Animations advance only when frames
 * are stepped, so a result is read after enough time has been stepped for the movement to end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "ui/input/ZTInput.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/SwipeToClose.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using OpenState = AModal::OpenState;

/// What the composition root does once a frame, before the screens.
class TouchPoller : public Component {
protected:
    void OnFrame() override { ZTInput::Update(); }
};

/// A full-screen sheet of the stage, 960 high, that comes from below.
class Sheet : public testing::Test {
protected:
    Sheet() {
        Node::Create("Input", &stage.CanvasNode()).AddComponent<TouchPoller>();
        // Made inactive and set up, as a template is.
        Node& node = Node::Create("Sheet", &stage.CanvasNode());
        node.SetActive(false);
        node.AddComponent<RectTransform>();
        node.AddComponent<engine::UiImage>();  // what the finger touches
        background = &Node::Create("Shade", &node).AddComponent<engine::UiImage>();
        // Set before the sheet becomes active, because this alpha is the one the background fades
        // to: 0 while closed and 0.6 when fully open.
        background->SetAlpha(0.6f);
        sheet = &node.AddComponent<SwipeToClose>();
        sheet->origin = Direction::Down;
        sheet->height = 960;
        sheet->fadingBackgrounds = {background};
        sheet->onClose = [this] { events.emplace_back("close"); };
        sheet->onClosed = [this] { events.emplace_back("closed"); };
        node.SetActive(true);
        Step();
    }

    // The second flag asks for an instant opening, which holds only as long as the first, opening
    // from the closed place, is off.
    void OpenFully() {
        sheet->Open(false, true);
        Step();
    }

    /// A finger that moves by these deltas, one a frame, and lets go.
    void Swipe(const std::vector<float>& deltas) {
        // The y axis points up, so negative deltas pull the sheet down. The release follows the
        // last move directly, which makes the last delta the finger's speed as it lets go. A final
        // 0 therefore means a finger that stands still.
        Vector2 point = stage.ScreenRect("Sheet").Center();
        TestInput::Press(point);
        for (const float delta : deltas) {
            point.y += delta;
            TestInput::MoveTo(point);
        }
        TestInput::Release();
    }

    // Not a plain query: it steps 0.6 seconds first, so that a running close or spring back comes
    // to its end. State that matters before that has to be checked before this call.
    bool IsClosed() {
        engine::FrameLoop::StepSeconds(0.6f);
        return sheet->GetOpenState() == OpenState::Closed;
    }

    UiStage stage;
    SwipeToClose* sheet = nullptr;
    engine::UiImage* background = nullptr;
    std::vector<std::string> events;
};

TEST_F(Sheet, OpensAlongItsCurveAndReportsItsState) {
    EXPECT_EQ(sheet->OpenFraction(), 0);
    // The closed place lies one sheet height below the open one at 0.
    EXPECT_EQ(sheet->GetClosedPosition().y, -960);
    EXPECT_EQ(background->GetColor().a, 0);
    int done = 0;
    sheet->Open(true, true, [&] { ++done; });  // from the closed place, animated: instant gives way
    EXPECT_EQ(sheet->GetOpenState(), OpenState::Opening);
    std::vector<OpenState> states;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // A state is noted only when it differs from the last one, so 60 frames shrink to the
        // sequence of changes.
        if (states.empty() || states.back() != sheet->GetOpenState()) {
            states.push_back(sheet->GetOpenState());
        }
        if (sheet->GetOpenState() == OpenState::Opening) {
            // The sheet may not still call itself Opening once it is nine tenths open.
            EXPECT_LT(sheet->OpenFraction(), 0.9f);
        }
    }
    EXPECT_EQ(states, (std::vector<OpenState>{OpenState::Opening, OpenState::Open}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(sheet->IsFullyOpen());
    EXPECT_EQ(sheet->GetNode().LocalPosition().y, 0);
    EXPECT_FLOAT_EQ(background->GetColor().a, 0.6f);
}

TEST_F(Sheet, AFingerFlingingItDownClosesIt) {
    OpenFully();
    Swipe({-150, -150, -150});
    // Read before IsClosed steps time on, while the close has only begun.
    EXPECT_EQ(sheet->GetOpenState(), OpenState::Closing);
    EXPECT_TRUE(IsClosed());
    EXPECT_EQ(events, (std::vector<std::string>{"close", "closed"}));
    EXPECT_EQ(sheet->GetNode().LocalPosition().y, -960);
}

TEST_F(Sheet, AFingerThatLetsGoHighEnoughLetsItSpringBack) {
    OpenFully();
    // The sheet is 40 of 960 down, about 0.96 open, and without speed the place alone decides.
    Swipe({-10, -10, -10, -10, 0});  // stands still for a frame before it lets go
    EXPECT_FALSE(IsClosed());
    EXPECT_TRUE(sheet->IsFullyOpen());
    EXPECT_TRUE(events.empty());
}

// A fling decides first, by its direction, and otherwise the open fraction does. A pull of 90
// leaves 870 of 960, about 0.906, which springs back, while 0.85 closes. In the last row the sheet
// ends 199 down, about 0.79 open, which would close it by place, but the upward fling wins.
TEST_F(Sheet, AReleaseDecidesByWhereItIsUnlessFlung) {
    const struct {
        std::vector<float> deltas;
        bool closes;
    } cases[] = {
        {{-24, -24, 0}, false},  // open fraction 0.95
        {{-72, -72, 0}, true},   // 0.85
        {{-101}, true},          // a fling down
        {{-90}, false},          // neither a fling nor far enough
        {{-300, 101}, false},    // a fling up reopens it even from far down
    };
    for (const auto& each : cases) {
        OpenFully();
        Swipe(each.deltas);
        EXPECT_EQ(IsClosed(), each.closes) << each.deltas.size() << " " << each.deltas.front();
        // A closed sheet leaves its node inactive, so it is switched on again for the next row.
        sheet->GetNode().SetActive(true);
    }
}

TEST_F(Sheet, ASheetFromAboveClosesUpwardsAndResistsBeingPulledDown) {
    sheet->origin = Direction::Up;
    OpenFully();
    // For a sheet from above the closed side is up, so pulling down goes past the open place. The
    // first 100 are taken whole, the next 100 move it by only 1, and 10 back towards the closed
    // side move it by 5.05, to -95.95. The 0.495 is half of the 0.99 that held back the second
    // pull.
    sheet->OnDown();
    sheet->OnDrag({0, -100});  // past the open place: 50 then at most 1 %
    EXPECT_NEAR(sheet->GetNode().LocalPosition().y, -100, 1e-3f);
    sheet->OnDrag({0, -100});
    EXPECT_NEAR(sheet->GetNode().LocalPosition().y, -101, 1e-3f);
    sheet->OnDrag({0, 10});  // back towards the closed side: half the resistance
    EXPECT_NEAR(sheet->GetNode().LocalPosition().y, -101 + 10 * (1 - 0.495f), 1e-3f);
    sheet->OnUp();
    EXPECT_FALSE(IsClosed());
    EXPECT_EQ(sheet->GetNode().LocalPosition().y, 0);

    // The fling of 101 that closes a sheet from below when it goes down closes this one when it
    // goes up.
    Swipe({101});
    EXPECT_TRUE(IsClosed());
}

TEST_F(Sheet, AnAbortableCloseIsTurnedBackByARelease) {
    OpenFully();
    sheet->Close(true, true);
    Step();
    Swipe({150});
    EXPECT_FALSE(IsClosed());
    // The close was reported as it began. Turning it back adds no "closed", so an owner can't take
    // "close" as proof that the sheet went away.
    EXPECT_EQ(events, std::vector<std::string>{"close"});

    // With both flags off the same upward fling no longer stops the close.
    sheet->Close(false, false);
    Step();
    Swipe({150});
    EXPECT_TRUE(IsClosed());
}

/// A sheet with a cross along its top that closes it as the screens' closes do: turnably, so that a finger that
/// catches the sheet on its way can still pull it back.
class SheetWithCross : public Sheet {
protected:
    SheetWithCross() {
        Node& cross = Node::Create("Cross", &sheet->GetNode());
        RectTransform& rect = cross.AddComponent<RectTransform>();
        // Anchored to both top corners, the cross is as wide as the sheet and 80 high.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetSizeDelta({0, 80});
        cross.AddComponent<engine::UiImage>();
        cross.AddComponent<engine::Button>().onClick.Subscribe(sheet, [target = sheet] { target->Hide(true); });
        OpenFully();
    }

    void TapCross() {
        TestInput::Press(stage.ScreenRect("Cross").Center());
        // The finger rests for five frames without moving, so letting go is a tap and not a fling.
        engine::FrameLoop::StepFrames(5);
        TestInput::Release();
    }
};

// The sheet holds every finger, the cross's too; the cross's close begins as its tap lets go, which the sheet then
// reads as a release over an open sheet.
TEST_F(SheetWithCross, ATapOnItsCrossClosesIt) {
    TapCross();
    EXPECT_TRUE(IsClosed());
    // Hide reports only the end. The "close" that a swipe sends first is missing here.
    EXPECT_EQ(events, std::vector<std::string>{"closed"});

    sheet->Open(false, true);
    Step();
    TapCross();
    EXPECT_TRUE(IsClosed()) << "and again";
}

TEST_F(SheetWithCross, AFingerThatCatchesItAfterTheCrossPullsItBackOpen) {
    TapCross();
    Step();
    // Makes sure that the hiding is under way, as otherwise the swipe below would only push
    // against an open sheet.
    ASSERT_TRUE(sheet->IsHiding());
    Swipe({150});
    EXPECT_FALSE(IsClosed());
    EXPECT_TRUE(sheet->IsFullyOpen());

    // A press that catches it and lets go where it is, without a pull, leaves the close to the release's rules.
    TapCross();
    Step();
    const Vector2 point = stage.ScreenRect("Sheet").Center();
    TestInput::Press(point);
    TestInput::Release();
    EXPECT_FALSE(IsClosed()) << "still high enough to spring back";
}

TEST_F(Sheet, AskingForConfirmationFreezesItUntilTheOwnerDecides) {
    OpenFully();
    int asked = 0;
    // While this callback is set, the sheet asks its owner instead of closing by itself. The drag
    // of 500 asks once and also ends the press, so the finger has no more hold on the sheet.
    sheet->onAskForUserConfirmationToClose = [&] { ++asked; };
    sheet->OnDown();
    sheet->OnDrag({0, -500});
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(sheet->IsPressed());
    Step();

    sheet->Open(false, true);  // stays
    EXPECT_TRUE(sheet->IsFullyOpen());
    sheet->OnDown();
    EXPECT_EQ(asked, 2);

    // Without the callback nothing is asked, and OnClose closes the sheet outright.
    sheet->onAskForUserConfirmationToClose = nullptr;
    sheet->OnClose();
    EXPECT_TRUE(IsClosed());
}

TEST_F(Sheet, APressOnABlockingControlDoesNotSwipe) {
    OpenFully();
    InputRelay& designed = Node::Create("Designed", &sheet->GetNode()).AddComponent<InputRelay>();
    InputRelay& added = Node::Create("Slider", &sheet->GetNode()).AddComponent<InputRelay>();
    sheet->blockingObjects = {&designed};
    sheet->EnableBlockingObjects(false);
    sheet->AddBlockingObjects({&added});
    sheet->DisableBlockingObjects(false);  // the owner's override holds

    for (InputRelay* relay : {&designed, &added}) {
        sheet->OnDown();
        // The sheet gets the press first and the control's own onDown then calls the swipe off, so
        // the drag of 500 moves nothing. This holds for designed and added controls alike.
        relay->onDown();
        sheet->OnDrag({0, -500});
        EXPECT_EQ(sheet->GetNode().LocalPosition().y, 0);
        sheet->OnUp();
    }

    sheet->RemoveBlockingObjects({&added});
    EXPECT_EQ(sheet->blockingObjects.size(), 1U);
    sheet->RemoveBlockingObjects({&designed});  // the designed ones stay
    EXPECT_EQ(sheet->blockingObjects.size(), 1U);
    sheet->OnDown();
    // Once removed, the control's press no longer stops the sheet, which follows the drag to -24.
    added.onDown();
    sheet->OnDrag({0, -24});
    EXPECT_EQ(sheet->GetNode().LocalPosition().y, -24);
    sheet->OnUp();

    sheet->DisableBlockingObjects(true);
    sheet->OnDown();
    designed.onDown();
    sheet->OnDrag({0, -24});
    // No frame has run since the last release, so the sheet still stands at -24 and this drag adds
    // another 24.
    EXPECT_EQ(sheet->GetNode().LocalPosition().y, -48);
    sheet->OnUp();
}

/// A sheet that only its handle at the top moves.
class SheetWithHandle : public testing::Test {
protected:
    // Members are initialised in the order of their declaration, so the stage must stay declared
    // before the poller and the node, which are created on its canvas.
    SheetWithHandle()
        : poller(Node::Create("Input", &stage.CanvasNode()).AddComponent<TouchPoller>()),
          node(Node::Create("Sheet", &stage.CanvasNode())) {
        node.SetActive(false);
        node.AddComponent<RectTransform>();
        sheet = &node.AddComponent<SwipeToClose>();
        sheet->origin = Direction::Down;
        // With this off, a touch on the sheet itself does nothing. Only the SwipeToCloseArea on
        // the handle passes touches on, through its target.
        sheet->fullScreen = false;
        Node& handle = Node::Create("Handle", &node);
        RectTransform& rect = handle.AddComponent<RectTransform>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetSizeDelta({0, 80});
        handle.AddComponent<engine::UiImage>();
        handle.AddComponent<SwipeToCloseArea>().target = sheet;
        node.SetActive(true);
        Step();
        sheet->Open(false, true);
        Step();
    }

    UiStage stage;
    TouchPoller& poller;
    Node& node;
    SwipeToClose* sheet = nullptr;
};

TEST_F(Sheet, AnOwnersBlockingControlsGoAgainOnASheetWithoutDesignedOnes) {
    OpenFully();
    InputRelay& added = Node::Create("Slider", &sheet->GetNode()).AddComponent<InputRelay>();
    sheet->AddBlockingObjects({&added});
    sheet->RemoveBlockingObjects({&added});
    // With no designed controls to return to, the list must end up empty and not keep the last
    // added one.
    EXPECT_TRUE(sheet->blockingObjects.empty());

    sheet->OnDown();
    added.onDown();
    sheet->OnDrag({0, -24});
    EXPECT_EQ(sheet->GetNode().LocalPosition().y, -24);
    sheet->OnUp();
}

TEST_F(SheetWithHandle, AQuickTapOnTheCloseAreaClosesItsSheet) {
    const Vector2 point = stage.ScreenRect("Handle").Center();
    TestInput::Press(point);
    engine::FrameLoop::StepSeconds(0.3f);
    // The finger strays 10 up and comes back, 20 in all, which still counts as a tap.
    TestInput::MoveTo(point + Vector2(0, 10));
    TestInput::MoveTo(point);
    TestInput::Release();
    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_FALSE(node.IsActive());
}

TEST_F(SheetWithHandle, ALongerMovementOnTheCloseAreaIsASwipe) {
    const Vector2 point = stage.ScreenRect("Handle").Center();
    TestInput::Press(point);
    // This finger also ends where it began, and sooner than the tap above, but it has travelled 60
    // on its way. So the movement made counts, not the distance from the start, and as a swipe
    // that ends in the open place it leaves the sheet open.
    for (int step = 0; step < 3; ++step) {
        TestInput::MoveTo(point + Vector2(0, 10));
        TestInput::MoveTo(point);
    }
    TestInput::Release();
    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_TRUE(node.IsActive());
    EXPECT_TRUE(sheet->IsFullyOpen());
}

TEST_F(SheetWithHandle, ATouchElsewhereDoesNotMoveIt) {
    // A pull of 400 downwards would close a full-screen sheet. Here it starts at the sheet's
    // centre, away from the handle.
    TestInput::Drag(stage.ScreenRect("Sheet").Center(), stage.ScreenRect("Sheet").Center() - Vector2(0, 400), 3);
    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_TRUE(sheet->IsFullyOpen());
}

TEST(SwipeToClose, TheThemesSheetOpensAndIsSwipedClosed) {
    UiStage stage;
    stage.CanvasNode().AddComponent<TouchPoller>();
    Node& node = stage.ShowXml(R"(<Sheet name="Options"/>)");
    // Only "Options" is named in this test. The "Shade" and "Handle" looked up below come with the
    // theme's Sheet element.
    SwipeToClose& sheet = stage.Get<SwipeToClose>("Options");
    const engine::UiImage& shade = stage.Get<engine::UiImage>("Shade");
    EXPECT_EQ(shade.GetColor().a, 0);
    bool closed = false;
    sheet.onClosed = [&] { closed = true; };
    // Both flags are off, so this opening is animated and needs the 0.6 seconds that follow.
    sheet.Open(false, false);
    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_TRUE(sheet.IsFullyOpen());
    EXPECT_GT(shade.GetColor().a, 0);

    const Vector2 handle = stage.ScreenRect("Handle").Center();
    TestInput::Drag(handle, handle - Vector2(0, 360), 3);
    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_FALSE(node.IsActive());
    EXPECT_TRUE(closed);
}

TEST(SwipeToClose, OnlyTheTopmostScreenOfTheStackSwipes) {
    MenuStack menus;
    TestScreen& lower = menus.AddScreen("Inventory");
    SwipeToClose& lowerSheet = lower.GetNode().AddComponent<SwipeToClose>();
    TestScreen& upper = menus.AddScreen("Profile");
    SwipeToClose& upperSheet = upper.GetNode().AddComponent<SwipeToClose>();
    menus.Show(lower, ModalGroup::SlideUps);
    EXPECT_TRUE(lowerSheet.IsSwipeEnabled());
    menus.Show(upper, ModalGroup::SlideUps);
    EXPECT_FALSE(lowerSheet.IsSwipeEnabled());
    EXPECT_TRUE(upperSheet.IsSwipeEnabled());

    upper.GetNode().SetActive(false);
    // No frame is stepped here, so the stack is brought up to date by hand before the lower sheet
    // can count as the topmost again.
    menus.Modals().UpdateModalStack();
    EXPECT_TRUE(lowerSheet.IsSwipeEnabled());
}

TEST(SwipeToClose, OnANodeWithAnAnimatorWarns) {
    UiStage stage;
    Node& node = Node::Create("Sheet", &stage.CanvasNode());
    // The animator goes on before the sheet, because the warning is looked for right after
    // SwipeToClose is added, with no frame in between.
    node.AddComponent<engine::Animator>();
    node.AddComponent<SwipeToClose>();
    EXPECT_TRUE(
        TestLog::Contains("SwipeToClose on the same object as an animator, the animator will likely rule this menu"));
}

}  // namespace
}  // namespace grix
