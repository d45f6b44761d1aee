/*
 * Hands the widget references of a reward page and of its rows to the archive, each after the base
 * component's own fields; no other behaviour lives here.
 */
#include "features/liveevents/screens/TreasureHuntRewardOverviewList.h"

#include "base/Archive.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {

void TreasureHuntRewardOverviewList::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, listRoot, gnomeName, lutImages);
}

void TreasureHuntRewardOverviewElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, levelText, powerText, maxRewardText, rewardRoot, oddBg, evenBg, currentBg);
}

}  // namespace grix
