/*
 * Builds the reports of battles that tests send, with a damage that stays within the bound that
 * BattleReports sets. A player's state gives the reach of its line-up, the reach gives the turns
 * that a damage needs, and PlayedReport puts both into a report and moves the device clock on by a
 * second a turn. CampaignEnd and EventWin wrap such a report into the request that ends their kind
 * of battle. As the clock moves while the report is built, the battle's start belongs before these
 * calls.
 */
#include "server/ReportedBattles.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/hero/HeroStatCalculator.h"
#include "server/BattleReports.h"
#include "server/ServerPlayers.h"

namespace grix::servertest {

namespace {

// Needs a state that has a hero. The hero's level counts as at least 1, and so does the reach
// returned, because TurnsToDeal divides by it.
int64_t ReachOf(const GameConfig& content, const PlayerStateDto& player) {
    const HeroPlayerStateDto& hero = *player.hero;
    const std::vector<UnitConfig> lineup = BattleReports::StrongestLineup(content, player);
    const HeroStatsData stats =
        HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(lineup, std::max(1, hero.level),
                                                                  ServerPlayers::GearLevel(content, hero), {}, content)
            .stats;
    return std::max<int64_t>(1, BattleReports::Reach(lineup, stats));
}

}  // namespace

int64_t MostToDeal(const GameConfig& content, const PlayerStateDto& player, int turns) {
    return BattleReports::MostDamage(ReachOf(content, player), turns);
}

int TurnsToDeal(const GameConfig& content, const PlayerStateDto& player, int64_t damage) {
    const int64_t reach = ReachOf(content, player);
    int turns = 1;
    // Jumps to an estimate rather than counting up turn by turn, and moves on by at least one turn
    // each time, so the loop can't stall on rounding. With an estimate of 7, turns go from 1 to 7;
    // if the bound is still short there, the next try is 8.
    while (BattleReports::MostDamage(reach, turns) < damage) {
        turns =
            std::max(turns + 1, static_cast<int>(damage * 1000 / (reach * BattleReports::kMostReachPerMillePerTurn)));
    }
    return turns;
}

LevelPlayDataDto PlayedReport(const GameConfig& content, const PlayerStateDto& player, const std::string& levelId,
                              int enemyHp, int damage, int64_t dealt) {
    // The larger of the two amounts sets the length of the battle only: `dealt` isn't written into
    // the report, whose damageDealt stays `damage`.
    const int turns = TurnsToDeal(content, player, std::max<int64_t>(damage, dealt));
    // No turn lasts less than 112 ticks of the battle, played at twice their pace at the fastest game speed: a
    // second a turn is a battle that a device can play.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(turns));
    // Taking exactly the whole health is a win: 500 of 500 reports WIN with 20 health left to the
    // hero, 250 of 500 reports LOSE with 0 for the hero and 250 for the enemy.
    const bool won = damage >= enemyHp;
    return LevelPlayDataDto{.levelId = levelId,
                            .turnsPlayed = turns,
                            .heroHpLeft = won ? 20 : 0,
                            .enemyHpLeft = enemyHp - damage,
                            .damageDealt = damage,
                            .levelEndReason = won ? "WIN" : "LOSE",
                            .enemyStartHp = enemyHp,
                            .enemyMaxHp = enemyHp};
}

std::string CampaignEnd(const GameConfig& content, const PlayerStateDto& player, const std::string& locationId,
                        const std::string& gameRoundId, bool won, const std::string& events) {
    const LocationConfig* location = content.GetLocation(locationId, false);
    const std::shared_ptr<const EncounterConfig> encounter =
        location != nullptr ? location->GetEncounterInData(0) : nullptr;
    if (encounter == nullptr) {
        // ADD_FAILURE marks the test as failed but doesn't leave the function, hence the empty
        // text returned after it.
        ADD_FAILURE() << "no encounter at " << locationId;
        return {};
    }
    LevelPlayDataDto report = PlayedReport(content, player, encounter->levelId, encounter->enemyHp,
                                           won ? encounter->enemyHp : encounter->enemyHp / 2);
    if (!events.empty()) {
        report.e = events;
    }
    return ToJson(CompleteEncounterRequestDto{.locationId = locationId,
                                              .gameRoundId = gameRoundId,
                                              .damageDealt = report.damageDealt,
                                              .levelPlayData = report});
}

CompleteEncounterRequestDto EventWin(const GameConfig& content, const PlayerStateDto& player,
                                     const std::string& locationId, const std::string& gameRoundId,
                                     const LiveEventEncounterPlayerStateDto& encounter, int levelHp) {
    // A boss with persistent health is fought at what it has left: 300 of 1000 gives a battle
    // against 300. When the chosen health is zero or less, levelHp takes its place.
    const int held = encounter.persistentHp ? encounter.currentEnemyHp : encounter.enemyHp;
    const int enemyHp = held > 0 ? held : levelHp;
    const LevelPlayDataDto report = PlayedReport(content, player, encounter.levelId, enemyHp, enemyHp);
    return CompleteEncounterRequestDto{.locationId = locationId,
                                       .gameRoundId = gameRoundId,
                                       .damageDealt = report.damageDealt,
                                       .levelPlayData = report};
}

}  // namespace grix::servertest
