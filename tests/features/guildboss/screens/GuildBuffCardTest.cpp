/*
 * Tests the guild buff card, from what it shows for an idle or running buff to the purchases it
 * starts. The base fixture creates one day-long buff and two products that grant it, one paid with
 * a booster and one with gems, and then the card from its real template. SetUpCard hands both
 * products to the card, and later changes to the player's buffs show up after a frame. The second
 * fixture turns the gem product into a purchase of the booster itself, so that activating with
 * gems takes two purchases in a row, each answered by the test back end.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/tuning/BuffConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildboss/screens/GuildBuffCard.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// The card's template over a day-long buff of the test's own, bought with gems or with its booster.
class GuildBuffCardTest : public testing::Test {
protected:
    GuildBuffCardTest() {
        engine::DeviceClock::Set(kNow);
        GameConfig& content = progression.Content();
        BuffConfig& dayLong = content.Add(content.buffs, "buff_test");
        dayLong.buffId = "buff_test";
        dayLong.duration.days = 1;
        const ItemConfig& booster = progression.Test().AddItem("booster_test", ItemType::AbilityDust);
        // Two products granting the same buff: the first costs 1 booster, the second 20 gems.
        for (const auto& [id, price] :
             {std::pair{"product_test_buff", &booster}, {"product_test_booster", &progression.Test().gems}}) {
            Product& product = progression.Test().AddProduct(id, {ItemAmountConfig(price, price == &booster ? 1 : 20)});
            product.content.contentTiers.front().buffIds = {"buff_test"};
            // The product's model is set up after its buff ids are filled in, and the currency
            // fixture calls this again after changing them.
            product.InitModel(content);
        }
        progression.Test().Bind();
        // The products are looked up again once the content is bound, and these pointers are what
        // the card gets.
        buff = content.GetProduct("product_test_buff", true);
        boosterProduct = content.GetProduct("product_test_booster", true);
        userProgression = &progression.Make();
        menus = std::make_unique<TestMenus>(*userProgression);
        card = RenderUtil::InstantiateBlueprint<GuildBuffCard>(
            AssetBundleBlueprintReference("ui/guildboss/guild_buff_card.xml"), "Pvp", &menus->SafeCanvas());
        Required(card, "the buff card's template");
    }

    // Can be called again on the same card, as the idle test does to take the permission to
    // purchase away.
    void SetUpCard(bool canPurchase) {
        card->Setup(buff, boosterProduct, *userProgression, progression.Content(), menus->Menus(),
                    menus->Menus().menuSetup, PurchaseContext::Pvp, "Pvp", nullptr, 0, canPurchase);
    }

    bool Shown(const OptionalRef<Node>& node) const { return node->IsActiveInHierarchy(); }

    TestProgression progression;
    UserProgression* userProgression = nullptr;
    std::unique_ptr<TestMenus> menus;
    GuildBuffCard::ProductPtr buff;
    GuildBuffCard::ProductPtr boosterProduct;
    GuildBuffCard* card = nullptr;
};

TEST_F(GuildBuffCardTest, AnIdleBuffOffersItsButtonOnlyWherePurchasesAreAllowed) {
    SetUpCard(true);
    ASSERT_NE(card->GetBuff(), nullptr);
    EXPECT_EQ(card->GetBuff()->buffId, "buff_test");
    EXPECT_FALSE(card->IsActive());
    EXPECT_TRUE(Shown(card->inactiveGroup));
    EXPECT_FALSE(Shown(card->activeGroup));
    EXPECT_TRUE(Shown(card->useButtonGroup));
    EXPECT_FALSE(card->lastsForText->Text().empty());
    EXPECT_EQ(card->lastsForText->Text().find("term:"), std::string::npos);
    EXPECT_FALSE(card->HasGuildContribution()) << "no fallback product, no guild share";
    // IsBuffAvailable also fills in the product to use. It must be the one paid with the booster,
    // not the gem product.
    GuildBuffCard::ProductPtr available;
    EXPECT_TRUE(card->IsBuffAvailable(available));
    EXPECT_EQ(available, buff);

    SetUpCard(false);
    EXPECT_FALSE(Shown(card->useButtonGroup));
}

TEST_F(GuildBuffCardTest, ARunningBuffShowsWhatIsLeftAndCannotBeBoughtAgain) {
    SetUpCard(true);
    BuffProgressionData& running = progression.Player().buffs.GetOrAddBuff("buff_test");
    // The slot began an hour ago and has five hours left at the fixed time, so the buff is
    // running.
    running.availableTime = TimeSlot{kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromHours(5)};
    // The card is not set up again here: a frame is enough for it to notice the changed buff.
    engine::FrameLoop::Step();
    EXPECT_TRUE(card->IsActive());
    EXPECT_TRUE(Shown(card->timeLeftGroup));
    EXPECT_FALSE(Shown(card->attemptsGroup));
    EXPECT_TRUE(Shown(card->activeGroup));
    EXPECT_FALSE(Shown(card->inactiveGroup));
    GuildBuffCard::ProductPtr available;
    EXPECT_FALSE(card->IsBuffAvailable(available));
    EXPECT_EQ(available, nullptr);

    // A buff can also run by a number of uses. The time slot is cleared first, so that the three
    // uses are the one thing keeping the buff active, and the card swaps the time group for the
    // attempts group.
    running.availableTime.reset();
    running.numUsagesLeft = 3;
    engine::FrameLoop::Step();
    EXPECT_TRUE(card->IsActive());
    EXPECT_TRUE(Shown(card->attemptsGroup));
    EXPECT_FALSE(Shown(card->timeLeftGroup));
    EXPECT_NE(card->attemptsText->Text().find('3'), std::string::npos);

    // With no time slot and no uses left the buff is over, and the idle view returns.
    running.numUsagesLeft = 0;
    engine::FrameLoop::Step();
    EXPECT_FALSE(card->IsActive());
    EXPECT_TRUE(Shown(card->inactiveGroup));
}

/// The booster bought for gems and then spent: the answer of the gem purchase comes from the back end.
class GuildBuffCardCurrencyTest : public GuildBuffCardTest {
protected:
    // The base constructor has already made the products and the card, so this changes the gem
    // product before any test sets up the card with it.
    GuildBuffCardCurrencyTest() {
        // The booster for gems: a reward the back end decides, so its purchase waits for the answer.
        Product& forGems = const_cast<Product&>(*boosterProduct);
        auto reward = std::make_shared<Reward>(*Reward::CreateFromItemAmounts({ItemAmountConfig(&Booster(), 1)}));
        reward->requiresOnline = true;
        forGems.content.contentTiers.front().reward = reward;
        // The gem product no longer grants the buff directly. The buff can then come just from
        // spending the booster, which the tests rely on.
        forGems.content.contentTiers.front().buffIds.clear();
        forGems.InitModel(progression.Content());
        // The prepared answer names the same product and the same single booster as the reward
        // above.
        progression.services.backEnd.SetResponseData(
            "PURCHASE_PRODUCT_3",
            R"({"productId":"product_test_booster","rewardResults":[{"otherItems":[{"itemId":"booster_test","amount":1}]}]})");
        // Exactly the price of one booster, so a balance of zero later means that the gems were
        // spent once.
        progression.Player().items.AddItem(&progression.Test().gems, 20);
        GameEventService& events = userProgression->gameServices.gameEventService;
        // Waits for the connection and keeps the outcome, because a fatal assertion cannot be used
        // in a constructor. Each test asserts it first.
        online = progression.services.Run([&events] { return events.IsOnline(); });
    }

    const ItemConfig& Booster() { return *progression.Content().GetItem("booster_test", true); }
    int Held(const ItemConfig& item) { return progression.Player().items.GetAmountOf(&item); }
    bool online = false;

    // Runs the services until the back end has applied at least this many purchases. The booster's
    // and the buff's purchases share one event name, so they are told apart by their count.
    bool Answered(int purchases) {
        return progression.services.Run(
            [&] { return progression.services.backEnd.TimesApplied("PURCHASE_PRODUCT_3") >= purchases; });
    }
};

TEST_F(GuildBuffCardCurrencyTest, BuyingTheBoosterWithGemsSpendsItOnTheBuffAtOnce) {
    ASSERT_TRUE(online);
    SetUpCard(true);

    // One call starts the chain: 20 gems buy the booster, and once that is answered the booster
    // buys the buff.
    card->OnActivateWithCurrency();

    ASSERT_TRUE(Answered(2)) << "the booster's purchase, then the buff's";
    EXPECT_TRUE(progression.services.Run([&] { return card->IsActive(); })) << "the booster spent on the buff";
    EXPECT_EQ(Held(progression.Test().gems), 0);
}

TEST_F(GuildBuffCardCurrencyTest, ABoosterBoughtAsTheCardClosesIsStillTheirs) {
    ASSERT_TRUE(online);
    SetUpCard(true);

    card->OnActivateWithCurrency();
    // The card goes away right after starting the purchase and before the test waits for the
    // answer. The pointer is cleared because the node's removal takes the card with it.
    card->GetNode().Destroy();
    card = nullptr;
    // Lets a frame pass so that the removal is carried out before the answer is awaited.
    engine::FrameLoop::Step();

    // One answer is expected here, the booster's. With the card gone nothing spends the booster on
    // the buff, so it must stay in the inventory.
    ASSERT_TRUE(Answered(1));
    EXPECT_TRUE(progression.services.Run([&] { return Held(Booster()) == 1; })) << "claimed into the inventory";
    EXPECT_EQ(Held(progression.Test().gems), 0);
}

}  // namespace
}  // namespace grix
