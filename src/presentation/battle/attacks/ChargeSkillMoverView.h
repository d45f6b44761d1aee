/*
 * Declares the view that pairs one charge mover with one pooled effect root, driven by the mover's
 * events and by a check in each frame's update.
 */
#pragma once

#include <string>

#include "base/Tracked.h"
#include "battle/skills/movers/ChargeSkillMover.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/attacks/IAttackView.h"

namespace grix {

class Effects;
struct SkillProperties;

/// Shows a melee charge: start, charge, swings and impacts on the effect root, which it gives back at the end.
class ChargeSkillMoverView final : public IAttackView, public Tracked {
public:
    ChargeSkillMoverView(ChargeSkillMover& mover, const SkillProperties& skillProperties, Node* effectRoot);

    bool Update() override;
    void Destroy() override;
    void StepStartTurn() override {}

private:
    void OnStateChange(ChargeSkillMover::State state);
    void OnImpact(bool final, bool special);
    void Play(const std::string& name);

    OptionalRef<Node> effectRoot;
    // Set once the charge is over and never cleared; Update then returns false.
    bool done = false;
    OptionalRef<Effects> effects;
    // Not owned, and read in every Update, so it must live as long as the view is stepped.
    ChargeSkillMover* mover;
    bool destroyed = false;

    // These names are initialised before the constructor body runs, which already plays the first
    // of them.
    const std::string startEffect = "Start";
    const std::string chargeEffect = "Charge";
    const std::string impactEffect = "Impact";
    const std::string finalImpactEffect = "FinalImpact";
    const std::string specialImpactEffect = "SpecialImpact";
    const std::string swingEffect = "Swing";
    const std::string finalSwingEffect = "FinalSwing";
};

}  // namespace grix
