#pragma once

namespace grix::engine {

/// Makes all of the engine's components, assets and frame systems known. A program calls it before it loads anything;
/// further calls do nothing.
void RegisterEngineTypes();

}  // namespace grix::engine
