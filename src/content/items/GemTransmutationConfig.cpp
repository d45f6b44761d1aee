/*
 * Converts creature stones to keys at rates chosen by rarity. The overloads that take a rarity
 * fetch the rates through GetConversionAmounts and leave the arithmetic to the static ones.
 */
#include "content/items/GemTransmutationConfig.h"

#include "content/items/ItemConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix {

std::pair<int, int> GemTransmutationConfig::GetConversionAmounts(Rarity rarity) const {
    if (gemAmounts.empty() || keyAmounts.empty()) {
        return {0, 0};
    }
    const int index = RarityExtension::GetIndex(rarity);
    return {GetCapped(gemAmounts, index), GetCapped(keyAmounts, index)};
}

bool GemTransmutationConfig::CanTransmute(const ItemConfig& item) const {
    // Tested first, so that the rarity of other items never reaches GetConversionAmounts, which
    // can throw.
    if (item.itemType != ItemType::CreatureStone) {
        return false;
    }
    const auto [gemAmount, keyAmount] = GetConversionAmounts(item.rarity);
    return gemAmount >= 1 && keyAmount >= 1;
}

GemTransmutationConfig::ConvertResult GemTransmutationConfig::Convert(Rarity rarity, int numItems) const {
    const auto [gemAmount, keyAmount] = GetConversionAmounts(rarity);
    return Convert(gemAmount, keyAmount, numItems);
}

GemTransmutationConfig::ConvertResult GemTransmutationConfig::Convert(int gemAmount, int keyAmount, int numItems) {
    if (gemAmount < 1 || keyAmount < 1 || numItems < 1) {
        return {0, numItems, 0};
    }
    // With 5 stones for 2 keys, 13 stones make 2 conversions: 10 converted, 3 left over, 4 keys.
    const int conversions = numItems / gemAmount;
    return {conversions * gemAmount, numItems % gemAmount, conversions * keyAmount};
}

GemTransmutationConfig::ConvertResult GemTransmutationConfig::NegativeConvert(Rarity rarity, int numItems) const {
    const auto [gemAmount, keyAmount] = GetConversionAmounts(rarity);
    return NegativeConvert(gemAmount, keyAmount, numItems);
}

GemTransmutationConfig::ConvertResult GemTransmutationConfig::NegativeConvert(int gemAmount, int keyAmount,
                                                                              int numItems) {
    if (gemAmount < 1 || keyAmount < 1 || numItems < 1) {
        return {0, numItems, 0};
    }
    // Rounds up without adding to numItems, which could overflow. At 5 stones for 2 keys, 13
    // stones give 12 / 5 + 1 = 3 conversions: 15 stones, a surplus of 2, 6 keys. Exactly 10 stones
    // give 2 conversions and no surplus.
    const int conversions = (numItems - 1) / gemAmount + 1;
    return {conversions * gemAmount, conversions * gemAmount - numItems, conversions * keyAmount};
}

}  // namespace grix
