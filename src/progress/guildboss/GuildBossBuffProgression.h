#pragma once

#include <optional>
#include <string>
#include <vector>

#include "progress/guildboss/GuildBossCrystalState.h"

namespace grix {

class UserProgressionData;
struct BuffConfigData;
struct GuildBossEncounterProgressionData;
struct SpawnerModifier;
struct UnitType;
struct Universe;

/// Turns what the guild has left of each crystal into the buffs of the boss battle: the buff values, the hit points
/// at which they step, the units that the blue crystal puts on the boss's spawners and the unit that replaces the
/// boss's weak spot under the yellow crystal. Strength is the percent of an encounter still standing.
class GuildBossBuffProgression {
public:
    /// The value below the hit points at which a step begins.
    struct BuffLevel {
        int hp = 0;
        int value = 0;

        bool operator==(const BuffLevel&) const = default;
    };

    GuildBossBuffProgression(const UserProgressionData& userProgressionData, const Universe& universe)
        : userProgressionData(userProgressionData), universe(universe) {}

    /// Where the buff steps, in percent, from the top down.
    std::vector<double> GetBuffThresholdsPercentFrom(GuildBossEncounterType encounterType) const;
    /// The steps that a unit list (yellow) or a spawner-modifier table (blue) allows.
    int GetIntBuffFromBuffConfig(const std::string& buffConfigId, GuildBossEncounterType guildBossEncounterType) const;
    int GetIntBuffFrom(GuildBossEncounterType encounterType, double hpPercent) const;
    /// The value now.
    int GetIntBuffFrom(GuildBossEncounterType encounterType) const;
    int GetMaxIntBuffFrom(GuildBossEncounterType encounterType) const;
    std::vector<BuffLevel> GetBuffTable(GuildBossEncounterType encounterType,
                                        const GuildBossEncounterProgressionData& encounterData) const;
    /// The next step below `bossHp`; at 0 hit points when there is none.
    void GetBuffLevel(GuildBossEncounterType encounterType, int bossHp, int& levelHp, int& levelBuff) const;
    void GetNextBuffLevel(GuildBossEncounterType encounterType, int& nextLevelHp, int& nextLevelBuff) const;

    /// Null without a blue crystal.
    std::optional<std::vector<SpawnerModifier>> GetSpawnPointBuff() const;
    /// Null without a table id; empty when the catalogue has no such table.
    static std::optional<std::vector<SpawnerModifier>> GetSpawnPointBuff(double blueCrystalStrengthPercent,
                                                                         const std::string& blueBuffDataId,
                                                                         const Universe& universe);
    /// Null without a yellow crystal.
    const UnitType* GetWeakspotReplacement() const;
    static const UnitType* GetWeakspotReplacement(double yellowCrystalStrengthPercent, const std::string& buffDataId,
                                                  const Universe& universe);

private:
    const GuildBossEncounterProgressionData* GetCurrentEncounter(GuildBossEncounterType encounterType) const;
    double GetCrystalStrength(GuildBossEncounterType encounterType) const;

    const UserProgressionData& userProgressionData;
    const Universe& universe;
};

}  // namespace grix
