#include <cstdint>
#include <memory>
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/time/TimeManager.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guildboss/screens/GuildBossPromoPanel.h"
#include "features/liveevents/screens/EventPopups.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

constexpr float kConnectionSettleSeconds = 10;

/// Steps until the connection mark has gone: the festival's creature carousel runs from the moment the screen
/// shows, so the picture is taken as many frames after it at every run.
void SettleTheConnection(ScreenSampleContext& context) {
    const ConnectionStatusWidget* status = MenuOf(context.menus.connectionStatusWidget, false);
    if (status != nullptr) {
        QaClient::StepUntil([status] { return !status->background->IsActiveInHierarchy(); }, kConnectionSettleSeconds);
    }
}

/// The sample festival two days into its fourteen, opened from the game-modes screen as its panel opens it, by a
/// player who has chosen a name.
FestivalGroundsMenu& OpenFestival(ScreenSampleContext& context) {
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    const std::shared_ptr<LiveEventProgressionData> festival =
        SampleData::CatalogueEvent(context, "eventconfig_grix_main_event", nowMs - 2 * kDayMs, nowMs + 12 * kDayMs);
    // The back end names a new player anew on every run; the device's record is taken again by the next sample.
    context.progression.userProgressionData.hero.name = "Solveig";
    SettleTheConnection(context);
    // As the game-modes screen opens it, under the shell's bars, to a player who has had the festival's lessons that
    // the shell's director shows over it the first time.
    for (const FtueStep step : {FtueStep::FestivalStartedTutorialShown, FtueStep::FestivalBossArenaStartedTutorialShown,
                                FtueStep::FestivalBossArenaBossDefeatedTutorialShown}) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
    SampleData::ShowTheShellOnPlay(context);
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    // The player has seen the festival's start popup on the map, so the screen stands on its own.
    festival->seasonalEventPopupShown = true;
    context.menus.states.festival = {};
    play->ToEventOverview(festival);
    FestivalGroundsMenu* menu = context.menus.GetFestivalGroundsMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the festival grounds");
    }
    return *menu;
}

/// The festival's overview: the player's panel over the phase progress and one block per phase, the first phase's
/// first boss beaten at epic.
const ScreenSampleRegistration festivalGroundsMenu({.name = "FestivalGroundsMenu",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        FestivalGroundsMenu& menu = OpenFestival(context);
                                                        if (!menu.IsOverviewActive()) {
                                                            throw std::runtime_error(
                                                                "the festival grounds did not open on their overview");
                                                        }
                                                        return menu;
                                                    },
                                                    .settleSeconds = 1});

/// The boss arena of the first phase's first world, as a phase block's press opens it.
const ScreenSampleRegistration festivalBossArena({.name = "FestivalGroundsMenu.BossArena",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      FestivalGroundsMenu& menu = OpenFestival(context);
                                                      menu.ToBossArena(0, 0);
                                                      if (!menu.IsBossArenaActive()) {
                                                          throw std::runtime_error(
                                                              "the festival grounds did not open the boss arena");
                                                      }
                                                      return menu;
                                                  },
                                                  .settleSeconds = 1.8f});

/// The overview scrolled to its last row, where the panel of the creatures that the coming guild boss seasons boost
/// stands beside the tournament's.
const ScreenSampleRegistration festivalGuildBossPromo(
    {.name = "FestivalGroundsMenu.GuildBossPromo",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         FestivalGroundsMenu& menu = OpenFestival(context);
         QaClient::StepSeconds(0.5f);
         const auto* panel = menu.GetNode().GetComponentInChildren<GuildBossPromoPanel>();
         engine::ScrollView* scroll =
             panel != nullptr ? panel->GetNode().GetComponentInParent<engine::ScrollView>() : nullptr;
         if (scroll == nullptr) {
             throw std::runtime_error("the festival's overview shows no guild boss panel");
         }
         scroll->SetVerticalPosition(0);
         return menu;
     },
     .settleSeconds = 1});

/// A day's reward of that much gold.
std::shared_ptr<const Reward> Gold(ScreenSampleContext& context, int amount) {
    const ItemConfig* gold = context.content.GetItem("currency_gold", false);
    if (gold == nullptr) {
        throw std::runtime_error("the sample content has no gold");
    }
    auto reward = std::make_shared<Reward>();
    reward->loot.emplace().items.insert_or_assign(
        gold->id, LootItem{.item = gold, .probability = 1, .min = amount, .max = amount});
    return reward;
}

/// A climb into the festival's third reward band: the fifth place pays 400 gold a day instead of 150, as the player
/// panel finds after a boss battle and the grounds tell over themselves.
const ScreenSampleRegistration festivalDailyRewardChanged(
    {.name = "PvpStatusUpdatedPopup.FestivalDailyReward",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         FestivalGroundsMenu& menu = OpenFestival(context);
         const std::shared_ptr<LiveEventProgressionData> festival = menu.GetMainEvent();
         const DateTime now = TimeManager::ServerTimeUtc();
         LeaderboardProgressionData& board =
             context.progression.userProgressionData.leaderboards.leaderboards[festival->leaderboardId];
         board.leaderboardId = festival->leaderboardId;
         PeriodProgressionData& period = board.period.emplace();
         period.positionRewards = {{0, Gold(context, 1000)}, {3, Gold(context, 400)}, {10, Gold(context, 150)}};
         period.results.push_back(
             {.highestPosition = 4, .reward = Gold(context, 400), .endTime = now + TimeSpan::FromHours(9)});

         WorldMenu* shell = MenuOf(context.menus.worldMenu, false);
         PvpStatusUpdatedPopup* popup = context.menus.GetFestivalStatusUpdatedPopup();
         if (shell == nullptr || popup == nullptr) {
             throw std::runtime_error("the world menu or the festival's status popup is not there");
         }
         // The player panel may be counting its place up from an earlier look, which holds the screen a moment.
         if (ViewSemaphore* semaphore = menu.GetViewSemaphore()) {
             semaphore->ReleaseIfLocked();
         }
         EventPopups& popups = shell->GetEventPopups();
         popups.QueueDailyRewardsChanged(4, Gold(context, 150), Gold(context, 400));
         popups.TryShowDailyRewardsChanged(*festival, menu.GetModal());
         if (!popup->IsOpen()) {
             throw std::runtime_error("the festival did not tell its better daily reward");
         }
         return *popup;
     },
     .settleSeconds = 3});

// The leaderboard toggle is free; the first phase's first world leads into its arena in place, which offers what the
// player may claim there and the chest the festival's currency buys.
const TourStepRegistration festivalGroundsMenuTour({.screen = "FestivalGroundsMenu",
                                                    .mainAction = "Leaderboard",
                                                    .mainActionIsFree = true,
                                                    .tabs = {{.tab = "Worlds/Button"}}});

const MenuOpenBenchmarkRegistration festivalGroundsMenuOpenBenchmark({.screen = "FestivalGroundsMenu"});

}  // namespace
}  // namespace grix
