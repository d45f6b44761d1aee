/*
 * Packs the colour variants of a reward into a 64-bit mask and unpacks them again into single
 * things to hand out. The reward properties add a boost flag to that mask, and can be merged when
 * two rewards of one item are put together. Bit 0 has two readings, the item itself or its variant
 * 0, and the flag for variants only decides between them.
 */
#include "content/items/ItemVariantsConfig.h"

#include <bit>

#include "base/Archive.h"

namespace grix {

namespace {

constexpr int kNumVariantBits = 64;

}  // namespace

ItemVariantsConfig ItemVariantsConfig::CreateVariant(int variantIndex, bool includeItem) {
    // The mask keeps the shift within 0 to 63, as a shift by 64 or more is undefined. Index 65
    // therefore lands on bit 1.
    return {uint64_t{1} << (variantIndex & (kNumVariantBits - 1)), !includeItem};
}

ItemVariantsConfig ItemVariantsConfig::Create(uint64_t variants, bool onlyVariantsForItem) {
    return {variants, onlyVariantsForItem};
}

int ItemVariantsConfig::GetVariantIndex() const {
    // The bit width is one more than the position of the highest set bit: bits 1 and 3 give a
    // width of 4 and so index 3.
    return variants == 0 ? 0 : static_cast<int>(std::bit_width(variants)) - 1;
}

std::vector<int> ItemVariantsConfig::GetVariantIndices() const {
    std::vector<int> indices;
    for (int index = 0; index < kNumVariantBits; ++index) {
        if (((variants >> index) & 1) != 0) {
            indices.push_back(index);
        }
    }
    return indices;
}

void ItemVariantsConfig::UnpackVariantsToItems(const std::optional<ItemVariantsConfig>& variantsConfig,
                                               const std::function<void(bool, int)>& onItemOrVariantFound) {
    // No config and a default one both mean the plain item, which has no bit set and would
    // otherwise produce no call.
    if (!variantsConfig || *variantsConfig == ItemVariantsConfig()) {
        onItemOrVariantFound(true, 0);
        return;
    }
    for (const int index : variantsConfig->GetVariantIndices()) {
        // Bits 0 and 2 give the item and variant 2, or variants 0 and 2 when the flag for variants
        // only is set. With that flag and no bits, nothing is called.
        onItemOrVariantFound(index == 0 && !variantsConfig->onlyVariantsForItem, index);
    }
}

void ItemVariantsConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, variants, onlyVariantsForItem);
}

std::optional<RewardItemProperties> RewardItemProperties::Create(bool boosted,
                                                                 const ItemVariantsConfig& itemVariantsConfig) {
    // A record that equals the default is left out, so that a plain amount has one form only and
    // compares equal to others like it.
    if (!boosted && itemVariantsConfig == ItemVariantsConfig()) {
        return std::nullopt;
    }
    return RewardItemProperties{boosted, itemVariantsConfig};
}

std::optional<RewardItemProperties> RewardItemProperties::Create(bool boosted, uint64_t variants,
                                                                 bool onlyVariantsForItem) {
    return Create(boosted, ItemVariantsConfig::Create(variants, onlyVariantsForItem));
}

void RewardItemProperties::Merge(const std::optional<RewardItemProperties>& other) {
    if (!other) {
        return;
    }
    // Boost and variants add up, but the result stays variants only if both sides were. Variant 1
    // alone merged with the item itself at bit 0 gives bits 0 and 1 without the flag: the item and
    // variant 1.
    boosted = boosted || other->boosted;
    variantsConfig.variants |= other->variantsConfig.variants;
    variantsConfig.onlyVariantsForItem =
        variantsConfig.onlyVariantsForItem && other->variantsConfig.onlyVariantsForItem;
}

RewardItemProperties RewardItemProperties::ToItemVariant(int variantIndex, bool includeItem) const {
    return {boosted, ItemVariantsConfig::CreateVariant(variantIndex, includeItem)};
}

void RewardItemProperties::Describe(Archive& archive) {
    GRIX_FIELDS(archive, boosted, variantsConfig);
}

}  // namespace grix
