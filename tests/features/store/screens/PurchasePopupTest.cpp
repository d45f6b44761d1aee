/*
 * Drives the purchase popup in a running test client and checks who carries out a purchase, what
 * it costs and gives, and what the popup displays. A showing takes two callbacks: one hears the
 * amount chosen, the other that the popup was left or taken over. The popup buys stones of an
 * owned creature itself, while chests and a creature's first stones are left to the opener. One
 * fixture records these callbacks and the balances; the other binds the catalogue of looks and
 * finds nodes by name. Content and settings are prepared before the menus are built on them.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/PurchaseContext.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A running client over the sample store, for a player with gold and gems, and the purchase popup.
class PurchasePopupTest : public testing::Test {
protected:
    PurchasePopupTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        // The navigation prompt after the stones looks them up in a catalogue that this client lacks.
        TestLog::AllowErrors("We got some loot here that doesnt exist in the item database");
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
        // Emptying both currencies first makes the balances exactly 2000 gold and 1000 gems,
        // whatever a new player starts with; the tests compare absolute amounts.
        Items().ConsumeAll(Gold());
        Items().ConsumeAll(Gems());
        Items().AddItem(Gold(), 2000);
        Items().AddItem(Gems(), 1000);
    }

    ItemProgressionData& Items() { return progression.Player().items; }
    const ItemConfig* Gold() { return progression.Content().standardItems.goldItem; }
    const ItemConfig* Gems() { return progression.Content().standardItems.hcItem; }
    const ItemConfig* Stone() { return progression.Content().GetItem("summon_shard_bear"); }
    std::shared_ptr<const Product> Product(const std::string& id) { return progression.Content().GetProduct(id, true); }
    PurchasePopup& Popup() { return Required(menus->Menus().GetPurchasePopup()); }
    // Has to run before Show when the popup is to buy stones itself; without the bear the same
    // product goes to the opener.
    void OwnTheBear() { progression.Player().units.AddUnit(progression.Content().GetUnit("unit_bear"), true, false); }
    // Reads the label on the screen, not the inventory, so a count that is not refreshed after a
    // purchase shows up as a difference.
    std::string Owned() {
        return Required(Required(Popup().GetNode().FindDescendant("OwnedAmount")).GetComponent<engine::Label>()).Text();
    }
    // Opens the popup with callbacks that only record. Neither buys anything, so a balance that
    // changes after Show was not changed by the opener. The frame at the end lets the showing take
    // effect before a test looks.
    void Show(const std::string& productId) {
        Popup().Show(
            Product(productId), PurchaseContext::Store, [this](int amount) { chosen.push_back(amount); },
            [this] { backs++; }, "", 1);
        Step();
    }
    // Runs the services until no purchase is pending. That condition also holds before anything
    // has been sent, so a test that expects a second purchase has to run frames and call this
    // again.
    void Answered() {
        progression.services.Run([this] { return !progression.progression->productProgression->IsPurchasesPending(); });
    }

    // Declared before menus, which are built from it: members are destroyed in reverse order, so
    // the menus go first.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    // The amounts handed to the opener, in order. It stays empty when the popup makes the purchase
    // itself.
    std::vector<int> chosen;
    int backs = 0;
};

// One pack gives 10 stones for 400 gold, so three cost 1200: the gold falls from 2000 to 800 and
// the stones rise by 30.
TEST_F(PurchasePopupTest, StonesOfAnOwnedCreatureAreBoughtInPlaceAndCountUp) {
    OwnTheBear();
    Show("product_stones_bear");
    ASSERT_TRUE(Popup().SkipsLootSequence());
    EXPECT_EQ(Popup().GetMultiBuyAmount(), 3);
    const int held = Items().GetAmountOf(Stone());
    EXPECT_EQ(Owned(), std::to_string(held));

    Popup().OnPurchaseMulti(3);
    // The answer has to arrive before the balances are read; the half second after it gives the
    // label time to count up.
    Answered();
    StepSeconds(0.5f);

    EXPECT_TRUE(chosen.empty()) << "the popup bought them itself";
    EXPECT_EQ(Items().GetAmountOf(Stone()), held + 30) << "claimed from the inbox at once";
    EXPECT_EQ(Items().GetAmountOf(Gold()), 800);
    EXPECT_EQ(Owned(), std::to_string(held + 30));
    EXPECT_TRUE(Popup().IsOpen());
    EXPECT_EQ(menus->Menus().GetLootOpeningMenu(false), nullptr) << "no loot screen";
}

// With no bear owned, the popup only passes on the amount 1. The gold stays whole because this
// opener records the choice and buys nothing.
TEST_F(PurchasePopupTest, TheFirstStonesOfACreatureGoToTheOpenerAndItsLootScreen) {
    Show("product_stones_bear");
    Popup().OnPurchase();
    Step();
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(Items().GetAmountOf(Gold()), 2000) << "the opener runs the purchase";
}

// Three packs cost 1200 gold and the player has 500, so the second popup has to ask for 700.
// OnPurchaseMulti is called just once: 30 stones at the end show that the purchase was repeated
// with the same amount.
TEST_F(PurchasePopupTest, AMultiBuyShortOfGoldBuysTheGoldAndThenRunsAgain) {
    OwnTheBear();
    Items().ConsumeAll(Gold());
    Items().AddItem(Gold(), 500);
    Show("product_stones_bear");
    const int held = Items().GetAmountOf(Stone());

    Popup().OnPurchaseMulti(3);
    Step();
    NotEnoughGoldPopup& gold = Required(menus->Menus().GetNotEnoughGoldPopup(false));
    ASSERT_TRUE(gold.IsOpen());
    EXPECT_EQ(gold.GoldNeeded(), 700);

    gold.OnBuyButtonPressed();
    // Two purchases follow each other here, the gold and then the stones. The frames between the
    // two waits let the second one start, and the last ones let the label catch up.
    StepSeconds(1.5f);
    Answered();
    StepSeconds(0.5f);
    Answered();
    StepSeconds(0.5f);

    EXPECT_FALSE(gold.IsOpen());
    EXPECT_EQ(Items().GetAmountOf(Stone()), held + 30) << "the same three bought after the gold";
    EXPECT_EQ(Owned(), std::to_string(held + 30));
}

TEST_F(PurchasePopupTest, ChestsAreChosenOnceOrTenAtATime) {
    Show("product_chest_1");
    EXPECT_FALSE(Popup().SkipsLootSequence());
    EXPECT_EQ(Popup().GetMultiBuyAmount(), 10);
    EXPECT_EQ(Popup().GetUiTrackingId(), "purchase_popup_product_chest_1");
    EXPECT_EQ(Required(Required(Popup().GetNode().FindDescendant("Header")).GetComponent<engine::Label>()).Text(),
              "Chest of stones");

    // Calls the button's handler directly and then the single purchase, so the opener hears 10 and
    // then 1.
    Required(Required(Popup().GetNode().FindDescendant("MultiBuyButton")).GetComponent<engine::Button>()).onClick();
    Popup().OnPurchase();
    EXPECT_EQ(chosen, (std::vector<int>{10, 1}));
    EXPECT_EQ(Items().GetAmountOf(Gems()), 1000) << "nothing bought by the popup";
}

// Both showings raise the same counter: the second Show tells the first opener, which makes 1, and
// Escape tells the second, which makes 2. Back on the closed popup must add nothing, or an opener
// would handle the same leaving twice.
TEST_F(PurchasePopupTest, AnotherShowingTellsTheFirstOpenerAndBackTellsOnce) {
    Show("product_chest_1");
    Show("product_stones_bear");
    EXPECT_EQ(backs, 1) << "the first opener learns that its popup was taken over";

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(backs, 2);
    Popup().Back(false);
    EXPECT_EQ(backs, 2);
}

// Answered is not called, so the purchase is still open and its status is showing. The back button
// must then neither close the popup nor tell the opener.
TEST_F(PurchasePopupTest, TheCloseButtonWaitsForTheStatusOfAPurchase) {
    OwnTheBear();
    Show("product_stones_bear");
    Popup().OnPurchase();
    ASSERT_TRUE(Popup().GetPurchaseStatusView().IsShowing());

    Popup().OnBackButton();
    StepSeconds(0.1f);
    EXPECT_TRUE(Popup().IsOpen());
    EXPECT_EQ(backs, 0);
}

// The top bar opens the popup, so the recording callbacks of Show play no part and the balances
// are the evidence. A pass costs 10 gems: one leaves 990 of 1000, where twenty would leave 800.
TEST_F(PurchasePopupTest, PlayPassesFromTheTopBarBuyTheAmountChosenInThePopup) {
    const ItemConfig& passes = progression.Test().AddItem("test_play_pass", ItemType::PlayPass);
    progression.Test().AddProduct("test_play_passes", {{Gems(), 10}}, {{&passes, 1}});
    TopBar& bar = Required(menus->Menus().TopBar());
    bar.Show();
    StepSeconds(1.0f);
    ASSERT_TRUE(bar.IsInteractable());

    // Twenty are offered; the player buys one.
    bar.OnShowBuyPlayPasses(Product("test_play_passes"), 20);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    Popup().OnPurchase();
    Answered();
    StepSeconds(1.0f);

    EXPECT_EQ(Items().GetAmountOf(Gems()), 990) << "one bought, not the twenty offered";
    EXPECT_EQ(Items().GetAmountOf(&passes), 1);
}

/// The purchase popup of a client with the sample's catalogue, which pictures the types of items.
class PurchasePopupLooksTest : public testing::Test {
protected:
    PurchasePopupLooksTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        // The universe has to be bound before the menus are made, because they receive it as a
        // root service. No balances are set, as these tests buy nothing.
        const Universe* universe = &BindToSampleLooks(progression.Content());
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{.universe = universe}, nullptr);
    }

    PurchasePopup& Popup() { return Required(menus->Menus().GetPurchasePopup()); }
    void Show(const std::string& productId) {
        Popup().Show(progression.Content().GetProduct(productId, true), PurchaseContext::Store, {}, {}, "", 1);
        Step();
    }
    // A missing node and a node hidden by itself or by a parent both count as not shown.
    bool Shows(const std::string& node) {
        const Node* found = Popup().GetNode().FindDescendant(node);
        return found != nullptr && found->IsActiveInHierarchy();
    }
    // Returns a marker for a hidden label, so expecting an empty text also proves that the label
    // is visible.
    std::string Text(const std::string& node) {
        return Shows(node)
                   ? Required(Required(Popup().GetNode().FindDescendant(node)).GetComponent<engine::Label>()).Text()
                   : std::string("(hidden)");
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(PurchasePopupLooksTest, EveryProductOfAStoreLayoutShowsWhatItGives) {
    // What a tap on a tile of the store, the well or a mode's coin store opens: a chest or an item, whatever the
    // product's reward is made of. The quests' layouts sell nothing.
    const UserProgressionData& player = progression.Player();
    std::vector<std::string> locations;
    // One location may be gathered from several layouts; the repeats do not matter to the any_of
    // below.
    for (const auto& [layoutId, layout] : progression.Content().storeLayouts) {
        if (!layoutId.starts_with("quest_")) {
            const std::vector<std::string> more = layout->GetDisplayLocations();
            locations.insert(locations.end(), more.begin(), more.end());
        }
    }
    std::vector<std::string> shown;
    std::vector<std::string> empty;
    for (const auto& [productId, product] : progression.Content().products) {
        const bool inStore = std::ranges::any_of(locations, [&](const std::string& location) {
            return ProductExtension::IsVisibleIn(*product, player, location);
        });
        // Boosters give buffs and no reward.
        if (!inStore || ProductExtension::GetReward(*product, player) == nullptr ||
            StoreUtil::IsRealMoneyProduct(product.get(), player) || StoreUtil::IsAdProduct(product.get(), player) ||
            StoreUtil::ShowAsSpecialOfferPopup(product.get(), player)) {
            continue;
        }
        Show(productId);
        shown.push_back(productId);
        // Products without either view are collected, so that a failure names all of them instead
        // of stopping at the first.
        if (!Shows("ChestView") && !Shows("ItemView")) {
            empty.push_back(productId);
        }
    }
    // Keeps the test from passing on nothing: if the filters let no product through, the list of
    // empty ones would be empty too.
    EXPECT_THAT(shown, testing::IsSupersetOf({"product_daily_dust", "product_daily_shards", "product_well_dust",
                                              "product_heroarena_legendary_shards", "product_pvp_store_shards"}));
    EXPECT_EQ(empty, std::vector<std::string>());
}

TEST_F(PurchasePopupLooksTest, ARewardOfATypeOfItemShowsTheItemThatPicturesItAndItsDescription) {
    // The daily dust: dust of a rarity that the purchase rolls.
    Show("product_daily_dust");
    // The rarity is open until the purchase, so the common dust stands for the type and lends it a
    // name and a description.
    const ItemConfig& common = Required(progression.Content().standardItems.GetAbilityDust(Rarity::Common));
    EXPECT_TRUE(Shows("ItemView"));
    EXPECT_EQ(Text("Header"), common.GetDisplayName());
    EXPECT_EQ(Text("Description"), LocalizationUtil::GetString(common.description));
    EXPECT_NE(Text("Description"), "");

    // Creature shards of a rolled rarity say what they are in the header and nothing more.
    Show("product_daily_shards");
    EXPECT_TRUE(Shows("ItemView"));
    EXPECT_EQ(Text("Header"), LocalizationUtil::GetString("term:items/sun_gems_name"));
    EXPECT_EQ(Text("Description"), "");
}

}  // namespace
}  // namespace grix
