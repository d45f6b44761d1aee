#include <map>
#include <string>
#include <vector>

#include "tools/qa/lessons/LessonWalk.h"

namespace grix::lessons {
namespace {

/// The lessons of the rainbow event, the treasure hunt and the bounty event.
const WaysOf kWays{
    {

    },
    {
        {"atRainbowEventLocationTutorial", "the map with a rainbow event's place, its news told"},
        {"atTreasureEventLocationTutorial", "the map with a treasure hunt's place, its news told"},
        {"rainbowAppearedOnMapTutorial", "the map with a rainbow event's place off the screen"},
        {"rainbowAppearedOnMapOnScreenTutorial", "the map with a rainbow event's place on the screen"},
        {"treasureAppearedOnMapTutorial", "the map with a treasure hunt's place off the screen"},
        {"treasureAppearedOnMapOnScreenTutorial", "the map with a treasure hunt's place on the screen"},
        {"rainbowEventPreGameTutorial", "a rainbow event's pre-game screen"},
        {"treasureEventPreGameTutorial", "a treasure hunt's pre-game screen"},
        {"bountyCollectionLockTutorial", "the bounties' overview with a collection lock"},
        {"bountyCollectionLockUnlockableTutorial", "the bounties' overview with a lock that can be opened"},
        {"bountyCollectionLockCantUnlockTutorial", "the bounties' overview with a lock that cannot be opened"},
        {"bountyMobOverviewMenuTutorial", "a running bounty event's overview"},
        {"bountyLiveEventTutorial", "a running bounty event's family"},
        {"rainbowAppearedOnGmsTutorial", "a rainbow event running, seen on the list of game modes"},
        {"treasureAppearedOnGmsTutorial", "a treasure hunt running, seen on the list of game modes"},
        {"bountyLiveEventAppearedOnGmsTutorial", "a bounty event running, seen on the list of game modes"},
    }};

}  // namespace
}  // namespace grix::lessons
