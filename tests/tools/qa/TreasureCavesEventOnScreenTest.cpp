#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/treasurecaves/logic/TreasureCavesLiveEventProgression.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesPanels.h"
#include "features/units/logic/UnitProgression.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "settings/Settings.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

using OnScreen::FindShown;
using OnScreen::kWaitSeconds;
using OnScreen::Tap;

/// The value text of a cave's bar on the event's screen.
std::string BarText(const TreasureCavesLiveMenu& menu, size_t cave) {
    if (cave >= menu.GetSets().size() || menu.GetSets()[cave] == nullptr) {
        return "";
    }
    const ProgressBar2* bar = menu.GetSets()[cave]->GetProgressBar();
    return bar != nullptr && bar->progressText ? bar->progressText->Text() : std::string();
}

// The caves event as a player meets it against the back end, a find short of its first cave's need: the event's Dig
// leads through the pre-game screen to a battle that the player's bot plays on screen to its end, and back on the
// event's screen the first cave, once its finds are in, fills its bar to the end and levels up, and the second cave
// becomes the one to dig, on the device and on the back end.
TEST(TreasureCavesEventOnScreen, ACaveFilledLevelsItsBarUpAndMovesTheEventOnToTheNextCave) {
    OnScreenClient onScreen;
    ASSERT_TRUE(onScreen.Start());
    QaClient& client = onScreen.Client();
    ScreenSampleContext context = client.Context();
    // The event's screen shows its developers' key in cheat mode.
    if (context.client.settings != nullptr) {
        context.client.settings->SetCheatMode(true);
    }
    MenuSystems& menus = client.Menus();
    UserProgression& progression = client.Progression();
    UserProgressionData& player = progression.userProgressionData;
    const auto settled = [&] { return onScreen.Settled(); };

    // The events open once the first world's boss has fallen.
    std::vector<const LocationConfig*> won;
    for (const std::string_view id :
         {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030", "world1_ms_0040", "world1_ms_0050", "world1_ms_0060"}) {
        won.push_back(&SampleData::Location(context, id));
    }
    SampleData::WinPlaces(context, won);
    SampleData::StartUnitsInLineup(context, *SampleData::CampaignEncounter(context, *won.front()));
    QaClient::StepSeconds(2);
    ASSERT_TRUE(client.AnswerArrival());
    const int errorsBefore = client.ErrorCount();

    const std::shared_ptr<LiveEventProgressionData> started = SampleData::RunningTreasureCavesEvent(context);
    ASSERT_NE(started, nullptr);
    const std::string id = started->liveEventId;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const auto held = player.liveEvents.GetLiveEvent(id, false);
            return held != nullptr && held->started && held->treasureCavesEvent.has_value();
        },
        kWaitSeconds));
    std::shared_ptr<LiveEventProgressionData> event = player.liveEvents.GetLiveEvent(id, false);
    ASSERT_GE(event->treasureCavesEvent->numNeeded.size(), 2u) << "the event has a cave after its first";
    // The player's strongest creatures stand in the event's line-up, as its auto-pick would put them.
    if (const std::shared_ptr<Encounter> encounter = player.liveEvents.CreateEncounter(event.get(), 0)) {
        progression.unitProgression->SetLineup(
            UnitUtils::GetMostPowerfulLineup(&encounter->simpleLineupRestriction, context.content, player,
                                             encounter.get(), nullptr),
            event.get(), *encounter);
    }
    const int need = event->treasureCavesEvent->numNeeded[0];
    TreasureCavesLiveEventProgression(progression).Cheat_SetData(*event, 0, need - 1);
    ASSERT_TRUE(settled());

    // The event's screen, looked at once on its first cave.
    GameModesMenu* play = menus.MainNavigationMenus()->GetPlayArea();
    ASSERT_NE(play, nullptr);
    const auto screen = [&menus]() -> TreasureCavesLiveMenu* {
        TreasureCavesLiveMenu* menu = menus.GetTreasureCavesLiveMenu(false);
        return menu != nullptr && menu->IsOpen() ? menu : nullptr;
    };
    play->ToTreasureCavesLive();
    ASSERT_TRUE(QaClient::StepUntil([&] { return screen() != nullptr; }, kWaitSeconds));
    QaClient::StepSeconds(2);
    ASSERT_EQ(screen()->GetVisibleEncounterIndex(), 0);

    // Dig, Play, and the battle played by the player's bot to its end.
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const PreGameMenu* preGame = menus.GetPreGameMenu(false);
            if (preGame != nullptr && preGame->IsOpen()) {
                return true;
            }
            if (screen() != nullptr) {
                Tap(FindShown(screen()->GetNode(), "Dig"));
            }
            QaClient::StepSeconds(1);
            return false;
        },
        kWaitSeconds));
    QaClient::StepSeconds(1.5f);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            if (QaBattle::RunningBattle() != nullptr) {
                return true;
            }
            if (const PreGameMenu* preGame = menus.GetPreGameMenu(false); preGame != nullptr && preGame->IsOpen()) {
                Tap(FindShown(preGame->GetNode(), "PlayButton"));
            } else if (!engine::Scene::FindComponents<Main>().empty()) {
                // The battle's intro waits for a tap.
                ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
            }
            QaClient::StepSeconds(1);
            return QaBattle::RunningBattle() != nullptr;
        },
        kWaitSeconds * 2));
    Main* main = engine::Scene::FindComponent<Main>();
    ASSERT_NE(main, nullptr);
    const GameConfig& content = *client.Root().gameConfig;
    if (!content.gameSpeeds.empty()) {
        QaBattle::RunningBattle()->UpdateGameSpeed(static_cast<int>(content.gameSpeeds.size()) - 1);
    }
    main->StartOrToggleBot(nullptr, false);
    const auto postGameOpen = [&menus] {
        const PostGameMenu* menu = menus.GetPostGameMenu(false);
        return menu != nullptr && menu->IsOpen(false);
    };
    // The battle is drawn as a device draws it, no frame ahead of real time: the back end holds its report's turns to
    // the time since its start, and a battle that lasts its ten turns takes that long on a device too.
    ASSERT_TRUE(QaClient::StepUntilInRealTime(
        [&] {
            QaBattle::ReadLessons();
            return postGameOpen();
        },
        kWaitSeconds * 20))
        << "the battle did not end";
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            OnScreen::TapPastThePostGame(menus);
            QaClient::StepSeconds(0.5f);
            return QaBattle::RunningBattle() == nullptr && QaClient::IsOnTheMap();
        },
        kWaitSeconds * 2))
        << "the map did not come back after the post-game over " << OnScreen::OpenScreens(menus);
    ASSERT_TRUE(settled());
    event = player.liveEvents.GetLiveEvent(id, false);
    ASSERT_NE(event, nullptr);
    const int found = event->treasureCavesEvent->encounterIndex == 0 ? event->treasureCavesEvent->numCollected : need;

    // The event's screen again. What the fight found is counted in; while the cave still lacks finds, the developers'
    // key of the screen brings the rest, and the first cave's bar fills to its end and levels up, then the second is
    // the one to dig.
    play->ToTreasureCavesLive();
    ASSERT_TRUE(QaClient::StepUntil([&] { return screen() != nullptr; }, kWaitSeconds));
    if (found < need) {
        ASSERT_TRUE(QaClient::StepUntil([&] { return Tap(FindShown(screen()->GetNode(), "More")); }, kWaitSeconds))
            << "no developers' key on the event's screen";
    }
    const std::string full = std::to_string(need) + "/" + std::to_string(need);
    bool filled = false;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const TreasureCavesLiveMenu* shown = screen();
            if (shown == nullptr) {
                return false;
            }
            filled = filled || BarText(*shown, 0).starts_with(full);
            QaClient::Frame();
            return shown->GetVisibleEncounterIndex() == 1;
        },
        kWaitSeconds))
        << "the screen stays on the first cave";
    EXPECT_TRUE(filled) << "the first cave's bar never showed " << full;
    QaClient::StepSeconds(1);
    ASSERT_NE(screen(), nullptr);
    const TreasureCavesLiveMenu& after = *screen();
    ASSERT_GE(after.GetSets().size(), 2u);
    EXPECT_TRUE(after.GetSets()[0]->completedRoot->IsActive()) << "the first cave is dug out";
    EXPECT_TRUE(after.GetSets()[1]->currentSetRoot->IsActive()) << "the second cave is the one to dig";
    EXPECT_NE(FindShown(after.GetSets()[1]->GetNode(), "Dig"), nullptr);

    ASSERT_TRUE(settled());
    ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
    event = player.liveEvents.GetLiveEvent(id, false);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->treasureCavesEvent->encounterIndex, 1) << "the back end's event is on its second cave";

    const std::vector<std::string> errors = client.ErrorsSince(errorsBefore);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace grix
