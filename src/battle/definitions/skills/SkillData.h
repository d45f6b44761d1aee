#pragma once

#include <optional>
#include <span>
#include <string>

#include "battle/definitions/skills/SkillDefinition.h"

namespace grix {

struct SpellStatsConfig;

/// One castable skill at one rank: made once and used for every cast. Shared by its owner and its running casts.
struct SkillData {
    /// A rank above the highest is the highest. A `sourceRank` of -1 stands for the caster's own rank. A hero spell's
    /// stats replace `skillStats`, the mana cost and the spell power percentage. Without a definition this logs an
    /// error, and `definition`, `splits` and `targeting` stay null.
    explicit SkillData(const SkillDefinition* definition, int rank = 0,
                       const std::optional<UnitAbilityStats>& skillStats = {}, int abilityLevel = 0,
                       int sourceRank = -1, const SpellStatsConfig* heroSpellStats = nullptr);

    /// Whether a unit has fired this as its main attack.
    bool IsMainSkill() const { return mainSkill; }
    void SetIsMainAttack() { mainSkill = true; }

    std::string id;
    bool unitDiesAfterUse = false;
    Fix64 speed;
    /// Seconds before a split starts.
    Fix64 startDelay;
    const SkillSplits* splits = nullptr;
    const SkillTargetingData* targeting = nullptr;
    std::span<const SkillBehaviorWrapper> behaviors;
    std::span<const TargetFilterModifier* const> filterModifiers;
    int manaCost = 0;
    int rank = 0;
    int abilityLevel = 0;
    std::optional<UnitAbilityStats> skillStats;
    const SkillDefinition* definition = nullptr;
    int sourceRank = 0;
    int spellPowerPercent = 100;
    bool startsTauntOrAura = false;

private:
    bool mainSkill = false;
};

}  // namespace grix
