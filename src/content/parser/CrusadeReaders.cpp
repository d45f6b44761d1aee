/*
 * Builds the crusade mode from its DTO and from properties of the game config. The levels are read
 * first and kept in a table, because each encounter stores a pointer to its level, looked up there
 * by id. Each crusade is then built from its tiers, sets and encounters, handed to Keep and
 * entered under its id. Settings that hold for the whole mode, such as spin chances, sacrificer
 * values and loot values, are read last from the game config and do not depend on the crusades.
 */
#include "content/modes/CrusadeLevelConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/ScheduleReaders.h"
#include "content/parser/SectionReaders.h"

namespace grix::GameConfigParser {
namespace {

using CrusadeLevels = Table<CrusadeLevelConfig>;

// Properties are whole numbers, so these two come scaled up.
constexpr float kLevelOffsetScale = 10;
// A property of 12500 thus means a factor of 1.25, and a level offset of 25 means 2.5.
constexpr float kLevelPowerFactorScale = 10000;

CrusadeLevelConfig GetCrusadeLevel(const std::string& id, const CrusadeLevelConfigDto& dto) {
    return {
        .crusadeLevelId = id,
        .boss = dto.boss,
        .winAfterTurns = dto.winAfterTurns,
        .initialSpawnDelay = dto.initialSpawnDelay,
        .spawnInterval = dto.spawnInterval,
        .designedLevelId = dto.designedLevel,
        .waveLevelIds = dto.waveLevels,
    };
}

// The table returned here is the only source for the level lookup in GetCrusadeEncounter, so it
// has to be complete before the first crusade is read.
CrusadeLevels GetCrusadeLevels(GameConfig& gameConfig, const ById<CrusadeLevelConfigDto>& dtos) {
    CrusadeLevels levels;
    for (const auto& [id, levelDto] : dtos) {
        levels[id] = Keep(gameConfig, GetCrusadeLevel(id, levelDto));
    }
    return levels;
}

CrusadeEncounterConfig GetCrusadeEncounter(const GameConfig& gameConfig, const CrusadeLevels& levels,
                                           const CrusadeEncounterConfigDto& dto) {
    const CrusadeLevelConfig* level = levels.GetOr(dto.crusadeLevelId);
    // An unknown level id does not stop the load. The error is logged and the encounter stays in
    // its set with a null crusadeLevel, so the positions of the encounters after it do not shift.
    // Code that uses an encounter has to allow for the null.
    if (level == nullptr) {
        ZTLogger::LogError("Failed to find crusade level config: {}", dto.crusadeLevelId);
    }
    return {
        .crusadeLevel = level,
        .power = dto.power,
        .rarity = GetRarity(dto.rarity),
        .reward = GetReward(gameConfig, dto.reward, "CrusadeEncounter"),
    };
}

std::vector<CrusadeEncounterConfig> GetCrusadeEncounters(const GameConfig& gameConfig, const CrusadeLevels& levels,
                                                         const std::vector<CrusadeEncounterConfigDto>& dtos) {
    std::vector<CrusadeEncounterConfig> encounters;
    for (const CrusadeEncounterConfigDto& encounterDto : dtos) {
        encounters.push_back(GetCrusadeEncounter(gameConfig, levels, encounterDto));
    }
    return encounters;
}

CrusadeSetConfig GetCrusadeSet(const GameConfig& gameConfig, const CrusadeLevels& levels,
                               const CrusadeSetConfigDto& dto, std::string_view crusadeId) {
    return {
        .reward = GetReward(gameConfig, dto.reward, "GetCrusadeSet"),
        .encounters = GetCrusadeEncounters(gameConfig, levels, RequiredPart(dto.encounters, "encounters", crusadeId)),
    };
}

std::vector<CrusadeSetConfig> GetCrusadeSets(const GameConfig& gameConfig, const CrusadeLevels& levels,
                                             const std::vector<CrusadeSetConfigDto>& dtos, std::string_view crusadeId) {
    std::vector<CrusadeSetConfig> sets;
    for (const CrusadeSetConfigDto& setDto : dtos) {
        sets.push_back(GetCrusadeSet(gameConfig, levels, setDto, crusadeId));
    }
    return sets;
}

// The crusade id is not stored in the tier. It is only passed on to name the crusade when a
// required part is read.
CrusadeTierConfig GetCrusadeTier(const GameConfig& gameConfig, const CrusadeLevels& levels,
                                 const CrusadeTierConfigDto& dto, std::string_view crusadeId) {
    return {
        .sets = GetCrusadeSets(gameConfig, levels, RequiredPart(dto.sets, "sets", crusadeId), crusadeId),
        .maxUnits = dto.maxUnits,
    };
}

std::vector<CrusadeTierConfig> GetCrusadeTiers(const GameConfig& gameConfig, const CrusadeLevels& levels,
                                               const std::vector<CrusadeTierConfigDto>& dtos,
                                               std::string_view crusadeId) {
    std::vector<CrusadeTierConfig> tiers;
    for (const CrusadeTierConfigDto& tierDto : dtos) {
        tiers.push_back(GetCrusadeTier(gameConfig, levels, tierDto, crusadeId));
    }
    return tiers;
}

CrusadeConfig GetCrusade(const GameConfig& gameConfig, const CrusadeLevels& levels, const std::string& id,
                         const CrusadeConfigDto& dto) {
    CrusadeConfig crusade;
    crusade.crusadeProgressId = id;
    crusade.rarity = GetRarity(dto.rarity);
    crusade.availabilityLockDto = KeepLock(dto.availabilityLock);
    // The levels are only looked up here, never added to, so crusades can share a level by naming
    // the same id.
    crusade.tiers = GetCrusadeTiers(gameConfig, levels, RequiredPart(dto.tiers, "tiers", id), id);

    crusade.startCrusadeCooldown = GetCooldown(dto.startCrusadeCooldown);
    crusade.startEncounterCooldown = GetCooldown(dto.startEncounterCooldown);
    crusade.startEncounterLockCooldown = GetCooldown(dto.startEncounterLockCooldown);

    // These ids are passed on as they come, including empty ones. GetBounty differs: it looks up
    // its start product only when the id is not empty.
    crusade.spinItem = gameConfig.GetItem(dto.spinItemId);
    crusade.creatureBoxItem = gameConfig.GetItem(dto.creatureBoxItemId);
    crusade.currencyItem = gameConfig.GetItem(dto.currencyItemId);
    crusade.extraRewardProduct = gameConfig.GetProduct(dto.extraRewardProductId);
    crusade.extraCreatureBoxProduct = gameConfig.GetProduct(dto.extraCreatureBoxProductId);
    crusade.hpRefillProduct = gameConfig.GetProduct(dto.hpRefillProductId);
    crusade.startEncounterProduct = gameConfig.GetProduct(dto.startEncounterProductId);

    // The scheduler id is a property of the whole game and not part of the crusade's DTO, so each
    // crusade gets the scheduler of the same id. When the property has no value, the lookup is
    // made with an empty id.
    const std::string schedulerId = gameConfig.GetProperty("crusade_restart_scheduler", true).value_or("");
    crusade.startEncounterCooldownResetScheduler = gameConfig.GetScheduler(schedulerId);
    return crusade;
}

CrusadeSacrificerConfig GetSacrificerConfig(const GameConfig& gameConfig) {
    // The cast to float comes before the division, and the scales are floats too, so the fraction
    // is kept: an offset property of 15 gives 1.5, not 1. The two hp values are stored as whole
    // numbers, and the increase stays in hundredths, so whoever uses it has to do the scaling.
    return {
        .sacrificerLevelOffset =
            static_cast<float>(GetRequiredInt(gameConfig, "crusade_sacrificer_level_offset")) / kLevelOffsetScale,
        .sacrificerLevelPowerFactor =
            static_cast<float>(GetRequiredInt(gameConfig, "crusade_sacrificer_level_power_factor")) /
            kLevelPowerFactorScale,
        .sacrificerHpBase = GetRequiredInt(gameConfig, "crusade_sacrificer_hp_base"),
        .sacrificerHpIncreaseHundredths = GetRequiredInt(gameConfig, "crusade_sacrificer_hp_increase_hundredths"),
    };
}

CrusadeIngameLootConfig GetIngameLootConfig(const GameConfig& gameConfig) {
    // Each of these is read with GetRequiredInt and stored unscaled, without a range check on the
    // chances or amounts here.
    return {
        .crusadeLootChanceGeneric = GetRequiredInt(gameConfig, "crusade_loot_chance_generic"),
        .crusadeLootChanceUrns = GetRequiredInt(gameConfig, "crusade_loot_chance_urns"),
        .crusadeLootAmountSmallUrn = GetRequiredInt(gameConfig, "crusade_loot_amount_small_urn"),
        .crusadeLootAmountMediumUrn = GetRequiredInt(gameConfig, "crusade_loot_amount_medium_urn"),
        .crusadeLootAmountLargeUrn = GetRequiredInt(gameConfig, "crusade_loot_amount_large_urn"),
        .crusadeLootSacrificerHit = GetRequiredInt(gameConfig, "crusade_loot_sacrificer_hit"),
        .crusadeLootBossHit = GetRequiredInt(gameConfig, "crusade_loot_boss_hit"),
    };
}

}  // namespace

CrusadesConfig GetCrusades(GameConfig& gameConfig, const CrusadesConfigDto& dto) {
    CrusadesConfig mode;
    // This has to stay ahead of the loop below, which passes mode.crusadeLevels to each crusade.
    // In the other order each level lookup would fail, and the encounters would be left without a
    // level. The levels are read as a required part, while the list of crusades may be empty.
    mode.crusadeLevels = GetCrusadeLevels(gameConfig, RequiredPart(dto.levels, "crusades.levels"));
    for (const auto& [id, crusadeDto] : dto.crusades) {
        mode.crusades[id] = Keep(gameConfig, GetCrusade(gameConfig, mode.crusadeLevels, id, crusadeDto));
    }

    // This cooldown belongs to the mode and is separate from the field of the same name that
    // GetCrusade fills from each crusade's own DTO. Neither is copied into the other here.
    mode.startEncounterCooldown = GetCooldown(dto.startEncounterCooldown);
    // The list is optional: when it is absent, spinChances keeps its default and nothing is logged
    // here.
    if (auto spinChances = gameConfig.GetListOfListsOfInts("crusade_spin_chances")) {
        mode.spinChances = std::move(*spinChances);
    }
    mode.sacrificerConfig = GetSacrificerConfig(gameConfig);
    mode.ingameLootConfig = GetIngameLootConfig(gameConfig);
    mode.noLootOnFail = gameConfig.GetPropertyAsBool("crusade_no_loot_on_fail", true, false);
    return mode;
}

}  // namespace grix::GameConfigParser
