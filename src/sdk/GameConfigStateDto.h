#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;

/// The game config that the server wants this player to run.
struct GameConfigStateDto {
    std::string multiHashVersion;
    std::string gameConfigVersion;
    std::vector<std::string> variations;

    void Describe(Archive& archive);
};

}  // namespace grix
