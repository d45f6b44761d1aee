/*
 * Pins down the life of nodes and components: the order of hooks, destruction, activity,
 * placement, search, versions, cloning and the sizes of rectangles. Probe writes each hook it
 * receives to the shared hookCalls, and the tests compare the joined list with the expected order.
 * As the list outlives a test, a test clears it or takes it before the calls it wants to see. The
 * frame loop is stepped by hand, so the number of steps decides what has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Strings.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubtreeVersion.h"
#include "support/TestLog.h"

namespace grix::engine {
namespace {

std::vector<std::string> hookCalls;

// Taking the calls also empties the list, so the next check sees only what came after.
std::string TakeHookCalls() {
    return Join(std::exchange(hookCalls, {}), " ");
}

struct INamedThing {
    virtual ~INamedThing() = default;
};

struct Probe : Component, INamedThing {
    int number = 0;
    // Left out of Describe on purpose of the clone test, which expects it to keep its default in
    // the copy.
    int undescribed = 0;
    OptionalRef<Node> inner;
    OptionalRef<INamedThing> outer;
    std::function<void(std::string_view hook)> onHook;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, number, inner, outer); }

    // The call is recorded before onHook runs, so a hook that throws or destroys its own node is
    // still in the list.
    void Note(std::string_view hook) {
        hookCalls.push_back(fmt::format("{}.{}", Name(), hook));
        CallIfSet(onHook, hook);
    }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnSizeChanged() override { Note("size"); }
};

// Drops the calls that creation has just recorded, along with all earlier ones, so a test starts
// from an empty list.
Probe& AddProbe(std::string name, Node* parent = nullptr) {
    Probe& probe = Node::Create(std::move(name), parent).AddComponent<Probe>();
    hookCalls.clear();
    return probe;
}

TEST(Node, RunsHooksInOrderAndDestroysAtTheFramesEnd) {
    Node& parent = Node::Create("parent");
    hookCalls.clear();
    const Ref<Probe> probe = Node::Create("a", &parent).AddComponent<Probe>();
    EXPECT_EQ(TakeHookCalls(), "a.create a.enable");

    // Destroy only marks the node: the parent still counts it, and it lives through one whole
    // frame before its disable and destroy hooks run.
    probe->GetNode().Destroy();
    EXPECT_EQ(parent.ChildCount(), 1);
    FrameLoop::Step();
    EXPECT_EQ(TakeHookCalls(), "a.start a.fixed a.frame a.late a.disable a.destroy");
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_FALSE(probe);
    // A Ref notices that its target is gone: it tests as false, and access through it throws.
    EXPECT_THROW(probe->Name(), std::logic_error);
}

struct Quiet : Component {};

struct LateOnly : Component {
    int lateFrames = 0;
    void OnLateFrame() override { ++lateFrames; }
};

TEST(Node, AHookThatAClassOverridesRunsEveryFrameWhateverItsNeighboursLeaveOut) {
    Node& node = Node::Create("node");
    // LateOnly stands between two components that override no hook, so skipping those must not
    // skip it.
    Quiet& before = node.AddComponent<Quiet>();
    LateOnly& late = node.AddComponent<LateOnly>();
    node.AddComponent<Quiet>();
    FrameLoop::StepFrames(2);
    EXPECT_EQ(late.lateFrames, 2);

    // Two frames have counted so far. The disabled one adds nothing, and three more after the
    // neighbour in front is destroyed make 5.
    late.SetEnabled(false);
    FrameLoop::Step();
    late.SetEnabled(true);
    before.DestroyComponent();
    FrameLoop::StepFrames(3);
    EXPECT_EQ(late.lateFrames, 5);
}

TEST(Node, StaysDormantUnderAnInactiveParent) {
    Probe& original = AddProbe("a");
    Node& shelf = Node::Create("shelf");
    shelf.SetActive(false);

    // A copy destroyed before it was ever active gets no hooks at all, not even destroy, since its
    // create never ran.
    Instantiate(original, &shelf).GetNode().DestroyNow();
    Probe& copy = Instantiate(original, &shelf);
    EXPECT_EQ(TakeHookCalls(), "");
    // The copy's own flag is on; only the shelf above keeps it dormant. Leaving the shelf is what
    // runs create and enable.
    EXPECT_TRUE(copy.GetNode().IsActive());

    copy.GetNode().SetParent(nullptr);
    EXPECT_EQ(TakeHookCalls(), "a.create a.enable");
}

TEST(Node, SurvivesHooksThatDestroyOrDeactivateOrThrow) {
    Node& root = Node::Create("root");
    Probe& first = AddProbe("a", &root);
    AddProbe("b", &root);
    root.SetActive(false);
    hookCalls.clear();

    // The first enable hook switches the root off while it is being switched on. The first probe
    // is disabled again and the second is never enabled, so neither of its hooks may appear.
    first.onHook = [&](std::string_view hook) { hook == "enable" ? root.SetActive(false) : void(); };
    root.SetActive(true);
    EXPECT_EQ(TakeHookCalls(), "a.enable a.disable");

    // The error is logged with the component and its path, and the frame goes on: b still runs,
    // and so does the late hook of the probe that threw.
    first.onHook = [&](std::string_view hook) { hook == "frame" ? throw std::runtime_error("broken") : void(); };
    root.SetActive(true);
    TestLog::ExpectError("broken (in Probe on root/a)");
    FrameLoop::Step();
    // Only the end is compared, as enable, start and fixed calls come before it.
    EXPECT_THAT(TakeHookCalls(), testing::EndsWith("a.frame b.frame a.late b.late"));

    // The destroy hook destroys the parent of the node already being destroyed. Each probe must
    // still get disable and destroy just once.
    first.onHook = [&](std::string_view hook) { hook == "destroy" ? root.DestroyNow() : void(); };
    first.GetNode().DestroyNow();
    FrameLoop::Step();
    EXPECT_EQ(TakeHookCalls(), "a.disable a.destroy b.disable b.destroy");
}

TEST(Node, DestructionEndsBoundCallbacksAtOnce) {
    Probe& probe = AddProbe("a");
    // The bound function would fail the test if it ran; with its component gone, the call does
    // nothing.
    auto callback = Bind(&probe, [] { FAIL(); });
    probe.DestroyComponentNow();
    callback();
}

TEST(Node, TheTimeScaleDrivesFixedStepsAndTimedDestruction) {
    const Ref<Probe> probe = AddProbe("a");
    probe->GetNode().Destroy(1);
    Time::SetScale(2);

    // A frame lasts 1/60 of a second, and at scale 2 it covers two fixed steps: 29 frames give 58.
    // The scaled second is over with frame 30, when only half a second of unscaled time has
    // passed.
    FrameLoop::StepFrames(29);
    EXPECT_EQ(std::ranges::count(hookCalls, "a.fixed"), 58);
    EXPECT_TRUE(probe);
    FrameLoop::Step();
    EXPECT_FALSE(probe);
    EXPECT_FLOAT_EQ(Time::UnscaledNow(), 0.5f);
}

TEST(Node, ReparentingKeepsWorldOrLocalPlacement) {
    Node& parent = Node::Create();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(2);
    Node& world = Node::Create();
    Node& local = Node::Create();
    world.SetPosition({0, 0, 1});
    local.SetPosition({0, 0, 1});

    world.SetParent(&parent, Keep::World);
    local.SetParent(&parent, Keep::Local);
    // Keep::World leaves position and scale as they were in the world, despite the parent's scale
    // of 2.
    EXPECT_LT(glm::distance(world.Position(), Vector3(0, 0, 1)), 1e-4f);
    EXPECT_EQ(world.WorldScale(), Vector3(1));
    // The local (0, 0, 1) is doubled, turned by 90 degrees from z to x and moved by the parent's
    // 10, which gives x 12.
    EXPECT_LT(glm::distance(local.Position(), Vector3(12, 0, 0)), 1e-4f);

    parent.SetPosition({20, 0, 0});
    EXPECT_NEAR(local.Position().x, 22, 1e-4f);
    // A node cannot go below its own descendant, as that would close a loop.
    EXPECT_THROW(parent.SetParent(&local), std::logic_error);
}

TEST(Node, SearchesDepthFirstByClassOrInterface) {
    Node& root = Node::Create();
    Probe& hidden = AddProbe("hidden", &root);
    Probe& deep = AddProbe("deep", &Node::Create("branch", &root));
    Probe& last = AddProbe("last", &root);
    hidden.GetNode().SetActive(false);

    // Inactive nodes are left out unless asked for, and a branch is searched to its end before the
    // next sibling, so deep comes before last.
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(), (std::vector{&deep, &last}));
    EXPECT_EQ(root.GetComponentInChildren<INamedThing>(true), &hidden);
    EXPECT_EQ(root.Find("branch/deep"), &deep.GetNode());
}

TEST(Node, ItsStructureVersionFollowsNodesAndComponentsBelowItButNotTheirActivity) {
    Node& root = Node::Create();
    Node& branch = Node::Create("branch", &root);
    Node& leaf = Node::Create("leaf", &branch);
    const auto versions = [&] { return std::pair(SubtreeVersion(root), StructureVersion(root)); };
    auto [subtree, structure] = versions();

    leaf.SetActive(false);
    leaf.SetActive(true);
    TouchSubtree(leaf);
    EXPECT_NE(SubtreeVersion(root), subtree);
    EXPECT_EQ(StructureVersion(root), structure) << "activity and looks are no change of structure";

    // The versions are read anew before each change, so each must count by itself. The leaf is
    // destroyed last because the changes before it use it.
    const std::vector<std::function<void()>> changes = {
        [&] { Node::Create("added", &leaf); },
        [&] { leaf.AddComponent<Probe>(); },
        [&] { Node::Create("second", &branch).SetSiblingIndex(0); },
        [&] { leaf.SetParent(&root); },
        [&] { leaf.DestroyNow(); },
    };
    for (size_t index = 0; index < changes.size(); ++index) {
        std::tie(subtree, structure) = versions();
        changes[index]();
        EXPECT_NE(StructureVersion(root), structure) << "change " << index;
        EXPECT_NE(SubtreeVersion(root), subtree) << "change " << index;
    }
}

TEST(Node, ACloneCopiesDescribedFieldsAndRemapsInnerReferences) {
    Probe& outside = AddProbe("outside");
    Probe& original = AddProbe("a");
    original.number = 7;
    original.undescribed = 8;
    original.inner = Node::Create("child", &original.GetNode());
    original.outer = outside;

    const Probe& copy = Instantiate(original);
    EXPECT_EQ(copy.number, 7);
    EXPECT_EQ(copy.undescribed, 0);
    // A reference to a node inside the copied tree points to its counterpart in the copy, while
    // one that leads outside keeps its target.
    EXPECT_EQ(copy.inner.Get(), copy.GetNode().Find("child"));
    EXPECT_EQ(copy.outer.Get(), &outside);
}

TEST(RectTransform, FollowsItsParentAndTellsOfNewSizes) {
    RectTransform& screen = Node::Create().AddComponent<RectTransform>();
    screen.SetSizeDelta({200, 100});
    RectTransform& bar = AddProbe("bar", &screen.GetNode()).GetNode().AddComponent<RectTransform>();
    // The anchors span the parent's top edge, so the width is the parent's less 20 and the height
    // is a fixed 10.
    bar.SetPlacement({.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5, 1}, .sizeDelta = {-20, 10}});
    hookCalls.clear();

    screen.SetSizeDelta({400, 100});
    screen.SetSizeDelta({400, 200});
    // Only the first resize changes the bar, from 180 to 380 wide. The second makes the screen
    // taller, which moves the bar but leaves its size, so one call is expected.
    EXPECT_EQ(TakeHookCalls(), "bar.size");
    EXPECT_EQ(bar.WorldCorners(),
              (std::array<Vector3, 4>{{{-190, 90, 0}, {-190, 100, 0}, {190, 100, 0}, {190, 90, 0}}}));

    bar.GetNode().SetLocalPosition({0, 0, 0});
    // The anchors lie at the top edge, 100 above the screen's centre, so a pivot at the centre is
    // 100 below them.
    EXPECT_EQ(bar.AnchoredPosition(), Vector2(0, -100));
}

}  // namespace
}  // namespace grix::engine
