/*
 * Sorts the skills of a unit into one list per trigger, by rank, level and configuration. The
 * constructor picks the definitions that the ranks allow, AddSkill turns each into a shared
 * SkillData, and Register files that object under every trigger whose flag is set for its rank.
 * The order of registration is the firing order, apart from a skill that kills its user, which
 * Register moves back. Later changes work on the finished lists and leave the two public ranks as
 * the constructor set them.
 */
#include "battle/units/UnitSkills.h"

#include <algorithm>
#include <utility>

#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitConfig.h"

namespace grix {

namespace {

// Ties each flag of a skill rank to the list it feeds. A trigger without a row here is never
// filled by AddSkill; Kamikaze is such a one, and the constructor registers it directly.
constexpr std::pair<bool SkillTriggers::*, AttackTrigger> kTriggerFlags[] = {
    {&SkillTriggers::afterAttackDelay, AttackTrigger::AfterAttackDelay},
    {&SkillTriggers::onAttackUnitFormed, AttackTrigger::OnAttackForm},
    {&SkillTriggers::onFuse, AttackTrigger::OnFuse},
    {&SkillTriggers::onWallUnitFormed, AttackTrigger::OnWallForm},
    {&SkillTriggers::onEndTurn, AttackTrigger::OnEndTurn},
    {&SkillTriggers::onEndTurnBeforeAttacks, AttackTrigger::OnEndTurnBeforeAttacks},
    {&SkillTriggers::onDeath, AttackTrigger::OnDeath},
    {&SkillTriggers::onWallDeath, AttackTrigger::OnWallDeath},
    {&SkillTriggers::onDamageTaken, AttackTrigger::OnDamageTaken},
    {&SkillTriggers::onDeathByTargetedSkill, AttackTrigger::OnDeathByTargetedSkill},
    {&SkillTriggers::onDeathAfterAttack, AttackTrigger::OnAfterAttackDeath},
};

bool CreatesWall(const std::shared_ptr<SkillData>& skill) {
    return std::ranges::any_of(skill->behaviors, [](const SkillBehaviorWrapper& behavior) {
        return behavior.definition != nullptr && behavior.definition->CreatesWall();
    });
}

}  // namespace

UnitSkills::UnitSkills(const UnitType& type, const UnitConfig* unitConfig, int unitRank, int attackSkillLevel,
                       int spellSkillLevel) {
    const bool forceUnlocked = unitConfig != nullptr && unitConfig->forceSkillsUnlocked;
    // A negative attack level gives rank 0 even when skills are forced open, which leaves only
    // definitions with a rankRequirement of 0 or less. Otherwise forcing raises the rank to the
    // unlock rank at least and never lowers a higher one.
    unitRankForAttack =
        attackSkillLevel < 0 ? 0 : std::max(unitRank, forceUnlocked ? UnitCalculator::kAttackUnlockRank : -1);
    unitRankForSpell = std::max(unitRank, forceUnlocked ? UnitCalculator::kSpellUnlockRank : -1);
    const bool hasSpells = spellSkillLevel >= 0 && unitRankForSpell >= UnitCalculator::kSpellUnlockRank;

    std::optional<UnitAbilityStats> attackStats;
    std::optional<UnitAbilityStats> spellStats;
    if (unitConfig != nullptr) {
        attackStats = unitConfig->GetFinalAbilityStats(UnitAbility::Attack);
        spellStats = unitConfig->GetFinalAbilityStats(UnitAbility::Spell);
    }

    // Two passes give the order attacks, spells, last attacks, last spells. With a single pass, an
    // attack marked triggerLast would still come before the ordinary spells.
    for (const bool triggerLast : {false, true}) {
        AddSkills(type.attacks, triggerLast, attackStats, attackSkillLevel);
        if (hasSpells) {
            AddSkills(type.spells, triggerLast, spellStats, spellSkillLevel);
        }
    }
    if (type.kamikaze != nullptr) {
        Register(AttackTrigger::Kamikaze, std::make_shared<SkillData>(type.kamikaze));
    }
}

const UnitSkills::SkillList& UnitSkills::GetSkills(AttackTrigger trigger) const {
    return triggeredSkills.at(ToInt(trigger));
}

void UnitSkills::SetSkill(const SkillDefinition* definition, int unitRank,
                          const std::optional<UnitAbilityStats>& skillStats, int abilityLevel) {
    triggeredSkills = {};
    if (definition != nullptr) {
        // The skill rank is half the unit rank, rounded down, while the source rank stays whole:
        // unit rank 5 gives skill rank 2 and source rank 5.
        AddSkill(*definition, unitRank / 2, skillStats, abilityLevel, unitRank);
    }
}

void UnitSkills::OverrideAllAbilityStats(const std::optional<UnitAbilityStats>& skillStats) {
    for (const SkillList& skills : triggeredSkills) {
        for (const std::shared_ptr<SkillData>& skill : skills) {
            // A skill in several lists is reached once per list; writing the same stats again
            // changes nothing.
            skill->skillStats = skillStats;
        }
    }
}

void UnitSkills::DisableWallCreatingSkills() {
    for (SkillList& skills : triggeredSkills) {
        std::erase_if(skills, CreatesWall);
    }
}

void UnitSkills::RemoveSkills(AttackTrigger trigger) {
    triggeredSkills.at(ToInt(trigger)).clear();
}

void UnitSkills::AddSkills(const std::vector<const SkillDefinition*>& definitions, bool triggerLast,
                           const std::optional<UnitAbilityStats>& skillStats, int abilityLevel) {
    // Spells too go by the rank for attacks.
    for (const SkillDefinition* definition : definitions) {
        if (definition != nullptr && definition->triggerLast == triggerLast &&
            definition->rankRequirement <= unitRankForAttack) {
            const int skillRank = UnitCalculator::GetAttackRank(unitRankForAttack, definition);
            AddSkill(*definition, skillRank, skillStats, abilityLevel, unitRankForAttack);
        }
    }
}

void UnitSkills::AddSkill(const SkillDefinition& definition, int skillRank,
                          const std::optional<UnitAbilityStats>& skillStats, int abilityLevel, int sourceRank) {
    const auto skill = std::make_shared<SkillData>(&definition, skillRank, skillStats, abilityLevel, sourceRank);
    // The triggers are read at the rank that the SkillData holds, not at the one passed in. A rank
    // outside skillRanks makes at() throw.
    const SkillTriggers& triggers = definition.skillRanks.at(skill->rank).triggers;
    for (const auto& [flag, trigger] : kTriggerFlags) {
        if (triggers.*flag) {
            Register(trigger, skill);
        }
    }
}

void UnitSkills::Register(AttackTrigger trigger, const std::shared_ptr<SkillData>& skill) {
    SkillList& skills = triggeredSkills.at(ToInt(trigger));
    skills.push_back(skill);

    // The skill that kills its user goes last, or the others would never fire.
    const auto newest = skills.end() - 1;
    // The search stops before the new skill, so a fatal one that has just been added last stays
    // there. If an older one is found, the rotation moves it to the end and keeps the order of the
    // rest: A, fatal, B becomes A, B, fatal.
    const auto fatal = std::ranges::find_if(skills.begin(), newest, &SkillData::unitDiesAfterUse);
    if (fatal != newest) {
        std::rotate(fatal, fatal + 1, skills.end());
    }
}

}  // namespace grix
