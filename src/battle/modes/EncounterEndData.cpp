/*
 * Builds the report of a finished encounter in two ways. OfBattle copies the outcome, kills,
 * damage and spells out of the data of a played battle, which stays unchanged. The dummy form
 * fills the same fields for an encounter without a battle and passes fixed values for what only a
 * battle can supply. Both end in the same full constructor, which moves the strings, loot and
 * lists into place.
 */
#include "battle/modes/EncounterEndData.h"

#include <utility>

#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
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

EncounterEndData EncounterEndData::OfBattle(const GameEndData& data, std::string gameRoundId) {
    // The battle configuration may be null; the reduced rating loss is then reported as false.
    // Delayed loot is always true for a played battle and false for the dummy form.
    const BattleConfig* battleConfig = data.gameRoundValues.battleConfig.get();
    const GameStats& stats = data.gameStats;
    return EncounterEndData(std::move(gameRoundId), data.gameStartServerTime, data.IsVictory(),
                            data.endReason == LevelPlayData::LevelEndReason::Quit, data.cheater,
                            battleConfig != nullptr &&
                                battleConfig->IsPlayerSpecialBuffEffectEnabled(SpecialBuffEffect::PvpReduceRatingLoss),
                            true, stats.enemiesKilledLoot, stats.enemiesKilled, data.damageDealtToEnemy,
                            stats.inGameEvents.GetEvents<SpellInGameEvent>());
}

// Reports no loot, no kills and no damage.
DummyEncounterEndData::DummyEncounterEndData(std::string gameRoundId, bool victory, bool cheated)
    : DummyEncounterEndData(std::move(gameRoundId), victory, cheated, LootResult(), {}, 0) {}

// With no battle to take a start from, the start time is the client's current UTC time at
// construction, although the field is named for server time. The encounter never counts as quit,
// and no spells are listed.
DummyEncounterEndData::DummyEncounterEndData(std::string gameRoundId, bool victory, bool cheated,
                                             LootResult enemiesKilledLoot, std::vector<EnemyKilledData> enemiesKilled,
                                             int damageDealt)
    : EncounterEndData(std::move(gameRoundId), TimeManager::CurrentClientTimeUtc(), victory, false, cheated, false,
                       false, std::move(enemiesKilledLoot), std::move(enemiesKilled), damageDealt, {}) {}

}  // namespace grix
