#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "content/loot/LootResult.h"

namespace grix {

struct ChestConfig;

/// One offer of a draft chest: the player picks `numChoices` of the items.
struct ChestDraft {
    int numChoices = 1;
    std::vector<ItemAmountConfig> items;
    /// The picks, as positions in `items`.
    std::vector<int> choices;
};

/// One link of a chain: the chest that was received, then each chest that it was upgraded to. The last link holds the
/// loot and the drafts. Shared between its RewardResult and the screens that open it.
struct ChestResult {
    /// Null when the content lacks the chest.
    const ChestConfig* chest = nullptr;
    std::optional<LootResult> containedLoot;
    std::shared_ptr<ChestResult> upgradedChest;
    std::vector<ChestDraft> drafts;
    int rewardSize = 0;
    int chestLevel = 0;

    /// The last link; null for null.
    static std::shared_ptr<ChestResult> GetFinalChestResult(std::shared_ptr<ChestResult> chestResult);

    bool HasChest() const { return chest != nullptr; }
    /// The loot of the first link from here on that has any, or null.
    const LootResult* GetFinalLoot() const;
    bool IsDraft() const;

    /// For developers: offers everything but the currencies as drafts.
    void FakeDraftChest();
};

}  // namespace grix
