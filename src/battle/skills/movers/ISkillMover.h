#pragma once

#include "battle/definitions/skills/SkillTargeting.h"
#include "core/math/Fix64Vector2.h"

namespace grix {

class GameEvents;
class SkillInstance;

/// Carries one split from its caster to its targets, and tells the split when and where it hits. Owned by the split.
class ISkillMover {
public:
    ISkillMover(SkillInstance& skill, const TargetSize& targetSize, GameEvents& gameEvents)
        : size(targetSize.size), skill(skill), gameEvents(gameEvents) {}
    virtual ~ISkillMover() = default;
    ISkillMover(const ISkillMover&) = delete;
    ISkillMover& operator=(const ISkillMover&) = delete;

    /// Every tick, also while the split still waits to start.
    virtual void FixedUpdate() = 0;
    virtual bool IsDone() const = 0;
    virtual void OnStart() = 0;
    /// In game coordinates.
    virtual Fix64Vector2 GetPosition() const = 0;
    /// Halts the mover where it is; with `skillDone` it also counts as done.
    virtual void Stop(bool skillDone) = 0;

    SkillInstance& GetSkill() const { return skill; }

    /// Of one target. A size that the cast overrides does not count here.
    const Vector2i size;

protected:
    SkillInstance& skill;
    GameEvents& gameEvents;
    bool stopped = false;
};

}  // namespace grix
