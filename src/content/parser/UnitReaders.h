#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "messages/config/UnitModifierConfigDto.h"
#include "messages/config/UnitsConfigDto.h"

// The unit records that live events and guild bosses bring along too.

namespace grix {

class GameConfig;

namespace GameConfigParser {

/// Throws for a record without its list of ranks.
UnitRankCostReward GetUnitRankCostReward(const UnitRankCostRewardDto& dto);

UnitModifierConfig GetUnitModifier(const GameConfig& gameConfig, const UnitModifierConfigDto& unitModifierDto,
                                   std::string_view logHint);
std::vector<UnitModifierConfig> GetUnitModifiers(const GameConfig& gameConfig,
                                                 const std::vector<UnitModifierConfigDto>& unitModifiersDto,
                                                 std::string_view logHint);
/// An id without a record is logged and left out.
std::vector<UnitModifierConfig> GetUnitModifiers(const GameConfig& gameConfig,
                                                 const std::vector<std::string>& unitModifierIds,
                                                 const OrderedMap<std::string, UnitModifierConfigDto>& dtos,
                                                 std::string_view logHint);

}  // namespace GameConfigParser
}  // namespace grix
