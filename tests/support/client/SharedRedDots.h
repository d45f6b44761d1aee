#pragma once

#include "features/reddots/logic/RedDotCalculator.h"

namespace grix {

class RedDot;
class TestProgression;

/// A red-dot calculator over a test's player, shared through the headless root as the running game shares its own,
/// so that badges count; the root is dropped again with it.
class SharedRedDots {
public:
    explicit SharedRedDots(TestProgression& progression);
    ~SharedRedDots();
    SharedRedDots(const SharedRedDots&) = delete;
    SharedRedDots& operator=(const SharedRedDots&) = delete;

    RedDotCalculator calculator;
};

/// Whether a badge's dot is the green one, the sign of something to claim, rather than the red one of something new.
bool ShowsGreenDot(const RedDot& badge);

}  // namespace grix
