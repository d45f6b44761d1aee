#pragma once

#include "content/world/CrestType.h"

namespace grix {

struct LocationConfig;

/// The crest that the pre- and post-game screens show for an encounter, by its location's type.
namespace CrestUtils {

/// A guild boss's first encounter is the boss, its later ones its crystals. Without a location, the campaign's.
CrestType GetCrestType(const LocationConfig* location, int encounterIndex);

}  // namespace CrestUtils
}  // namespace grix
