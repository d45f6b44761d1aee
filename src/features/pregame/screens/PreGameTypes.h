#pragma once

namespace grix {

/// Registers the crests, the downloadable-content mapping and the visual overrides of the pre- and post-game screens.
void RegisterPreGameTypes();

}  // namespace grix
