#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/heroes/EquipmentSlot.h"
#include "progress/rewards/RewardResult.h"

namespace grix {

class GameConfig;
struct ChestDraftDto;
struct ItemProgressionData;
struct Loot;
struct LootProgressionData;
struct Product;
struct RewardResultDto;

/// Makes every RewardResult: from the server's answers, or from the content for rewards that hold no chance.
///
/// `reward` is what the content made the client expect, and may be null. A mismatch is logged and never changes the
/// result. `delayed` parks a result in the inbox, unless the server has done so already.
namespace RewardResultParser {

using Results = std::vector<std::shared_ptr<RewardResult>>;

// From the server

/// Null for an absent or empty record. Throws when its creation time is not a number.
std::shared_ptr<RewardResult> ToRewardResult(const RewardResultDto* dto, const Reward* reward,
                                             const GameConfig& gameConfig, const ItemProgressionData& items,
                                             int heroLevel, bool delayed, std::string_view logHint,
                                             const Product* product);

/// ToRewardResult, checked by LootResultValidator.
std::shared_ptr<RewardResult> ParseRewardResult(const LootProgressionData* loot, const ItemProgressionData& items,
                                                const GameConfig& gameConfig, const RewardResultDto* dto,
                                                const Reward* reward, int heroLevel, std::string_view logHint,
                                                bool delayed, const Product* product = nullptr);

/// Several of one reward, merged. Empty records are left out.
Results ParseRewardResults(const LootProgressionData* loot, const ItemProgressionData& items,
                           const GameConfig& gameConfig, const std::vector<RewardResultDto>& dtos, const Reward* reward,
                           int heroLevel, std::string_view logHint, bool delayed, const Product* product);

/// Each record with the reward at its position, not merged. Empty records are left out.
Results ParseRewardResults(const LootProgressionData* loot, const ItemProgressionData& items,
                           const GameConfig& gameConfig, const std::vector<RewardResultDto>& dtos,
                           const std::vector<std::shared_ptr<const Reward>>& rewards, int heroLevel,
                           std::string_view logHint, bool delayed);

/// The first link of the chain; null unless the first id is there.
std::shared_ptr<ChestResult> ParseChest(const GameConfig& gameConfig, int heroLevel,
                                        const std::vector<std::string>& chestIds, const LootResult& chestLoot,
                                        const std::vector<ChestDraftDto>& drafts, const Product* product);
std::vector<ChestDraft> ParseChestDrafts(const GameConfig& gameConfig, const std::vector<ChestDraftDto>& dtos);
ChestDraft ParseChestDraft(const GameConfig& gameConfig, const ChestDraftDto& dto);
void SetChestRewardSize(ChestResult& chestResult, int rewardSize);
void MergeOtherIntoChest(RewardResult& rewardResult);

/// Logs where the modifiers that the server applied differ from those expected. Receiving none is no mismatch.
void ValidateRewardModifiers(const std::vector<RewardModifierConfig>& rewardModifiers,
                             const std::vector<RewardModifierConfig>& expectedRewardModifiers,
                             std::string_view logHint);
void ValidateRewardModifier(const RewardModifierConfig* rewardModifier, const RewardModifierConfig* expected,
                            std::string_view logHint);
/// Compares tags and inversion, in order. False when either is absent.
bool ValidateFilterEquals(const std::optional<FiltersConfig>& filters, const std::optional<FiltersConfig>& other);

// From the content

/// The least that the reward gives, less what the player cannot own. Null when it gives nothing at all. Created now
/// unless a time is given.
std::shared_ptr<RewardResult> GetRewardResultFromOfflineReward(const ItemProgressionData& items, const Reward* reward,
                                                               bool delayed,
                                                               std::optional<DateTime> createdOn = std::nullopt);
/// The reward taken `amount` times; see MultiplyReward.
std::shared_ptr<RewardResult> GetRewardResultFromOfflineReward(const ItemProgressionData& items, const Reward* reward,
                                                               int amount, bool delayed);
/// Without `mergeRewards` the list is parallel to `rewards`, with nulls.
Results GetRewardResultFromOfflineRewards(const ItemProgressionData& items,
                                          const std::vector<std::shared_ptr<const Reward>>& rewards, bool mergeRewards,
                                          bool delayed, std::optional<DateTime> createdOn = std::nullopt);
/// Stands in for the server when playing without one.
std::shared_ptr<RewardResult> FakeHandOutOnlineLoot(const ItemProgressionData& items, const Reward* reward,
                                                    bool delayed);
/// The minimum amounts of the reward's own loot table, `count` times. Chests and ownership caps play no part.
std::shared_ptr<RewardResult> MultiplyReward(const Reward* reward, int count, bool delayed);
void AddOfflineLootReward(const std::optional<Loot>& loot, LootResult& lootResult);

// Each lowers the amounts of capped items to what the player has room for.
void RemoveOwnedItems(RewardResult& rewardResult, const ItemProgressionData& items);
void RemoveOwnedItems(LootResult& lootResult, const ItemProgressionData& items);
void RemoveOwnedItems(std::vector<ItemAmountConfig>& itemAmounts, const ItemProgressionData& items);

// Merging

/// The earliest result of each group absorbs the later ones, which leave the list.
void MergeRewardResults(Results& rewardResults, bool onlySameEvent);
/// Moves the items of `from` to `to`, if the two may be shown as one.
bool MergeRewardResult(RewardResult& from, RewardResult& to, bool onlySameEvent);

// Gear

std::vector<const ItemConfig*> GetAllEquipment(const LootResult& lootResult);
/// Nothing without equipment.
std::optional<NewEquipmentResult> GetNewEquipmentResult(const std::vector<const ItemConfig*>& equipment,
                                                        const ItemProgressionData& items);
/// The slot's gear level once the equipment is owned. The piece that raises it is entered in the contributions.
int GetNewHighestGearLevelForSlot(const std::vector<const ItemConfig*>& equipment, EquipmentSlot slot,
                                  OrderedMap<std::string, int>& itemLevelContributions,
                                  const ItemProgressionData& items);

}  // namespace RewardResultParser
}  // namespace grix
