#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/modes/TreasureCavesConfig.h"

namespace grix {

struct SkillDefinition;

/// The designed side of the treasure caves.
struct TreasureCavesConfiguration : ZTContentAsset {
    std::vector<TreasureCaveTierVisuals> tierVisuals;

    /// An unknown id is logged and gives the first entry, or null when there is none.
    const TreasureCaveTierVisuals* GetTierVisuals(std::string_view visualId) const;

    void Describe(Archive& archive) override;
};

/// A weak spot drops `numStones` once it has taken this much damage.
struct TreasureCavesEventThreshold {
    int damage = 0;
    int numStones = 0;

    void Describe(Archive& archive);
};

struct ThresholdList {
    std::vector<TreasureCavesEventThreshold> thresholdList;

    void Describe(Archive& archive);
};

struct TreasureCavesLiveEventEncounterConfig {
    std::string levelId;
    std::vector<ThresholdList> weakspots;

    void Describe(Archive& archive);
};

/// The designed tuning of the treasure caves' live event, which its battle rules read.
struct TreasureCavesEventConfiguration : ZTContentAsset {
    std::string firestoneUnitId;
    std::string preferredUnitToReplaceByFirestoneId;
    int weakTreesReductionPercent = 20;
    int increasedEmberDropIncrease = 1;
    const SkillDefinition* firestoneSkill = nullptr;
    int buildUpTurns = 0;
    std::vector<TreasureCavesLiveEventEncounterConfig> encounterConfigs;
    int collectPhaseReward = 0;
    int collectPhaseTurns = 4;
    bool noBuildUpTurns = false;

    const TreasureCavesLiveEventEncounterConfig* GetEncounterConfig(std::string_view levelId) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
