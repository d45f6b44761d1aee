#pragma once

namespace grix::engine {

void RegisterAnimationTypes();

}  // namespace grix::engine
