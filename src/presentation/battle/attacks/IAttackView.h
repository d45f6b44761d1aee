#pragma once

namespace grix {

/// The view of a skill, buff or tile effect, stepped by the battle's attack views.
class IAttackView {
public:
    virtual ~IAttackView() = default;

    /// One frame of work; false once the view is finished, when its owner destroys and drops it.
    virtual bool Update() = 0;
    /// Gives its effects back and stops listening.
    virtual void Destroy() = 0;
    /// At each start of a turn of the view's side.
    virtual void StepStartTurn() = 0;
};

}  // namespace grix
