#pragma once

namespace grix {

/// Makes the components of core/ known to templates.
void RegisterCoreTypes();

}  // namespace grix
