#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;

/// Which game config the server wants this player to use.
struct GameConfigProgressionData {
    /// Empty for the default config.
    std::vector<std::string> variations;

    void Describe(Archive& archive);
    void Reset() { variations.clear(); }
};

}  // namespace grix
