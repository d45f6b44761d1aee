#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "content/loot/Reward.h"
#include "content/loot/RewardModifierConfig.h"
#include "messages/config/RewardConfigDto.h"

// Item amounts, rewards and their modifiers, for the game config and for server messages alike.

namespace grix {

class GameConfig;

namespace GameConfigParser {

/// Nothing for an unknown item.
std::optional<ItemAmountConfig> GetItemAmountConfig(const GameConfig& gameConfig, const ItemAmountDto& itemAmountDto,
                                                    bool required);
/// Leaves out unknown items, and logs and leaves out amounts below 1.
std::vector<ItemAmountConfig> GetItemAmountConfigList(const GameConfig& gameConfig,
                                                      const std::vector<ItemAmountDto>& itemAmountDtos,
                                                      std::string_view logHint, bool itemsRequired);
/// From amounts by item id. Logs and leaves out unknown items.
std::vector<ItemAmountConfig> GetItemAmountConfigs(const GameConfig& gameConfig,
                                                   const OrderedMap<std::string, int>& items, std::string_view logHint);

/// What cannot be resolved is logged and left empty. Throws when a loot table names one item type twice.
std::shared_ptr<const Reward> GetReward(const GameConfig& gameConfig, const RewardConfigDto& rewardConfigDto,
                                        std::string_view logHint);
/// Null for an absent record.
std::shared_ptr<const Reward> GetReward(const GameConfig& gameConfig,
                                        const std::optional<RewardConfigDto>& rewardConfigDto,
                                        std::string_view logHint);
/// A tier without a threshold of its own has its position as one.
std::vector<RewardTier> GetRewards(const GameConfig& gameConfig, const TierRewardConfigDto& tierReward,
                                   std::string_view logHint);

/// Whether chance has a say in what it gives.
bool RequiresOnline(const Reward& reward);
/// Logs each gem that the reward's filter names by id but that its loot can never give.
void ValidateRewardFilter(const Reward* reward, std::string_view logHint);

RewardModifierConfig GetRewardModifier(const GameConfig& gameConfig, const RewardModifierConfigDto& dto);
std::vector<RewardModifierConfig> GetRewardModifiers(const GameConfig& gameConfig,
                                                     const std::vector<RewardModifierConfigDto>& dtos);

// Back to the message's form.
RewardModifierConfigDto ToRewardModifierConfigDto(const RewardModifierConfig& modifier);
std::vector<RewardModifierConfigDto> ToRewardModifierConfigDtos(const std::vector<RewardModifierConfig>& modifiers);

}  // namespace GameConfigParser
}  // namespace grix
