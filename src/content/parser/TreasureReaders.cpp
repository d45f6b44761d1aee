/*
 * Reads the treasure caves and treasure hunts modes from their messages. A cave is built from the
 * inside out: encounters, sets, tiers, and then the values that are derived from the finished
 * tiers. Absent tiers and sets stay in the lists as blanks, because the numbering step walks the
 * message and the built lists by the same indexes.
 */
#include "content/modes/TreasureCavesConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/ScheduleReaders.h"
#include "content/parser/SectionReaders.h"

namespace grix::GameConfigParser {
namespace {

// Shared by set rewards and encounter rewards, so the hint alone does not tell the two apart.
constexpr std::string_view kSetLogHint = "TC set";

TreasureCavesEncounterConfig GetTreasureCavesEncounter(const GameConfig& gameConfig,
                                                       const TreasureCavesEncounterConfigDto& dto) {
    return {GetReward(gameConfig, dto.reward, kSetLogHint)};
}

TreasureCavesSetConfig GetTreasureCavesSet(const GameConfig& gameConfig, const TreasureCavesSetConfigDto& dto,
                                           std::string_view caveId) {
    TreasureCavesSetConfig set{
        .name = dto.name,
        .levelId = dto.levelId,
        .encounterPower = dto.encounterPower,
        .scoreTarget = dto.scoreTarget,
        .reward = GetReward(gameConfig, dto.reward, kSetLogHint),
    };
    for (const TreasureCavesEncounterConfigDto& encounterDto : RequiredPart(dto.encounters, "encounters", caveId)) {
        set.encounters.push_back(GetTreasureCavesEncounter(gameConfig, encounterDto));
    }
    return set;
}

/// An absent set keeps its place as a blank one.
std::vector<TreasureCavesSetConfig> GetTreasureCavesSets(
    const GameConfig& gameConfig, const std::vector<std::optional<TreasureCavesSetConfigDto>>& dtos,
    std::string_view caveId) {
    std::vector<TreasureCavesSetConfig> sets;
    for (const auto& setDto : dtos) {
        // Dropping the absent set instead would shift the later ones, and NumberTreasureCavesSets
        // would pair them with the wrong message entries.
        sets.push_back(setDto ? GetTreasureCavesSet(gameConfig, *setDto, caveId) : TreasureCavesSetConfig{});
    }
    return sets;
}

TreasureCavesTierConfig GetTreasureCavesTier(const GameConfig& gameConfig, const TreasureCavesTierConfigDto& dto,
                                             std::string_view caveId) {
    TreasureCavesTierConfig tier;
    tier.visualId = dto.visualId;
    tier.sets = GetTreasureCavesSets(gameConfig, dto.sets, caveId);
    return tier;
}

/// Numbers the sets across the tiers and marks those the player may simulate. The blank entries of absent tiers
/// and sets are passed over.
void NumberTreasureCavesSets(std::vector<TreasureCavesTierConfig>& tiers, const TreasureCaveConfigDto& dto) {
    // The count runs on from tier to tier. With tiers of a, absent, b, then an absent tier, then
    // c, the sets a, b and c get 0, 1 and 2. If simulationAvailableSet is 1, then b and c can be
    // simulated and a cannot.
    int nextSetIndex = 0;
    for (std::size_t tierIndex = 0; tierIndex < tiers.size(); ++tierIndex) {
        // Indexing is valid only while tiers has been built from this same dto with one entry for
        // each of its tiers.
        const auto& tierDto = dto.tiers[tierIndex];
        if (!tierDto) {
            continue;
        }

        for (std::size_t setIndex = 0; setIndex < tiers[tierIndex].sets.size(); ++setIndex) {
            if (!tierDto->sets[setIndex]) {
                continue;
            }

            TreasureCavesSetConfig& set = tiers[tierIndex].sets[setIndex];
            set.globalSetIndex = nextSetIndex++;
            // Without a simulationAvailableSet no set can be simulated. The test for presence must
            // come first, as the value is dereferenced after it.
            set.canSimulate = dto.simulationAvailableSet && set.globalSetIndex >= *dto.simulationAvailableSet;
        }
    }
}

/// An absent tier keeps its place as a blank one.
std::vector<TreasureCavesTierConfig> GetTreasureCaveTiers(const GameConfig& gameConfig,
                                                          const TreasureCaveConfigDto& dto, std::string_view caveId) {
    std::vector<TreasureCavesTierConfig> tiers;
    for (const auto& tierDto : dto.tiers) {
        tiers.push_back(tierDto ? GetTreasureCavesTier(gameConfig, *tierDto, caveId) : TreasureCavesTierConfig{});
    }
    // Numbering needs the whole list, since a set's number depends on all the tiers before its
    // own.
    NumberTreasureCavesSets(tiers, dto);
    return tiers;
}

// Counts list entries, so an absent set is included through its blank, while an absent tier adds
// nothing. Tiers with 3, 0 and 1 entries give 4.
int GetNumSets(const std::vector<TreasureCavesTierConfig>& tiers) {
    int numSets = 0;
    for (const TreasureCavesTierConfig& tier : tiers) {
        numSets += static_cast<int>(tier.sets.size());
    }
    return numSets;
}

// The score is the target of the last set in the last tier. Calling back() on an empty list is
// undefined, so a cave without tiers, or with a last tier that has no sets, is rejected with an
// exception. An absent last tier is such a case, as its blank has no sets.
int GetMaxSimulationScore(const std::vector<TreasureCavesTierConfig>& tiers, std::string_view caveId) {
    if (tiers.empty() || tiers.back().sets.empty()) {
        throw GameConfigError(fmt::format("Game config lacks the last set of {}", caveId));
    }
    return tiers.back().sets.back().scoreTarget;
}

// The order of the steps matters: simpleLineupRestriction is made from the lineup filters, and
// numSets and maxSimulationScore are read from the finished tiers.
TreasureCaveConfig GetTreasureCave(const GameConfig& gameConfig, const std::string& id,
                                   const TreasureCaveConfigDto& dto) {
    TreasureCaveConfig cave;
    cave.treasureCaveProgressId = id;
    cave.rarity = GetRarity(dto.rarity);
    cave.availabilityLockDto = KeepLock(dto.availabilityLock);
    cave.lineupRestrictions = GetLineupFilters(gameConfig, dto.lineupRestrictions, id);
    cave.simpleLineupRestriction = LineupRestriction::Create(cave.lineupRestrictions, id);
    cave.tiers = GetTreasureCaveTiers(gameConfig, dto, id);
    cave.numSets = GetNumSets(cave.tiers);
    cave.maxSimulationScore = GetMaxSimulationScore(cave.tiers, id);
    cave.scoreItemIds = dto.scoreItemIds;
    cave.lootToScoreFactor = dto.lootToScoreFactor;
    cave.lootUnitId = dto.lootUnitId;
    // An empty id means that the message names no product, so no lookup is made and the field
    // keeps its initial value.
    if (!dto.startEncounterProductId.empty()) {
        cave.startEncounterProduct = gameConfig.GetProduct(dto.startEncounterProductId);
    }
    cave.simulationAvailableFromSet = dto.simulationAvailableSet;
    cave.startEncounterCooldown = GetCooldown(dto.startEncounterCooldown);
    return cave;
}

}  // namespace

// The base scores come from named values in gameConfig, not from the message. The mode and each
// cave have a start cooldown of their own, read from separate fields.
TreasureCavesConfig GetTreasureCavesConfig(GameConfig& gameConfig, const TreasureCavesConfigDto& dto) {
    TreasureCavesConfig mode;
    mode.grassBaseScore = GetRequiredInt(gameConfig, "treasure_caves_score_grass");
    mode.smallUrnBaseScore = GetRequiredInt(gameConfig, "treasure_caves_score_urn_small");
    mode.mediumUrnBaseScore = GetRequiredInt(gameConfig, "treasure_caves_score_urn_medium");
    mode.largeUrnBaseScore = GetRequiredInt(gameConfig, "treasure_caves_score_urn_large");

    for (const auto& [id, caveDto] : dto.treasureCaves) {
        mode.treasureCaves[id] = Keep(gameConfig, GetTreasureCave(gameConfig, id, caveDto));
    }
    mode.startEncounterCooldown = GetCooldown(dto.startEncounterCooldown);
    return mode;
}

// Like the caves, this takes its multipliers and turn limit from gameConfig, while the hunts come
// from the message. The hunts are stored by value in a list, with the map key kept as
// treasureHuntConfigId.
TreasureHuntsConfig GetTreasureHunts(const GameConfig& gameConfig, const TreasureHuntsConfigDto& dto) {
    TreasureHuntsConfig mode;
    mode.enemyDropMultiplier = GetRequiredInt(gameConfig, "treasure_hunt_enemy_drop_multiplier");
    mode.gnomeDropMultiplier = GetRequiredInt(gameConfig, "treasure_hunt_gnome_drop_multiplier");
    mode.portalDropMultiplier = GetRequiredInt(gameConfig, "treasure_hunt_portal_drop_multiplier");
    mode.endAfterTurns = GetRequiredInt(gameConfig, "treasure_hunt_end_after_turns");

    for (const auto& [id, huntDto] : RequiredPart(dto.treasureHuntConfigs, "treasureHunts.treasureHuntConfigs")) {
        mode.treasureHuntConfigs.push_back({
            .tiers = huntDto.tiers,
            .treasureHuntConfigId = id,
            .treasureHuntGroupId = huntDto.treasureHuntGroupId,
            .treasureHuntProgressId = huntDto.treasureHuntProgressId,
            .rarity = GetRarity(huntDto.rarity),
        });
    }

    // Runs last so that it sees all the hunts. A failure is only logged, and the caller still gets
    // the config.
    if (!mode.Validate()) {
        ZTLogger::LogError("Failed to validate TreasureHuntsConfig");
    }
    return mode;
}

}  // namespace grix::GameConfigParser
