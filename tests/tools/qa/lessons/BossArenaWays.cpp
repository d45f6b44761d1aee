#include <map>
#include <string>
#include <vector>

#include "tools/qa/lessons/LessonWalk.h"

namespace grix::lessons {
namespace {

/// The lessons of the boss arena, the festival and the hero challenge.
const WaysOf kWays{
    {

    },
    {
        {"festivalBossArenaPreGameTutorial", "a festival boss's pre-game screen, its first boss beaten"},
        {"heroChallengeOnGMS", "the hero challenge's tournament on the list of game modes"},
        {"heroChallengeEnterChallenge", "the hero challenge's tournament menu, before joining"},
        {"bossArenaMenuTutorial", "the boss arena's menu with an event"},
        {"bossArenaMenuNoEventTutorial", "the boss arena's menu with no event, whose place the map shows without one"},
        {"bossArenaMenuFailedTutorial", "the boss arena's menu after a failed event"},
        {"bossArenaMenuMissedTutorial", "the boss arena's menu after a missed event"},
        {"festivalEventStartedTutorial", "a festival's grounds, as it starts"},
        {"festivalBossArenaStartedTutorial", "a festival's boss arena, its first boss open"},
        {"festivalBossArenaBossDefeatedTutorial", "a festival's boss arena, its first boss defeated"},
        {"gameModeStoreTutorial", "the hero challenge's coin store: the arena's own stores, by rarity, show no lesson"},
    }};

}  // namespace
}  // namespace grix::lessons
