#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "battle/flow/GameStats.h"
#include "battle/flow/InGameEvents.h"
#include "content/loot/LootResult.h"

namespace grix {

struct GameEndData;

/// What the client reports to the server when an encounter is completed: the game round, when it started, how it
/// ended, the enemies killed with their loot, the damage dealt and the spells used.
struct EncounterEndData {
    EncounterEndData() = default;
    EncounterEndData(std::string gameRoundId, DateTime startServerTime, bool victory, bool quit, bool cheated,
                     bool reducedPvpRatingLoss, bool delayedLoot, LootResult enemiesKilledLoot,
                     std::vector<EnemyKilledData> enemiesKilled, int damageDealt,
                     std::vector<SpellInGameEvent> spellInGameEvents);
    virtual ~EncounterEndData() = default;

    /// The report of a battle played to its end, as the device sends it for the round that the back end began: how
    /// it ended, its kills and their loot, the damage dealt and the spells cast, from the battle's end.
    static EncounterEndData OfBattle(const GameEndData& data, std::string gameRoundId);

    std::string gameRoundId;
    DateTime startServerTime;
    bool victory = false;
    bool quit = false;
    bool cheated = false;
    bool reducedPvpRatingLoss = false;
    bool delayedLoot = false;
    LootResult enemiesKilledLoot;
    std::vector<EnemyKilledData> enemiesKilled;
    int damageDealt = 0;
    std::vector<SpellInGameEvent> spellInGameEvents;
};

/// The report of an encounter that is completed without a played battle: a raid of a won location, a developer's
/// cheat, an integration test.
struct DummyEncounterEndData : EncounterEndData {
    DummyEncounterEndData(std::string gameRoundId, bool victory, bool cheated);
    DummyEncounterEndData(std::string gameRoundId, bool victory, bool cheated, LootResult enemiesKilledLoot,
                          std::vector<EnemyKilledData> enemiesKilled, int damageDealt);
};

}  // namespace grix
