#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grix {

class Archive;
struct Level;
struct Universe;

/// The board and waves of a crusade battle. Owned by the content load.
struct CrusadeLevelConfig {
    std::string crusadeLevelId;
    bool boss = false;
    int winAfterTurns = 0;
    int initialSpawnDelay = 0;
    int spawnInterval = 0;
    std::string designedLevelId;
    std::vector<std::string> waveLevelIds;

    // Attached by the content binding; a level that is missing stays null.
    const Level* designedLevelAsset = nullptr;
    std::vector<const Level*> waveLevels;
};

namespace CrusadeLevelConfigExtension {

inline const Level* GetDesignedLevelAsset(const CrusadeLevelConfig& crusadeLevelConfig) {
    return crusadeLevelConfig.designedLevelAsset;
}

inline std::vector<const Level*> GetWaveLevels(const CrusadeLevelConfig& crusadeLevelConfig) {
    return crusadeLevelConfig.waveLevels;
}

}  // namespace CrusadeLevelConfigExtension

/// A crusade level as the files of bots and tools describe it.
struct CrusadeLevelBotData {
    std::string crusadeLevelId;
    bool boss = false;
    float sacrificeTarget = 0;
    int winAfterTurns = 0;
    int initialSpawnDelay = 0;
    int spawnInterval = 0;
    std::string designedLevel;
    std::vector<std::string> waveLevels;

    void Describe(Archive& archive);
};

namespace CrusadeLevelBotDataExtension {

/// A level that the catalogue lacks stays null.
CrusadeLevelConfig CreateCrusadeLevelConfig(const CrusadeLevelBotData& crusadeLevelBotData, const Universe& universe);

}  // namespace CrusadeLevelBotDataExtension

struct CrusadeLevelsBotData {
    std::vector<CrusadeLevelBotData> crusadeLevelConfig;

    const CrusadeLevelBotData* GetLevel(std::string_view crusadeLevelId) const;

    void Describe(Archive& archive);
};

}  // namespace grix
