/*
 * Checks which products a trade-in offer proposes to buy with the event currency a player holds,
 * and how many of each. The fixture builds one event priced in acorns. Each test adds products,
 * puts them in the trade-in list and, for a chain, in the upgrading list too, then hands out
 * acorns and asks for the offer.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/items/ItemProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// An event whose currency buys a chain of chests and other products.
class TradeInOffers : public testing::Test {
protected:
    TradeInOffers() : acorns(test.AddItem("acorns")), prize(test.AddItem("prize")) {
        auto meta = std::make_shared<MetaEvent>();
        meta->currencyItem = &acorns;
        event->metaEvent = meta;
    }

    std::shared_ptr<const Product> Add(const std::string& id, int price, int stock, bool locked = false) {
        Product& product = test.AddProduct(id, {{&acorns, price}}, {{&prize, 2}});
        // A stock of 0 means no limit, as d shows below with four purchases.
        product.purchaseCooldown.maxActivations = stock;
        if (locked) {
            product.availabilityLock = LockConfig{.minHeroLevel = 99};
        }
        return test.content.GetProduct(id);
    }

    // Also binds the player, so the tests call it after adding their products.
    void Hold(int amount) {
        test.Bind();
        test.player.items.AddItem(&acorns, amount);
    }

    // Declared first because acorns and prize are references initialised from it.
    TestPlayer test;
    const ItemConfig& acorns;
    const ItemConfig& prize;
    std::shared_ptr<LiveEventProgressionData> event = std::make_shared<LiveEventProgressionData>();
    LiveEventProductsConfig config;
};

TEST_F(TradeInOffers, ClimbsTheChainAsFarAsTheStockAndTheCurrencyGo) {
    const auto a = Add("a", 100, 1);
    const auto b = Add("b", 200, 2, true);
    const auto c = Add("c", 400, 0, true);
    const auto d = Add("d", 30, 0);
    config.upgradingProducts = {a, b, c};
    config.tradeInProducts = {a, b, c, d};
    Hold(1030);

    const std::optional<TradeInOffer> offer = config.GetTradeInOffer(test.player, *event);
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->products, (std::vector{a, b, c, d}));
    // Of 1030 acorns, a takes 100, b 2 x 200 and c 400, which leaves 130: too few for a second c,
    // enough for four d at 30. That spends 1020, and eight purchases of 2 prizes give 16. The
    // locks on b and c do not keep these chain products out.
    EXPECT_EQ(offer->productPurchases, (std::vector{1, 2, 1, 4}));
    ASSERT_TRUE(offer->input.has_value());
    EXPECT_EQ(offer->input->item, &acorns);
    EXPECT_EQ(offer->input->amount, 1020);
    ASSERT_EQ(offer->guaranteedResults.size(), 1);
    EXPECT_EQ(offer->guaranteedResults[0].amount, 16);

    EXPECT_TRUE(offer->IsSame(*config.GetTradeInOffer(test.player, *event)));
}

TEST_F(TradeInOffers, LeavesOutAFreeProductThatWouldBeBoughtForEver) {
    const auto chest = Add("chest", 50, 1);
    const auto freeChest = Add("free-chest", 0, 0, true);
    const auto gift = Add("gift", 0, 0);
    const auto pack = Add("pack", 20, 0);
    config.upgradingProducts = {chest, freeChest};
    config.tradeInProducts = {chest, freeChest, gift, pack};
    Hold(70);

    const std::optional<TradeInOffer> offer = config.GetTradeInOffer(test.player, *event);
    ASSERT_TRUE(offer.has_value());
    // Both freeChest and gift cost nothing and have no stock limit, so neither price nor stock
    // would end the count. Of the 70 acorns, chest takes 50 and pack the last 20.
    EXPECT_EQ(offer->products, (std::vector{chest, pack}));
    EXPECT_EQ(offer->productPurchases, (std::vector{1, 1}));
}

TEST_F(TradeInOffers, OffersNothingWithoutEnoughCurrency) {
    const auto chest = Add("chest", 50, 1);
    config.tradeInProducts = {chest};
    Hold(40);
    EXPECT_FALSE(config.GetTradeInOffer(test.player, *event).has_value());
}

}  // namespace
}  // namespace grix
