/*
 * Answers lookups in the crusade tuning and edits its power scaling. Materials are found by rarity
 * and scaling by crusade level id, and both lookups return an empty optional when there is no
 * entry. AddScaling and ClearScaling change the same list that GetScaling reads, so an edit shows
 * in the next lookup.
 */
#include "content/catalogue/modes/CrusadeConfiguration.h"

#include <algorithm>

#include "battle/definitions/UnitType.h"
#include "content/catalogue/FindEntry.h"
#include "core/assets/GrixAssets.h"
#include "engine/render/materials/Material.h"

namespace grix {

void CrusadeLevelScaling::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeLevelId, powerScaling);
}

void CrusadeConfiguration::SacrificerRarityMats::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rarity, materialReference, fadeMaterialReference);
}

void CrusadeConfiguration::CreatureBox::Describe(Archive& archive) {
    GRIX_FIELDS(archive, element, box);
}

// Index 0 is the normal material and index 1 the fading one. A filled result can still hold null
// pointers, so callers have to check the optional and the pointers.
std::optional<std::array<engine::Material*, 2>> CrusadeConfiguration::GetSacrificerMaterial(
    Rarity rarity, const std::string& assetBundleGroup) const {
    const SacrificerRarityMats* entry = FindEntry(sacrificerRarityMaterials, &SacrificerRarityMats::rarity, rarity);
    if (entry == nullptr) {
        return std::nullopt;
    }

    std::array<engine::Material*, 2> materials = {};
    if (GrixAssets::IsInitialized()) {
        materials[0] = GrixAssets::LoadAsset<engine::Material>(entry->materialReference, assetBundleGroup);
        materials[1] = GrixAssets::LoadAsset<engine::Material>(entry->fadeMaterialReference, assetBundleGroup);
    }
    return materials;
}

// The id picks the entry, then Level::GetPowerScale picks the step for the power from that entry's
// list.
std::optional<LevelPowerScale> CrusadeConfiguration::GetScaling(std::string_view crusadeLevelId, int power) const {
    const CrusadeLevelScaling* entry = FindEntry(scaling, &CrusadeLevelScaling::crusadeLevelId, crusadeLevelId);
    return entry != nullptr ? Level::GetPowerScale(entry->powerScaling, power) : std::nullopt;
}

void CrusadeConfiguration::AddScaling(const std::string& crusadeLevelId, int power, int enemyLevel) {
    auto entry = std::ranges::find(scaling, crusadeLevelId, &CrusadeLevelScaling::crusadeLevelId);
    if (entry == scaling.end()) {
        // Inserting may move the vector's storage, which invalidates the old iterator, so the
        // returned one is kept for the push below.
        entry = scaling.insert(entry, {crusadeLevelId, {}});
    }
    // Steps are appended in call order, neither sorted nor merged: adding power 10 twice leaves
    // two steps for it. Call ClearScaling first to replace a level's steps.
    entry->powerScaling.push_back({.power = power, .enemyLevel = enemyLevel});
}

// Drops the level's entry with all its steps; an unknown id changes nothing.
void CrusadeConfiguration::ClearScaling(std::string_view crusadeLevelId) {
    std::erase_if(scaling, [&](const CrusadeLevelScaling& entry) { return entry.crusadeLevelId == crusadeLevelId; });
}

void CrusadeConfiguration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, maxUnitReserveDiff, minPlayableElements, poolReductionOneUnitMissing);
    GRIX_FIELDS(archive, poolReductionTwoUnitsMissing, bossAttackDelay, reinforceOnSacrifice, fullReinforce);
    GRIX_FIELDS(archive, reinforceSameColor, creaturesPerSacrifice, creaturesPerPlayerDeath);
    GRIX_FIELDS(archive, minBossYPosition, maxBossYPosition, obstacleWavesLevel, bossObstacleWavesLevel);
    GRIX_FIELDS(archive, crusadeBaseLevel, sacrificerUnit, sacrificerRarityMaterials, triggerUnit, creatureBoxes);
    GRIX_FIELDS(archive, spawnTringgersAfterTurns, triggersMaxYPos, scaling);
}

}  // namespace grix
