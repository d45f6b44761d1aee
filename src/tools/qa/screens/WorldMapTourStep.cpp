#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

// The map's places around where the tour's player stands, the first world won: won ones, which open their pre-game
// screen to play again, and the next one, each brought into view as a player drags the map there.
const TourStepRegistration worldMapTour(
    {.screen = "WorldMap", .opens = {"world1_ms_0040", "world1_ms_0050", "world1_ms_0060", "world2_ms_0010"}});

}  // namespace
}  // namespace grix
