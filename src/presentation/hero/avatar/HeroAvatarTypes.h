#pragma once

namespace grix {

/// The components and designed assets of the hero's 3-D avatar.
void RegisterHeroAvatarTypes();

}  // namespace grix
