/*
 * Checks how elements in a scroll view learn whether they overlap the visible area, and what they
 * do with their graphics when they leave or enter it. The fixture places elements by their centres
 * and logs their events, so a test moves nodes, calls CullElements or steps frames, and compares
 * the log. Two kinds of element are covered: ScrollRectCullableElement, which by default tells
 * only of changes and fades or disables its graphics, and ScrollRectCullableElement2, which tells
 * on each cull. The last two tests cover a simpler culler that works by height alone, and a
 * placeholder that passes visibility on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/lists/ScrollCulling.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A 100 by 100 view at the middle of the canvas, its content as large, and elements placed by their centres.
class Culling : public testing::Test {
protected:
    // The members are initialised in the order of their declaration, so stage, view and content
    // must keep that order: each is the parent of the next.
    Culling() : view(Node::Create("View", &stage.CanvasNode())), content(Node::Create("Content", &view)) {
        Place(view, {0, 0}, {100, 100});
        Place(content, {0, 0}, {100, 100});
        scroll = &view.AddComponent<engine::ScrollView>();
        culler = &view.AddComponent<ScrollRectElementCuller>();
        culler->scrollRect = scroll;
    }

    // Both anchors sit at the parent's middle, so the size is absolute and the position is an
    // offset from there. The view reaches from -50 to 50 and elements are 20 across, so one
    // overlaps while its centre is less than 60 away on both axes.
    static void Place(Node& node, Vector2 centre, Vector2 size) {
        RectTransform& rect = node.GetOrAddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
    }

    template <class TElement>
    TElement& AddElement(const std::string& name, Vector2 centre, Node* parent = nullptr) {
        Node& node = Node::Create(name, parent != nullptr ? parent : &content);
        Place(node, centre, {20, 20});
        TElement& element = node.AddComponent<TElement>();
        // The name is captured by copy, because the callback lives longer than this call.
        element.onSetVisible.Subscribe(
            &listener, [this, name](bool visible) { log.push_back(name + (visible ? " shown" : " hidden")); });
        element.onSetFullyVisible.Subscribe(
            &listener, [this, name](bool visible) { log.push_back(name + (visible ? " fully" : " partly")); });
        return element;
    }

    // Returns the entries so far and leaves the log empty, so each check sees only what happened
    // since the last one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    UiStage stage;
    Node& view;
    Node& content;
    engine::ScrollView* scroll = nullptr;
    ScrollRectElementCuller* culler = nullptr;
    Tracked listener;
    std::vector<std::string> log;
};

TEST_F(Culling, TouchingEdgesDoNotOverlapAndOnlyStrictlyInsideIsFullyVisible) {
    AddElement<ScrollRectCullableElement2>("Touching", {0, 60});  // bottom edge on the area's top edge
    AddElement<ScrollRectCullableElement2>("Half", {50, 0});
    AddElement<ScrollRectCullableElement2>("Inside", {0, 0});
    // The first frame lets the elements start and be culled. What they tell then is thrown away,
    // which is why "Inside fully" is missing from the expected list: it has already come.
    Step();
    TakeLog();

    culler->CullElements();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Touching hidden", "Half shown", "Inside shown"}));

    // Wholly inside now: the fully-visible event comes once, however often it is culled.
    view.FindDescendant("Half")->GetRect().SetAnchoredPosition({20, 0});
    // At 20 the element reaches from 10 to 30 and lies wholly inside. The first cull tells "Half
    // fully" and the second only repeats "Half shown".
    culler->CullElements();
    culler->CullElements();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Touching hidden", "Half shown", "Half fully", "Inside shown",
                                                   "Touching hidden", "Half shown", "Inside shown"}));
}

TEST_F(Culling, ASwitchedOffCullerShowsEverythingButStillJudgesFullVisibility) {
    culler->isCullerEnabled = false;
    AddElement<ScrollRectCullableElement2>("Far", {0, 300});
    Step();
    TakeLog();
    culler->CullElements();
    // Switched off, the culler calls an element at 300 shown, but not fully visible, since that is
    // still measured against the area.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Far shown"}));
    view.FindDescendant("Far")->GetRect().SetAnchoredPosition({0, 0});
    culler->CullElements();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Far shown", "Far fully"}));
}

TEST_F(Culling, TheFirstKindTellsOnChangeAndOnItsFirstCullAfterEnablingAndHidesItsGraphics) {
    ScrollRectCullableElement& element = AddElement<ScrollRectCullableElement>("Card", {0, 300});
    Node& picture = Node::Create("Picture", &element.GetNode());
    engine::UiImage& image = picture.AddComponent<engine::UiImage>();
    Step();
    TakeLog();

    culler->CullElements();
    culler->CullElements();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});  // its first cull came with the frames after it started
    // The picture sits on a child node: the element fades the graphics below it and not only its
    // own.
    EXPECT_EQ(image.RendererAlpha(), 0);

    element.GetNode().GetRect().SetAnchoredPosition({0, 0});
    // Two culls give a single pair of events, as nothing changed between them.
    culler->CullElements();
    culler->CullElements();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Card shown", "Card fully"}));
    EXPECT_EQ(image.RendererAlpha(), 1);

    // Switching the node off and on makes the element forget what it last told, so the next cull
    // reports again although it has not moved.
    element.GetNode().SetActive(false);
    element.GetNode().SetActive(true);
    culler->CullElements();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Card shown", "Card fully"}));

    // With this off, "shown" comes on each cull, but "fully" still comes only when it changes.
    element.eventsOnlyOnChange = false;
    culler->CullElements();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Card shown"}));
}

TEST_F(Culling, AGraphicShownAgainKeepsTheTranslucencyOfItsColour) {
    ScrollRectCullableElement& element = AddElement<ScrollRectCullableElement>("Card", {0, 300});
    engine::UiImage& shade = Node::Create("Shade", &element.GetNode()).AddComponent<engine::UiImage>();
    shade.SetColor(Color(0.1f, 0.1f, 0.2f, 0.4f));
    Step();
    culler->CullElements();
    // The fade works on what is drawn and leaves the colour alone: hidden, the drawn alpha is 0
    // while the colour keeps 0.4. Writing 1 into the colour on showing would make the shade
    // opaque.
    ASSERT_EQ(shade.DrawColor().a, 0);

    element.GetNode().GetRect().SetAnchoredPosition({0, 0});
    culler->CullElements();
    culler->CullElements();
    EXPECT_FLOAT_EQ(shade.DrawColor().a, 0.4f);
    EXPECT_FLOAT_EQ(shade.GetColor().a, 0.4f);
}

TEST_F(Culling, AVisibleElementTakesInWhatArrivesBelowIt) {
    ScrollRectCullableElement& cell = AddElement<ScrollRectCullableElement>("Cell", {0, 0});
    // A card faded out in a pool, outside every element.
    Node& card = Node::Create("Card", &content);
    engine::UiImage& picture = Node::Create("Picture", &card).AddComponent<engine::UiImage>();
    // Faded by hand while no element owns it, so only an element that takes the picture in can
    // bring it back to 1.
    picture.SetRendererAlpha(0);
    Step();
    const auto cull = [this] {
        // The lists read on one cull are faded on the next.
        culler->CullElements();
        culler->CullElements();
    };
    cull();
    // Culling leaves the picture alone as long as it is below no element, even though the card
    // lies within the view.
    ASSERT_EQ(picture.RendererAlpha(), 0);

    card.SetParent(&cell.GetNode(), engine::Keep::Local);
    cull();
    EXPECT_EQ(picture.RendererAlpha(), 1);

    // A picture added to a node that the element had already read, and one below a node switched on.
    engine::UiImage& badge = card.AddComponent<engine::UiImage>();
    badge.SetRendererAlpha(0);
    Node& later = Node::Create("Later", &card);
    later.SetActive(false);
    engine::UiImage& mark = later.AddComponent<engine::UiImage>();
    mark.SetRendererAlpha(0);
    cull();
    EXPECT_EQ(badge.RendererAlpha(), 1);
    // A graphic below a switched-off node is not taken in; it turns up only once its node is
    // active.
    EXPECT_EQ(mark.RendererAlpha(), 0);
    later.SetActive(true);
    cull();
    EXPECT_EQ(mark.RendererAlpha(), 1);
}

TEST_F(Culling, AHiddenElementHidesWhatArrivesBelowItWhileItIsOutOfSight) {
    // At 200 the cell is far beyond the 60 at which overlap ends, so it is hidden before anything
    // is put below it.
    ScrollRectCullableElement& cell = AddElement<ScrollRectCullableElement>("Cell", {0, 200});
    Step();
    culler->CullElements();
    ASSERT_EQ(TakeLog(), std::vector<std::string>{"Cell hidden"});

    // A creature's model that its card loads once the card has been culled, and the card's picture with it.
    Node& model = Node::Create("Model", &cell.GetNode());
    engine::SpriteRenderer& sprite = model.AddComponent<engine::SpriteRenderer>();
    engine::UiImage& picture = Node::Create("Picture", &cell.GetNode()).AddComponent<engine::UiImage>();
    // One cull has to be enough here, unlike for a visible element: content that arrives below a
    // hidden one would otherwise be seen outside the list for a while.
    culler->CullElements();

    // A sprite is disabled and a picture faded; both have to go out of sight, each by its own
    // means.
    EXPECT_FALSE(sprite.IsEnabled()) << "a model below the list's edge, which no mask clips";
    EXPECT_EQ(picture.RendererAlpha(), 0);
}

TEST_F(Culling, TheSecondKindTellsOnEveryCullAndSetsItsCanvasGroup) {
    ScrollRectCullableElement2& element = AddElement<ScrollRectCullableElement2>("Entry", {0, -300});
    element.canvasGroup = &element.GetNode().AddComponent<engine::CanvasGroup>();
    Step();
    TakeLog();
    culler->CullElements();
    culler->CullElements();
    // Two culls give two entries although nothing changed, so a listener on this kind must bear
    // being told the same thing again.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Entry hidden", "Entry hidden"}));
    EXPECT_EQ(element.canvasGroup->Alpha(), 0);
}

TEST_F(Culling, EnablingCullsOnFiveFramesAndAForcedCullOnAsManyAsAsked) {
    AddElement<ScrollRectCullableElement2>("Entry", {0, 0});
    // This kind of element tells on each cull, so counting "Entry shown" counts the culls. The log
    // is emptied first, so that earlier frames do not add to the number.
    const auto cullsOver = [&](int frames) {
        TakeLog();
        for (int frame = 0; frame < frames; ++frame) {
            Step();
        }
        return static_cast<int>(std::count(log.begin(), log.end(), "Entry shown"));
    };
    // Eight frames are stepped but only five cull, which shows that the culling stops by itself. A
    // forced cull runs for its own number, 2, and enabling the view again starts a new five.
    EXPECT_EQ(cullsOver(8), 5);
    culler->ForceCullFor(2);
    EXPECT_EQ(cullsOver(8), 2);
    view.SetActive(false);
    view.SetActive(true);
    EXPECT_EQ(cullsOver(8), 5);
    // And every 2 s besides.
    TakeLog();
    engine::FrameLoop::StepSeconds(4.5f);
    // 4.5 s hold two whole intervals of 2 s, so two culls are expected.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Entry shown"), 2);
}

TEST_F(Culling, ScrollingCullsAtOnce) {
    AddElement<ScrollRectCullableElement2>("Entry", {0, 0});
    Place(content, {0, 0}, {100, 400});
    // Eight frames use up the five culls that follow enabling, so an entry after this comes from
    // the scrolling.
    engine::FrameLoop::StepFrames(8);
    TakeLog();
    // Scrolled to its end, the content of 400 has its centre 200 - 50 = 150 away from the view's,
    // so the entry in its middle is out of sight.
    scroll->SetVerticalPosition(0);
    Step();
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Entry hidden");
}

TEST_F(Culling, AnElementLeavesTheGraphicsOfAnElementWithinItToThatOne) {
    ScrollRectCullableElement& cell = AddElement<ScrollRectCullableElement>("Cell", {0, 0});
    engine::UiImage& background = Node::Create("Background", &cell.GetNode()).AddComponent<engine::UiImage>();
    // The card is an element of its own inside the cell. It lies outside the view while the cell
    // lies inside, so the two must disagree.
    ScrollRectCullableElement& card = AddElement<ScrollRectCullableElement>("Card", {0, 300}, &cell.GetNode());
    engine::UiImage& picture = Node::Create("Picture", &card.GetNode()).AddComponent<engine::UiImage>();
    Step();
    culler->CullElements();
    ASSERT_EQ(background.RendererAlpha(), 1);
    ASSERT_EQ(picture.RendererAlpha(), 0);

    // The cell shown again, or given new content, reads and fades only its own graphics.
    cell.SetVisible(false);
    cell.SetVisible(true);
    Node::Create("Badge", &cell.GetNode()).AddComponent<engine::UiImage>();
    cell.RefreshContent();
    cell.SetVisible(true);
    EXPECT_EQ(background.RendererAlpha(), 1);
    EXPECT_EQ(picture.RendererAlpha(), 0);

    card.GetNode().GetRect().SetAnchoredPosition({0, 0});
    culler->CullElements();
    EXPECT_EQ(picture.RendererAlpha(), 1);
    culler->CullElements();
    // The other way round: hiding the cell fades its background and leaves the card's picture at
    // 1.
    cell.SetVisible(false);
    EXPECT_EQ(background.RendererAlpha(), 0);
    EXPECT_EQ(picture.RendererAlpha(), 1) << "the card says for itself";
}

TEST_F(Culling, AnElementThatTakesInContentIsCulledAgainAtTheNextLateFrameAndTheOthersAreNot) {
    ScrollRectCullableElement& cell = AddElement<ScrollRectCullableElement>("Cell", {0, 0});
    ScrollRectCullableElement& other = AddElement<ScrollRectCullableElement>("Other", {30, 0});
    // Both elements now tell on each cull, so the log shows which of them was culled and not only
    // which changed.
    cell.eventsOnlyOnChange = false;
    other.eventsOnlyOnChange = false;
    bool arrive = false;
    cell.onSetVisible.Subscribe(&listener, [&](bool visible) {
        // The exchange clears the flag as it reads it, so one request creates one card, in the
        // middle of the cull that shows the cell.
        if (visible && std::exchange(arrive, false)) {
            Node::Create("Card", &cell.GetNode()).AddComponent<engine::UiImage>();
        }
    });
    // Six frames outlast the five culls that follow enabling; any left over would add entries to
    // the checks below.
    for (int frame = 0; frame < 6; ++frame) {
        Step();
    }
    TakeLog();

    arrive = true;
    culler->CullElements();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Cell shown", "Other shown"}));
    Step();
    // Only the cell, which took in the new card, is culled again, and just once: the frame after
    // that is silent.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Cell shown"});
    Step();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});

    // A whole cull before that frame takes the place of the one asked for.
    arrive = true;
    culler->CullElements();
    // The second cull already covers the cell, so the cull asked for by the first is dropped and
    // the next frame tells nothing.
    culler->CullElements();
    TakeLog();
    Step();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(Culling, ANestedElementAttachesToTheElementAboveAndIsCulledAfterIt) {
    ScrollRectCullableElement2& outer = AddElement<ScrollRectCullableElement2>("Outer", {0, 0});
    ScrollRectCullableElement2& inner = AddElement<ScrollRectCullableElement2>("Inner", {0, 300}, &outer.GetNode());
    Step();
    // The culler's list holds only the outermost elements. A nested one has a parent element in
    // place of an owner and is reached through it, so "Outer shown" comes before "Inner hidden".
    EXPECT_EQ(culler->Elements2(), std::vector<ScrollRectCullableElement2*>{&outer});
    EXPECT_EQ(inner.Parent(), &outer);
    EXPECT_EQ(inner.Owner(), nullptr);
    TakeLog();
    culler->CullElements();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Outer shown", "Inner hidden"}));

    inner.GetNode().Destroy();
    Step();
    // A destroyed element must leave its parent's children, or the next cull would go to an
    // element that is gone.
    EXPECT_TRUE(outer.GetChildren().empty());
}

TEST(UiElementCuller, ReportsEachChildsVerticalOverlapEveryFrame) {
    UiStage stage;
    Node& area = Node::Create("Area", &stage.CanvasNode());
    area.AddComponent<RectTransform>().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    area.GetRect().SetSizeDelta({100, 100});
    Node& root = Node::Create("Root", &area);
    root.AddComponent<RectTransform>();
    const auto addChild = [&](const char* name, float y) {
        RectTransform& rect = Node::Create(name, &root).AddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({1000, 20});  // far wider than the area: only the vertical overlap counts
        rect.SetAnchoredPosition({0, y});
    };
    // The area ends at 50. A child at 60 reaches down to 50 and only touches it, so it is out; one
    // at 55 reaches down to 45 and overlaps.
    addChild("Above", 60);
    addChild("Across", 55);
    UiElementCuller& culler = area.AddComponent<UiElementCuller>();
    culler.elementRoot = &root;
    culler.visibleArea = &area.GetRect();
    std::vector<std::string> seen;
    Tracked listener;
    culler.setVisible.Subscribe(
        &listener, [&](Node& child, bool visible) { seen.push_back(child.Name() + (visible ? "+" : "-")); });
    Step();
    Step();
    // Both children are told again on the second frame although nothing moved: there is no check
    // for change.
    EXPECT_EQ(seen, (std::vector<std::string>{"Above-", "Across+", "Above-", "Across+"}));
}

TEST(CullablePlaceholderElement, PassesVisibilityOnAndKeepsItsObject) {
    Node& node = Node::Create("Placeholder");
    CullablePlaceholderElement& placeholder = node.AddComponent<CullablePlaceholderElement>();
    placeholder.OnSetVisible(true);  // no callback yet
    std::vector<bool> seen;
    placeholder.Init([&](bool visible) { seen.push_back(visible); });
    placeholder.OnSetVisible(false);
    // The method is found by its name, and true means that the node had a component to take the
    // call.
    EXPECT_TRUE(node.CallMethod("OnSetVisible", true));
    // The call made before Init left no trace and is not repeated once a callback is there.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    placeholder.SetObject(&node);
    EXPECT_EQ(placeholder.GetObject(), &node);
    // The node was created without a parent or a stage to clean it up, so the test destroys it
    // itself.
    node.DestroyNow();
}

}  // namespace
}  // namespace grix
