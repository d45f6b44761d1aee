/*
 * Names the fields that a tutorial sequence, and each popup in it, hands to an Archive.
 */
#include "content/tutorials/MetaTutorial.h"

#include "base/Archive.h"

namespace grix {

void MetaTutorial::Modal::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tutorialLocation, name, disabled, blueprintReference, dialog, popupType, stingerPosition);
}

void MetaTutorial::Describe(Archive& archive) {
    GRIX_FIELDS(archive, modals);
}

}  // namespace grix
