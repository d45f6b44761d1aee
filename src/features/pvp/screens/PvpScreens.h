#pragma once

namespace grix {

/// Lets templates name the PvP screens' components and assets.
void RegisterPvpScreens();

}  // namespace grix
