/*
 * Keeps count of how much loot may still drop when several items share one cap. Each loot group
 * becomes one shared pool, and an item holds a pointer to the pool of every group that lists it,
 * so a drop of one item lowers what its group mates can still get. The weight helpers below stand
 * apart and hold no state.
 */
#include "content/items/ItemAmountPools.h"

#include <algorithm>
#include <limits>

#include "messages/state/LiveEventsPlayerStateDto.h"

namespace grix {

void AmountPools::AddPool(std::shared_ptr<AmountPool> pool) {
    pools.push_back(std::move(pool));
}

int AmountPools::GetAmountLeft() const {
    // Starting from the maximum makes an item without pools unlimited.
    int amountLeft = std::numeric_limits<int>::max();
    for (const auto& pool : pools) {
        amountLeft = std::min(amountLeft, pool->amountLeft);
    }
    return amountLeft;
}

void AmountPools::Consume(int amount) {
    for (const auto& pool : pools) {
        pool->amountLeft -= amount;
    }
}

int AmountPools::TryConsume(int amount) {
    // The tightest pool decides, and every pool pays. With 5 and 3 left, a request for 4 grants 3
    // and leaves 2 and 0.
    const int granted = std::min(amount, GetAmountLeft());
    Consume(granted);
    return granted;
}

ItemAmountPools::ItemAmountPools(const std::vector<MaxLootGroupConfigDto>& groups) {
    for (const MaxLootGroupConfigDto& group : groups) {
        const auto pool = std::make_shared<AmountPool>(AmountPool{group.max});
        for (const std::string& itemId : group.items) {
            AddPoolForItem(itemId, pool);
        }
    }
}

void ItemAmountPools::AddPoolForItem(const std::string& itemId, std::shared_ptr<AmountPool> amountPool) {
    itemAmountPools[itemId].AddPool(std::move(amountPool));
}

int ItemAmountPools::TryConsume(const std::string& id, int amount) {
    AmountPools* pools = itemAmountPools.Find(id);
    return pools == nullptr ? amount : pools->TryConsume(amount);
}

int ItemWeights::GetItemWeight(const std::string& itemId, const OrderedMap<std::string, int>* itemWeights) {
    // A null table and an id that the table lacks both give the default of 100, so only an
    // explicit weight of 0 or less stops a drop.
    return itemWeights == nullptr ? defaultItemWeight : itemWeights->GetOr(itemId, defaultItemWeight);
}

bool ItemWeights::CanDropFrom(const std::string& itemId, const OrderedMap<std::string, int>* itemWeights) {
    return GetItemWeight(itemId, itemWeights) > 0;
}

}  // namespace grix
