#include "server/ReportedBattles.h"

#include <algorithm>
#include <vector>

#include "content/GameConfig.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/hero/HeroStatCalculator.h"
#include "server/BattleReports.h"
#include "server/ServerPlayers.h"

namespace grix::servertest {

namespace {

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
    while (BattleReports::MostDamage(reach, turns) < damage) {
        turns =
            std::max(turns + 1, static_cast<int>(damage * 1000 / (reach * BattleReports::kMostReachPerMillePerTurn)));
    }
    return turns;
}

}  // namespace grix::servertest
