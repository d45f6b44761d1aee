#pragma once

namespace grix {

/// Lets templates name the components and assets of every folder's screens: the framework, the battle views, the
/// features and the start-up screens.
void RegisterClientScreens();

}  // namespace grix
