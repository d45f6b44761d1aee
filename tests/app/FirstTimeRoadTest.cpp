#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GrixAssetBundles.h"
#include "base/Json.h"
#include "base/Require.h"
#include "battle/flow/GameLogic.h"
#include "core/engine/SceneLoader.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/requests/events/AccountRequests.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/intro/IntroMain2.h"
#include "progress/ftue/FtueStep.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "server/LocalServer.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "support/engine/TestInput.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// A new player's first road against the local back end on loopback, in this process, closed and started again at
/// several points on the same device; the back end counts the first-time steps that it applies.
class FirstTimeRoad : public testing::Test {
protected:
    void SetUp() override {
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow());
        server.Start();
        PrepareClientStartUp(server.Url());
    }

    static Main* BattleDriver() {
        Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main ? main.Get() : nullptr;
    }

    static WorldMap* Map() {
        Ref<WorldMap> map = engine::Scene::FindComponent<WorldMap>();
        return map && map->IsVisible() && Loader::IsLoadedAndFadedOut() ? map.Get() : nullptr;
    }

    static MenuSystems& Menus() { return *Required(Globals::GetDontCreate()).menuSystems; }

    static FtueProgression& Ftue() { return *Required(Globals::GetDontCreate()).userProgression->ftueProgression; }

    static const WorldFtueTutorialManager* Director() {
        const WorldMenu* shell = MenuOf(Menus().worldMenu, false);
        return shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    }

    /// Everything queued has been answered by the back end.
    static bool AllSent() {
        return Required(Globals::GetDontCreate()).clientApi->GetGameEventQueueProcessor().QueuedEvents().empty();
    }

    /// Closes the game with its record saved, once what it queued has been sent, and starts it again on the device.
    void RestartTheGame() {
        ASSERT_TRUE(FrameLoop::StepUntil(AllSent, 30)) << "the steps reach the back end before the game closes";
        engine::Application::NotifyQuit();
        FrameLoop::Reset();
        Globals::Reset();
        Loader::Reset();
        GrixAssetBundles::Reset();
        HeadlessGlobals::Reset();
        PrepareClientStartUp(server.Url());
        SceneLoader::LoadScene("Loader", "loader");
        ++restarts;
    }

    /// The first battle's level tutorial shows a part.
    static bool FirstBattleTeaches() {
        const Main* main = BattleDriver();
        const TutorialManager* tutorial = main != nullptr ? main->GetTutorialManager() : nullptr;
        return FirstCampaignBattleRuns() && tutorial != nullptr && tutorial->IsTutorialActiveOnCurrentLevel() &&
               tutorial->IsShowingModal(false);
    }

    /// Whether a reward's loot comes with the prompt that leads to the unit it names depends on what the record holds
    /// when the loot is shown, which the back end's answers can change; the player follows the prompt and comes back
    /// from the unit's profile. True when that took a step.
    static bool FollowThePromptAndComeBack() {
        if (NavigationPrompt* prompt = Menus().GetNavigationPrompt(false); prompt != nullptr && prompt->IsOpen()) {
            prompt->OnAction();
            return true;
        }
        if (UnitProfileMenu* profile = Menus().GetUnitProfileMenu(false);
            profile != nullptr && profile->IsOpen() && BattleDriver() == nullptr) {
            profile->OnBackButton();
            return true;
        }
        return false;
    }

    /// Wins the battle on screen and continues from its result to the map.
    static void WinAndReturnToTheMap() {
        // The lesson is left, as a developer's win leaves it, and its pause ends.
        Required(BattleDriver()).DismissTutorial(true);
        FrameLoop::StepSeconds(0.5f);
        Required(BattleDriver()).GetGameLogic()->CheatWin();
        // The result, and what it shows over itself first (a level-up, a first-time word), are tapped through.
        for (int tap = 0; tap < 60 && Map() == nullptr; ++tap) {
            FrameLoop::StepSeconds(1.5f);
            PostGameMenu* menu = Menus().GetPostGameMenu(false);
            LevelUpMenu* levelUp = Menus().GetLevelUpMenu(false);
            if (FollowThePromptAndComeBack() || BattleDriver() == nullptr) {
                continue;
            }
            if (menu != nullptr && menu->IsOpen() && menu->SharedContent().IsContinueAvailable()) {
                menu->Continue();
            } else if (levelUp != nullptr && levelUp->GetNode().IsActive() &&
                       levelUp->GetNode().FindDescendant("TapArea") != nullptr) {
                Required(levelUp->GetNode().FindDescendant("TapArea")->GetComponent<engine::Button>()).onClick();
            } else {
                TestInput::Click(Vector2(270, 480));
            }
        }
        ASSERT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() == nullptr && Map() != nullptr; }, 60));
    }

    /// What the return shows over the map before the map's own tutorial, a level-up or a word, is tapped away until
    /// the director shows one.
    static bool TapUntilTheDirectorShows() {
        for (int tap = 0; tap < 40; ++tap) {
            if (FrameLoop::StepUntil(
                    [] {
                        return Map() != nullptr && !Map()->FollowingDragon() && Director() != nullptr &&
                               Director()->IsShowingTutorial();
                    },
                    3)) {
                return true;
            }
            if (FollowThePromptAndComeBack() || (Map() != nullptr && Map()->FollowingDragon())) {
                continue;
            }
            if (MessagePopup* popup = Menus().GetMessagePopup(false); popup != nullptr && popup->IsOpen()) {
                popup->OnOk();
            } else if (LootOpeningMenu* loot = Menus().GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
                // A chest that the return opens over the map is opened, its creatures summoned, and left; a reward
                // claimed on the way waits for the back end's answer first, as the chest does.
                FrameLoop::StepUntil(AllSent, 30);
                TapTheWayOn();
            } else if (Menus().modalManager.IsModalVisible(nullptr)) {
                TestInput::Click(Vector2(270, 300));
            }
        }
        return false;
    }

    /// What the map shows, for a failure's message.
    static std::string WhatTheMapShows() {
        const ModalManager::LayerStack* top = Menus().modalManager.GetTopVisible();
        const AModal* shown = top != nullptr ? top->modal.Get() : nullptr;
        std::string text = "on top: " + (shown != nullptr ? shown->GetNode().Name() : std::string("nothing"));
        text += Map() == nullptr ? ", no map" : Map()->FollowingDragon() ? ", following the dragon" : ", the map";
        text += Director() == nullptr             ? ", no director"
                : Director()->IsShowingTutorial() ? ", a tutorial"
                                                  : ", no tutorial";
        return text;
    }

    std::map<std::string, int> StepsApplied() {
        const std::lock_guard lock(appliedMutex);
        return applied;
    }

    TempFolder folder;
    std::mutex appliedMutex;
    /// How often the back end applied each first-time step.
    std::map<std::string, int> applied;
    int restarts = 0;
    LocalServer server{{.dataFolder = folder.Path(),
                        .integrityText = GameEvent::IntegrityText(),
                        .packageFolder = ProjectFolders::Build() / "package",
                        .pollLimit = std::chrono::seconds(2),
                        .onEventApplied = [this](const std::string&, const GameEvent& event) {
                            if (event.gameEventType == "COMPLETE_FTUE_STEP") {
                                const auto request = FromJson<CompleteFtueStepRequestDto>(event.eventData.text);
                                const std::lock_guard lock(appliedMutex);
                                ++applied[request.ftueStep];
                            }
                        }}};
};

TEST_F(FirstTimeRoad, StartedAgainAnywhereItRepeatsNoTutorialGoesOnWithTheNextAndSendsEachStepOnce) {
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(PlayTheIntroByPointer());
    ASSERT_TRUE(FrameLoop::StepUntil(FirstBattleTeaches, 60)) << "the first battle teaches its first move";
    const std::map<std::string, int> afterTheIntro = StepsApplied();

    // Closed during the first battle: the intro does not come again, the battle's lesson does, from its start.
    RestartTheGame();
    ASSERT_TRUE(FrameLoop::StepUntil(FirstCampaignBattleRuns, 90));
    EXPECT_EQ(engine::Scene::FindComponent<IntroMain2>(), nullptr) << "the intro is not played again";
    EXPECT_TRUE(FrameLoop::StepUntil(FirstBattleTeaches, 60)) << "the unfinished lesson is taught again";

    // Won, the map's intro follows the dragon once, and then its first tutorial points the way.
    WinAndReturnToTheMap();
    ASSERT_TRUE(TapUntilTheDirectorShows()) << "the map shows its first tutorial; " << WhatTheMapShows();
    EXPECT_TRUE(Ftue().IsStepCompleted(FtueStep::FollowedDragonOnMap));
    const WorldFtueTutorialManager::TutorialState firstOnTheMap = Required(Director()).GetTutorialState();

    // Closed on the map: the dragon does not fly again, and the map's tutorials go on where they were.
    RestartTheGame();
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Map() != nullptr; }, 90));
    EXPECT_FALSE(Required(Map()).FollowingDragon()) << "the dragon's flight is not shown again";
    EXPECT_EQ(engine::Scene::FindComponent<IntroMain2>(), nullptr);
    ASSERT_TRUE(TapUntilTheDirectorShows()) << WhatTheMapShows();
    EXPECT_EQ(Required(Director()).GetTutorialState(), firstOnTheMap)
        << "the tutorial that was not yet followed shows again, and none before it";

    // Closed once more right away: nothing new is sent, nothing is sent twice.
    const std::map<std::string, int> beforeTheLast = StepsApplied();
    RestartTheGame();
    ASSERT_TRUE(FrameLoop::StepUntil([] { return Map() != nullptr; }, 90));
    ASSERT_TRUE(TapUntilTheDirectorShows()) << WhatTheMapShows();
    ASSERT_TRUE(FrameLoop::StepUntil(AllSent, 30));

    const std::map<std::string, int> steps = StepsApplied();
    EXPECT_EQ(steps, beforeTheLast) << "a start on the same road sends no step again";
    EXPECT_GT(steps.size(), afterTheIntro.size()) << "the road completed steps after the intro";
    EXPECT_TRUE(steps.contains(std::string(EnumName(FtueStep::FollowedDragonOnMap))));
    for (const auto& [step, count] : steps) {
        EXPECT_EQ(count, 1) << step << " reached the back end more than once";
    }
    EXPECT_EQ(restarts, 3);
}

}  // namespace
}  // namespace grix
