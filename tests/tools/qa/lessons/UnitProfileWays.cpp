#include <map>
#include <string>
#include <vector>

#include "tools/qa/lessons/LessonWalk.h"

namespace grix::lessons {
namespace {

/// The creature profile's lessons that a new player meets, and the collection's once the first creature is inspected.
const WaysOf kWays{
    {

    },
    {
        {"abilityTutorial", "the unit profile's, after the battle that teaches the ability"},
        {"abilityTutorial_slu1LessTutorials_bear", "the unit profile's, after the battle that teaches the ability"},
        {"abilityTutorial_slu1LessTutorials_generic", "the unit profile's, after the battle that teaches the ability"},
        {"upgradeUnitTutorial", "the unit profile's, a new player's first creature to level"},
        {"upgradeUnitTutorialWithoutClosePrompt", "the unit profile's, a new player's first creature to level"},
        {"upgradeUnitTutorial2", "the unit profile's, a new player's second level of a creature"},
        {"rankUpUnitTutorial", "the unit profile's, a creature ready to rank up"},
        {"tryUnitInBattleTutorial", "the unit profile's, a creature to try in battle"},
        {"tryUnitInBattleTutorial2", "the unit profile's, a creature to try in battle"},
        {"abilityCardTutorial", "the ability card's, opened by the unit profile's lesson"},
        {"navigateAwayFromCollectionTutorial", "the collection's, after the first creature was inspected"},
    }};

}  // namespace
}  // namespace grix::lessons
