#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::lessons {
namespace {

/// Every mode open, and the first battle of the heroic battles' place, which the first world's boss opens, won.
void EveryModeOpenAndTheHeroicPlaceWon(ScreenSampleContext& context) {
    EveryModeOpen(context);
    SampleData::WinPlaces(context, {context.content.standardLocations.heroicTutorial});
}

/// The heroic battle of the heroic battles' place won, as the developers' shortcut plays it: started and ended on the
/// device and sent to the back end, whose answer the client waits for.
void WinTheHeroicBattle(ScreenSampleContext& context) {
    const LocationConfig& place = Required(context.content.standardLocations.heroicTutorial);
    constexpr int kHeroic = 1;
    std::optional<MaybeError> outcome;
    const bool started = context.progression.encounterProgression->CheatMainStoryEncounter(
        &place, kHeroic, [&outcome](MaybeError error) { outcome = std::move(error); }, true, true, false);
    if (!started || !QaClient::StepUntil([&outcome] { return outcome.has_value(); }, kPatience) || *outcome ||
        !context.progression.userProgressionData.locations.HasCompletedEncounterOnce(&place, kHeroic)) {
        throw std::runtime_error("the heroic battle of " + place.id + " was not won");
    }
}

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
        // The heroic battles' place, its first battle won: the map points at it, and a tap there opens its heroic
        // battle.
        {.name = "the heroic battle's place",
         .lessons = {"heroicLevelTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::HeroicLevelPlayed),
         .start = EveryModeOpenAndTheHeroicPlaceWon},
        // Its heroic battle won too: the map points at it again, for a raid, which its pre-game screen explains.
        {.name = "the raid's place",
         .lessons = {"raidTutorial"},
         .onTheMap = true,
         .shown = AllPlacesShownBut(FtueStep::RaidTutorialShown),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpenAndTheHeroicPlaceWon(context);
                 WinTheHeroicBattle(context);
                 SampleData::GiveAtLeast(context, context.content.standardItems.raidTicketItem, 1);
             }},
    },
    {
        {"treasureCavesGameModeStoreTutorial", "the treasure caves' coin store, opened from their menu"},
        {"treasureCavesCollectionLockTutorial", "the treasure caves' overview with a collection lock"},
        {"treasureCavesCollectionLockUnlockableTutorial",
         "the treasure caves' overview with a lock that can be opened"},
        {"treasureCavesCollectionLockCantUnlockTutorial",
         "the treasure caves' overview with a lock that cannot be opened"},
        {"treasureCavesCoinTutorial", "the treasure caves' menu with its coins"},
        {"sunburstTutorial", "the place after which the sunburst's battle opens, with the sunburst unlocked"},
        {"crusadeMenuTutorial", "a crusade's own menu, entered from the crusades' overview that the map's place opens"},
    }};

}  // namespace
}  // namespace grix::lessons
