#pragma once

#include <string>
#include <vector>

#include "battle/definitions/skills/SkillRank.h"
#include "engine/assets/LazyAsset.h"

namespace grix {

struct Level;
struct Tutorial;

/// How an attack is presented.
GRIX_ENUM(AttackType, Ranged, Melee, Custom, Silent, Ability);

/// Another description, for an ability with certain stats.
struct SkillDescriptionOverride {
    bool powerFilterEnabled = false;
    int powerFilter = 0;
    bool bonusFilterEnabled = false;
    /// Compared with `roll`.
    int bonusFilter = 0;
    bool luckFilterEnabled = false;
    int luckFilter = 0;
    bool evolveFilterEnabled = false;
    int evolveFilter = 0;
    std::string term;

    /// The number of enabled filters that equal the stats.
    int GetMatch(const UnitAbilityStats& stats) const;

    void Describe(Archive& archive);
};

/// The battle that shows a skill off.
struct SkillTutorial {
    const Level* playerWavesLevel = nullptr;
    LazyAsset<Tutorial> tutorial;
    const Level* enemyWavesLevel = nullptr;
    int enemyLevel = 0;

    void Describe(Archive& archive);
};

/// How a skill looks from some ability level on.
struct SkillLevelEffects {
    AssetBundleBlueprintReference effectBlueprint;
    bool overrideColorWithUnitArtColor = false;
    bool overrideColor = false;
    Color color;
    int minAbilityLevel = 0;

    void Describe(Archive& archive);
};

/// A designed skill: a unit's attack or ability, a hero spell, or a link in a chain of skills.
struct SkillDefinition : ZTContentAsset {
    std::string id;
    /// Term keys.
    std::string name;
    std::string description;
    AssetBundleBlueprintReference icon;
    std::vector<SkillDescriptionOverride> descriptionOverrides;
    /// By skill level.
    std::vector<SkillTutorial> skillTutorials;
    /// By rising level.
    std::vector<SkillLevelEffects> skillLevelEffects;

    /// A cast whose stats fall short makes no splits.
    UnitAbilityStats statRequirement;
    /// The rank from which a unit has the skill at all.
    int rankRequirement = 0;

    AttackType type = AttackType::Ranged;
    bool unitDiesAfterUse = false;
    bool startsTauntOrAura = false;
    /// Of the mover.
    Fix64 speed;
    /// Seconds before a split starts.
    Fix64 startDelay;
    /// Fires after the unit's other skills of the same trigger.
    bool triggerLast = false;
    bool dontTriggerAnimation = false;
    /// Does not fire when another effect sets the attack off.
    bool dontTriggerOnForcedActivation = false;
    /// The same, but only for a unit that a colour bomb made an attacker.
    bool dontTriggerOnForcedActivationUnlessAlreadyWaitingToAttack = false;
    /// As a hero spell, it has the player pick an element first.
    bool requiresElementSelect = false;
    /// From the caster's cell to where the cast starts.
    Vector2i sourceOffset;

    SkillTargetingData targeting;
    bool highlightTargetedArea = false;
    float highlightAreaDelay = 0;

    /// From rank 0; at least one.
    std::vector<SkillRank> skillRanks;

    std::string GetDisplayName() const;
    std::string GetDescription() const;
    /// The term of the override that matches the stats best, the earlier on a tie; else `description`.
    const std::string& GetDescriptionTerm(const UnitAbilityStats& stats) const;
    const SkillTutorial* GetSkillTutorial(int skillLevel) const;
    const SkillLevelEffects* GetSkillLevelEffects(int abilityLevel) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
