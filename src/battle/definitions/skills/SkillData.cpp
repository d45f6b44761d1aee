/*
 * Flattens a skill definition and one of its ranks into the values a cast uses. Numbers are
 * copied, while splits, targeting, behaviours and filter modifiers still point into the
 * definition, which must outlive this object and keep its ranks unchanged.
 */
#include "battle/definitions/skills/SkillData.h"

#include <algorithm>

#include "content/items/HeroSpellConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

SkillData::SkillData(const SkillDefinition* definition, int rank, const std::optional<UnitAbilityStats>& skillStats,
                     int abilityLevel, int sourceRank, const SpellStatsConfig* heroSpellStats)
    : definition(definition) {
    if (definition == nullptr) {
        GrixLogger::LogError("SkillData created with null skilldef, get a grip!");
        return;
    }

    id = definition->id;
    unitDiesAfterUse = definition->unitDiesAfterUse;
    startsTauntOrAura = definition->startsTauntOrAura;
    speed = definition->speed;
    startDelay = definition->startDelay;
    targeting = &definition->targeting;

    // With three ranks, 5 becomes 2 and -1 becomes 0. An empty list also gives 0, and the lookup
    // below then throws.
    this->rank = std::max(0, std::min(rank, static_cast<int>(definition->skillRanks.size()) - 1));
    const SkillRank& skillRank = definition->skillRanks.at(this->rank);
    splits = &skillRank.splits;
    behaviors = skillRank.behaviors;
    filterModifiers = skillRank.filterModifiers;
    manaCost = skillRank.manaCost;

    this->skillStats = skillStats;
    this->abilityLevel = abilityLevel;
    this->sourceRank = sourceRank;
    // Must follow the assignments above, as it overwrites the rank's mana cost and the given
    // stats.
    if (heroSpellStats != nullptr) {
        manaCost = heroSpellStats->manaCost;
        spellPowerPercent = heroSpellStats->spellPowerPercent;
        this->skillStats = UnitAbilityStats::From(*heroSpellStats);
    }
}

}  // namespace grix
