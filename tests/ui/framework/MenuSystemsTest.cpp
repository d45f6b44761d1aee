/*
 * Checks the menu registry at work: the back key, releasing and remaking menus, memory limits,
 * late callbacks, transitions and input blocking, with tests of the navigation menu, the mode list
 * and the menu sequence beside them. Opening a menu puts it on the modal manager's stack, and
 * closing it takes effect at once for IsOpen while the stack is pruned in later frames. That is
 * why many tests step the frame loop between an action and its check.
 */
#include <gtest/gtest.h>

#include "base/Bind.h"
#include "core/engine/IRoutineStarter.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "ui/framework/DynamicallyLoadedContent.h"
#include "ui/framework/GameModeIdList.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/QuitPopup.h"
#include "ui/framework/ShowMenuSequence.h"

namespace grix {
namespace {

using engine::KeyCode;
namespace FrameLoop = engine::FrameLoop;

TEST(MenuSystems, AMenuASlideUpAndAPopupCloseTopFirstByTheBackKey) {
    TestMenus menus;
    TestScreen& world = menus.AddScreen("World");
    TestScreen& store = menus.AddScreen("Store");
    for (TestScreen* screen : {&world, &store}) {
        screen->closesOnBack = true;
    }
    ModalManager& modals = menus.Menus().modalManager;
    // The screens are shown from the bottom up, and the popup opened last joins the same stack, so
    // its index there is 2.
    modals.Show(world, "world", 1000, false, true, false, false, ModalGroup::GameModes);
    modals.Show(store, "store", 1000, false, true, false, false, ModalGroup::SlideUps);
    MessagePopup& popup = *menus.Menus().GetMessagePopup();
    int cancels = 0;
    popup.Show("Leave the store?", true, {}, [&] { ++cancels; });

    ASSERT_EQ(modals.Stack().size(), 3u);
    EXPECT_EQ(modals.Stack()[2].modal.Get(), &popup);
    // Stack order must agree with drawing order, or the back key would close something other than
    // what the player sees on top.
    EXPECT_GT(popup.GetComponent<Canvas>()->sortingLayer.Rank(), store.GetComponent<Canvas>()->sortingLayer.Rank());
    EXPECT_GT(store.GetComponent<Canvas>()->sortingLayer.Rank(), world.GetComponent<Canvas>()->sortingLayer.Rank());

    // One press closes one entry. For the popup it also counts as a cancel, so the callback runs
    // once and the store below stays open.
    TestInput::PressKey(KeyCode::Escape);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(store.IsOpen());

    TestInput::PressKey(KeyCode::Escape);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(world.IsOpen());

    TestInput::PressKey(KeyCode::Escape);
    // The entry of a closed screen leaves the stack with the frames that follow, so the stack is
    // checked after stepping.
    FrameLoop::StepFrames(2);
    EXPECT_FALSE(world.IsOpen());
    EXPECT_TRUE(modals.Stack().empty());
}

TEST(MenuSystems, ReleasesClosedMenusUnderMemoryPressureAndMakesThemAgain) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    // These raw pointers are kept to compare identity later. Once the purge has released the
    // message box, its pointer must not be dereferenced.
    MessagePopup* popup = registry.GetMessagePopup();
    QuitPopup* quit = registry.GetQuitPopup();
    popup->Show("Saved.");
    quit->Show({});
    popup->Close();
    quit->Close();
    FrameLoop::StepFrames(2);
    // The stack prunes from the top, so the quit popup went first.
    EXPECT_EQ(registry.LastClosedMenus(), (std::vector<IMenu*>{registry.quitPopup, registry.messagePopup}));

    registry.DidReceiveMemoryWarning();

    // Two may stay after a warning, so nothing goes yet.
    EXPECT_TRUE(TestLog::Contains("Released 0 menus."));
    EXPECT_EQ(registry.GetMessagePopup(false), popup);
    // The quit popup is in no release group: a purge to none releases only the message box.
    EXPECT_EQ(registry.PurgeLeastRecentlyOpenedMenus(0), 1);
    EXPECT_EQ(registry.GetMessagePopup(false), nullptr);
    EXPECT_EQ(registry.messagePopup->GetLifecycle(), MenuLifecycleState::UnloadedAfterDestroy);
    EXPECT_EQ(registry.GetQuitPopup(false), quit);
    FrameLoop::Step();

    // It comes back initialised, and takes its place on the stack.
    MessagePopup* again = registry.GetMessagePopup();
    ASSERT_NE(again, nullptr);
    again->Show("Back again.");
    EXPECT_TRUE(again->IsOpen());
    EXPECT_EQ(registry.modalManager.GetTopVisible()->modal.Get(), again);
    // Opening a menu again takes it off the list of closed ones, so it no longer counts as a
    // candidate for release; the quit popup stays listed.
    EXPECT_EQ(registry.LastClosedMenus(), (std::vector<IMenu*>{registry.quitPopup}));
}

TEST(MenuSystems, PurgesEveryFrameOnlyOnLowMemoryOrAfterAWarning) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    // Both limits are zero, so any purge that runs releases the closed message box and its absence
    // shows that the purge took place.
    menus.Config().maxNumMenusToKeepOnLowMemoryDevice = 0;
    menus.Config().maxNumMenusToKeepAfterMemoryWarning = 0;
    menus.Config().storeLowMemoryDeviceThresholdMb = 2048;
    // Makes the popup again if it was released, then closes it and steps two frames, so that it is
    // off the stack and a purge has had its chance.
    const auto closeMessage = [&] {
        registry.GetMessagePopup()->Show("Saved.");
        registry.GetMessagePopup()->Close();
        FrameLoop::StepFrames(2);
    };

    // The threshold is exclusive: a device with exactly 2048 is not low on memory and keeps the
    // menu, while 2047 is.
    registry.systemMemoryMb = 2048;
    closeMessage();
    EXPECT_NE(registry.GetMessagePopup(false), nullptr);

    // Nothing is opened or closed here. A single frame on a low-memory device is enough to release
    // the menu that closed earlier.
    registry.systemMemoryMb = 2047;
    FrameLoop::Step();
    EXPECT_EQ(registry.GetMessagePopup(false), nullptr);

    // Memory is ample again, so the warning alone must cause the purge. It keeps its effect, since
    // the menu released below is closed after the warning arrived.
    registry.systemMemoryMb = 8192;
    registry.DidReceiveMemoryWarning();
    closeMessage();
    EXPECT_EQ(registry.GetMessagePopup(false), nullptr);
}

TEST(MenuSystems, ALateAnswerToAReleasedMenuDoesNothing) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    MessagePopup* popup = registry.GetMessagePopup();
    int answers = 0;
    // The lambda holds a raw pointer to the popup, so it may run only while the popup lives. Bind
    // ties the call to the popup and turns it into a no-op once that is gone.
    auto answer = Bind(popup, [&] {
        ++answers;
        popup->Show("Your reward arrived.");
    });
    // The release and the frame step come before the answer, so the popup is really gone when the
    // callback is called.
    registry.ReleaseMetaMenus();
    FrameLoop::Step();

    answer();

    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(registry.modalManager.Stack().empty());
    EXPECT_EQ(registry.GetMessagePopup(false), nullptr);
}

TEST(MenuSystems, AMenuWhoseContentIsOnTheDeviceShowsAtOnceWhenAskedToWaitForIt) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    registry.ReleaseMetaMenus();
    int shown = 0;
    // The sum tells the cases apart: 1 means one call with the popup still closed, 10 one call
    // with it already open. The callback is therefore the one to open the popup. No frame is
    // stepped, so the call happens at once.
    registry.messagePopup->ShowWhenDownloaded([&](MessagePopup& popup) { shown += popup.IsOpen() ? 10 : 1; },
                                              DownloadGroupId::PlayerUnits, registry);
    EXPECT_EQ(shown, 1);
    EXPECT_NE(registry.GetMessagePopup(false), nullptr) << "the released menu is made again";
}

TEST(MenuSystems, ReleasesBattleMenusGentlyOrWhole) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    registry.GetMessagePopup();
    registry.GetQuitPopup();

    // With true, the message box goes and the quit popup stays, although both were made.
    registry.ReleaseBattleMenus(true);

    EXPECT_EQ(registry.GetMessagePopup(false), nullptr);
    EXPECT_NE(registry.GetQuitPopup(false), nullptr);
}

TEST(MenuSystems, TheQuitPopupClosesWithTheMiscMenusAndRegistersOnlyFromItsInit) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    QuitPopup& quit = *registry.GetQuitPopup();
    quit.Show({});

    registry.CloseAllMiscMenus();
    EXPECT_FALSE(quit.IsOpen());

    // The expected error is announced before the call that logs it. Registering is tied to a
    // menu's init, and this call comes from outside any.
    TestLog::ExpectError("RegisterMenuRelease must be called from Menu Init");
    registry.RegisterAsMiscMenuToClose();
}

TEST(MainNavigationMenus, IsMadeAtOnceAndASwitchClosesTheMiscMenusFirst) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    // Asks with false, so a non-null result proves that the menu already existed and was not made
    // by the question.
    MainNavigationMenus* navigation = MenuOf(registry.mainNavigationMenus, false);
    ASSERT_NE(navigation, nullptr) << "the registry makes it with itself";
    EXPECT_FALSE(navigation->IsOpen());
    QuitPopup& quit = *registry.GetQuitPopup();
    quit.Show({});

    // The switch has to close the quit popup, which would otherwise stay open over the screen that
    // the navigation opens.
    navigation->ToStore();

    EXPECT_FALSE(quit.IsOpen());
    EXPECT_TRUE(navigation->IsOpen());
    navigation->Close();
    EXPECT_FALSE(navigation->IsOpen());
}

TEST(GameModeIdList, FindsTheComponentOfTheFirstMatchingMode) {
    // A local type is enough here because the list is built from anything that has idListEntries
    // with an id and a value.
    struct Mapping {
        struct Entry {
            GameMode id;
            DynamicallyLoadedContentView* value;
        };
        std::vector<Entry> idListEntries;
    };
    auto& pvp = Node::Create("Pvp").AddComponent<DynamicallyLoadedContentView>();
    auto& bounties = Node::Create("Bounties").AddComponent<DynamicallyLoadedContentView>();
    // Pvp appears twice with different values. The list keeps all three entries, and a search
    // returns the value of the first match, so the last entry is never reached for Pvp.
    const Mapping mapping{{{GameMode::Pvp, &pvp}, {GameMode::Bounties, &bounties}, {GameMode::Pvp, &bounties}}};

    const GameModeIdList<DynamicallyLoadedContentView> list(mapping);
    const auto mode = [](GameMode gameMode) {
        return
            [gameMode](const GameModeIdListEntry<DynamicallyLoadedContentView>& entry) { return entry.id == gameMode; };
    };

    EXPECT_EQ(list.idListEntries.size(), 3u);
    EXPECT_EQ(list.GetEntry(mode(GameMode::Pvp)), &pvp);
    EXPECT_EQ(list.GetEntry(mode(GameMode::Bounties)), &bounties);
    EXPECT_EQ(list.GetEntry(mode(GameMode::Crusade)), nullptr);
    EXPECT_EQ(GameModeIdList<DynamicallyLoadedContentView>().GetEntry(mode(GameMode::Pvp)), nullptr);
}

TEST(MenuSystems, ATransitionLeftOpenStopsBlockingAfterFiveSeconds) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    registry.StartTransition();
    EXPECT_TRUE(registry.IsTransitionActive());

    // The transition is never ended, so the time limit has to do it: at 4.5 seconds it still
    // blocks, and at 5.5 it has passed the five seconds.
    FrameLoop::StepSeconds(4.5f);
    EXPECT_TRUE(registry.IsTransitionActive());
    FrameLoop::StepSeconds(1);
    EXPECT_FALSE(registry.IsTransitionActive());

    registry.StartTransition();
    registry.EndTransition();
    EXPECT_FALSE(registry.IsTransitionActive());
}

TEST(MenuSystems, BlocksTheGameInputOnlyWhileAPlayersScreenIsUp) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    TestScreen& world = menus.AddScreen("World");
    // The world menu is open and on the stack, yet leaves the game input free; the message box
    // added on top is what blocks it.
    registry.modalManager.Show(world, {}, 1000, false, true, false, false, ModalGroup::WorldMenu);
    EXPECT_FALSE(registry.IsBlockingGameInput());
    EXPECT_TRUE(MenuSystems::IsMenuOpen(&world));

    registry.GetMessagePopup()->Show("Hello");
    EXPECT_TRUE(registry.IsBlockingGameInput());
    registry.modalManager.HideAll();
    EXPECT_FALSE(registry.IsBlockingGameInput());
    EXPECT_FALSE(MenuSystems::IsMenuOpen(&world));
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST(ShowMenuSequence, RunsAStepAFrameWhileTheMenusAreInTransition) {
    TestMenus menus;
    MenuSystems& registry = menus.Menus();
    std::vector<std::int64_t> frames;
    // Records the frame in which each step runs, so that both the order and the spacing can be
    // checked.
    const auto step = [&] { frames.push_back(engine::Time::FrameCount()); };

    ShowMenuSequence::StartSequence(RoutineStarter::Shared(), registry, {step, step, step});
    EXPECT_TRUE(registry.IsTransitionActive());
    // After three frames the transition is still active, and after five it is over, so it outlasts
    // the start of the sequence and ends without a call from here.
    engine::FrameLoop::StepFrames(3);
    EXPECT_TRUE(registry.IsTransitionActive());
    engine::FrameLoop::StepFrames(2);

    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[1] + 1);
    EXPECT_FALSE(registry.IsTransitionActive());
}

}  // namespace
}  // namespace grix
