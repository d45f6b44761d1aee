#pragma once

#include "battle/skills/behaviors/SkillBehavior.h"

// The ways in which a skill changes what a unit may do: stun, frost, ethereality and forced forms.
namespace grix {

struct StunSkillBehaviorDefinition : SkillBehaviorDefinition {
    bool forceStun = false;
    /// Stuns only when one luck roll succeeds.
    bool onlyIfLucky = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, forceStun, onlyIfLucky);
};

/// Stuns each unit that is hit for a turn. From the start it marks the units it is aimed at, so that other stuns in
/// flight pick others.
class StunSkillBehavior final : public DefinedSkillBehavior<StunSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnStart(const CellList& targets, Board& board) override;
    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void OnDone() override;

    bool LuckOk() const { return lucky || !definition.onlyIfLucky; }

private:
    CellList markedTargets;
    Board* targetBoard = nullptr;
    bool lucky = false;
};

struct RemoveStunSkillBehaviorDefinition : SkillBehaviorDefinition {
    // What the caster gains for each unit freed
    int strengthIncreaseOnRemove = 0;
    bool evolveStrengthOnRemove = false;
    bool powerStrengthOnRemove = false;
    bool rollForStrengthOnRemove = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, strengthIncreaseOnRemove, evolveStrengthOnRemove,
                        powerStrengthOnRemove, rollForStrengthOnRemove);
};

/// Frees each stunned unit that is hit, and strengthens the caster for it.
class RemoveStunSkillBehavior final : public DefinedSkillBehavior<RemoveStunSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;

private:
    void AddStrength();
};

struct FreezeSkillBehaviorDefinition : SkillBehaviorDefinition {};

/// Freezes each unit that is hit into a wall, marking the units it is aimed at from the start.
class FreezeSkillBehavior final : public DefinedSkillBehavior<FreezeSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;
    static constexpr int kFrozenStrength = 2;

    void OnStart(const CellList& targets, Board& board) override;
    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void OnDone() override;

private:
    CellList markedTargets;
    Board* targetBoard = nullptr;
};

struct SetEtherealSkillBehaviorDefinition : SkillBehaviorDefinition {};

/// Makes each unit that is hit ethereal, so that hits and stuns pass through it. Walls, merging units and units
/// without an element stay as they are.
class SetEtherealSkillBehavior final : public DefinedSkillBehavior<SetEtherealSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
};

struct SetUnitFormSkillBehaviorDefinition : SkillBehaviorDefinition {
    UnitForm unitForm = UnitForm::Invalid;
    // The strength in the new form: the skill's power, and a luck roll on top
    bool powerStrength = false;
    bool luckStrength = false;

    bool StrengthFromSkillStats() const { return powerStrength || luckStrength; }

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, unitForm, powerStrength, luckStrength);
};

/// Forces a form on each unit that is hit.
class SetUnitFormSkillBehavior final : public DefinedSkillBehavior<SetUnitFormSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
};

}  // namespace grix
