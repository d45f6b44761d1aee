#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/common/UnitsDto.h"

namespace grix {

class Archive;

/// One unit of the line-up that starts a battle, as the client works it out.
struct UnitDataDto {
    std::string unitId;
    int unitRank = 0;
    /// Positions of the filled rune slots.
    std::vector<int> slotsFilled;
    std::vector<std::string> idols;
    /// 0 for a unit that the player does not own.
    int attackLevel = 0;
    int spellLevel = 0;
    IdolSlotsPlayerStateDto statues;
    /// With idols and hero equipment; 0 for a unit that the player does not own.
    int power = 0;
    /// The strengths of the column form and of the large form.
    int cfs = 0;
    int bfs = 0;

    void Describe(Archive& archive);
};

struct StartEncounterHeroSpellDto {
    std::string spellItemId;
    int level = 0;
    /// The amount of the spell item that the player holds.
    int availableActivations = 0;

    void Describe(Archive& archive);
};

/// The player's side of a battle that starts, as the client computed it.
struct StartEncounterInfoDto {
    // With buffs and equipment.
    int heroLevel = 0;
    int heroHp = 0;
    int enemyHp = 0;
    int teamPower = 0;
    // Absent where the line-up has no unit of that colour.
    std::optional<UnitDataDto> unitRed;
    std::optional<UnitDataDto> unitGreen;
    std::optional<UnitDataDto> unitYellow;
    std::optional<UnitDataDto> unitPurple;
    std::vector<StartEncounterHeroSpellDto> heroSpells;

    void Describe(Archive& archive);
};

}  // namespace grix
