#pragma once

namespace grix {

/// Registers the components of the world map's scene and templates.
void RegisterWorldMapTypes();

}  // namespace grix
