#pragma once

#include <string>
#include <vector>

#include "battle/definitions/skills/SkillTargeting.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/math/Color.h"

namespace grix {

/// The designed parameters of something that a skill does when it starts, hits or ends.
struct SkillBehaviorDefinition : OverridableDefinition {
    /// The behaviour acts on this many hits of a split; 0 for all.
    int maxOnHitActivations = 0;

    /// Whether the behaviour makes walls.
    virtual bool CreatesWall() const { return false; }

    GRIX_EXPOSED_FIELDS(OverridableDefinition, maxOnHitActivations);
};

/// One entry of a rank's list of behaviours, and when it is active.
struct SkillBehaviorWrapper {
    /// The designer's label.
    std::string name;
    /// The caster's lowest rank.
    int rankRequirement = 0;
    /// The caster's rank from which the behaviour is gone; 0 for never.
    int disableAtRank = 0;

    // Each split draws one number from 0 to 99, which must lie within these bounds
    int activeIfRandomAtLeast = 0;
    int activeIfRandomBelow = 100;
    bool activeIfRandomAtLeastLuck = false;
    bool activeIfRandomBelowLuck = false;

    const SkillBehaviorDefinition* definition = nullptr;
    KeyValuePairs data;

    void Describe(Archive& archive);
};

/// How a cast falls into splits.
struct SkillSplits {
    // Where the number comes from. A fixed number above 0 wins over the four stats.
    int fixedNumSplits = 1;
    bool strengthNumSplits = false;
    bool spellPowerNumSplits = false;
    bool skillEvolveNumSplits = false;
    bool skillPowerNumSplits = false;
    /// Adds a luck roll.
    bool rollForExtraSplits = false;
    /// One split for each target found, in place of all the above.
    bool targetNumSplits = false;
    /// One split for each target that was fixed in advance.
    bool overrideTargetsNumSplits = false;

    // What then becomes of the number
    /// For a caster that is two or more cells wide.
    Fix64 largeUnitMultiplier = 1;
    int largeUnitAdded = 0;
    int finalSplitsDivider = 1;
    bool useDividerRemainder = false;
    bool capWithEvolve = false;

    // Unless divided, every split gets it all
    bool divideStrength = false;
    bool divideSpellPower = false;

    /// Seconds from one split to the next.
    Fix64 delayBetween;

    void Describe(Archive& archive);
};

/// How a rank of a skill looks.
struct SkillMetadata {
    AssetBundleBlueprintReference effectBlueprint;
    bool overrideColor = false;
    Color color;

    void Describe(Archive& archive);
};

/// The occasions on which a unit fires the skill.
struct SkillTriggers {
    bool afterAttackDelay = false;
    bool onFuse = false;
    bool onAttackUnitFormed = false;
    bool onWallUnitFormed = false;
    bool onEndTurn = false;
    bool onEndTurnBeforeAttacks = false;
    bool onDeath = false;
    bool onWallDeath = false;
    bool onDamageTaken = false;
    bool onDeathByTargetedSkill = false;
    bool onDeathAfterAttack = false;

    void Describe(Archive& archive);
};

/// What a skill does at one rank.
struct SkillRank {
    /// As a hero spell.
    int manaCost = 0;
    SkillSplits splits;
    SkillMetadata metadata;
    SkillTriggers triggers;
    std::vector<SkillBehaviorWrapper> behaviors;
    std::vector<const TargetFilterModifier*> filterModifiers;

    void Describe(Archive& archive);
};

}  // namespace grix
