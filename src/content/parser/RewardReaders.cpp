/*
 * Builds rewards from their messages: loot, chests, tiers, filtered gems and the modifiers that
 * change them. GetReward is the centre; it fills the parts through the helpers above it and then
 * derives tags and the online flag from the finished parts. Bad entries are logged, and depending
 * on the helper they are dropped or kept. ValidateRewardFilter is a separate check that a caller
 * runs on a finished reward, and the ToRewardModifier functions turn modifiers back into messages.
 */
#include "content/parser/RewardReaders.h"

#include <algorithm>

#include "base/Strings.h"
#include "content/items/ItemConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/SectionReaders.h"
#include "content/parser/TagsParser.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "core/collections/ListExtensions.h"
#include "core/time/DateTimeExtension.h"

namespace grix::GameConfigParser {
namespace {

// Checks the entry before it looks up the item, and gives nullopt for an entry that cannot be
// used, so that GetLootItems leaves it out.
std::optional<LootItem> GetLootItem(const GameConfig& gameConfig, const std::string& itemId, const LootItemDto& dto) {
    // A probability that is not given counts as 1, so it passes the test below; an explicit 0 does
    // not.
    const float probability = GetFloat(dto.probability, 1);
    if (probability <= 0) {
        ZTLogger::LogError("Probability <= 0 {}", itemId);
        return std::nullopt;
    }
    if (dto.min <= 0 && dto.max <= 0) {
        ZTLogger::LogError("min <= 0 && max <= 0 {}", itemId);
        return std::nullopt;
    }
    // A fixed amount is written as `min` alone.
    if (dto.min == dto.max) {
        ZTLogger::LogError("min == max {}", itemId);
        return std::nullopt;
    }
    const ItemConfig* item = gameConfig.GetItem(itemId);
    if (item == nullptr) {
        return std::nullopt;
    }

    // Raising max to at least min is what makes a fixed amount work: min 3 with max 0 becomes the
    // range 3 to 3, and min 2 with max 5 stays as it is. A message with min 3 and max 3 never gets
    // here, as the test above drops it.
    return LootItem{
        .item = item,
        .probability = probability,
        .min = dto.min,
        .max = std::max(dto.min, dto.max),
        .variantsConfig = {.variants = dto.variants, .onlyVariantsForItem = dto.itemNotIncluded},
    };
}

OrderedMap<std::string, LootItem> GetLootItems(const GameConfig& gameConfig, const ById<LootItemDto>& dtos) {
    OrderedMap<std::string, LootItem> items;
    for (const auto& [itemId, dto] : dtos) {
        if (const std::optional<LootItem> item = GetLootItem(gameConfig, itemId, dto)) {
            items.emplace(itemId, *item);
        }
    }
    return items;
}

// Content names creature stones "gems", which is not a name the enum parser is relied on to know,
// so that case is handled first. An unknown name is logged and becomes None.
ItemType GetItemType(std::string_view itemTypeString) {
    if (itemTypeString == "gems") {
        return ItemType::CreatureStone;
    }

    const std::optional<ItemType> itemType = TryGetEnum<ItemType>(itemTypeString);
    if (!itemType) {
        ZTLogger::LogError("Failed to parse item type: {}", itemTypeString);
    }
    return itemType.value_or(ItemType::None);
}

// Differs from GetLootItem in that the checks only log: the loot type is returned whatever they
// find.
LootItemType GetLootItemType(ItemType itemType, const LootItemTypeDto& dto) {
    const LootItemType lootType{
        .probability = GetFloat(dto.probability, 1),
        .min = dto.min,
        .max = std::max(dto.min, dto.max),
        .rare = GetFloat(dto.rare, 0),
        .epic = GetFloat(dto.epic, 0),
        .legendary = GetFloat(dto.legendary, 0),
        .mythical = GetFloat(dto.mythical, 0),
    };

    if (lootType.probability < 0) {
        ZTLogger::LogError("LootItemTypeDto probability float is less than 0. ItemType: {0}", itemType);
    }
    // The checks on amounts use the message's numbers, not the adjusted ones. For the fixed amount
    // min 4 with max 0, the adjusted range is 4 to 4 and would look like an equal pair, whereas 4
    // and 0 rightly pass the test for equality below.
    if (dto.min < 0 || dto.max < 0) {
        ZTLogger::LogError("LootItemTypeDot min or max is less than 0. ItemType: {0} min: {1} max: {2}", itemType,
                           dto.min, dto.max);
    }
    if (dto.min == dto.max) {
        ZTLogger::LogError("LootItemTypeDto min is equal to max. ItemType: {0} ItemType.min: {1}", itemType, dto.min);
    }
    return lootType;
}

OrderedMap<ItemType, LootItemType> GetItemTypes(const ById<LootItemTypeDto>& dtos) {
    OrderedMap<ItemType, LootItemType> types;
    for (const auto& [name, dto] : dtos) {
        const ItemType itemType = GetItemType(name);
        // Different names can lead to the same type, for example two unknown names that both
        // become None. The type is therefore added through AddOnce and not assigned.
        AddOnce(types, itemType, GetLootItemType(itemType, dto), "the types of a reward");
    }
    return types;
}

std::optional<Loot> GetLoot(const GameConfig& gameConfig, const ById<LootItemDto>& items,
                            const ById<LootItemTypeDto>& itemTypes) {
    // nullopt means that the message lists no loot at all. If it lists items and each of them is
    // rejected, the result is a Loot without items, which still counts as present for callers such
    // as GetReward.
    if (items.empty() && itemTypes.empty()) {
        return std::nullopt;
    }
    return Loot{.items = GetLootItems(gameConfig, items), .types = GetItemTypes(itemTypes)};
}

std::optional<LootNodeReward> GetLootNodeReward(const GameConfig& gameConfig, const std::string& lootNodeId) {
    // An empty id means that there is no loot node, so it is not looked up.
    if (lootNodeId.empty()) {
        return std::nullopt;
    }
    return LootNodeReward{.lootNodeId = lootNodeId, .lootNode = gameConfig.GetLootNode(lootNodeId)};
}

/// The chain of upgrades is no deeper than the JSON reader lets a document nest.
ChestReward GetChestReward(const GameConfig& gameConfig, const ChestRewardConfigDto& dto) {
    ChestReward chestReward;
    chestReward.loot = GetLoot(gameConfig, dto.items, dto.types);
    chestReward.lootNodeReward = GetLootNodeReward(gameConfig, dto.lootNodeId);
    chestReward.chest = gameConfig.GetChest(dto.chestId);
    chestReward.upgradeChance = GetFloat(dto.upgradeChance, 0);
    if (dto.upgradeChest) {
        // The upgrade is a chest reward of its own, read by the same function, so it can hold a
        // further upgrade. The recursion ends at the first chest without one.
        chestReward.upgradeChest = std::make_shared<ChestReward>(GetChestReward(gameConfig, *dto.upgradeChest));
    }
    chestReward.rewardSize = dto.rewardSize;
    chestReward.draft = dto.draft;

    // A chest that fails validation is logged but still returned.
    if (!chestReward.Validate()) {
        ZTLogger::LogError("Failed to validate chest reward");
    }
    return chestReward;
}

// An empty list of filters lets everything through; otherwise one shared tag is enough.
// GetFilteredGems returns early on an empty list, so there the first case does not arise.
bool Filter(const std::vector<std::string>& tags, const std::vector<std::string>& filters) {
    return filters.empty() || std::ranges::find_first_of(tags, filters) != tags.end();
}

// Goes through all items of the config, so the items have to be read before the rewards that use
// filters.
std::vector<FilteredGem> GetFilteredGems(const GameConfig& gameConfig, const std::vector<std::string>& filters) {
    if (filters.empty()) {
        return {};
    }

    std::vector<FilteredGem> gems;
    for (const auto& [id, item] : gameConfig.items) {
        // A gem has to be available and share a tag with the filters. If a filter is also the
        // gem's own id, the gem is marked as explicit, and ValidateRewardFilter later checks just
        // those. With the filters [fire], gems tagged fire are found but not marked, unless one
        // has the id fire.
        if (item->available && item->itemType == ItemType::CreatureStone && Filter(item->allTags, filters)) {
            gems.push_back({.item = item, .explicitFilter = Contains(filters, id)});
        }
    }

    if (gems.empty()) {
        ZTLogger::LogError("No items found by filter {}", Join(filters, ","));
    }
    return gems;
}

// Loot by type makes the reward need a connection as soon as one type is listed. Loot by item does
// so only if one of its entries says so itself.
bool RequiresOnline(const std::optional<Loot>& loot) {
    const auto isRandom = [](const auto& entry) { return entry.second.RequiresOnline(); };
    return loot && (!loot->types.empty() || std::any_of(loot->items.begin(), loot->items.end(), isRandom));
}

// Checks whether the loot can really give a gem that the filters name by id. The tests build on
// each other: each one relies on the one before having passed, and at() in the last needs the type
// to be there. Only the first problem found is reported.
void ValidateGemRewardFilter(const Reward& reward, const ItemConfig& item, std::string_view logHint) {
    const auto report = [&](std::string_view problem) {
        ZTLogger::LogError("{}, should contain filtered item: {} for {}", problem, item.id, logHint);
    };

    const Loot* loot = reward.GetLoot();
    if (loot == nullptr) {
        report("Reward does not contain any loot");
    } else if (loot->types.empty()) {
        report("Reward does not contain any loot types");
    } else if (!loot->types.contains(ItemType::CreatureStone)) {
        report("Reward does not contain any loot for gems");
    } else if (!loot->types.at(ItemType::CreatureStone).CanHandOut(item.rarity)) {
        report("Reward does not contain any loot for rarity " + EnumName(item.rarity));
    }
}

RewardModifierSchedule GetRewardModifierSchedule(const GameConfig& gameConfig, const RewardModifierScheduleDto& dto) {
    // The times in the message are Unix times in milliseconds, converted to UTC.
    RewardModifierSchedule schedule{
        .startTime = StringExtension::ToDateTimeUtcFromUnixMs(dto.startTime),
        .endTime = StringExtension::ToDateTimeUtcFromUnixMs(dto.endTime),
        .rewardFilters = GetFilters(gameConfig, dto.rewardFilters),
        .rewardModifiers = GetRewardModifiers(gameConfig, dto.rewardModifiers),
    };
    // A schedule without modifiers would change nothing, so it is logged, but it is still
    // returned.
    if (schedule.rewardModifiers.empty()) {
        ZTLogger::LogError("RewardModifierSchedule missing rewardModifiers");
    }
    return schedule;
}

}  // namespace

// Passes `required` on to the lookup and gives nullopt when the lookup returns null.
std::optional<ItemAmountConfig> GetItemAmountConfig(const GameConfig& gameConfig, const ItemAmountDto& itemAmountDto,
                                                    bool required) {
    const ItemConfig* item = gameConfig.GetItem(itemAmountDto.itemId, required);
    if (item == nullptr) {
        return std::nullopt;
    }

    const auto properties =
        RewardItemProperties::Create(itemAmountDto.boosted, itemAmountDto.variants, itemAmountDto.itemNotIncluded);
    return ItemAmountConfig(item, itemAmountDto.amount, properties);
}

// Drops entries with an amount below 1 and entries whose item is not found, so the result can be
// shorter than the input and positions need not match.
std::vector<ItemAmountConfig> GetItemAmountConfigList(const GameConfig& gameConfig,
                                                      const std::vector<ItemAmountDto>& itemAmountDtos,
                                                      std::string_view logHint, bool itemsRequired) {
    std::vector<ItemAmountConfig> amounts;
    for (const ItemAmountDto& dto : itemAmountDtos) {
        if (dto.amount < 1) {
            ZTLogger::LogError("items contained: {} {} {}", dto.amount, dto.itemId, logHint);
        } else if (const auto amount = GetItemAmountConfig(gameConfig, dto, itemsRequired)) {
            amounts.push_back(*amount);
        }
    }
    return amounts;
}

std::vector<ItemAmountConfig> GetItemAmountConfigs(const GameConfig& gameConfig,
                                                   const OrderedMap<std::string, int>& items,
                                                   std::string_view logHint) {
    std::vector<ItemAmountConfig> amounts;
    for (const auto& [itemId, amount] : items) {
        // Asks for the item as not required, so that the message logged below can say where it was
        // missing.
        if (const ItemConfig* item = gameConfig.GetItem(itemId, false)) {
            amounts.emplace_back(item, amount);
        } else {
            ZTLogger::LogError("Can't find item {} for {}", itemId, logHint);
        }
    }
    return amounts;
}

// The fields are filled first and the derived ones after them. allTags, requiresOnline and
// UpdateContainsMaxOwnedItems work on the reward itself, so a new field that should influence them
// has to be set before those lines.
std::shared_ptr<const Reward> GetReward(const GameConfig& gameConfig, const RewardConfigDto& rewardConfigDto,
                                        std::string_view logHint) {
    const RewardConfigDto& dto = rewardConfigDto;
    auto reward = std::make_shared<Reward>();
    reward->xp = dto.xp;
    reward->loot = GetLoot(gameConfig, dto.items, dto.types);
    reward->deprecatedGuaranteedItems =
        GetItemAmountConfigList(gameConfig, dto.deprecatedGuaranteedItems, logHint, true);
    reward->lootNodeReward = GetLootNodeReward(gameConfig, dto.lootNodeId);
    if (dto.chestReward) {
        reward->chestReward = GetChestReward(gameConfig, *dto.chestReward);
    }
    reward->filteredGems = GetFilteredGems(gameConfig, dto.filters);
    reward->loyaltyPoints = dto.loyaltyPoints;
    reward->points = dto.points;
    reward->rewardModifiers = GetRewardModifiers(gameConfig, dto.rewardModifiers);
    reward->tags = TagsParser::GetExplicitTags(dto.tags);
    // Takes the whole reward, so it must come after the loot, chest, gems and explicit tags have
    // been set.
    reward->allTags = TagsParser::GetAllRewardTags(*reward);

    // A reward should use either a chest or direct loot. Having both is logged, and both stay in
    // the reward.
    if (reward->chestReward && (reward->loot || reward->lootNodeReward)) {
        ZTLogger::LogError("Both reward and chest reward for {}", logHint);
    }

    // The message can demand a connection, but it cannot waive one: if it says false, the parts of
    // the reward still decide.
    reward->requiresOnline = dto.online || RequiresOnline(*reward);
    reward->UpdateContainsMaxOwnedItems();
    return reward;
}

// Lets callers pass a reward that may be absent; null then means that there is none.
std::shared_ptr<const Reward> GetReward(const GameConfig& gameConfig,
                                        const std::optional<RewardConfigDto>& rewardConfigDto,
                                        std::string_view logHint) {
    return rewardConfigDto ? GetReward(gameConfig, *rewardConfigDto, logHint) : nullptr;
}

std::vector<RewardTier> GetRewards(const GameConfig& gameConfig, const TierRewardConfigDto& tierReward,
                                   std::string_view logHint) {
    std::vector<RewardTier> tiers;
    for (int index = 0; index < std::ssize(tierReward.rewardTiers); ++index) {
        // The index is that of the message's list, so a tier without a reward is left out without
        // shifting the thresholds of the tiers after it.
        if (auto reward = GetReward(gameConfig, tierReward.rewardTiers[index], logHint)) {
            tiers.push_back(
                {.threshold = Get(tierReward.rewardTierThresholds, index, index), .reward = std::move(reward)});
        }
    }
    return tiers;
}

// True when something about the reward is left to chance or to a draft. Of a chest's upgrade only
// the chance is tested, not the upgraded chest's content: with a chance above 0 the answer is
// already true, and with 0 the search goes on to the other parts. A chest that needs no connection
// does not settle the matter, as the reward's own loot is still checked.
bool RequiresOnline(const Reward& reward) {
    if (const auto& chest = reward.chestReward) {
        if (chest->upgradeChance > 0 || chest->draft || chest->lootNodeReward || RequiresOnline(chest->loot)) {
            return true;
        }
    }
    return reward.lootNodeReward || RequiresOnline(reward.loot);
}

// Accepts null, as GetReward returns for an absent reward. Gems found by a tag are skipped,
// because a tag describes a group and does not promise one particular gem.
void ValidateRewardFilter(const Reward* reward, std::string_view logHint) {
    if (reward == nullptr) {
        return;
    }
    for (const FilteredGem& gem : reward->filteredGems) {
        if (gem.explicitFilter) {
            ValidateGemRewardFilter(*reward, *gem.item, logHint);
        }
    }
}

// ToRewardModifierConfigDto is the counterpart and has to cover the same fields; a field added to
// one and not the other is lost when a modifier is turned back into a message.
RewardModifierConfig GetRewardModifier(const GameConfig& gameConfig, const RewardModifierConfigDto& dto) {
    return {
        .type = GetEnum(dto.type, RewardModifierConfig::Type::Replace),
        .weightPercentage = dto.weightPercentage,
        .unlockItems = dto.unlocksItems,
        .itemFilters = GetFilters(gameConfig, dto.filters),
        .parameters = dto.parameters,
    };
}

std::vector<RewardModifierConfig> GetRewardModifiers(const GameConfig& gameConfig,
                                                     const std::vector<RewardModifierConfigDto>& dtos) {
    return Map(dtos, [&](const auto& dto) { return GetRewardModifier(gameConfig, dto); });
}

RewardModifierSchedules GetRewardModifierSchedules(const GameConfig& gameConfig,
                                                   const std::vector<RewardModifierScheduleDto>& scheduleDtos) {
    return {Map(scheduleDtos, [&](const auto& dto) { return GetRewardModifierSchedule(gameConfig, dto); })};
}

RewardModifierConfigDto ToRewardModifierConfigDto(const RewardModifierConfig& modifier) {
    // The type is written by its name, which is the form that GetRewardModifier parses.
    return {
        .type = EnumName(modifier.type),
        .weightPercentage = modifier.weightPercentage,
        .unlocksItems = modifier.unlockItems,
        .filters = GetFilters(modifier.itemFilters),
        .parameters = modifier.parameters,
    };
}

std::vector<RewardModifierConfigDto> ToRewardModifierConfigDtos(const std::vector<RewardModifierConfig>& modifiers) {
    return Map(modifiers, ToRewardModifierConfigDto);
}

}  // namespace grix::GameConfigParser
