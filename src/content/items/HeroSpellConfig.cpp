/*
 * Answers questions about a hero spell's levels, which count from 0, and its game modes.
 */
#include "content/items/HeroSpellConfig.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/collections/ListExtensions.h"

namespace grix {

void SpellStatsConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, manaCost, spellPowerPercent, evolve);
}

int HeroSpellConfig::GetMaxSpellLevel() const {
    // Three levels give 2. The cast comes before the subtraction, so an empty list gives 0 instead
    // of wrapping around.
    return std::max(0, static_cast<int>(levels.size()) - 1);
}

const SpellLevelConfig* HeroSpellConfig::GetSpellLevelConfig(int level) const {
    return levels.empty() || level < 0 ? nullptr : &levels[std::min(level, GetMaxSpellLevel())];
}

bool HeroSpellConfig::CanBeUsedInGameMode(GameMode gameMode) const {
    return ContainsNullSafe(availableGameModes, gameMode);
}

}  // namespace grix
