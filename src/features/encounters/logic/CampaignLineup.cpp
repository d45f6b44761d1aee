#include "features/encounters/logic/CampaignLineup.h"

#include <vector>

#include "battle/definitions/levels/Level.h"
#include "content/GameMode.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/encounters/Encounter.h"
#include "progress/units/GameModeLineups.h"
#include "progression/UserProgression.h"

namespace grix::CampaignLineup {

void Take(Encounter& encounter, UserProgression& progression) {
    const std::vector<const UnitTypeConfig*> lineup =
        progression.unitProgression->GetUnitLineup(encounter.level->playerUnitColors, GameMode::Campaign);
    encounter.UpdatePlayerUnits(lineup, lineup, progression.userProgressionData, progression.gameConfig);
    const std::string lineupId = GameModeLineups::GetLineupId(GameMode::Campaign);
    std::vector<const ItemConfig*> spells;
    for (const SpellSlotType slot : {SpellSlotType::Sun, SpellSlotType::Moon}) {
        spells.push_back(progression.unitProgression->GetSpellInLineup(slot, lineupId));
    }
    // As on the pre-game screen, a hero without the spells unlocked brings none, so that a spell's charges are
    // not spent before its lesson.
    bool unlockedJustNow = false;
    if (!progression.heroSpellsProgression->IsHeroSpellsFeatureUnlocked(unlockedJustNow)) {
        spells.clear();
    }
    encounter.UpdatePlayerSpells(progression.userProgressionData, spells);
}

}  // namespace grix::CampaignLineup
