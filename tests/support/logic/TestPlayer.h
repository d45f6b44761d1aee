#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "progress/UserProgressionData.h"
#include "settings/Settings.h"

namespace grix {

/// A small content and a player record bound to it, for the tests of the player's records. Gold, gems and a
/// transmutation key are there from the start; a test adds the units and items that it needs and then binds.
///
///     TestPlayer test;
///     const UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
///     test.Bind();
///     test.player.units.AddUnit(&fox, false, false);
class TestPlayer {
public:
    TestPlayer();
    TestPlayer(const TestPlayer&) = delete;
    TestPlayer& operator=(const TestPlayer&) = delete;
    ~TestPlayer();

    ItemConfig& AddItem(const std::string& id, ItemType type = ItemType::None, Rarity rarity = Rarity::Common);
    /// A collectable unit with its stone "<id>_stone", base stats of 10 strength and no rune table.
    UnitTypeConfig& AddUnit(const std::string& id, UnitElement element, Rarity rarity = Rarity::Common);
    /// A product of one content tier: a price of one or two items, and a reward of fixed amounts.
    Product& AddProduct(const std::string& id, const std::vector<ItemAmountConfig>& price,
                        const std::vector<ItemAmountConfig>& reward = {});
    /// A gold product that the store buys with gems when gold is missing.
    void AddGoldForGems(int goldAmount, int gemAmount);
    /// A product that the server runs, priced in gems, whose reward is the chest `chestId` (made here) of
    /// `goldInChest` gold.
    Product& AddChestProduct(const std::string& id, const std::string& chestId, int gemPrice, int goldInChest);
    /// A treasure hunt among the content's hunts: `levels` levels at one rarity, each won at `scoreTarget` points.
    void AddTreasureHunt(const std::string& id, Rarity rarity, int levels, int scoreTarget);
    /// The designed asset of a unit that AddUnit made.
    UnitType& AssetOf(const UnitTypeConfig& unit);
    /// Binds the player record to the content; again after every change of the content.
    void Bind();

    GameConfig content;
    Settings settings;
    UserProgressionData player;

    const ItemConfig& gold;
    const ItemConfig& gems;
    const ItemConfig& keys;

private:
    std::vector<std::unique_ptr<UnitType>> assets;
};

}  // namespace grix
