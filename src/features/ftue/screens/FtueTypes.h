#pragma once

namespace grix {

/// The components and designed assets of the first-time experience's screens.
void RegisterFtueTypes();

}  // namespace grix
