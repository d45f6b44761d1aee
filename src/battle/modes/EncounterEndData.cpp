#include "battle/modes/EncounterEndData.h"

#include <utility>

#include "core/time/TimeManager.h"

namespace grix {

EncounterEndData::EncounterEndData(std::string gameRoundId, DateTime startServerTime, bool victory, bool quit,
                                   bool cheated, bool reducedPvpRatingLoss, bool delayedLoot,
                                   LootResult enemiesKilledLoot, std::vector<EnemyKilledData> enemiesKilled,
                                   int damageDealt, std::vector<SpellInGameEvent> spellInGameEvents)
    : gameRoundId(std::move(gameRoundId)),
      startServerTime(startServerTime),
      victory(victory),
      quit(quit),
      cheated(cheated),
      reducedPvpRatingLoss(reducedPvpRatingLoss),
      delayedLoot(delayedLoot),
      enemiesKilledLoot(std::move(enemiesKilledLoot)),
      enemiesKilled(std::move(enemiesKilled)),
      damageDealt(damageDealt),
      spellInGameEvents(std::move(spellInGameEvents)) {}

DummyEncounterEndData::DummyEncounterEndData(std::string gameRoundId, bool victory, bool cheated)
    : DummyEncounterEndData(std::move(gameRoundId), victory, cheated, LootResult(), {}, 0) {}

DummyEncounterEndData::DummyEncounterEndData(std::string gameRoundId, bool victory, bool cheated,
                                             LootResult enemiesKilledLoot, std::vector<EnemyKilledData> enemiesKilled,
                                             int damageDealt)
    : EncounterEndData(std::move(gameRoundId), TimeManager::CurrentClientTimeUtc(), victory, false, cheated, false,
                       false, std::move(enemiesKilledLoot), std::move(enemiesKilled), damageDealt, {}) {}

}  // namespace grix
