#pragma once

#include <memory>
#include <optional>

#include "battle/definitions/CellList.h"
#include "battle/skills/DamageProperties.h"
#include "content/units/UnitAbilityStats.h"
#include "core/math/Fix64Vector2.h"

namespace grix {

class IUnitListener;

/// The values of one cast: who casts, how strongly, from where and which way. A record is moved to whoever holds it;
/// a second one is made with `Copy`, which is not memberwise.
struct SkillProperties {
    SkillProperties() = default;
    /// A cast from the source's own cell plus the offset. A `sourceRank` below 0 stands for the source's rank.
    SkillProperties(Unit& source, int strength, int spellPower, int critChance, int rank = 0,
                    const std::optional<UnitAbilityStats>& skillStats = {}, int abilityLevel = 0, int sourceRank = -1,
                    Vector2i sourcePositionOffset = {});
    SkillProperties(SkillProperties&&) = default;
    SkillProperties& operator=(SkillProperties&&) = default;

    /// The record for a split, a buff or a further skill. It starts from the current strength and spell power, reads
    /// the damage source from the unit again, and shares `overrideTargets`. `splitDelay`, `overrideTargetedArea`,
    /// `forceSingleSplit` and `canContinue` start afresh.
    SkillProperties Copy() const;

    void Init(Unit* newSource, int newStrength, int newSpellPower, int newCritChance, Fix64Vector2 newStartPosition,
              Vector2i newSourcePosition, BoardDirection newDirection, int newRank, Vector2i newOverrideSize,
              const std::optional<UnitAbilityStats>& newSkillStats, int newAbilityLevel, int sourceRank,
              int newPotency);

    /// `direction` as a unit vector; zero for `None`.
    Fix64Vector2 GetDirection() const;

    /// The caster; the board's hero unit for a hero spell.
    Unit* source = nullptr;
    DamageSource damageSource;
    std::shared_ptr<IUnitListener> sourceView;
    /// What is left to spend.
    int strength = 0;
    int spellPower = 0;
    int startStrength = 0;
    int startSpellPower = 0;
    /// In percent.
    int critChance = 0;
    /// In game coordinates.
    Fix64Vector2 startPosition;
    /// The caster's cell; the middle column of a wide one.
    Vector2i sourcePosition;
    /// Cleared when the split can go no further.
    bool canContinue = true;
    /// Seconds that this split starts after the first.
    Fix64 splitDelay;
    /// Targets that are fixed in advance, or null.
    SharedCellList overrideTargets;
    /// The size of one target; (0, 0) for the designed one.
    Vector2i overrideSize;
    SharedCellList overrideTargetedArea;
    BoardDirection direction = BoardDirection::Forward;
    int sourceUnitRank = 0;
    /// The rank of the skill.
    int rank = 0;
    std::optional<UnitAbilityStats> skillStats;
    std::optional<UnitAbilityStats> startSkillStats;
    int abilityLevel = 0;
    int overrideAttackLocator = -1;
    UnitElement targetElement = UnitElement::NONE;
    bool luckyResult = false;
    bool forceSingleSplit = false;
    /// The potency of the caster's hero.
    int potency = 0;
    bool skipBaseline = false;
    bool disableSecondaryEffects = false;
};

}  // namespace grix
