#pragma once

#include "base/Enum.h"

namespace grix {

/// The stacking groups of the modal stack, from the bottom up: an entry of a higher group is always drawn above every
/// entry of a lower one.
GRIX_ENUM(ModalGroup, HUD = -3, GameModes = -2, WorldMenu = -1, SlideDowns = 0, TopMenu = 1, SlideUps = 2, TopBar = 3,
          Popups = 4);

}  // namespace grix
