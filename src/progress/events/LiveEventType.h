#pragma once

#include "base/Enum.h"

namespace grix {

/// The kinds of live event. Saved as numbers; a name from the server that this build does not know is Unknown.
GRIX_ENUM(LiveEventType, Rainbow = 0, BossArena = 1, TreasureHunt = 2, Bounty = 3, Season = 4, TreasureCaves = 5,
          Bout = 6, Encounter = 7, GuildChallenge = 11, Unknown = 999999);

/// The flavour of a season event, from its parameter "season_type".
GRIX_ENUM(SeasonalEventType, Winter = 0, Creature = 1, Boost = 2, Popup = 3, Unknown = 999999);

GRIX_ENUM(LiveEventEncounterType, Rainbow = 0, BossArena = 1, TreasureHunt = 2, Vanilla = 3, Unknown = 999999);

/// The keys of the properties that the client sets on a live event.
GRIX_ENUM(LiveEventClientProperties, PopupShown, NonEligiblePopupShown, GuildChallengeRedDotFightingPhaseSeen,
          GuildChallengeRedDotPreparationPhaseSeen, GuildChallengeLastShownPhaseInTransitionPopup,
          BattlePassVipUnlockShownForQuests, BattlePassVipUnlockShownForRewards);

}  // namespace grix
