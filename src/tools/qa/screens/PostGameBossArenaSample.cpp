/*
 * Stages the post-game menu after four live-event battles: a festival boss lost, a treasure hunt
 * lost and won, and a rainbow rift won. Each sample takes an event from the catalogue with a time
 * window around the server's present, creates its encounter, lets `SampleData` build the end of
 * the battle and passes that to `ShowCampaign`. The event has to exist before its encounter, and
 * the scores are written before the end data is moved into the menu. Only the boss sample goes on
 * to play the back end's answer. Content that yields no fitting encounter ends the sample with an
 * exception.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "battle/flow/BattleConfig.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "core/time/TimeManager.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/events/FestivalBossArenaDataParser.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// A day is 86,400,000 ms. Server time in Unix milliseconds needs 64 bits, so the windows are
// reckoned in `int64_t`, and `kDayMs / 24` is exactly one hour.
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// The first world's rare treasure hunt running since an hour, its first fight with the player's line-up.
std::shared_ptr<Encounter> FirstHuntFight(ScreenSampleContext& context) {
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    // The window is set around the server's clock, from an hour ago to a day ahead, so the hunt is
    // running whenever the sample is shown.
    const std::shared_ptr<LiveEventProgressionData> hunt = SampleData::CatalogueEvent(
        context, "eventconfig_treasurehunt_rare_w1_0120", nowMs - kDayMs / 24, nowMs + kDayMs);
    SampleData::ReachTheEvents(context);
    SampleData::StartUnits(context);
    std::shared_ptr<Encounter> encounter =
        context.progression.userProgressionData.liveEvents.CreateEncounter(hunt.get(), 0);
    // Both hunt samples dereference `treasureHuntEncounter` without a test of their own and rely
    // on this check.
    if (encounter == nullptr || encounter->treasureHuntEncounter == nullptr) {
        throw std::runtime_error("the treasure hunt's encounter is no treasure-hunt fight");
    }
    // Comes after the check because the encounter is passed by reference, and before the callers
    // build the end of the battle from it.
    SampleData::BringLineup(context, *encounter);
    return encounter;
}

/// The festival's first boss after a lost battle that took a third of its health and beat the best score.
const ScreenSampleRegistration bossArena(
    {.name = "PostGameMenu.BossArena",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
         // Two days in and twelve to go: a window of fourteen days that holds the present.
         const std::shared_ptr<LiveEventProgressionData> festival = SampleData::CatalogueEvent(
             context, "eventconfig_grix_main_event", nowMs - 2 * kDayMs, nowMs + 12 * kDayMs);
         SampleData::StartUnits(context);
         const UserProgressionData& player = context.progression.userProgressionData;
         const std::shared_ptr<FestivalBossArenaPhaseViewData> phase =
             FestivalBossArenaDataParser::ParseLiveEventData(festival, 0, player);
         // A missing phase, an empty list of bosses or a missing level each carries a null on to
         // the next step, so the one check below covers the whole chain. `front()` may not be
         // called on an empty list, hence the test before it.
         const std::shared_ptr<FestivalBossViewData> boss =
             phase != nullptr && !phase->bosses.empty() ? phase->bosses.front() : nullptr;
         const std::shared_ptr<FestivalLevelViewData> level = boss != nullptr ? boss->GetActiveHpLevel() : nullptr;
         if (level == nullptr || level->hpEncounter == nullptr) {
             throw std::runtime_error("the festival's first boss has no fight");
         }
         std::shared_ptr<Encounter> encounter = BossArenaEncounter::CreateEncounter(*level->hpEncounter, player, boss);
         if (encounter == nullptr || encounter->bossArenaEncounter == nullptr) {
             throw std::runtime_error("the festival's first boss is no boss-arena fight");
         }
         std::shared_ptr<GameEndData> lost = SampleData::LostBattle(context, encounter);
         // At least 300, so that the shares below stay visible whole numbers even for an enemy
         // with little or no health.
         const int total = std::max(300, encounter->GetEnemyMaxHp());
         // The battle's end may come without a configuration, and the enemy's health is written
         // into it next.
         if (lost->gameRoundValues.battleConfig == nullptr) {
             lost->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
         }
         lost->gameRoundValues.battleConfig->enemyMaxHp = total;
         lost->damageDealtToEnemy = total / 3;
         // A third is dealt in this battle and a fifth counts as gone before it. With a total of
         // 300 that is 100 dealt, 60 gone earlier and 140 left.
         lost->enemyHpLeft = total - total / 5 - lost->damageDealtToEnemy;
         BossArenaEncounter& fight = *encounter->bossArenaEncounter;
         // The old best of 40 lies below the 65 of this battle, which makes the score a new
         // record.
         fight.highestScore = 40;
         if (fight.battleConfig != nullptr) {
             fight.battleConfig->state.currentScore = 65;
         }
         // Copied out now, since `lost` is empty once it has been moved into the menu. The answer
         // further down has to name the same game round.
         const std::string gameRound = lost->gameRoundValues.startEncounterContext != nullptr
                                           ? lost->gameRoundValues.startEncounterContext->gameRoundId
                                           : std::string();
         PostGameMenu& menu = *context.menus.GetPostGameMenu();
         menu.ShowCampaign(std::move(lost), false, {});
         // The back end's answer: the new best score lifted the player from place 20 to 14 of the festival's board.
         fight.playerPositionAtStart = 19;
         // A boss's own event counts on its festival's board.
         const std::shared_ptr<LiveEventProgressionData> event =
             player.liveEvents.GetLiveEvent(encounter->liveEventId, false);
         // The child holds its parent weakly: `lock` gives null if the festival is gone and
         // otherwise keeps it alive while its board is read.
         const std::shared_ptr<LiveEventProgressionData> parent = event != nullptr ? event->parent.lock() : nullptr;
         // The event's own board comes first, and the parent's is taken only when that is empty.
         // With neither, the answer goes out with an empty id.
         std::string board = event != nullptr ? event->leaderboardId : std::string();
         if (board.empty() && parent != nullptr) {
             board = parent->leaderboardId;
         }
         CompleteEncounterResponse answer;
         // Positions count from zero: 13 is place 14, as the 19 at the start was place 20.
         answer.leaderboards = std::vector<LeaderboardResponse>{{.leaderboardId = board, .position = 13}};
         menu.OnEncounterCompletedWithResponse(encounter, DummyEncounterEndData(gameRound, false, false), answer);
         return menu;
     },
     .settleSeconds = 8});

/// The first world's rare treasure hunt after a defeat at the gnome's second level, one defeat short of its drop.
const ScreenSampleRegistration treasureHunt(
    {.name = "PostGameMenu.TreasureHunt",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         std::shared_ptr<Encounter> encounter = FirstHuntFight(context);
         TreasureHuntEncounter& gnome = *encounter->treasureHuntEncounter;
         // Levels count from zero, so 1 is the second level.
         gnome.gnomeLevel = 1;
         gnome.numConsecutiveLosses = 1;
         gnome.highestScore = 6;
         std::shared_ptr<GameEndData> lost = SampleData::LostBattle(context, encounter);
         if (lost->gameRoundValues.battleConfig == nullptr) {
             lost->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
         }
         // The state is filled in through `gnome.battleConfig` below, so both holders must refer
         // to one object for the score to reach the battle's configuration.
         lost->gameRoundValues.battleConfig->treasureHunt = gnome.battleConfig;
         // The creatures that fought, as the battle's configuration holds them from the encounter's line-up.
         for (const UnitConfig& unit : encounter->playerUnits) {
             lost->gameRoundValues.battleConfig->playerUnitTypes.push_back(unit.unit);
         }
         TreasureHuntEncounterState& state = gnome.battleConfig->state;
         // The parts add up to the score, 4 + 0 + 5 = 9, which beats the best of 6 although the
         // gnome was not caught.
         state = {.currentScore = 9, .scoreFromGnomeHits = 4, .scoreFromGnomeKill = 0, .scoreFromUnitHits = 5};
         PostGameMenu& menu = *context.menus.GetPostGameMenu();
         menu.ShowCampaign(std::move(lost), false, {});
         return menu;
     },
     .settleSeconds = 8});

/// The first world's rare treasure hunt won at the gnome's first level for the first time: the gnome caught, its level
/// up, the first-time bonus and the battle's rewards, all above Continue. The lesson of the hero's spells, which the
/// first win after they open gives over the rewards, has been seen.
const ScreenSampleRegistration treasureHuntWon(
    {.name = "PostGameMenu.TreasureHuntWon",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         context.progression.ftueProgression->SetHeroSpellPostGameTutorialShown();
         std::shared_ptr<Encounter> encounter = FirstHuntFight(context);
         TreasureHuntEncounter& gnome = *encounter->treasureHuntEncounter;
         gnome.gnomeLevel = 0;
         // With no earlier score, even the smallest target of 1 is a new best.
         gnome.highestScore = 0;
         std::shared_ptr<GameEndData> won = SampleData::WonBattle(context, encounter);
         if (won->gameRoundValues.battleConfig == nullptr) {
             won->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
         }
         won->gameRoundValues.battleConfig->treasureHunt = gnome.battleConfig;
         TreasureHuntEncounterState& state = gnome.battleConfig->state;
         // At least 1, because the kill takes one point: a target of 0 would leave the unit hits
         // at -1.
         const int target = std::max(1, gnome.battleConfig->targetScore);
         // The three parts always sum to the target, odd or even: 15 splits into 7 + 1 + 7, and 1
         // into 0 + 1 + 0.
         state = {.currentScore = target,
                  .scoreFromGnomeHits = target / 2,
                  .scoreFromGnomeKill = 1,
                  .scoreFromUnitHits = target - target / 2 - 1};
         PostGameMenu& menu = *context.menus.GetPostGameMenu();
         menu.ShowCampaign(std::move(won), false, {});
         return menu;
     },
     .settleSeconds = 10});

/// A won rainbow rift of the first world: its trolls' crests over the result.
const ScreenSampleRegistration rainbowEvent(
    {.name = "PostGameMenu.RainbowEvent",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
         const std::shared_ptr<LiveEventProgressionData> rift =
             SampleData::CatalogueEvent(context, "eventconfig_rainbow", nowMs - kDayMs / 24, nowMs + kDayMs);
         SampleData::StartUnits(context);
         std::shared_ptr<Encounter> encounter =
             context.progression.userProgressionData.liveEvents.CreateEncounter(rift.get(), 0);
         // Nothing specific to the event's mode is read here, so the encounter itself is all that
         // is checked.
         if (encounter == nullptr) {
             throw std::runtime_error("the rainbow rift has no encounter");
         }
         PostGameMenu& menu = *context.menus.GetPostGameMenu();
         // The won battle goes in as `SampleData` builds it, with no score to set.
         menu.ShowCampaign(SampleData::WonBattle(context, encounter), false, {});
         return menu;
     },
     .settleSeconds = 8});

}  // namespace
}  // namespace grix
