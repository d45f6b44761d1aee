#pragma once

namespace grix {

class Archive;

/// The server's seeds for one battle: it rolls the same loot from them.
struct StartGameSeeds {
    int gameplaySeed = 0;
    int unitLootSeed = 0;

    void Describe(Archive& archive);
};

// TODO(LocationProgressionData): add StartEncounterResponse, which holds these seeds with the location's raid state.
// TODO(LocationStateResolver): add LocationStatusTranslator, from the server's status texts to TimedLocationState.

}  // namespace grix
