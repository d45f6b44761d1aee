#pragma once

#include "base/Enum.h"

namespace grix {

/// Where the hero wears a piece: eight gear slots, then five appearance slots.
GRIX_ENUM(EquipmentSlot, Weapon, Head, Body, Hands, Waist, Feet, Shoulder, BodyLower, Skin, SkinOverlay, Hair,
          FaceOverlay, Eyes);

}  // namespace grix
