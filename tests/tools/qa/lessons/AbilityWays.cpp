#include <algorithm>
#include <string>
#include <vector>

#include "base/Require.h"
#include "battle/definitions/UnitRules.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::lessons {
namespace {

/// The campaign's first creature whose spell ability a new player levels first, summoned, with what its first level
/// costs twice over.
void AbilityToRankUp(ScreenSampleContext& context) {
    const UnitTypeConfig& unit = Required(context.content.standardUnits.elfling);
    if (context.progression.userProgressionData.units.GetUnitProgress(&unit) == nullptr) {
        context.progression.unitProgression->Cheat_SummonUnit(&unit, true, true);
    }
    const UnitAbilityLevelUpCostAtLevel& first = unit.GetLevelUpCost(0);
    context.progression.unitProgression->Cheat_SetUnitRank(
        {&unit}, std::max(first.minRank, UnitCalculator::kSpellUnlockRank), true);
    for (const ItemAmountConfig& cost : first.cost) {
        SampleData::GiveAtLeast(context, cost.item, cost.amount * 2);
    }
}

/// The lessons of a creature's ability to rank up, and of the ability dust.
const WaysOf kWays{
    {
        // A creature's first ability to rank up: the map points at the team, the collection at the creature, its
        // profile at its Spell and the spell card at its Level up; the paid rank-up is praised.
        {.name = "an ability to rank up",
         .lessons = {"canRankUpAbilityGoToCollectionTutorial", "canRankUpAbilityOnCollectionTutorial",
                     "canRankUpAbilityOnUnitProfileTutorial", "canRankUpAbilityOnAbilityCardTutorial",
                     "hasRankedUpAbilityTutorial"},
         .onTheMap = true,
         .start = AbilityToRankUp},
    },
    {
        {"abilityDustSpecialOfferTutorial", "the map of a player offered the ability dust"},
        {"migratedUserDustOnCollectionTutorial", "the collection of a player who brought ability dust from before"},
        {"migratedUserDustGoToAbilityTutorial", "a creature's profile, after the collection's dust lesson"},
        {"migratedUserDustOnAbilityTutorial", "the spell card, after the profile's dust lesson"},
    }};

}  // namespace
}  // namespace grix::lessons
