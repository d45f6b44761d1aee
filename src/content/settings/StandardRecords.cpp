/*
 * Answers questions about the records that the code knows by name: which item belongs to a rarity
 * or spell slot, which chest a token opens, and whether a product is one of a known group. The
 * item getters pick from the fields of StandardItems. The token lookup joins StandardItems and
 * StandardProducts of one GameConfig. Items are matched by id, but products by address, so a
 * product test needs the very object that this StandardProducts holds.
 */
#include "content/settings/StandardRecords.h"

#include <array>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace standard {

const ItemConfig* StandardItems::GetAbilityDust(Rarity rarity) const {
    // The order must follow the indexes that RarityExtension::FindIndex gives, from Common to
    // Mythical. A new rarity needs its place here and in the two getters below.
    const std::array dust = {abilityDustCommon, abilityDustRare, abilityDustEpic, abilityDustLegendary,
                             abilityDustMythical};
    return Get(dust, RarityExtension::FindIndex(rarity));
}

const ItemConfig* StandardItems::GetIdolCore(Rarity rarity) const {
    const std::array cores = {idolCoreCommon, idolCoreRare, idolCoreEpic, idolCoreLegendary, idolCoreMythical};
    return Get(cores, RarityExtension::FindIndex(rarity));
}

const ItemConfig* StandardItems::GetIdolMineral(Rarity rarity) const {
    const std::array minerals = {idolMineralCommon, idolMineralRare, idolMineralEpic, idolMineralLegendary,
                                 idolMineralMythical};
    return Get(minerals, RarityExtension::FindIndex(rarity));
}

const ItemConfig* StandardItems::GetSpell(SpellSlotType spellSlotType) const {
    switch (spellSlotType) {
        case SpellSlotType::Moon:
            return moonSlotSpell;
        case SpellSlotType::Sun:
            return sunSlotSpell;
    }
    // Reached for a slot type that is neither Moon nor Sun.
    return nullptr;
}

std::shared_ptr<const Product> StandardProducts::GetChestProductForCurrency(const ItemConfig& item,
                                                                            const GameConfig& gameConfig) {
    const StandardItems& items = gameConfig.standardItems;
    const StandardProducts& products = gameConfig.standardProducts;
    // Pairs each token with its chest. Two tokens, chestTokenProgression3 and
    // chestTokenProgression3_2, open the same chest.
    const std::pair<const ItemConfig*, std::shared_ptr<const Product>> chestByToken[] = {
        {items.chestTokenMain, products.mainChestProduct},
        {items.chestTokenProgression1, products.progressChestProduct1},
        {items.chestTokenProgression2, products.progressChestProduct2},
        {items.chestTokenProgression3, products.progressChestProduct3},
        {items.chestTokenProgression3_2, products.progressChestProduct3},
    };
    for (const auto& [token, chest] : chestByToken) {
        // The null test skips tokens that the content lacks. Comparing ids lets another object for
        // the same item match as well.
        if (token != nullptr && token->id == item.id) {
            // Can still be null, when the token exists but its chest product does not. The
            // returned pointer shares ownership of the product.
            return chest;
        }
    }
    return nullptr;
}

bool StandardProducts::IsFtueProduct(const Product& product) const {
    // Compares addresses, so a copy of an offer does not count. An offer that the content lacks is
    // null and can never equal the address of a real product.
    return &product == abilityDustSpecialOffer.get() || &product == freeHeroSpellSunspearUpgradeOffer.get() ||
           &product == freeHeroSpellBlindingLightChargesOffer.get();
}

bool StandardProducts::IsChestWithKey(const Product& product) const {
    // The same four products that GetChestProductForCurrency can return, again compared by
    // address.
    return &product == mainChestProduct.get() || &product == progressChestProduct1.get() ||
           &product == progressChestProduct2.get() || &product == progressChestProduct3.get();
}

}  // namespace standard

}  // namespace grix
