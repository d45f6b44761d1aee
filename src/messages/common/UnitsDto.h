#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

/// Idols set on a unit.
struct IdolSlotsPlayerStateDto {
    std::string Right;
    std::string Left;

    void Describe(Archive& archive);
};

/// One unit's progress.
struct UnitPlayerStateDto {
    std::string unitId;
    int rank = 0;
    std::vector<int> filledRuneSlots;
    std::optional<IdolSlotsPlayerStateDto> statues;
    int attackLevel = 0;
    int spellLevel = 0;

    void Describe(Archive& archive);
};

/// A list of units.
struct UnitsDto {
    std::vector<UnitPlayerStateDto> units;

    void Describe(Archive& archive);
};

/// One unit with its computed power.
struct UnitPowerDto {
    std::string unitId;
    int rank = 0;
    std::vector<int> filledRuneSlots;
    std::optional<IdolSlotsPlayerStateDto> statues;
    int attackLevel = 0;
    int spellLevel = 0;
    int power = 0;

    void Describe(Archive& archive);
};

/// One hero spell.
struct SpellPlayerStateDto {
    std::string spellId;
    int level = 0;

    void Describe(Archive& archive);
};

/// A list of hero spells.
struct SpellsDto {
    std::vector<SpellPlayerStateDto> spells;

    void Describe(Archive& archive);
};

/// Unit per element of a line-up.
struct UnitLineupDto {
    std::string RED;
    std::string BLUE;
    std::string GREEN;
    std::string YELLOW;
    std::string PURPLE;

    void Describe(Archive& archive);
};

/// A line-up.
struct LineupDto {
    std::optional<UnitLineupDto> unitLineup;
    OrderedMap<std::string, std::string> spellsPerSlot;

    void Describe(Archive& archive);
};

}  // namespace grix
