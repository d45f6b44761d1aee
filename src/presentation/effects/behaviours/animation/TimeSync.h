#pragma once

#include "engine/animation/AnimatorController.h"

namespace grix {

/// Marks states that are meant to stay in step; entering one changes nothing.
class TimeSync : public engine::StateBehaviour {};

}  // namespace grix
