#pragma once

#include "base/Enum.h"

namespace grix {

/// A group of asset bundles that is downloaded as a whole.
GRIX_ENUM(DownloadGroupId, PlayerUnits, Bounties, World2, World3, World4, None, Crusade, Pvp, World5,
          UnreleasedPlayerUnits, TreasureCaves, Music, Debug, Festival, PvpTournament, IdolCrafting, Level40,
          HeroGearManifest, HeroGear, BattlePass, HeroGearYule, CrossPromotionPopup, Guild, EquipmentSetMidsummer,
          EquipmentSetGalaxy, EquipmentSetJoat, EquipmentSetIce, EquipmentSetHalloween, RainbowEvent,
          TreasureCavesEvent, GameModesMenuFull, EquipmentSetViking, Postcards);

}  // namespace grix
