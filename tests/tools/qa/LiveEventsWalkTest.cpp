#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/PostGameBossArenaContent.h"
#include "features/liveevents/screens/PostGameTreasureCavesEventContent.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/liveevents/screens/treasurehunt/PostGameTreasureHuntContent.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmap/screens/WorldMap.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/engine/TestInput.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// Taps the named button under the node, as a player's finger would; false when it is not on the screen.
bool TapOn(const Node& screen, std::string_view button) {
    const Node* node = screen.FindDescendant(button);
    if (node == nullptr || !node->IsActiveInHierarchy() || !ScreenTour::ScrollIntoView(*node)) {
        return false;
    }
    const std::optional<Vector2> point = ScreenTour::ScreenPointOf(*node);
    if (!point) {
        return false;
    }
    ScreenTour::Tap(*point);
    return true;
}

/// The shown node of that name under the root, the root included; null when none is shown.
const Node* FindShown(const Node& root, std::string_view name) {
    if (root.Name() == name && root.IsActiveInHierarchy()) {
        return &root;
    }
    for (const Node* child : root.Children()) {
        if (const Node* found = FindShown(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// Taps the shown node of that name under the screen; false when none is shown or its button takes no tap.
bool TapShown(const Node& screen, std::string_view name) {
    const Node* node = FindShown(screen, name);
    const engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    if (node == nullptr || (button != nullptr && !button->IsInteractable()) || !ScreenTour::ScrollIntoView(*node)) {
        return false;
    }
    const std::optional<Vector2> point = ScreenTour::ScreenPointOf(*node);
    if (!point) {
        return false;
    }
    ScreenTour::Tap(*point);
    return true;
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

/// The screens open on the stack, top last.
std::string OpenScreens(MenuSystems& menus) {
    std::string open;
    for (const ModalManager::LayerStack& entry : menus.modalManager.Stack()) {
        if (const AModal* modal = entry.modal.Get(); modal != nullptr && modal->IsOpen(false)) {
            open += ScreenTour::ScreenName(*modal) + " ";
        }
    }
    return open;
}

/// Plays the pre-game screen's battle as a player does: Play, the win key while the battle runs
/// (its lessons read), then the post-game screens tapped through until the map shows again. The contents say which
/// of the mode's blocks each screen must show.
EventBattle PlayFromThePreGame(MenuSystems& menus, const std::function<bool(const PreGameMenu&)>& preGameContent,
                               const std::function<bool(const PostGameMenu&)>& postGameContent,
                               const std::function<int()> wins) {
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
            if (const PostGameMenu* postGame = menus.GetPostGameMenu(false);
                postGame != nullptr && postGame->IsOpen(false)) {
                TapShown(postGame->GetNode(), "ContinueButton");
            } else if (const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
                       loot != nullptr && loot->IsOpen()) {
                ScreenTour::Tap(Vector2(270, 480));
            }
            QaClient::StepSeconds(0.5f);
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

/// The developers' time travel to an hour into the boss arena's next weekly run, which starts on Wednesdays, on the
/// device and on the back end; the run as the device comes to hold it.
std::shared_ptr<LiveEventProgressionData> TravelToTheNextBossArena(UserProgression& progression) {
    // The arena opens at a hero level of its own: below it the arena's location is not reached and Play stays shut.
    const int arenaLevel = progression.gameConfig.standardLocations.bossEvent->unlockCriteria->minHeroLevel;
    if (progression.userProgressionData.hero.level < arenaLevel) {
        progression.heroProgression->Cheat_SetHeroLevel(arenaLevel);
        QaClient::StepUntil([&] { return progression.userProgressionData.hero.level >= arenaLevel; }, kPatience);
    }
    const DateTime firstStart(2024, 1, 3, 0, 0, 0);
    const TimeSpan week = TimeSpan::FromDays(7);
    const DateTime now = TimeManager::ServerTimeUtc();
    const int64_t weeks = static_cast<int64_t>((now - firstStart).TotalDays() / 7) + 1;
    const DateTime nextStart = firstStart + TimeSpan::FromTicks(week.Ticks() * weeks);
    DebugProgressionData& debug = progression.userProgressionData.debug;
    debug.offsetBySeconds += static_cast<int64_t>((nextStart + TimeSpan::FromHours(1) - now).TotalSeconds());
    debug.UpdateTimeTravel();
    progression.gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                    debug.timeScaleStartOn, debug.timeScale, debug.autoMigrateOffers);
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
    LocalServer server(LocalServer::Options{.dataFolder = folder.Path(),
                                            .integrityText = GameEvent::IntegrityText(),
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true});
    server.Start();

    struct Walked {
        std::string name;
        bool eventRuns = false;
        EventBattle battle;
    };
    std::vector<Walked> walked;
    bool onTheMap = false;
    std::string arenaRows;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = client.Start() && client.WaitForTheMap() && client.AnswerArrival();
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        if (onTheMap && context.client.settings != nullptr) {
            context.client.settings->SetDisableTutorials(true);
        }
        UserProgressionData& player = client.Progression().userProgressionData;
        GameModesMenu* play = onTheMap ? menus.MainNavigationMenus()->GetPlayArea() : nullptr;
        if (play != nullptr) {
            // The events open once the first world's boss has fallen.
            std::vector<const LocationConfig*> won;
            for (const std::string_view id : {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030", "world1_ms_0040",
                                              "world1_ms_0050", "world1_ms_0060"}) {
                won.push_back(&SampleData::Location(context, id));
            }
            SampleData::WinPlaces(context, won);
            SampleData::StartUnitsInLineup(context, *SampleData::CampaignEncounter(context, *won.front()));
            // The world's end is told over the map; the player reads it and closes it.
            QaClient::StepSeconds(2);
            onTheMap = client.AnswerArrival();
        }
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
            walk.battle = PlayFromThePreGame(menus, preGame, postGame, [&player, id] { return WinsOf(player, id); });
            // Back on the map whatever the battle did, for the next event.
            for (int press = 0; press < 4 && !QaClient::IsOnTheMap(); ++press) {
                TestInput::PressKey(engine::KeyCode::Escape);
                QaClient::StepSeconds(1);
            }
        };
        const auto onTheMapPlace = [](const std::shared_ptr<LiveEventProgressionData>& event) {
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
                for (int press = 0; press < 4 && OpenScreens(menus).find("Popup") != std::string::npos; ++press) {
                    TestInput::PressKey(engine::KeyCode::Escape);
                    QaClient::StepSeconds(1);
                }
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
                    const Node* go = FindShown(menu->GetNode(), "Go");
                    const engine::Button* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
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
                    arenaRows +=
                        fmt::format("(go {} {} tapped {})", go != nullptr,
                                    button != nullptr && button->IsInteractable(), TapShown(menu->GetNode(), "Go"));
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

TEST(LiveEventsWalk, TheCavesEventsDigGoesThroughItsPreGameAndBattleToItsPostGame) {
    WalkTheEvent("caves event");
}

/// What a new player's festival does against the back end, played by taps: its start popup shows once on the map and
/// leads to the grounds; the claim of its first milestone, refused once by the back end, stays to be claimed and goes
/// through on the second tap.
TEST(LiveEventsWalk, AFestivalsStartPopupShowsOnceAndARefusedMilestoneClaimStaysToBeClaimedAgain) {
    TempFolder folder;
    std::mutex appliedMutex;
    std::map<std::string, int> applied;
    std::vector<std::string> starts;
    LocalServer server(LocalServer::Options{.dataFolder = folder.Path(),
                                            .integrityText = GameEvent::IntegrityText(),
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true,
                                            .refusals = {{"CLAIM_SCORE_TIER_REWARD", 1}},
                                            .onEventApplied = [&](const std::string&, const GameEvent& event) {
                                                const std::lock_guard lock(appliedMutex);
                                                ++applied[event.gameEventType];
                                                if (event.gameEventType == "START_LIVE_EVENT_2") {
                                                    starts.push_back(event.eventData.text);
                                                }
                                            }});
    server.Start();
    const auto timesApplied = [&](const std::string& type) {
        const std::lock_guard lock(appliedMutex);
        return applied[type];
    };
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
    std::string festivalId;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = client.Start() && client.WaitForTheMap() && client.AnswerArrival();
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        if (onTheMap && context.client.settings != nullptr) {
            // The lessons of the festival's screens would stand over them; the director's own tests show them.
            context.client.settings->SetDisableTutorials(true);
        }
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
                        [&] { return !lane.HasClaimableRewards() && timesApplied("CLAIM_SCORE_TIER_REWARD") == 1; },
                        kPatience);
                    QaClient::StepSeconds(2);
                }
            }
            goldGained = player.items.GetAmountOf(gold) - goldBefore;
        }
    }
    server.Stop();
    ASSERT_TRUE(onTheMap);
    ASSERT_TRUE(festivalRuns);
    EXPECT_TRUE(startPopupShown) << "the map shows the festival's start popup";
    EXPECT_TRUE(wentToTheGrounds) << "its Go to event opens the grounds";
    EXPECT_FALSE(startPopupShownAgain) << "once";
    const std::lock_guard lock(appliedMutex);
    EXPECT_LE(
        std::ranges::count_if(
            starts, [&festivalId](const std::string& data) { return data.find(festivalId) != std::string::npos; }),
        1)
        << "the festival is started once";
    ASSERT_TRUE(milestoneReached);
    EXPECT_TRUE(firstClaimTapped);
    EXPECT_TRUE(claimOfferedAgain) << "the refused claim stays to be claimed";
    EXPECT_TRUE(claimedAtLast);
    EXPECT_EQ(goldGained, 1000) << "the milestone's gold, once";
}

}  // namespace
}  // namespace grix
