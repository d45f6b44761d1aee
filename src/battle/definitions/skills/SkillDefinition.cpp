/*
 * Loads and saves skill definitions and answers lookups that depend on an ability's stats or
 * level. The lookups return references or pointers into the definition's own lists, so a result
 * holds only while the definition lives and those lists stay unchanged.
 */
#include "battle/definitions/skills/SkillDefinition.h"

#include "battle/definitions/levels/Level.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

void SkillDescriptionOverride::Describe(Archive& archive) {
    GRIX_FIELDS(archive, powerFilterEnabled, powerFilter, bonusFilterEnabled, bonusFilter, luckFilterEnabled,
                luckFilter, evolveFilterEnabled, evolveFilter, term);
}

void SkillTutorial::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerWavesLevel, tutorial, enemyWavesLevel, enemyLevel);
}

void SkillLevelEffects::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectBlueprint, overrideColorWithUnitArtColor, overrideColor, color, minAbilityLevel);
}

void SkillDefinition::Describe(Archive& archive) {
    ZTContentAsset::Describe(archive);
    GRIX_FIELDS(archive, id, name, description, icon, descriptionOverrides, skillTutorials, skillLevelEffects,
                statRequirement, rankRequirement, type, unitDiesAfterUse, startsTauntOrAura, speed, startDelay);
    GRIX_FIELDS(archive, triggerLast, dontTriggerAnimation, dontTriggerOnForcedActivation,
                dontTriggerOnForcedActivationUnlessAlreadyWaitingToAttack, requiresElementSelect, sourceOffset,
                targeting, highlightTargetedArea, highlightAreaDelay, skillRanks);

    // SkillData reads a rank even when asked for one out of range, so an empty list has to be
    // refused here.
    if (archive.IsReading() && skillRanks.empty()) {
        archive.Fail("a skill needs at least one entry in skillRanks");
    }
}

int SkillDescriptionOverride::GetMatch(const UnitAbilityStats& stats) const {
    // Each bracket counts as 0 or 1. With power 2 and luck 1 enabled, stats of power 2 and luck 0
    // score 1: a filter that differs adds nothing but does not rule the override out.
    return (powerFilterEnabled && powerFilter == stats.power) + (bonusFilterEnabled && bonusFilter == stats.roll) +
           (luckFilterEnabled && luckFilter == stats.luck) + (evolveFilterEnabled && evolveFilter == stats.evolve);
}

std::string SkillDefinition::GetDisplayName() const {
    return LocalizationUtil::GetString(name);
}

std::string SkillDefinition::GetDescription() const {
    return LocalizationUtil::GetString(description);
}

const std::string& SkillDefinition::GetDescriptionTerm(const UnitAbilityStats& stats) const {
    const std::string* best = &description;
    int bestScore = 0;
    for (const SkillDescriptionOverride& candidate : descriptionOverrides) {
        const int score = candidate.GetMatch(stats);
        // Strictly greater, so the earlier override wins a tie and one that scores 0 never
        // displaces the plain description.
        if (score > bestScore) {
            best = &candidate.term;
            bestScore = score;
        }
    }
    return *best;
}

const SkillTutorial* SkillDefinition::GetSkillTutorial(int skillLevel) const {
    // A level outside the list, below 0 included, gives null and not the nearest entry.
    return skillLevel >= 0 && skillLevel < std::ssize(skillTutorials) ? &skillTutorials[skillLevel] : nullptr;
}

const SkillLevelEffects* SkillDefinition::GetSkillLevelEffects(int abilityLevel) const {
    const SkillLevelEffects* reached = nullptr;
    for (const SkillLevelEffects& effects : skillLevelEffects) {
        // No early exit: the last entry reached wins, which is the highest because the list rises.
        // With minimum levels 1, 3 and 5, ability level 4 gets the entry for 3, and level 0 gets
        // null.
        if (effects.minAbilityLevel <= abilityLevel) {
            reached = &effects;
        }
    }
    return reached;
}

}  // namespace grix
