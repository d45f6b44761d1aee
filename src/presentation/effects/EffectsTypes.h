#pragma once

namespace grix {

/// Lets templates and data files name the effect classes.
void RegisterEffectsTypes();

}  // namespace grix
