/*
 * Checks the life of a single menu, from blueprint through instance to release, and how screens
 * and modal components share the modal stack. Menu holds a blueprint and makes its screen either
 * on first use, with a placeholder keeping its position, or at once. InstanceCounter watches for
 * screens that live twice, and ModalComponent adds layers with their own or a borrowed back-key
 * handler. Nodes are destroyed with a frame step, so checks on the scene follow one.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "ui/framework/InstanceCounter.h"
#include "ui/framework/Menu.h"
#include "ui/framework/ModalComponent.h"

namespace grix {
namespace {

// Registers the XML as an asset under the path and loads it back, so that a test's blueprint takes
// the same route as one from a file.
const Node& Template(const std::string& path, const std::string& xml) {
    engine::Assets::AddFile(path, xml);
    return Required(engine::Assets::Load<Node>(path));
}

TEST(Menu, IsMadeOnFirstUseWhereItsPlaceholderStood) {
    MenuStack menus;
    // One sibling stands before the menu and another is added after it. An instance that was
    // simply appended would land behind "After" and fail the index checks.
    Node& before = Node::Create("Before", &menus.SafeCanvas());
    const Node& blueprint = Template("tests/store.xml", R"(<TestScreen name="Store"/>)");
    int inits = 0;
    // The last argument true delays the making until first use; the next test passes false and
    // gets its instance in the constructor.
    Menu<TestScreen> store(blueprint, [&](TestScreen&, Menu<TestScreen>&) { ++inits; }, menus.SafeCanvas(), true);
    Node::Create("After", &menus.SafeCanvas());

    EXPECT_EQ(store.GetLifecycle(), MenuLifecycleState::Loaded);
    EXPECT_EQ(store.GetOrCreate(false), nullptr);
    ASSERT_NE(store.Placeholder(), nullptr);
    EXPECT_EQ(store.Placeholder()->Name(), "Store(Placeholder)");
    EXPECT_FALSE(store.Placeholder()->IsActive());

    TestScreen* made = store.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(store.Get(), made);
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(store.IsInstantiated());
    EXPECT_EQ(store.Placeholder(), nullptr);
    EXPECT_FALSE(made->GetNode().IsActive());
    EXPECT_FALSE(store.IsOpen());
    engine::FrameLoop::Step();
    EXPECT_EQ(made->GetNode().SiblingIndex(), before.SiblingIndex() + 1);

    // Release drops the instance but keeps the blueprint, so the next Get can make a new screen,
    // run the init callback a second time and put it in the same position.
    store.Release();
    EXPECT_EQ(store.GetLifecycle(), MenuLifecycleState::LoadedAfterDestroy);
    EXPECT_TRUE(store.IsBlueprintLoaded());
    EXPECT_EQ(store.GetSceneNode(), nullptr);
    engine::FrameLoop::Step();
    EXPECT_EQ(menus.SafeCanvas().Find("Store"), nullptr);

    TestScreen* again = store.Get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(inits, 2);
    engine::FrameLoop::Step();
    EXPECT_EQ(again->GetNode().SiblingIndex(), before.SiblingIndex() + 1);
}

TEST(Menu, DeclaredDirectlyWakesOnceAndWaitsInactive) {
    MenuStack menus;
    const Node& blueprint = Template("tests/hud.xml", R"(<TestScreen name="Hud"/>)");
    TestScreen* given = nullptr;
    Menu<TestScreen> hud(
        blueprint, [&](TestScreen& menu, Menu<TestScreen>&) { given = &menu; }, menus.SafeCanvas(), false);

    EXPECT_TRUE(hud.IsInstantiated());
    EXPECT_EQ(hud.Placeholder(), nullptr);
    ASSERT_NE(given, nullptr);
    // Even a getter that must not create returns the screen, since it was made with the menu.
    EXPECT_EQ(hud.GetOrCreate(false), given);
    EXPECT_FALSE(given->GetNode().IsActive());
    // Releasing a menu that is not instantiated, or twice, does nothing more.
    hud.Release();
    hud.Release();
    EXPECT_EQ(hud.GetLifecycle(), MenuLifecycleState::LoadedAfterDestroy);
}

TEST(Menu, ASecondLiveInstanceOfAScreenIsReported) {
    MenuStack menus;
    TestScreen& first = menus.AddScreen("Twin");
    TestScreen& second = menus.AddScreen("Twin");
    first.Init();
    second.Init();
    // Initialising the first screen again must not be counted again: the total stays at 2, one for
    // each live instance.
    first.Init();

    EXPECT_TRUE(TestLog::Contains("Added TestScreen_Twin instance that exceeds maxCount: 2/1"));
    // The key joins the type and the node's name, so differently named screens of one class are
    // counted apart.
    EXPECT_EQ(InstanceCounter::GetRefCountForType("TestScreen_Twin"), 2);
    second.GetNode().Destroy();
    engine::FrameLoop::Step();
    EXPECT_EQ(InstanceCounter::GetRefCountForType("TestScreen_Twin"), 1);
}

TEST(Menu, AScreenOnItsWayOutMakesRoomForItsTwinInTheSameFrame) {
    MenuStack menus;
    TestScreen& leaving = menus.AddScreen("Relay");
    TestScreen& coming = menus.AddScreen("Relay");
    leaving.Init();

    // Gives up its place in the count at once, before the node is gone; otherwise the twin's Init
    // in the same frame would be reported as one too many.
    leaving.DestroyScreen();
    coming.Init();

    EXPECT_FALSE(TestLog::Contains("exceeds maxCount"));
    EXPECT_EQ(InstanceCounter::GetRefCountForType("TestScreen_Relay"), 1);
    engine::FrameLoop::Step();
    // Still 1 after the node is really destroyed, so the leaving screen is not subtracted a second
    // time.
    EXPECT_EQ(InstanceCounter::GetRefCountForType("TestScreen_Relay"), 1);
    EXPECT_FALSE(TestLog::Contains("exceeds maxCount"));
}

TEST(ModalComponent, IsALayerOfTheScreenAboveItAndRunsItsOwnBackKeyAction) {
    MenuStack menus;
    Node& menuNode = engine::Instantiate(Template("tests/tips.xml", R"(<TestScreen name="Menu" consumesBack="false">
            <ModalComponent name="Tip" group="Popups" depth="20" onBackButton="CountBack"/>
            <ModalComponent name="Note" group="Popups"/>
        </TestScreen>)"),
                                         &menus.SafeCanvas());
    TestScreen& menu = *menuNode.GetComponent<TestScreen>();
    menus.Show(menu, ModalGroup::GameModes);
    for (const char* name : {"Tip", "Note"}) {
        menuNode.Find(name)->GetComponent<ModalComponent>()->Add(menus.Modals());
    }

    EXPECT_EQ(menus.Order(), (std::vector<std::string>{"Menu", "Tip", "Note"}));
    const auto& stack = menus.Modals().Stack();
    // A component with a back action of its own handles the key itself, while one without passes
    // it to the screen above it in the node tree.
    EXPECT_EQ(stack[1].backButtonHandler.Get(), menuNode.Find("Tip")->GetComponent<ModalComponent>());
    EXPECT_EQ(stack[2].backButtonHandler.Get(), &menu);

    // The note's entry asks the menu, which leaves the key; the tip's does not reach the menu again.
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(menu.backPresses, 1);
}

TEST(ModalComponent, OfItsOwnConsumesTheKeyOnlyWithAnAction) {
    MenuStack menus;
    TestScreen& below = menus.AddScreen("Below");
    menus.Show(below, ModalGroup::SlideUps);
    // This node hangs directly on the canvas, so the component has no screen of its own to ask.
    Node& node = Node::Create("Tooltip", &menus.SafeCanvas());
    ModalComponent& tooltip = node.AddComponent<ModalComponent>();
    tooltip.Add(menus.Modals());
    bool consume = false;

    // Called directly rather than by a key press, to read the consume flag: it stays false without
    // an action and turns true once a handler is added.
    tooltip.OnModalBackButtonPressed(consume);
    EXPECT_FALSE(consume);

    int actions = 0;
    tooltip.AddOnModalBackButtonPressedHandler([&] { ++actions; });
    tooltip.OnModalBackButtonPressed(consume);
    EXPECT_TRUE(consume);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(below.backPresses, 0);
}

}  // namespace
}  // namespace grix
