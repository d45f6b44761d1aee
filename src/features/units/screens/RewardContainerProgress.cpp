/*
 * Shows a reward slot's shard bar, or a marker in its place when the unit is maxed or can be. With
 * showMaxedOut false the bar shows and both markers hide.
 */
#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitProgressBar.h"
#include "ui/widgets/rewards/RewardContainer.h"

namespace grix {

// A reward slot's fields, whose shard bar is the units' progress bar, and the bar's showing.

void RewardContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestLocator, itemLocator, itemWithBarLocator, progressBarGroup, progressBar,
                customItemIconAmountTextBlueprint, maxedGroup, canBeMaxedGroup, lutRankImages, overlayGroup,
                amountText);
}

void RewardContainer::ShowProgressBar(int amount, int needed, int addedAmount, bool showMaxedOut, bool isMaxedOut,
                                      bool canBeMaxedOut) {
    progressBarGroup->SetActive(!(showMaxedOut && (isMaxedOut || canBeMaxedOut)));
    // Only the owned amount is multiplied: an amount of 3 with a multiplier of 2 and 10 needed
    // shows as 6 of 10.
    progressBar->SetProgress(static_cast<float>(amount * amountMultiplier), needed, false, addedAmount);
    if (maxedGroup) {
        maxedGroup->SetActive(showMaxedOut && isMaxedOut);
    }
    // A unit that is maxed already gets the other marker alone.
    if (canBeMaxedGroup) {
        canBeMaxedGroup->SetActive(showMaxedOut && canBeMaxedOut && !isMaxedOut);
    }
}

}  // namespace grix
