/*
 * Follows the chain of upgraded chests from a received chest to find its last link, its loot or
 * whether it offers drafts, and can turn a link's own loot into drafts; the chain must not loop,
 * or a walk might never end.
 */
#include "progress/rewards/ChestResult.h"

#include "content/items/ItemConfig.h"

namespace grix {

std::shared_ptr<ChestResult> ChestResult::GetFinalChestResult(std::shared_ptr<ChestResult> chestResult) {
    while (chestResult != nullptr && chestResult->upgradedChest != nullptr) {
        chestResult = chestResult->upgradedChest;
    }
    return chestResult;
}

const LootResult* ChestResult::GetFinalLoot() const {
    for (const ChestResult* link = this; link != nullptr; link = link->upgradedChest.get()) {
        if (link->containedLoot) {
            return &*link->containedLoot;
        }
    }
    return nullptr;
}

bool ChestResult::IsDraft() const {
    const ChestResult* last = this;
    while (last->upgradedChest != nullptr) {
        last = last->upgradedChest.get();
    }
    return !last->drafts.empty();
}

void ChestResult::FakeDraftChest() {
    if (!containedLoot) {
        return;
    }

    drafts.clear();
    int copies = 3;
    for (const ItemAmountConfig& entry : containedLoot->items) {
        if (entry.item == nullptr || entry.item->itemType == ItemType::Currency) {
            continue;
        }
        ChestDraft draft;
        draft.numChoices = 1;
        draft.items.assign(copies, entry);
        drafts.push_back(std::move(draft));
        // Offers alternate between three and two copies, so three drafted items get 3, 2 and 3. A
        // skipped currency does not change the turn.
        copies = copies == 3 ? 2 : 3;
    }
}

}  // namespace grix
