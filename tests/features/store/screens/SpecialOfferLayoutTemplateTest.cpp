/*
 * Checks how a special offer gets from content to the screen: the choice of a visualization, then
 * the texts, items, timer and stock of a loaded template. Some tests call the template's static
 * functions and inspect the data they return; others open the offer popup and read its labels and
 * nodes after some frames. The fixture owns one offer, whose variants point to the fixture's
 * placement and visualization, so a test edits those fields and then resolves or shows the offer.
 * Locals lent to the universe are taken back before their test ends.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/PromotionalAssets.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/loot/LootNode.h"
#include "content/loot/Reward.h"
#include "content/store/PlacementConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductVisualizationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/ChestDetailsPopup.h"
#include "features/store/screens/OfferItemsSection.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

// The device clock and the offer's time slot both start from this moment, so the time left does
// not depend on the day the tests run.
const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// A running client over the sample content with an offer of its own at the offer popup: 40 gems and 200 gold for
/// 1000 gold, two of it, on sale until tomorrow, with texts made of the offer's own parameters.
class SpecialOfferLayoutTemplateTest : public testing::Test {
protected:
    SpecialOfferLayoutTemplateTest() {
        engine::DeviceClock::Set(kNow);
        SampleContent::Load(progression.Content());
        GameConfig& content = progression.Content();
        const ItemConfig* gems = content.standardItems.hcItem;
        const ItemConfig* gold = content.standardItems.goldItem;
        Product& product = progression.Test().AddProduct("layout_offer", {{gold, 1000}}, {{gems, 40}, {gold, 200}});
        product.type = ProductType::MilestoneOffer;
        // The two activations are the stock, so the header reads "Only 2" at first and "Only 1"
        // after a purchase.
        product.purchaseCooldown.maxActivations = 2;
        product.activeTimeSlot = TimeSlot{kNow.AddHours(-1), kNow.AddDays(1)};
        placement.displayLocation = "OfferPopup";
        placement.size = PlacementConfig::Size::Small;
        visualization.templateId = "special_offer";
        // Names in braces are parameters, filled in when the visual is made. Each text uses a
        // different one, so each label shows whether its own parameter was resolved.
        visualization.headerTerm = "Only {stock}";
        visualization.marketingCallout = "{featured_item_ids}";
        visualization.explanatoryText = "{list_of_items}";
        visualization.timerTerm = "{days_left_total}d";
        ProductPresentationConfigVariants variants;
        // Stores the addresses of the fixture's fields, not copies: a later change to
        // visualization is read the next time the offer is resolved.
        variants.Add({.placement = &placement, .visualization = &visualization, .priority = 1000});
        // The key is the display location under which the variants are looked up. Visual and the
        // popup ask for the same one; under another key the offer would have no visualization.
        product.content.contentTiers.front().presentations.presentations["OfferPopup"] = variants;
        progression.services.universe.productVisualTemplates = {
            {"special_offer", LazyAsset<SpecialOfferLayoutTemplate>("ui/store/offer_layouts/offer_layout_large.xml")}};
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
        // Covers the whole stock, as two purchases cost 2000 gold.
        progression.Player().items.AddItem(gold, 5000);
    }

    std::shared_ptr<const Product> Offer() { return progression.Content().GetProduct("layout_offer", true); }
    // Gives write access to the product that the content itself holds, so an edit reaches the next
    // Offer or Visual. Editing a copy would change nothing that the client reads.
    Product& Editable() { return const_cast<Product&>(*Offer()); }
    SpecialOfferPopup& Popup() { return Required(menus->Menus().GetSpecialOfferPopup()); }
    SpecialOfferLayoutTemplate& Layout() { return Required(Popup().GetSpecialOfferSection().GetLayoutTemplate()); }
    // Counts what the back end has applied, not what the client has sent, so a tap alone does not
    // raise it.
    int Purchases() { return progression.services.backEnd.TimesApplied("PURCHASE_PRODUCT_3"); }
    // Resolves the offer without opening the popup. The result is a snapshot: after an edit to the
    // product or the visualization a test has to call this again.
    std::optional<ProductVisual> Visual(ProductState state = ProductState::Active) {
        return SpecialOfferLayoutTemplate::GetOfferVisual(Offer(), nullptr, "OfferPopup", state, progression.Content(),
                                                          progression.Player(), progression.services.universe);
    }

    /// A tap on a button, as the pointer gives it.
    void Tap(const Node& node) { Required(node.GetComponentInChildren<engine::Button>(true)).Click(); }

    TestProgression progression;
    // This and the visualization are fields, not locals of the constructor, because the offer's
    // variants keep pointing to them after it has returned.
    PlacementConfig placement;
    ProductVisualizationConfig visualization;
    std::unique_ptr<TestMenus> menus;
};

// Follows one purchase from the popup's opening to the refreshed texts. The callout lists the ids
// of the gems and the gold in the order of the reward, and the two reward containers match the
// same two items.
TEST_F(SpecialOfferLayoutTemplateTest, TheOfferPopsUpInItsLayoutAndATapOnItsPriceBuysIt) {
    Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
    StepSeconds(2);
    ASSERT_TRUE(Popup().IsOpen());
    SpecialOfferLayoutTemplate& layout = Layout();
    EXPECT_EQ(Required(layout.header.Get()).Text(), "Only 2");
    EXPECT_EQ(Required(layout.marketingCallOut.Get()).Text(), "currency_diamonds,currency_gold");
    EXPECT_TRUE(Required(layout.marketingCallOutGroup.Get()).IsActive());
    EXPECT_TRUE(Required(layout.stockGroup.Get()).IsActive()) << "the offer has a stock of two";
    EXPECT_TRUE(Required(layout.timerGroup.Get()).IsActive()) << "it ends tomorrow";
    EXPECT_EQ(Required(layout.timeLeftWidget.Get()).timeText->Text(), "1d");
    OfferItemsSection& items = Required(layout.offerItemsSection.Get());
    EXPECT_EQ(items.RewardContainers().size(), 2u);

    Tap(Popup().GetSpecialOfferSection().costButton->GetNode());
    // Waits for the back end first. That nothing is pending is also true of a client that has not
    // sent its purchase yet, so the second wait alone could end too early.
    progression.services.Run([this] { return Purchases() == 1; });
    progression.services.Run([this] { return !progression.progression->productProgression->IsPurchasesPending(); });
    StepSeconds(3);
    EXPECT_EQ(Purchases(), 1);
    ASSERT_TRUE(Popup().IsOpen()) << "one of the two is left";
    // The layout is asked for again instead of using the reference from before the purchase, so
    // the check holds whether or not the refresh kept the same template.
    EXPECT_EQ(Required(Layout().header.Get()).Text(), "Only 1") << "the purchase refreshes the texts";
}

// Two variants share a location here, and the state of the offer decides between them. An offer
// that is active, purchased or not, keeps the ordinary look, and an expired one takes the other.
TEST_F(SpecialOfferLayoutTemplateTest, TheVisualisationFollowsTheStateAndTheLocation) {
    ProductVisualizationConfig expired = visualization;
    expired.productVisualizationId = "layout_variant_expired";
    expired.headerTerm = "Gone";
    ProductPresentationConfigVariants& variants =
        *Editable().content.contentTiers.front().presentations.presentations.Find("OfferPopup");
    // The placement and the priority equal those of the first variant, so neither of them can
    // settle the choice.
    variants.Add({.placement = &placement, .visualization = &expired, .priority = 1000});
    const int level = ProductExtension::GetHeroLevel(progression.Player());

    struct Case {
        ProductState state;
        const ProductVisualizationConfig* expected;
    };
    for (const Case& entry :
         {Case{ProductState::Active, &visualization}, Case{ProductState::ActivePurchased, &visualization},
          Case{ProductState::Expired, &expired}}) {
        SCOPED_TRACE(EnumName(entry.state));
        EXPECT_EQ(SpecialOfferLayoutTemplate::GetProductVisualizationConfig(*Offer(), entry.state, "OfferPopup", level),
                  entry.expected);
    }
    // An empty location yields no visualization and, unlike the unknown location below, is not
    // expected to log an error.
    EXPECT_EQ(SpecialOfferLayoutTemplate::GetProductVisualizationConfig(*Offer(), ProductState::Active, "", level),
              nullptr);

    // The expected error is announced before the call that logs it. A location without variants
    // gives no visual at all, so callers have to check the optional.
    TestLog::ExpectError("Failed to find visualization for layout_offer in display location StoreOffers");
    EXPECT_FALSE(SpecialOfferLayoutTemplate::GetOfferVisual(Offer(), nullptr, "StoreOffers", ProductState::Active,
                                                            progression.Content(), progression.Player(),
                                                            progression.services.universe));
}

TEST_F(SpecialOfferLayoutTemplateTest, ParametersBannersAndTimerComeFromTheContent) {
    ProductContentTier& tier = Editable().content.contentTiers.front();
    // A value is split at the equals sign into a name and a text: "bonus=50%" becomes bonus with
    // 50%. Without a name before the sign, the value is stored whole under its position counted
    // from zero, which makes "=5" param1 and "plain" param2.
    for (const char* value : {"bonus=50%", "=5", "plain"}) {
        ProductPromotionalContentConfig param;
        param.slot = ProductPromotionalContentConfig::Slot::Param;
        param.paramValue = value;
        tier.promotionalContents.push_back(param);
    }
    // Only the second banner is filled in. It must not appear on its own, neither as a single
    // banner nor as half of a double one.
    visualization.bannerText2 = "offers/banner_gold";
    std::optional<ProductVisual> visual = Visual();
    ASSERT_TRUE(visual);
    // Refers into the visual, so it must not be read after the visual is replaced further down.
    const StringReplaceParameters& parameters = visual->panelVisual.parameters;
    EXPECT_EQ(parameters.GetParameterValue("bonus"), "50%");
    EXPECT_EQ(parameters.GetParameterValue("param1"), "=5") << "a value that begins with the sign keeps it whole";
    EXPECT_EQ(parameters.GetParameterValue("param2"), "plain") << "every value counts towards the running number";
    EXPECT_EQ(parameters.GetParameterValue("stock"), "2");
    EXPECT_EQ(parameters.GetParameterValue("list_of_item_ids"), "") << "without filters every item is featured";
    EXPECT_FALSE(visual->rewardVisualConfig.singleBanner || visual->rewardVisualConfig.doubleBanner)
        << "a second banner without a first shows none";
    EXPECT_TRUE(visual->panelVisual.showTimer);
    EXPECT_TRUE(visual->showStock);

    // Without a time slot the offer has no end to count down to. The visual is then made anew,
    // because the first one still describes the offer with its slot.
    Editable().activeTimeSlot.reset();
    visual = Visual();
    ASSERT_TRUE(visual);
    EXPECT_FALSE(visual->panelVisual.showTimer) << "an offer that cannot expire has no timer";
}

// The first filter matches the loot node and the second names the generic item that is to stand
// for it. However many stones the pool can roll, the tile gets one entry, and nothing is left over
// for the list of items.
TEST_F(SpecialOfferLayoutTemplateTest, ARandomPoolShowsTheGenericItemItsFiltersAskForUnderTheProductsName) {
    // A pool of pools of stones, each pool of one rarity, whatever creature's.
    const GameConfig& content = progression.Content();
    const LootNode* pool = content.GetLootNode("lootnode_shards_any");
    ASSERT_NE(pool, nullptr);
    Item rareStone;
    rareStone.id = "test_rare_stone";
    StandardItems standard;
    standard.rareGemItem = &rareStone;
    // The generic item is looked up in the universe's standard items, so the test lends it a set
    // in which only the rare stone is filled in.
    progression.services.universe.standardItems = &standard;
    auto reward = std::make_shared<Reward>();
    reward->lootNodeReward = LootNodeReward{.lootNodeId = pool->id, .lootNode = pool};
    // Replaces the gems and gold of the fixture's offer, so the pool is the only thing left to
    // feature.
    Editable().content.contentTiers.front().reward = reward;
    Editable().name = "Daily stones";
    visualization.headerTerm = "{product_name}";
    visualization.featuredItemsFilters =
        FiltersConfig{.filters = {FilterConfig{.tags = {"LootNode"}}, FilterConfig{.tags = {"item_rare_gem"}}}};

    const std::optional<ProductVisual> visual = Visual();
    ASSERT_TRUE(visual);
    const std::vector<ProductItem>& featured = visual->rewardVisualConfig.featuredItems;
    ASSERT_EQ(featured.size(), 1U) << "one generic item, not one a creature, so that it fits a small tile";
    ASSERT_TRUE(featured.front().universeItemMinMaxAmount);
    EXPECT_EQ(featured.front().universeItemMinMaxAmount->item, &rareStone);
    EXPECT_TRUE(visual->rewardVisualConfig.listOfItems.empty());
    EXPECT_EQ(visual->panelVisual.parameters.GetParameterValue("product_name"), "Daily stones");
    // The standard items are a local of this test, and the fixture outlives them, so the pointer
    // is cleared before they go.
    progression.services.universe.standardItems = nullptr;
}

// The plus joins the featured items to the list: beside a single item in their row, and on a line of its own over a
// grid of items, which stands on a row below, where at the end of the featured row it would stand alone.
TEST_F(SpecialOfferLayoutTemplateTest, ThePlusStandsBeforeTheListOfItems) {
    const struct {
        const char* productId;
        const char* before;
    } cases[] = {{"product_offer_hero_pack", "ItemsGrid"}, {"product_offer_world1_cleared", "SingleItem"}};

    // The two products differ in how their remaining items are laid out: the first fills a grid
    // and the second shows a single item.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productId);
        Popup().Show(progression.Content().GetProduct(c.productId, true), nullptr, "", {}, {}, false, true, false);
        StepSeconds(0.5f);
        const Node& items = Required(Layout().offerItemsSection.Get()).GetNode();
        const Node& plus = Required(items.FindDescendant("Plus"));
        ASSERT_TRUE(plus.IsActive());
        // The sibling after the plus is what it leads to. It also has to be active, since a plus
        // before a hidden list would join nothing.
        const Node& next = Required(plus.Parent()).GetChild(plus.SiblingIndex() + 1);
        EXPECT_EQ(next.Name(), c.before);
        EXPECT_TRUE(next.IsActive());
        // The popup is closed between the cases, so the second offer is opened afresh.
        Popup().Back();
        StepSeconds(0.5f);
    }
}

// The stock is counted in purchases, not activations: with 6 activations and 3 used by each
// purchase, 2 are left to buy.
TEST_F(SpecialOfferLayoutTemplateTest, StockCountsWholePurchasesAndAmountsAndColoursAreWrittenOut) {
    Product& product = Editable();
    product.purchaseCooldown.maxActivations = 6;
    product.content.contentTiers.front().costs.front().amountMultiplier = 3;
    EXPECT_EQ(SpecialOfferLayoutTemplate::GetStock(product, progression.Player()), 2);

    EXPECT_EQ(SpecialOfferLayoutTemplate::GetAmount(5, 5), "5");
    // A range appears only when the maximum is above the minimum. For 4 and 2 the minimum is
    // written alone, as it is for 5 and 5, while 1 and 3 give a range that may not break across
    // lines.
    EXPECT_EQ(SpecialOfferLayoutTemplate::GetAmount(4, 2), "4");
    EXPECT_EQ(SpecialOfferLayoutTemplate::GetAmount(1, 3), "<nobr>1 - 3</nobr>");
    // Each channel is multiplied by 255 and cut off, not rounded: 0.5 gives 127.5 and so 7F, and
    // 0.1 gives 25.5 and so 19. Alpha comes last.
    EXPECT_EQ(SpecialOfferLayoutTemplate::TC(Color(1, 0.5f, 0, 1)), "#FF7F00FF");
    EXPECT_EQ(SpecialOfferLayoutTemplate::TC(Color(0.1f, 0.2f, 0.3f, 0.4f)), "#19334C66");
}

// Compares two times, the end of the offer and the return of the next ad view. A view is missed
// when none is left and the offer ends first; it is the last chance when one is left and no other
// would come back in time.
TEST_F(SpecialOfferLayoutTemplateTest, AnAdOfferSaysWhenItsLastViewIsMissedOrItsLastChance) {
    Product& product = Editable();
    product.content.contentTiers.front().costs.front() = ProductCost({}, 0, std::nullopt, std::nullopt, {}, 1, true);
    AdsProgressionData& ads = progression.Player().ads;
    // One stored view, which comes back three hours after it is watched.
    ads.watchAdCooldown.config =
        CooldownConfig{.duration = TimeSpan::FromHours(3), .maxBufferedAttempts = 1, .startBufferedAttempts = 1};

    struct Case {
        const char* name;
        bool watched;
        int endsInMinutes;
        const char* missed;
        const char* lastChance;
    };
    // A used view returns after 180 minutes. An offer with 120 minutes left ends before that, so
    // it is missed or on its last chance, depending on whether the view was watched. With 240 or
    // 600 minutes left the next view comes in time and both answers are FALSE.
    for (const Case& entry : {Case{"no view left, the offer ends before the next", true, 120, "TRUE", "FALSE"},
                              Case{"no view left, the next comes in time", true, 240, "FALSE", "FALSE"},
                              Case{"the one view left is the last chance", false, 120, "FALSE", "TRUE"},
                              Case{"a view left and time for another", false, 600, "FALSE", "FALSE"}}) {
        SCOPED_TRACE(entry.name);
        // Gives back the one starting view, so that a view watched in one case does not count in
        // the next.
        ads.watchAdCooldown.ResetState();
        if (entry.watched) {
            ads.watchAdCooldown.ActivateCooldown(kNow);
        }
        // The end is measured from the same moment as the watching, so the minutes of a case
        // compare directly with the three hours.
        product.activeTimeSlot = TimeSlot{kNow.AddHours(-1), kNow + TimeSpan::FromMinutes(entry.endsInMinutes)};
        StringReplaceParameters parameters;
        SpecialOfferLayoutTemplate::UpdateAdParameters(product, parameters, progression.Player());
        EXPECT_EQ(parameters.GetParameterValue("is_ad_watch_missed"), entry.missed);
        EXPECT_EQ(parameters.GetParameterValue("is_ad_watch_last_chance"), entry.lastChance);
    }
}

// The red of the header can only come from the modifier node, since the heading itself names no
// colour. One frame after the show, the colour is applied and the art is loaded under its root.
TEST_F(SpecialOfferLayoutTemplateTest, ATemplatesColourOverridesReachItsTextsOnceItsArtHasLoaded) {
    // Registers a small layout under a file name, so the template loads it as it would a real one.
    // The references with a number sign bind the template's fields to the nodes of those names.
    engine::Assets::AddFile("test_offer_layout.xml", R"(
<Column with="SpecialOfferLayoutTemplate" fitHeight="true" header="#Header" promotionalAssetRoot="#Art">
  <Heading name="Header" text=""/>
  <Node name="Art" size="100 40"/>
  <Node with="SpecialOfferLayoutTemplateModifier" overrideHeaderTextColor="true" headerTextColor="1 0 0 1"
        headerTextOutlineColor="0 0 1 1"/>
</Column>)");
    PromotionalAssets art;
    art.promotionalAssets.push_back({"test_art", AssetBundleBlueprintReference("ui/store/value_sticker.xml")});
    progression.services.universe.promotionalAssets = &art;
    // Replaces the template that the fixture registered under the same id. This has to happen
    // before Show, which loads the layout.
    progression.services.universe.productVisualTemplates = {
        {"special_offer", LazyAsset<SpecialOfferLayoutTemplate>("test_offer_layout.xml")}};
    visualization.promotionalAssetId = "test_art";

    Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
    Step();
    engine::Label& header = Required(Layout().header.Get());
    EXPECT_EQ(header.GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(Required(Layout().promotionalAssetRoot.Get()).ChildCount(), 1) << "the art is in its place";
    EXPECT_EQ(Layout().WidgetSlots().size(), visualization.slots.size());
    // The art is a local of this test, so the universe must not keep pointing to it while the
    // fixture is torn down.
    progression.services.universe.promotionalAssets = nullptr;
}

// Nothing shows the offer a second time here: the open template has to notice by itself, within
// the seconds that are run, that the player's store holds a newer product of the same id.
TEST_F(SpecialOfferLayoutTemplateTest, AnOfferThatTheServerReplacedIsPickedUpWithoutANewTemplate) {
    Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
    StepSeconds(2);
    SpecialOfferLayoutTemplate* shown = &Layout();

    // A copy keeps the id and everything else, so the larger stock is the one difference that the
    // texts can reveal.
    auto replacement = std::make_shared<Product>(*Offer());
    replacement->purchaseCooldown.maxActivations = 5;
    ASSERT_TRUE(progression.Player().store.AddCachedDynamicProduct(replacement));
    StepSeconds(1.5f);

    // Comparing addresses proves that the template was kept and only its product exchanged. The
    // stock of 5 then shows that the visual was made again from the new product.
    EXPECT_EQ(&Layout(), shown);
    EXPECT_EQ(Layout().GetProduct(), replacement);
    EXPECT_EQ(Required(Layout().GetProductVisual()).panelVisual.parameters.GetParameterValue("stock"), "5");
}

// Cheat mode is switched on between two showings of the same offer, and the labels are read
// straight after the second one. A Step before the checks would hide a showing that leaves its
// texts to the next frame.
TEST_F(SpecialOfferLayoutTemplateTest, ShowingAnOfferRunsItsFrameUpdateBeforeTheNextFrame) {
    Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
    StepSeconds(2);
    StoreSpecialOffer& offer = Popup().GetSpecialOfferSection();
    engine::Label& debugText = Required(offer.debugText.Get());
    engine::Label& debugValue = Required(offer.debugValueText.Get());
    EXPECT_FALSE(debugText.GetNode().IsActive()) << "cheats are off";

    progression.progression->settings.SetCheatMode(true);
    ASSERT_TRUE(offer.Show(nullptr, Offer(), "OfferPopup", ProductState::Active, {}, false, "", "", true));

    // No frame has run since: the developers' texts come from the update that the show runs itself.
    EXPECT_TRUE(debugText.GetNode().IsActive());
    EXPECT_EQ(debugText.Text(), "layout_offer");
    EXPECT_TRUE(debugValue.GetNode().IsActive());
    EXPECT_TRUE(debugValue.Text().starts_with("COST: ")) << debugValue.Text();
}

// Covers both ways in which an element changes its offer. The first template is reused for the
// second offer and must keep nothing of the old one: its two reward containers become one. A
// visualization that takes its icon from the trigger gets a new template instead.
TEST_F(SpecialOfferLayoutTemplateTest, AnElementShowsAnotherOfferInItsPlainTemplateAsANewCopyWould) {
    Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
    StepSeconds(2);
    StoreSpecialOffer& offer = Popup().GetSpecialOfferSection();
    // This reference turns empty once the template is destroyed, so it can be tested at the end,
    // where a plain pointer could not.
    const OptionalRef<SpecialOfferLayoutTemplate> first(offer.GetLayoutTemplate());
    ASSERT_TRUE(first);
    ASSERT_EQ(Required(first->offerItemsSection.Get()).RewardContainers().size(), 2u);

    const ItemConfig* gold = progression.Content().standardItems.goldItem;
    Product& second = progression.Test().AddProduct("second_offer", {{gold, 100}}, {{gold, 300}});
    second.purchaseCooldown.maxActivations = 3;
    // Copied from the fixture's visualization, so both offers name the same template and differ
    // only in their header term.
    ProductVisualizationConfig secondLook = visualization;
    secondLook.headerTerm = "Second, {stock} left";
    ProductPresentationConfigVariants variants;
    variants.Add({.placement = &placement, .visualization = &secondLook, .priority = 1000});
    second.content.contentTiers.front().presentations.presentations["OfferPopup"] = variants;
    ASSERT_TRUE(offer.Show(nullptr, progression.Content().GetProduct("second_offer", true), "OfferPopup",
                           ProductState::Active, {}, false, "", "", true));

    EXPECT_EQ(offer.GetLayoutTemplate(), first.Get()) << "the same plain template shows the second offer";
    EXPECT_EQ(Required(first->header.Get()).Text(), "Second, 3 left");
    EXPECT_EQ(Required(first->offerItemsSection.Get()).RewardContainers().size(), 1u) << "its gold alone";

    // A header icon stays where a template showed one: an offer that may show its trigger's gets a new copy.
    visualization.useIconFromTrigger = true;
    ASSERT_TRUE(offer.Show(nullptr, Offer(), "OfferPopup", ProductState::Active, {}, false, "", "", true));
    ASSERT_NE(offer.GetLayoutTemplate(), nullptr);
    EXPECT_NE(offer.GetLayoutTemplate(), first.Get());
    // The header reads "Only 2" again, as nothing was bought and the text belongs to the first
    // offer once more.
    EXPECT_EQ(Required(offer.GetLayoutTemplate()->header.Get()).Text(), "Only 2");
    // The replaced template is checked only after a frame has run, which gives its removal time to
    // finish.
    Step();
    EXPECT_FALSE(first) << "the copy that it replaced is gone";
}

// Goes through three views: a tap on the chest in the offer opens the purchase popup, and its info
// button opens the details, whose lines are compared with the chest's content.
TEST_F(SpecialOfferLayoutTemplateTest, AChestShownAsAnItemOpensOnWhatTheChestHolds) {
    // The silver chest of creatures in the store's chest look: the chest stands alone for its gold, shards and dust.
    const std::shared_ptr<const Product> chest = progression.Content().GetProduct("product_chest_epic", true);
    Chest silverLook;
    silverLook.id = "chest_silver";
    // The chest is given a look from the catalogue, so that the offer has something to draw it
    // with.
    const_cast<ChestConfig&>(Required(progression.Content().GetChest("chest_silver"))).asset = &silverLook;
    ProductVisualizationConfig chestLook = visualization;
    // With this set, the offer shows the chest as one item instead of listing what is in it, hence
    // the single reward container below.
    chestLook.showChestAsItem = true;
    ProductPresentationConfigVariants variants;
    variants.Add({.placement = &placement, .visualization = &chestLook, .priority = 1000});
    const_cast<Product&>(*chest).content.contentTiers.front().presentations.presentations["OfferPopup"] = variants;
    Popup().Show(chest, nullptr, "", {}, {}, false, true, false);
    StepSeconds(2);
    const std::vector<Ref<RewardContainer>>& slots = Required(Layout().offerItemsSection.Get()).RewardContainers();
    ASSERT_EQ(slots.size(), 1u) << "the chest alone";

    Tap(Required(slots.front()->GetNode().GetComponentInChildren<ChestContainer>(true)).GetNode());
    StepSeconds(0.5f);
    PurchasePopup& opened = Required(menus->Menus().GetPurchasePopup(false));
    ASSERT_TRUE(opened.IsOpen());
    opened.Button_Info();
    StepSeconds(0.2f);

    ChestDetailsPopupHolder& details = Required(opened.chestDetailsGroup.Get());
    ASSERT_TRUE(details.IsOpen());
    std::vector<std::string> lines;
    // Gathers the texts that a player can see: labels hidden by themselves or by a parent, and
    // empty ones, are left out.
    for (const engine::Label* label : Required(details.GetPopup()).GetNode().GetComponentsInChildren<engine::Label>()) {
        if (label->GetNode().IsActiveInHierarchy() && !label->Text().empty()) {
            lines.push_back(label->Text());
        }
    }
    // The gold's line ends in its range; its name is the catalogue's, which this content lacks.
    for (const std::string_view line :
         {"Creature stones: 4 - 8", "Ability dust: 20 - 40", ": 200 - 400", "10% chance that the chest upgrades"}) {
        // Compares only the end of each line, so a name in front of the amounts may be anything.
        // All the lines found are printed on failure.
        EXPECT_TRUE(std::ranges::any_of(lines, [line](const std::string& shown) { return shown.ends_with(line); }))
            << line << " in " << testing::PrintToString(lines);
    }
}

}  // namespace
}  // namespace grix
