#pragma once

#include <string>

#include "core/math/IntBasedMersenneTwister.h"

namespace grix {

/// The default names of new players.
class NameGenerator {
public:
    NameGenerator();

    /// "PLAYER" and five digits.
    std::string GenerateRandomName();

private:
    IntBasedMersenneTwister random;
};

}  // namespace grix
