/*
 * Holds the logic of a granted reward: turning an immediate result into a delayed inbox entry,
 * deciding whether it may be merged, and settling the drafts of its final chest. Settling a draft
 * writes the picked items into everything, the same collection that CanMerge requires to be
 * non-empty.
 */
#include "progress/rewards/RewardResult.h"

#include <algorithm>

#include "content/loot/Reward.h"
#include "content/store/ChestConfigExtension.h"
#include "core/logging/GrixLogger.h"
#include "core/text/IdGenerator.h"

namespace grix {

RewardResult::RewardResult(bool delayed) {
    ConvertImmediateToDelayed(delayed);
}

void RewardResult::ConvertImmediateToDelayed(bool delayed) {
    // A result that already has an inbox id, or another type than Loot, stays as it is. The
    // conversion sets both, so a second call changes nothing.
    if (delayed && inboxItemId.empty() && inboxType == InboxItemType::Loot) {
        inboxItemId = "delayed" + IdGenerator::GenerateId();
        inboxType = InboxItemType::Local;
    }
}

std::shared_ptr<ChestResult> RewardResult::GetFinalChestResult() const {
    return ChestResult::GetFinalChestResult(chestResult);
}

bool RewardResult::IsMultiChestOpening() const {
    const std::string* value = properties.Find("multiChestOpening");
    // Only the exact text "true" counts; a missing property or another spelling means false.
    return value != nullptr && *value == "true";
}

bool RewardResult::CanMerge() const {
    return canMerge && rewardModifiers.empty() && !message && !link && showNumTimes <= 0 && !everything.items.empty() &&
           !lootState;
}

// Each call adds the picked items to everything again, so settle a result once. The indices of all
// drafts come back in one flat list, without a mark of which draft they belong to, and rejected
// ones are left out.
std::vector<int> RewardResult::ResolveDraftResult() {
    const std::shared_ptr<ChestResult> finalChest = GetFinalChestResult();
    if (finalChest == nullptr || finalChest->drafts.empty()) {
        return {};
    }

    std::vector<int> chosenIndices;
    std::vector<ItemAmountConfig> chosenItems;
    const auto choose = [&](const ChestDraft& draft, int index) {
        // The indices come from the server or the screen: one outside the offer gives nothing.
        if (index < 0 || index >= static_cast<int>(draft.items.size())) {
            GrixLogger::LogError("Draft choice {} is outside the {} offered items", index, draft.items.size());
            return;
        }
        chosenIndices.push_back(index);
        chosenItems.push_back(draft.items[index]);
    };

    for (const ChestDraft& draft : finalChest->drafts) {
        if (static_cast<int>(draft.choices.size()) == draft.numChoices) {
            for (const int choice : draft.choices) {
                choose(draft, choice);
            }
            continue;
        }

        GrixLogger::LogError("Expected {} choices for draft chest but got {}", draft.numChoices, draft.choices.size());
        // When the number of choices does not match, the recorded ones are ignored and the first
        // items are taken: with 2 expected, 1 recorded and 3 offered, indices 0 and 1 are picked.
        // The smaller count keeps the loop inside the offer.
        const int numTaken = std::min(draft.numChoices, static_cast<int>(draft.items.size()));
        for (int index = 0; index < numTaken; ++index) {
            choose(draft, index);
        }
    }

    everything.Add(chosenItems);
    return chosenIndices;
}

const Chest* RewardExtension::GetChestVisuals(const Reward& reward) {
    if (!reward.chestReward || reward.chestReward->chest == nullptr) {
        return nullptr;
    }
    return ChestConfigExtension::GetChestVisuals(reward.chestReward->chest);
}

}  // namespace grix
