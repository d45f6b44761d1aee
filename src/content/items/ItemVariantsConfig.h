#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace grix {

class Archive;

/// Which colour variants of a piece of gear a reward holds.
struct ItemVariantsConfig {
    /// Bit i stands for variant i.
    uint64_t variants = 0;
    /// The reward is the variants alone, so bit 0 means variant 0 and not the item itself.
    bool onlyVariantsForItem = false;

    static ItemVariantsConfig CreateVariant(int variantIndex, bool includeItem);
    static ItemVariantsConfig Create(uint64_t variants, bool onlyVariantsForItem);

    uint64_t GetVariants() const { return variants; }
    bool IsOnlyVariantsForItem() const { return onlyVariantsForItem; }
    bool IsItemWithVariants() const { return variants != 0; }
    /// The highest variant; 0 when there is none.
    int GetVariantIndex() const;
    std::vector<int> GetVariantIndices() const;

    /// Calls back once for each thing that the player receives, the item itself or one variant of it.
    static void UnpackVariantsToItems(const std::optional<ItemVariantsConfig>& variantsConfig,
                                      const std::function<void(bool isItem, int variantIndex)>& onItemOrVariantFound);

    bool operator==(const ItemVariantsConfig&) const = default;

    void Describe(Archive& archive);
};

/// What sets a rewarded amount apart from a plain one.
struct RewardItemProperties {
    bool boosted = false;
    ItemVariantsConfig variantsConfig;

    // These give nothing rather than a record that says nothing.
    static std::optional<RewardItemProperties> Create(bool boosted, const ItemVariantsConfig& itemVariantsConfig = {});
    static std::optional<RewardItemProperties> Create(bool boosted, uint64_t variants, bool onlyVariantsForItem);

    bool IsBoosted() const { return boosted; }
    void Merge(const std::optional<RewardItemProperties>& other);
    /// The same boost, for one variant.
    RewardItemProperties ToItemVariant(int variantIndex, bool includeItem) const;

    bool operator==(const RewardItemProperties&) const = default;

    void Describe(Archive& archive);
};

}  // namespace grix
