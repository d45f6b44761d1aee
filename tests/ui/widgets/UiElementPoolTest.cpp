/*
 * Tests the pools that recycle list elements and the containers that borrow from them while they
 * are on screen. A pool belongs to an element type and keeps released instances under an inactive
 * root, sorted by the template they came from. A container gets its element from the pool when the
 * culling shows it and gives it back when it is hidden. The cache finds containers by id and moves
 * them between lists. Pools outlive a single test, so the tests use different element types.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// Each test has element types of its own, so that it starts with empty pools.
template <int Tag>
class Card : public Component, public IClearable {
public:
    // Counted so that a test can see that a release clears the element exactly once.
    void Clear() override { ++clears; }
    int clears = 0;
};

template <int Tag>
Node& MakeTemplate(const std::string& name, Vector2 size = {80, 120}) {
    // A template as loaded: active itself, below a node that never is.
    Node& blueprint = Node::Create(name, &Node::Create("Templates"));
    // Being below an inactive node keeps the template off the screen, while its own flag stays on
    // for the copies to take over.
    blueprint.Parent()->SetActive(false);
    RectTransform& rect = blueprint.AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    blueprint.AddComponent<Card<Tag>>();
    return blueprint;
}

TEST(UiElementBlueprintPool, HandsOutTheInstanceReleasedLastPlacedLikeAFreshCopy) {
    using Pool = UiElementBlueprintPool<Card<1>>;
    UiStage stage;
    Node& blueprint = MakeTemplate<1>("Card");
    Node& list = Node::Create("List", &stage.CanvasNode());
    list.AddComponent<RectTransform>();

    Card<1>* first = Pool::Get(&blueprint, &list);
    Card<1>* second = Pool::Get(&blueprint, &list);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Pool::PoolRoot()->Name(), fmt::format("{} Pool", ReadableTypeName(typeid(Card<1>))));
    // An inactive root keeps the idle instances hidden.
    EXPECT_FALSE(Pool::PoolRoot()->IsActive());

    // Size, scale and position are all spoilt before the release, to check below that each one is
    // reset.
    first->GetNode().GetRect().SetSizeDelta({5, 5});
    first->GetNode().SetLocalScale(3);
    // Moved within its list, whose place the pool's root does not share.
    first->GetNode().GetRect().SetAnchoredPosition({40, -200});
    Pool::Release(first, &blueprint);
    Pool::Release(second, &blueprint);
    EXPECT_EQ(first->clears, 1);
    EXPECT_FALSE(first->GetNode().IsActive());
    EXPECT_EQ(first->GetNode().Parent(), Pool::PoolRoot());
    EXPECT_EQ(Pool::GetPoolSizeToString(), "Card<1> pool: 2");

    // The pool works as a stack: second was released last, so it is handed out first.
    EXPECT_EQ(Pool::Get(&blueprint, &list), second);
    Card<1>* again = Pool::Get(&blueprint, &list);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetNode().IsActive());
    EXPECT_EQ(again->GetNode().Parent(), &list);
    // The size comes from the template, not from what the element had when it was released.
    EXPECT_EQ(again->GetNode().GetRect().SizeDelta(), Vector2(80, 120));
    EXPECT_EQ(again->GetNode().LocalScale(), Vector3(1));
    EXPECT_EQ(again->GetNode().GetRect().AnchoredPosition(), Vector2(0, 0));
}

TEST(UiElementBlueprintPool, CountsIdleInstancesOverTemplatesAndSkipsDestroyedOnes) {
    using Pool = UiElementBlueprintPool<Card<2>>;
    UiStage stage;
    Node& small = MakeTemplate<2>("Small");
    Node& large = MakeTemplate<2>("Large", {200, 300});
    Pool::Prewarm(&small, 3);
    Pool::Prewarm(&large, 2);
    EXPECT_EQ(Pool::GetPoolSizeToString(), "Card<2> pool: 5");

    // The two idle large ones are gone: the next Get skips them and makes a new one.
    Pool::PoolRoot()->GetChild(4).DestroyNow();
    Pool::PoolRoot()->GetChild(3).DestroyNow();
    TestLog::ExpectError("UiElementBlueprintPool.GetInstanceInternal() - Result is null!");
    Card<2>* made = Pool::Get(&large, &stage.CanvasNode());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode().Parent(), &stage.CanvasNode());
    // The three small ones remain. Dead entries left the count when Get() skipped them, and the
    // new instance is in use, not idle.
    EXPECT_EQ(Pool::GetPoolSizeToString(), "Card<2> pool: 3");
}

// A screen made anew, as one released and opened again is, brings templates of its own: the instances that the pool
// kept of the old ones can never be handed out again, and go with them rather than pile up under the pool round after
// round, each with the listeners of its badges.
TEST(UiElementBlueprintPool, TheIdleInstancesOfATemplateThatIsGoneGoWithIt) {
    using Pool = UiElementBlueprintPool<Card<6>>;
    UiStage stage;
    Node& list = Node::Create("List", &stage.CanvasNode());
    list.AddComponent<RectTransform>();
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        Node& blueprint = MakeTemplate<6>("Idol");
        // One instance is made and released per round, so it lies idle in the pool when its
        // template is destroyed below.
        Pool::Release(Pool::Get(&blueprint, &list), &blueprint);
        blueprint.Parent()->Destroy();
        Step();
    }
    Node& blueprint = MakeTemplate<6>("Idol");
    Card<6>* shown = Pool::Get(&blueprint, &list);
    ASSERT_NE(shown, nullptr);
    Step();
    // Three rounds would have left three idle instances behind; the one made last hangs under the
    // list and does not count.
    EXPECT_EQ(Pool::PoolRoot()->ChildCount(), 0);
    EXPECT_EQ(Pool::GetPoolSizeToString(), "Card<6> pool: 0");
}

TEST(UiElementBlueprintPool, WithoutATemplateLogsAndGivesNothing) {
    using Pool = UiElementBlueprintPool<Card<3>>;
    TestLog::ExpectError("UiElementBlueprintPool.GetInstanceInternal() - Blueprint null!");
    TestLog::ExpectError("UiElementBlueprintPool.GetInstanceInternal() - Failed to instantiate blueprint!");
    // A single Get() without a template logs both errors, and the caller receives null rather than
    // a crash.
    EXPECT_EQ(Pool::Get(nullptr, nullptr), nullptr);
    Pool::Release(nullptr, nullptr);
}

TEST(UiElementBlueprintPool, SwitchedOffAtRunTimeLeavesReleasedElementsWhereTheyAre) {
    using Pool = UiElementBlueprintPool<Card<4>>;
    UiStage stage;
    Node& blueprint = MakeTemplate<4>("Card");
    Card<4>* card = Pool::Get(&blueprint, &stage.CanvasNode());
    // Passing true turns pooling off, whatever the event's name suggests; IsDisabled() follows the
    // argument.
    Settings::onPoolingEnabledChanged(true);
    EXPECT_TRUE(Pool::IsDisabled());
    Pool::Release(card, &blueprint);
    // With pooling off a release neither hides nor moves the element, and it is not kept for the
    // next Get().
    EXPECT_TRUE(card->GetNode().IsActive());
    EXPECT_EQ(card->GetNode().Parent(), &stage.CanvasNode());
    Pool::Prewarm(&blueprint, 2);
    EXPECT_EQ(Pool::GetPoolSizeToString(), "Card<4> pool: 0");
    EXPECT_NE(Pool::Get(&blueprint, &stage.CanvasNode()), card);
    // The setting is global and outlasts this test, so it has to be put back for the tests that
    // follow.
    Settings::onPoolingEnabledChanged(false);
    EXPECT_FALSE(Pool::IsDisabled());
}

// Gives the container template a plain class of its own, which the cache and AddComponent() can
// name.
class CardContainer : public UiElementContainer<Card<5>> {};

/// A view whose content holds the containers of a list, each culled by its own element.
class Containers : public testing::Test {
protected:
    // The initializers use members declared earlier: the view needs the stage, the content needs
    // the view, and the cache needs the container it copies. Their order of declaration must stay
    // as it is.
    Containers()
        : view(Node::Create("View", &stage.CanvasNode())),
          content(Node::Create("Content", &view)),
          element(MakeTemplate<5>("Card", {20, 20})),
          container(Node::Create("Entry")),
          cache(container) {
        Place(view, {0, 0}, {100, 100});
        Place(content, {0, 0}, {100, 100});
        view.AddComponent<engine::ScrollView>();
        culler = &view.AddComponent<ScrollRectElementCuller>();
        culler->scrollRect = view.GetComponent<engine::ScrollView>();
        Place(container, {0, 0}, {20, 20});
        container.AddComponent<ScrollRectCullableElement2>();
        container.AddComponent<CardContainer>();
        // The container is a template too, so it is off; Add() switches on the copy it receives.
        container.SetActive(false);
    }

    // Anchored to the middle of the parent, so that positions are offsets from the parent's
    // centre.
    static void Place(Node& node, Vector2 centre, Vector2 size) {
        RectTransform& rect = node.GetOrAddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
    }

    // Makes an entry ready for culling: it is active and in its place before Init() hands over the
    // template and the three callbacks. The element itself comes later, when the culling finds the
    // entry on screen.
    CardContainer& Add(const std::string& id, Vector2 centre) {
        CardContainer& made = *cache.GetContainer(id, content, 0);
        made.GetNode().SetActive(true);
        made.GetNode().GetRect().SetAnchoredPosition(centre);
        made.Init([this](Card<5>& card) { inits.push_back(&card); }, &element,
                  [this](Card<5>& /*card*/) { ++fullyVisible; }, [this](Card<5>& /*card*/) { ++releases; });
        return made;
    }

    UiStage stage;
    Node& view;
    Node& content;
    Node& element;
    Node& container;
    UiElementContainerCache<CardContainer, Card<5>> cache;
    ScrollRectElementCuller* culler = nullptr;
    // Receives an element each time one is given to a container, so a recycled element appears
    // again.
    std::vector<Card<5>*> inits;
    int fullyVisible = 0;
    int releases = 0;
};

TEST_F(Containers, AnEntryHoldsAnElementOnlyWhileOnScreen) {
    CardContainer& shown = Add("7", {0, 0});
    // The view reaches 50 down from its centre and this entry starts 290 down, so it is well out
    // of sight.
    CardContainer& below = Add("8", {0, -300});
    EXPECT_EQ(shown.GetNode().Name(), "Container-7");
    EXPECT_EQ(cache.GetContainer("8"), &below);
    EXPECT_EQ(cache.GetContainer("9"), nullptr);
    Step();
    Step();

    ASSERT_NE(shown.GetElement(), nullptr);
    EXPECT_EQ(inits, std::vector<Card<5>*>{shown.GetElement()});  // culled on several frames, made once
    EXPECT_EQ(shown.GetElement()->GetNode().Parent(), &shown.GetNode());
    EXPECT_EQ(fullyVisible, 1);
    EXPECT_EQ(below.GetElement(), nullptr);
    std::vector<Card<5>*> visited;
    cache.CallOnAllVisibleElements([&](Card<5>* card) { visited.push_back(card); });
    EXPECT_EQ(visited, std::vector<Card<5>*>{shown.GetElement()});

    shown.OnSetVisible(false);
    // Hiding an entry that is already hidden must not release its element a second time.
    shown.OnSetVisible(false);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(shown.GetElement(), nullptr);
    EXPECT_EQ(UiElementBlueprintPool<Card<5>>::GetPoolSizeToString(), "Card<5> pool: 1");

    // The culling shows it again, with the pooled element.
    culler->CullElements();
    EXPECT_EQ(inits.size(), 2U);
    // The same pointer as the first time shows that the element came back from the pool.
    EXPECT_EQ(inits.back(), inits.front());
    // Full visibility was reported once although several frames culled the entry; after this reset
    // it can be reported again.
    shown.ResetFullyVisible();
    culler->CullElements();
    EXPECT_EQ(fullyVisible, 2);

    // Releasing the cache gives the elements back and forgets the entries, but leaves the nodes of
    // the containers in place.
    cache.Release();
    EXPECT_TRUE(cache.AllContainers().empty());
    EXPECT_FALSE(shown.IsVisible());
    EXPECT_EQ(shown.GetElement(), nullptr);
    EXPECT_EQ(releases, 2);
    EXPECT_TRUE(shown.GetNode().IsActive());  // the containers themselves stay
}

TEST_F(Containers, BeforeInitAnEntryIgnoresItsVisibility) {
    CardContainer& made = *cache.GetContainer("1", content, 0);
    // Culling may reach an entry before Init(). There is no template to make an element from yet,
    // so the call must change nothing.
    made.OnSetVisible(true);
    EXPECT_FALSE(made.IsVisible());
    EXPECT_EQ(made.GetElement(), nullptr);
}

TEST_F(Containers, AKnownEntryMovesToItsNewPlaceAndCullerANewOneIsAppended) {
    Node& otherView = Node::Create("OtherView", &stage.CanvasNode());
    Place(otherView, {0, 0}, {100, 100});
    Node& otherContent = Node::Create("OtherContent", &otherView);
    Place(otherContent, {0, 0}, {100, 100});
    otherView.AddComponent<engine::ScrollView>();
    ScrollRectElementCuller& otherCuller = otherView.AddComponent<ScrollRectElementCuller>();
    otherCuller.scrollRect = otherView.GetComponent<engine::ScrollView>();

    CardContainer& first = Add("a", {0, 0});
    Add("b", {0, 0});
    Step();
    Node& c = cache.GetContainer("c", content, 0)->GetNode();
    EXPECT_EQ(c.SiblingIndex(), 2);  // appended, whatever the index says
    // An index counts for an entry that is already known: "a" moves from 0 to 1, behind "b".
    EXPECT_EQ(cache.GetContainer("a", content, 1), &first);
    EXPECT_EQ(first.GetNode().SiblingIndex(), 1);

    // Asking for a known id under another parent moves the same container there and does not make
    // a second one.
    EXPECT_EQ(cache.GetContainer("a", otherContent, 0), &first);
    EXPECT_EQ(first.GetNode().Parent(), &otherContent);
    auto* culling = first.GetNode().GetComponent<ScrollRectCullableElement2>();
    EXPECT_EQ(culling->Owner(), &otherCuller);
    // The entry must leave the old culler's list as well as join the new one, or two views would
    // decide on its visibility.
    EXPECT_EQ(std::count(culler->Elements2().begin(), culler->Elements2().end(), culling), 0);
    EXPECT_EQ(otherCuller.Elements2(), std::vector<ScrollRectCullableElement2*>{culling});
}

}  // namespace
}  // namespace grix
