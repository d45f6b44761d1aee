#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/BotType.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitInfo.h"
#include "progress/pvp/PvpOpponentProgressionData.h"

namespace grix {

struct IdolSlotsPlayerStateDto;
struct SpellPlayerStateDto;
struct StartEncounterInfoDto;
struct SpellsDto;
struct UnitLineupDto;
struct UnitPlayerStateDto;
struct UnitsDto;

/// The server's records of units, line-ups and spells as the client holds them.
namespace ResponseDtoTranslator {

/// Sets the entry of each element whose id is not empty; the others keep theirs.
void ApplyUnitLineup(const UnitLineupDto& source, OrderedMap<UnitElement, std::string>& lineup);
/// Left, then right; nothing when both are missing.
std::optional<std::vector<std::string>> GetIdols(const IdolSlotsPlayerStateDto* statues);
std::optional<std::vector<int>> GetFilledRuneSlots(const UnitPlayerStateDto& unit);
UnitInfo GetUnitInfo(const UnitPlayerStateDto& unit);
std::vector<UnitInfo> GetUnitInfos(const std::vector<UnitPlayerStateDto>& units);
/// The units of a start-encounter request, red, yellow, green, purple; a colour without a unit is left out.
std::vector<UnitInfo> GetUnitInfos(const StartEncounterInfoDto& startEncounterInfo);
void ApplyUnitInfo(const UnitsDto* units, std::vector<UnitInfo>& unitInfos);
SpellInfo GetSpellInfo(const SpellPlayerStateDto& spell);
std::vector<SpellInfo> GetSpellInfos(const std::vector<SpellPlayerStateDto>& spells);
void ApplySpellInfo(const SpellsDto* spells, std::vector<SpellInfo>& spellInfos);
/// Names compare exactly; any other text is Dumb.
BotType GetBotType(std::string_view botType);

}  // namespace ResponseDtoTranslator
}  // namespace grix
