#pragma once

namespace grix {

/// Lets templates name the bounties screens' components and assets.
void RegisterBountyScreens();

}  // namespace grix
