/*
 * Describes crusade levels for archives, finds one by id, and turns such a description into the
 * config of a battle. The conversion copies the plain settings and resolves level ids to levels
 * through the catalogue, so the catalogue has to be filled first.
 */
#include "content/modes/CrusadeLevelConfig.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/catalogue/Universe.h"

namespace grix {

void CrusadeLevelBotData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeLevelId, boss, sacrificeTarget, winAfterTurns, initialSpawnDelay, spawnInterval,
                designedLevel, waveLevels);
}

const CrusadeLevelBotData* CrusadeLevelsBotData::GetLevel(std::string_view crusadeLevelId) const {
    // With duplicate ids the first entry wins. The result points into the vector, so it must not
    // be kept across changes to the list.
    const auto level = std::ranges::find(crusadeLevelConfig, crusadeLevelId, &CrusadeLevelBotData::crusadeLevelId);
    return level != crusadeLevelConfig.end() ? &*level : nullptr;
}

void CrusadeLevelsBotData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeLevelConfig);
}

CrusadeLevelConfig CrusadeLevelBotDataExtension::CreateCrusadeLevelConfig(
    const CrusadeLevelBotData& crusadeLevelBotData, const Universe& universe) {
    CrusadeLevelConfig config;
    config.crusadeLevelId = crusadeLevelBotData.crusadeLevelId;
    config.boss = crusadeLevelBotData.boss;
    config.winAfterTurns = crusadeLevelBotData.winAfterTurns;
    config.initialSpawnDelay = crusadeLevelBotData.initialSpawnDelay;
    config.spawnInterval = crusadeLevelBotData.spawnInterval;
    config.designedLevelId = crusadeLevelBotData.designedLevel;
    config.designedLevelAsset = universe.GetLevel(config.designedLevelId, false);
    config.waveLevelIds = crusadeLevelBotData.waveLevels;
    for (const std::string& levelId : config.waveLevelIds) {
        // A missing level is added as null and not skipped, which keeps waveLevels at the same
        // length and indexes as waveLevelIds.
        config.waveLevels.push_back(universe.GetLevel(levelId, false));
    }
    return config;
}

}  // namespace grix
