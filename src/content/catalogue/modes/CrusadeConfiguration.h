#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/definitions/levels/Level.h"
#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "content/units/UnitElement.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

namespace engine {
class Material;
}

struct CrusadeLevelScaling {
    std::string crusadeLevelId;
    std::vector<LevelPowerScale> powerScaling;

    void Describe(Archive& archive);
};

/// The designed tuning of the crusade mode, which its battle rules read.
struct CrusadeConfiguration : ZTContentAsset {
    struct SacrificerRarityMats {
        Rarity rarity = Rarity::Common;
        AssetBundleReference materialReference;
        AssetBundleReference fadeMaterialReference;

        void Describe(Archive& archive);
    };

    /// The unit that holds a captive creature of an element.
    struct CreatureBox {
        UnitElement element = UnitElement::NONE;
        const UnitType* box = nullptr;

        void Describe(Archive& archive);
    };

    int maxUnitReserveDiff = 2;
    int minPlayableElements = 2;
    int poolReductionOneUnitMissing = 4;
    int poolReductionTwoUnitsMissing = 8;
    int bossAttackDelay = 6;
    bool reinforceOnSacrifice = true;
    bool fullReinforce = false;
    bool reinforceSameColor = true;
    int creaturesPerSacrifice = 1;
    int creaturesPerPlayerDeath = 3;
    int minBossYPosition = 1;
    int maxBossYPosition = 1;
    const Level* obstacleWavesLevel = nullptr;
    const Level* bossObstacleWavesLevel = nullptr;
    const Level* crusadeBaseLevel = nullptr;
    const UnitType* sacrificerUnit = nullptr;
    std::vector<SacrificerRarityMats> sacrificerRarityMaterials;
    const UnitType* triggerUnit = nullptr;
    std::vector<CreatureBox> creatureBoxes;
    int spawnTringgersAfterTurns = 0;
    int triggersMaxYPos = 2;
    std::vector<CrusadeLevelScaling> scaling;

    /// The material and its fading one, both null until the asset front is set up. Nothing for an unlisted rarity.
    std::optional<std::array<engine::Material*, 2>> GetSacrificerMaterial(Rarity rarity,
                                                                          const std::string& assetBundleGroup) const;
    std::optional<LevelPowerScale> GetScaling(std::string_view crusadeLevelId, int power) const;

    // For the balancing tools, on their own copy.
    void AddScaling(const std::string& crusadeLevelId, int power, int enemyLevel);
    void ClearScaling(std::string_view crusadeLevelId);

    void Describe(Archive& archive) override;
};

}  // namespace grix
