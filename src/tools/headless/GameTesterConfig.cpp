/*
 * Passes the settings of a batch to the archive by member.
 */
#include "tools/headless/GameTesterConfig.h"

#include "base/Archive.h"

namespace grix {

void GameTesterConfig::Describe(Archive& archive) {
    // A new setting must be added here as well as to the struct, otherwise the archive never sees
    // it and it keeps its default.
    GRIX_FIELDS(archive, program, numRuns, dryrun, locationIds, levelIds, encounterIndex, testAbilities, encounterPower,
                scalePercentPerTurn, crusadeProgressId, crusadeTierFrom, crusadeTierTo, crusadeRewards, tierFrom,
                tierTo, bountyProgressId, indexFrom, indexTo, eventId, aiDifficulty, enemyAiDifficulty, playerImmortal,
                playerTeam, enemyTeam, randomLocations, allCampaignLocations, live, validateReplay, timeoutMs,
                saveReplayIfTimeInMs, powerList, capBattles);
}

}  // namespace grix
