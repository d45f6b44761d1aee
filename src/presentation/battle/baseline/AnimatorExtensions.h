#pragma once

namespace grix::engine {
class Animator;
}

namespace grix::AnimatorExtensions {

/// Every parameter back to its default: floats, ints and bools to their defaults, triggers reset.
void ResetParameters(engine::Animator& animator);

}  // namespace grix::AnimatorExtensions
