/*
 * Lists the stored fields of a level and its parts, and looks up its strength. GetPowerScale picks
 * a list of rows and finds the values for a power, through InterpolatePowerScale when no row has
 * exactly that power. GetUnitLevelAdjustment finds the exception for one type of unit. The name
 * and mission are kept as keys and looked up at each call.
 */
#include "battle/definitions/levels/Level.h"

#include <algorithm>

#include "base/Rounding.h"
#include "battle/definitions/BaselineDefinition.h"
#include "battle/definitions/GameChangerDefinition.h"
#include "battle/definitions/UnitType.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

namespace {

constexpr int kMinLootScaling = 20;

/// Also beyond the two rows.
LevelPowerScale InterpolatePowerScale(const LevelPowerScale& from, const LevelPowerScale& to, int power) {
    const float fraction = static_cast<float>(power - from.power) / static_cast<float>(to.power - from.power);
    const auto between = [fraction](int a, int b) { return a + TruncateToInt(fraction * static_cast<float>(b - a)); };

    // Falling values can drop too low beyond the rows, so level and loot have floors. A
    // lootScaling of 100 at power 100 and 60 at 200 would reach 0 at 350, and becomes 20.
    return {.power = power,
            .enemyHp = between(from.enemyHp, to.enemyHp),
            .enemyLevel = std::max(0, between(from.enemyLevel, to.enemyLevel)),
            .lootScaling = std::max(kMinLootScaling, between(from.lootScaling, to.lootScaling))};
}

}  // namespace

void LevelData::MovesTurn::Describe(Archive& archive) {
    GRIX_FIELDS(archive, turn, moves, endWhenAllUnitsMatched);
}

void LevelData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, bossLevel, movesPerTurn, moveTurns, gameEndConditions, playerCanCrit, canUseHeroSkills,
                hideHpFromHud, hideEnemyHpFromHud, hidePlayerHpFromHud, hideMovesFromHud, reinforcementPool,
                enemyReinforcementPool, autoReinforceGameBoard);
    GRIX_FIELDS(archive, disablePlayerWavesIfCompleted, disableFirstReinforce, kindReinforceColums, banReinforceMatches,
                aiBattle, localPvp, enemyMirrorUnits);
}

void LevelPowerScale::Describe(Archive& archive) {
    GRIX_FIELDS(archive, power, enemyHp, enemyLevel, lootScaling);
}

void UnitDifficulty::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, enemyLevelAdjustment, isPercent);
}

void LevelCrusadeData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sacrificerXPosOverride);
}

void BossIntroSpawnUnits::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitToSpawnBlueprint, spawnDelay, position, rotation, scale, spawnUnitShadow);
}

void Level::Describe(Archive& archive) {
    ZTContentAsset::Describe(archive);
    GRIX_FIELDS(archive, data, gridDefinition, enemyGridDefinition, playerBaseline, enemyBaseline, playerBaselineOffset,
                enemyBaselineOffset, gameChanger, crusadeData, powerScaling, powerScalingTreasureHunt,
                enemyUnitAdjustments, playerUnitAdjustments, legacyPlayerSideUnitScaling);
    GRIX_FIELDS(archive, playerUnitColors, optionalPlayerUnitColors, forcedUnitsInLineup, forcedRanksInLineup, name,
                mission, icon, iconBlueprint, customDescriptionBlueprint, hideCustomDescriptionIfLevelCompleted,
                preGameMenuBossBlueprint, festivalBossIconBlueprintReference, bossEventRequiredLocation, tutorial);
    GRIX_FIELDS(archive, alwaysShowTutorial, levelBackground, gmcc, introUnit, rainbowTrollNames, hideEnemyTiles,
                cameraRestingDistance, bossIntroDuration, bossEstablishingCameraAnimClip, bossCameraAnimationClip,
                bossOutroCameraAnimClip, bossIntroEffectsReference, bossIntroBossLabel, bossIntroBossLabelText);
    GRIX_FIELDS(archive, bossIntroBossLabelDelay, bossIntroBossLabelYPos, bossIntroMusic, bossCameraOverlay,
                bossSpawnAnimationIndex, bossIntroSpawnUnits, bossIntroStartDialogs, bossIntroPreGameDialogs,
                bossIntroAnimationDialogs, bossOutroDialogs);
}

std::string Level::GetDisplayName() const {
    return LocalizationUtil::GetString(name);
}

std::string Level::GetMission() const {
    return LocalizationUtil::GetString(mission);
}

const UnitDifficulty* Level::GetUnitLevelAdjustment(const UnitType* unitType, Side side) const {
    // The first entry for the type wins. Null entries are logged and passed over, so a null
    // unitType finds nothing. The result points into the level's own list and must not outlive a
    // change to it.
    for (const UnitDifficulty& adjustment : side == Side::Player ? playerUnitAdjustments : enemyUnitAdjustments) {
        if (adjustment.type == nullptr) {
            GrixLogger::LogError("null entry in unit adjustment list on level");
        } else if (adjustment.type == unitType) {
            return &adjustment;
        }
    }
    return nullptr;
}

std::optional<LevelPowerScale> Level::GetPowerScale(int power, bool treasureHunt) const {
    // An empty treasure hunt list gives no scale; the ordinary list does not step in.
    return GetPowerScale(treasureHunt ? powerScalingTreasureHunt : powerScaling, power);
}

std::optional<LevelPowerScale> Level::GetPowerScale(std::span<const LevelPowerScale> rows, int power) {
    if (rows.empty()) {
        return std::nullopt;
    }
    // One row gives no slope, so it yields nothing even when its power is the one asked for.
    if (rows.size() == 1) {
        GrixLogger::LogError("Can't generate a LevelPowerScale with only one entry in Level.powerScaling");
        return std::nullopt;
    }

    const auto reaching =
        std::ranges::find_if(rows, [power](const LevelPowerScale& row) { return row.power >= power; });
    // An exact row is returned as designed, without the floors for level and loot.
    if (reaching != rows.end() && reaching->power == power) {
        return *reaching;
    }

    // Clamping leaves a row on both sides, which takes at least two rows. With rows at 100, 200
    // and 300, power 250 uses the last two, 50 the first two, and 400 the last two again.
    const size_t upper = std::clamp<size_t>(reaching - rows.begin(), 1, rows.size() - 1);
    return InterpolatePowerScale(rows[upper - 1], rows[upper], power);
}

}  // namespace grix
