/*
 * Lists the fields of each tutorial menu type that an archive visits. Both kinds of card hand over
 * a nested `data`; the encounter card adds its location and display conditions, and the top-level
 * type visits the two card lists.
 */
#include "content/catalogue/MenuTutorials.h"

#include "battle/definitions/UnitType.h"
#include "content/catalogue/Location.h"

namespace grix {

void MenuTutorialData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, headerString, descriptionString, tutorialImage, tutorialImageForeground);
}

void MenuTutorailConditions::Describe(Archive& archive) {
    GRIX_FIELDS(archive, completedLocation, heroLevel, collectedUnit);
}

void MenuMetaTutorial::Describe(Archive& archive) {
    GRIX_FIELDS(archive, data, metaTutorial);
}

void MenuEncounterTutorial::Describe(Archive& archive) {
    GRIX_FIELDS(archive, data, location, displayConditions);
}

void MenuTutorials::Describe(Archive& archive) {
    GRIX_FIELDS(archive, metaTutorials, encounterTutorials);
}

}  // namespace grix
