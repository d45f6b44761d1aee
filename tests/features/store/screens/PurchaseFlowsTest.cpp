/*
 * Follows purchases from the tap to the reward, with the popups that come between: missing gold,
 * missing gems, confirmation, failure and the opening of chests. The fixture gives the player
 * exact amounts, and balances afterwards prove what was paid, granted or returned. Purchases run
 * over frames and a scripted back end, so a test starts one, waits until none is pending, then
 * steps on for the screens to react. Counters in the callbacks tell how often a flow started,
 * completed or went back to its opener.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/store/PlacementConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/PurchaseContext.h"
#include "core/engine/SceneLoader.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/ChestMultiPurchase.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A running client over the sample store, for a player with some gold and gems, buying the daily dust (1500
/// gold, run by the server) from a screen.
class PurchaseFlowsTest : public testing::Test {
protected:
    PurchaseFlowsTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
        // The currencies are emptied before they are filled, so the tests can count on exactly 500
        // gold and 100 gems whatever the sample player starts with.
        Items().ConsumeAll(Gold());
        Items().ConsumeAll(Gems());
        Items().AddItem(Gold(), 500);
        Items().AddItem(Gems(), 100);
    }
    // The body of a destructor runs before the members are destroyed, so this static state is
    // cleared while the menus and the progression still exist. Without the resets it would carry
    // over into the next test.
    ~PurchaseFlowsTest() override {
        ChestMultiPurchase::Reset();
        SceneLoader::Reset();
    }

    ItemProgressionData& Items() { return progression.Player().items; }
    const ItemConfig* Gold() { return progression.Content().standardItems.goldItem; }
    const ItemConfig* Gems() { return progression.Content().standardItems.hcItem; }
    std::shared_ptr<const Product> Dust() { return progression.Content().GetProduct("product_daily_dust", true); }
    NotEnoughGoldPopup& GoldPopup() { return Required(menus->Menus().GetNotEnoughGoldPopup()); }

    // Looks the button up by its node's name. Tests fire onClick on it directly, so a press
    // reaches the handler without a pointer event.
    engine::Button& Button(AModal& screen, const std::string& name) {
        return Required(Required(screen.GetNode().FindDescendant(name)).GetComponent<engine::Button>());
    }
    // Starts the purchase of one dust and runs a single frame, enough for a popup to open.
    // Completion and start are counted apart, because a flow that stops at a popup has done
    // neither.
    void Buy(std::function<void()> onBack = {}) {
        StoreUtil::PurchaseWithCantAffordFlow(
            Dust(), false, 1, PurchaseContext::Store, *progression.progression, menus->Menus(), progression.Content(),
            [this](const std::shared_ptr<RewardResult>& /*result*/, const MaybeError& error) {
                completions++;
                lastError = error;
            },
            [this] { starts++; }, std::move(onBack), "");
        Step();
    }
    /// The back end answers the next purchase with ten oak chests of 25 gold each, under one event; the gold has a
    /// look, as every item of the game's catalogue has.
    void AnswerTenChests(const std::string& productId) {
        goldLook.id = Gold()->id;
        const_cast<ItemConfig&>(*Gold()).asset = &goldLook;
        // Builds a JSON array by hand: a comma goes before each entry but the first. The ten share
        // one eventId and differ in inboxItemId, from chest_0 to chest_9.
        std::string chests;
        for (int index = 0; index < 10; ++index) {
            chests += std::string(index == 0 ? "" : ",") +
                      R"({"chests":["chest_oak"],"eventId":"multi_buy","inboxItemId":"chest_)" + std::to_string(index) +
                      R"(","chestItems":[{"itemId":")" + Gold()->id +
                      R"(","amount":25}],"lootNodeResult":{"lootNodeId":"lootnode_chest_oak"}})";
        }
        // The answer is stored by the type of the request, so it has to be set before the purchase
        // is sent.
        progression.services.backEnd.SetResponseData(
            "PURCHASE_PRODUCT_3", R"({"productId":")" + productId + R"(","rewardResults":[)" + chests + "]}");
    }
    /// Steps through the opening of a multi-buy, skipping to its summary and closing it, until `done`.
    void OpenTenChests(const std::function<bool()>& done) {
        // Both waits are bounded, so a screen that never comes cannot hang the run. When the
        // second wait runs out the helper simply returns, and the caller must check the outcome
        // itself.
        LootOpeningMenu& loot = Required(menus->Menus().GetLootOpeningMenu());
        for (int frame = 0; frame < 1200 && !loot.IsOpen(); ++frame) {
            Step();
        }
        // A failed ASSERT leaves this helper alone; the calling test goes on after it.
        ASSERT_TRUE(loot.IsOpen()) << "the ten chests open together";
        loot.OnSkip();
        StepSeconds(1);
        // The condition is asked before each tap, so `done` may also take notes on what it sees
        // from frame to frame, as the multi-chest tests do.
        for (int frame = 0; frame < 600 && !done(); ++frame) {
            loot.ScreenPressed();
            Step();
        }
    }
    // Waits on the pending state and not for a fixed time, then leaves it to the test to step the
    // frames that the screens need.
    void Answered() {
        progression.services.Run([this] { return !progression.progression->productProgression->IsPurchasesPending(); });
    }

    /// Outlive the content that may point at them.
    Item goldLook;
    PlacementConfig offerPlacement;
    ProductVisualizationConfig offerVisualization;
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    int completions = 0;
    int starts = 0;
    MaybeError lastError;
};

// The dust costs 1500 and 500 are held, so 1000 gold are missing, and they cost 20 gems.
// Afterwards gold is 500 + 1000 - 1500 = 0 and gems are 100 - 20 = 80.
TEST_F(PurchaseFlowsTest, TooLittleGoldIsBoughtWithGemsAndThePurchaseThenRunsByItself) {
    Buy();
    ASSERT_TRUE(GoldPopup().IsOpen());
    EXPECT_EQ(starts, 0) << "nothing is bought before the gold";
    EXPECT_EQ(GoldPopup().GoldNeeded(), 1000);
    EXPECT_EQ(GoldPopup().TotalCost(), 20) << "one purchase of the first gold level";
    EXPECT_EQ(Required(Required(GoldPopup().GetNode().FindDescendant("Question")).GetComponent<engine::Label>()).Text(),
              "Buy 1000 gold for gems?");

    engine::Button& buy = Button(GoldPopup(), "BuyButton");
    buy.onClick();
    EXPECT_FALSE(buy.IsInteractable()) << "one press buys once";
    // The handler is called again although the button is disabled, so it has to refuse the second
    // press itself. Otherwise 40 gems would be gone.
    buy.onClick();
    // The gold purchase and the retry of the dust follow each other: time passes for the first,
    // then the server's answer is awaited, then the screens settle.
    StepSeconds(1.5f);
    Answered();
    StepSeconds(0.5f);

    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(lastError.has_value());
    // The gold purchase does not count as a start; the callback belongs to the dust.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Items().GetAmountOf(Gold()), 0) << "500 held and 1000 bought pay the 1500";
    EXPECT_EQ(Items().GetAmountOf(Gems()), 80) << "a second press bought nothing more";
    EXPECT_FALSE(GoldPopup().IsOpen()) << "the flow closes it before the retry";
}

// The validator turns down ids that begin with "product_gold_", since rfind from position 0 can
// match at the start alone. The dust passes it, so the failure lies in the gold purchase in the
// middle of the flow.
TEST_F(PurchaseFlowsTest, AFailedGoldPurchaseIsReportedAndLandsNothing) {
    // A validator that refuses the gold products, as one that the record may hold.
    progression.Player().store.purchaseValidators.push_back(
        [](const Product& product, const std::string&) { return product.productId.rfind("product_gold_", 0) != 0; });
    bool back = false;
    Buy([&back] { back = true; });
    ASSERT_TRUE(GoldPopup().IsOpen());

    // Announced before the press, as the error is logged while the purchase runs.
    TestLog::ExpectError("Can't purchase product_gold_1 - not valid");
    engine::Button& buy = Button(GoldPopup(), "BuyButton");
    buy.onClick();
    StepSeconds(2);

    EXPECT_EQ(completions, 0) << "no retry follows a failed gold purchase";
    EXPECT_EQ(Items().GetAmountOf(Gold()), 500);
    EXPECT_EQ(Items().GetAmountOf(Gems()), 100);
    EXPECT_TRUE(GoldPopup().IsOpen());
    EXPECT_TRUE(buy.IsInteractable()) << "the player may try again or leave";
    MessagePopup* message = menus->Menus().GetMessagePopup(false);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsOpen()) << "the failure is told";
    // The message is closed first, so that the Escape below is meant for the gold popup under it.
    message->Close();
    Step();

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    // Leaving the gold popup ends the whole flow, so the callback given to Buy runs now and did
    // not need a completed purchase.
    EXPECT_TRUE(back);
    EXPECT_FALSE(GoldPopup().IsOpen());
}

TEST_F(PurchaseFlowsTest, TooFewGemsForTheGoldLeadToTheGemsPopupAndBack) {
    Items().ConsumeAll(Gems());
    // Five gems are fewer than the 20 that the missing gold costs, so the press on the buy button
    // cannot pay.
    Items().AddItem(Gems(), 5);
    Buy();
    ASSERT_TRUE(GoldPopup().IsOpen());

    Button(GoldPopup(), "BuyButton").onClick();
    Step();
    NotEnoughDiamondsPopup& gems = Required(menus->Menus().GetNotEnoughDiamondsPopup(false));
    EXPECT_TRUE(gems.IsOpen());
    // Hidden is not closed: the popup keeps its place and its state, and shows again once the gems
    // popup is gone.
    EXPECT_TRUE(GoldPopup().IsHidden()) << "kept on the stack under the gems popup";

    Button(gems, "CloseButton").onClick();
    Step();
    EXPECT_FALSE(gems.IsOpen());
    EXPECT_FALSE(GoldPopup().IsHidden());
    EXPECT_TRUE(GoldPopup().IsOpen());
    EXPECT_EQ(Items().GetAmountOf(Gems()), 5);
}

// The chest is priced in gems and the shards in a game mode's coins. The first lack leads to a
// popup that sells gems, the second to a plain message.
TEST_F(PurchaseFlowsTest, WhatIsMissingChoosesThePopup) {
    const StoreUtil::ProductPtr gemsChest = progression.Content().GetProduct("product_chest_1", true);
    Items().ConsumeAll(Gems());
    // The three callbacks are null, so the flow must also work for a caller that wants no news.
    StoreUtil::PurchaseWithCantAffordFlow(gemsChest, true, 1, PurchaseContext::Store, *progression.progression,
                                          menus->Menus(), progression.Content(), nullptr, nullptr, nullptr, "");
    Step();
    EXPECT_TRUE(Required(menus->Menus().GetNotEnoughDiamondsPopup(false)).IsOpen()) << "gems missing";
    EXPECT_FALSE(GoldPopup().IsOpen());
    // Closed before the second case, so that what opens next comes from the shards alone.
    menus->Menus().GetNotEnoughDiamondsPopup(false)->Close();

    // A game mode's coins cannot be bought here: only the message tells.
    const StoreUtil::ProductPtr pvpShards = progression.Content().GetProduct("product_pvp_store_shards", true);
    bool back = false;
    StoreUtil::PurchaseWithCantAffordFlow(
        pvpShards, true, 1, PurchaseContext::Pvp, *progression.progression, menus->Menus(), progression.Content(),
        nullptr, nullptr, [&back] { back = true; }, "");
    Step();
    EXPECT_TRUE(Required(menus->Menus().GetMessagePopup(false)).IsOpen());
    // Showing the message is not yet a return to the opener, so the callback has not run at this
    // point.
    EXPECT_FALSE(back);
}

TEST_F(PurchaseFlowsTest, AHeldChestTokenPaysForItsChestAndOnlyAMissingOneIsPricedInGems) {
    const StoreUtil::ProductPtr keyChest = progression.Content().GetProduct("product_chest_main", true);
    const ItemConfig* token = progression.Content().GetItem("currency_chest_token_main", true);
    // Both purchases are made by the same call, so the held token is the one difference between
    // them.
    const auto buy = [&] {
        StoreUtil::PurchaseWithCantAffordFlow(keyChest, true, 1, PurchaseContext::Store, *progression.progression,
                                              menus->Menus(), progression.Content(), nullptr, nullptr, nullptr, "");
        Answered();
        Step();
    };
    // Fetched before the first purchase, so that its state can be read even when the flow does not
    // open it.
    NotEnoughDiamondsPopup& gemsPopup = Required(menus->Menus().GetNotEnoughDiamondsPopup());
    // With no gems at all, the first purchase can succeed through the token alone.
    Items().ConsumeAll(Gems());
    Items().AddItem(token, 1);

    buy();
    EXPECT_FALSE(gemsPopup.IsOpen()) << "the held token pays";
    EXPECT_EQ(Items().GetAmountOf(token), 0);

    // Without the token, its conversion's price is what is missing.
    buy();
    EXPECT_TRUE(gemsPopup.IsOpen());
    EXPECT_EQ(Items().GetAmountOf(token), 0);
}

TEST_F(PurchaseFlowsTest, ARefusedPurchaseGivesBackExactlyWhatWasTaken) {
    // 500 + 1000 gold is exactly the price of 1500. The purchase can therefore be paid without the
    // gold popup, and a full refund shows as 1500 again.
    Items().AddItem(Gold(), 1000);
    progression.services.backEnd.SetFailure("PURCHASE_PRODUCT_3", "NOT_ALLOWED");
    TestLog::ExpectError("NOT_ALLOWED");
    Buy();
    Answered();

    // A refusal still completes the flow, once and with an error, so the caller learns of it.
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(lastError.has_value());
    EXPECT_EQ(Items().GetAmountOf(Gold()), 1500);
    EXPECT_FALSE(GoldPopup().IsOpen());
}

TEST_F(PurchaseFlowsTest, TenChestsGoThroughTheMultiPurchaseAndOtherAmountsThroughTheSingleOne) {
    const StoreUtil::ProductPtr chest = progression.Content().GetProduct("product_chest_1", true);
    // At 100 gems a chest, the 10 + 9 + 1 chests of the loop cost 2000 gems. The player holds
    // 2100, so no round ends in the missing-gems popup.
    Items().AddItem(Gems(), 2000);
    // Nine and one stand on either side of nothing special; ten is the amount that changes the
    // path, and just one of the two callbacks may run in each round.
    for (const int amount : {10, 9, 1}) {
        SCOPED_TRACE(amount);
        int single = 0;
        int multi = 0;
        StoreUtil::PurchaseWithCantAffordFlowMulti(
            chest, amount, PurchaseContext::Store, *progression.progression, menus->Menus(), progression.Content(),
            [&single](const std::shared_ptr<RewardResult>&, const MaybeError&) { single++; },
            [&multi](const ProductProgression::RewardResults&, const MaybeError&) { multi++; }, nullptr);
        // The counters are read after the answer, since the callbacks run when the purchase is
        // done.
        Answered();
        EXPECT_EQ(multi, amount == 10 ? 1 : 0);
        EXPECT_EQ(single, amount == 10 ? 0 : 1);
    }
}

TEST_F(PurchaseFlowsTest, AStoreTapOpensThePurchasePopupWhoseChoiceIsBoughtAndOpened) {
    // 100 + 1900 makes 2000 gems, so the price of 100 is easy to read from the balance.
    Items().AddItem(Gems(), 1900);
    // Declared before the offer, whose callback refers to it, and so still alive while the popup
    // can call back.
    int shows = 0;
    StoreUtil::OfferPurchase offer{.product = progression.Content().GetProduct("product_chest_1", true),
                                   .purchaseContext = PurchaseContext::Store,
                                   .onShow = [&shows] { shows++; }};
    StoreUtil::PurchaseOfferFromStore(offer, progression.Content(), &progression.services.universe,
                                      *progression.progression, menus->Menus(), nullptr, nullptr, "store_");
    Step();
    PurchasePopup& popup = Required(menus->Menus().GetPurchasePopup(false));
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(Items().GetAmountOf(Gems()), 2000) << "the popup only shows the offer";

    // Opening the popup took nothing; this call is the player's choice and starts the purchase.
    popup.OnPurchase();
    Answered();
    StepSeconds(0.5f);
    EXPECT_EQ(Items().GetAmountOf(Gems()), 1900) << "one chest, rolled by the server";

    // The purchase alone does not call the opener; stepping back from the popup does.
    popup.Back(false);
    EXPECT_EQ(shows, 1) << "leaving the popup shows the opener again";
}

TEST_F(PurchaseFlowsTest, TenChestsFromThePurchasePopupOpenTogetherAndThePopupComesBackWhileTheyAreStillSold) {
    // 100 + 900 is exactly the 1000 gems that ten chests cost, so a second charge could not be
    // paid and a smaller one would leave a rest.
    Items().AddItem(Gems(), 900);
    int shows = 0;
    StoreUtil::OfferPurchase offer{.product = progression.Content().GetProduct("product_chest_1", true),
                                   .purchaseContext = PurchaseContext::Store,
                                   .onShow = [&shows] { shows++; }};
    ASSERT_FALSE(progression.Player().store.OutOfStock(offer.product.get())) << "a chest without a stock";
    // The chests must be in the scripted answer before the purchase is sent; the loot screen opens
    // what the answer holds.
    AnswerTenChests("product_chest_1");
    StoreUtil::PurchaseOfferFromStore(offer, progression.Content(), &progression.services.universe,
                                      *progression.progression, menus->Menus(), nullptr, nullptr, "store_");
    Step();
    PurchasePopup& popup = Required(menus->Menus().GetPurchasePopup(false));
    // Chooses the amount of ten; the purchase itself is the next call.
    Button(popup, "MultiBuyButton").onClick();
    popup.OnPurchase();
    Answered();
    EXPECT_EQ(Items().GetAmountOf(Gems()), 0) << "ten chests paid once";

    bool madeWay = false;
    // Once the popup has been seen inactive, madeWay stays true. The wait ends when the popup is
    // active again, so a popup that never made way would end it at once and leave madeWay false.
    OpenTenChests([&] {
        madeWay = madeWay || !popup.GetNode().IsActive();
        return popup.GetNode().IsActive();
    });
    EXPECT_TRUE(madeWay) << "the popup makes way for the chests";
    EXPECT_TRUE(popup.GetNode().IsActive());
    EXPECT_EQ(shows, 1) << "the chest is still sold: the offer is made again, which hands over from the first showing";
}

TEST_F(PurchaseFlowsTest, AnOfferSoldTenAtATimeHidesTheOpenMultiOfferPopupWhileItsChestsOpen) {
    // Ten chests of shards at once, offered in the offer popup's own look.
    const Product& chests = *progression.Content().GetProduct("product_chest_1", true);
    // The 500 gems are the price of the ten together. The multiplier set below makes one purchase
    // count as ten chests and does not raise the price to 5000.
    Product& offer = progression.Test().AddProduct("test_ten_chests", {{Gems(), 500}}, {});
    ProductContentTier& tier = offer.content.contentTiers.front();
    // The reward is shared with the sample's chest and not copied.
    tier.reward = chests.content.contentTiers.front().reward;
    tier.costs.front().amountMultiplier = 10;
    offerPlacement.displayLocation = "OfferPopup";
    ProductPresentationConfigVariants variants;
    variants.Add({.placement = &offerPlacement, .visualization = &offerVisualization, .priority = 1});
    // The key is the popup's display location, the same as in the placement; the check for a
    // special offer below relies on this presentation.
    tier.presentations.presentations["OfferPopup"] = variants;
    const StoreUtil::ProductPtr product = progression.Content().GetProduct("test_ten_chests", true);
    ASSERT_TRUE(StoreUtil::ProductHasOnlyMultiBuy(product.get(), 1));
    ASSERT_TRUE(StoreUtil::ShowAsSpecialOfferPopup(product.get(), progression.Player()));
    // On sale since an hour, and shown: its popup unlocked it.
    const DateTime now(2030, 5, 1, 12, 0, 0);
    offer.type = ProductType::MilestoneOffer;
    // From 11:00 today to 12:00 tomorrow, so the fixture's clock at noon lies inside the slot.
    offer.activeTimeSlot = TimeSlot{now.AddHours(-1), now.AddDays(1)};
    progression.progression->productProgression->UnlockProduct(product, "", true);
    // 100 + 400 covers the 500 gems exactly.
    Items().AddItem(Gems(), 400);
    AnswerTenChests("test_ten_chests");
    MultiOfferPopup& offers = Required(menus->Menus().GetMultiOfferPopup());
    // This popup lists another store and has no part in the purchase. It is open so that the flow
    // has a screen to hide and bring back.
    offers.Show("diamond_store_popup", StorePopupVisual{}, {});
    Step();
    ASSERT_TRUE(offers.GetNode().IsActive());

    int shows = 0;
    StoreUtil::PurchaseOfferFromPopup(
        {.product = product, .purchaseContext = PurchaseContext::SpecialOfferPopup, .onShow = [&shows] { shows++; }},
        progression.Content(), &progression.services.universe, *progression.progression, menus->Menus(), nullptr,
        nullptr);
    Answered();
    EXPECT_EQ(Items().GetAmountOf(Gems()), 0) << "the ten paid once";

    bool madeWay = false;
    // The wait ends when the opener is shown again, and on the way it records whether the
    // multi-offer popup was hidden.
    OpenTenChests([&] {
        madeWay = madeWay || offers.IsHidden();
        return shows > 0;
    });
    EXPECT_TRUE(madeWay) << "the open multi-offer popup makes way for the chests";
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(offers.IsHidden()) << "and comes back after them";
    EXPECT_TRUE(offers.GetNode().IsActive());
}

TEST_F(PurchaseFlowsTest, AVideoThatCannotPlayGrantsNothingAndSaysSo) {
    // Remembered before the video is tried, to show at the end that no reward was given.
    const int gold = Items().GetAmountOf(Gold());
    StoreUtil::OfferPurchase offer{.product = progression.Content().GetProduct("product_ad_gold", true),
                                   .purchaseContext = PurchaseContext::Store};
    ASSERT_TRUE(StoreUtil::IsAdProduct(offer.product.get(), progression.Player()));
    // No ads layer at all, as on a device whose videos fail.
    StoreUtil::PurchaseOfferFromStore(offer, progression.Content(), &progression.services.universe,
                                      *progression.progression, menus->Menus(), nullptr, nullptr, "store_");
    Step();
    PurchasePopup& popup = Required(menus->Menus().GetPurchasePopup(false));
    ASSERT_TRUE(popup.IsOpen());
    // The well of offers, hidden to make way for the video.
    MultiOfferPopup& well = Required(menus->Menus().GetMultiOfferWidePopup());
    well.Show("diamond_store_popup", StorePopupVisual{}, {});
    Step();
    // Puts the well into the state it has while a video plays: hidden, but not closed.
    well.HideModal();

    popup.OnPurchase();
    StepSeconds(2);
    // The failure has to undo the hiding too. A flow that just reported the error would leave the
    // player without the screen he came from.
    EXPECT_FALSE(well.IsHidden()) << "the well comes back when the video fails";
    EXPECT_FALSE(progression.progression->productProgression->IsPurchasesPending()) << "nothing was sent";
    EXPECT_EQ(Items().GetAmountOf(Gold()), gold);
    MessagePopup* message = menus->Menus().GetMessagePopup(false);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsOpen()) << "the player is told";
}

// The three calls change the currency and the last argument in turn. A question is asked when the
// price is in gems and that argument is true; in the other two cases the callback runs inside the
// call, before a frame has passed.
TEST_F(PurchaseFlowsTest, OnlyAGemPriceIsConfirmed) {
    const StoreUtil::ProductPtr chest = progression.Content().GetProduct("product_chest_1", true);
    int confirmed = 0;
    StoreUtil::ConfirmPurchase(
        chest, CostAmount{Gold(), 100}, 1, [&confirmed] { confirmed++; }, menus->Menus(), progression.Content(), true);
    EXPECT_EQ(confirmed, 1) << "gold is spent without asking";
    StoreUtil::ConfirmPurchase(
        chest, CostAmount{Gems(), 100}, 1, [&confirmed] { confirmed++; }, menus->Menus(), progression.Content(), false);
    EXPECT_EQ(confirmed, 2) << "an untagged product is not confirmed";

    StoreUtil::ConfirmPurchase(
        chest, CostAmount{Gems(), 100}, 1, [&confirmed] { confirmed++; }, menus->Menus(), progression.Content(), true);
    Step();
    MessagePopup& message = Required(menus->Menus().GetMessagePopup(false));
    EXPECT_TRUE(message.IsOpen());
    // The count stands still while the message is open; it rises to 3 when the player accepts.
    EXPECT_EQ(confirmed, 2);
    message.OnOk();
    Step();
    EXPECT_EQ(confirmed, 3);
}

TEST_F(PurchaseFlowsTest, StonesSkipTheLootScreenUnlessTheyBringACreatureTheFirstStonesOrTheCreatureItself) {
    const ItemConfig* stone = progression.Content().GetItem("summon_shard_valkyrie");
    ASSERT_TRUE(stone->gem.has_value() && stone->gem->unlocks != nullptr);
    const int toUnlock = stone->gem->numGemsToUnlockUnit;
    // More than four are needed so that the amounts below work: with 10 to unlock, 7 are held. Two
    // more make 9, which is one short, and twice two make 11, which unlocks the creature.
    ASSERT_GT(toUnlock, 4);
    const ItemAmountConfig two(stone, 2);
    UserProgressionData& player = progression.Player();
    EXPECT_TRUE(StoreUtil::CanSkipLootSequence(nullptr, player, 1)) << "no stone";
    const ItemAmountConfig gold(Gold(), 10);
    EXPECT_TRUE(StoreUtil::CanSkipLootSequence(&gold, player, 1)) << "not a stone";
    // No stones are held yet, and two are too few to unlock, so the loot screen is kept here for
    // the first stones alone.
    EXPECT_FALSE(StoreUtil::CanSkipLootSequence(&two, player, 1)) << "the first stones of a creature not owned";
    Items().AddItem(stone, toUnlock - 3);
    EXPECT_TRUE(StoreUtil::CanSkipLootSequence(&two, player, 1)) << "one short of the creature";
    EXPECT_FALSE(StoreUtil::CanSkipLootSequence(&two, player, 2)) << "twice as many unlock it";
    // Once the creature is owned the amount no longer matters: five times two stones would
    // otherwise reach the unlock.
    player.units.AddUnit(stone->gem->unlocks, true, false);
    EXPECT_TRUE(StoreUtil::CanSkipLootSequence(&two, player, 5)) << "the creature is owned";
}

// A popup whose store listed nothing would have nothing to sell, so each id must give at least one
// product. The trace names the store that fails.
TEST_F(PurchaseFlowsTest, TheSampleStoresOfThePopupsListTheirProducts) {
    for (const std::string& storeId :
         std::vector<std::string>{"diamond_store_popup", "energy_popup", "energy_and_raid_ticket_popup"}) {
        SCOPED_TRACE(storeId);
        const StoreUtil::ProductMap products =
            StoreUtil::GetAllProductsForFirstTabOnStoreId(storeId, progression.Content(), progression.Player(), false);
        EXPECT_TRUE(StoreUtil::HasProducts(products));
    }
    const StoreUtil::ProductMap gems = StoreUtil::GetAllProductsForFirstTabOnStoreId(
        "diamond_store_popup", progression.Content(), progression.Player(), false);
    // Find gives null for a section that is not there, so the pointer is asserted before its size
    // is read.
    const StoreUtil::Products* gold = gems.Find("Currency_Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->size(), 3U) << "the three gold levels";
}

TEST_F(PurchaseFlowsTest, TheStatusViewTellsHowAPurchaseGoes) {
    // The view is built by hand on the safe canvas and not through the menus, so the test also
    // destroys the node at the end.
    Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/store/purchase_status_view.xml")),
                                     &menus->SafeCanvas());
    PurchaseStatusView& view = Required(node.GetComponent<PurchaseStatusView>());
    view.Init(progression.Content(), menus->Menus(), nullptr, nullptr);
    // The label is looked up anew on each call, so the text is the one shown at that moment.
    const auto text = [&node] {
        return Required(Required(node.FindDescendant("InfoText")).GetComponent<engine::Label>()).Text();
    };
    const auto blocking = [&node] { return Required(node.FindDescendant("InputBlocker")).IsActive(); };
    EXPECT_FALSE(view.IsShowing());

    // An answer that never comes: purchasing, connecting after 10 s, failed after 20 s, gone 2 s later.
    view.Show(nullptr, Dust(), false);
    Step();
    EXPECT_EQ(text(), "Purchasing…");
    EXPECT_TRUE(blocking());
    // Each wait goes a little past its limit: 10.2 s is beyond the 10, and a second 10.2 s makes
    // 20.4, beyond the 20.
    StepSeconds(10.2f);
    EXPECT_EQ(text(), "Connecting…");
    StepSeconds(10.2f);
    EXPECT_EQ(text(), "The purchase failed. Nothing was taken.");
    // The input is free again as soon as the failure is shown, while the text stays for its 2 s.
    EXPECT_FALSE(blocking());
    // The view has already given up on this purchase, so a success that arrives now must not
    // replace the failure text.
    view.OnPurchaseComplete(std::nullopt);
    Step();
    EXPECT_EQ(text(), "The purchase failed. Nothing was taken.") << "a late answer changes nothing";
    StepSeconds(2.2f);
    EXPECT_FALSE(view.IsShowing());

    // The free chest opens; its success is dismissed by a tap before the 2 s.
    view.Show(nullptr, progression.Content().standardProducts.freeChestProduct, false);
    Step();
    EXPECT_EQ(text(), "Opening…");
    view.OnPurchaseComplete(std::nullopt);
    Step();
    Step();
    EXPECT_EQ(text(), "Purchase complete!");
    // The tap is sent within the 2 s that the text would stay, so it is the tap and not the timer
    // that hides the view.
    Required(Required(node.FindDescendant("StatusBackground")).GetComponent<engine::Button>()).onClick();
    Step();
    Step();
    EXPECT_FALSE(view.IsShowing());
    node.DestroyNow();
}

}  // namespace
}  // namespace grix
