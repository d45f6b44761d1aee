#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Maybe.h"
#include "messages/common/RewardResultDto.h"
#include "progress/inbox/InboxItemData.h"
#include "progress/rewards/RewardResult.h"

namespace grix {

class GameConfig;
class UserProgressionData;

/// Converts inbox items between the server's inbox message, the reward result in memory and the saved record.
namespace InboxDataParser {

// From the server.

/// Null for no message, or one that holds no reward result.
std::shared_ptr<RewardResult> ToInboxItemData(Maybe<const InboxItemDto> dto, const GameConfig& gameConfig,
                                              const UserProgressionData& userProgressionData);
/// Takes over the message's id, text, link, showings and type.
void UpdateRewardResultWithInboxItem(RewardResult& rewardResult, const InboxItemDto& dto);
/// Exact names only; every other text is `Unknown`.
InboxItemType GetInboxItemType(std::string_view type);

// To the save file.

std::optional<InboxItemData> ToInboxItemData(const std::shared_ptr<RewardResult>& rewardResult);
InboxRewardData ToInboxRewardData(const RewardResult& rewardResult);
std::optional<ChestResultData> ToChestResultData(const ChestResult* chestResult);
std::vector<ItemAmountDto> ToItemsDto(const std::vector<ItemAmountConfig>& items);
/// Empty for no loot.
std::vector<ItemAmountDto> ToItemsDto(const LootResult* lootResult);
std::vector<ChestDraftDto> ToChestDraftDtos(const std::vector<ChestDraft>& drafts);

// From the save file.

std::shared_ptr<RewardResult> ToLootRewardResult(const InboxItemData& item, const GameConfig& gameConfig);
/// An unknown chest becomes the content's default chest.
std::shared_ptr<ChestResult> ToChestResult(const ChestResultData* chestResultData, const GameConfig& gameConfig);
/// Unknown items are left out.
LootResult ToLootResult(const std::vector<ItemAmountDto>& items, const GameConfig& gameConfig);

}  // namespace InboxDataParser
}  // namespace grix
