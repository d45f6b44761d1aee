#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/catalogue/ReplayDataAsset.h"
#include "content/catalogue/Universe.h"
#include "core/files/PathHelper.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/Label.h"
#include "features/qatools/logic/PublicReplayManager.h"
#include "features/qatools/screens/PublicReplaysMenu.h"
#include "progression/Globals.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "settings/GlobalGameData.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "tools/qa/screens/QaClient.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

namespace fs = std::filesystem;

/// Real seconds for one answer of the back end on loopback, on a busy machine.
constexpr float kAnswerSeconds = 60;

// The build settings read the admin key once, as the first test of the program loads them: the key is in place
// before any test runs, and the back end of the test takes whichever key the program has.
const bool adminKeySet = setenv("GRIX_ADMIN_AUTHENTICATION_KEY", "replays-test-key", 0) == 0;

TEST(PublicReplayManager, ReducesASharedNameToAFileNameOfOneFolder) {
    const struct {
        const char* name;
        const char* fileName;
    } cases[] = {
        {"Arena desync-12", "Arena_desync-12"},
        {"../../outside-7", "_._.._outside-7"},
        {"..", "_."},
        {".hidden", "_hidden"},
        {"a/b\\c:d", "a_b_c_d"},
        {"", "replay"},
        {"v1.2_final", "v1.2_final"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PublicReplayManager::SafeFileName(c.name), c.fileName);
    }
    EXPECT_EQ(PublicReplayManager::SafeFileName(std::string(500, 'x')).size(), 96u);
}

TEST(PublicReplayManager, WritesTheHeaderThatItReads) {
    const ReplayHeaderData header{.replayName = "boss-3", .movesCount = 41, .levelId = "level_w1_07"};
    const std::string json = PublicReplayManager::MakeHeaderJson(header);
    EXPECT_EQ(json, R"({"replayName":"boss-3","movesCount":41,"levelId":"level_w1_07"})");
    const ReplayHeaderData read = PublicReplayManager::ParseHeader(json);
    EXPECT_EQ(read.replayName, "boss-3");
    EXPECT_EQ(read.movesCount, 41);
    EXPECT_EQ(PublicReplayManager::ParseHeader("not json").replayName, "");
}

/// The intro battle under a name: a real recording that the package carries.
std::shared_ptr<ReplayData> NamedReplay(const Globals& root, const std::string& name) {
    const ReplayDataAsset* intro = root.universe != nullptr ? root.universe->introReplayAsset : nullptr;
    if (intro == nullptr) {
        return nullptr;
    }
    std::shared_ptr<ReplayData> replay =
        ReplayManager::LoadReplayJson(*root.gameConfig, *root.universe, intro->replayJsonData);
    if (replay != nullptr) {
        replay->name = name;
    }
    return replay;
}

std::vector<std::string> SharedNames(const PublicReplayManager& manager) {
    std::vector<std::string> names;
    for (const ReplayHeaderResponseDto& header : manager.GetReplayHeaders()) {
        names.push_back(PublicReplayManager::ParseHeader(header.replayHeaderData).replayName);
    }
    return names;
}

// Anyone can share a replay, under any name, and others delete and share meanwhile: a replay saved from the list
// stays a file of the replay folder, the selection follows its replay through a refresh, and Delete removes that one.
TEST(PublicReplaysMenu, FollowsTheSelectedReplayByItsIdAndSavesAHostileNameInsideTheReplayFolder) {
    TempFolder folder;
    ASSERT_TRUE(adminKeySet);
    const std::string adminKey = std::getenv("GRIX_ADMIN_AUTHENTICATION_KEY");
    LocalServer server(LocalServer::Options{.dataFolder = folder.Path(),
                                            .integrityText = GameEvent::IntegrityText(),
                                            .adminKey = adminKey,
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true});
    server.Start();

    bool started = false;
    std::vector<std::string> listedAfterTheOthers;
    std::string selectedAfterTheRefresh;
    std::vector<std::string> framedAfterTheRefresh;
    bool savedInside = false;
    bool escaped = true;
    bool closedAtOnce = false;
    std::string playing;
    std::vector<std::string> leftAfterDelete;
    {
        QaClient client({.server = server.Url()});
        started = client.Start();
        PublicReplayManager* manager = started ? client.Root().publicReplayManager.get() : nullptr;
        PublicReplaysMenu* menu = started ? client.Menus().GetPublicReplaysMenu() : nullptr;
        if (manager != nullptr && menu != nullptr) {
            int answers = 0;
            const auto share = [&](const std::string& name) {
                manager->AddReplay(*NamedReplay(client.Root(), name), [&answers](MaybeError) { ++answers; });
                const int expected = answers + 1;
                QaClient::StepUntil([&] { return answers >= expected; }, kAnswerSeconds);
            };
            share("first");
            share("../../outside");

            menu->Show({});
            const int local = static_cast<int>(menu->LocalReplays().size());
            QaClient::StepUntil([&] { return menu->Entries().size() == static_cast<size_t>(local + 2); },
                                kAnswerSeconds);
            menu->OnItemClicked(local + 1);

            // Another developer deletes the first and shares another, which takes the index that was picked.
            manager->DeleteReplay(0, [&answers](MaybeError) { ++answers; });
            const int deleted = answers + 1;
            QaClient::StepUntil([&] { return answers >= deleted; }, kAnswerSeconds);
            share("third");
            menu->Refresh();
            QaClient::StepUntil([&] { return menu->statusText->Text() == "Refreshed"; }, kAnswerSeconds);
            listedAfterTheOthers = SharedNames(*manager);
            selectedAfterTheRefresh = menu->selectedReplayText->Text();
            for (const PublicReplayElement* entry : menu->Entries()) {
                if (entry->selected && entry->selected->IsActive()) {
                    framedAfterTheRefresh.push_back(entry->text->Text());
                }
            }

            // Shift held as the fetched replay arrives keeps it on the device.
            engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftShift, .down = true});
            QaClient::Frame();
            menu->OnTestButton();
            const fs::path replays = PathHelper::GetPersistentDataPath() / "Replays";
            const auto saved = [&] {
                std::error_code ignored;
                for (const auto& entry : fs::directory_iterator(replays, ignored)) {
                    if (entry.path().filename() == "_._.._outside.json") {
                        return true;
                    }
                }
                return false;
            };
            savedInside = QaClient::StepUntil(saved, kAnswerSeconds);
            engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftShift, .down = false});
            escaped = fs::exists(PathHelper::GetPersistentDataPath().parent_path() / "outside.json");

            // Delete goes by the selected replay's id, whatever index it has now.
            menu->Show({});
            QaClient::StepUntil([&] { return menu->statusText->Text() == "Refreshed"; }, kAnswerSeconds);
            menu->OnItemClicked(static_cast<int>(menu->LocalReplays().size()) + 1);
            menu->OnDeleteButton();
            QaClient::StepUntil(
                [&] { return menu->statusText->Text() == "Refreshed" && SharedNames(*manager).size() == 1; },
                kAnswerSeconds);
            leftAfterDelete = SharedNames(*manager);

            // Play hands the fetched replay to the battle scene, after the browser has gone.
            bool backBeforeThePlay = false;
            GlobalGameData::activeReplay = nullptr;
            menu->Show([&backBeforeThePlay] { backBeforeThePlay = GlobalGameData::activeReplay == nullptr; });
            QaClient::StepUntil([&] { return menu->statusText->Text() == "Refreshed"; }, kAnswerSeconds);
            menu->OnItemClicked(static_cast<int>(menu->LocalReplays().size()));
            menu->OnPlayButton();
            // The browser has gone, and its way back been taken, before the fetched replay starts, even when the
            // replay arrives inside the request.
            closedAtOnce = backBeforeThePlay;
            QaClient::StepUntil([] { return GlobalGameData::activeReplay != nullptr; }, kAnswerSeconds);
            playing = GlobalGameData::activeReplay != nullptr ? GlobalGameData::activeReplay->name : "";
        }
    }
    ASSERT_TRUE(started);
    ASSERT_EQ(listedAfterTheOthers.size(), 2u);
    EXPECT_TRUE(listedAfterTheOthers[0].starts_with("../../outside-"));
    EXPECT_TRUE(listedAfterTheOthers[1].starts_with("third-"));
    EXPECT_TRUE(selectedAfterTheRefresh.starts_with("../../outside-")) << selectedAfterTheRefresh;
    EXPECT_EQ(framedAfterTheRefresh, std::vector<std::string>{"../../outside"}) << "the frame follows the selection";
    EXPECT_TRUE(savedInside);
    EXPECT_FALSE(escaped);
    EXPECT_TRUE(closedAtOnce);
    EXPECT_EQ(playing, "../../outside");
    ASSERT_EQ(leftAfterDelete.size(), 1u);
    EXPECT_TRUE(leftAfterDelete[0].starts_with("../../outside-"));
    server.Stop();
}

}  // namespace
}  // namespace grix
