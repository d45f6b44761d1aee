/*
 * Tests the helpers that make, reuse, arrange and measure scene nodes. The largest part covers
 * BlueprintInstancePool, where an instance goes from the pool to a caller and back, perhaps
 * tracked under an owner. The tests follow single instances by address, because a reused one and a
 * new one otherwise look alike. Where work is spread over frames or a destruction has to take
 * effect, the test steps the frame loop before it looks.
 */
#include <gtest/gtest.h>

#include "base/Strings.h"
#include "core/engine/BlueprintInstancePool.h"
#include "core/engine/FramePacedInstantiator.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/engine/TextMeshShadow.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

namespace grix {
namespace {

// Counts the pool's callbacks, so that a return which was ignored can be told from one that was
// carried out.
struct PooledRow : Component, IPoolableBlueprintInstance {
    int returns = 0;

    void HandleOnWasReturnedToPool() override { ++returns; }
};

// GoogleTest builds this fixture anew for each test, so no instance waits in the pool at the
// start. The members are ready before the constructor's body calls Init.
class BlueprintInstancePoolTest : public testing::Test {
protected:
    BlueprintInstancePoolTest() { pool.Init(nullptr, Node::Create("new"), Node::Create("unused")); }

    BlueprintInstancePool pool;
    PooledRow& blueprint = Node::Create("row").AddComponent<PooledRow>();
    Node& list = Node::Create("list");
};

TEST_F(BlueprintInstancePoolTest, ReusesAnInstanceInactiveAndWithItsTemplatesRectangle) {
    blueprint.GetNode().AddComponent<RectTransform>().SetSizeDelta({10, 10});
    PooledRow& first = pool.GetInstance(blueprint, &list);
    EXPECT_TRUE(first.IsActiveAndEnabled());
    // Spoils the size so that the reuse below has something to restore from the template.
    first.GetRect().SetSizeDelta({99, 99});

    pool.Return(blueprint, first);
    // A second return must change nothing. If the instance were stored twice, two callers would be
    // given the same one, which the two GetInstance calls below would reveal.
    pool.Return(blueprint, first);
    EXPECT_EQ(first.returns, 1);
    EXPECT_EQ(&pool.GetInstance(blueprint, &list), &first);
    EXPECT_NE(&pool.GetInstance(blueprint, &list), &first);
    // A new instance came out active, but a reused one comes out inactive, so the caller has to
    // activate it.
    EXPECT_FALSE(first.GetNode().IsActive());
    EXPECT_EQ(first.GetRect().SizeDelta(), Vector2(10));

    pool.Return(blueprint, first);
    // The instance is destroyed while it waits in the pool, which must then pass over it and make
    // another.
    first.GetNode().DestroyNow();
    EXPECT_FALSE(pool.GetInstance(blueprint).IsDestroyed());
}

TEST_F(BlueprintInstancePoolTest, TheLastReturnedWaitForTheirHoldersWhileFewWait) {
    PooledRow& a = pool.GetInstance(blueprint, &list);
    PooledRow& b = pool.GetInstance(blueprint, &list);
    PooledRow& c = pool.GetInstance(blueprint, &list);
    for (PooledRow* row : {&a, &b, &c}) {
        pool.Return(blueprint, *row);
    }

    PooledRow& made = pool.GetInstance<PooledRow>(blueprint, &list, nullptr, 3);
    EXPECT_TRUE(&made != &a && &made != &b && &made != &c) << "three wait, and three are kept";
    // Naming the former holder's instance overrides the number kept: three wait and three are to
    // be kept, yet b is handed out.
    EXPECT_EQ(&pool.GetInstance(blueprint, &list, &b, 3), &b) << "a holder takes its own back";
    // After b has gone, a and c wait. Two are more than the one to be kept, so the older goes.
    EXPECT_EQ(&pool.GetInstance<PooledRow>(blueprint, &list, nullptr, 1), &a)
        << "the one that waited longest goes first";
    EXPECT_EQ(&pool.GetInstance(blueprint, &list), &c) << "without a number kept, the last returned goes";
}

TEST_F(BlueprintInstancePoolTest, AnOwnerReturnsOnlyWhatItStillHolds) {
    const Node& ownerA = Node::Create();
    const Node& ownerB = Node::Create();
    PooledRow& passedOn = pool.GetTrackedInstance(ownerA, blueprint, &list);
    // A Ref is used here because the instance is destroyed further down, and the Ref then tests as
    // false where a plain reference would dangle.
    const Ref<PooledRow> kept = pool.GetTrackedInstance(ownerA, blueprint, &list);
    // This one is destroyed while ownerA still tracks it, so returning everything must cope with a
    // dead entry.
    pool.GetTrackedInstance(ownerA, blueprint, &list).GetNode().DestroyNow();
    pool.Return(blueprint, passedOn);
    // The rest of the test makes sense only if the same instance has passed from ownerA to ownerB.
    ASSERT_EQ(&pool.GetTrackedInstance(ownerB, blueprint, &list), &passedOn);

    pool.ReturnAllTrackedInstances(ownerA);
    // The second call finds nothing left to return, so the count stays at 1.
    pool.ReturnAllTrackedInstances(ownerA);
    EXPECT_EQ(kept->returns, 1);
    // The instance that ownerB now holds is still in the list, although ownerA once tracked it.
    EXPECT_EQ(list.Children(), std::vector{&passedOn.GetNode()});

    pool.ClearEverything();
    // The destruction is checked after a frame step. What waited in the pool is gone, while the
    // instance lent to ownerB lives on.
    engine::FrameLoop::Step();
    EXPECT_FALSE(kept);
    EXPECT_EQ(list.ChildCount(), 1);
}

TEST(FramePacedInstantiator, MakesOnePerFrameOrWhatFitsTheBudget) {
    engine::DeviceClock::Set(DateTime());
    engine::FrameLoop::Step();
    // At 6 ms each, a frame goes on after 12 ms and stops at 18, which makes three. At 50 ms the
    // first alone uses up the budget, yet one is still made per frame, so the queue keeps moving.
    const struct {
        PacedInstantiatingMode mode;
        int millisecondsEach;
        int perFrame;
    } cases[] = {{PacedInstantiatingMode::OnePerFrame, 0, 1},
                 {PacedInstantiatingMode::KeepFramerateOk, 6, 3},
                 {PacedInstantiatingMode::KeepFramerateOk, 50, 1}};

    for (const auto& c : cases) {
        Node& parent = Node::Create();
        FramePacedInstantiator instantiator(c.mode);
        for (int i = 0; i < 7; ++i) {
            instantiator.Add({Node::Create(), parent, [&c](Node*) {
                                  // Each finished node moves the device clock forward, which
                                  // imitates the cost of making it.
                                  engine::DeviceClock::Advance(TimeSpan::FromMilliseconds(c.millisecondsEach));
                              }});
        }
        instantiator.TryInstantiate(RoutineStarter::Shared());
        engine::FrameLoop::Step();
        // By the end of the first step two batches are done.
        EXPECT_EQ(parent.ChildCount(), 2 * c.perFrame);
        // Five more steps are just enough for the slowest cases: 2 + 5 = 7.
        engine::FrameLoop::StepFrames(5);
        EXPECT_EQ(parent.ChildCount(), 7);
    }
}

TEST(SceneNodeExtensions, NameReverseAndRound) {
    Node& panel = Node::Create("Panel (Environment)", &Node::Create("Root"));
    for (const char* name : {"A", "B", "C", "D"}) {
        Node::Create(name, &panel);
    }
    TransformExtension::ReverseOrderOfTransformChildren(panel);
    EXPECT_EQ(Join(panel.Children(), "", [](Node* child) { return child->Name(); }), "DCBA");
    // The full name leaves out the suffix in brackets, which the hierarchy string below keeps.
    EXPECT_EQ(SceneNodeExtensions::GetFullName(panel.GetChild(0)), "Root.Panel.D");
    EXPECT_EQ(RenderUtil::GetHierarchyString(&panel), "Root > Panel (Environment)");
    // Ties go to the even digit: 0.25 becomes 0.2 and 0.75 becomes 0.8. Both are exact in binary,
    // so they are true ties.
    EXPECT_EQ(Vector3Extension::Round({0.25f, 0.75f, -1}, 1), Vector3(0.2f, 0.8f, -1));
}

TEST(LayoutElementExtensions, CopiesEveryLimitOfAnotherElement) {
    auto& offer = Node::Create("Offer").AddComponent<engine::LayoutElement>();
    offer.SetPreferredWidth(120);
    offer.SetMinHeight(40);
    offer.SetFlex(2);
    offer.SetIgnoreLayout(true);
    auto& placeholder = Node::Create("Placeholder").AddComponent<engine::LayoutElement>();
    // The offer sets no preferred height, so this 10 has to be replaced by 0; a copy of just the
    // values that were set would leave it standing.
    placeholder.SetPreferredHeight(10);

    LayoutElementExtensions::CopyAllValuesFrom(placeholder, offer);
    EXPECT_EQ(placeholder.PreferredWidth(), 120);
    EXPECT_EQ(placeholder.PreferredHeight(), 0);
    EXPECT_EQ(engine::LayoutElement::LimitsOf(placeholder.GetNode(), engine::Axis::Vertical).min, 40);
    EXPECT_TRUE(engine::LayoutElement::IsIgnored(placeholder.GetNode()));
    EXPECT_EQ(engine::LayoutElement::FlexOf(placeholder.GetNode()), 2);
}

TEST(RenderUtil, FillsEveryMaterialSlotWithTheMaterialOrCopies) {
    auto& renderer = Node::Create().AddComponent<engine::MeshRenderer>();
    renderer.materials.resize(3);
    const auto material = std::make_shared<engine::Material>();

    RenderUtil::SetRendererMaterial(&renderer.GetNode(), material, true);
    EXPECT_EQ(renderer.materials, std::vector(3, material));
    RenderUtil::SetMaterialFloat(&renderer.GetNode(), "_Glow", 2);
    EXPECT_EQ(renderer.materials[2]->GetFloat("_Glow"), 2);
    // Setting the float gave the renderer its own copies, so others that use the shared material
    // are not affected.
    EXPECT_FALSE(material->HasProperty("_Glow"));
}

TEST(RenderUtil, MovesANodeToTheSameSpotOfTheUiCamera) {
    const auto addCamera = [](const char* name, float halfHeight) -> engine::Camera& {
        auto& camera = Node::Create(name).AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = halfHeight;
        camera.GetNode().SetPosition({0, 0, -10});
        return camera;
    };
    EXPECT_EQ(RenderUtil::GetGameCamera(true), nullptr);
    addCamera("GameCamera", 5);
    Node& coin = Node::Create();
    coin.SetPosition({1, 2, 3});

    // Only the UI camera is passed in; the helper finds the game camera itself. The view is 50 / 5
    // = 10 times as high, so position and scale grow tenfold, and z becomes 0.
    RenderUtil::GameWorldToUiWorld(coin, addCamera("UICamera", 50));
    EXPECT_LT(glm::distance(coin.Position(), Vector3(10, 20, 0)), 0.001f);
    EXPECT_NEAR(coin.LocalScale().x, 10, 0.001f);
}

TEST(TextMeshShadowOutline, KeepsNineCopiesWhileEnabled) {
    Node& node = Node::Create("Score");
    // The node is inactive during the set-up, so the outline starts with its text, colour and
    // width already in place.
    node.SetActive(false);
    auto& text = node.AddComponent<engine::TextMesh>();
    text.text = "12";
    text.color.a = 0.5f;
    node.AddComponent<TextMeshShadowOutline>().outlineWidth = 2;
    node.SetActive(true);

    const auto copies = node.GetChild(0).GetComponentsInChildren<engine::TextMesh>();
    ASSERT_EQ(copies.size(), 9u);
    EXPECT_EQ(copies[0]->GetNode().LocalPosition(), Vector3(0.2f, -0.4f, 0));
    EXPECT_EQ(copies[2]->GetNode().LocalPosition(), Vector3(0.2f, 0.2f, 0));
    EXPECT_EQ(copies[2]->text, "12");
    EXPECT_EQ(copies[2]->color.a, 0.25f);
    EXPECT_EQ(text.color.a, 0.25f);

    node.SetActive(false);
    node.SetActive(true);
    // Neither switching off and on nor cloning adds a second set: the text itself and nine copies
    // make ten.
    EXPECT_EQ(engine::Instantiate(node).GetComponentsInChildren<engine::TextMesh>().size(), 10u);
}

}  // namespace
}  // namespace grix
