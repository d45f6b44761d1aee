#pragma once

#include <cstdint>
#include <string>

namespace grix {

class Archive;

/// An amount of one item.
struct ItemAmountDto {
    std::string itemId;
    int amount = 0;
    bool boosted = false;
    uint64_t variants = 0;
    bool itemNotIncluded = false;

    void Describe(Archive& archive);
};

}  // namespace grix
