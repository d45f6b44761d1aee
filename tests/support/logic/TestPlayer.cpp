/*
 * Builds a small GameConfig piece by piece and wires its entries together by pointer, then binds a
 * player record to it. The constructor makes the three currencies that the product helpers price
 * and reward with, so these exist before a test adds anything. The Add methods go through
 * content.Add and return or link the stored entry, which a test may adjust further. Bind comes
 * last, and again after later changes, as it passes the finished content to the player.
 */
#include "support/logic/TestPlayer.h"

#include <stdexcept>

#include "content/items/ChestConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/store/ProductContent.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

namespace {

ItemConfig& AddStandardItem(GameConfig& content, const std::string& id, ItemType type) {
    ItemConfig& item = content.Add(content.items, id);
    item.itemType = type;
    item.available = true;
    return item;
}

}  // namespace

TestPlayer::TestPlayer()
    : gold(AddStandardItem(content, "gold", ItemType::Currency)),
      gems(AddStandardItem(content, "gems", ItemType::Currency)),
      keys(AddStandardItem(content, "transmutation_key", ItemType::Currency)) {
    content.standardItems.goldItem = &gold;
    content.standardItems.hcItem = &gems;
    content.standardItems.gemTransmutationItem = &keys;
    player.neverSave = true;
}

TestPlayer::~TestPlayer() = default;

ItemConfig& TestPlayer::AddItem(const std::string& id, ItemType type, Rarity rarity) {
    ItemConfig& item = AddStandardItem(content, id, type);
    item.rarity = rarity;
    return item;
}

UnitTypeConfig& TestPlayer::AddUnit(const std::string& id, UnitElement element, Rarity rarity) {
    // The vector holds pointers, so an asset keeps its address when the vector grows and
    // unit.visuals stays valid.
    UnitType& asset = *assets.emplace_back(std::make_unique<UnitType>());
    asset.data.id = id;
    asset.data.baseStats.attack.strength = 10;

    UnitTypeConfig& unit = content.Add(content.units, id);
    unit.element = element;
    unit.rarity = rarity;
    unit.player = true;
    unit.available = true;
    unit.visuals = &asset;
    unit.baseStats.emplace().strength = 10;

    // Unit and stone refer to each other: the stone names the unit by id and by pointer, and the
    // unit points back. For "unit_fox" the stone is "unit_fox_stone", of the same rarity.
    ItemConfig& stone = AddItem(id + "_stone", ItemType::CreatureStone, rarity);
    stone.gem.emplace().unlocksUnitId = id;
    stone.gem->unlocks = &unit;
    unit.gem = &stone;

    content.playerUnits.push_back(&unit);
    return unit;
}

void TestPlayer::AddTreasureHunt(const std::string& id, Rarity rarity, int levels, int scoreTarget) {
    if (content.treasureHunts == nullptr) {
        content.treasureHunts = std::make_unique<TreasureHuntsConfig>();
    }
    TreasureHuntConfig& hunt = content.treasureHunts->treasureHuntConfigs.emplace_back();
    hunt.treasureHuntConfigId = id;
    hunt.rarity = rarity;
    // Tiers count from 0, so 3 levels give tiers 0, 1 and 2; zero levels leave the hunt without
    // tiers.
    for (int tier = 0; tier < levels; ++tier) {
        hunt.tiers.push_back({.tier = tier, .scoreTarget = scoreTarget});
    }
}

Product& TestPlayer::AddProduct(const std::string& id, const std::vector<ItemAmountConfig>& price,
                                const std::vector<ItemAmountConfig>& reward) {
    Product& product = content.Add(content.products, id);
    product.productId = id;
    product.type = ProductType::Product;
    ProductContentTier& tier = product.content.contentTiers.emplace_back();
    tier.costs.emplace_back(price);
    // An empty reward list leaves the tier's reward unset, which AddChestProduct relies on to put
    // in its own.
    if (!reward.empty()) {
        const auto rewarded = std::make_shared<Reward>();
        Loot& loot = rewarded->loot.emplace();
        for (const ItemAmountConfig& entry : reward) {
            // Equal min and max with probability 1 fix the amount. Entries are keyed by item id,
            // so an item listed twice keeps the later amount.
            loot.items[entry.item->id] = {
                .item = entry.item, .probability = 1, .min = entry.amount, .max = entry.amount};
            rewarded->containsMaxOwnedItems = rewarded->containsMaxOwnedItems || entry.item->maxOwned != 0;
        }
        tier.reward = rewarded;
    }
    return product;
}

void TestPlayer::AddGoldForGems(int goldAmount, int gemAmount) {
    // The number of packs so far makes the id: the first call gives "gold_for_gems_0", the next
    // "gold_for_gems_1".
    const Product& pack = AddProduct("gold_for_gems_" + std::to_string(content.directGoldPurchaseLevels.size()),
                                     {{&gems, gemAmount}}, {{&gold, goldAmount}});
    content.directGoldPurchaseLevels.push_back({.product = content.products.at(pack.productId)});
}

Product& TestPlayer::AddChestProduct(const std::string& id, const std::string& chestId, int gemPrice, int goldInChest) {
    const ChestConfig& chest = content.Add(content.chests, chestId);
    Product& product = AddProduct(id, {{&gems, gemPrice}});
    auto reward = std::make_shared<Reward>();
    reward->chestReward.emplace().chest = &chest;
    reward->chestReward->loot = Loot::CreateFromItemAmounts({{&gold, goldInChest}});
    reward->requiresOnline = true;
    product.content.contentTiers.front().reward = reward;
    return product;
}

UnitType& TestPlayer::AssetOf(const UnitTypeConfig& unit) {
    // Matches by address, so a unit whose visuals were since pointed at another asset is not found
    // and the call throws.
    for (const std::unique_ptr<UnitType>& asset : assets) {
        if (asset.get() == unit.visuals) {
            return *asset;
        }
    }
    throw std::invalid_argument("the unit was made by AddUnit");
}

void TestPlayer::Bind() {
    player.InitModel(nullptr, content, settings);
}

}  // namespace grix
