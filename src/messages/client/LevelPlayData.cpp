/*
 * Builds level reports, either from given end data or, through Empty, around fresh end data.
 */
#include "messages/client/LevelPlayData.h"

#include <utility>

#include "battle/modes/GameEndData.h"

namespace grix {

LevelPlayData::LevelPlayData(std::string levelId, std::shared_ptr<GameEndData> gameEndData)
    : levelId(std::move(levelId)), gameEndData(std::move(gameEndData)) {}

// Sets just the reason, but gameEndData is never null here, unlike in a default-constructed
// LevelPlayData.
LevelPlayData LevelPlayData::Empty(LevelEndReason levelEndReason) {
    auto endData = std::make_shared<GameEndData>();
    endData->endReason = levelEndReason;
    return LevelPlayData(std::string(), std::move(endData));
}

}  // namespace grix
