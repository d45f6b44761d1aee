#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// The sample store's chests in a section on the menu canvas, for a player with gems and no chest tokens.
class StoreSectionTest : public testing::Test {
protected:
    StoreSectionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
        Items().ConsumeAll(Gems());
        Items().AddItem(Gems(), 500);
        section = RenderUtil::InstantiateBlueprint<StoreSection>(
            AssetBundleBlueprintReference("ui/store/store_section.xml"), "StoreMenu", &menus->SafeCanvas());
        Required(section, "the section template").Init(*progression.progression, progression.Content(), menus->Menus());
        section->Init(nullptr, {}, false);
    }

    ItemProgressionData& Items() { return progression.Player().items; }
    const ItemConfig* Gems() { return progression.Content().standardItems.hcItem; }
    StoreSection::ProductPtr Product(const std::string& id) { return progression.Content().GetProduct(id, true); }

    void ShowLocation(const std::string& location, const StoreSection::Products& visible,
                      StoreSection::Action onRepopulate = {}, bool step = true) {
        section->Show(
            location, &visible, &visible,
            [this](const StoreSection::ProductPtr& product, StoreSpecialOffer& element) {
                pressed.push_back(product);
                pressedElement = &element;
            },
            "StoreMenu", "store/section_chests", false, "MainStore", true, true, false, true, std::move(onRepopulate),
            nullptr);
        if (step) {
            Step();
        }
    }
    StoreSection::Products Visible(const std::string& location) {
        StoreSection::Products visible;
        StoreUtil::GetAllVisibleProductsForDisplayLocationSlow(visible, location, progression.Content(),
                                                               progression.Player(), false);
        return visible;
    }
    std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        for (const auto& [key, used] : section->Elements()) {
            ids.push_back(used.storeSpecialOfferInstance->GetProduct()->productId);
        }
        return ids;
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    StoreSection* section = nullptr;
    std::vector<StoreSection::ProductPtr> pressed;
    StoreSpecialOffer* pressedElement = nullptr;
};

TEST_F(StoreSectionTest, ChestsShowByPriorityAndTheBuyButtonBuysTheirChestWithGems) {
    ShowLocation("StoreChests", Visible("StoreChests"));
    const std::vector<std::string> ids = ShownIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "product_chest_epic") << "the highest priority comes first";
    EXPECT_EQ(Required(section->titleText.Get()).Text(), "Chests");

    StoreSpecialOffer& main = Required(section->GetStoreSpecialOfferIfPossible(Product("product_chest_1")));
    ASSERT_TRUE(main.IsForSale());
    Required(main.costButton->button.Get()).onClick();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed.front()->productId, "product_chest_1");
    EXPECT_EQ(pressedElement, &main);

    bool completed = false;
    StoreUtil::PurchaseWithCantAffordFlowMulti(
        pressed.front(), 1, PurchaseContext::Store, *progression.progression, menus->Menus(), progression.Content(),
        [&](const std::shared_ptr<RewardResult>& /*result*/, const MaybeError& error) {
            EXPECT_FALSE(error);
            completed = true;
        },
        {}, {});
    progression.services.Run([&] { return completed; });
    ASSERT_TRUE(completed);
    EXPECT_EQ(Items().GetAmountOf(Gems()), 400) << "the chest is paid with gems";
}

TEST_F(StoreSectionTest, AnEndingTimeSlotRebuildsTheSectionAndSchedulesTheNextEnd) {
    const StoreSection::ProductPtr chest = Product("product_chest_main");
    const DateTime now = DateTime(2030, 5, 1, 12, 0, 0);
    chest->activeTimeSlot = TimeSlot{now - TimeSpan::FromHours(1), now + TimeSpan::FromMinutes(5)};
    int rebuilds = 0;
    const StoreSection::Products visible{chest};
    StoreSection::Action rebuild = [&] {
        ++rebuilds;
        chest->activeTimeSlot = TimeSlot{now, now + TimeSpan::FromHours(2)};
        ShowLocation("StoreChests", visible, {}, false);
    };
    ShowLocation("StoreChests", visible, rebuild);
    EXPECT_EQ(section->RepopulateStoreTime(), now + TimeSpan::FromMinutes(5));
    EXPECT_TRUE(Required(section->timerGroup.Get()).IsActive()) << "a time slot shows its countdown";

    engine::DeviceClock::Set(now + TimeSpan::FromMinutes(6));
    Step();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(section->RepopulateStoreTime(), now + TimeSpan::FromHours(2))
        << "the rebuild's own schedule survives the rebuild";
    chest->activeTimeSlot.reset();
}

TEST(RowSharingExtensions, ThreeThirdsFillARow) {
    using Size = PlacementConfig::Size;
    EXPECT_EQ(RowSharingExtensions::NumProductsPerRow(Size::Small), 3);
    EXPECT_EQ(RowSharingExtensions::NumProductsPerRow(Size::Medium), 2);
    EXPECT_EQ(RowSharingExtensions::NumProductsPerRow(Size::LargeTall), 1);
    EXPECT_DOUBLE_EQ(RowSharingExtensions::GetPercentageOfStoreSectionOccupied(Size::Medium), 0.5);
}

// Without tokens and without the gems that buy one, the price is the gems, in red; once the tokens arrive it is the
// token, which can be paid, and once they are spent again the gems come back.
TEST_F(StoreSectionTest, AChestTokenPriceFollowsTheTokensHeld) {
    Items().ConsumeAll(Gems());
    Items().AddItem(Gems(), 30);
    const ItemConfig* token = progression.Content().GetItem("currency_chest_token_main");
    ShowLocation("StoreChests", Visible("StoreChests"));
    StoreSpecialOffer* chest = nullptr;
    for (const auto& [key, used] : section->Elements()) {
        if (used.storeSpecialOfferInstance->GetProduct()->productId == "product_chest_main") {
            chest = used.storeSpecialOfferInstance;
        }
    }
    const engine::Label& price = Required(Required(chest).costButton->costTextLTXro.Get());
    const CostButton& button = *chest->costButton;
    const auto red = [&] { return price.GetColor() == button.costTextColorCantAfford; };
    EXPECT_EQ(price.Text(), "60") << "the gems that buy the missing token";
    EXPECT_TRUE(red());

    Items().AddItem(token, 2);
    StepSeconds(0.5f);
    EXPECT_EQ(price.Text(), "1");
    EXPECT_FALSE(red()) << "the held token pays";

    Items().ConsumeAll(token);
    StepSeconds(0.5f);
    EXPECT_EQ(price.Text(), "60");
    EXPECT_TRUE(red());
}

}  // namespace
}  // namespace grix
