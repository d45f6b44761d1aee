#include <algorithm>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::lessons {
namespace {

/// The lessons of the modes' places on the map and of their menus.
const WaysOf kWays{
    {
        // Each mode's place on the map, as it opens: the map points at it, and a tap there opens its screen.
        {.name = "the treasure caves' place",
         .lessons = {"bonusLevelTutorial1"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::TreasureCavesReached),
         .start = EveryModeOpen},
        // The arena's lesson on the map has a close: the player then taps the place, whose menu points at its store.
        {.name = "the arena's place",
         .lessons = {"pvpTutorial", "pvpMenuStoreTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::PvPTutorialShown),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpen(context);
                 SampleData::ReadyForTheArena(context);
                 // The arena's medals, which its menu's lesson points at.
                 SampleData::GiveAtLeast(context, context.content.standardItems.pvpCurrency, 10);
             },
         .then = {[](QaClient& client) {
             return TapThePlace(client, client.Context().content.standardLocations.pvp);
         }}},
        {.name = "the bounties' place",
         .lessons = {"goToBountiesTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::BountiesTutorialShown),
         .start = EveryModeOpen},
        {.name = "the crusade's place",
         .lessons = {"goToCrusadeTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::CrusadeTutorialFromMapShown),
         .start = EveryModeOpen},
    },
    {
        {"treasureCavesGameModeStoreTutorial", "the treasure caves' coin store, opened from their menu"},
        {"treasureCavesCollectionLockTutorial", "the treasure caves' overview with a collection lock"},
        {"treasureCavesCollectionLockUnlockableTutorial",
         "the treasure caves' overview with a lock that can be opened"},
        {"treasureCavesCollectionLockCantUnlockTutorial",
         "the treasure caves' overview with a lock that cannot be opened"},
        {"treasureCavesCoinTutorial", "the treasure caves' menu with its coins"},
        {"heroicLevelTutorial",
         "its place is the elite map's, which the campaign map does not show: its light stands on nothing"},
        {"raidTutorial", "its place is the elite map's, as the heroic battle's, once that battle is won"},
        {"sunburstTutorial", "the place after which the sunburst's battle opens, with the sunburst unlocked"},
        {"crusadeMenuTutorial", "a crusade's own menu, entered from the crusades' overview that the map's place opens"},
    }};

}  // namespace
}  // namespace grix::lessons
