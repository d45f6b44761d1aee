/*
 * Checks the scroll views that come to rest on a child, the views that pass a drag on to those
 * around them, the preview glide and the subsection pager. The Pager fixture builds a view from
 * the centres of its pages and collects in reported each index the view says it is heading for.
 * Positions run from 0 to 1 over the width the content has beyond the view. Tests set a position,
 * start a scroll or a drag, and let time pass before they read where the view rests.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/lists/SnappingScrollViews.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A pager 100 wide at the middle of the canvas, with children 100 wide at the given centres of its content.
class Pager : public testing::Test {
protected:
    // Without a parent the pager goes straight on the canvas. TView lets the same layout serve the
    // variants of the view, which need only the scroll settings used here.
    template <class TView = ScrollRectWithSnap>
    TView& MakePager(const std::vector<float>& centres, float contentWidth, Node* parent = nullptr) {
        Node& node = Node::Create("Pager", parent != nullptr ? parent : &stage.CanvasNode());
        RectTransform& rect = node.AddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({100, 100});
        Node& content = Node::Create("Content", &node);
        RectTransform& contentRect = content.AddComponent<RectTransform>();
        // Content and pages are both anchored at the left edge, so a page's x is its centre
        // measured from the start of the content.
        contentRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        contentRect.SetPivot({0, 0.5f});
        contentRect.SetSizeDelta({contentWidth, 100});
        for (const float centre : centres) {
            RectTransform& child = Node::Create("Page", &content).AddComponent<RectTransform>();
            child.SetAnchors({0, 0.5f}, {0, 0.5f});
            child.SetSizeDelta({100, 100});
            child.SetAnchoredPosition({centre, 0});
        }
        TView& view = node.AddComponent<TView>();
        view.horizontal = true;
        view.vertical = false;
        // Lets a test put the view beyond its ends, such as at -0.2, without being pulled back.
        view.movement = engine::ScrollMovement::Unrestricted;
        view.onScrollToTarget = [this](int index) { reported.push_back(index); };
        // Gives layout a frame, as the targets depend on the sizes set above.
        Step();
        return view;
    }

    ScrollRectWithSnap& ThreePages() { return MakePager({50, 150, 250}, 300); }

    static float Settle(ScrollRectWithSnap& view) {
        // 0.4 seconds outlast the glide to a target, so the position read is the resting one.
        engine::FrameLoop::StepSeconds(0.4f);
        return view.HorizontalPosition();
    }

    UiStage stage;
    std::vector<int> reported;
};

TEST_F(Pager, SnapsToTheNearestChildOnTheAllowedSide) {
    ScrollRectWithSnap& view = ThreePages();
    // A target is (centre - 50) / (content width - 100): for the page at 150 that is 100 / 200 =
    // 0.5.
    EXPECT_EQ(view.GetTargets(), (std::vector<float>{0, 0.5f, 1}));
    const struct {
        void (ScrollRectWithSnap::*scroll)();
        float position;
        int index;
    } cases[] = {{&ScrollRectWithSnap::ScrollToClosest, 0.5f, 1},
                 {&ScrollRectWithSnap::ScrollToPrevious, 0, 0},
                 {&ScrollRectWithSnap::ScrollToNext, 0.5f, 1}};
    for (const auto& each : cases) {
        // From 0.3 the nearest target is 0.5, at 0.2 against 0.3 for the first page. Each pass
        // starts here again, as the one before left the view on a target.
        view.SetHorizontalPosition(0.3f);
        reported.clear();
        (view.*each.scroll)();
        EXPECT_EQ(reported, std::vector<int>{each.index});
        EXPECT_NEAR(Settle(view), each.position, 1e-3f);
    }
}

TEST_F(Pager, ATieKeepsTheEarlierChild) {
    ScrollRectWithSnap& view = MakePager({75, 125}, 200);  // targets 0.25 and 0.75
    view.SetHorizontalPosition(0.5f);
    view.ScrollToClosest();
    // 0.5 is equally far from both targets, and the first one wins.
    EXPECT_EQ(reported, std::vector<int>{0});
    EXPECT_NEAR(Settle(view), 0.25f, 1e-3f);
}

// Children near the ends centre where the view cannot go: each is measured at its own centring position, and the
// view glides to that position kept within its ends.
TEST_F(Pager, TheClosestIsMeasuredToEachChildsOwnPositionAndTheGlideStaysWithinTheEnds) {
    ScrollRectWithSnap& view = MakePager({10, 60, 110, 160, 210}, 250);  // targets -0.27, 0.07, 0.4, 0.73, 1.07
    const struct {
        float at;
        int index;
        float rest;
    } cases[] = {{0, 1, 1.0f / 15}, {-0.2f, 0, 0}, {1, 4, 1}, {0.5f, 2, 0.4f}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.at);
        view.SetHorizontalPosition(each.at);
        reported.clear();
        view.ScrollToClosest();
        EXPECT_EQ(reported, std::vector<int>{each.index});
        EXPECT_NEAR(Settle(view), each.rest, 1e-3f);
    }
}

TEST_F(Pager, AReleaseFasterThan250GoesBackAndAtItGoesToTheNearest) {
    ScrollRectWithSnap& view = ThreePages();
    PointerEvent drag;
    drag.delta = {10, 0};
    // A positive speed moves the content to the right, back to earlier pages. 251 is over the
    // limit and goes back to 0, while exactly 250 still counts as slow and goes to the nearest.
    const std::pair<float, float> cases[] = {{251, 0}, {250, 0.5f}, {-251, 0.5f}};
    for (const auto& [speed, landing] : cases) {
        view.SetHorizontalPosition(0.3f);
        view.OnBeginDrag(drag);
        // Set between the begin and the end of the drag, since the end of the drag is what reads
        // the speed.
        view.SetVelocity({speed, 0});
        view.OnEndDrag(drag);
        EXPECT_NEAR(Settle(view), landing, 1e-3f) << speed;
    }
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 1}));
}

TEST_F(Pager, AFlickByTheFingerSettlesOnAChild) {
    ScrollRectWithSnap& view = ThreePages();
    view.GetNode().AddComponent<engine::UiImage>();  // what the finger touches
    const Rect rect = stage.ScreenRect("Pager");
    // The finger moves 60 to the left, which brings on later pages, so the view may not settle on
    // the first one.
    TestInput::Drag(rect.Center() + Vector2(30, 0), rect.Center() - Vector2(30, 0), 6);
    const float settled = Settle(view);
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_NEAR(settled, view.GetTargets()[static_cast<size_t>(reported[0])], 1e-3f);
    EXPECT_GT(reported[0], 0);
}

TEST_F(Pager, FocusingAChildClampsTheIndexAndHoldsThePositionOverTheNextFrames) {
    ScrollRectWithSnap& view = ThreePages();
    // Index 7 is held to the last page, 2, and that is also the index reported. With true the
    // position is set at once, with no glide.
    view.FocusOnChildIndex(7, true);
    EXPECT_EQ(reported, std::vector<int>{2});
    EXPECT_EQ(view.HorizontalPosition(), 1);
    // Layout may move the content in between: the position is set again on the next two frames.
    view.SetHorizontalPosition(0.2f);
    Step();
    EXPECT_EQ(view.HorizontalPosition(), 1);
    view.SetHorizontalPosition(0.2f);
    Step();
    EXPECT_EQ(view.HorizontalPosition(), 1);
    // The third frame no longer holds the position, so the view is free to be scrolled again.
    view.SetHorizontalPosition(0.2f);
    Step();
    EXPECT_EQ(view.HorizontalPosition(), 0.2f);

    // A negative index is held to 0, and with false the view glides there.
    view.FocusOnChildIndex(-3, false);
    EXPECT_NEAR(Settle(view), 0, 1e-3f);
    EXPECT_EQ(reported, (std::vector<int>{2, 0}));
}

TEST_F(Pager, WithoutChildrenItSnapsToTheStart) {
    ScrollRectWithSnap& view = MakePager({}, 300);
    // Focusing has no child to go to and reports nothing, while ScrollToClosest below still
    // returns to the start and reports 0.
    view.FocusOnChildIndex(1, true);
    EXPECT_TRUE(reported.empty());
    view.SetHorizontalPosition(0.6f);
    view.ScrollToClosest();
    EXPECT_NEAR(Settle(view), 0, 1e-3f);
    EXPECT_EQ(reported, std::vector<int>{0});
    // Starts at -1 to show that FindClosest writes the index even with no children.
    int index = -1;
    EXPECT_EQ(view.FindClosest(false, true, index), 0);
    EXPECT_EQ(index, 0);
}

TEST_F(Pager, AContentAsWideAsTheViewStaysWhereItIs) {
    // The content has no width beyond the view, so the usual division would be by 100 - 100 = 0.
    // The target is 0 instead, and the content must not move.
    ScrollRectWithSnap& view = MakePager({50}, 100);
    EXPECT_EQ(view.GetTargets(), std::vector<float>{0});
    view.ScrollToClosest();
    EXPECT_EQ(Settle(view), 0);
    view.FocusOnChildIndex(0, true);
    Step();
    EXPECT_EQ(view.Content().AnchoredPosition().x, 0);
    EXPECT_EQ(reported, (std::vector<int>{0, 0}));
}

TEST_F(Pager, TheIndexFractionCountsChildren) {
    ScrollRectWithSnap& view = MakePager({50, 150, 250, 350, 450}, 500);
    view.SetHorizontalPosition(view.GetTargets()[2]);
    EXPECT_NEAR(view.GetCurrentIndexFraction(), 2, 1e-4f);
    // The targets are 0.25 apart, so 0.375 lies halfway between pages 1 and 2. The closest index
    // is then the earlier page.
    view.SetHorizontalPosition(0.375f);
    EXPECT_NEAR(view.GetCurrentIndexFraction(), 1.5f, 1e-4f);
    EXPECT_EQ(view.GetClosestTargetIndex(), 1);
}

/// Counts the drag events that reach a node.
class DragCounter : public Component, public engine::IDragHandler {
public:
    void OnPotentialDrag(PointerEvent& /*event*/) override { ++potential; }
    void OnBeginDrag(PointerEvent& /*event*/) override { ++begun; }
    void OnDrag(PointerEvent& /*event*/) override { ++dragged; }
    void OnEndDrag(PointerEvent& /*event*/) override { ++ended; }
    int potential = 0;
    int begun = 0;
    int dragged = 0;
    int ended = 0;
};

TEST_F(Pager, ADragAcrossAnInnerViewGoesToTheViewsAroundIt) {
    ScrollRectWithSnap& pager = ThreePages();
    Node& page = pager.Content().GetNode().GetChild(0);
    DragCounter& outer = page.AddComponent<DragCounter>();  // every handler above gets it, not only scroll views
    Node& innerNode = Node::Create("Inner", &page);
    Node& innerContent = Node::Create("InnerContent", &innerNode);
    innerNode.AddComponent<RectTransform>();
    innerContent.AddComponent<RectTransform>().SetSizeDelta({0, 400});
    ScrollRectInScrollRect& inner = innerNode.AddComponent<ScrollRectInScrollRect>();
    Step();

    PointerEvent event;
    // The direction isn't known yet at this point, so the event is passed outwards in any case.
    inner.OnPotentialDrag(event);
    EXPECT_EQ(outer.potential, 1);

    // More across than down, so the drag belongs to the views outside. The choice made at the
    // begin also holds for the drag and end events that follow.
    event.delta = {10, 3};
    inner.OnBeginDrag(event);
    inner.OnDrag(event);
    EXPECT_FALSE(inner.IsDragging());
    EXPECT_TRUE(pager.IsDragging());
    inner.OnEndDrag(event);
    EXPECT_FALSE(pager.IsDragging());
    EXPECT_EQ(reported, std::vector<int>{0});  // the pager snapped at the end of the drag it was handed
    EXPECT_EQ(std::vector<int>({outer.begun, outer.dragged, outer.ended}), std::vector<int>({1, 1, 1}));

    // Equal parts across and down count as the inner view's own, so the outer counter stays at 1.
    event.delta = {5, 5};
    inner.OnBeginDrag(event);
    EXPECT_TRUE(inner.IsDragging());
    EXPECT_FALSE(pager.IsDragging());
    inner.OnEndDrag(event);
    EXPECT_EQ(outer.begun, 1);
}

TEST_F(Pager, APagerInAScrollViewHandsOnAcrossDragsAndThePotentialDragTwice) {
    Node& outerNode = Node::Create("Outer", &stage.CanvasNode());
    outerNode.AddComponent<RectTransform>();
    DragCounter& outer = outerNode.AddComponent<DragCounter>();
    auto& pager = MakePager<ScrollRectWithSnapInScrollRect>({50, 150, 250}, 300, &outerNode);
    PointerEvent event;
    pager.OnPotentialDrag(event);
    // A single call reaches the outer handler twice, so a handler there must bear being told more
    // than once.
    EXPECT_EQ(outer.potential, 2);
    // Mostly vertical, which a horizontal pager hands on. It takes no part in this drag and so
    // doesn't snap at its end.
    event.delta = {1, 8};
    pager.OnBeginDrag(event);
    pager.OnDrag(event);
    pager.OnEndDrag(event);
    EXPECT_EQ(std::vector<int>({outer.begun, outer.dragged, outer.ended}), std::vector<int>({1, 1, 1}));
    EXPECT_TRUE(reported.empty());
    // Mostly horizontal, so the pager keeps it and snaps once when it ends.
    event.delta = {8, 1};
    pager.OnBeginDrag(event);
    EXPECT_TRUE(pager.IsDragging());
    pager.OnEndDrag(event);
    EXPECT_EQ(outer.begun, 1);
    EXPECT_EQ(reported.size(), 1U);
}

TEST_F(Pager, APreviewMovesFromTheRightEndToTheLeftOnceUnlessStopped) {
    ScrollRectWithSnap& view = ThreePages();
    PreviewScrollSection& preview = view.GetNode().AddComponent<PreviewScrollSection>();
    Step();
    // The tolerance allows for the glide having already moved a little within its first frame.
    EXPECT_NEAR(view.HorizontalPosition(), 1, 0.1f);
    engine::FrameLoop::StepSeconds(0.25f);
    EXPECT_GT(view.HorizontalPosition(), 0.2f);
    EXPECT_LT(view.HorizontalPosition(), 0.8f);
    engine::FrameLoop::StepSeconds(0.3f);
    EXPECT_EQ(view.HorizontalPosition(), 0);
    EXPECT_TRUE(preview.IsDone());
    // Once done, the preview must leave the position to the user.
    view.SetHorizontalPosition(0.5f);
    Step();
    EXPECT_EQ(view.HorizontalPosition(), 0.5f);

    PreviewScrollSection& stopped = view.GetNode().AddComponent<PreviewScrollSection>();
    // Stopped before its first frame, the preview never even jumps to the right end.
    stopped.Stop();
    Step();
    EXPECT_EQ(view.HorizontalPosition(), 0.5f);
}

TEST(SubsectionScroller, PagesWithItsChevronsAndJumpsToTheFirstShownAfterLayout) {
    UiStage stage;
    stage.ShowXml(R"(<Subsections name="Arena" size="300 300" anchor="center">
                       <Rect size="300 200"/><Rect size="300 200"/><Rect size="300 200"/></Subsections>)");
    auto& scroller = stage.Get<SubsectionScroller>("Arena");
    auto& pages = stage.Get<ScrollRectWithSnap>("Pages");
    std::vector<int> scrolled;
    scroller.Show(3, 2, [&](int index) { scrolled.push_back(index); });
    EXPECT_TRUE(stage.Find("Header").IsActive());
    // The jump waits for layout: after one frame nothing is reported, and by the third the view is
    // on page 2.
    Step();
    EXPECT_TRUE(scrolled.empty());
    Step();
    Step();
    EXPECT_EQ(scrolled, std::vector<int>{2});
    EXPECT_NEAR(pages.HorizontalPosition(), 1, 1e-3f);
    EXPECT_TRUE(stage.Find("Left").IsActive());
    EXPECT_FALSE(stage.Find("Right").IsActive());

    // There is no page after the last, so the call reports nothing more.
    scroller.OnRightButton();
    EXPECT_EQ(scrolled, std::vector<int>{2});
    stage.Click("Left");
    // The new index is reported on the click itself, before the glide has ended.
    EXPECT_EQ(scrolled, (std::vector<int>{2, 1}));
    engine::FrameLoop::StepSeconds(0.4f);
    EXPECT_NEAR(pages.HorizontalPosition(), 0.5f, 1e-3f);
    EXPECT_TRUE(stage.Find("Right").IsActive());

    // A single subsection needs no paging, so the header and both chevrons go away.
    scroller.Show(1, 0, {});
    engine::FrameLoop::StepFrames(3);
    EXPECT_FALSE(stage.Find("Header").IsActive());
    EXPECT_FALSE(stage.Find("Left").IsActive());
    EXPECT_FALSE(stage.Find("Right").IsActive());
}

}  // namespace
}  // namespace grix
