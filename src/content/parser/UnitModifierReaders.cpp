/*
 * Reads unit modifiers, each made of unit filters, stats to set and stats to add. Both kinds of
 * stats go through the same readers and differ only in the value that stands for "no change":
 * UnitStats::kKeepOwnValue when setting and 0 when adding. Modifiers come either directly from a
 * list of messages or by id from a shared map.
 */
#include "content/parser/FilterReaders.h"
#include "content/parser/UnitReaders.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix::GameConfigParser {
namespace {

// An absent block gives a value-initialised HeroStatsData, and defaultValue plays no part here.
HeroStatsData GetPlayerLevelStats(const std::optional<UnitModifierHeroStatsDto>& heroStatsDto) {
    if (!heroStatsDto) {
        return {};
    }
    return {
        .health = heroStatsDto->hp,
        .maxMana = heroStatsDto->mana,
        .spellPower = heroStatsDto->spellPower,
        .wallPower = heroStatsDto->wall,
        .colorBombPower = heroStatsDto->colorBomb,
        .potency = heroStatsDto->potency,
    };
}

// With only strength given as 5, the set form holds 5 and kKeepOwnValue in the other optional
// stats, while the add form holds 5 and zeros. Passing the wrong default would make a modifier
// overwrite stats that it does not mention. The message values read here include no spellPower or
// strengthCeiling, so those two get the default each time.
UnitStats GetUnitStats(const UnitStatsModifierConfigDto& dto, int defaultValue) {
    return {
        .strength = dto.strength.value_or(defaultValue),
        .spellPower = defaultValue,
        .growth = dto.growth.value_or(defaultValue),
        .linkedBonus = dto.link.value_or(defaultValue),
        .fuseBonus = dto.fuse.value_or(defaultValue),
        .strengthCeiling = defaultValue,
        .attackDelay = dto.attackDelay.value_or(defaultValue),
        .critChance = dto.crit.value_or(defaultValue),
        .blockChance = dto.block.value_or(defaultValue),
        .large = dto.large.value_or(defaultValue),
        .shape = dto.shape.value_or(defaultValue),
        .heroStats = GetPlayerLevelStats(dto.heroStats),
    };
}

std::optional<UnitAbilityStatsModifier> GetUnitAbilityStatsModifier(
    const std::optional<UnitAbilityStatsModifierDto>& dto) {
    if (!dto) {
        return std::nullopt;
    }
    // The values are matched by position, so their order must follow the field order of
    // UnitAbilityStatsModifier.
    return UnitAbilityStatsModifier{dto->level, dto->power, dto->roll, dto->luck, dto->evolve};
}

// An absent part stays nullopt, which keeps it distinct from a part that is present but leaves its
// stats at the default.
std::optional<UnitModiferStats> GetUnitModifierStats(const std::optional<UnitStatsModifierConfigDto>& dto,
                                                     int defaultValue) {
    if (!dto) {
        return std::nullopt;
    }
    return UnitModiferStats{
        .stats = GetUnitStats(*dto, defaultValue),
        .attack = GetUnitAbilityStatsModifier(dto->attack),
        .spell = GetUnitAbilityStatsModifier(dto->spell),
    };
}

}  // namespace

UnitModifierConfig GetUnitModifier(const GameConfig& gameConfig, const UnitModifierConfigDto& unitModifierDto,
                                   std::string_view logHint) {
    return {
        .unitFilters = GetUnitFilters(gameConfig, unitModifierDto.unitFilterConfigs, logHint),
        .setStats = GetUnitModifierStats(unitModifierDto.setStats, UnitStats::kKeepOwnValue),
        .addStats = GetUnitModifierStats(unitModifierDto.addStats, 0),
    };
}

std::vector<UnitModifierConfig> GetUnitModifiers(const GameConfig& gameConfig,
                                                 const std::vector<UnitModifierConfigDto>& unitModifiersDto,
                                                 std::string_view logHint) {
    return Map(unitModifiersDto, [&](const auto& dto) { return GetUnitModifier(gameConfig, dto, logHint); });
}

// The result follows the order of the ids, and a repeated id gives its modifier twice. An unknown
// id is logged and left out, so the list can be shorter than unitModifierIds.
std::vector<UnitModifierConfig> GetUnitModifiers(const GameConfig& gameConfig,
                                                 const std::vector<std::string>& unitModifierIds,
                                                 const OrderedMap<std::string, UnitModifierConfigDto>& dtos,
                                                 std::string_view logHint) {
    std::vector<UnitModifierConfig> modifiers;
    for (const std::string& id : unitModifierIds) {
        if (const UnitModifierConfigDto* dto = dtos.Find(id)) {
            modifiers.push_back(GetUnitModifier(gameConfig, *dto, logHint));
        } else {
            ZTLogger::LogError("Failed to get unit modifier {} in {}", id, logHint);
        }
    }
    return modifiers;
}

}  // namespace grix::GameConfigParser
