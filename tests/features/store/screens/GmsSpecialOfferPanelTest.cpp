/*
 * Puts a made-up offer into the sample content and drives the poster's panel with it. The fixture
 * finishes the product, its presentation and the layout template before it makes the progression,
 * then builds the menus and places the panel on their safe canvas. Both tests go through one
 * helper that varies just the display location, and a counter records the taps that the panel
 * hands on. One location has a presentation for the offer and the other has none, which covers
 * success and failure.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/store/PlacementConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductVisualizationConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/GmsSpecialOfferPanel.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// The game-modes poster's panel over an offer of its own, shown at the poster's location only.
class GmsSpecialOfferPanelTest : public testing::Test {
protected:
    GmsSpecialOfferPanelTest() {
        // The clock is fixed before the content is loaded and the progression made, so
        // time-dependent parts see the same noon in each run.
        engine::DeviceClock::Set(kNow);
        SampleContent::Load(progression.Content());
        const ItemConfig* gems = progression.Content().standardItems.hcItem;
        const ItemConfig* gold = progression.Content().standardItems.goldItem;
        // The offer costs 500 gold and gives 20 gems. The reference stays editable, and the lines
        // below complete the product in place.
        Product& product = progression.Test().AddProduct("poster_offer", {{gold, 500}}, {{gems, 20}});
        product.type = ProductType::Product;
        placement.displayLocation = "GameModesMenu";
        visualization.templateId = "special_offer";
        visualization.headerTerm = "{product_name}!";
        ProductPresentationConfigVariants variants;
        variants.Add({.placement = &placement, .visualization = &visualization, .priority = 1});
        // The key must equal the location passed to Show. "StoreOffers" has no entry here, and
        // that is what makes the second test's Show fail.
        product.content.contentTiers.front().presentations.presentations["GameModesMenu"] = variants;
        // The key matches the templateId of the visualization above; it joins the offer to the
        // large layout.
        progression.services.universe.productVisualTemplates = {
            {"special_offer", LazyAsset<SpecialOfferLayoutTemplate>("ui/store/offer_layouts/offer_layout_large.xml")}};
        menus = std::make_unique<TestMenus>(progression.Make());
        panel = RenderUtil::InstantiateBlueprint<GmsSpecialOfferPanel>(
            &Required(engine::Assets::Load<Node>("ui/store/gms_special_offer_panel.xml")), &menus->SafeCanvas());
    }

    bool Show(const std::string& location) {
        return Required(panel).Show(
            progression.Content().GetProduct("poster_offer", true), location, &menus->Menus(), menus->Menus().menuSetup,
            progression.services.universe, progression.Content(), *progression.progression, [this] { ++clicks; },
            &progression.Test().settings, "");
    }

    TestProgression progression;
    PlacementConfig placement;
    ProductVisualizationConfig visualization;
    std::unique_ptr<TestMenus> menus;
    // A plain pointer to a component whose node hangs under the menus' safe canvas; the fixture
    // does not delete it.
    GmsSpecialOfferPanel* panel = nullptr;
    int clicks = 0;
};

TEST_F(GmsSpecialOfferPanelTest, ThePosterShowsTheOfferInItsLayoutAndHandsOnATap) {
    ASSERT_TRUE(Show("GameModesMenu"));
    Step();
    SpecialOfferLayoutTemplate& layout = Required(panel->GetLayoutTemplate());
    // The header term is "{product_name}!", so testing the last character proves the term was used
    // without tying the test to the product's name.
    EXPECT_TRUE(Required(layout.header.Get()).Text().ends_with("!"));
    EXPECT_EQ(panel->GetProduct(), progression.Content().GetProduct("poster_offer", true));
    EXPECT_TRUE(panel->NeedsUpdate()) << "the large layout has a place for the cost inventory";

    Required(panel->GetNode().GetComponent<engine::Button>()).Click();
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Required(panel->debugText.Get()).GetNode().IsActive()) << "the product id is for developers";
}

TEST_F(GmsSpecialOfferPanelTest, AnOfferThatThePosterDoesNotShowLeavesThePanelEmpty) {
    ASSERT_TRUE(Show("GameModesMenu"));
    // The expected error is announced before the call that logs it.
    TestLog::ExpectError("Failed to find visualization for poster_offer in display location StoreOffers");
    EXPECT_FALSE(Show("StoreOffers"));
    EXPECT_NE(panel->GetLayoutTemplate(), nullptr) << "the earlier layout stays until the poster hides the panel";
}

}  // namespace
}  // namespace grix
