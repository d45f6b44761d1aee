#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace grix {

/// Makes an animator play variant 0 of a state for a number of passes and then a weighted random variant, through
/// its integer "RandomAnimation".
class RandomAnimationBehaviour : public engine::StateBehaviour {
public:
    /// By variant.
    std::vector<float> weights;
    /// Passes left before the next random pick.
    int repeatThisState = 0;
    std::string randomAnimation = "RandomAnimation";

    void Describe(Archive& archive) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    /// The first variant whose running sum of weights exceeds a random point of their total; 0 when none does.
    int PickVariant() const;

private:
    int resetRepetition = 0;
};

}  // namespace grix
