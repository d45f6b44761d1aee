/*
 * Navigates crusades by tier, set and encounter, and computes the sacrificer's strength from an
 * encounter's power. Indexed lookups go through FindAt and pass null on when a step fails. For the
 * sacrificer, power is first turned into a level and the level into hit points.
 */
#include "content/modes/CrusadesConfig.h"

#include <algorithm>

#include "base/Rounding.h"
#include "content/modes/SortByRarity.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {

const CrusadeEncounterConfig* CrusadeSetConfig::GetEncounter(int encounterIndex) const {
    const CrusadeEncounterConfig* encounter = FindAt(encounters, encounterIndex);
    if (encounter == nullptr) {
        ZTLogger::LogError("Failed to find encounter with index: {}", encounterIndex);
    }
    return encounter;
}

const CrusadeSetConfig* CrusadeTierConfig::GetSet(int setIndex) const {
    return FindAt(sets, setIndex);
}

const CrusadeSetConfig* CrusadeTierConfig::GetLastSet() const {
    // Calling back() on an empty vector is undefined, hence the check.
    return sets.empty() ? nullptr : &sets.back();
}

int CrusadeTierConfig::GetNumEncounters() const {
    int numEncounters = 0;
    for (const CrusadeSetConfig& set : sets) {
        numEncounters += static_cast<int>(set.encounters.size());
    }
    return numEncounters;
}

const CrusadeEncounterConfig* CrusadeTierConfig::GetEncounter(int index) const {
    for (const CrusadeSetConfig& set : sets) {
        if (index < std::ssize(set.encounters)) {
            return FindAt(set.encounters, index);
        }
        // Skips the whole set and makes the index relative to the next one. With sets of 3 and 4
        // encounters, index 4 becomes 1 and finds the second encounter of the second set; index 7
        // runs past both and gives null.
        index -= static_cast<int>(set.encounters.size());
    }
    return nullptr;
}

const CrusadeTierConfig* CrusadeConfig::GetTier(int tierIndex) const {
    return FindAt(tiers, tierIndex);
}

const CrusadeSetConfig* CrusadeConfig::GetSet(int tierIndex, int setIndex) const {
    const CrusadeTierConfig* tier = GetTier(tierIndex);
    return tier != nullptr ? tier->GetSet(setIndex) : nullptr;
}

int CrusadeSacrificerConfig::GetSacrificerLevelFromPower(int power) const {
    const float level = sacrificerLevelOffset + static_cast<float>(power) * sacrificerLevelPowerFactor;
    // An offset of -5 and a factor of 0.01 give -2.5 at power 250, which is raised to 0; at power
    // 900 they give level 4.
    return std::max(RoundToInt(level), 0);
}

int CrusadeSacrificerConfig::GetSacrificerHp(int level) const {
    // The increase is in hundredths of a hit point per level, and adding 50 rounds a non-negative
    // product to the nearest whole. Base 100, increase 250 and level 3 give 100 + 800 / 100 = 108.
    return sacrificerHpBase + (level * sacrificerHpIncreaseHundredths + 50) / 100;
}

int CrusadeSacrificerConfig::GetSacrificerHpFromPower(int power) const {
    return GetSacrificerHp(GetSacrificerLevelFromPower(power));
}

const CrusadeConfig* CrusadesConfig::GetCrusade(const std::string& crusadeProgressId) const {
    const CrusadeConfig* crusade = crusades.GetOr(crusadeProgressId);
    if (crusade == nullptr) {
        ZTLogger::LogError("Failed to find crusade config: {}", crusadeProgressId);
    }
    return crusade;
}

std::vector<const CrusadeConfig*> CrusadesConfig::GetCrusades(bool increasingRarity) const {
    return SortByRarity(crusades, increasingRarity);
}

std::vector<int> CrusadesConfig::GetSpinTable(int spin) const {
    return GetCapped(spinChances, spin);
}

int CrusadesConfig::GetSacrificerHpFromPower(int power) const {
    return sacrificerConfig.GetSacrificerHpFromPower(power);
}

}  // namespace grix
