#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/GrixAssetBundles.h"
#include "app/Loader.h"
#include "base/Require.h"
#include "base/Tracked.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "messages/state/PlayerStateDto.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "server/LocalServer.h"
#include "server/PlayerStates.h"
#include "server/ServerDatabase.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// A new player whose first battle starts on the device at once, against a local back end that refuses that start.
class RefusedStartRoad : public testing::Test {
protected:
    void SetUp() override {
        engine::DeviceClock::Set(startOfTest);
        server.Start();
        serverUrl = server.Url();
        PrepareClientStartUp(serverUrl);
        TestLog::AllowErrors("This back end was told to refuse");
        // A won battle's quest progress is shown a moment after the win, and the state that the refused completion
        // brings back may replace the battle pass's quests in that moment: the notice then names the old quest.
        TestLog::AllowErrors("QueueNotification for old quest instance");
        GlobalEvents::onGameStateSynced.Subscribe(&life, [this] { ++syncs; });
    }

    static Main* BattleDriver() {
        Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main ? main.Get() : nullptr;
    }

    static const Globals& Root() { return Required(Globals::GetDontCreate()); }

    /// Steps until the device has taken a player state from the back end at least once since the game started, and
    /// every queued game event has had its answer, with no full state due.
    bool AwaitTheBackEnd() const {
        return FrameLoop::StepUntil(
            [this] {
                const GameEventQueueProcesser& queue = Root().clientApi->GetGameEventQueueProcessor();
                return syncs > 0 && Root().clientApi->IsConnected() && queue.QueuedEvents().empty() &&
                       !queue.IsSending() && !queue.IsFullSyncDue();
            },
            240);
    }

    PlayerStateDto ServerRecord(const std::string& userId) const {
        ServerDatabase database(folder.Path() / "grix-server.sqlite");
        return PlayerStates::Load(database, userId);
    }

    /// The device's energy, the hero's experience and whether the device keeps the location as won, against the back
    /// end's record of each.
    void ExpectTheDeviceAgreesWithTheBackEnd(const std::string& userId, const std::string& locationId,
                                             const std::string& when) const {
        const PlayerStateDto record = ServerRecord(userId);
        ASSERT_TRUE(record.hero && record.hero->energy && record.hero->progress) << when;
        const UserProgressionData& device = *Root().userProgressionData;
        EXPECT_EQ(device.energy.GetCurrentEnergyWithoutRegenerationCap(TimeManager::CurrentClientTimeUtc()),
                  record.hero->energy->currentAmount)
            << when;
        EXPECT_EQ(device.hero.level, record.hero->level) << when;
        EXPECT_EQ(device.hero.xpOnLevel, record.hero->experienceOnLevel) << when;
        const auto& locations = record.hero->progress->locations;
        const auto location = std::ranges::find(locations, locationId, &LocationPlayerStateDto::locationId);
        const bool wonAtTheBackEnd =
            location != locations.end() && !location->encounters.empty() && location->encounters[0].completed;
        EXPECT_EQ(device.locations.IsLocationCompleted(locationId), wonAtTheBackEnd) << when;
    }

    /// The battle's result, tapped through (a level-up shows its screen over it first) until it leads on.
    static void ContinueFromTheResult() {
        MenuSystems& menus = *Root().menuSystems;
        const auto continued = [&] {
            PostGameMenu* menu = menus.GetPostGameMenu(false);
            if (LevelUpMenu* levelUp = menus.GetLevelUpMenu(false);
                levelUp != nullptr && levelUp->GetNode().IsActive()) {
                if (const engine::Node* area = levelUp->GetNode().FindDescendant("TapArea")) {
                    Required(area->GetComponent<engine::Button>()).onClick();
                }
            } else if (menu != nullptr && menu->IsOpen() && menu->SharedContent().IsContinueAvailable()) {
                menu->Continue();
            }
            return BattleDriver() == nullptr;
        };
        EXPECT_TRUE(FrameLoop::StepUntil(continued, 120)) << "the battle gives way to the world";
    }

    void RestartTheGame() {
        syncs = 0;
        engine::Application::NotifyQuit();
        FrameLoop::Reset();
        Globals::Reset();
        Loader::Reset();
        GrixAssetBundles::Reset();
        HeadlessGlobals::Reset();
        Globals::SetServerAddress(serverUrl);
    }

    Tracked life;
    int syncs = 0;
    std::string serverUrl;
    const DateTime startOfTest = engine::DeviceClock::UtcNow();
    TempFolder folder;
    LocalServer server{{.dataFolder = folder.Path(),
                        .integrityText = GameEvent::IntegrityText(),
                        .packageFolder = ProjectFolders::Build() / "package",
                        .pollLimit = std::chrono::seconds(2),
                        .refusals = {{"START_LOCATION_3", 2}}}};
};

TEST_F(RefusedStartRoad, TheDeviceTakesTheBackEndsRecordBackAfterEachRefusalWithNothingGivenTwice) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(PlayTheIntroByPointer());
    const std::string locationId = Required(Required(BattleDriver()).GetGameRoundValues().encounter.get()).location->id;
    const std::string userId = Root().clientApi->GetLoginUser().userId;
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(userId, locationId, "once the first start is refused");

    // Started again, the game goes back to the battle, which spends energy on its start and is refused again.
    RestartTheGame();
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() != nullptr && BattleDriver()->IsStarted(); }, 60));
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(userId, locationId, "once the start after a restart is refused");

    Main& main = Required(BattleDriver());
    main.DismissTutorial(true);
    FrameLoop::StepSeconds(0.5f);
    main.GetGameLogic()->CheatWin();
    ContinueFromTheResult();
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(userId, locationId, "once the completion is refused");

    RestartTheGame();
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() != nullptr && BattleDriver()->IsStarted(); }, 60))
        << "the location is not won, so the game goes back to its battle";
    ASSERT_TRUE(AwaitTheBackEnd());
    ExpectTheDeviceAgreesWithTheBackEnd(userId, locationId, "after a restart");
}

}  // namespace
}  // namespace grix
