#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

// The map's places around where a player who has won the first locations stands: a won one, which opens its
// pre-game screen to play again, and the next one.
const TourStepRegistration worldMapTour({.screen = "WorldMap", .opens = {"world1_ms_0040", "world1_ms_0050"}});

}  // namespace
}  // namespace grix
