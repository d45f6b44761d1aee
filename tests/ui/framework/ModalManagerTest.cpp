/*
 * Drives the modal stack through test screens and checks what the manager keeps: order by group
 * and then by time, sorting layers, depth, the back key, snapshots, hiding, and the remembered
 * search for renderers. A test makes screens, shows them with Show or places single layers with
 * Add, then reads back the order, the node positions or the events that a StackEvents listener
 * collected. Pruning and sorting happen in a pass of the manager, which a test reaches by stepping
 * frames or by calling UpdateModalStack itself. The last test stands apart and checks how a
 * MenuCanvas clamps a panel and maps viewport points.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

using Strings = std::vector<std::string>;

/// Counts the stack's added and removed events by tracking id.
struct StackEvents : Tracked {
    // Ids are kept in the order the events came, so comparing the whole list also proves that no
    // event came twice.
    Strings added;
    Strings removed;

    // Both handlers capture this, so an instance must stay at its address while it is subscribed.
    // It records only what happens after it is built, so it has to be built before the first
    // screen is shown.
    explicit StackEvents(ModalManager& modals) {
        modals.onModalAdded.Subscribe(this, [this](const std::string& id, Node*, bool) { added.push_back(id); });
        modals.onModalRemoved.Subscribe(this, [this](const std::string& id, Node*) { removed.push_back(id); });
    }
};

TEST(ModalManager, StacksByGroupAndThenByTimeOfShowing) {
    MenuStack menus;
    TestScreen& hud = menus.AddScreen("Hud");
    TestScreen& slideUp = menus.AddScreen("SlideUp");
    TestScreen& popup = menus.AddScreen("Popup");
    TestScreen& secondSlideUp = menus.AddScreen("SecondSlideUp");

    menus.Show(slideUp, ModalGroup::SlideUps);
    menus.Show(hud, ModalGroup::HUD);
    menus.Show(popup, ModalGroup::Popups);
    menus.Show(secondSlideUp, ModalGroup::SlideUps);

    // Shown as SlideUp, Hud, Popup, SecondSlideUp. The group decides first, so SecondSlideUp goes
    // below Popup although it was shown later; within SlideUps the later one goes on top.
    EXPECT_EQ(menus.Order(), (Strings{"Hud", "SlideUp", "SecondSlideUp", "Popup"}));
    EXPECT_TRUE(secondSlideUp.GetNode().IsActive());
    // Each is drawn over the one below: a later sorting layer, and further from the canvas.
    const Node* below = nullptr;
    // The stack runs from bottom to top, so each entry is compared with the one before it. The
    // first has nothing below it and is not compared.
    for (const ModalManager::LayerStack& entry : menus.Modals().Stack()) {
        if (below != nullptr) {
            EXPECT_GT(MenuStack::SortingLayerOf(*entry.layer), MenuStack::SortingLayerOf(*below));
            EXPECT_LT(entry.layer->LocalPosition().z, below->LocalPosition().z);
        }
        below = entry.layer.Get();
    }
}

TEST(ModalManager, AScreenShownAgainKeepsItsPlaceAndTakesItsNewDepth) {
    MenuStack menus;
    StackEvents events(menus.Modals());
    TestScreen& first = menus.AddScreen("First");
    TestScreen& second = menus.AddScreen("Second");
    menus.Show(first, ModalGroup::SlideUps, 100);
    menus.Show(second, ModalGroup::SlideUps, 100);

    // A second Show of a screen already in the stack updates its entry: it does not move above
    // Second, and no further added event is raised.
    menus.Show(first, ModalGroup::SlideUps, 700);

    EXPECT_EQ(menus.Order(), (Strings{"First", "Second"}));
    EXPECT_EQ(menus.Modals().Stack().front().depth, 700);
    EXPECT_EQ(events.added, (Strings{"First", "Second"}));
    // An entry's z is the negative of 350 plus the depths of all entries below it. First now
    // reserves 700, so Second stands at -1050; with the old depth of 100 it would stand at -450.
    EXPECT_FLOAT_EQ(second.GetNode().LocalPosition().z, -(350 + 700));
}

TEST(ModalManager, PlacesARootBelowItsOwnSubLayerAndAfterANamedLayer) {
    MenuStack menus;
    StackEvents events(menus.Modals());
    TestScreen& menu = menus.AddScreen("Menu");
    TestScreen& other = menus.AddScreen("Other");
    Node& tooltip = Node::Create("Tooltip", &menu.GetNode());
    menus.Show(other, ModalGroup::Popups);
    menu.GetNode().SetActive(true);
    // The sub-layer goes in before the root of its own screen. The id passed is that of the owner,
    // Menu, while the layer is the Tooltip node.
    menus.Modals().Add(menu, tooltip, "Menu", 10, false, ModalGroup::Popups);

    // The root has the same group as the tooltip and comes later, so by time alone it would land
    // on top. It goes in underneath because a screen's root has to lie below its own sub-layers,
    // yet it still comes above Other, which was there first.
    menus.Modals().Add(menu, "Menu", 10, false, ModalGroup::Popups);
    EXPECT_EQ(menus.Order(), (Strings{"Other", "Menu", "Tooltip"}));

    TestScreen& hud = menus.AddScreen("Hud");
    hud.GetNode().SetActive(true);
    menus.Modals().Add(hud, "Hud", 10, false, ModalGroup::HUD);
    EXPECT_EQ(menus.Order(), (Strings{"Hud", "Other", "Menu", "Tooltip"}));
    // Placed directly after the named layer, though that lies in a higher group.
    TestScreen& slideUp = menus.AddScreen("SlideUp");
    slideUp.GetNode().SetActive(true);
    menus.Modals().Add(slideUp, "SlideUp", 10, false, ModalGroup::SlideUps, &other.GetNode());
    EXPECT_EQ(menus.Order(), (Strings{"Hud", "Other", "SlideUp", "Menu", "Tooltip"}));
    // Four events for five layers: the tooltip and the root share the id Menu, which is reported
    // once.
    EXPECT_EQ(events.added, (Strings{"Other", "Menu", "Hud", "SlideUp"}));
}

TEST(ModalManager, SharesTheLastSortingLayerBeyondFifteenAndSkipsUnsortedEntries) {
    MenuStack menus;
    std::vector<TestScreen*> screens;
    for (int index = 0; index < 18; ++index) {
        screens.push_back(&menus.AddScreen(fmt::format("Screen{}", index)));
        // The fourth argument is true for index 3 alone and keeps that entry out of the sorting.
        // All entries have the same group and a depth of 10, so they stack in the order of their
        // index.
        menus.Modals().Show(*screens.back(), {}, 10, index == 3, true, false, false, ModalGroup::SlideUps);
    }

    // Sorted entries are numbered from 1. The unsorted one stays at 0 and uses up no number, so
    // index 4 gets 4. Seventeen entries are sorted: index 16 is the sixteenth and gets 16, and
    // index 17 gets 16 as well.
    const Strings expected{"1", "2",  "3",  "0",  "4",  "5",  "6",  "7",  "8",
                           "9", "10", "11", "12", "13", "14", "15", "16", "16"};
    Strings layers;
    for (const TestScreen* screen : screens) {
        layers.push_back(std::to_string(MenuStack::SortingLayerOf(screen->GetNode())));
    }
    EXPECT_EQ(layers, expected);
    // The unsorted entry still reserves its depth.
    EXPECT_FLOAT_EQ(screens[4]->GetNode().LocalPosition().z, -(350 + 4 * 10));
}

TEST(ModalManager, SpacesTheCameraAndKeepsTheToastsAboveEverything) {
    TestMenus menus;
    ModalManager& modals = menus.Menus().modalManager;
    TestScreen& world = menus.AddScreen("World");
    TestScreen& store = menus.AddScreen("Store");
    modals.Show(world, {}, 50, false, true, false, false, ModalGroup::GameModes);
    modals.Show(store, {}, 1000, false, true, false, false, ModalGroup::SlideUps);

    // Store stands at 350 plus the 50 that World reserves below it. The toasts stand beyond the
    // depth of every entry: 350 + 50 + 1000 = 1400.
    EXPECT_FLOAT_EQ(store.GetNode().LocalPosition().z, -400);
    const Node& toasts = *menus.Menus().NotificationView()->GetNode().Find("Toasts");
    EXPECT_FLOAT_EQ(toasts.LocalPosition().z, -1400);

    TestScreen& popup = menus.AddScreen("Popup");
    modals.Show(popup, {}, 450, false, true, false, false, ModalGroup::Popups);
    // The bottom entry's depth does not count: (1000 + 450) / 100 + 100.
    EXPECT_FLOAT_EQ(world.GetComponent<Canvas>()->Root().planeDistance, 114.5f);
}

TEST(ModalManager, GivesTheBackKeyToTheTopScreenFirst) {
    // The number of presses that reach the menu below, by whether the popup above consumes the
    // key. Once consumed, a press goes no further; otherwise it passes to the next screen down.
    const struct {
        bool popupConsumes;
        int menuPresses;
    } cases[] = {{true, 0}, {false, 1}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.popupConsumes);
        // Each case gets a stack and screens of its own, so the press counts start afresh.
        MenuStack menus;
        TestScreen& menu = menus.AddScreen("Menu");
        TestScreen& popup = menus.AddScreen("Popup");
        menus.Show(menu, ModalGroup::GameModes);
        menus.Show(popup, ModalGroup::Popups);
        popup.consumesBack = c.popupConsumes;

        TestInput::PressKey(engine::KeyCode::Escape);

        EXPECT_EQ(popup.backPresses, 1);
        EXPECT_EQ(menu.backPresses, c.menuPresses);
    }
}

TEST(ModalManager, AsksAScreenWithTwoLayersOnceThroughItsUpperHandler) {
    MenuStack menus;
    TestScreen& menu = menus.AddScreen("Menu");
    TestScreen& handler = menus.AddScreen("Handler");
    Node& tooltip = Node::Create("Tooltip", &menu.GetNode());
    menus.Show(menu, ModalGroup::GameModes);
    handler.GetNode().SetActive(true);
    // Menu now owns two layers: its root in GameModes and the tooltip in Popups. The last argument
    // names the screen that is asked in Menu's place when the key reaches the tooltip layer.
    menus.Modals().Add(menu, tooltip, {}, 10, false, ModalGroup::Popups, nullptr, &handler);
    // Neither screen consumes the key, so the press could travel down to Menu's root. Menu still
    // gets none there, because it was already asked through its upper layer: a screen is asked
    // once per press, however many layers it has.
    menu.consumesBack = false;
    handler.consumesBack = false;

    TestInput::PressKey(engine::KeyCode::Escape);

    EXPECT_EQ(handler.backPresses, 1);
    EXPECT_EQ(menu.backPresses, 0);
}

TEST(ModalManager, DropsAScreenThatClosedItselfAtTheNextFixedStep) {
    MenuStack menus;
    StackEvents events(menus.Modals());
    TestScreen& menu = menus.AddScreen("Menu");
    TestScreen& popup = menus.AddScreen("Popup");
    // The chooser hangs under the safe canvas and not under the popup, so only AddSubModal ties
    // the two together. Its callback has to run when the popup leaves the stack.
    Node& chooser = Node::Create("Chooser", &menus.SafeCanvas());
    menus.Show(menu, ModalGroup::SlideUps);
    menus.Show(popup, ModalGroup::Popups);
    int closedSubModals = 0;
    menus.Modals().AddSubModal(popup, chooser, [&] { ++closedSubModals; });

    // Switching the node off does not remove the entry at that moment. It stays in the order until
    // a pass at a fixed step finds the screen closed.
    popup.GetNode().SetActive(false);
    EXPECT_EQ(menus.Order(), (Strings{"Menu", "Popup"}));
    // Closed but not yet pruned: the menu is not on top, though its layer is.
    EXPECT_FALSE(menus.Modals().IsModalOnTop(menu));
    EXPECT_TRUE(menus.Modals().IsModalLayerOnTop(menu, menu.GetNode()));

    // Several frames are stepped, since a single frame need not contain a fixed step.
    engine::FrameLoop::StepFrames(3);

    EXPECT_EQ(menus.Order(), (Strings{"Menu"}));
    EXPECT_EQ(events.removed, (Strings{"Popup"}));
    EXPECT_EQ(closedSubModals, 1);
    EXPECT_TRUE(menus.Modals().IsModalOnTop(menu));
    EXPECT_EQ(menus.Modals().GetTopVisible()->modal.Get(), &menu);
}

TEST(ModalManager, ToldOnlyOfScreensThatArePlayersScreens) {
    MenuStack menus;
    const struct {
        const char* name;
        ModalGroup group;
    } baseMenus[] = {{"World", ModalGroup::WorldMenu},
                     {"TopMenu", ModalGroup::TopMenu},
                     {"TopBar", ModalGroup::TopBar},
                     {"Hud", ModalGroup::HUD}};
    for (const auto& base : baseMenus) {
        menus.Show(menus.AddScreen(base.name), base.group);
    }
    // The argument is a screen to leave out of the question, and null leaves none out. The four
    // base menus do not count as modals, so the answer is false here; once Store is shown it is
    // true for null, and false again when Store itself is left out.
    EXPECT_FALSE(menus.Modals().IsModalVisible(nullptr));
    EXPECT_TRUE(menus.Modals().IsOnlyShowingBaseMenus());
    EXPECT_FALSE(menus.Modals().IsModalCovered());

    TestScreen& store = menus.AddScreen("Store");
    store.modalType = AModal::ModalType::FullScreen;
    menus.Show(store, ModalGroup::SlideUps);
    EXPECT_TRUE(menus.Modals().IsModalVisible(nullptr));
    EXPECT_FALSE(menus.Modals().IsModalVisible(&store));
    EXPECT_FALSE(menus.Modals().IsOnlyShowingBaseMenus());
    EXPECT_TRUE(menus.Modals().IsModalCovered());
    EXPECT_TRUE(menus.Modals().IsModalShowingInGroup(ModalGroup::SlideUps));
    EXPECT_FALSE(menus.Modals().IsModalShowingInGroup(ModalGroup::Popups));
}

TEST(ModalManager, AScreenTakenOutOfTheSnapshotIsRestoredOrClosedAloneAndAShownOneIsLeftAlone) {
    MenuStack menus;
    TestScreen& store = menus.AddScreen("Store");
    TestScreen& offer = menus.AddScreen("Offer");
    for (TestScreen* screen : {&store, &offer}) {
        screen->saveInSnapShot = true;
        menus.Show(*screen, ModalGroup::SlideUps);
    }
    menus.Modals().StoreSnapshot();
    ASSERT_TRUE(menus.Modals().IsInSnapShot(store));

    menus.Modals().RestoreFromSnapShot(store);
    EXPECT_TRUE(store.GetNode().IsActive());
    EXPECT_FALSE(menus.Modals().IsInSnapShot(store));
    EXPECT_FALSE(offer.GetNode().IsActive()) << "the other screen stays in the snapshot";
    EXPECT_TRUE(menus.Modals().IsInSnapShot(offer));
    menus.Modals().DeleteFromSnapShot(store);
    EXPECT_EQ(store.closedInSnapshot, 0) << "a shown screen is not in the snapshot";

    // Deleting closes the screen where it is, without showing it first. After that the snapshot no
    // longer knows it, so a later restore has nothing to bring back.
    menus.Modals().DeleteFromSnapShot(offer);
    EXPECT_EQ(offer.closedInSnapshot, 1);
    EXPECT_FALSE(menus.Modals().IsInSnapShot(offer));
    menus.Modals().RestoreFromSnapShot(offer);
    EXPECT_FALSE(offer.GetNode().IsActive()) << "once out of the snapshot, it is not restored";
}

TEST(ModalManager, RestoresASnapshotOrBreaksItWhenOneOfItsScreensIsShownDirectly) {
    MenuStack menus;
    TestScreen& store = menus.AddScreen("Store");
    TestScreen& offer = menus.AddScreen("Offer");
    TestScreen& bar = menus.AddScreen("Bar");
    for (TestScreen* screen : {&store, &offer}) {
        // Store and Offer carry the mark and Bar does not, so storing the snapshot hides the first
        // two and leaves Bar on the screen.
        screen->saveInSnapShot = true;
        menus.Show(*screen, ModalGroup::SlideUps);
    }
    menus.Show(bar, ModalGroup::TopBar);

    menus.Modals().StoreSnapshot();
    EXPECT_FALSE(store.GetNode().IsActive());
    // A screen held in the snapshot still counts as open. Passing true asks that it also be
    // visible now.
    EXPECT_TRUE(store.IsOpen(false));
    EXPECT_FALSE(store.IsOpen(true));
    EXPECT_TRUE(bar.GetNode().IsActive());
    // The second store is made while both screens are already hidden, and must not lose them: the
    // debug text still counts two. The two restores below match the two stores.
    menus.Modals().StoreSnapshot();
    EXPECT_EQ(menus.Modals().SnapshotToDebugString(), "Snapshot (2[0][2])");

    menus.Modals().RestoreSnapShot();
    menus.Modals().RestoreSnapShot();
    EXPECT_TRUE(store.GetNode().IsActive());
    EXPECT_TRUE(offer.GetNode().IsActive());
    EXPECT_EQ(menus.Order(), (Strings{"Store", "Offer", "Bar"}));

    menus.Modals().StoreSnapshot();
    // Showing Offer directly while the snapshot holds it breaks the snapshot. Offer opens like any
    // other screen and is not told of a close, while Store is closed without being shown and must
    // not stay marked as hidden.
    menus.Show(offer, ModalGroup::SlideUps);
    EXPECT_TRUE(offer.GetNode().IsActive());
    EXPECT_FALSE(store.GetNode().IsActive());
    EXPECT_FALSE(store.IsHidden());
    EXPECT_EQ(store.closedInSnapshot, 1);
    EXPECT_EQ(offer.closedInSnapshot, 0);
    EXPECT_EQ(menus.Modals().SnapshotToDebugString(), "Snapshot (0)");
}

TEST(ModalManager, HidesAllAndBringsThemBack) {
    MenuStack menus;
    TestScreen& world = menus.AddScreen("World");
    TestScreen& popup = menus.AddScreen("Popup");
    menus.Show(world, ModalGroup::WorldMenu);
    menus.Show(popup, ModalGroup::Popups);
    int unhidden = 0;
    Tracked owner;
    popup.onUnhide.Subscribe(&owner, [&] { ++unhidden; });

    menus.Modals().HideAll();
    // Frames run while the screens are hidden, and their entries stay. Being hidden by HideAll
    // differs from a screen closing itself, whose entry is dropped, so UnHideAll finds the stack
    // as it was.
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(menus.Order(), (Strings{"World", "Popup"}));
    EXPECT_FALSE(popup.GetNode().IsActive());

    menus.Modals().UnHideAll();
    EXPECT_TRUE(popup.GetNode().IsActive());
    EXPECT_EQ(unhidden, 1);
    // Already visible: only the mark is cleared.
    popup.UnHideModal();
    EXPECT_EQ(unhidden, 1);
}

TEST(ModalManager, HidingAnEntryRemovesItAtOnce) {
    MenuStack menus;
    StackEvents events(menus.Modals());
    TestScreen& popup = menus.AddScreen("Popup");
    menus.Show(popup, ModalGroup::Popups);

    // Hide takes out the entry at once, without a frame being stepped, and leaves the node active.
    // The second call finds no entry and raises no second event.
    menus.Modals().Hide(popup, popup.GetNode());
    menus.Modals().Hide(popup, popup.GetNode());

    EXPECT_TRUE(menus.Order().empty());
    EXPECT_EQ(events.removed, (Strings{"Popup"}));
    EXPECT_TRUE(popup.GetNode().IsActive());
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST(ModalManager, NamesWhatATapHitsWhileTheSettingsAskForIt) {
    MenuStack menus;
    const std::unique_ptr<Settings> settings = Settings::CreateAndLoad();
    menus.Modals().settings = settings.get();

    // The tap that must leave no line comes first, because the log is searched for the text as a
    // whole and a line from an earlier tap would match too.
    TestInput::Click({10, 10});
    EXPECT_FALSE(TestLog::Contains("Clicked:"));

    settings->SetShowTaps(true);
    TestInput::Click({10, 10});
    EXPECT_TRUE(TestLog::Contains("Clicked:"));
}

TEST(ModalManager, SortsAScreenShownAgainWithoutSearchingItsTreeUnlessItChanged) {
    MenuStack menus;
    TestScreen& list = menus.AddScreen("List");
    TestScreen& popup = menus.AddScreen("Popup");
    Node& row = Node::Create("Row", &list.GetNode());
    // The row has a canvas of its own and the icon a renderer below it. Both must follow the layer
    // of the screen, not only the screen's root canvas.
    engine::Canvas& rowCanvas = row.AddComponent<engine::Canvas>();
    engine::SpriteRenderer& icon = Node::Create("Icon", &row).AddComponent<engine::SpriteRenderer>();
    menus.Show(list, ModalGroup::SlideUps);
    menus.Show(popup, ModalGroup::Popups);
    // Read anew at each check, since the list's layer can change with the stack around it.
    const auto layerOfList = [&] { return list.GetComponent<engine::Canvas>()->sortingLayer.Name(); };
    ASSERT_EQ(rowCanvas.sortingLayer.Name(), layerOfList());
    ASSERT_EQ(icon.sortingLayer.Name(), layerOfList());

    // The popup leaves and comes back, the list closes and opens again: both are sorted as before, from what the
    // first search below each found.
    const std::uint64_t searches = ModalManager::SortingSearches();
    popup.Close();
    menus.Modals().UpdateModalStack();
    list.Close();
    menus.Modals().UpdateModalStack();
    menus.Show(popup, ModalGroup::Popups);
    menus.Show(list, ModalGroup::SlideUps);
    // The counter is static and runs on, so only its difference from the value saved above means
    // anything. No difference here shows that closing and showing again starts no search.
    EXPECT_EQ(ModalManager::SortingSearches(), searches);
    EXPECT_EQ(menus.Order(), (Strings{"List", "Popup"}));
    EXPECT_EQ(rowCanvas.sortingLayer.Name(), layerOfList());

    // What was set apart by hand takes the screen's layer again at the next sorting, as it always did.
    rowCanvas.sortingLayer = engine::SortingLayer("Default");
    icon.sortingLayer = engine::SortingLayer("Default");
    menus.Modals().UpdateModalStack();
    EXPECT_EQ(rowCanvas.sortingLayer.Name(), layerOfList());
    EXPECT_EQ(icon.sortingLayer.Name(), layerOfList());
    EXPECT_EQ(ModalManager::SortingSearches(), searches);

    // A renderer added below the list, and one below a node moved there, are found by a new search of the list alone,
    // which looks only at the nodes that changed and those added: the row, the list above it and the two new ones.
    const std::uint64_t nodesSearched = ModalManager::SortingNodesSearched();
    engine::SpriteRenderer& added = Node::Create("Added", &row).AddComponent<engine::SpriteRenderer>();
    Node& moved = Node::Create("Moved", &menus.SafeCanvas());
    engine::SpriteRenderer& movedIcon = moved.AddComponent<engine::SpriteRenderer>();
    moved.SetParent(&row);
    menus.Modals().UpdateModalStack();
    EXPECT_EQ(added.sortingLayer.Name(), layerOfList());
    EXPECT_EQ(movedIcon.sortingLayer.Name(), layerOfList());
    // One search takes in both changes. Popup's tree is untouched, so it adds none.
    EXPECT_EQ(ModalManager::SortingSearches(), searches + 1);
    // Row, List, Added and Moved make the four. Icon did not change and is not visited again,
    // though it lies below Row.
    EXPECT_EQ(ModalManager::SortingNodesSearched(), nodesSearched + 4);

    // What was found below the nodes that did not change is sorted still, and so is what a node moved out of one
    // row into another holds, and a canvas made under a row's child.
    Node& otherRow = Node::Create("OtherRow", &list.GetNode());
    engine::SpriteRenderer& otherIcon = Node::Create("OtherIcon", &otherRow).AddComponent<engine::SpriteRenderer>();
    menus.Modals().UpdateModalStack();
    moved.SetParent(&otherRow);
    engine::Canvas& iconCanvas = icon.GetNode().AddComponent<engine::Canvas>();
    // These three already had the list's layer from an earlier pass. Without setting them apart
    // first, the checks below would hold even if the pass skipped them.
    icon.sortingLayer = engine::SortingLayer("Default");
    movedIcon.sortingLayer = engine::SortingLayer("Default");
    otherIcon.sortingLayer = engine::SortingLayer("Default");
    menus.Modals().UpdateModalStack();
    EXPECT_EQ(icon.sortingLayer.Name(), layerOfList());
    EXPECT_EQ(iconCanvas.sortingLayer.Name(), layerOfList());
    EXPECT_EQ(movedIcon.sortingLayer.Name(), layerOfList());
    EXPECT_EQ(otherIcon.sortingLayer.Name(), layerOfList());
    EXPECT_EQ(added.sortingLayer.Name(), layerOfList());

    // A renderer destroyed since the search is passed over.
    added.GetNode().DestroyNow();
    menus.Modals().UpdateModalStack();
    EXPECT_EQ(icon.sortingLayer.Name(), layerOfList());
}

TEST(ModalManager, FindsEveryRendererOfAListChangedBetweenSortingsAsASearchOfTheWholeScreenWould) {
    MenuStack menus;
    TestScreen& list = menus.AddScreen("List");
    Node& rows = Node::Create("Rows", &list.GetNode());
    int made = 0;
    const auto makeRow = [&rows, &made] {
        Node& row = Node::Create(fmt::format("Row{}", made++), &rows);
        Node::Create("Icon", &row).AddComponent<engine::SpriteRenderer>();
        return &row;
    };
    for (int index = 0; index < 6; ++index) {
        makeRow();
    }
    menus.Show(list, ModalGroup::SlideUps);
    const std::string layer = list.GetComponent<engine::Canvas>()->sortingLayer.Name();
    // Collects the renderers by a search of the whole tree, inactive nodes included, so the check
    // does not rest on what the manager remembers.
    const auto expectAllSorted = [&] {
        for (engine::SpriteRenderer* renderer : rows.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            SCOPED_TRACE(renderer->GetNode().Path());
            EXPECT_EQ(renderer->sortingLayer.Name(), layer);
        }
    };
    const auto setAllApart = [&] {
        for (engine::SpriteRenderer* renderer : rows.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            renderer->sortingLayer = engine::SortingLayer("Default");
        }
    };

    // Rows go, come and change places, and one row's icon gains a child of its own, as a list filled again does;
    // twice, so that the second search starts from one that took most of what it found from the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // With each change taking effect at once, the first round turns rows 0 1 2 3 4 5 into 0 2
        // 4 5, then with the new 6 and 7 into 0 7 2 4 5 6. Index 6 - 3 = 3 is Row4, which goes to
        // the front: 4 0 7 2 5 6. Glow then goes under the icon of Row2. The second round starts
        // again from six rows.
        rows.GetChild(1).DestroyNow();
        rows.GetChild(2).DestroyNow();
        makeRow();
        makeRow()->SetSiblingIndex(1);
        rows.GetChild(rows.ChildCount() - 3).SetAsFirstSibling();
        Node::Create("Glow", &rows.GetChild(3).GetChild(0)).AddComponent<engine::SpriteRenderer>();
        // Rows kept from before would otherwise pass with the layer they already had.
        setAllApart();
        menus.Modals().UpdateModalStack();
        expectAllSorted();
    }
}

TEST(MenuCanvas, ClampsAPanelBackInsideTheSafeArea) {
    // The game's own canvas, whose safe area is a rectangle of the screen canvas.
    const MenuSetup& setup = *engine::Assets::Load<MenuSetup>("ui/menu_setup.json");
    const MenuCanvas& canvas = *engine::Instantiate(*setup.canvas).GetComponent<MenuCanvas>();
    Node& safeCanvas = *canvas.safeCanvas;
    engine::RectTransform& panel = Node::Create("Tooltip", &safeCanvas).AddComponent<engine::RectTransform>();
    panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel.SetSizeDelta({100, 100});
    const auto safe = safeCanvas.GetRect().WorldCorners();
    // The 30 is in the canvas's own units, and world width over local width turns it into world
    // units. If 1920 units were 19.2 wide in the world, the overhang would be 0.3.
    const float overhang = 30 * (safe[2].x - safe[0].x) / safeCanvas.GetRect().Size().x;
    // The shift first brings the panel's right edge onto that of the safe area, then pushes it out
    // by the overhang. Only x changes.
    panel.GetNode().SetPosition(panel.GetNode().Position() +
                                Vector3(safe[2].x - panel.WorldCorners()[2].x + overhang, 0, 0));

    // The result tells whether the panel had to be moved, so a second call right after it gives
    // false.
    EXPECT_TRUE(canvas.ClampToScreen(panel));
    EXPECT_NEAR(panel.WorldCorners()[2].x, safe[2].x, 1e-3f) << "moved back by its overhang";
    EXPECT_FALSE(canvas.ClampToScreen(panel)) << "a panel inside stays";

    const Vector2 size = canvas.screenCanvas->GetRect().Size();
    // Positions are measured from the middle of the screen canvas, as (p - 0.5) times its size. On
    // a canvas of 800 by 600 the viewport's corner (0, 0) gives (-400, -300).
    EXPECT_EQ(canvas.ViewportToScreenPos({0.5f, 0.5f}), Vector2(0, 0));
    EXPECT_EQ(canvas.ViewportToScreenPos({0, 0}), Vector2(-size.x / 2, -size.y / 2));
    // It outlives scene changes, so it goes by hand.
    canvas.GetNode().DestroyNow();
}

}  // namespace
}  // namespace grix
