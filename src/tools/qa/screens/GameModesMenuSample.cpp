#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/Require.h"
#include "core/time/TimeManager.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The play area on its list of game modes, over the shell, with the map's first-time tutorials, the day's reward and
/// the live events' popups held back (their own samples show them); closing it closes the shell and the top bar. The
/// map stands behind it.
class PlayAreaView : public IMenuView {
public:
    void Close() override {
        if (shell != nullptr) {
            shell->Close();
        }
        if (topBar != nullptr) {
            topBar->Close();
        }
        if (settings != nullptr) {
            settings->SetDisableTutorials(tutorialsWereHeldBack);
            settings->SetPopupsHideDailyReward(dailyRewardWasHeldBack);
            settings->SetPopupsHideEvents(eventPopupsWereHeldBack);
            settings->SetPopupsHideFestival(festivalPopupsWereHeldBack);
            // As saved, since a setting that another call saved meanwhile took the held-back ones to the file, from
            // which the next client of the data folder starts (a benchmark on another back end makes one).
            settings->Save();
        }
    }
    bool IsOpen() const override {
        return screen != nullptr && screen->IsShowingDisplayMode(GameModesMenu::DisplayMode::GameModeScreen);
    }

    WorldMenu* shell = nullptr;
    TopBar* topBar = nullptr;
    GameModesMenu* screen = nullptr;
    Settings* settings = nullptr;
    bool tutorialsWereHeldBack = false;
    bool dailyRewardWasHeldBack = false;
    bool eventPopupsWereHeldBack = false;
    bool festivalPopupsWereHeldBack = false;
};

PlayAreaView& View() {
    static auto* view = new PlayAreaView();
    return *view;
}

/// One live event of the sample's strip of posters, as the back end would hand it out, running from `startsInHours`
/// (an hour ago for -1) until `endsInHours` from now, its encounter giving `gold` coins. A rainbow rift is an event of
/// encounters whose first is a rainbow. The bounty mobs are the catalogue's own gang (below): a poster of a gang shows
/// its boss and two of its members, whom only the villains of its encounters name.
struct SampleEvent {
    const char* id;
    const char* type;
    const char* name;
    const char* locationId;
    const char* encounterType;
    const char* levelId;
    const char* rarity;
    double startsInHours = -1;
    double endsInHours = 48;
    int gold = 0;
};

constexpr SampleEvent kSampleEvents[] = {
    {"sample_rainbow_rift", "Encounter", "events/sample_rainbow_rift", "world1_ms_0010", "Rainbow", "world1_ms_0010_1",
     "Epic", -1, 30},
    {"sample_boss_arena", "BossArena", "events/sample_boss_arena", "location_boss_event", "BossArena", "boss_arena_1",
     "Legendary", 2, 74},
};

/// The bounty mobs' gang of the back end's catalogue, running from an hour ago for `kBountyMobsHours` more.
constexpr const char* kBountyMobsConfig = "eventconfig_bounty_event";
constexpr int64_t kBountyMobsHours = 20;

/// How long the back end may take to hand out the arena's league, and the list to lay out the panel that shows it.
constexpr float kLeagueSeconds = 5;
constexpr float kLayoutSeconds = 0.2f;
/// How long a list's height stands still before it counts as laid out.
constexpr float kStillSeconds = 1;
/// The seed of a crusade that a sample starts on the device, as the back end would draw one.
constexpr int kCrusadeSeed = 4242;

std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// Puts the sample's live events in the player's record, as a sync with the catalogue's events would.
void AddSampleEvents(ScreenSampleContext& context) {
    UserProgressionData& player = context.progression.userProgressionData;
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const SampleEvent& sample : kSampleEvents) {
        if (player.liveEvents.GetLiveEvent(sample.id, false) != nullptr) {
            continue;
        }
        LiveEventPlayerStateDto served;
        served.liveEventId = sample.id;
        served.liveEventConfigId = sample.id;
        served.type = sample.type;
        served.name = sample.name;
        served.startsOn = Ms(now.AddHours(sample.startsInHours));
        served.endsOn = Ms(now.AddHours(sample.endsInHours));
        served.started = sample.startsInHours < 0;
        if (served.started) {
            served.startedOn = served.startsOn;
        }
        LiveEventConfigPlayerStateDto& config = served.config.emplace();
        config.locationId = sample.locationId;
        LiveEventEncounterPlayerStateDto& encounter = config.encounters.emplace_back();
        encounter.encounterType = sample.encounterType;
        encounter.levelId = sample.levelId;
        encounter.encounterId = std::string(sample.id) + "_1";
        encounter.rarity = sample.rarity;
        if (sample.gold > 0) {
            encounter.reward.emplace().items["currency_gold"] = LootItemDto{.min = sample.gold};
        }
        std::shared_ptr<LiveEventProgressionData> event =
            GameStateSynchronizer::GetLiveEventProgressionData(&served, context.content, player, nullptr);
        if (event == nullptr) {
            throw std::runtime_error(std::string("the sample event did not read: ") + sample.id);
        }
        event->OnLoad(player);
        if (!player.liveEvents.Add(event, &context.progression.universe)) {
            throw std::runtime_error(std::string("the sample event did not bind to the content: ") + sample.id);
        }
    }
    constexpr int64_t kHourMs = 60LL * 60 * 1000;
    const int64_t nowMs = now.ToUnixMilliseconds();
    SampleData::CatalogueEvent(context, kBountyMobsConfig, nowMs - kHourMs, nowMs + kBountyMobsHours * kHourMs);
}

/// The shell's play screen on the list of game modes, as Play from the map opens it.
GameModesMenu& ShowGameModes(ScreenSampleContext& context) {
    PlayAreaView& view = View();
    view.settings = &Required(context.client.settings);
    view.tutorialsWereHeldBack = view.settings->IsSuppressingTutorials();
    view.settings->SetDisableTutorials(true);
    // The day's reward, which the shell offers as it shows, has its own sample.
    view.dailyRewardWasHeldBack = view.settings->IsPopupsHideDailyReward();
    view.settings->SetPopupsHideDailyReward(true);
    // So are the popups of the events that a player who has come far enough is told of.
    view.eventPopupsWereHeldBack = view.settings->IsPopupsHideEvents();
    view.settings->SetPopupsHideEvents(true);
    // And the festival's, which starts by the calendar and once stood over the arena's slot at the first size.
    view.festivalPopupsWereHeldBack = view.settings->IsPopupsHideFestival();
    view.settings->SetPopupsHideFestival(true);
    if (context.client.gameServices != nullptr) {
        context.client.gameServices->SyncWarningReceived();
    }
    AddSampleEvents(context);
    view.shell = context.menus.WorldMenu();
    view.topBar = context.menus.TopBar();
    view.shell->Show(nullptr);
    view.shell->ShowPlay(true, false, WorldMenu::DisplayMode::GameModeScreen);
    view.topBar->Show();
    view.screen = &Required(context.menus.MainNavigationMenus()->GetPlayArea(), "the main navigation's play area");
    return *view.screen;
}

/// The sample player's list of game modes: the posters of the running live events (a rainbow rift,
/// a boss arena that starts in two hours and a gang of bounty mobs), the campaign, and a slot for each mode, open with
/// its section or locked with what it waits for. The sections load as the list shows, and their refresh once a
/// second, before the picture, fills their clocks.
const ScreenSampleRegistration gameModesMenu({.name = "GameModesMenu",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  ShowGameModes(context);
                                                  return View();
                                              },
                                              .setUpBehind = [](ScreenSampleContext&) { SampleMapScene::Load(); },
                                              .takeDownBehind = SampleMapScene::Leave});

/// The same list while a season's announcement runs, a day into its week: its poster stands in the strip, and a tap
/// on it tells the season's news again.
const ScreenSampleRegistration gameModesMenuSeasonalPoster(
    {.name = "GameModesMenu.SeasonalPoster",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
         constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
         const std::shared_ptr<LiveEventProgressionData> season =
             SampleData::CatalogueEvent(context, "eventconfig_seasonal_popup", nowMs - kDayMs, nowMs + 6 * kDayMs);
         // The map told its news as the season began.
         season->seasonalEventPopupShown = true;
         ShowGameModes(context);
         return View();
     },
     .setUpBehind = [](ScreenSampleContext&) { SampleMapScene::Load(); },
     .takeDownBehind = SampleMapScene::Leave});

/// The same list while the festival runs, two days into its first phase: its poster stands first in the strip, named as
/// the festival is and counting down to its end, before the other running events; a tap on it opens the festival's
/// event popup, which tells that the festival's panel further down the list opens its grounds.
const ScreenSampleRegistration gameModesMenuFestival({.name = "GameModesMenu.Festival",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          if (SampleData::RunningFestival(context) == nullptr) {
                                                              throw std::runtime_error("the festival did not start");
                                                          }
                                                          ShowGameModes(context);
                                                          return View();
                                                      },
                                                      .setUpBehind =
                                                          [](ScreenSampleContext&) { SampleMapScene::Load(); },
                                                      .takeDownBehind = SampleMapScene::Leave});

/// Until the list's height has stood still a while: its sections fill in as their states come, and a scroll made
/// before lands short of its slot on a list made for the sample.
void WaitForTheListsLayout(const GameModesMenu& screen) {
    const engine::ScrollView& list = Required(screen.scrollRect.Get());
    float height = -1;
    for (float waited = 0, still = 0; waited < kLeagueSeconds && still < kStillSeconds; waited += kLayoutSeconds) {
        const float now = list.Content().Height();
        still = now == height ? still + kLayoutSeconds : 0;
        height = now;
        QaClient::StepSeconds(kLayoutSeconds);
    }
}

/// The list of game modes scrolled to the arena's slot once the league has come with the back end's answer, and the
/// arena's panel has grown with it.
IMenuView& ShowTheArenasSlot(ScreenSampleContext& context) {
    GameModesMenu& screen = ShowGameModes(context);
    const PvpProgressionData& pvp = context.progression.userProgressionData.pvp;
    QaClient::StepUntil([&pvp] { return pvp.HasLeagueData(); }, kLeagueSeconds);
    QaClient::StepSeconds(kLayoutSeconds);
    screen.ScrollToHeroChallenge();
    // The sections above the arena's slot fill in after the screen's own scroll to the slot: the list is taken to the
    // slot again once they have.
    WaitForTheListsLayout(screen);
    screen.ScrollToHeroChallenge();
    return View();
}

/// The same list scrolled to the arena's slot, for a hero of the arena's level: the league and the place in it, the
/// season's score over the league's tiers with the last tier's reward, as the back end hands them out.
const ScreenSampleRegistration gameModesMenuArena({.name = "GameModesMenu.Arena",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       SampleData::ReadyForTheArena(context);
                                                       return ShowTheArenasSlot(context);
                                                   },
                                                   .settleSeconds = 4,
                                                   .setUpBehind = [](ScreenSampleContext&) { SampleMapScene::Load(); },
                                                   .takeDownBehind = SampleMapScene::Leave});

/// The arena's slot while a tournament runs, a day and a half into its six days: the arena's small panel beside the
/// tournament's, each half of the row, with the tournament to be joined and its first tier's reward.
const ScreenSampleRegistration gameModesMenuArenaAndTournament(
    {.name = "GameModesMenu.ArenaAndTournament",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::RunningTournament(context);
         return ShowTheArenasSlot(context);
     },
     .settleSeconds = 4,
     .setUpBehind = [](ScreenSampleContext&) { SampleMapScene::Load(); },
     .takeDownBehind = SampleMapScene::Leave});

/// The same slot for a player of the arena's level with the arena's one line-up of four creatures: the tournament's
/// card says that it needs three teams of creatures to join, where it would ask the player to join.
const ScreenSampleRegistration gameModesMenuTournamentNeedsCreatures(
    {.name = "GameModesMenu.TournamentNeedsCreatures",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::RunningTournament(context, false);
         return ShowTheArenasSlot(context);
     },
     .settleSeconds = 4,
     .setUpBehind = [](ScreenSampleContext&) { SampleMapScene::Load(); },
     .takeDownBehind = SampleMapScene::Leave});

/// The list scrolled to the crusade's slot for a player of the crusade's level with a crusade under way, as its first
/// battle has started it: the slot says that the march goes on.
const ScreenSampleRegistration gameModesMenuCrusade(
    {.name = "GameModesMenu.Crusade",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         std::shared_ptr<CrusadeProgressionData> crusade = SampleData::ReadyForTheCrusade(context);
         if (crusade->HasNeverStarted()) {
             crusade->StartNewCrusade(kCrusadeSeed);
         }
         GameModesMenu& screen = ShowGameModes(context);
         WaitForTheListsLayout(screen);
         screen.ScrollTo(Required(screen.GetNode().FindDescendant("crusade_section"), "the crusade's section"));
         return View();
     },
     .settleSeconds = 1,
     .setUpBehind = [](ScreenSampleContext&) { SampleMapScene::Load(); },
     .takeDownBehind = SampleMapScene::Leave});

/// The list scrolled to the treasure caves' slot for a player who has come as far as the caves, place and hero level,
/// and whose every cave has rested: each cave's digs spent, the slot shows the wait until the first of them comes back.
const ScreenSampleRegistration gameModesMenuCavesResting(
    {.name = "GameModesMenu.CavesResting",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         // The caves wait for a hero level too, without which their slot showed them locked.
         SampleData::ReachTheCaves(context);
         for (const std::shared_ptr<TreasureCaveProgressionData>& cave :
              context.progression.userProgressionData.treasureCaves.treasureCaves) {
             if (cave->startEncounterCooldown != nullptr) {
                 SampleData::UseUpAttempts(*cave->startEncounterCooldown);
             }
         }
         GameModesMenu& screen = ShowGameModes(context);
         WaitForTheListsLayout(screen);
         screen.ScrollTo(Required(screen.GetNode().FindDescendant("TreasureCavesSlot"), "the caves' slot"));
         return View();
     },
     .settleSeconds = 1,
     .setUpBehind = [](ScreenSampleContext&) { SampleMapScene::Load(); },
     .takeDownBehind = SampleMapScene::Leave});

// The campaign's panel opens the map, which leaves the list; the sections open their modes, the arena's by its panel,
// alone or beside a running tournament's, the caves' and the bounties' beside their running events' own, and the boss
// arena by its poster, a season's poster its announcement and the festival's poster its own, whose grounds its panel
// opens. The back key asks whether to quit, as on the map, and Play again leads back to the map.
const TourStepRegistration gameModesMenuTour(
    {.screen = "GameModesMenu",
     .opens = {"CavesPanel", "TournamentPanel", "FestivalPanel", "TreasureCavesSlot/SmallNormal",
               "TreasureCavesSlot/SmallLive", "bounty_sections/Single", "bounty_sections/Double",
               "bounty_sections/Mobs", "guild_boss_section", "crusade_section", "guild_challenge_section",
               "pvp_section/Normal", "pvp_section/SmallNormal", "BossArenaPoster", "SeasonalPoster", "FestivalPoster"},
     .leaveBy = "Play"});

const MenuOpenBenchmarkRegistration gameModesMenuOpenBenchmark({.screen = "GameModesMenu"});

}  // namespace
}  // namespace grix
