/*
 * Checks how the popup stores open, what they list and how they close, over the sample content.
 * Paths start where a player's would: from the missing-gems popup, from a direct Show or from a
 * panel in the store menu. Callbacks that count the returns to the opener show that control comes
 * back once for each popup shown, even when the popup had nothing to show. State changes on
 * frames, so the tests step the loop between an action and its check.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuLinkPanel.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

class MultiOfferPopupTest : public testing::Test {
protected:
    MultiOfferPopupTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        // The settings report a connection from before the menus are made, so that buying does not
        // depend on the machine that runs the test.
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(MultiOfferPopupTest, TheMissingGemsPopupLeadsToTheGemStoreWhichClosesAfterItsPurchase) {
    // Counts the returns to the opener. The callback is handed to the gems popup here, yet it must
    // run when the gem store that follows it closes.
    int backs = 0;
    NotEnoughDiamondsPopup& gems = Required(menus->Menus().GetNotEnoughDiamondsPopup());
    gems.Show([&backs] { backs++; }, PurchaseContext::Store, false);
    Step();
    gems.OnGoToShopButtonPressed();
    Step();

    MultiOfferPopup& store = Required(menus->Menus().GetDiamondStorePopup(false));
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.StoreId(), "diamond_store_popup");
    ASSERT_EQ(store.GetMultiStoreSection().Sections().size(), 2u) << "gems and gold";
    const std::shared_ptr<const Product> gold = progression.Content().GetProduct("product_gold_1", true);
    // The gold is looked up as a product first, because the section finds its offer by product and
    // gives null when it shows none.
    StoreSpecialOffer* offer = store.GetMultiStoreSection().GetStoreSpecialOfferIfPossible(gold);
    ASSERT_NE(offer, nullptr);

    // A tap on the gold opens the purchase popup; leaving it is the end of this purchase attempt.
    offer->OnBuyButtonPressed();
    Step();
    PurchasePopup& popup = Required(menus->Menus().GetPurchasePopup(false));
    ASSERT_TRUE(popup.IsOpen());
    // Nothing is bought here. Backing out of the purchase popup is enough to end the attempt and
    // close the store behind it.
    popup.Back(false);
    Step();
    EXPECT_FALSE(store.IsOpen()) << "the gem store closes after a purchase attempt";
    EXPECT_EQ(backs, 1) << "and tells the opener once";
}

TEST_F(MultiOfferPopupTest, AnOfferWithNoItemsIsLeftOutAndAPopupWithNothingToOfferDoesNotOpen) {
    GameConfig& content = progression.Content();
    // The offers are emptied as the test goes: each look at the store reads them anew.
    content.featureToggleCacheGameConfigProducts = false;
    // Puts a copy without rewards in the product's place in the content. The product itself is
    // const and shared, so it is not edited; whoever still holds the old pointer keeps the full
    // offer, and a new lookup by id finds the empty one.
    const auto empty = [&content](const std::string& id) {
        std::shared_ptr<const Product>& product = content.products.at(id);
        auto nothing = std::make_shared<Product>(*product);
        for (auto& tier : nothing->content.contentTiers) {
            tier.reward = std::make_shared<Reward>();
        }
        product = nothing;
    };
    StoreUtil::ProductMap visible;
    StoreUtil::ProductMap all;
    StoreUtil::GetStorePopupProducts("diamond_store_popup", content, progression.Player(), visible, all);
    // The ids come from the visible products, as emptying one that the store does not show would
    // prove nothing.
    std::vector<std::string> ids;
    for (const auto& [location, products] : visible) {
        for (const auto& product : products) {
            ids.push_back(product->productId);
        }
    }
    // With a single product, front and back would be the same offer, and the two checks after the
    // first Show would contradict each other.
    ASSERT_GE(ids.size(), 2u);
    MultiOfferPopup& store = Required(menus->Menus().GetDiamondStorePopup());
    int backs = 0;

    empty(ids.front());
    store.Show("diamond_store_popup", {}, [&backs] { backs++; });
    Step();
    ASSERT_TRUE(store.IsOpen());
    // The lookup runs after the swap, so it asks the section for the emptied product that the
    // store has just read.
    EXPECT_EQ(store.GetMultiStoreSection().GetStoreSpecialOfferIfPossible(content.GetProduct(ids.front(), true)),
              nullptr);
    EXPECT_NE(store.GetMultiStoreSection().GetStoreSpecialOfferIfPossible(content.GetProduct(ids.back(), true)),
              nullptr);
    EXPECT_TRUE(TestLog::Contains("The offer " + ids.front() + " has no items and is not shown"));
    // The store must be closed and its callback counted before the second Show, so that the next
    // count can come from that Show alone.
    store.Back();
    Step();
    ASSERT_EQ(backs, 1);

    // The first offer is emptied a second time here, which changes nothing: a copy of an empty
    // product is empty too.
    for (const std::string& id : ids) {
        empty(id);
    }
    store.Show("diamond_store_popup", {}, [&backs] { backs++; });
    Step();
    EXPECT_FALSE(store.IsOpen()) << "no empty popup";
    // The callback runs although the popup never opened. Without that, the opener would wait for a
    // return that does not come.
    EXPECT_EQ(backs, 2) << "its opener goes on as after a back";
    EXPECT_TRUE(TestLog::Contains("has no offer to show"));
}

// The answer is false both for a store id that does not exist and for a store whose sections do
// not scroll sideways, so an unknown id is no error here.
TEST_F(MultiOfferPopupTest, OnlyAStoreOfSidewaysScrollingSectionsNeedsTheWidePopup) {
    UserProgressionData& player = progression.Player();
    EXPECT_FALSE(MultiStoreSection::ContainsScrollableSection("no_such_store", progression.Content(), player));
    // The sample's gem store lays its products out in rows of their own.
    EXPECT_FALSE(MultiStoreSection::ContainsScrollableSection("diamond_store_popup", progression.Content(), player));
}

/// The store's panel of the well is the player's way to it: its button opens the well's wide popup at once, though
/// the well opens by itself only after hours of silence.
TEST_F(MultiOfferPopupTest, TheStoresWellPanelOpensTheWellsWidePopupAtOnce) {
    UserProgressionData& player = progression.Player();
    EXPECT_TRUE(MultiStoreSection::ContainsScrollableSection("mimirs_well", progression.Content(), player))
        << "the well's offers of the day scroll sideways";
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    // Half a second gives the store menu time to come up before its section is looked for.
    StepSeconds(0.5f);
    StoreSection& section = Required(Required(menus->Menus().GetStoreMenu(false)).GetSection("Redeem_Mimirs_Well"));
    MenuLinkPanel& panel = Required(section.GetNode().GetComponentInChildren<MenuLinkPanel>(true));
    EXPECT_TRUE(panel.IsZereviVoruStorePopup());

    panel.OnButtonPressed();
    Step();
    MultiOfferPopup& well = Required(menus->Menus().GetMultiOfferWidePopup(false));
    ASSERT_TRUE(well.IsOpen());
    // One section is asserted before front() is used, which would be undefined on an empty list.
    ASSERT_EQ(well.GetMultiStoreSection().Sections().size(), 1u);
    EXPECT_NE(Required(well.GetMultiStoreSection().Sections().front())
                  .GetOfferIfPossible(progression.Content().GetProduct("product_well_gold", true)),
              nullptr)
        << "the day's offers are in the well";
    well.Back();
    Step();
    EXPECT_FALSE(well.IsOpen());
}

}  // namespace
}  // namespace grix
