#pragma once

#include <memory>
#include <string>

#include "content/Rarity.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"

namespace grix {

struct TreasureCavesBattleConfig;

/// The treasure caves' part of an Encounter. The mode's progression fills it.
struct TreasureCavesEncounter {
    int lootToScoreFactor = 0;
    int highestScore = 0;
    std::string treasureCaveProgressId;
    int numTimesWon = 0;
    int numTimesToWin = 0;
    int globalSetIndex = 0;
    Rarity rarity = Rarity::Common;
    std::shared_ptr<TreasureCavesBattleConfig> battleConfig;
};

/// The part of an Encounter of the treasure caves' live event.
struct TreasureCavesEventEncounter {
    TreasureCavesEventEncounter() = default;
    explicit TreasureCavesEventEncounter(TreasureCavesLiveEventEncounterConfig encounterConfig)
        : encounterConfig(std::move(encounterConfig)) {}
    /// Takes only the configuration: no emberstone is missed yet.
    TreasureCavesEventEncounter(const TreasureCavesEventEncounter& other) : encounterConfig(other.encounterConfig) {}
    TreasureCavesEventEncounter& operator=(const TreasureCavesEventEncounter&) = default;

    int missedEmberstones = 0;
    TreasureCavesLiveEventEncounterConfig encounterConfig;
};

}  // namespace grix
