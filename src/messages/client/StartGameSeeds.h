#pragma once

namespace grix {

class Archive;

/// The server's seeds for one battle: it rolls the same loot from them.
struct StartGameSeeds {
    int gameplaySeed = 0;
    int unitLootSeed = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
