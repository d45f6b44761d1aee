/*
 * Shares a calculator with the badges through the headless root and tells a badge's colour by
 * comparing sprites.
 */
#include "support/client/SharedRedDots.h"

#include "engine/ui/canvas/UiImage.h"
#include "progression/HeadlessGlobals.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

SharedRedDots::SharedRedDots(TestProgression& progression)
    : calculator(progression.progression.get(), progression.Player(), progression.Content()) {
    HeadlessGlobals::ShareRoot({.gameConfig = &progression.Content(),
                                .userProgressionData = &progression.Player(),
                                .redDotCalculator = &calculator});
}

// The body runs before the calculator member is destroyed, so the root never points at a dead one.
SharedRedDots::~SharedRedDots() {
    HeadlessGlobals::Reset();
}

bool ShowsGreenDot(const RedDot& badge) {
    // The badge must already have its dot object with a counter on it.
    const RedDotCounter& counter = Required(Required(badge.GetDotObject()).GetComponent<RedDotCounter>());
    return counter.dotImage->GetSprite() == counter.greenDotSprite;
}

}  // namespace grix
