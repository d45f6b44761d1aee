#pragma once

#include "base/Enum.h"

namespace grix {

class Archive;

/// The boss of a guild raid, or one of its crystals: every value but `Boss` is a crystal.
GRIX_ENUM(GuildBossEncounterType, Boss = 0, Blue = 1, Green = 2, Purple = 3, Red = 4, Yellow = 5);

/// How much of one crystal of a guild raid is left.
struct GuildBossCrystalState {
    GuildBossEncounterType type = GuildBossEncounterType::Boss;
    int healthPercent = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
