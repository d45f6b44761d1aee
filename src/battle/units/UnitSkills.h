#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "battle/definitions/skills/SkillData.h"

namespace grix {

struct UnitConfig;
struct UnitType;

/// The skills that a unit has in its current form, by the occasion on which they fire.
class UnitSkills {
public:
    /// A skill that fires on several occasions is the same object in each list.
    using SkillList = std::vector<std::shared_ptr<SkillData>>;

    UnitSkills() = default;
    /// An ability whose level is negative is locked.
    UnitSkills(const UnitType& type, const UnitConfig* unitConfig, int unitRank, int attackSkillLevel,
               int spellSkillLevel);

    /// In firing order.
    const SkillList& GetSkills(AttackTrigger trigger) const;
    /// Replaces all skills by this one, or by none.
    void SetSkill(const SkillDefinition* definition, int unitRank, const std::optional<UnitAbilityStats>& skillStats,
                  int abilityLevel);
    void OverrideAllAbilityStats(const std::optional<UnitAbilityStats>& skillStats);
    void DisableWallCreatingSkills();
    /// Takes away the skills of one trigger, which the others keep.
    void RemoveSkills(AttackTrigger trigger);

    int unitRankForAttack = 0;
    int unitRankForSpell = 0;

private:
    void AddSkills(const std::vector<const SkillDefinition*>& definitions, bool triggerLast,
                   const std::optional<UnitAbilityStats>& skillStats, int abilityLevel);
    void AddSkill(const SkillDefinition& definition, int skillRank, const std::optional<UnitAbilityStats>& skillStats,
                  int abilityLevel, int sourceRank);
    void Register(AttackTrigger trigger, const std::shared_ptr<SkillData>& skill);

    std::array<SkillList, kNumAttackTriggers> triggeredSkills;
};

}  // namespace grix
