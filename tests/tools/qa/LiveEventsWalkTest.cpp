#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/GrixAssetBundles.h"
#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/SceneLoader.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/LiveEventPopup.h"
#include "features/liveevents/screens/PostGameBossArenaContent.h"
#include "features/liveevents/screens/PostGameTreasureCavesEventContent.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverview.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverviewElement.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/liveevents/screens/festival/FestivalOverviewMenu.h"
#include "features/liveevents/screens/treasurehunt/PostGameTreasureHuntContent.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/quests/screens/QuestElement.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestsTab.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/IClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/engine/TestInput.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/FestivalPhases.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// A back end of its own, in `folder`, that honours the developers' cheats: the walks start events and travel in time
/// on it as the developers' menu does.
LocalServer::Options BackEndWithCheats(const TempFolder& folder) {
    return {.dataFolder = folder.Path(),
            .integrityText = GameEvent::IntegrityText(),
            .packageFolder = ProjectFolders::Build() / "package",
            .pollLimit = std::chrono::seconds(2),
            .allowCheats = true};
}

/// Taps the named button under the node, as a player's finger would; false when it is not on the screen.
bool TapOn(const Node& screen, std::string_view button) {
    const Node* node = screen.FindDescendant(button);
    return node != nullptr && node->IsActiveInHierarchy() && OnScreen::TapInView(*node);
}

using OnScreen::FindShown;

/// The started game past its first battles, on the map with its arrival answered; the lessons off, whose popups
/// would stand over the events' screens, which the director's own tests show them on. False when the map did not come.
bool OnTheMapWithoutLessons(QaClient& client) {
    if (!client.Start() || !client.WaitForTheMap() || !client.AnswerArrival()) {
        return false;
    }
    ScreenSampleContext context = client.Context();
    if (context.client.settings != nullptr) {
        context.client.settings->SetDisableTutorials(true);
    }
    return true;
}

/// Taps the shown node of that name under the screen; false when none is shown or its button takes no tap.
bool TapShown(const Node& screen, std::string_view name) {
    return OnScreen::Tap(FindShown(screen, name));
}

template <class Content>
bool Shows(const AModal* screen) {
    const Content* content = screen != nullptr ? screen->GetNode().GetComponentInChildren<Content>() : nullptr;
    return content != nullptr && content->GetNode().IsActiveInHierarchy();
}

/// What one event battle showed on its way from the pre-game screen back to the map.
struct EventBattle {
    bool preGameShown = false;
    bool preGameContent = false;
    bool started = false;
    bool postGameShown = false;
    bool postGameContent = false;
    bool backOnTheMap = false;
    int wins = 0;
    /// The screens open where a step did not come, for the failure to name.
    std::string openAtFault;
};

using OnScreen::OpenScreens;

/// Plays the pre-game screen's battle as a player does: Play, the win key while the battle runs
/// (its lessons read), then the post-game screens tapped through until the map shows again, `onTheWayBack` looking on
/// at each step of that way when given. The contents say which of the mode's blocks each screen must show.
EventBattle PlayFromThePreGame(MenuSystems& menus, const std::function<bool(const PreGameMenu&)>& preGameContent,
                               const std::function<bool(const PostGameMenu&)>& postGameContent,
                               const std::function<int()> wins, const std::function<void()>& onTheWayBack) {
    EventBattle battle;
    const int winsBefore = wins();
    const auto preGameOpen = [&menus] {
        const PreGameMenu* menu = menus.GetPreGameMenu(false);
        return menu != nullptr && menu->IsOpen();
    };
    battle.preGameShown = QaClient::StepUntil(preGameOpen, kPatience);
    battle.openAtFault = OpenScreens(menus);
    if (!battle.preGameShown) {
        return battle;
    }
    QaClient::StepSeconds(1.5f);
    battle.preGameContent = preGameContent(*menus.GetPreGameMenu(false));
    // Play takes a tap once the screen has settled; it is tapped until the battle comes.
    bool tapped = false;
    battle.started = QaClient::StepUntil(
        [&] {
            if (const PreGameMenu* preGame = menus.GetPreGameMenu(false); preGame != nullptr && preGame->IsOpen()) {
                tapped = TapShown(preGame->GetNode(), "PlayButton") || tapped;
            }
            QaClient::StepSeconds(1);
            return QaBattle::RunningBattle() != nullptr;
        },
        kPatience);
    battle.openAtFault = OpenScreens(menus) + fmt::format("(play tapped {})", tapped);
    if (const PreGameMenu* preGame = menus.GetPreGameMenu(false); !battle.started && preGame != nullptr) {
        for (const engine::Button* control : preGame->GetNode().GetComponentsInChildren<engine::Button>()) {
            if (control->GetNode().IsActiveInHierarchy()) {
                battle.openAtFault += fmt::format(" {}:{}", control->GetNode().Name(), control->IsInteractable());
            }
        }
        battle.openAtFault += FindShown(preGame->GetNode(), "ChooseLineup") != nullptr ? " choose-lineup" : "";
    }
    if (!battle.started) {
        return battle;
    }
    const auto postGameOpen = [&menus] {
        const PostGameMenu* menu = menus.GetPostGameMenu(false);
        return menu != nullptr && menu->IsOpen(false);
    };
    battle.postGameShown = QaBattle::WinOnScreen(postGameOpen);
    battle.openAtFault = OpenScreens(menus);
    if (!battle.postGameShown) {
        return battle;
    }
    QaClient::StepSeconds(2);
    battle.postGameContent = postGameOpen() && postGameContent(*menus.GetPostGameMenu(false));
    battle.backOnTheMap = QaClient::StepUntil(
        [&] {
            OnScreen::TapPastThePostGame(menus);
            QaClient::StepSeconds(0.5f);
            if (onTheWayBack) {
                onTheWayBack();
            }
            return QaBattle::RunningBattle() == nullptr && QaClient::IsOnTheMap();
        },
        kPatience * 2);
    QaClient::StepUntil([&] { return wins() > winsBefore; }, kPatience);
    battle.wins = wins() - winsBefore;
    return battle;
}

/// A run of the config from an hour ago for a day, started on the back end by the developers' cheat as an event
/// that only developers start; null when the device does not come to hold it.
std::shared_ptr<LiveEventProgressionData> StartOnTheBackEnd(UserProgression& progression, const std::string& configId) {
    const DateTime now = TimeManager::ServerTimeUtc();
    // Shared with the answer, which may come after this has given up on it.
    const auto liveEventId = std::make_shared<std::string>();
    progression.liveEventsProgression->Cheat_StartLiveEvent(
        configId, "", now - TimeSpan::FromHours(1), now + TimeSpan::FromDays(1),
        [liveEventId](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError&) {
            *liveEventId = answer ? answer->liveEventId : "-";
        });
    const LiveEventsProgressionData& events = progression.userProgressionData.liveEvents;
    QaClient::StepUntil([&] { return !liveEventId->empty() && events.GetLiveEvent(*liveEventId, false) != nullptr; },
                        kPatience);
    return liveEventId->empty() ? nullptr : events.GetLiveEvent(*liveEventId, false);
}

/// The hero raised to the level at which the boss arena's location opens, which the festival's bosses are fought in
/// too: below it the location is not reached and Play stays shut.
void RaiseTheHeroToTheArenasLevel(UserProgression& progression) {
    const int arenaLevel = progression.gameConfig.standardLocations.bossEvent->unlockCriteria->minHeroLevel;
    if (progression.userProgressionData.hero.level < arenaLevel) {
        progression.heroProgression->Cheat_SetHeroLevel(arenaLevel);
        QaClient::StepUntil([&] { return progression.userProgressionData.hero.level >= arenaLevel; }, kPatience);
    }
}

/// The popups that the map shows by itself (the day's login bonus that a new level brings), closed by the back key.
void ClosePopups(MenuSystems& menus) {
    for (int press = 0; press < 4 && OpenScreens(menus).find("Popup") != std::string::npos; ++press) {
        TestInput::PressKey(engine::KeyCode::Escape);
        QaClient::StepSeconds(1);
    }
}

/// The map's lesson of the moment, such as the one that a new week's bounty event brings, read to its end as the
/// player would: it holds back every popup until it is done.
std::string ReadTheMapsLesson(MenuSystems& menus) {
    WorldMenu* shell = menus.worldMenu != nullptr ? menus.worldMenu->GetOrCreate(false) : nullptr;
    WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    if (director != nullptr && director->IsShowingTutorial()) {
        const std::string read = EnumName(director->GetTutorialState());
        director->CompleteCurrentTutorial();
        return read;
    }
    return {};
}

/// The arena's page of the festival's grounds when it shows.
const FestivalBossArenaOverviewMenu* ArenaPage(MenuSystems& menus) {
    const FestivalGroundsMenu* grounds = menus.GetFestivalGroundsMenu(false);
    const FestivalBossArenaOverviewContainer* arena =
        grounds != nullptr && grounds->IsOpen() ? grounds->GetBossArena() : nullptr;
    return arena != nullptr ? arena->CurrentPage() : nullptr;
}

/// The grounds opened from the game-modes screen and the first phase's first world tapped, which opens its arena, as a
/// player taps again a button that was still coming in; empty once the arena shows a boss to fight, else what did not
/// come.
std::string OpenTheFirstArena(MenuSystems& menus, GameModesMenu& play,
                              const std::shared_ptr<LiveEventProgressionData>& festival) {
    play.ToEventOverview(festival);
    const auto grounds = [&menus]() -> const FestivalGroundsMenu* {
        const FestivalGroundsMenu* menu = menus.GetFestivalGroundsMenu(false);
        return menu != nullptr && menu->IsOpen() ? menu : nullptr;
    };
    if (!QaClient::StepUntil([&grounds] { return grounds() != nullptr; }, kPatience)) {
        return "(the grounds did not open)";
    }
    int taps = 0;
    const bool arenaShown = QaClient::StepUntil(
        [&] {
            const FestivalGroundsMenu* menu = grounds();
            if (menu == nullptr || menu->IsBossArenaActive()) {
                return menu != nullptr;
            }
            if (const Node* worlds = FindShown(menu->GetNode(), "Worlds"); worlds != nullptr) {
                taps += TapShown(*worlds, "Button") ? 1 : 0;
            }
            QaClient::StepSeconds(0.5f);
            return false;
        },
        kPatience);
    if (!arenaShown) {
        return fmt::format("(the first world's arena did not open, tapped {})", taps);
    }
    const bool bossShown = QaClient::StepUntil(
        [&menus] {
            const FestivalBossArenaOverviewMenu* page = ArenaPage(menus);
            return page != nullptr && page->ActiveElementIndex() >= 0 &&
                   page->ActiveElementIndex() < static_cast<int>(page->Elements().size());
        },
        kPatience);
    return bossShown ? "" : "(the arena showed no boss to fight)";
}

/// Starts the client and brings it to the map with the events open to its player (once the first world's boss has
/// fallen) and the tutorials off: whether it stands there.
bool StartWithTheEventsOpen(QaClient& client) {
    if (!OnTheMapWithoutLessons(client)) {
        return false;
    }
    ScreenSampleContext context = client.Context();
    SampleData::ReachTheEvents(context);
    QaClient::StepSeconds(2);
    return client.AnswerArrival();
}

/// The developers' time travel by that span, on the device and on the back end.
void TravelBy(UserProgression& progression, TimeSpan span) {
    DebugProgressionData& debug = progression.userProgressionData.debug;
    debug.offsetBySeconds += static_cast<int64_t>(span.TotalSeconds());
    debug.UpdateTimeTravel();
    progression.gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                    debug.timeScaleStartOn, debug.timeScale, debug.autoMigrateOffers);
}

/// What the game loads once in a run of the program, forgotten once its client is gone, so that the next client opens
/// the game as the player who opens it again finds it.
void ForgetTheGamesRun() {
    SceneLoader::Reset();
    Loader::Reset();
    GrixAssetBundles::Reset();
    HeadlessGlobals::Reset();
    GrixAssets::Shutdown();
}

/// The developers' time travel to an hour into the boss arena's next weekly run, which starts on Wednesdays, on the
/// device and on the back end; the run as the device comes to hold it.
std::shared_ptr<LiveEventProgressionData> TravelToTheNextBossArena(UserProgression& progression) {
    RaiseTheHeroToTheArenasLevel(progression);
    const DateTime firstStart(2024, 1, 3, 0, 0, 0);
    const TimeSpan week = TimeSpan::FromDays(7);
    const DateTime now = TimeManager::ServerTimeUtc();
    const int64_t weeks = static_cast<int64_t>((now - firstStart).TotalDays() / 7) + 1;
    const DateTime nextStart = firstStart + TimeSpan::FromTicks(week.Ticks() * weeks);
    TravelBy(progression, nextStart + TimeSpan::FromHours(1) - now);
    const LiveEventsProgressionData& events = progression.userProgressionData.liveEvents;
    const auto next = [&events, nextStart] {
        for (const std::shared_ptr<LiveEventProgressionData>& event : events.liveEvents) {
            if (event != nullptr && event->type == LiveEventType::BossArena && event->activeTimeSlot &&
                event->activeTimeSlot->start == nextStart) {
                return event;
            }
        }
        return std::shared_ptr<LiveEventProgressionData>();
    };
    QaClient::StepUntil([&next] { return next() != nullptr; }, kPatience);
    return next();
}

/// The wins of the event's first encounter, as the player's record holds them after the back end's answers.
int WinsOf(const UserProgressionData& player, const std::string& liveEventId) {
    const std::shared_ptr<LiveEventProgressionData> event = player.liveEvents.GetLiveEvent(liveEventId, false);
    return event != nullptr && !event->encounters.empty() ? event->encounters.front()->numCompleted : 0;
}

/// Each event's battle against the back end, played by taps from where the player starts it (the boss arena's Fight,
/// the caves event's Dig, the map's hunt and rainbow places) through its pre-game screen with the event's block, the
/// battle, won, and the post-game screen with its block, back to the map; the back end counts the win. Walks the one
/// named event.
void WalkTheEvent(const std::string& only) {
    TempFolder folder;
    LocalServer server(BackEndWithCheats(folder));
    server.Start();

    struct Walked {
        std::string name;
        bool eventRuns = false;
        EventBattle battle;
    };
    std::vector<Walked> walked;
    bool onTheMap = false;
    std::string arenaRows;
    // The festival boss's card, where it stood; whether it shows the boss beaten, and the next boss's card open to
    // fight in the arena.
    int bossCard = -1;
    bool bossBeatenShown = false;
    bool nextBossOpened = false;
    std::string afterTheFight;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = OnTheMapWithoutLessons(client);
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        UserProgressionData& player = client.Progression().userProgressionData;
        GameModesMenu* play = onTheMap ? menus.MainNavigationMenus()->GetPlayArea() : nullptr;
        if (play != nullptr) {
            // The events open once the first world's boss has fallen.
            SampleData::ReachTheEvents(context);
            SampleData::StartUnitsInLineup(
                context, *SampleData::CampaignEncounter(context, SampleData::Location(context, "world1_ms_0010")));
            // The world's end is told over the map; the player reads it and closes it.
            QaClient::StepSeconds(2);
            onTheMap = client.AnswerArrival();
        }
        std::function<void()> onTheWayBack;
        const auto run = [&](const std::string& name, std::shared_ptr<LiveEventProgressionData> event,
                             const std::function<void(const std::shared_ptr<LiveEventProgressionData>&)>& open,
                             const std::function<bool(const PreGameMenu&)>& preGame,
                             const std::function<bool(const PostGameMenu&)>& postGame) {
            if (name != only) {
                return;
            }
            Walked& walk = walked.emplace_back(Walked{.name = name, .eventRuns = event != nullptr});
            if (event == nullptr || play == nullptr) {
                return;
            }
            const std::string id = event->liveEventId;
            QaClient::StepUntil(
                [&player, &id] {
                    const auto held = player.liveEvents.GetLiveEvent(id, false);
                    return held != nullptr && held->started;
                },
                kPatience);
            // The player's strongest creatures stand in the event's line-up, as its auto-pick would put them.
            const std::shared_ptr<LiveEventProgressionData> held = player.liveEvents.GetLiveEvent(id, false);
            if (held != nullptr) {
                if (const std::shared_ptr<Encounter> encounter = player.liveEvents.CreateEncounter(held.get(), 0)) {
                    UserProgression& progression = client.Progression();
                    progression.unitProgression->SetLineup(
                        UnitUtils::GetMostPowerfulLineup(&encounter->simpleLineupRestriction, context.content, player,
                                                         encounter.get(), nullptr),
                        held.get(), *encounter);
                }
            }
            open(held);
            walk.battle = PlayFromThePreGame(
                menus, preGame, postGame, [&player, id] { return WinsOf(player, id); }, onTheWayBack);
            // Back on the map whatever the battle did, for the next event.
            for (int press = 0; press < 4 && !QaClient::IsOnTheMap(); ++press) {
                TestInput::PressKey(engine::KeyCode::Escape);
                QaClient::StepSeconds(1);
            }
        };
        const auto onTheMapPlace = [&menus](const std::shared_ptr<LiveEventProgressionData>& event) {
            // The run's announcement, which shows as it arrives, is closed first.
            QaClient::StepSeconds(2);
            ClosePopups(menus);
            // The place's marker leads here when tapped; the map's drag to bring it into view is the tour's.
            for (WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
                if (event != nullptr && event->location != nullptr) {
                    map->ShowPreGame(*event->location);
                    return;
                }
            }
        };

        run(
            // The week's run has left its first boss behind by now: the player travels to an hour into the next.
            "boss arena", onTheMap && only == "boss arena" ? TravelToTheNextBossArena(client.Progression()) : nullptr,
            [&](const std::shared_ptr<LiveEventProgressionData>&) {
                // The level brings the daily login bonus, whose popup is closed first.
                ClosePopups(menus);
                play->ToBossEvent();
                QaClient::StepUntil(
                    [&menus] {
                        const BossEventMenu* menu = menus.GetBossEventMenu(false);
                        return menu != nullptr && menu->IsOpen();
                    },
                    kPatience);
                QaClient::StepUntil(
                    [&menus] {
                        const BossEventMenu* menu = menus.GetBossEventMenu(false);
                        return menu != nullptr && FindShown(menu->GetNode(), "Go") != nullptr;
                    },
                    kPatience);
                if (const BossEventMenu* menu = menus.GetBossEventMenu(false)) {
                    // Read before the taps, after which the arena's nodes may be gone.
                    const Node* go = FindShown(menu->GetNode(), "Go");
                    const engine::Button* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
                    const bool goShown = go != nullptr;
                    const bool goTakesTaps = button != nullptr && button->IsInteractable();
                    for (const BossEventElement* row : menu->GetNode().GetComponentsInChildren<BossEventElement>()) {
                        for (const char* group : {"Active", "NotReached", "Failed", "Completed"}) {
                            if (FindShown(row->GetNode(), group) != nullptr) {
                                arenaRows += std::string(group) + " ";
                            }
                        }
                        if (const Node* locked = FindShown(row->GetNode(), "Locked")) {
                            if (const auto* label = locked->GetComponent<engine::Label>()) {
                                arenaRows += "[" + label->Text() + "] ";
                            }
                        }
                    }
                    // The arena scrolls its active boss into view as it opens: Fight is tapped until the pre-game
                    // screen comes, as a player taps again a button that was still moving.
                    int taps = 0;
                    QaClient::StepUntil(
                        [&] {
                            const PreGameMenu* preGame = menus.GetPreGameMenu(false);
                            if (preGame != nullptr && preGame->IsOpen()) {
                                return true;
                            }
                            if (const BossEventMenu* arena = menus.GetBossEventMenu(false); arena != nullptr) {
                                taps += TapShown(arena->GetNode(), "Go") ? 1 : 0;
                            }
                            QaClient::StepSeconds(1);
                            return false;
                        },
                        kPatience);
                    arenaRows += fmt::format("(go {} {} tapped {})", goShown, goTakesTaps, taps);
                }
            },
            [](const PreGameMenu& menu) {
                return menu.GetNode().FindDescendant("BossArenaContent")->IsActiveInHierarchy();
            },
            [&menus](const PostGameMenu&) { return Shows<PostGameBossArenaContent>(menus.GetPostGameMenu(false)); });
        run(
            "treasure hunt",
            onTheMap && only == "treasure hunt"
                ? StartOnTheBackEnd(client.Progression(), "eventconfig_treasurehunt_rare_w1_0120")
                : nullptr,
            onTheMapPlace, [](const PreGameMenu& menu) { return menu.GetTreasureHuntContent() != nullptr; },
            [&menus](const PostGameMenu&) {
                return Shows<PostgameMenu::TreasureHuntContent>(menus.GetPostGameMenu(false));
            });
        run(
            "rainbow event",
            onTheMap && only == "rainbow event" ? StartOnTheBackEnd(client.Progression(), "eventconfig_rainbow")
                                                : nullptr,
            onTheMapPlace, [](const PreGameMenu& menu) { return menu.GetRainbowEventContent() != nullptr; },
            // The rift's post-game block is its trolls' crests.
            [&menus](const PostGameMenu&) { return Shows<RainbowCrests>(menus.GetPostGameMenu(false)); });
        const std::shared_ptr<LiveEventProgressionData> festival =
            onTheMap && only == "festival boss" ? SampleData::RunningFestival(context) : nullptr;
        if (festival != nullptr) {
            // On the way back from the fight: the claims that the arena offers (the milestones that the boss's points
            // reached, the boss's defeat reward) are taken and their chests opened, and the arena is watched as its
            // cards show the boss beaten and the next one open.
            onTheWayBack = [&] {
                if (const ClaimRewardPopup* claim = menus.GetClaimDailyRewardPopup(false);
                    claim != nullptr && claim->IsOpen()) {
                    TapShown(claim->GetNode(), "ClaimButton");
                    QaClient::StepSeconds(1);
                } else if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                           loot != nullptr && loot->IsOpen()) {
                    ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                    QaClient::StepSeconds(0.5f);
                }
                const FestivalBossArenaOverviewMenu* page = ArenaPage(menus);
                if (page == nullptr || bossCard < 0 || bossCard >= static_cast<int>(page->Elements().size())) {
                    return;
                }
                const FestivalBossArenaOverviewElement& card = *page->Elements()[static_cast<size_t>(bossCard)];
                const auto& beaten = card.GetBossViewData();
                bossBeatenShown =
                    beaten != nullptr && beaten->activeLevel != nullptr && beaten->activeLevel->isCompleted;
                const int active = page->ActiveElementIndex();
                if (active >= 0 && active < static_cast<int>(page->Elements().size()) && active != bossCard) {
                    const auto& next = page->Elements()[static_cast<size_t>(active)]->GetBossViewData();
                    nextBossOpened = next != nullptr && next->isUnlocked && next->activeLevel != nullptr &&
                                     !next->activeLevel->isCompleted;
                }
            };
        }
        run(
            "festival boss", festival != nullptr ? FirstPhaseOf(player, *festival) : nullptr,
            [&](const std::shared_ptr<LiveEventProgressionData>&) {
                // The festival's start popup and the new level's login bonus, which comes a moment after the level,
                // are closed first.
                RaiseTheHeroToTheArenasLevel(client.Progression());
                QaClient::StepSeconds(3);
                ClosePopups(menus);
                arenaRows = OpenTheFirstArena(menus, *play, festival);
                if (!arenaRows.empty()) {
                    return;
                }
                QaClient::StepSeconds(2);
                ClosePopups(menus);
                const FestivalBossArenaOverviewMenu* page = ArenaPage(menus);
                if (page == nullptr || page->ActiveElementIndex() < 0) {
                    arenaRows = "(the arena left)";
                    return;
                }
                bossCard = page->ActiveElementIndex();
                // The arena scrolls its active boss into view as it opens: Go is tapped until the pre-game screen
                // comes, as a player taps again a button that was still moving.
                int taps = 0;
                QaClient::StepUntil(
                    [&] {
                        const PreGameMenu* preGame = menus.GetPreGameMenu(false);
                        if (preGame != nullptr && preGame->IsOpen()) {
                            return true;
                        }
                        const FestivalBossArenaOverviewMenu* shown = ArenaPage(menus);
                        if (shown != nullptr && bossCard < static_cast<int>(shown->Elements().size())) {
                            taps += TapShown(shown->Elements()[static_cast<size_t>(bossCard)]->GetNode(), "Go") ? 1 : 0;
                        }
                        QaClient::StepSeconds(1);
                        return false;
                    },
                    kPatience);
                arenaRows = fmt::format("(go tapped {})", taps);
            },
            [](const PreGameMenu& menu) {
                return menu.GetNode().FindDescendant("BossArenaContent")->IsActiveInHierarchy();
            },
            [](const PostGameMenu&) { return true; });
        if (festival != nullptr && play != nullptr && bossCard >= 0) {
            // The arena shows again once the battle is over, and plays its sequence.
            QaClient::StepUntil(
                [&] {
                    onTheWayBack();
                    return bossBeatenShown && nextBossOpened;
                },
                kPatience);
            afterTheFight = OpenScreens(menus);
        }
        run(
            "caves event", onTheMap && only == "caves event" ? SampleData::RunningTreasureCavesEvent(context) : nullptr,
            [&](const std::shared_ptr<LiveEventProgressionData>&) {
                play->ToTreasureCavesLive();
                QaClient::StepUntil(
                    [&menus] {
                        const TreasureCavesLiveMenu* menu = menus.GetTreasureCavesLiveMenu(false);
                        return menu != nullptr && menu->IsOpen();
                    },
                    kPatience);
                QaClient::StepSeconds(1);
                if (const TreasureCavesLiveMenu* menu = menus.GetTreasureCavesLiveMenu(false)) {
                    TapShown(menu->GetNode(), "Dig");
                }
            },
            [](const PreGameMenu& menu) {
                return menu.GetNode().FindDescendant("TreasureCavesEventContent")->IsActiveInHierarchy();
            },
            [&menus](const PostGameMenu&) {
                return Shows<PostGameTreasureCavesEventContent>(menus.GetPostGameMenu(false));
            });
    }
    server.Stop();
    ASSERT_TRUE(onTheMap);
    for (const Walked& walk : walked) {
        SCOPED_TRACE(walk.name + ", open: " + walk.battle.openAtFault + arenaRows);
        ASSERT_TRUE(walk.eventRuns);
        EXPECT_TRUE(walk.battle.preGameShown);
        EXPECT_TRUE(walk.battle.preGameContent) << "the pre-game screen shows the event's block";
        EXPECT_TRUE(walk.battle.started) << "Play starts the battle";
        EXPECT_TRUE(walk.battle.postGameShown) << "the won battle ends on the post-game screen";
        EXPECT_TRUE(walk.battle.postGameContent) << "which shows the event's block";
        EXPECT_TRUE(walk.battle.backOnTheMap);
        EXPECT_EQ(walk.battle.wins, 1) << "the back end counts the win once";
    }
    EXPECT_FALSE(TestLog::Contains("Server had item")) << "the two sides spent the same spells";
    if (only == "festival boss") {
        SCOPED_TRACE("after the fight: " + afterTheFight);
        EXPECT_TRUE(bossBeatenShown) << "the boss's card shows it beaten";
        EXPECT_TRUE(nextBossOpened) << "the win opens the next boss, whose card the arena moves on to";
    }
}

TEST(LiveEventsWalk, TheBossArenasFightOfItsFirstBossGoesThroughItsPreGameAndBattleToItsPostGame) {
    WalkTheEvent("boss arena");
}

TEST(LiveEventsWalk, ATreasureHuntsPlaceGoesThroughItsPreGameAndBattleToItsPostGame) {
    WalkTheEvent("treasure hunt");
}

TEST(LiveEventsWalk, ARainbowEventsPlaceGoesThroughItsPreGameAndBattleToItsPostGame) {
    WalkTheEvent("rainbow event");
}

// The first boss of the festival's first phase, fought from its card in the arena: back in the arena its card shows
// it beaten and the next boss, which the win opens, is the one to fight.
TEST(LiveEventsWalk, AFestivalBossFoughtFromItsCardIsBeatenAndTheArenaMovesOnToTheBossItsWinOpened) {
    WalkTheEvent("festival boss");
}

TEST(LiveEventsWalk, TheCavesEventsDigGoesThroughItsPreGameAndBattleToItsPostGame) {
    WalkTheEvent("caves event");
}

/// The festival that a developer starts for the walks (as the tour and the screens' samples do), two days into its
/// first phase whatever the day: on the day before the schedule's next run, which the device holds in sight, and six
/// days into the schedule's own run, whose first phase has ended, which is not taken for it.
TEST(LiveEventsWalk, ADevelopersFestivalRunsInItsFirstPhaseBesideTheSchedulesRunInSightOrBegunLongAgo) {
    // The schedule's runs: 14 days from 2024-01-08, every 28 days.
    const DateTime firstStart(2024, 1, 8, 0, 0, 0);
    const TimeSpan every = TimeSpan::FromDays(28);
    struct Case {
        const char* day;
        /// Where the player travels to from the start of the schedule's next run.
        TimeSpan fromTheRunsStart;
        bool scheduledRunHeld = false;
        bool started = false;
        bool running = false;
        /// How long after the moment that it was asked to begin the developer's run began.
        double secondsFromTheStartAsked = -1e9;
        bool firstPhaseRuns = false;
    };
    std::vector<Case> cases = {
        {.day = "the day before the schedule's run", .fromTheRunsStart = TimeSpan::FromHours(-12)},
        {.day = "six days into the schedule's run", .fromTheRunsStart = TimeSpan::FromDays(6)}};

    TempFolder folder;
    LocalServer server(BackEndWithCheats(folder));
    server.Start();
    bool onTheMap = false;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = StartWithTheEventsOpen(client);
        ScreenSampleContext context = client.Context();
        UserProgression& progression = client.Progression();
        const UserProgressionData& player = progression.userProgressionData;
        const auto festivals = [&player](const std::function<bool(const LiveEventProgressionData&)>& which) {
            return static_cast<int>(std::ranges::count_if(
                player.liveEvents.liveEvents, [&which](const std::shared_ptr<LiveEventProgressionData>& event) {
                    return event != nullptr && event->liveEventConfigId == "eventconfig_grix_main_event" &&
                           event->parentLiveEventId.empty() && which(*event);
                }));
        };
        // One after the other, each at a run of the schedule after the one before.
        int64_t run = static_cast<int64_t>((TimeManager::ServerTimeUtc() - firstStart).TotalDays() / every.TotalDays());
        for (Case& c : onTheMap ? std::span<Case>(cases) : std::span<Case>()) {
            const DateTime before = TimeManager::ServerTimeUtc();
            const DateTime runStart = firstStart + TimeSpan::FromTicks(every.Ticks() * ++run);
            TravelBy(progression, runStart + c.fromTheRunsStart - before);
            c.scheduledRunHeld = QaClient::StepUntil(
                [&] {
                    return festivals([runStart](const LiveEventProgressionData& event) {
                               return event.activeTimeSlot && event.activeTimeSlot->start == runStart;
                           }) == 1;
                },
                kPatience);

            const DateTime askedFrom = TimeManager::ServerTimeUtc() - TimeSpan::FromDays(2);
            const std::shared_ptr<LiveEventProgressionData> festival = SampleData::RunningFestival(context);
            const DateTime now = TimeManager::ServerTimeUtc();
            c.started = festival != nullptr;
            c.running = c.started && festival->IsActive(now);
            if (c.started && festival->activeTimeSlot) {
                c.secondsFromTheStartAsked = (festival->activeTimeSlot->start - askedFrom).TotalSeconds();
            }
            const std::shared_ptr<LiveEventProgressionData> firstPhase =
                festival != nullptr ? FirstPhaseOf(player, *festival) : nullptr;
            c.firstPhaseRuns = firstPhase != nullptr && firstPhase->IsActive(now);
        }
    }
    server.Stop();
    ASSERT_TRUE(onTheMap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        ASSERT_TRUE(c.scheduledRunHeld) << "the device holds the schedule's run";
        EXPECT_TRUE(c.started) << "the developer's festival comes to the device";
        if (!c.started) {
            continue;
        }
        EXPECT_TRUE(c.running);
        // Within the seconds that the start took to be sent.
        EXPECT_NEAR(c.secondsFromTheStartAsked, 0, 60) << "it began two days ago";
        EXPECT_TRUE(c.firstPhaseRuns) << "its first phase runs, whose bosses the walks fight";
    }
}

/// A festival two days past the end of its first phase, its second running: the first phase's arena still opens and
/// its boss's card leads to the pre-game screen, whose Play the back end refuses, since the phase is over. The player
/// is told so there, no battle starts, and the screen stays for its Back.
TEST(LiveEventsWalk, PlayForABossOfAFestivalsEndedPhaseSaysThatThePhaseIsOver) {
    TempFolder folder;
    LocalServer server(BackEndWithCheats(folder));
    server.Start();
    bool onTheMap = false;
    bool firstPhaseOver = false;
    std::string arena;
    bool preGameShown = false;
    int playTaps = 0;
    bool battleStarted = false;
    std::string told;
    bool preGameStays = false;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = StartWithTheEventsOpen(client);
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        UserProgression& progression = client.Progression();
        const UserProgressionData& player = progression.userProgressionData;
        GameModesMenu* play = onTheMap ? menus.MainNavigationMenus()->GetPlayArea() : nullptr;
        std::shared_ptr<LiveEventProgressionData> festival;
        if (play != nullptr) {
            RaiseTheHeroToTheArenasLevel(progression);
            festival = SampleData::RunningFestival(context);
        }
        const std::shared_ptr<LiveEventProgressionData> firstPhase =
            festival != nullptr ? FirstPhaseOf(player, *festival) : nullptr;
        if (onTheMap && firstPhase != nullptr) {
            if (const std::shared_ptr<Encounter> encounter = player.liveEvents.CreateEncounter(firstPhase.get(), 0)) {
                progression.unitProgression->SetLineup(
                    UnitUtils::GetMostPowerfulLineup(&encounter->simpleLineupRestriction, context.content, player,
                                                     encounter.get(), nullptr),
                    firstPhase.get(), *encounter);
            }
            // The festival began two days ago: two days on, its first phase of 84 hours is over and its second runs.
            TravelBy(progression, TimeSpan::FromDays(2));
            const std::string festivalId = festival->liveEventId;
            firstPhaseOver = QaClient::StepUntil(
                [&] {
                    const DateTime now = TimeManager::ServerTimeUtc();
                    const auto held = player.liveEvents.GetLiveEvent(festivalId, false);
                    return !firstPhase->IsActive(now) && held != nullptr && held->IsActive(now);
                },
                kPatience);
            QaClient::StepSeconds(3);
            ClosePopups(menus);
        }
        if (firstPhaseOver) {
            play->ToEventOverview(festival);
            QaClient::StepUntil(
                [&menus] {
                    const FestivalGroundsMenu* grounds = menus.GetFestivalGroundsMenu(false);
                    return grounds != nullptr && grounds->IsOpen() && grounds->GetOverview() != nullptr &&
                           FindShown(grounds->GetNode(), "Worlds/Button") != nullptr;
                },
                kPatience);
            QaClient::StepSeconds(2);
            // The first phase's panel is dragged to the middle of the screen, clear of the bars over the list, and
            // tapped, and tapped again while its arena has not opened, as a player taps again a panel that was still
            // coming in.
            const FestivalGroundsMenu* grounds = menus.GetFestivalGroundsMenu(false);
            const Node* first = grounds != nullptr ? FindShown(grounds->GetNode(), "Worlds/Button") : nullptr;
            std::optional<Vector2> point;
            const float height = static_cast<float>(engine::Screen::Height());
            for (int tap = 0; first != nullptr && tap < 5 && !grounds->IsBossArenaActive(); ++tap) {
                point.reset();
                for (int step = 20; !point && step >= 0; --step) {
                    grounds->GetOverview()->scrollView->SetVerticalPosition(static_cast<float>(step) / 20);
                    QaClient::StepSeconds(0.2f);
                    point = ScreenTour::ScreenPointOf(*first);
                    if (point && (point->y < height / 3 || point->y > height * 2 / 3)) {
                        point.reset();
                    }
                }
                if (point) {
                    ScreenTour::Tap(*point);
                }
                QaClient::StepSeconds(1);
            }
            const bool bossShown = QaClient::StepUntil(
                [&menus] {
                    const FestivalBossArenaOverviewMenu* page = ArenaPage(menus);
                    return page != nullptr && page->ActiveElementIndex() >= 0 &&
                           page->ActiveElementIndex() < static_cast<int>(page->Elements().size());
                },
                kPatience);
            arena =
                bossShown ? "" : fmt::format("(the first phase's arena did not open, tapped {})", point.has_value());
        }
        const auto preGameOpen = [&menus] {
            const PreGameMenu* preGame = menus.GetPreGameMenu(false);
            return preGame != nullptr && preGame->IsOpen();
        };
        if (firstPhaseOver && arena.empty()) {
            const int card = ArenaPage(menus)->ActiveElementIndex();
            preGameShown = QaClient::StepUntil(
                [&] {
                    const FestivalBossArenaOverviewMenu* page = ArenaPage(menus);
                    if (!preGameOpen() && page != nullptr && card < static_cast<int>(page->Elements().size())) {
                        TapShown(page->Elements()[static_cast<size_t>(card)]->GetNode(), "Go");
                    }
                    QaClient::StepSeconds(1);
                    return preGameOpen();
                },
                kPatience);
        }
        if (preGameShown) {
            QaClient::StepSeconds(1.5f);
            // Play is tapped until something answers it, as a player taps again a button that seems dead.
            QaClient::StepUntil(
                [&] {
                    const MessagePopup* message = menus.GetMessagePopup(false);
                    if (message != nullptr && message->IsOpen()) {
                        told = message->Text();
                        return true;
                    }
                    if (const PreGameMenu* preGame = menus.GetPreGameMenu(false); preGame != nullptr) {
                        playTaps += TapShown(preGame->GetNode(), "PlayButton") ? 1 : 0;
                    }
                    QaClient::StepSeconds(1);
                    battleStarted = battleStarted || QaBattle::RunningBattle() != nullptr;
                    return battleStarted || playTaps > 5;
                },
                kPatience);
            preGameStays = preGameOpen();
        }
    }
    server.Stop();
    ASSERT_TRUE(onTheMap);
    ASSERT_TRUE(firstPhaseOver) << "the festival runs on, its first phase over";
    ASSERT_TRUE(arena.empty()) << arena;
    ASSERT_TRUE(preGameShown) << "the boss's card leads to its pre-game screen";
    EXPECT_FALSE(battleStarted);
    EXPECT_EQ(told, LocalizationUtil::GetString("term:ui/pre_game_phase_over")) << "play tapped " << playTaps;
    EXPECT_TRUE(preGameStays);
}

/// A back end of the walk's own, in a temporary folder and with the developers' cheats, which turns down the first
/// batches of the event types in `refusals` and keeps each game event that it applies, from any player, to be counted.
class CountingBackEnd {
public:
    explicit CountingBackEnd(std::map<std::string, int> refusals = {})
        : server([this, &refusals] {
              LocalServer::Options options = BackEndWithCheats(folder);
              options.refusals = std::move(refusals);
              options.onEventApplied = [this](const std::string&, const GameEvent& event) {
                  const std::lock_guard lock(mutex);
                  applied.emplace_back(event.gameEventType, event.eventData.text);
              };
              return options;
          }()) {
        server.Start();
    }

    /// How many game events of the type it has applied; with `holding`, only those whose data holds that text.
    int TimesApplied(const std::string& type, std::string_view holding = {}) {
        const std::lock_guard lock(mutex);
        return static_cast<int>(std::ranges::count_if(applied, [&](const std::pair<std::string, std::string>& event) {
            return event.first == type && event.second.find(holding) != std::string::npos;
        }));
    }

private:
    std::mutex mutex;
    /// Each event's type and data, in the order applied.
    std::vector<std::pair<std::string, std::string>> applied;
    TempFolder folder;

public:
    LocalServer server;
};

bool ClaimShown(MenuSystems& menus) {
    const ClaimRewardPopup* claim = menus.GetClaimDailyRewardPopup(false);
    return claim != nullptr && claim->IsOpen();
}

/// On the way to the festival's end, what the map shows besides the end popup: a claim popup's reward is claimed
/// (with `claimShown`, once each time the popup shows, which it tells; without, at every call), the loot that a claim
/// opens is tapped past, and any other popup that the days travelled bring, such as the week's offer, is closed.
void AnswerTheMapsOtherScreens(MenuSystems& menus, bool* claimShown) {
    if (ClaimShown(menus)) {
        if (claimShown == nullptr || !*claimShown) {
            if (claimShown != nullptr) {
                *claimShown = true;
            }
            QaClient::StepSeconds(0.5f);
            TapShown(menus.GetClaimDailyRewardPopup(false)->GetNode(), "ClaimButton");
        }
    } else if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
        ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
    } else if (OpenScreens(menus).find("Popup") != std::string::npos) {
        TestInput::PressKey(engine::KeyCode::Escape);
        QaClient::StepSeconds(1);
    }
}

/// The festival's end on the map: its end popup's trade-in tapped each time it shows (counted in `endPopupsShown`),
/// and the claims and popups that come with it answered, until the back end has claimed the festival and the device
/// has nothing left to send; whether that came.
bool TradeInAtTheEnd(CountingBackEnd& backEnd, MenuSystems& menus, IClientAPI& api, int& endPopupsShown) {
    bool endPopupOpen = false;
    return QaClient::StepUntil(
        [&] {
            if (SeasonalEventPopup* popup = menus.GetEventEndPopup(false); popup != nullptr && popup->IsOpen()) {
                if (!endPopupOpen) {
                    endPopupOpen = true;
                    ++endPopupsShown;
                    QaClient::StepSeconds(1);
                    TapShown(popup->GetNode(), "TradeButton");
                }
            } else {
                // The popup shows each claim in turn; its button takes no tap while one is on its way, so it is
                // tapped at each step.
                AnswerTheMapsOtherScreens(menus, nullptr);
            }
            ReadTheMapsLesson(menus);
            QaClient::StepSeconds(0.5f);
            const SeasonalEventPopup* popup = menus.GetEventEndPopup(false);
            endPopupOpen = endPopupOpen && popup != nullptr && popup->IsOpen();
            return backEnd.TimesApplied("CLAIM_LIVE_EVENT") > 0 && api.GetGameEventQueueSize() == 0;
        },
        kPatience * 4);
}

/// The rainbow rift and the treasure hunt of the week, as the catalogue schedules them for a player who has finished
/// the first world: the developers' time travel to an hour into a Saturday, when both run, brings each started with
/// its time, as no device starts them, and each one's announcement shows once on the map.
TEST(LiveEventsWalk, TheWeeksRainbowRiftAndTreasureHuntComeStartedWithTheirTimeAndAnnounceThemselvesOnce) {
    CountingBackEnd backEnd;
    LocalServer& server = backEnd.server;

    struct Run {
        const char* configId;
        std::string header;
        std::string liveEventId;
        bool startedWithItsTime = false;
        int announced = 0;
    };
    std::vector<Run> runs = {{.configId = "eventconfig_rainbow"},
                             {.configId = "eventconfig_treasurehunt_rare_w1_0120"}};
    bool onTheMap = false;
    bool bothHeld = false;
    bool announcedAgain = false;
    std::string headersSeen;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = StartWithTheEventsOpen(client);
        MenuSystems& menus = client.Menus();
        UserProgression& progression = client.Progression();
        const LiveEventsProgressionData& events = progression.userProgressionData.liveEvents;
        if (onTheMap) {
            // The rift runs from Saturdays and the hunt from Fridays, each for two days: an hour into next Saturday.
            const DateTime firstSaturday(2024, 1, 6, 0, 0, 0);
            const DateTime now = TimeManager::ServerTimeUtc();
            const int64_t weeks = static_cast<int64_t>((now - firstSaturday).TotalDays() / 7) + 1;
            const DateTime saturday = firstSaturday + TimeSpan::FromTicks(TimeSpan::FromDays(7).Ticks() * weeks);
            TravelBy(progression, saturday + TimeSpan::FromHours(1) - now);
            // The back end hands out the runs of the new day as the player's next event or full state reads its
            // clock: the player comes back to the game on Saturday, once the travel is answered.
            IClientAPI* api = progression.liveEventsProgression->clientApi;
            QaClient::StepUntil([api] { return api->GetGameEventQueueSize() == 0; }, kPatience);
            progression.gameServices.SyncGameState();
            const auto running = [&events](const std::string& configId) {
                const DateTime at = TimeManager::ServerTimeUtc();
                for (const std::shared_ptr<LiveEventProgressionData>& event : events.liveEvents) {
                    if (event != nullptr && event->liveEventConfigId == configId && event->IsActive(at)) {
                        return event;
                    }
                }
                return std::shared_ptr<LiveEventProgressionData>();
            };
            bothHeld = QaClient::StepUntil(
                [&] { return running(runs[0].configId) != nullptr && running(runs[1].configId) != nullptr; },
                kPatience);
            for (Run& run : runs) {
                const std::shared_ptr<LiveEventProgressionData> held = running(run.configId);
                if (held == nullptr) {
                    continue;
                }
                run.liveEventId = held->liveEventId;
                run.startedWithItsTime = held->started && held->startedOn && held->activeTimeSlot &&
                                         *held->startedOn == held->activeTimeSlot->start;
                run.header = held->popupConfig
                                 ? LocalizationUtil::GetString(held->popupConfig->simpleVisualization.headerText)
                                 : "";
            }

            // The map announces each as it arrives; the player reads each and taps Got it.
            const auto announcement = [&menus]() -> LiveEventPopup* {
                LiveEventPopup* popup = MenuOf(menus.liveEventPopup, false);
                return popup != nullptr && popup->IsOpen() ? popup : nullptr;
            };
            const auto answerAnnouncements = [&](float seconds) {
                bool shown = false;
                QaClient::StepUntil(
                    [&] {
                        if (LiveEventPopup* popup = announcement()) {
                            QaClient::StepSeconds(1);
                            const std::string header = popup->headerText->Text();
                            headersSeen += "[" + header + "] ";
                            for (Run& run : runs) {
                                run.announced += !run.header.empty() && header == run.header ? 1 : 0;
                            }
                            shown = true;
                            TapShown(popup->GetNode(), "GotItButton");
                            QaClient::StepUntil([&] { return announcement() == nullptr; }, kPatience);
                        } else if (OpenScreens(menus).find("Popup") != std::string::npos) {
                            // Whatever else the new day brings, such as its login bonus or the week's offer, is
                            // closed one at a time: the announcement may be the next to come up, and a second
                            // press would close it unread.
                            TestInput::PressKey(engine::KeyCode::Escape);
                        }
                        if (const std::string lesson = ReadTheMapsLesson(menus); !lesson.empty()) {
                            headersSeen += "<" + lesson + "> ";
                        }
                        QaClient::StepSeconds(0.5f);
                        return std::ranges::all_of(runs, [](const Run& run) { return run.announced > 0; });
                    },
                    seconds);
                return shown;
            };
            answerAnnouncements(kPatience * 2);
            // Back on the map a while, and once more after a full state: neither is announced again.
            const int before = runs[0].announced + runs[1].announced;
            progression.gameServices.SyncGameState();
            answerAnnouncements(8);
            announcedAgain = runs[0].announced + runs[1].announced > before;
        }
    }
    server.Stop();
    ASSERT_TRUE(onTheMap);
    ASSERT_TRUE(bothHeld) << "the catalogue hands the player the week's rift and hunt";
    SCOPED_TRACE("announcements: " + headersSeen);
    for (const Run& run : runs) {
        SCOPED_TRACE(run.configId);
        EXPECT_TRUE(run.startedWithItsTime) << "no device starts it: it comes started from its start";
        EXPECT_FALSE(run.header.empty()) << "it has an announcement";
        EXPECT_EQ(run.announced, 1) << "its announcement shows once";
        EXPECT_EQ(backEnd.TimesApplied("START_LIVE_EVENT_2", run.liveEventId), 0) << "the device sends no start for it";
    }
    EXPECT_FALSE(announcedAgain);
}

/// The festival's end against the back end, played by taps: the festival runs out with snowflakes left over, and
/// the full state that the game takes as it is opened again holds the phases' places final; the phases' claims are
/// taken, and the end popup offers the snowflakes for the festival's bags of gold. The back end refuses the first
/// purchase: the player is told, the snowflakes stay on the device and on the back end alike, and the popup comes back
/// after its wait, whose trade-in then goes through once and the festival is claimed. Neither a full state after it
/// nor the game opened again brings the festival or its popup back.
TEST(LiveEventsWalk, AfterTheFestivalsEndARefusedTradeInKeepsTheCurrencyAndItsRetryTradesItInOnce) {
    CountingBackEnd backEnd;
    LocalServer& server = backEnd.server;
    TestLog::AllowErrors("not_allowed");
    TestLog::AllowErrors("refuse");
    // The full state taken after the travel can take a day's result from under the claim popup that offered it.
    TestLog::AllowErrors("No claimable period result");

    // Two bags of gold at 50 snowflakes each.
    constexpr int kSnowflakes = 100;
    constexpr int kGoldForThem = 2 * 400;
    bool onTheMap = false;
    bool festivalRuns = false;
    bool snowflakesHeld = false;
    bool ended = false;
    bool placesFinal = false;
    int endPopupsShown = 0;
    int tradesTapped = 0;
    bool refusalTold = false;
    int snowflakesAfterTheRefusal = -1;
    int snowflakesOnTheBackEndAfterTheRefusal = -1;
    bool claimed = false;
    int snowflakesAtTheEnd = -1;
    int snowflakesOnTheBackEndAtTheEnd = -1;
    int goldGained = 0;
    int goldOnTheDevice = -1;
    int goldOnTheBackEnd = -2;
    int endPopupsAfterAFullState = -1;
    bool festivalHeldAfterAFullState = true;
    std::string openAtTheEnd;
    std::string userId;
    std::string festivalId;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = OnTheMapWithoutLessons(client);
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        UserProgression& progression = client.Progression();
        UserProgressionData& player = progression.userProgressionData;
        IClientAPI* api = progression.liveEventsProgression->clientApi;
        const std::shared_ptr<LiveEventProgressionData> festival =
            onTheMap ? SampleData::RunningFestival(context) : nullptr;
        festivalRuns = festival != nullptr;
        const ItemConfig* snowflakes = context.content.GetItem("currency_snowflake", false);
        const ItemConfig* gold = context.content.GetItem("currency_gold", false);
        festivalId = festivalRuns ? festival->liveEventId : std::string();
        const auto held = [&player, &festivalId] { return player.liveEvents.GetLiveEvent(festivalId, false); };
        if (festivalRuns && snowflakes != nullptr && gold != nullptr) {
            // The snowflakes that the festival's bosses paid, on the back end and the device alike.
            progression.itemProgression->Cheat_AddItem(snowflakes, kSnowflakes, true);
            snowflakesHeld = QaClient::StepUntil(
                [&] {
                    return api->GetGameEventQueueSize() == 0 && player.items.GetAmountOf(snowflakes) == kSnowflakes;
                },
                kPatience);
            // The start popup of the festival is read and closed.
            QaClient::StepSeconds(2);
            ClosePopups(menus);

            // Past the festival's end, which lies twelve days on. A player without a place on its boards learns
            // that their places are final from the next full state, which the game takes as it is opened again.
            TravelBy(progression, TimeSpan::FromDays(13));
            ended = QaClient::StepUntil(
                [&] {
                    return held() != nullptr && held()->HasEnded(TimeManager::ServerTimeUtc()) &&
                           api->GetGameEventQueueSize() == 0;
                },
                kPatience);
            if (ended && BackEndBattle::TakeFullState(progression) && held() != nullptr) {
                const LeaderboardProgressionData* board = held()->GetLeaderboard();
                placesFinal = board != nullptr && held()->festival &&
                              held()->festival->GetLastPhase(board) != nullptr &&
                              held()->festival->GetLastPhase(board)->finalPositionFixed;
            }
        }
        const int goldBefore = gold != nullptr ? player.items.GetAmountOf(gold) : 0;

        const auto endPopup = [&menus]() -> SeasonalEventPopup* {
            SeasonalEventPopup* popup = menus.GetEventEndPopup(false);
            return popup != nullptr && popup->IsOpen() ? popup : nullptr;
        };
        const std::string tradeInFailed = LocalizationUtil::GetString("term:events/event_trade_in_failed");
        bool endPopupOpen = false;
        bool claimOpen = false;
        const auto answerTheScreens = [&] {
            if (SeasonalEventPopup* popup = endPopup()) {
                if (!endPopupOpen) {
                    endPopupOpen = true;
                    if (++endPopupsShown == 1) {
                        // Armed now, so that the refusal reaches the trade-in and no other purchase before it.
                        server.RefuseNext("PURCHASE_PRODUCT_3", 1);
                    }
                    QaClient::StepSeconds(1);
                    tradesTapped += TapShown(popup->GetNode(), "TradeButton") ? 1 : 0;
                }
            } else if (MessagePopup* message = menus.GetMessagePopup(false); message != nullptr && message->IsOpen()) {
                if (message->Text() == tradeInFailed) {
                    // The refusal, told; the snowflakes are looked at as it is read, and in the back end's state.
                    refusalTold = true;
                    snowflakesAfterTheRefusal = player.items.GetAmountOf(snowflakes);
                    if (BackEndBattle::TakeFullState(progression)) {
                        snowflakesOnTheBackEndAfterTheRefusal = player.items.GetAmountOf(snowflakes);
                    }
                }
                QaClient::StepSeconds(0.5f);
                TapShown(message->GetNode(), "OkButton");
            } else {
                // The days' and the phases' board rewards, each claimed once as it shows.
                AnswerTheMapsOtherScreens(menus, &claimOpen);
            }
            ReadTheMapsLesson(menus);
            QaClient::StepSeconds(0.5f);
            endPopupOpen = endPopupOpen && endPopup() != nullptr;
            claimOpen = claimOpen && ClaimShown(menus);
        };
        if (placesFinal) {
            claimed = QaClient::StepUntil(
                [&] {
                    answerTheScreens();
                    const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                    return backEnd.TimesApplied("CLAIM_LIVE_EVENT") > 0 && api->GetGameEventQueueSize() == 0 &&
                           !player.inbox.HasInboxItem() && (loot == nullptr || !loot->IsOpen());
                },
                kPatience * 4);
            openAtTheEnd = OpenScreens(menus);
            snowflakesAtTheEnd = player.items.GetAmountOf(snowflakes);
            goldGained = player.items.GetAmountOf(gold) - goldBefore;
            goldOnTheDevice = player.items.GetAmountOf(gold);

            // The back end's word on what the trade-in left, and what the map shows for a while after it.
            if (BackEndBattle::TakeFullState(progression)) {
                snowflakesOnTheBackEndAtTheEnd = player.items.GetAmountOf(snowflakes);
                goldOnTheBackEnd = player.items.GetAmountOf(gold);
                festivalHeldAfterAFullState = held() != nullptr;
                userId = client.Root().clientApi->GetLoginUser().userId;
                const int shownBefore = endPopupsShown;
                QaClient::StepUntil(
                    [&] {
                        answerTheScreens();
                        return false;
                    },
                    10);
                endPopupsAfterAFullState = endPopupsShown - shownBefore;
            }
        }
    }
    ForgetTheGamesRun();

    bool openedAgain = false;
    bool samePlayer = false;
    int endPopupsAfterARestart = -1;
    bool festivalHeldAfterARestart = true;
    if (!userId.empty()) {
        // And the game opened once more.
        QaClient client({.server = server.Url(), .startGame = true});
        openedAgain = client.Start() && client.WaitForTheMap();
        if (openedAgain) {
            MenuSystems& menus = client.Menus();
            UserProgressionData& player = client.Progression().userProgressionData;
            samePlayer = client.Root().clientApi->GetLoginUser().userId == userId;
            endPopupsAfterARestart = 0;
            QaClient::StepUntil(
                [&] {
                    if (const SeasonalEventPopup* popup = menus.GetEventEndPopup(false);
                        popup != nullptr && popup->IsOpen()) {
                        ++endPopupsAfterARestart;
                        return true;
                    }
                    if (OpenScreens(menus).find("Popup") != std::string::npos) {
                        TestInput::PressKey(engine::KeyCode::Escape);
                    }
                    ReadTheMapsLesson(menus);
                    QaClient::StepSeconds(0.5f);
                    return false;
                },
                10);
            festivalHeldAfterARestart = player.liveEvents.GetLiveEvent(festivalId, false) != nullptr;
        }
    }
    ForgetTheGamesRun();
    server.Stop();
    ASSERT_TRUE(onTheMap);
    ASSERT_TRUE(festivalRuns);
    ASSERT_TRUE(snowflakesHeld);
    ASSERT_TRUE(ended) << "the time travel takes the festival past its end";
    ASSERT_TRUE(placesFinal) << "the full state after the end holds the last phase's places final";
    SCOPED_TRACE("open at the end: " + openAtTheEnd);
    EXPECT_EQ(endPopupsShown, 2) << "the end popup, and again after the refusal's wait";
    EXPECT_EQ(tradesTapped, 2);
    EXPECT_TRUE(refusalTold) << "the player is told that the trade-in did not go through";
    EXPECT_EQ(snowflakesAfterTheRefusal, kSnowflakes) << "the refused trade-in keeps the snowflakes";
    EXPECT_EQ(snowflakesOnTheBackEndAfterTheRefusal, kSnowflakes) << "and the back end keeps them too";
    EXPECT_TRUE(claimed) << "the festival is claimed once its currency is traded in";
    EXPECT_EQ(snowflakesAtTheEnd, 0);
    EXPECT_EQ(snowflakesOnTheBackEndAtTheEnd, 0);
    EXPECT_EQ(goldGained, kGoldForThem) << "the two bags, each once";
    EXPECT_EQ(goldOnTheBackEnd, goldOnTheDevice);
    EXPECT_FALSE(festivalHeldAfterAFullState) << "the claimed festival is gone from the player's events";
    EXPECT_EQ(endPopupsAfterAFullState, 0) << "and its end popup does not come back";
    EXPECT_TRUE(openedAgain);
    EXPECT_TRUE(samePlayer) << "the game opened again is the same player's";
    EXPECT_FALSE(festivalHeldAfterARestart);
    EXPECT_EQ(endPopupsAfterARestart, 0) << "nor once the game is opened again";
    EXPECT_EQ(backEnd.TimesApplied("PURCHASE_PRODUCT_3", "SeasonalEventTradeIn"), 1)
        << "the retry's purchase, applied once";
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_LIVE_EVENT"), 1);
    EXPECT_EQ(backEnd.TimesApplied("CHEAT__DISCARD_ITEM"), 0) << "nothing is thrown away";
}

/// The festival's end while the game is closed: the player leaves with snowflakes left over, the festival runs out
/// while the game stays shut, and the game opened after its end brings the end popup, whose trade-in goes through and
/// lets the festival be claimed, on the device as on the back end.
TEST(LiveEventsWalk, AFestivalThatEndsWhileTheGameIsClosedMeetsItsEndWhenTheGameIsOpened) {
    CountingBackEnd backEnd;
    LocalServer& server = backEnd.server;
    constexpr int kSnowflakes = 100;
    bool festivalRuns = false;
    bool snowflakesHeld = false;
    bool leftBeforeTheEnd = false;
    std::string userId;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        if (OnTheMapWithoutLessons(client)) {
            ScreenSampleContext context = client.Context();
            festivalRuns = SampleData::RunningFestival(context) != nullptr;
        }
        UserProgression& progression = client.Progression();
        const UserProgressionData& player = progression.userProgressionData;
        const IClientAPI* api = progression.liveEventsProgression->clientApi;
        const ItemConfig* snowflakes = client.Context().content.GetItem("currency_snowflake", false);
        if (festivalRuns && snowflakes != nullptr) {
            progression.itemProgression->Cheat_AddItem(snowflakes, kSnowflakes, true);
            snowflakesHeld = QaClient::StepUntil(
                [&] {
                    return api->GetGameEventQueueSize() == 0 && player.items.GetAmountOf(snowflakes) == kSnowflakes;
                },
                kPatience);
            // The clock moves past the festival's end, and the game is closed as soon as the back end has it.
            TravelBy(progression, TimeSpan::FromDays(13));
            QaClient::StepUntil([&] { return api->GetGameEventQueueSize() == 0; }, kPatience);
            const SeasonalEventPopup* shown = client.Menus().GetEventEndPopup(false);
            leftBeforeTheEnd = shown == nullptr || !shown->IsOpen();
            progression.userProgressionData.SaveNow(true);
            userId = client.Root().clientApi->GetLoginUser().userId;
        }
    }
    ForgetTheGamesRun();

    bool openedAgain = false;
    bool samePlayer = false;
    int endPopupsShown = 0;
    bool claimed = false;
    int snowflakesAtTheEnd = -1;
    if (!userId.empty()) {
        QaClient client({.server = server.Url(), .startGame = true});
        // The end popup may stand over the map as it arrives.
        openedAgain = client.Start();
        if (openedAgain) {
            MenuSystems& menus = client.Menus();
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            IClientAPI* api = progression.liveEventsProgression->clientApi;
            samePlayer = client.Root().clientApi->GetLoginUser().userId == userId;
            const ItemConfig* snowflakes = client.Context().content.GetItem("currency_snowflake", false);
            claimed = TradeInAtTheEnd(backEnd, menus, *api, endPopupsShown);
            snowflakesAtTheEnd = snowflakes != nullptr ? player.items.GetAmountOf(snowflakes) : -1;
        }
    }
    ForgetTheGamesRun();
    server.Stop();
    ASSERT_TRUE(festivalRuns);
    ASSERT_TRUE(snowflakesHeld);
    ASSERT_TRUE(leftBeforeTheEnd) << "the game was closed before it showed the festival's end";
    ASSERT_TRUE(openedAgain);
    EXPECT_TRUE(samePlayer);
    EXPECT_GE(endPopupsShown, 1) << "the game opened after the end shows the end popup";
    EXPECT_TRUE(claimed) << "its trade-in goes through and the festival is claimed";
    EXPECT_EQ(snowflakesAtTheEnd, 0);
    EXPECT_EQ(backEnd.TimesApplied("PURCHASE_PRODUCT_3", "SeasonalEventTradeIn"), 1);
}

/// The festival's end for a player who stands on its boards, with the game left open: the device asks for the boards
/// once their places are due, without a full state, and their final places bring each phase's claim, paid once, and
/// then the end popup, whose trade-in goes through at once and lets the festival be claimed.
TEST(LiveEventsWalk, AfterTheFestivalsEndAPlayerOnItsBoardsIsOfferedThePhasesAndTheTradeInWithoutAFullState) {
    CountingBackEnd backEnd;
    LocalServer& server = backEnd.server;

    constexpr int kSnowflakes = 100;
    bool festivalRuns = false;
    bool placed = false;
    bool ended = false;
    int endPopupsShown = 0;
    bool claimed = false;
    int snowflakesAtTheEnd = -1;
    int fullStates = 0;
    std::string openAtTheEnd;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        const bool onTheMap = OnTheMapWithoutLessons(client);
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        UserProgression& progression = client.Progression();
        UserProgressionData& player = progression.userProgressionData;
        IClientAPI* api = progression.liveEventsProgression->clientApi;
        const std::shared_ptr<LiveEventProgressionData> festival =
            onTheMap ? SampleData::RunningFestival(context) : nullptr;
        festivalRuns = festival != nullptr;
        const ItemConfig* snowflakes = context.content.GetItem("currency_snowflake", false);
        if (festivalRuns && snowflakes != nullptr) {
            const std::string festivalId = festival->liveEventId;
            const auto held = [&player, &festivalId] { return player.liveEvents.GetLiveEvent(festivalId, false); };
            // The festival's score and snowflakes, as its bosses give them; the board's place is what a battle's end
            // tells the device.
            progression.itemProgression->Cheat_AddItem(snowflakes, kSnowflakes, true);
            progression.liveEventsProgression->Cheat_UpdateEventScore(festivalId, 700);
            QaClient::StepUntil([&] { return api->GetGameEventQueueSize() == 0; }, kPatience);
            progression.leaderboardProgression->RequestLeaderboardState(festival->leaderboardId);
            placed = QaClient::StepUntil(
                [&] {
                    const LeaderboardProgressionData* board = held() != nullptr ? held()->GetLeaderboard() : nullptr;
                    return board != nullptr && !board->leaderboardRewardSchedules.empty() &&
                           board->leaderboardRewardSchedules.front().score == 700;
                },
                kPatience);
            QaClient::StepSeconds(2);
            ClosePopups(menus);

            Tracked listener;
            GlobalEvents::onGameStateSynced.Subscribe(&listener, [&fullStates] { ++fullStates; });
            TravelBy(progression, TimeSpan::FromDays(13));
            ended = QaClient::StepUntil(
                [&] { return held() != nullptr && held()->HasEnded(TimeManager::ServerTimeUtc()); }, kPatience);

            claimed = ended && placed && TradeInAtTheEnd(backEnd, menus, *api, endPopupsShown);
            openAtTheEnd = OpenScreens(menus);
            snowflakesAtTheEnd = player.items.GetAmountOf(snowflakes);
        }
    }
    server.Stop();
    ASSERT_TRUE(festivalRuns);
    ASSERT_TRUE(placed) << "the festival's score stands on its board";
    ASSERT_TRUE(ended);
    SCOPED_TRACE("open at the end: " + openAtTheEnd);
    EXPECT_EQ(fullStates, 0) << "the game took no full state";
    EXPECT_TRUE(claimed) << "the festival is claimed once its currency is traded in";
    EXPECT_EQ(endPopupsShown, 1);
    EXPECT_EQ(snowflakesAtTheEnd, 0);
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_LEADERBOARD_REWARD"), 4) << "each phase's place, claimed once";
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_LIVE_EVENT"), 1);
    EXPECT_EQ(backEnd.TimesApplied("CHEAT__DISCARD_ITEM"), 0);
}

/// What a new player's festival does against the back end, played by taps: its start popup shows once on the map and
/// leads to the grounds; the claim of its first milestone, refused once by the back end, stays to be claimed and goes
/// through on the second tap; the tiers past it, reached together, are offered one after the other and each pays once.
TEST(LiveEventsWalk, AFestivalsStartPopupShowsOnceARefusedMilestoneStaysToBeClaimedAndTheTiersPastItPayOnceEach) {
    CountingBackEnd backEnd({{"CLAIM_SCORE_TIER_REWARD", 1}});
    LocalServer& server = backEnd.server;
    TestLog::AllowErrors("not_allowed");
    TestLog::AllowErrors("Failed to claim");

    bool onTheMap = false;
    bool festivalRuns = false;
    bool startPopupShown = false;
    bool wentToTheGrounds = false;
    bool startPopupShownAgain = true;
    bool milestoneReached = false;
    bool firstClaimTapped = false;
    bool claimOfferedAgain = false;
    bool claimedAtLast = false;
    int goldGained = 0;
    int diamondsGained = 0;
    int tiersPastTapped = 0;
    bool tiersPastLeftToClaim = true;
    // The milestones after the first: 20 diamonds at 1000 points, 2000 gold at 2000.
    constexpr int kTiersPast = 2;
    std::string festivalId;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = OnTheMapWithoutLessons(client);
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        const std::shared_ptr<LiveEventProgressionData> festival =
            onTheMap ? SampleData::RunningFestival(context) : nullptr;
        festivalRuns = festival != nullptr;
        if (festivalRuns) {
            festivalId = festival->liveEventId;
            const auto startPopupOpen = [&menus] {
                const SeasonalEventPopup* popup = menus.GetEventStartPopup(false);
                return popup != nullptr && popup->IsOpen();
            };
            startPopupShown = QaClient::StepUntil(startPopupOpen, kPatience);
            if (startPopupShown) {
                QaClient::StepSeconds(1);
                TapOn(menus.GetEventStartPopup(false)->GetNode(), "GoToEventButton");
                wentToTheGrounds = QaClient::StepUntil(
                    [&menus] {
                        const FestivalGroundsMenu* grounds = menus.GetFestivalGroundsMenu(false);
                        return grounds != nullptr && grounds->IsOpen();
                    },
                    kPatience);
            }
            // Back to the map, where the popup is not shown a second time.
            for (int press = 0; press < 3 && !QaClient::IsOnTheMap(); ++press) {
                TestInput::PressKey(engine::KeyCode::Escape);
                QaClient::StepSeconds(1);
            }
            if (FestivalGroundsMenu* grounds = menus.GetFestivalGroundsMenu(false); grounds != nullptr) {
                grounds->Close();
            }
            startPopupShownAgain = QaClient::StepUntil(startPopupOpen, 5);

            // The first milestone reached; the grounds offer its reward, which the back end refuses once.
            milestoneReached = SampleData::ReachFestivalMilestone(context, festival);
            UserProgressionData& player = client.Progression().userProgressionData;
            const ItemConfig* gold = context.content.GetItem("currency_gold", false);
            const ItemConfig* diamonds = context.content.GetItem("currency_diamonds", false);
            const int goldBefore = player.items.GetAmountOf(gold);
            const auto claimOpen = [&menus] {
                const ClaimRewardPopup* popup = menus.GetClaimDailyRewardPopup(false);
                return popup != nullptr && popup->IsOpen();
            };
            GameModesMenu* play = menus.MainNavigationMenus()->GetPlayArea();
            if (milestoneReached && play != nullptr) {
                play->ToEventOverview(festival);
                if (QaClient::StepUntil(claimOpen, kPatience)) {
                    QaClient::StepSeconds(1);
                    firstClaimTapped = TapOn(menus.GetClaimDailyRewardPopup(false)->GetNode(), "ClaimButton");
                    QaClient::StepUntil([&] { return !claimOpen(); }, kPatience);
                    claimOfferedAgain = QaClient::StepUntil(claimOpen, kPatience);
                }
                if (claimOfferedAgain) {
                    QaClient::StepSeconds(1);
                    TapOn(menus.GetClaimDailyRewardPopup(false)->GetNode(), "ClaimButton");
                    const ScoreRewardsProgressionData& lane = festival->scoreRewardLanes.front();
                    claimedAtLast = QaClient::StepUntil(
                        [&] {
                            return !lane.HasClaimableRewards() && backEnd.TimesApplied("CLAIM_SCORE_TIER_REWARD") == 1;
                        },
                        kPatience);
                    QaClient::StepSeconds(2);
                }
            }

            // The two tiers past the milestone, reached at once: the grounds offer each in turn.
            const int diamondsBefore = player.items.GetAmountOf(diamonds);
            const auto held = [&player, &festivalId] { return player.liveEvents.GetLiveEvent(festivalId, false); };
            if (claimedAtLast && held() != nullptr && held()->scoreRewardLanes.front().tiers.size() > kTiersPast) {
                const int target = held()->scoreRewardLanes.front().tiers[kTiersPast].totalScore;
                client.Progression().liveEventsProgression->Cheat_UpdateEventScore(festivalId,
                                                                                   target - held()->GetEventScore());
                for (int claim = 0; claim < kTiersPast + 1 && QaClient::StepUntil(claimOpen, kPatience); ++claim) {
                    QaClient::StepSeconds(1);
                    tiersPastTapped += TapOn(menus.GetClaimDailyRewardPopup(false)->GetNode(), "ClaimButton") ? 1 : 0;
                    QaClient::StepUntil([&] { return !claimOpen(); }, kPatience);
                }
                QaClient::StepUntil([&] { return backEnd.TimesApplied("CLAIM_SCORE_TIER_REWARD") == 1 + kTiersPast; },
                                    kPatience);
                QaClient::StepSeconds(2);
                tiersPastLeftToClaim = held() != nullptr && held()->scoreRewardLanes.front().HasClaimableRewards();
            }
            goldGained = player.items.GetAmountOf(gold) - goldBefore;
            diamondsGained = player.items.GetAmountOf(diamonds) - diamondsBefore;
        }
    }
    server.Stop();
    ASSERT_TRUE(onTheMap);
    ASSERT_TRUE(festivalRuns);
    EXPECT_TRUE(startPopupShown) << "the map shows the festival's start popup";
    EXPECT_TRUE(wentToTheGrounds) << "its Go to event opens the grounds";
    EXPECT_FALSE(startPopupShownAgain) << "once";
    EXPECT_LE(backEnd.TimesApplied("START_LIVE_EVENT_2", festivalId), 1) << "the festival is started once";
    ASSERT_TRUE(milestoneReached);
    EXPECT_TRUE(firstClaimTapped);
    EXPECT_TRUE(claimOfferedAgain) << "the refused claim stays to be claimed";
    EXPECT_TRUE(claimedAtLast);
    EXPECT_EQ(tiersPastTapped, kTiersPast) << "each tier past the milestone is offered in turn";
    EXPECT_FALSE(tiersPastLeftToClaim);
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_SCORE_TIER_REWARD"), 1 + kTiersPast) << "each claim is applied once";
    EXPECT_EQ(goldGained, 1000 + 2000) << "the milestone's gold and the third tier's, each once";
    EXPECT_EQ(diamondsGained, 20) << "the second tier's diamonds, once";
}

/// The rift's quest that asks for that many wins, as its run holds it.
std::shared_ptr<QuestInstanceConfig> RiftQuest(const UserProgressionData& player, const std::string& riftId, int wins) {
    return player.liveEvents.GetQuestInstance(fmt::format("quest_rainbow_win_{}_{}", wins, riftId));
}

/// Claims the quest by its Claim in the quest overview, which opens at the quest's tab, and closes the overview;
/// whether the quest came to be claimed.
bool ClaimInTheOverview(MenuSystems& menus, UserProgressionData& player,
                        const std::shared_ptr<QuestInstanceConfig>& quest) {
    WorldMenu* shell = MenuOf(menus.worldMenu, false);
    if (shell == nullptr || quest == nullptr) {
        return false;
    }
    shell->ShowQuestOverviewMenu({}, quest);
    const auto overviewOpen = [&menus] {
        const QuestOverviewMenu* overview = menus.GetQuestOverviewMenu(false);
        return overview != nullptr && overview->IsOpen();
    };
    const auto element = [&menus, &quest, &overviewOpen]() -> QuestElement* {
        QuestsTab* tab = overviewOpen() ? menus.GetQuestOverviewMenu(false)->GetQuestsTab(0) : nullptr;
        if (tab == nullptr) {
            return nullptr;
        }
        // Scrolled to, as a player brings the rift's section into view below the daily quests.
        tab->ScrollTo(quest);
        QuestElementContainer* container = nullptr;
        return tab->GetVisibleQuestElement(quest, container);
    };
    const auto over = [&menus](std::string_view screen) {
        return OpenScreens(menus).find(screen) != std::string::npos;
    };
    QaClient::StepUntil([&] { return element() != nullptr; }, kPatience);
    // The overview slides in and its list settles before a tap lands where it aims.
    QaClient::StepSeconds(2);
    const bool claimed = QaClient::StepUntil(
        [&] {
            if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
                ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
            } else if (over("QuestDetailsPopup")) {
                // A tap that landed beside the button opened the quest's details: back to the list.
                TestInput::PressKey(engine::KeyCode::Escape);
            } else if (QuestElement* shown = element()) {
                TapShown(shown->GetNode(), "Claim");
            }
            QaClient::StepSeconds(1);
            return player.quests.GetState(*quest) == QuestState::Claimed;
        },
        kPatience);
    for (int press = 0; press < 6 && (overviewOpen() || over("Popup") || over("LootOpening")); ++press) {
        if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false); loot != nullptr && loot->IsOpen()) {
            ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
        } else {
            TestInput::PressKey(engine::KeyCode::Escape);
        }
        QaClient::StepSeconds(1);
    }
    return claimed;
}

// The rift's three battles, each won from its place on the map: each win fills the quest of that many wins, whose
// claim in the quest overview pays its points (1, 2 and 3) into the rift's score; the map then offers the lane's tiers
// that the score passed, each in turn, the first refused once by the back end and offered again, and each paid once.
TEST(LiveEventsWalk, TheRiftsWinsFillItsQuestsWhoseClaimsClimbItsLaneAndTheMapOffersEachTierOnce) {
    CountingBackEnd backEnd({{"CLAIM_SCORE_TIER_REWARD", 1}});
    TestLog::AllowErrors("not_allowed");
    TestLog::AllowErrors("Failed to claim");

    bool onTheMap = false;
    bool riftRuns = false;
    std::vector<int> winsCounted;
    std::vector<bool> questsClaimed;
    std::vector<int> scores;
    int tiersOffered = 0;
    int tiersLeft = -1;
    int goldGained = 0;
    int gemsGained = 0;
    std::string riftId;
    std::string openAtFault;
    {
        QaClient client({.server = backEnd.server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = OnTheMapWithoutLessons(client);
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        UserProgression& progression = client.Progression();
        UserProgressionData& player = progression.userProgressionData;
        if (onTheMap) {
            SampleData::ReachTheEvents(context);
            SampleData::StartUnitsInLineup(
                context, *SampleData::CampaignEncounter(context, SampleData::Location(context, "world1_ms_0010")));
            QaClient::StepSeconds(2);
            onTheMap = client.AnswerArrival();
        }
        const std::shared_ptr<LiveEventProgressionData> started =
            onTheMap ? StartOnTheBackEnd(progression, "eventconfig_rainbow") : nullptr;
        riftRuns = started != nullptr;
        if (riftRuns) {
            riftId = started->liveEventId;
            const auto rift = [&player, &riftId] { return player.liveEvents.GetLiveEvent(riftId, false); };
            if (const std::shared_ptr<Encounter> encounter = player.liveEvents.CreateEncounter(rift().get(), 0)) {
                progression.unitProgression->SetLineup(
                    UnitUtils::GetMostPowerfulLineup(&encounter->simpleLineupRestriction, context.content, player,
                                                     encounter.get(), nullptr),
                    rift().get(), *encounter);
            }
            const ItemConfig* gold = context.content.GetItem("currency_gold", false);
            const ItemConfig* gems = context.content.GetItem("currency_diamonds", false);
            const auto claimOpen = [&menus] {
                const ClaimRewardPopup* popup = menus.GetClaimDailyRewardPopup(false);
                return popup != nullptr && popup->IsOpen();
            };
            for (int round = 1; round <= 3; ++round) {
                QaClient::StepSeconds(2);
                ClosePopups(menus);
                for (WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
                    map->ShowPreGame(*rift()->location);
                    break;
                }
                const EventBattle battle = PlayFromThePreGame(
                    menus, [](const PreGameMenu&) { return true; }, [](const PostGameMenu&) { return true; },
                    [&player, &riftId] { return WinsOf(player, riftId); }, {});
                winsCounted.push_back(battle.wins);
                for (int press = 0; press < 4 && !QaClient::IsOnTheMap(); ++press) {
                    TestInput::PressKey(engine::KeyCode::Escape);
                    QaClient::StepSeconds(1);
                }
                // The quest's gold and the tiers' rewards are counted from here on.
                const int goldBefore = player.items.GetAmountOf(gold);
                const int gemsBefore = player.items.GetAmountOf(gems);
                const std::shared_ptr<QuestInstanceConfig> quest = RiftQuest(player, riftId, round);
                const QuestState before = quest != nullptr ? player.quests.GetState(*quest) : QuestState::NotStarted;
                questsClaimed.push_back(ClaimInTheOverview(menus, player, quest));
                if (!questsClaimed.back()) {
                    openAtFault += fmt::format("quest {} {} ({}); ", round, EnumName(before), OpenScreens(menus));
                }
                scores.push_back(rift() != nullptr ? rift()->GetEventScore() : -1);
                // The map offers each tier that waits, in turn; a refused claim is offered again. The rift is looked
                // up at each turn, since a full state replaces its record.
                const auto tierWaits = [&rift] {
                    return rift() != nullptr && rift()->scoreRewardLanes.front().HasClaimableRewards();
                };
                for (int offer = 0; offer < 4 && tierWaits(); ++offer) {
                    if (!QaClient::StepUntil(claimOpen, kPatience)) {
                        openAtFault += fmt::format("round {}: {}; ", round, OpenScreens(menus));
                        break;
                    }
                    QaClient::StepSeconds(1);
                    tiersOffered += TapOn(menus.GetClaimDailyRewardPopup(false)->GetNode(), "ClaimButton") ? 1 : 0;
                    QaClient::StepUntil([&] { return !claimOpen(); }, kPatience);
                    QaClient::StepSeconds(1);
                    if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                        loot != nullptr && loot->IsOpen()) {
                        ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
                        QaClient::StepSeconds(1);
                    }
                }
                QaClient::StepSeconds(2);
                goldGained += player.items.GetAmountOf(gold) - goldBefore;
                gemsGained += player.items.GetAmountOf(gems) - gemsBefore;
            }
            QaClient::StepUntil([&] { return backEnd.TimesApplied("CLAIM_SCORE_TIER_REWARD") == 3; }, kPatience);
            tiersLeft = rift() != nullptr ? rift()->scoreRewardLanes.front().GetNumClaimableRewards() : -1;
        }
    }
    backEnd.server.Stop();
    SCOPED_TRACE("where no claim came: " + openAtFault);
    ASSERT_TRUE(onTheMap);
    ASSERT_TRUE(riftRuns);
    EXPECT_EQ(winsCounted, (std::vector<int>{1, 1, 1})) << "each battle is won and counted once";
    EXPECT_EQ(questsClaimed, (std::vector<bool>{true, true, true})) << "each win fills the quest of that many wins";
    EXPECT_EQ(scores, (std::vector<int>{1, 3, 6})) << "the quests' points, 1, 2 and 3";
    EXPECT_EQ(tiersOffered, 4) << "the first tier twice, as its first claim is refused, then the second and third";
    EXPECT_EQ(tiersLeft, 0);
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_SCORE_TIER_REWARD"), 3) << "each tier is paid once";
    EXPECT_EQ(goldGained, 150 + 250 + 400 + 300) << "the quests' gold and the first tier's";
    EXPECT_EQ(gemsGained, 30) << "the last tier's";
}

/// The festival running two days into its first phase: on the game-modes screen its poster stands first in the strip
/// of events, named as the festival is and counting down to its end, where the strip said that more events were to
/// come. A tap on it opens the festival's event popup, named and timed as the festival is, which tells where its
/// grounds open; the player reads it, taps Got it, and the festival's panel opens the grounds.
TEST(LiveEventsWalk, TheRunningFestivalsPosterStandsFirstInTheStripOfEventsAndItsPopupLeadsOnToTheGrounds) {
    TempFolder folder;
    LocalServer server(BackEndWithCheats(folder));
    server.Start();
    bool onTheMap = false;
    bool started = false;
    std::string first;
    std::string name;
    bool timed = false;
    bool tapped = false;
    bool popupOpened = false;
    std::string popupHeader;
    bool popupTimed = false;
    bool popupGotIt = false;
    bool popupClosed = false;
    bool groundsOpened = false;
    std::string groundsFestival;
    std::string festivalId;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = StartWithTheEventsOpen(client);
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        // The festival's start popup, which stands over the screens as it begins, has walks of its own.
        if (context.client.settings != nullptr) {
            context.client.settings->SetPopupsHideFestival(true);
        }
        const std::shared_ptr<LiveEventProgressionData> festival =
            onTheMap ? SampleData::RunningFestival(context) : nullptr;
        started = festival != nullptr;
        GameModesMenu* play = started ? menus.ShowGameModes() : nullptr;
        if (play != nullptr) {
            festivalId = festival->liveEventId;
            const PosterSection& strip = Required(play->GetLiveEventsSection());
            // The festival reaches the strip once the device has started it, which a loaded machine may take a
            // while over: the strip then sorts its poster first.
            QaClient::StepUntil(
                [&strip] {
                    for (int index = 0; index < strip.liveEventsRoot->ChildCount(); ++index) {
                        if (strip.liveEventsRoot->GetChild(index).Name() == "FestivalPoster") {
                            return true;
                        }
                    }
                    return false;
                },
                kPatience);
            QaClient::StepSeconds(1);
            const Node* poster = strip.liveEventsRoot->ChildCount() > 0 ? &strip.liveEventsRoot->GetChild(0) : nullptr;
            if (poster != nullptr) {
                first = poster->Name();
                const Node* heading = poster->FindDescendant("Name");
                const engine::Label* label = heading != nullptr ? heading->GetComponent<engine::Label>() : nullptr;
                name = label != nullptr ? label->Text() : "";
                const Node* timer = poster->FindDescendant("Running");
                timed = timer != nullptr && timer->IsActiveInHierarchy();
                tapped = OnScreen::TapInView(*poster);
            }
            const auto popup = [&menus]() -> const LiveEventPopup* {
                const LiveEventPopup* shown = MenuOf(menus.liveEventPopup, false);
                return shown != nullptr && shown->IsOpen() ? shown : nullptr;
            };
            popupOpened = tapped && QaClient::StepUntil([&popup] { return popup() != nullptr; }, kPatience);
            if (popupOpened) {
                QaClient::StepSeconds(1);
                popupHeader = popup()->headerText->Text();
                popupTimed = popup()->timerGroup->IsActiveInHierarchy();
                popupGotIt = TapShown(popup()->GetNode(), "GotItButton");
                popupClosed = QaClient::StepUntil([&popup] { return popup() == nullptr; }, kPatience);
            }
            const auto grounds = [&menus]() -> const FestivalGroundsMenu* {
                const FestivalGroundsMenu* menu = menus.GetFestivalGroundsMenu(false);
                return menu != nullptr && menu->IsOpen() ? menu : nullptr;
            };
            const Node* panel = popupClosed ? FindShown(play->GetNode(), "FestivalPanel") : nullptr;
            groundsOpened = panel != nullptr && OnScreen::TapInView(*panel) &&
                            QaClient::StepUntil([&grounds] { return grounds() != nullptr; }, kPatience);
            if (groundsOpened && grounds()->GetMainEvent() != nullptr) {
                groundsFestival = grounds()->GetMainEvent()->liveEventId;
            }
        }
    }
    server.Stop();
    ASSERT_TRUE(onTheMap);
    ASSERT_TRUE(started) << "the developer's festival comes to the device";
    EXPECT_EQ(first, "FestivalPoster") << "the festival's poster stands first";
    EXPECT_EQ(name, LocalizationUtil::GetString("events/eventconfig_grix_main_event/name"));
    EXPECT_TRUE(timed) << "it counts down to the festival's end";
    ASSERT_TRUE(tapped) << "the poster stands on the screen for a tap";
    ASSERT_TRUE(popupOpened) << "its tap opens the festival's event popup";
    EXPECT_EQ(popupHeader, name);
    EXPECT_TRUE(popupTimed) << "the popup tells how long the festival runs";
    EXPECT_TRUE(popupGotIt) << "the popup's button is the plain Got it";
    ASSERT_TRUE(popupClosed);
    ASSERT_TRUE(groundsOpened) << "the festival's panel opens its grounds";
    EXPECT_EQ(groundsFestival, festivalId);
}

}  // namespace
}  // namespace grix
