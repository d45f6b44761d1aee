#pragma once

#include "content/items/ItemAmountConfig.h"

// The amounts that reward previews list. Some of what they show, such as "any rare gem", is only a designed Item and
// no item of the content.

namespace grix {

struct Item;

struct ItemAmount {
    const Item* item = nullptr;
    int amount = 0;

    ItemAmount() = default;
    ItemAmount(const Item* asset, int itemAmount) : item(asset), amount(itemAmount) {}
    explicit ItemAmount(const ItemAmountConfig& itemAmount);

    bool operator==(const ItemAmount&) const = default;
};

template <class ItemRecord>
struct BasicItemMinMaxAmount {
    const ItemRecord* item = nullptr;
    int minAmount = 0;
    int maxAmount = 0;

    BasicItemMinMaxAmount() = default;
    BasicItemMinMaxAmount(const ItemRecord* record, int amount) : BasicItemMinMaxAmount(record, amount, amount) {}
    BasicItemMinMaxAmount(const ItemRecord* record, int min, int max) : item(record), minAmount(min), maxAmount(max) {}

    bool operator==(const BasicItemMinMaxAmount&) const = default;
};

struct ItemMinMaxAmount : BasicItemMinMaxAmount<Item> {
    using BasicItemMinMaxAmount::BasicItemMinMaxAmount;
};

struct ItemMinMaxAmountConfig : BasicItemMinMaxAmount<ItemConfig> {
    using BasicItemMinMaxAmount::BasicItemMinMaxAmount;
};

}  // namespace grix
