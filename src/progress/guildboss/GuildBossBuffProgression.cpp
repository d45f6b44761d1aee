/*
 * Turns the remaining strength of a crystal into a buff number, a table of hit points or a choice
 * of units, from the player's current encounter and the catalogue's lists. Nothing is cached, so a
 * call reflects the progress as it stands, and both referenced objects must outlive this one.
 * Yellow and green buffs rise as their crystal is destroyed, while the other types fall. The
 * thresholds feed the buff table, which in turn feeds the search for the next step.
 */
#include "progress/guildboss/GuildBossBuffProgression.h"

#include <algorithm>
#include <cmath>

#include "base/Rounding.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/catalogue/Universe.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"

namespace grix {

namespace {

constexpr double fullStrength = 100.0;

/// The unit that a crystal at this strength picks from a list that runs from full strength to none. Strength
/// outside 0 to 100, which hit points above full or below 0 give, stays on the list's ends.
template <typename Element>
const Element* PickByStrength(const std::vector<Element>& list, double strengthPercent) {
    if (list.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(list.size()) - 1;
    // With five units at strength 60, 0.4 * 4 = 1.6 picks index 1. Rounding down keeps the last
    // unit of a longer list for a crystal at 0.
    const int index = FloorToInt((1.0 - strengthPercent / fullStrength) * last);
    return &list[static_cast<size_t>(std::clamp(index, 0, last))];
}

}  // namespace

const GuildBossEncounterProgressionData* GuildBossBuffProgression::GetCurrentEncounter(
    GuildBossEncounterType encounterType) const {
    return userProgressionData.guild.GetCurrentGuildBossEncounter(encounterType);
}

// Without a guild this gives 0, the same as a destroyed crystal, so a caller that must tell the
// two apart has to check the guild state itself.
double GuildBossBuffProgression::GetCrystalStrength(GuildBossEncounterType encounterType) const {
    const GuildState* guildState = userProgressionData.guild.GetGuildState();
    return guildState != nullptr ? guildState->GetCrystalStrength(encounterType) : 0.0;
}

std::vector<double> GuildBossBuffProgression::GetBuffThresholdsPercentFrom(GuildBossEncounterType encounterType) const {
    std::vector<double> thresholds;
    const GuildBossEncounterProgressionData* encounter = GetCurrentEncounter(encounterType);
    if (encounter == nullptr) {
        return thresholds;
    }
    const BuffConfigData& buffData = encounter->buffConfigData;
    int numSteps = buffData.buffStepCount;
    // A step count set on the encounter wins; otherwise the length of the catalogue list gives it,
    // for yellow and blue only.
    if (numSteps == 0) {
        if (buffData.buffDataId.empty()) {
            return thresholds;
        }
        if (encounterType == GuildBossEncounterType::Yellow) {
            const Universe::UnitTypeList* unitList = universe.GetUnitList(buffData.buffDataId);
            if (unitList == nullptr) {
                return thresholds;
            }
            // The first unit stands for full strength, so five units make four steps.
            numSteps = static_cast<int>(unitList->units.size()) - 1;
        } else if (encounterType == GuildBossEncounterType::Blue) {
            const Universe::SpawnerModifierConfig* modifiers = universe.GetSpawnerModifierConfig(buffData.buffDataId);
            if (modifiers == nullptr || modifiers->modifierLists.empty()) {
                return thresholds;
            }
            numSteps = static_cast<int>(modifiers->modifierLists.front().units.size()) - 1;
        } else {
            return thresholds;
        }
    }
    // A single step ends at 0 percent and has no threshold in between. The -1 that an empty list
    // gives stops here too.
    if (numSteps < 2) {
        return thresholds;
    }
    const double step = fullStrength / numSteps;
    double threshold = fullStrength;
    // Stops one short of the count, because the last step falls at 0: four steps give 75, 50 and
    // 25.
    for (int index = 0; index < numSteps - 1; ++index) {
        threshold -= step;
        thresholds.push_back(threshold);
    }
    return thresholds;
}

int GuildBossBuffProgression::GetIntBuffFromBuffConfig(const std::string& buffConfigId,
                                                       GuildBossEncounterType guildBossEncounterType) const {
    if (guildBossEncounterType == GuildBossEncounterType::Yellow) {
        const Universe::UnitTypeList* unitList = universe.GetUnitList(buffConfigId);
        return unitList != nullptr ? static_cast<int>(unitList->units.size()) - 1 : 0;
    }
    if (guildBossEncounterType == GuildBossEncounterType::Blue) {
        const Universe::SpawnerModifierConfig* modifiers = universe.GetSpawnerModifierConfig(buffConfigId);
        if (modifiers == nullptr) {
            return 0;
        }
        // Starting from 0 keeps empty tables from giving -1, and the longest table decides.
        int largest = 0;
        for (const Universe::SpawnerModifierTable& table : modifiers->modifierLists) {
            largest = std::max(largest, static_cast<int>(table.units.size()) - 1);
        }
        return largest;
    }
    return 0;
}

int GuildBossBuffProgression::GetIntBuffFrom(GuildBossEncounterType encounterType, double hpPercent) const {
    const GuildBossEncounterProgressionData* encounter = GetCurrentEncounter(encounterType);
    if (encounter == nullptr) {
        return 0;
    }
    const double p = hpPercent / fullStrength;
    const BuffConfigData& buffData = encounter->buffConfigData;
    const int numSteps = buffData.buffStepCount;
    const int increment = buffData.buffIncrement;
    // Rising buffs round down and falling ones round up, so both change exactly on a threshold. At
    // 60 percent with four steps, yellow gives 1 and blue 3; with an increment of 10, green gives
    // 10 and the default case 30. Blue and yellow take their steps from the catalogue list and use
    // no increment.
    switch (encounterType) {
        case GuildBossEncounterType::Blue:
            return CeilToInt(p * GetIntBuffFromBuffConfig(buffData.buffDataId, encounterType));
        case GuildBossEncounterType::Yellow:
            return FloorToInt((1.0 - p) * GetIntBuffFromBuffConfig(buffData.buffDataId, encounterType));
        case GuildBossEncounterType::Green:
            return increment * FloorToInt((1.0 - p) * numSteps);
        default:
            return increment * CeilToInt(p * numSteps);
    }
}

int GuildBossBuffProgression::GetIntBuffFrom(GuildBossEncounterType encounterType) const {
    // Must come before the strength is read: the 0 that stands for no guild would otherwise count
    // as a destroyed crystal, where rising buffs are at their highest.
    if (userProgressionData.guild.GetGuildState() == nullptr) {
        return 0;
    }
    return GetIntBuffFrom(encounterType, GetCrystalStrength(encounterType));
}

// Rising buffs reach this value at strength 0, falling ones at full strength.
int GuildBossBuffProgression::GetMaxIntBuffFrom(GuildBossEncounterType encounterType) const {
    const GuildBossEncounterProgressionData* encounter = GetCurrentEncounter(encounterType);
    if (encounter == nullptr) {
        return 0;
    }
    const BuffConfigData& buffData = encounter->buffConfigData;
    if (encounterType == GuildBossEncounterType::Blue || encounterType == GuildBossEncounterType::Yellow) {
        return GetIntBuffFromBuffConfig(buffData.buffDataId, encounterType);
    }
    return buffData.buffStepCount * buffData.buffIncrement;
}

// Hit points come from the encounter passed in but values from the current one of that type, so
// the two should be the same encounter. Rows run from the highest hit points down, an order the
// search in GetBuffLevel relies on. For green with 2000 hit points, four steps and an increment of
// 10, the rows are 1500 with 10, 1000 with 20 and 500 with 30.
std::vector<GuildBossBuffProgression::BuffLevel> GuildBossBuffProgression::GetBuffTable(
    GuildBossEncounterType encounterType, const GuildBossEncounterProgressionData& encounterData) const {
    std::vector<BuffLevel> table;
    for (double threshold : GetBuffThresholdsPercentFrom(encounterType)) {
        // The value just below the threshold, where the step has been taken.
        table.push_back({.hp = RoundToInt(threshold * encounterData.enemyHp / fullStrength),
                         .value = GetIntBuffFrom(encounterType, threshold - 0.01)});
    }
    return table;
}

void GuildBossBuffProgression::GetBuffLevel(GuildBossEncounterType encounterType, int bossHp, int& levelHp,
                                            int& levelBuff) const {
    // Both outputs are set before any return. They describe the final step at 0 hit points, which
    // the table leaves out: the maximum for rising buffs, 0 for falling ones. Without an encounter
    // both are 0.
    levelHp = 0;
    const bool risesAsDestroyed =
        encounterType == GuildBossEncounterType::Yellow || encounterType == GuildBossEncounterType::Green;
    levelBuff = risesAsDestroyed ? GetMaxIntBuffFrom(encounterType) : 0;
    const GuildBossEncounterProgressionData* encounter = GetCurrentEncounter(encounterType);
    if (encounter == nullptr) {
        return;
    }
    for (const BuffLevel& level : GetBuffTable(encounterType, *encounter)) {
        // Strictly below, since a boss standing exactly on a threshold has already taken that
        // step. In the green example, 1500 hit points lead to the row at 1000, and 400 match no
        // row and keep the final step.
        if (level.hp < bossHp) {
            levelHp = level.hp;
            levelBuff = level.value;
            return;
        }
    }
}

void GuildBossBuffProgression::GetNextBuffLevel(GuildBossEncounterType encounterType, int& nextLevelHp,
                                                int& nextLevelBuff) const {
    const GuildBossEncounterProgressionData* encounter = GetCurrentEncounter(encounterType);
    // Without an encounter the 0 passed here is never compared, and both outputs end as 0.
    GetBuffLevel(encounterType, encounter != nullptr ? encounter->enemyHpLeft : 0, nextLevelHp, nextLevelBuff);
}

std::optional<std::vector<SpawnerModifier>> GuildBossBuffProgression::GetSpawnPointBuff() const {
    const GuildBossEncounterProgressionData* encounter = GetCurrentEncounter(GuildBossEncounterType::Blue);
    if (encounter == nullptr) {
        return std::nullopt;
    }
    return GetSpawnPointBuff(GetCrystalStrength(GuildBossEncounterType::Blue), encounter->buffConfigData.buffDataId,
                             universe);
}

std::optional<std::vector<SpawnerModifier>> GuildBossBuffProgression::GetSpawnPointBuff(
    double blueCrystalStrengthPercent, const std::string& blueBuffDataId, const Universe& universe) {
    if (blueBuffDataId.empty()) {
        return std::nullopt;
    }
    std::vector<SpawnerModifier> modifiers;
    const Universe::SpawnerModifierConfig* config = universe.GetSpawnerModifierConfig(blueBuffDataId);
    // An unknown table id gives an empty list rather than no value, so callers can tell it from a
    // missing id.
    if (config == nullptr) {
        return modifiers;
    }
    for (const Universe::SpawnerModifierTable& table : config->modifierLists) {
        // Each table is picked from by its own length, so tables of different sizes may share one
        // config. The result points to a list entry that is itself a pointer; null means an empty
        // table, which adds no modifier.
        if (const UnitType* const* unit = PickByStrength(table.units, blueCrystalStrengthPercent)) {
            modifiers.push_back({.spawnerTag = table.spawnerTag, .newUnit = *unit});
        }
    }
    return modifiers;
}

const UnitType* GuildBossBuffProgression::GetWeakspotReplacement() const {
    const GuildBossEncounterProgressionData* encounter = GetCurrentEncounter(GuildBossEncounterType::Yellow);
    if (encounter == nullptr) {
        return nullptr;
    }
    return GetWeakspotReplacement(GetCrystalStrength(GuildBossEncounterType::Yellow),
                                  encounter->buffConfigData.buffDataId, universe);
}

// Works from the arguments alone, without the player's progress. The unit returned comes from the
// catalogue's list and is not created here.
const UnitType* GuildBossBuffProgression::GetWeakspotReplacement(double yellowCrystalStrengthPercent,
                                                                 const std::string& buffDataId,
                                                                 const Universe& universe) {
    if (buffDataId.empty()) {
        return nullptr;
    }
    const Universe::UnitTypeList* unitList = universe.GetUnitList(buffDataId);
    if (unitList == nullptr) {
        return nullptr;
    }
    const UnitType* const* unit = PickByStrength(unitList->units, yellowCrystalStrengthPercent);
    // Null covers an empty list as well as a missing id or an unknown one, so callers cannot tell
    // these cases apart.
    return unit != nullptr ? *unit : nullptr;
}

}  // namespace grix
