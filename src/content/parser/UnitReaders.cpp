/*
 * Builds unit types from their messages, reads the costs of raising ranks and abilities, and
 * checks the player's units. GetUnits comes first, since GetAbilityLevelUpCosts sizes its result
 * by a unit's attack levels and looks costs up by its rarity and race. ValidateUnits reads
 * gameConfig.playerUnits and each unit's gem, neither of which is filled here, so both must be in
 * place before it runs. Its findings are logged and change nothing.
 */
#include "content/parser/UnitReaders.h"

#include <algorithm>
#include <array>

#include "base/Strings.h"
#include "content/items/ItemConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/parser/TagsParser.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

/// The positions in a row of ability stats.
enum class AbilityStat {
    // The enumerators count from 0 and serve as indexes, so their order is the column order of the
    // message: Power is column 0 and EvolvePowerMultiplier column 7. Reordering them would
    // silently swap stats.
    Power,
    Roll,
    Luck,
    Evolve,
    PowerPowerMultiplier,
    RollPowerMultiplier,
    LuckPowerMultiplier,
    EvolvePowerMultiplier
};

// A unit's id and its gem's id end alike after prefixes of these lengths, except for the units below.
constexpr size_t kUnitIdPrefixLength = 5;
constexpr size_t kGemIdPrefixLength = 13;
constexpr std::array<std::string_view, 8> whiteListedUnitsWithDiffingShardIds = {
    "unit_beaver_warrior", "unit_dragon_tamer", "unit_forest_troll", "unit_hobling",
    "unit_landwight",      "unit_raven_master", "unit_warlock",      "unit_warlock2"};

// attackDelay belongs to the unit's message and not to its base stats. Without base stats it is
// therefore not stored either.
std::optional<SecuredUnitStats> GetBaseStats(const std::optional<UnitBaseStatsDto>& baseStats, int attackDelay) {
    if (!baseStats) {
        return std::nullopt;
    }
    return SecuredUnitStats{
        .strength = baseStats->strength,
        .growth = baseStats->growth,
        .linkedBonus = baseStats->link,
        .fuseBonus = baseStats->fuse,
        .attackDelay = attackDelay,
        .critChance = baseStats->crit,
        .blockChance = baseStats->block,
        .large = baseStats->large,
        .shape = baseStats->shape,
    };
}

// A slot yields a single upgrade, the first candidate with an amount of at least 1, so the order
// of the list decides. With strength 0, growth 2 and crit 5 the result is Growth 2. If no amount
// reaches 1, the slot is logged and counts as Strength 1, so a rank keeps its number of slots.
UnitUpgradeSlot GetUnitUpgradeAmount(const UnitUpgradeSlotConfigDto& dto) {
    const UnitUpgradeSlot candidates[] = {
        {UnitUpgrade::Strength, dto.strength}, {UnitUpgrade::SpellPower, dto.spellPower},
        {UnitUpgrade::Growth, dto.growth},     {UnitUpgrade::Link, dto.link},
        {UnitUpgrade::Fuse, dto.fuse},         {UnitUpgrade::Crit, dto.crit},
        {UnitUpgrade::Block, dto.block},       {UnitUpgrade::Large, dto.large},
        {UnitUpgrade::Shape, dto.shape},
    };
    for (const UnitUpgradeSlot& candidate : candidates) {
        if (candidate.amount >= 1) {
            return candidate;
        }
    }

    ZTLogger::LogError("Failed to parse UnitUpgradeAmount");
    return {UnitUpgrade::Strength, 1};
}

UnitUpgradesConfig GetUnitUpgradeConfig(const UnitUpgradesConfigDto& dto) {
    return {Map(dto.slots, GetUnitUpgradeAmount)};
}

std::optional<UnitUpgradeTableConfig> GetUnitUpgradeTable(const std::optional<UnitUpgradeTableConfigDto>& tableDto,
                                                          std::string_view unitId) {
    if (!tableDto) {
        return std::nullopt;
    }

    UnitUpgradeTableConfig table;
    for (const auto& rankDto : tableDto->ranks) {
        // Ranks are not skipped, so a position in table.ranks matches the one in the message.
        table.ranks.push_back(GetUnitUpgradeConfig(RequiredPart(rankDto, "a rank", unitId)));
    }
    return table;
}

int GetStat(const std::vector<int>& stats, AbilityStat stat) {
    return Get(stats, ToInt(stat));
}

UnitAbilityStats GetUnitAbilityStats(const std::vector<int>& stats) {
    return {
        .power = GetStat(stats, AbilityStat::Power),
        .roll = GetStat(stats, AbilityStat::Roll),
        .luck = GetStat(stats, AbilityStat::Luck),
        .evolve = GetStat(stats, AbilityStat::Evolve),
        .powerPowerMultiplier = GetStat(stats, AbilityStat::PowerPowerMultiplier),
        .rollPowerMultiplier = GetStat(stats, AbilityStat::RollPowerMultiplier),
        .luckPowerMultiplier = GetStat(stats, AbilityStat::LuckPowerMultiplier),
        .evolvePowerMultiplier = GetStat(stats, AbilityStat::EvolvePowerMultiplier),
    };
}

/// Only enemies may do without an ability's levels.
std::vector<UnitAbilityStats> GetAbilityLevels(const std::optional<std::vector<std::vector<int>>>& levels,
                                               std::string_view name, const UnitTypeConfig& unit) {
    // unit.player must already be set. Levels that are present are read for enemies too, and an
    // enemy without them gets an empty list.
    if (!levels && !unit.player) {
        return {};
    }
    return Map(RequiredPart(levels, name, unit.id), GetUnitAbilityStats);
}

UnitTypeConfig GetUnitConfig(const std::string& unitId, const UnitConfigDto& dto) {
    UnitTypeConfig unit;
    unit.id = unitId;
    // Unknown names fall back to these defaults without a log.
    unit.element = GetEnum(dto.color, UnitElement::NONE);
    unit.role = GetEnum(dto.role, UnitRole::None);
    unit.race = GetEnum(dto.race, UnitRace::Warriors);
    unit.rarity = GetRarity(dto.rarity);
    unit.startRank = dto.startRank;
    unit.available = dto.available;
    unit.apparition = dto.apparition;
    // Must precede the calls to GetAbilityLevels, which use it to decide whether levels are
    // required.
    unit.player = dto.player;
    unit.baseStats = GetBaseStats(dto.baseStats, dto.attackDelay);
    unit.upgradeTable = GetUnitUpgradeTable(dto.upgradeTable, unitId);
    unit.spellStatsLevels = GetAbilityLevels(dto.spellStatsLevels, "spell", unit);
    unit.attackStatsLevels = GetAbilityLevels(dto.attackStatsLevels, "attack", unit);
    unit.lootNodeIds = dto.lootNodeIds;
    // The tags are made from the id, race, role, element and rarity, so this has to follow their
    // assignment.
    unit.tags = TagsParser::GetAllUnitTags(unit);
    return unit;
}

// A cost for the unit's race takes precedence over the plain cost and marks the step as an
// elevation. An empty cost is logged, but the entry is still returned with its minRank.
UnitAbilityLevelUpCostAtLevel GetAbilityLevelUpCost(const GameConfig& gameConfig,
                                                    const UnitAbilityLevelUpCostAtLevelDto& dto,
                                                    const UnitTypeConfig& unit, size_t level) {
    const auto readCost = [&gameConfig](const std::vector<ItemAmountDto>& cost) {
        return GetItemAmountConfigList(gameConfig, cost, "UnitAbilityLevelUpCost", true);
    };

    // The map is searched by the race name in lower case, so a key with capitals would not be
    // found.
    if (const UnitElevationCostAtLevelDto* elevation = dto.elevationCost.Find(ToLower(EnumName(unit.race)))) {
        if (elevation->cost.empty()) {
            ZTLogger::LogError("Failed to find unit ability elevation cost for {} at level {} for {}", unit.race, level,
                               unit.id);
        }
        return {.cost = readCost(elevation->cost), .minRank = elevation->minRank, .elevation = true};
    }

    if (dto.cost.empty()) {
        ZTLogger::LogError("Failed to find unit ability level up cost at level {} for {}", level, unit.id);
    }
    return {.cost = readCost(dto.cost), .minRank = dto.minRank};
}

void ValidateGemSuffix(const UnitTypeConfig& unit) {
    if (unit.gem == nullptr || std::ranges::count(whiteListedUnitsWithDiffingShardIds, unit.id) > 0) {
        return;
    }

    const std::string& gemId = unit.gem->id;
    // The sizes are tested first because substr throws when its start lies beyond the end. For a
    // unit "unit_archer" the part compared is "archer", which must equal the gem id from its 14th
    // character on.
    if (unit.id.size() < kUnitIdPrefixLength || gemId.size() < kGemIdPrefixLength ||
        unit.id.substr(kUnitIdPrefixLength) != gemId.substr(kGemIdPrefixLength)) {
        ZTLogger::LogError("Missmatching Unit and Gem name suffix for unit: {} with gem: {}", unit.id, gemId);
    }
}

// Equal powers on neighbouring levels are accepted. Each level is compared with the one just
// before it, not with the highest so far: powers 10, 8, 9 are logged once, for level 1.
void ValidateAbilityPower(const UnitTypeConfig& unit, UnitAbility ability,
                          const std::vector<UnitAbilityStats>& levels) {
    int previousPower = 0;
    for (int level = 0; level < std::ssize(levels); ++level) {
        const int power = levels[level].GetPower();
        if (power < previousPower) {
            ZTLogger::LogError("{} Ability Power for unit {} is lower on level {} than {}", ability, unit.id, level,
                               level - 1);
        }
        previousPower = power;
    }
}

}  // namespace

Table<UnitTypeConfig> GetUnits(GameConfig& gameConfig, const ById<std::optional<UnitConfigDto>>& unitDtos) {
    Table<UnitTypeConfig> units;
    for (const auto& [id, dto] : unitDtos) {
        // Entries without a message or with an empty id are left out without a log.
        if (dto && !id.empty()) {
            units[id] = Keep(gameConfig, GetUnitConfig(id, *dto));
        }
    }
    return units;
}

UnitRankCostReward GetUnitRankCostReward(const UnitRankCostRewardDto& dto) {
    UnitRankCostReward costReward;
    for (const CostRewardAtRankDto& rank : RequiredPart(dto.costRewardAtRank, "costRewardAtRank")) {
        costReward.costRewardAtRank.push_back({
            .slotInShardCost = rank.slotInShardCost,
            .slotInGoldCost = rank.slotInGoldCost,
            .slotInXpReward = rank.slotInXpReward,
            .rankUpGoldCost = rank.rankUpGoldCost,
            .rankUpXpReward = rank.rankUpXpReward,
        });
    }
    return costReward;
}

OrderedMap<Rarity, const UnitRankCostReward*> GetUnitRankCostRewards(GameConfig& gameConfig,
                                                                     const ById<UnitRankCostRewardDto>& dtos) {
    OrderedMap<Rarity, const UnitRankCostReward*> costRewards;
    for (const auto& [rarity, dto] : dtos) {
        // Different texts can give the same rarity, since letter case is ignored and an unknown
        // name becomes Uncommon. Hence keys that are distinct in the message can meet here.
        AddOnce(costRewards, GetEnum(rarity, Rarity::Uncommon), Keep(gameConfig, GetUnitRankCostReward(dto)),
                "rankCostRewards");
    }
    return costRewards;
}

// Entry i is the cost of going from level i to the next, so 5 attack levels give 4 costs and a
// unit with one level or none gives an empty list. Costs in the message beyond that count are
// ignored.
std::vector<UnitAbilityLevelUpCostAtLevel> GetAbilityLevelUpCosts(const GameConfig& gameConfig,
                                                                  const AbilityCostsByRarity& unitAbilityLevelUpCosts,
                                                                  const UnitTypeConfig& unit) {
    const auto* levelDtos = unitAbilityLevelUpCosts.Find(EnumName(unit.rarity));

    std::vector<UnitAbilityLevelUpCostAtLevel> costs;
    // Written as level + 1 because size() - 1 would wrap around to a huge number for an empty
    // list.
    for (size_t level = 0; level + 1 < unit.attackStatsLevels.size(); ++level) {
        if (levelDtos != nullptr && level < levelDtos->size()) {
            costs.push_back(GetAbilityLevelUpCost(gameConfig, (*levelDtos)[level], unit, level));
        } else {
            ZTLogger::LogError("Failed to get ability level up cost: {} {}", unit.race, level);
            // A blank entry holds the place of the missing cost, so that the costs after it keep
            // their level as index.
            costs.emplace_back();
        }
    }
    return costs;
}

// Only the units in playerUnits are checked. A unit without a gem passes the suffix check
// unexamined, so running this before gems are assigned would hide mismatches.
void ValidateUnits(const GameConfig& gameConfig) {
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        ValidateGemSuffix(*unit);
        ValidateAbilityPower(*unit, UnitAbility::Spell, unit->spellStatsLevels);
        ValidateAbilityPower(*unit, UnitAbility::Attack, unit->attackStatsLevels);
    }
}

}  // namespace grix::GameConfigParser
