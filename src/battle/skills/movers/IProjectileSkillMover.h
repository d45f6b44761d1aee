#pragma once

#include "base/Event.h"
#include "battle/skills/movers/ISkillMover.h"
#include "engine/math/Vector.h"

namespace grix {

/// A mover that flies. All that it adds is for the projectile's view.
class IProjectileSkillMover : public ISkillMover {
public:
    /// The cells, their offset from the projectile in the world, whether the hit is the last, and whether it is
    /// special.
    using OnHitEvent = Event<const CellList&, Vector3, bool, bool>;

    using ISkillMover::ISkillMover;

    virtual Fix64Vector2 GetOrigin() const = 0;
    /// The point to aim at.
    virtual Fix64Vector2 GetTarget() = 0;
    virtual const CellList& GetAllTargets() const = 0;
    bool IsStarted() const { return isStarted; }

    /// The flag tells that the projectile reached the back line.
    Event<bool> onDone;
    OnHitEvent onHit;

protected:
    bool isStarted = false;
};

}  // namespace grix
