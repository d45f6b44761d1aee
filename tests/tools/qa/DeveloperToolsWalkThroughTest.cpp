#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "core/events/GlobalEvents.h"
#include "engine/device/AppFolders.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/TextField.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "settings/BuildSettings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "tools/qa/screens/QaClient.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

/// Real seconds for one answer of the back end on loopback, on a busy machine.
constexpr float kAnswerSeconds = 60;

// The build settings read the admin key once, as the first test of the program loads them: the key is in place
// before any test runs, and the back end of the test takes whichever key the program has.
const bool adminKeySet = setenv("GRIX_ADMIN_AUTHENTICATION_KEY", "walk-through-key", 0) == 0;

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
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true}};
};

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
            // Listed again from the back end: the template is kept there.
            QaClient::StepSeconds(1);
            templates->Refresh();
            listed = QaClient::StepUntil(
                [templates] {
                    for (const PlayerTemplateElement* element : templates->Elements()) {
                        if (element->actualPlayerTemplateId.find("walk-through") != std::string::npos) {
                            return true;
                        }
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

            for (PlayerTemplateElement* element : templates->Elements()) {
                if (element->actualPlayerTemplateId.find("walk-through") != std::string::npos) {
                    templates->Select(element);
                }
            }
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
    // Quotes, braces and a backslash: what a state's JSON text escapes.
    const std::string name = R"(Ann "{Q}" \ z)";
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
            QaClient::StepSeconds(2);
            if (Synced(client)) {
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

}  // namespace
}  // namespace grix
