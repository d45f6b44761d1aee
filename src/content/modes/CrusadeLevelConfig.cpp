#include "content/modes/CrusadeLevelConfig.h"

#include <algorithm>

#include "base/Archive.h"

namespace grix {

void CrusadeLevelBotData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeLevelId, boss, sacrificeTarget, winAfterTurns, initialSpawnDelay, spawnInterval,
                designedLevel, waveLevels);
}

const CrusadeLevelBotData* CrusadeLevelsBotData::GetLevel(std::string_view crusadeLevelId) const {
    const auto level = std::ranges::find(crusadeLevelConfig, crusadeLevelId, &CrusadeLevelBotData::crusadeLevelId);
    return level != crusadeLevelConfig.end() ? &*level : nullptr;
}

void CrusadeLevelsBotData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeLevelConfig);
}

}  // namespace grix
