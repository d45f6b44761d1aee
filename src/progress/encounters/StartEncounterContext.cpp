/*
 * Builds what a battle keeps of its start, from separate values or from the server's response,
 * with both constructors giving the context its own strings and buffs so that it can outlive the
 * response.
 */
#include "progress/encounters/StartEncounterContext.h"

#include <utility>

#include "base/Archive.h"
#include "progress/encounters/StartEncounterResponse.h"

namespace grix {

StartEncounterContext::StartEncounterContext(std::string gameRoundId, int gameplaySeed, int unitLootSeed,
                                             DateTime startedOn, std::vector<std::string> droppableUnits,
                                             std::vector<BuffConfig> buffs, bool requestReplay)
    : gameRoundId(std::move(gameRoundId)),
      gameplaySeed(gameplaySeed),
      unitLootSeed(unitLootSeed),
      startedOn(startedOn),
      droppableUnits(std::move(droppableUnits)),
      requestReplay(requestReplay),
      buffs(std::move(buffs)) {}

StartEncounterContext::StartEncounterContext(const StartEncounterResponse& response)
    : gameRoundId(response.gameRoundId),
      gameplaySeed(response.startGameSeeds.gameplaySeed),
      unitLootSeed(response.startGameSeeds.unitLootSeed),
      startedOn(response.startedOn),
      droppableUnits(response.droppableUnits),
      requestReplay(response.requestReplay) {
    // The response lists its buffs by pointer, so the values are copied here. Null entries are
    // dropped: three entries with one null leave two buffs.
    for (const BuffConfig* buff : response.buffs) {
        if (buff != nullptr) {
            buffs.push_back(*buff);
        }
    }
}

void StartEncounterContext::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameRoundId, gameplaySeed, unitLootSeed, startedOn, droppableUnits, requestReplay);
}

}  // namespace grix
