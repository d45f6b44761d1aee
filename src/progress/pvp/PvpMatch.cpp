/*
 * Completes a match whose units and levels the caller has already filled in, and supplies the
 * opponent's title and unit types.
 */
#include "progress/pvp/PvpMatch.h"

#include "content/GameConfig.h"
#include "content/ui/MenuSetupBase.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/units/UnitCalculator.h"

namespace grix {

// The order matters: the hero stats need the buffs, and the team power needs the hero stats.
// Running it again after the units change replaces all three.
void PvpMatch::Init(const GameConfig& gameConfig, const std::vector<std::string>& opponentBuffIds) {
    opponentBuffs = gameConfig.GetBuffs(opponentBuffIds);
    opponentHeroStats = HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
        unitConfigs, opponentLevel, opponentEquipmentLevel, opponentBuffs, gameConfig);
    opponentTeamPower = UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(
        unitConfigs, opponentHeroStats.stats, gameConfig, false);
}

std::string PvpMatch::OpponentTitle(const MenuSetupBase* menuSetup, std::string_view titleId) {
    return menuSetup != nullptr ? menuSetup->GetPvpTitleName(titleId) : std::string("dummy");
}

std::vector<const UnitTypeConfig*> PvpMatch::GetUnitTypes(const std::vector<UnitConfig>& unitConfigs) {
    std::vector<const UnitTypeConfig*> types;
    types.reserve(unitConfigs.size());
    for (const UnitConfig& unitConfig : unitConfigs) {
        // A unit without a type still adds its null, which keeps both lists aligned.
        types.push_back(unitConfig.unit);
    }
    return types;
}

}  // namespace grix
