#pragma once

#include "base/Enum.h"

namespace grix {

/// What the top bar shows: the energy, play tickets and currencies of the mode whose screen is open.
GRIX_ENUM(TopBarContext, None, Campaign, TreasureCaves, Bounties, BountyMobs, Crusade, HeroChallenge, ConversionStore,
          RedeemStore, Store, Guild, Pvp, EventOverview);

}  // namespace grix
