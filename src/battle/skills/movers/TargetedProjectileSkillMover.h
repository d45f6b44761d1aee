#pragma once

#include "battle/skills/movers/IProjectileSkillMover.h"

namespace grix {

struct TargetedProjectileSkillMoverDefinition : SkillMoverDefinition {
    /// The projectile appears at its target, and takes its time all the same.
    bool targetAsStartPosition = false;

    GRIX_EXPOSED_FIELDS(SkillMoverDefinition, targetAsStartPosition);
};

/// Flies to the middle of its targets and hits them all at once. The skill's speed is the tenths of the way that it
/// covers in a tick; from 10 on it hits as it starts.
class TargetedProjectileSkillMover final : public IProjectileSkillMover {
public:
    TargetedProjectileSkillMover(const TargetedProjectileSkillMoverDefinition& definition, SkillInstance& skill,
                                 const TargetSize& targetSize, GameEvents& gameEvents);

    void FixedUpdate() override;
    bool IsDone() const override;
    void OnStart() override;
    Fix64Vector2 GetPosition() const override;
    void Stop(bool skillDone) override;

    Fix64Vector2 GetOrigin() const override { return startGamePosition; }
    Fix64Vector2 GetTarget() override { return targetPosition; }
    const CellList& GetAllTargets() const override { return *targets; }

private:
    void SendFaceWarning();
    void Hit();

    SharedCellList targets;
    CellList touchTargets;
    /// How much of the way lies behind it, from 0 to 1.
    Fix64 fraction;
    Fix64Vector2 targetPosition;
    Fix64Vector2 startGamePosition;
    bool hasSentFaceWarning = false;
};

}  // namespace grix
