#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;
struct UnitConfig;

/// A creature as someone has it, told by ids so that it can be saved and sent.
struct UnitInfo {
    std::string unitId;
    int rank = 0;
    std::vector<int> filledRuneSlots;
    /// Item ids; an empty one stands for an empty slot.
    std::vector<std::string> idols;
    int attackLevel = 0;
    int spellLevel = 0;

    /// Leaves empty idol slots out.
    static UnitInfo CreateFromUnitConfig(const UnitConfig& playerUnit);

    bool operator==(const UnitInfo&) const = default;

    void Describe(Archive& archive);
};

}  // namespace grix
