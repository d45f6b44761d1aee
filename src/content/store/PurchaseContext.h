#pragma once

#include "base/Enum.h"

namespace grix {

/// The screen on which a purchase was started. Sent to the server and to tracking by name.
GRIX_ENUM(PurchaseContext, Store, StoreForcedNavigation, EndGame, PreGame, TopBar, Guild, GuildCreate, Pvp, BossArena,
          CreatureRankUp, CreatureGemSlotIn, Crusade, IdolCrafting, DismantleIdol, PostGame, Bounty, TreasureCaves,
          TreasureCavesEvent, SeasonalEventTradeIn, SpecialOfferPopup, Rainbow, HeroChallenge, MultiOfferPopup,
          DailyRewardsMenu, EventOverviewMenu, BattlePass, HeroProfile, Unknown = 9999999);

}  // namespace grix
