/*
 * Covers whether a product can be bought, seen or offered again, and how the store's progress is
 * saved. One fixture freezes the device clock, binds a test player and offers a sword for ten
 * gems; tests then change that product in place and ask the store about it. Time moves only when a
 * test advances the clock or passes a later moment itself. A second fixture builds on the first to
 * follow how shown offers rest, queue up and return.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/store/ProductContent.h"
#include "content/tuning/OfferReTriggerConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNow = DateTime::FromUnixMilliseconds(1'700'000'000'000);

class Store : public testing::Test {
protected:
    Store() {
        // The clock is set before binding, so whatever reads the time while binding already sees
        // the fixed moment.
        engine::DeviceClock::Set(kNow);
        test.Bind();
    }

    // Looks the product up by its id, so the store gets the shared object held by the content, and
    // edits made through the reference show up in it. An id that is not in the content throws.
    std::shared_ptr<const Product> Shared(const Product& product) const {
        return test.content.products.at(product.productId);
    }

    CanPurchaseResult Check(const Product& product, bool cheatForceOffline = false, bool ignoreNeedsToUnlock = false) {
        return store.CanPurchaseProductResult(Shared(product), 1, cheatForceOffline, ignoreNeedsToUnlock);
    }

    // The test player comes first because the members below are references into it. The sword is
    // added while members are initialised, hence before the constructor binds the player.
    TestPlayer test;
    StoreProgressionData& store = test.player.store;
    ItemProgressionData& items = test.player.items;
    Product& sword = test.AddProduct("sword_offer", {{&test.gems, 10}});
};

TEST_F(Store, APriceThatCannotBePaidComesBeforeEveryOtherRefusal) {
    // Three reasons to refuse hold at once: no gems, a hero level that is too low and a slot that
    // opens tomorrow. Removing them one by one reveals the order of the checks: price, lock, then
    // time slot.
    sword.availabilityLock.emplace().minHeroLevel = 5;
    sword.activeTimeSlot = TimeSlot{kNow.AddDays(1), kNow.AddDays(2)};
    EXPECT_EQ(Check(sword), CanPurchaseResult::CantAfford);

    items.AddItem(&test.gems, 10);
    // The flag skips the lock and the slot, which are both still in place.
    EXPECT_EQ(Check(sword, true), CanPurchaseResult::Ok) << "a developer may buy offline";
    EXPECT_EQ(Check(sword), CanPurchaseResult::Locked);

    sword.availabilityLock.reset();
    EXPECT_EQ(Check(sword), CanPurchaseResult::Unavailable);
    sword.activeTimeSlot.reset();
    EXPECT_EQ(Check(sword), CanPurchaseResult::Ok);
}

TEST_F(Store, ATimedOfferWaitsForItsTriggerAndThenRunsFromIt) {
    items.AddItem(&test.gems, 10);
    // A duration without a start makes the product wait for an unlock. The last argument of the
    // check waives only that wait.
    sword.availableDuration = TimeSpan::FromHours(48);
    EXPECT_EQ(Check(sword), CanPurchaseResult::NeedsUnlock);
    EXPECT_EQ(Check(sword, false, true), CanPurchaseResult::Ok);

    EXPECT_TRUE(store.UnlockProduct(Shared(sword), "trigger_dummy", kNow, true));
    EXPECT_TRUE(store.IsOfferTriggerUsed("trigger_dummy"));
    EXPECT_EQ(Check(sword), CanPurchaseResult::Ok);
    // The end is exclusive: 47.9 hours after the unlock is inside the 48 hours, and exactly 48 is
    // outside. After 40 hours, 8 remain.
    EXPECT_TRUE(store.IsProductAvailable(Shared(sword), kNow.AddHours(47.9)));
    EXPECT_FALSE(store.IsProductAvailable(Shared(sword), kNow.AddHours(48)));
    EXPECT_EQ(store.GetAvailableTime(Shared(sword), kNow.AddHours(40)), TimeSpan::FromHours(8));

    // The expected error is announced before the call that logs it. A second unlock is refused and
    // returns false.
    TestLog::ExpectError("Tried to unlock product that is already unlocked: sword_offer");
    EXPECT_FALSE(store.UnlockProduct(Shared(sword), "trigger_dummy", kNow, true));
}

TEST_F(Store, AReservationBlocksOnlyAProductWithACooldown) {
    items.AddItem(&test.gems, 10);
    sword.purchaseCooldown.maxActivations = 3;
    store.ReserveActivations(Shared(sword), 1);
    EXPECT_TRUE(store.IsPurchasePending(Shared(sword)));
    // A limit on activations alone is no cooldown, so the pending reservation does not block
    // another purchase until a duration is set.
    EXPECT_EQ(Check(sword), CanPurchaseResult::Ok);

    sword.purchaseCooldown.duration = TimeSpan::FromHours(1);
    EXPECT_EQ(Check(sword), CanPurchaseResult::PurchaseInProgress);
}

TEST_F(Store, StockCountsReservationsAndAProductWithoutALimitNeverRunsOut) {
    sword.purchaseCooldown.maxActivations = 3;
    ProductProgressionData& progress = *store.GetOrAddProductProgression(Shared(sword));
    progress.SetNumActivations(2);
    store.ReserveActivations(Shared(sword), 1);
    // Reserved activations count as used: 3 - 2 - 1 leaves 0.
    EXPECT_EQ(store.GetStock(Shared(sword)), 0);
    EXPECT_TRUE(store.OutOfStock(Shared(sword)));

    // A maximum of zero means no limit. The stock still reads 0 then, so a stock of 0 alone does
    // not tell that a product is sold out; OutOfStock has to be asked.
    sword.purchaseCooldown.maxActivations = 0;
    EXPECT_EQ(store.GetStock(Shared(sword)), 0);
    EXPECT_FALSE(store.OutOfStock(Shared(sword)));
    // No product at all counts as one in stock.
    EXPECT_EQ(store.GetStock(nullptr), 1);
}

TEST_F(Store, ARewardWithNothingLeftToGiveIsAllOwnedOnceBought) {
    ItemConfig& crown = test.AddItem("crown", ItemType::Equipment);
    crown.maxOwned = 1;
    // The cap on the item is also listed in the content, which is where the loot limits checked at
    // the end get their items from.
    test.content.maxOwnedItems.push_back(&crown);
    const Product& crowns = test.AddProduct("crown_offer", {{&test.gold, 1}}, {{&crown, 1}});
    items.AddItem(&test.gold, 5);
    items.AddItem(&crown, 1);

    EXPECT_EQ(Check(crowns), CanPurchaseResult::Ok) << "without progress the rewards are not looked at";
    // The crown was at its cap of one before this line too; only the recorded purchase makes the
    // store compare the rewards with what the player owns.
    store.GetOrAddProductProgression(Shared(crowns))->purchasedOnce = true;
    EXPECT_EQ(Check(crowns), CanPurchaseResult::AllItemsOwned);
    EXPECT_EQ(test.player.loot.GetMaxDroppableItemAmounts().canDropAmount.GetOr("crown"), 0);
}

TEST_F(Store, AProductIsTeasedOnlyInTheDaysBeforeItsLockOpens) {
    sword.availabilityLock.emplace().startTime = kNow.AddDays(5);
    sword.content.contentTiers.front().tags = {"LimitProductTeaseDuration"};

    // The lock opens in five days, so a three-day window has not begun while a seven-day one has.
    test.content.limitedProductTeaseDurationInDays = 3;
    EXPECT_FALSE(store.IsProductVisibleInStore(Shared(sword)));
    test.content.limitedProductTeaseDurationInDays = 7;
    EXPECT_TRUE(store.IsProductVisibleInStore(Shared(sword)));
}

TEST_F(Store, TheTimeLeftOfASlotThatHasNotBegunIsItsLength) {
    const TimeSlot tomorrow{kNow.AddDays(1), kNow.AddDays(3)};
    // Before the start, the time left is end minus start: day 3 - day 1 is 2 days. After the end
    // it is zero, never negative.
    EXPECT_EQ(StoreProgressionData::GetAvailableTime(tomorrow, kNow), TimeSpan::FromDays(2));
    EXPECT_EQ(StoreProgressionData::GetAvailableTime(tomorrow, kNow.AddDays(4)), TimeSpan::Zero());
    sword.activeTimeSlot = tomorrow;
    // This variant counts from now to the end, waiting time included, which gives 3 days for the
    // same slot.
    EXPECT_EQ(store.GetAvailableTimeEvenIfNotStarted(Shared(sword), kNow), TimeSpan::FromDays(3));
}

TEST_F(Store, AnUpdateToAnUnknownTypeTakesTheDynamicProductAway) {
    auto offer = std::make_shared<Product>();
    offer->productId = "dynamic";
    offer->type = ProductType::MilestoneOffer;
    EXPECT_TRUE(store.AddCachedDynamicProduct(offer));
    EXPECT_EQ(store.GetProduct("dynamic"), offer);
    // Asking for the full list here builds it with the dynamic product inside, so the later count
    // shows whether the removal reached it.
    const size_t before = store.GetAllProducts().size();

    // The copy keeps the id, which is how the store matches it to the product it already has. The
    // false returned below means it was not added, though the old one is gone.
    auto unknown = std::make_shared<Product>(*offer);
    unknown->type = ProductType::Unknown;
    EXPECT_FALSE(store.AddCachedDynamicProduct(unknown));
    EXPECT_EQ(store.GetProduct("dynamic"), nullptr);
    EXPECT_EQ(store.GetAllProducts().size(), before - 1) << "the merged list follows the change";
    EXPECT_EQ(store.GetProduct("sword_offer"), Shared(sword));
}

TEST_F(Store, VisibleDynamicProductsAreKeptForTheRestOfTheSecond) {
    test.content.featureToggleCacheDynamicProducts = true;
    auto offer = std::make_shared<Product>();
    offer->productId = "dynamic";
    offer->type = ProductType::Product;
    ASSERT_TRUE(store.AddCachedDynamicProduct(offer));
    EXPECT_EQ(store.GetVisibleDynamicProducts().size(), 1u);

    // The store holds this same object, yet editing it does not announce a change, so the cached
    // list goes on showing an offer that now starts tomorrow.
    offer->activeTimeSlot = TimeSlot{kNow.AddDays(1), kNow.AddDays(2)};
    EXPECT_EQ(store.GetVisibleDynamicProducts().size(), 1u) << "within the second the list is not tested again";
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(store.GetVisibleDynamicProducts().empty());

    // The slot is cleared before copying so that both products are visible. The clock stands still
    // from here on, so only the addition can have renewed the list.
    offer->activeTimeSlot.reset();
    auto another = std::make_shared<Product>(*offer);
    another->productId = "another";
    ASSERT_TRUE(store.AddCachedDynamicProduct(another));
    EXPECT_EQ(store.GetVisibleDynamicProducts().size(), 2u) << "a new dynamic product rebuilds the list at once";
}

TEST_F(Store, SavesAndReadsBackTheSameText) {
    store.GetOrAddProductProgression(Shared(sword))->SetPurchaseCooldown(2, 1, kNow);
    store.SetUnlockedOn(Shared(sword), kNow);
    store.SetOfferTriggerUsed("first_win", true);
    store.SetProductSeen(Shared(sword), true);
    store.reTriggerData.SetSpecialOfferPopupShown(sword, true);

    // Defaults are left out of the text, so reading must restore them for the second text to match
    // the first.
    const std::string text = ToJson(store, {.omitDefaults = true});
    EXPECT_NE(text.find("\"lastOfferTriggerTimestamp\""), std::string::npos) << text;
    StoreProgressionData read;
    ReadJson(text, read);
    EXPECT_EQ(ToJson(read, {.omitDefaults = true}), text);

    // Writing zeros and no time drops the cooldown state itself, not just its values.
    store.GetOrAddProductProgression(Shared(sword))->SetPurchaseCooldown(0, 0, std::nullopt);
    EXPECT_FALSE(store.GetProductProgression(Shared(sword))->purchaseCooldown) << "a state back at its defaults goes";
}

// Adds the re-trigger rules to the store fixture. The base constructor has already bound the
// player when the configuration is initialised, and one queue update runs at the starting time
// before a test moves the clock.
class OfferReTriggers : public Store {
protected:
    OfferReTriggers() {
        test.content.offerReTriggerConfig->Init();
        reTrigger.UpdateShowProductQueue();
    }

    void Show(int count, bool firstTime) {
        for (int shown = 0; shown < count; ++shown) {
            reTrigger.SetSpecialOfferPopupShown(sword, firstTime);
        }
    }

    // Moves the clock and then updates the queue, in that order, because the number of offers to
    // bring back is worked out anew by the update. Each call leaves the clock ten minutes later
    // for the rest of the test.
    int ReshowsAfterTheInterval() {
        engine::DeviceClock::Advance(TimeSpan::FromMinutes(10));
        reTrigger.UpdateShowProductQueue();
        return reTrigger.numOffersToReshowInInterval;
    }

    OfferReTriggerData& reTrigger = store.reTriggerData;
};

TEST_F(OfferReTriggers, RecentShowingsDecideHowManyOldOffersReturn) {
    // Five first showings still leave room for one old offer. The sixth closes it, as the earlier
    // five are only twenty minutes old at the second check.
    Show(5, true);
    EXPECT_EQ(ReshowsAfterTheInterval(), 1);
    Show(1, true);
    EXPECT_EQ(ReshowsAfterTheInterval(), 0);
}

TEST_F(OfferReTriggers, TwoReshowingsUseUpTheWindow) {
    // Showings that are not the first weigh more: two of them already leave no room, where five
    // first showings left some.
    Show(2, false);
    EXPECT_EQ(ReshowsAfterTheInterval(), 0);
    engine::DeviceClock::Advance(TimeSpan::FromHours(5));
    EXPECT_EQ(ReshowsAfterTheInterval(), 1) << "the window has moved past them";
}

TEST_F(OfferReTriggers, AShowingRestsTheOfferOnceAndThenQueuesIt) {
    Show(2, true);
    // Both showings happen at the same moment, yet the offer gets a single cooldown entry, ending
    // four hours later.
    ASSERT_EQ(reTrigger.offersOnCooldown.size(), 1u);
    EXPECT_EQ(reTrigger.offersOnCooldown.front().end, kNow + TimeSpan::FromHours(4));

    // At exactly four hours the rest is over, and the update moves the offer from the cooldown
    // list to the queue.
    engine::DeviceClock::Advance(TimeSpan::FromHours(4));
    reTrigger.UpdateShowProductQueue();
    EXPECT_EQ(reTrigger.oldOfferQueue, std::vector<std::string>{"sword_offer"});
    EXPECT_TRUE(reTrigger.offersOnCooldown.empty());

    // The tag keeps the offer from resting again, but the showing still enters the history as the
    // third entry.
    sword.content.contentTiers.front().tags = {"DontReTrigger"};
    Show(1, true);
    EXPECT_TRUE(reTrigger.offersOnCooldown.empty());
    EXPECT_EQ(reTrigger.offerHistory.size(), 3u);
}

}  // namespace
}  // namespace grix
