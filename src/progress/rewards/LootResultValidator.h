#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "content/loot/Reward.h"

namespace grix {

struct ChestDraft;
struct ChestResult;
struct LootProgressionData;
struct RewardResult;

/// Checks what the server rolled against what the content says that a reward can give. It logs every discrepancy, and
/// neither changes the result nor holds the player up. Lives for one check.
class LootResultValidator {
public:
    using Items = std::vector<ItemAmountConfig>;

    /// Raised once for each reward that fails.
    static inline StaticEvent<> onLootValidationFailed;

    /// Without a loot record, every gem counts as droppable.
    LootResultValidator(std::string_view hint, const LootProgressionData* loot);

    /// Passes when either is missing.
    static bool ValidateRewardResult(const RewardResult* rewardResult, const Reward* reward,
                                     const LootProgressionData* loot, std::string_view logHint);
    /// Whether the two hold the same amounts. Does not raise the event.
    static bool ValidateItems(const Items& clientItems, const Items& serverItems, std::string_view logHint);
    /// Takes what is certain of each loot item out of `items`.
    static bool ValidateItems(Items& items, const OrderedMap<std::string, LootItem>& lootItems,
                              std::string_view logHint);
    static bool ValidateAmount(int amount, int min, int max, bool random);

    /// A reward from a loot node passes: LootNodeResultParser checks those.
    bool ValidateRewardResult(const RewardResult& rewardResult, const Reward& reward) const;
    bool ValidateLoot(const Items& items, const std::optional<Loot>& loot, const std::vector<FilteredGem>& filteredGems,
                      DateTime serverNow) const;
    bool ValidateChests(const ChestResult* chestResult, const ChestReward* chestReward, DateTime serverNow) const;
    bool ValidateDraft(const ChestDraft& draft, DateTime serverNow) const;

private:
    bool ValidateFinalChest(const ChestResult& chestResult, const ChestReward& chestReward, DateTime serverNow) const;
    bool ValidateNoLoot(const Items& items) const;
    bool ValidateType(const Items& items, ItemType itemType, const LootItemType& lootItemType,
                      const std::vector<FilteredGem>& filteredGems, DateTime serverNow) const;
    bool ValidateAmount(int amount, ItemType itemType, std::string_view rarityText, int min, int max,
                        bool random) const;
    bool ValidateDroppable(const Items& items, const std::vector<FilteredGem>& filteredGems, DateTime serverNow) const;
    bool ValidateDroppableGem(const ItemAmountConfig& gem, DateTime serverNow) const;
    bool FilteredGemsContainsDroppableForRarity(const std::vector<FilteredGem>& filteredGems, Rarity rarity,
                                                DateTime serverNow) const;
    bool IsDroppable(const ItemConfig& gem, DateTime serverNow) const;

    const LootProgressionData* lootProgressionData;
    std::string logHint;
};

}  // namespace grix
