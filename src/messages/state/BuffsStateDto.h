#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;

struct BuffStateDto {
    std::string buffId;
    int numUsagesLeft = 0;
    std::string start;
    std::string end;

    void Describe(Archive& archive);
};

/// The running buffs of a player or a guild.
struct BuffsStateDto {
    std::vector<BuffStateDto> buffs;

    void Describe(Archive& archive);
};

}  // namespace grix
