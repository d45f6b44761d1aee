#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "core/assets/AssetBundleAssetCache.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/device/AppFolders.h"
#include "engine/device/StatusBar.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsLiveEventsSection.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "server/BugReports.h"
#include "server/LocalServer.h"
#include "server/ServerDatabase.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/screens/QaClient.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// Real seconds for one answer of the back end on loopback, on a busy machine.
constexpr float kAnswerSeconds = 60;

// The build settings read the admin key once, as the first test of the program loads them: the key is in place
// before any test runs, and the back end of the test takes whichever key the program has.
const bool adminKeySet = setenv("GRIX_ADMIN_AUTHENTICATION_KEY", "walk-through-key", 0) == 0;
// The same for the bug tracker's credentials, which the back end of the test checks.
const bool trackerSet =
    setenv("GRIX_BUG_TRACKER_USER", "tester", 0) == 0 && setenv("GRIX_BUG_TRACKER_TOKEN", "walk-through-token", 0) == 0;

/// What a developer reads of the player to tell one record from another.
struct Record {
    int heroLevel = -1;
    int xpOnLevel = -1;
    std::string userId;

    bool operator==(const Record&) const = default;
};

Record Read(QaClient& client) {
    const UserProgressionData& player = client.Progression().userProgressionData;
    return {player.hero.level, player.hero.xpOnLevel, client.Root().gameServices->GetLoginUser().userId};
}

/// The debug menu as the tenth tap on the settings' version opens it in a developer build.
DebugSettingsMenu* OpenDebugMenu(QaClient& client) {
    if (const BuildSettings* build = client.Root().buildSettings()) {
        build->UnlockDebugSettings();
    }
    DebugSettingsMenu* menu = client.Menus().GetDebugSettingsMenu();
    if (menu != nullptr) {
        menu->Show({});
        QaClient::StepSeconds(0.5f);
    }
    return menu;
}

/// Presses the debug menu's button of that label; false when no button says so.
bool Press(const std::string& label) {
    for (DebugSettingsMenuButton* button : engine::Scene::FindComponents<DebugSettingsMenuButton>()) {
        if (button->headerText && button->headerText->Text() == label) {
            button->OnPress();
            return true;
        }
    }
    return false;
}

/// The button of that label on any page of the debug menu, shown or not.
DebugSettingsMenuButton* FindButton(const std::string& label) {
    for (DebugSettingsMenuButton* button : engine::Scene::FindComponents<DebugSettingsMenuButton>(true)) {
        if (button->headerText && button->headerText->Text() == label) {
            return button;
        }
    }
    return nullptr;
}

DebugSettingsMenuValueWidget* FindValueWidget(const std::string& label) {
    for (DebugSettingsMenuValueWidget* widget : engine::Scene::FindComponents<DebugSettingsMenuValueWidget>(true)) {
        if (widget->headerText && widget->headerText->Text() == label) {
            return widget;
        }
    }
    return nullptr;
}

bool Sent(QaClient& client) {
    return QaClient::StepUntil([&client] { return client.Root().clientApi->GetGameEventQueueSize() == 0; },
                               kAnswerSeconds);
}

bool Synced(QaClient& client) {
    bool synced = false;
    Tracked listener;
    GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
    client.Root().gameServices->SyncGameState();
    const bool answered = QaClient::StepUntil([&synced] { return synced; }, kAnswerSeconds);
    GlobalEvents::onGameStateSynced.Unsubscribe(&listener);
    return answered;
}

/// The developers' own road through the debug tools, on a back end started for development: each step through the
/// menu's own buttons, and what the player holds read after the back end's full state.
class DeveloperToolsWalkThrough : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(adminKeySet);
        server.Start();
    }
    void TearDown() override { server.Stop(); }

    TempFolder folder;
    LocalServer server{LocalServer::Options{.dataFolder = folder.Path(),
                                            .integrityText = GameEvent::IntegrityText(),
                                            .adminKey = std::getenv("GRIX_ADMIN_AUTHENTICATION_KEY"),
                                            .bugTrackerUser = std::getenv("GRIX_BUG_TRACKER_USER"),
                                            .bugTrackerToken = std::getenv("GRIX_BUG_TRACKER_TOKEN"),
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true}};
};

/// Opens the bug-report form from the overlay's button, as a tester does, types a report and sends it; the form, or
/// null when it did not open.
BugReportPopup* ReportFromTheOverlay(QaClient& client, const std::string& title) {
    DebugOverlay* overlay = client.Menus().GetDebugOverlay();
    if (overlay == nullptr) {
        return nullptr;
    }
    // The QA client starts with the overlay hidden; a developer's build shows it.
    overlay->GetNode().SetActive(true);
    overlay->OnReportBugButton();
    const auto open = [&client] {
        BugReportPopup* form = client.Menus().GetBugReportsPopup(false);
        return form != nullptr && form->IsOpen();
    };
    if (!QaClient::StepUntil(open, kAnswerSeconds)) {
        return nullptr;
    }
    BugReportPopup* form = client.Menus().GetBugReportsPopup(false);
    form->titleInput->SetText(title);
    form->descriptionInput->SetText("Tapped the map twice");
    form->OnReportBugButton();
    return form;
}

TEST_F(DeveloperToolsWalkThrough, MegaCheatKeepsHeroLevel35ThroughAFullSyncAndARestart) {
    bool pressed = false;
    Record afterCheat;
    Record afterSync;
    Record afterRestart;
    {
        QaClient client({.server = server.Url()});
        if (client.Start() && OpenDebugMenu(client) != nullptr) {
            pressed = Press("Mega cheat");
            QaClient::StepUntil([] { return !Loader::IsLoading(); }, kAnswerSeconds);
            if (Sent(client)) {
                afterCheat = Read(client);
            }
            if (Synced(client)) {
                afterSync = Read(client);
            }
        }
    }
    {
        QaClient client({.server = server.Url()});
        if (client.Start()) {
            afterRestart = Read(client);
        }
    }
    EXPECT_TRUE(pressed);
    EXPECT_EQ(afterCheat.heroLevel, 35);
    EXPECT_EQ(afterSync, afterCheat);
    EXPECT_EQ(afterRestart, afterCheat) << "the same player, as the back end keeps it";
}

TEST_F(DeveloperToolsWalkThrough, ATemplateSavedBeforeAResetBringsTheRecordBack) {
    Record saved;
    Record afterReset;
    Record loaded;
    bool listed = false;
    {
        QaClient client({.server = server.Url()});
        DebugSettingsMenu* debugMenu = client.Start() ? OpenDebugMenu(client) : nullptr;
        PlayerTemplatesMenu* templates = debugMenu != nullptr ? client.Menus().GetPlayerTemplatesMenu() : nullptr;
        if (templates != nullptr) {
            Press("Mega cheat");
            QaClient::StepUntil([] { return !Loader::IsLoading(); }, kAnswerSeconds);
            Sent(client);
            saved = Read(client);

            templates->Show({});
            templates->idInputField->SetText("walk-through");
            templates->OnAddButton();
            // Listed again from the back end: the template is kept there, once its save is answered, which a
            // developer who does not see it yet refreshes for.
            const auto inTheList = [templates] {
                for (const PlayerTemplateElement* element : templates->Elements()) {
                    if (element->actualPlayerTemplateId.find("walk-through") != std::string::npos) {
                        return true;
                    }
                }
                return false;
            };
            templates->Refresh();
            listed = QaClient::StepUntil(
                [templates, &inTheList] {
                    if (inTheList()) {
                        return true;
                    }
                    QaClient::StepSeconds(1);
                    if (!inTheList()) {
                        templates->Refresh();
                    }
                    return false;
                },
                kAnswerSeconds);

            debugMenu->OnResetButton();
            client.Menus().GetMessagePopup()->OnOk();
            Sent(client);
            if (Synced(client)) {
                afterReset = Read(client);
            }

            // A refresh asked for before the save was answered may still make the list again without it: the
            // template is selected from the list as it stands, refreshed again while it lacks it.
            QaClient::StepUntil(
                [templates] {
                    for (PlayerTemplateElement* element : templates->Elements()) {
                        if (element->actualPlayerTemplateId.find("walk-through") != std::string::npos) {
                            templates->Select(element);
                            return true;
                        }
                    }
                    templates->Refresh();
                    QaClient::StepSeconds(1);
                    return false;
                },
                kAnswerSeconds);
            bool synced = false;
            Tracked listener;
            GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
            templates->OnLoadButton();
            if (QaClient::StepUntil([&synced] { return synced; }, kAnswerSeconds)) {
                loaded = Read(client);
            }
            GlobalEvents::onGameStateSynced.Unsubscribe(&listener);
        }
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(saved.heroLevel, 35);
    EXPECT_NE(afterReset.heroLevel, 35) << "the reset took the cheat's levels away";
    EXPECT_EQ(loaded, saved);
}

TEST_F(DeveloperToolsWalkThrough, AnotherPlayersRawStateIsCopiedWithItsEscapedTextAsItIs) {
    // Quotes beyond the basic Latin ones, a letter with its mark and an emoji beyond the first plane: what a state's
    // JSON text may write as escapes, where a name holds no quote or backslash of its own.
    const std::string name = "Ann \u00ABZo\u00EB\u00BB \U0001F4AC";
    std::string sourceId;
    Record source;
    bool named = false;
    {
        QaClient client({.server = server.Url()});
        if (client.Start()) {
            bool answered = false;
            client.Root().gameServices->playerEventService.SetPlayerData(name, "avatar_fox", true,
                                                                         [&](const MaybeError& error) {
                                                                             answered = true;
                                                                             named = !error;
                                                                         });
            QaClient::StepUntil([&answered] { return answered; }, kAnswerSeconds);
            OpenDebugMenu(client);
            Press("Mega cheat");
            QaClient::StepUntil([] { return !Loader::IsLoading(); }, kAnswerSeconds);
            Sent(client);
            source = Read(client);
            sourceId = source.userId;
        }
    }

    std::string copiedName;
    Record copied;
    Record before;
    {
        // Another developer, on a device of their own.
        TempFolder device;
        engine::AppFolders::SetDataFolder(device.Path());
        QaClient client({.server = server.Url()});
        DebugSettingsMenu* debugMenu = client.Start() ? OpenDebugMenu(client) : nullptr;
        if (debugMenu != nullptr && !sourceId.empty()) {
            before = Read(client);
            debugMenu->copyUserIdInput->SetText(sourceId);
            // The state changes on the back end beneath the client, whose next sync says so before taking it.
            TestLog::AllowErrors("discrepancy");
            debugMenu->OnCopyFromUserIdButton();
            // The copy is two answers of the back end away: each full sync before the second finds the old state.
            const int level = source.heroLevel;
            if (QaClient::StepUntil([&client, level] { return Synced(client) && Read(client).heroLevel == level; },
                                    kAnswerSeconds)) {
                copied = Read(client);
                copiedName = client.Progression().userProgressionData.hero.name;
            }
        }
    }
    ASSERT_TRUE(named);
    ASSERT_EQ(source.heroLevel, 35);
    EXPECT_NE(before.heroLevel, 35);
    EXPECT_EQ(copiedName, name);
    EXPECT_EQ(copied.heroLevel, source.heroLevel);
    EXPECT_EQ(copied.xpOnLevel, source.xpOnLevel);
    EXPECT_EQ(copied.userId, before.userId) << "copied into the developer's own player";
}

TEST_F(DeveloperToolsWalkThrough, ALiveEventStartedFromTheListEndsWhenTimeTravelsPastIt) {
    std::string started;
    bool listed = false;
    bool runningAfterStart = false;
    bool onTop = false;
    bool runningAfterTravel = true;
    bool endedAfterTravel = false;
    {
        QaClient client({.server = server.Url()});
        DebugSettingsMenu* debugMenu = client.Start() ? OpenDebugMenu(client) : nullptr;
        // The Events tab, as a developer taps it.
        Node* eventsTab = debugMenu != nullptr ? debugMenu->GetNode().FindDescendant("EventsTab") : nullptr;
        if (eventsTab != nullptr) {
            Required(eventsTab->GetComponent<engine::Button>()).Click();
            QaClient::StepSeconds(0.5f);
        }
        DebugSettingsLiveEventsSection* section =
            eventsTab != nullptr ? engine::Scene::FindComponent<DebugSettingsLiveEventsSection>() : nullptr;
        if (section != nullptr) {
            section->Button_Refresh();
            listed = QaClient::StepUntil([section] { return !section->Entries().empty(); }, kAnswerSeconds);
            const LiveEventsProgressionData& records = client.Progression().userProgressionData.liveEvents;
            // The first of the catalogue's boss arenas that the player has not got yet.
            for (DebugSettingsMenuLiveEventElement* row : section->Entries()) {
                const std::string id(row->eventNameText->Text());
                if (id.find("boss_arena") != std::string::npos && records.GetLiveEvent(id, false) == nullptr) {
                    row->button->Click();
                    started = id;
                    break;
                }
            }
            if (!started.empty()) {
                // Half an hour of the device's clock, which follows the wall: the event still runs however long a
                // loaded machine takes over the back end's answers, until the time travel takes the clock past it.
                section->Button_StartLiveEvent();
                const auto running = [&records, &started] {
                    for (const auto& record : records.liveEvents) {
                        if (record != nullptr && record->liveEventConfigId == started &&
                            record->IsActiveAndStarted(TimeManager::ServerTimeUtc())) {
                            return true;
                        }
                    }
                    return false;
                };
                runningAfterStart = QaClient::StepUntil(running, kAnswerSeconds);
                // The list is made again with the running event on top, once the back end's answer is in.
                const auto startedOnTop = [section, &started] {
                    const std::vector<Node*> rows = section->elementsRoot->Children();
                    const auto* top =
                        rows.empty() ? nullptr : rows[0]->GetComponent<DebugSettingsMenuLiveEventElement>();
                    return top != nullptr && top->eventNameText->Text() == started && top->active->IsActive();
                };
                onTop = QaClient::StepUntil(startedOnTop, kAnswerSeconds);

                client.Progression().debugProgression->TimeTravel(31 * 60);
                Sent(client);
                if (Synced(client)) {
                    runningAfterTravel = running();
                    for (const auto& record : records.liveEvents) {
                        if (record != nullptr && record->liveEventConfigId == started &&
                            record->HasEnded(TimeManager::ServerTimeUtc())) {
                            endedAfterTravel = true;
                        }
                    }
                }
            }
        }
    }
    EXPECT_TRUE(listed) << "the catalogue's events and schedules";
    ASSERT_FALSE(started.empty()) << "a boss arena to start";
    EXPECT_TRUE(runningAfterStart) << started;
    EXPECT_TRUE(onTop) << "a running event heads the list";
    EXPECT_FALSE(runningAfterTravel) << "thirty-one minutes on, past its thirty";
    EXPECT_TRUE(endedAfterTravel);
}

TEST_F(DeveloperToolsWalkThrough, ABugReportFromTheOverlayIsKeptByTheBackEndAndARefusedOneKeepsItsForm) {
    ASSERT_TRUE(trackerSet);
    bool closed = false;
    {
        QaClient client({.server = server.Url()});
        if (client.Start()) {
            BugReportPopup* form = ReportFromTheOverlay(client, "Map freezes");
            closed = form != nullptr && QaClient::StepUntil([form] { return !form->IsOpen(); }, kAnswerSeconds);
            QaClient::StepSeconds(1);
        }
    }

    // A back end that knows the tracker by another token refuses the report.
    TempFolder otherFolder;
    LocalServer refusing{LocalServer::Options{.dataFolder = otherFolder.Path(),
                                              .integrityText = GameEvent::IntegrityText(),
                                              .bugTrackerUser = "tester",
                                              .bugTrackerToken = "another-token",
                                              .packageFolder = ProjectFolders::Build() / "package",
                                              .pollLimit = std::chrono::seconds(2)}};
    refusing.Start();
    bool keptOpen = false;
    std::string keptTitle;
    std::string said;
    {
        QaClient client({.server = refusing.Url()});
        if (client.Start()) {
            BugReportPopup* form = ReportFromTheOverlay(client, "Shop is empty");
            if (form != nullptr && form->statusText &&
                QaClient::StepUntil([form] { return form->statusText->Text() != "Sending..."; }, kAnswerSeconds)) {
                keptOpen = form->IsOpen();
                keptTitle = form->titleInput->Text();
                said = form->statusText->Text();
            }
        }
    }
    refusing.Stop();
    server.Stop();

    EXPECT_TRUE(closed) << "the form closes once the report is filed";
    ServerDatabase database(folder.Path() / LocalServer::kDatabaseFile);
    const std::vector<BugReports::Card> cards = BugReports::List(database);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].name, "Map freezes");
    std::vector<std::string> files;
    for (const auto& attachment : cards[0].attachments) {
        files.push_back(attachment.fileName);
    }
    EXPECT_NE(std::ranges::find(files, "screenshot.jpg"), files.end()) << "the overlay's capture";

    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(keptTitle, "Shop is empty") << "the tester's text, to send again";
    EXPECT_NE(said.find("not filed"), std::string::npos) << said;
    ServerDatabase refused(otherFolder.Path() / LocalServer::kDatabaseFile);
    EXPECT_TRUE(BugReports::List(refused).empty());
}

TEST_F(DeveloperToolsWalkThrough, TheDebugPagesStatusBarAndValueButtonsKeepToTheirCyclesAndBounds) {
    QaClient client({.server = server.Url()});
    ASSERT_TRUE(client.Start());
    DebugSettingsMenu* debugMenu = OpenDebugMenu(client);
    ASSERT_NE(debugMenu, nullptr);
    // The Debug tab, as a developer taps it.
    Node* debugTab = debugMenu->GetNode().FindDescendant("DebugTab");
    ASSERT_NE(debugTab, nullptr);
    Required(debugTab->GetComponent<engine::Button>()).Click();
    QaClient::StepSeconds(0.5f);
    MessagePopup& message = *client.Menus().GetMessagePopup();
    const auto pressAndRead = [&message](const std::string& label) {
        DebugSettingsMenuButton* button = FindButton(label);
        if (button == nullptr) {
            return std::string("no button");
        }
        button->OnPress();
        std::string text = message.Text();
        message.OnOk();
        QaClient::StepSeconds(0.1f);
        return text;
    };

    // Outside the editor the product dump is left out and the buttons after it move up.
    EXPECT_EQ(FindButton("Output Product Values"), nullptr);
    ASSERT_NE(FindButton("Test Dynamic Translations"), nullptr);
    EXPECT_EQ(FindButton("Test Dynamic Translations")->buttonIndex, 4);

    // Each value goes to the device's status bar as the message shows it.
    std::vector<std::string> animations;
    std::vector<int> passedAnimations;
    for (int press = 0; press < 3; ++press) {
        animations.push_back(pressAndRead("Toggle SB anim"));
        passedAnimations.push_back(engine::StatusBar::Current().animation);
    }
    EXPECT_EQ(animations, (std::vector<std::string>{"Anim: 1", "Anim: 2", "Anim: 0"}));
    EXPECT_EQ(passedAnimations, (std::vector<int>{1, 2, 0}));
    std::vector<std::string> styles;
    for (int press = 0; press < 4; ++press) {
        styles.push_back(pressAndRead("Toggle SB design"));
    }
    EXPECT_EQ(styles, (std::vector<std::string>{"Style: 1", "Style: 2", "Style: 3", "Style: 0"}));
    EXPECT_EQ(engine::StatusBar::Current().style, 0);

    ASSERT_NE(FindButton("Toggle SB visible"), nullptr);
    FindButton("Toggle SB visible")->OnPress();
    EXPECT_TRUE(engine::StatusBar::Current().visible);
    FindButton("Toggle SB visible")->OnPress();
    EXPECT_FALSE(engine::StatusBar::Current().visible);

    // The menu redraws each value from its source every frame.
    const auto press = [](DebugSettingsMenuValueWidget* widget, bool increase, int times) {
        for (int time = 0; time < times; ++time) {
            (increase ? widget->increaseButton : widget->decreaseButton)->Click();
        }
        QaClient::StepSeconds(0.1f);
        return widget->value;
    };
    DebugSettingsMenuValueWidget* allocTest = FindValueWidget("AllocTest");
    DebugSettingsMenuValueWidget* memory = FindValueWidget("Memory");
    DebugSettingsMenuValueWidget* loadThreads = FindValueWidget("Load Threads");
    ASSERT_TRUE(allocTest != nullptr && memory != nullptr && loadThreads != nullptr);
    EXPECT_EQ(press(allocTest, true, 14), 12) << "at most 12";
    EXPECT_EQ(press(allocTest, false, 14), 0) << "at least 0";
    EXPECT_EQ(press(memory, false, 1), 0) << "nothing held, nothing to let go";
    const int threads = AssetBundleAssetCache::asyncLoadThreads;
    EXPECT_EQ(press(loadThreads, false, threads + 1), -1) << "no bounds";
    AssetBundleAssetCache::asyncLoadThreads = threads;

    // A player who never reached the treasure caves loses only the collection lock's pair, and only in memory.
    FtueProgressionData& ftue = client.Progression().userProgressionData.ftue;
    for (const FtueStep step : {FtueStep::PreGameCollectionLockShown, FtueStep::PreGameCollectionLockUnlockedShown,
                                FtueStep::ShowWorld2CutScene}) {
        ftue.SetStepCompleted(step);
    }
    ASSERT_FALSE(ftue.IsStepCompleted(FtueStep::TreasureCavesReached));
    const size_t completed = ftue.completedSteps.size();
    ASSERT_NE(FindButton("Reset Treasure FTUE"), nullptr);
    FindButton("Reset Treasure FTUE")->OnPress();
    EXPECT_FALSE(ftue.IsStepCompleted(FtueStep::PreGameCollectionLockShown));
    EXPECT_FALSE(ftue.IsStepCompleted(FtueStep::PreGameCollectionLockUnlockedShown));
    EXPECT_EQ(ftue.completedSteps.size(), completed - 2);

    // After "Disable All" the menu still shows, but its values are no longer redrawn.
    ASSERT_NE(FindButton("Disable All"), nullptr);
    FindButton("Disable All")->OnPress();
    QaClient::StepSeconds(0.1f);
    EXPECT_TRUE(client.Menus().GetDebugSettingsMenu()->IsOpen());
    EXPECT_EQ(press(allocTest, true, 2), 0);
    EXPECT_EQ(client.Root().settings->allocTester, 2) << "the press itself still counts";
}

TEST_F(DeveloperToolsWalkThrough, TheOverlayWritesPoolsInCheatModeListsOtherMenusAndKeepsItsDateButtons) {
    QaClient client({.server = server.Url()});
    ASSERT_TRUE(client.Start());
    Settings& settings = *client.Root().settings;
    settings.SetCheatMode(true);
    settings.SetShowMenuHistory(true);
    settings.SetShowTimeTravelControls(true);
    DebugOverlay* overlay = client.Menus().GetDebugOverlay();
    ASSERT_NE(overlay, nullptr);
    // The QA client starts with the overlay hidden; a developer's build shows it.
    overlay->GetNode().SetActive(true);
    QaClient::StepSeconds(0.5f);

    // Before any battle there is no effect pool: its line reads none, and the text starts with it.
    const std::string pools(overlay->poolSizeText->Text());
    EXPECT_TRUE(pools.starts_with("<color=\"white\">Effect pool: 0\nUnitCard pool: ")) << pools;
    settings.SetCheatMode(false);
    QaClient::StepSeconds(0.2f);
    EXPECT_TRUE(overlay->poolSizeText->GetNode().IsActiveInHierarchy()) << "out of cheat mode it is only not written";

    // The overlay's own showing is no menu of the history; 11 names are kept, the oldest dropped first.
    overlay->GetNode().SetActive(false);
    overlay->GetNode().SetActive(true);
    for (int menu = 0; menu < DebugOverlay::kMenuHistoryLength + 1; ++menu) {
        AModal::onEnable(fmt::format("UI_Menu{}(Clone)", menu));
    }
    ASSERT_EQ(overlay->MenuHistory().size(), 11u);
    EXPECT_EQ(overlay->MenuHistory().front(), "UI_Menu1(Clone)");
    EXPECT_TRUE(std::string(overlay->menuHistoryPanelText->Text()).starts_with("Menu1 > Menu2 > "));

    // The battle pass's end stays offered when its event changed while the overlay was off.
    const auto dateButtons = [overlay] { return overlay->timeTravelDateButtonsContainer->Children().size(); };
    ASSERT_EQ(dateButtons(), 1u) << "the sample player's battle pass";
    overlay->GetNode().SetActive(false);
    settings.SetShowTimeTravelControls(false);
    client.Progression().userProgressionData.liveEvents.onLiveEventsUpdated();
    settings.SetShowTimeTravelControls(true);
    overlay->GetNode().SetActive(true);
    QaClient::StepSeconds(0.2f);
    EXPECT_EQ(dateButtons(), 1u);
}

TEST_F(DeveloperToolsWalkThrough, TheTimeTravelControlsShowOnlyWhileSwitchedOn) {
    QaClient client({.server = server.Url()});
    ASSERT_TRUE(client.Start());
    Settings& settings = *client.Root().settings;
    DebugOverlay* overlay = client.Menus().GetDebugOverlay();
    ASSERT_NE(overlay, nullptr);
    overlay->GetNode().SetActive(true);
    QaClient::StepSeconds(0.2f);
    const auto shown = [overlay] { return overlay->timeTravelControls->IsActiveInHierarchy(); };
    EXPECT_FALSE(settings.IsShowTimeTravelControls()) << "a new device starts with them off";
    EXPECT_FALSE(shown());

    settings.SetShowTimeTravelControls(true);
    QaClient::StepSeconds(0.2f);
    EXPECT_TRUE(shown());
    settings.SetShowTimeTravelControls(false);
    QaClient::StepSeconds(0.2f);
    EXPECT_FALSE(shown());
}

// Over the map the top bar's group stands above the debug menu's: the menu's title, Back and tabs start below it.
TEST(DeveloperToolsOnScreen, TheDebugMenuOverTheMapStandsWhollyBelowTheTopBar) {
    OnScreenClient player;
    ASSERT_TRUE(player.Start());
    QaClient& client = player.Client();
    const TopBar* topBar = MenuOf(client.Menus().topBar, false);
    ASSERT_TRUE(topBar != nullptr && topBar->IsOpen());
    DebugSettingsMenu* menu = OpenDebugMenu(client);
    ASSERT_TRUE(menu != nullptr && menu->IsOpen());

    std::vector<const Node*> menuHead;
    const Node* back = OnScreen::FindShown(menu->GetNode(), "BackButton");
    const Node* tabs = OnScreen::FindShown(menu->GetNode(), "Tabs");
    ASSERT_TRUE(back != nullptr && back->Parent() != nullptr && tabs != nullptr);
    menuHead.push_back(back->Parent());
    for (const Node* tab : tabs->Children()) {
        if (tab->IsActiveInHierarchy()) {
            menuHead.push_back(tab);
        }
    }
    ASSERT_GT(menuHead.size(), 2u);
    for (const char* name : {"Hero", "Energy", "Currency", "Gems", "SettingsButton", "QuestButton", "Tickets"}) {
        const Node* part = OnScreen::FindShown(topBar->GetNode(), name);
        if (part == nullptr || part->FindRect() == nullptr) {
            continue;
        }
        for (const Node* head : menuHead) {
            SCOPED_TRACE(fmt::format("{} over {}", name, head->Name()));
            EXPECT_FALSE(engine::WorldRectOf(*part->FindRect()).Overlaps(engine::WorldRectOf(*head->FindRect())));
        }
    }
}

}  // namespace
}  // namespace grix
