/*
 * Counts down passes through the state and, when none are left, writes a weighted random variant
 * to the animator. Entry picks and reloads the counter, exit takes one off it.
 */
#include "presentation/effects/behaviours/animation/RandomAnimationBehaviour.h"

#include <numeric>

#include "base/Archive.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"

namespace grix {

void RandomAnimationBehaviour::Describe(Archive& archive) {
    GRIX_FIELDS(archive, weights, repeatThisState);
}

int RandomAnimationBehaviour::PickVariant() const {
    // Weights need not add up to 1: with 1 and 3, a point of 2.5 passes the sum 1 but not 4, so
    // variant 1 wins.
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    const float point = engine::Random::Range(0.0f, total);
    float runningSum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        runningSum += weights[i];
        if (runningSum > point) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void RandomAnimationBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    animator.SetInteger(randomAnimation, 0);
    if (repeatThisState < 1) {
        animator.SetInteger(randomAnimation, PickVariant());
        // The exit of this same pass already takes one off: a count of 2 gives two passes of
        // variant 0 before the first pick and one between later picks.
        repeatThisState = resetRepetition;
    } else if (resetRepetition == 0) {
        // Saves the starting count on the first entry, before any exit lowers it.
        resetRepetition = repeatThisState;
    }
}

void RandomAnimationBehaviour::OnStateExit(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*state*/) {
    if (repeatThisState > 0) {
        --repeatThisState;
    }
}

}  // namespace grix
