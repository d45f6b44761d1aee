#pragma once

#include <utility>

#include "battle/definitions/skills/SkillRank.h"
#include "battle/skills/SkillInstance.h"

namespace grix {

/// Something that a split does when it starts, hits, passes over cells or ends. Made afresh for each split, which owns
/// it and calls its behaviours in their designed order. The kinds derive from `DefinedSkillBehavior`.
class SkillBehavior {
public:
    explicit SkillBehavior(SkillInstance& skill) : skill(skill) {}
    virtual ~SkillBehavior() = default;
    SkillBehavior(const SkillBehavior&) = delete;
    SkillBehavior& operator=(const SkillBehavior&) = delete;

    virtual void OnStart(const CellList& /*targets*/, Board&) {}
    virtual void OnHit(const CellList& /*targets*/, Board&, HitResult&, Vector2i /*sourcePosition*/) {}
    /// The mover passes over these cells, targets or not.
    virtual void OnTouch(const CellList& /*targets*/, Board&) {}
    /// The mover has finished. A charge reports this on every tick from then on.
    virtual void OnDone() {}
    /// Every tick, also while the split still waits to start.
    virtual void FixedUpdate() {}
    virtual void OnBaselineHit(int /*column*/, Board&) {}
    /// The damage that the next hit on that cell will do. Valid until that hit.
    virtual const DamageProperties& GetDamageNextHit(Unit* /*target*/, Vector2i /*targetPos*/) {
        return dummyDamageProperties;
    }

    virtual const SkillBehaviorDefinition& baseDefinition() const = 0;

    SkillInstance& skill;

protected:
    /// No damage.
    static inline const DamageProperties dummyDamageProperties;
};

/// A behaviour with its own copy of its definition, to which the skill's overrides have been applied.
template <class DefinitionType>
class DefinedSkillBehavior : public SkillBehavior {
public:
    using Definition = DefinitionType;

    DefinedSkillBehavior(Definition populated, SkillInstance& skill)
        : SkillBehavior(skill), definition(std::move(populated)) {}

    const SkillBehaviorDefinition& baseDefinition() const final { return definition; }

    Definition definition;
};

}  // namespace grix
