#pragma once

namespace grix {

/// Lets the developer scenes name their components.
void RegisterDevSceneTypes();

}  // namespace grix
