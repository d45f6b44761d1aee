/*
 * Drives a store section built from its blueprint and checks what it lays out, how its prices are
 * coloured and what its buy buttons report. The fixture fixes the device clock, loads the sample
 * content and builds the menus and the section; a test then sets the player's holdings or the
 * placement, shows a location and reads the section's elements. A press on an offer lands in the
 * fixture's record instead of buying, so a test that wants a purchase starts the flow itself. The
 * section, the popups and the tests share one progression, and a change to it is looked for after
 * the next Show or after stepped frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/store/PlacementConfig.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/DebugInspectOffer.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/PanelGroupLayout.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StoreElement.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/MultiOfferEvent.h"
#include "progress/store/PlayerProducts.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/paging/PageIndicators.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// The sample store's chests in a section on the menu canvas, for a player with gems and no chest tokens.
class StoreSectionTest : public testing::Test {
protected:
    StoreSectionTest() {
        // The clock is set before anything is built, so that the menus and the section start from
        // the same noon that the time slot test counts from.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // Content and settings are in place before Make is called for the menus, and the menus
        // exist before the section, which is created under their canvas.
        SampleContent::Load(progression.Content());
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
        // Emptying first makes the balance exactly 500, whatever the player held before. The
        // purchase test counts on that number.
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

    // Shows the section with one list as both of Show's product lists, then steps a frame so that
    // layout and prices can be read. Pass step as false when calling from inside a frame, as the
    // rebuild in the time slot test does, so that no frame is stepped within another. The pointers
    // given to Show aim at the caller's list, and a temporary argument lives just until this
    // helper returns.
    void ShowLocation(const std::string& location, const StoreSection::Products& visible,
                      StoreSection::Action onRepopulate = {}, bool step = true) {
        section->Show(
            location, &visible, &visible,
            [this](const StoreSection::ProductPtr& product, StoreSpecialOffer& element) {
                // A press is recorded and nothing is bought. The list grows with each press, while
                // the element pointer keeps the latest.
                pressed.push_back(product);
                pressedElement = &element;
            },
            "StoreMenu", "store/section_chests", false, "MainStore", true, true, false, true, std::move(onRepopulate),
            nullptr);
        if (step) {
            Step();
        }
    }
    // The list is computed afresh on each call, from the content and the player as they are at
    // that moment.
    StoreSection::Products Visible(const std::string& location) {
        StoreSection::Products visible;
        StoreUtil::GetAllVisibleProductsForDisplayLocationSlow(visible, location, progression.Content(),
                                                               progression.Player(), false);
        return visible;
    }
    // Reads the product ids in the order of the section's elements, which is what the priority
    // check relies on. Each entry's product is dereferenced, so this suits sections without
    // spacers, whose keys hold no product.
    std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        for (const auto& [key, used] : section->Elements()) {
            ids.push_back(used.storeSpecialOfferInstance->GetProduct()->productId);
        }
        return ids;
    }

    // Members are destroyed in reverse order, so the menus go before the progression they were
    // made from. The section is a plain pointer into the node tree under the menus' canvas and
    // must not be used once they are gone.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    StoreSection* section = nullptr;
    std::vector<StoreSection::ProductPtr> pressed;
    StoreSpecialOffer* pressedElement = nullptr;
};

// Goes from the display order to a press and on to the payment. The press shows which product and
// which tile the callback gets; the purchase is then run by hand with that same product.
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
    // The purchase ends in its callback, so the services are run until the flag turns true; the
    // balance is read after that, when 500 less the price of 100 leaves 400. The assert stops the
    // test if the run ends without an answer.
    progression.services.Run([&] { return completed; });
    ASSERT_TRUE(completed);
    EXPECT_EQ(Items().GetAmountOf(Gems()), 400) << "the chest is paid with gems";
}

// Takes the conditions one at a time: the default build, a developer build without cheats, the
// same build with cheats, and cheats off again. The section is shown anew after each change,
// because the picker is looked for on the offers of the latest showing.
TEST_F(StoreSectionTest, OnlyADevelopersBuildWithCheatsLaysTheOfferPickerOverEachOffer) {
    ShowLocation("StoreChests", Visible("StoreChests"));
    const StoreSection::ProductPtr first = Product(ShownIds().front());
    // Looks the picker up again on each call, since each Show may change what hangs on the offer
    // and a pointer kept from an earlier step could be stale.
    const auto picker = [&] {
        return Required(section->GetStoreSpecialOfferIfPossible(first))
            .GetNode()
            .GetComponentInChildren<DebugInspectOffer>(false);
    };
    EXPECT_EQ(picker(), nullptr) << "not in a test build";

    // The services take the address of this local, so it has to stay alive through each Show that
    // follows.
    BuildSettings developer;
    developer.buildType = BuildType::Dev;
    menus->Menus().services.buildSettings = &developer;
    ShowLocation("StoreChests", Visible("StoreChests"));
    EXPECT_EQ(picker(), nullptr) << "not without cheats";

    progression.Test().settings.SetCheatMode(true);
    ShowLocation("StoreChests", Visible("StoreChests"));
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->GetProduct(), first);
    EXPECT_EQ(picker()->GetDisplayLocation(), "StoreChests");
    const Node& over = picker()->GetNode();
    // The last child index is what puts the picker on top, as later siblings lie over earlier
    // ones.
    EXPECT_EQ(over.SiblingIndex(), over.Parent()->ChildCount() - 1) << "over the offer's layout template";

    progression.Test().settings.SetCheatMode(false);
    ShowLocation("StoreChests", Visible("StoreChests"));
    EXPECT_EQ(picker(), nullptr) << "gone once cheats are off";
}

// Follows one slot past its end. The chest's slot ends at 12:05; at 12:06 a single frame calls the
// rebuild, which gives the chest a slot until 14:00 and shows the section again from inside that
// frame. The section must then hold 14:00, so nothing it does after the callback may overwrite or
// clear the time that was scheduled during it.
TEST_F(StoreSectionTest, AnEndingTimeSlotRebuildsTheSectionAndSchedulesTheNextEnd) {
    const StoreSection::ProductPtr chest = Product("product_chest_main");
    const DateTime now = DateTime(2030, 5, 1, 12, 0, 0);
    chest->activeTimeSlot = TimeSlot{now - TimeSpan::FromHours(1), now + TimeSpan::FromMinutes(5)};
    int rebuilds = 0;
    const StoreSection::Products visible{chest};
    // Passes step as false because a frame is already running when this is called, and an empty
    // action, so that the new showing carries no rebuild of its own. The section's action is thus
    // replaced while it is still executing, which the section has to withstand.
    StoreSection::Action rebuild = [&] {
        ++rebuilds;
        chest->activeTimeSlot = TimeSlot{now, now + TimeSpan::FromHours(2)};
        ShowLocation("StoreChests", visible, {}, false);
    };
    ShowLocation("StoreChests", visible, rebuild);
    EXPECT_EQ(section->RepopulateStoreTime(), now + TimeSpan::FromMinutes(5));
    EXPECT_TRUE(Required(section->timerGroup.Get()).IsActive()) << "a time slot shows its countdown";

    // One minute past the end, one frame is enough for the section to notice, and the count of 1
    // rules out a second call within that frame.
    engine::DeviceClock::Set(now + TimeSpan::FromMinutes(6));
    Step();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(section->RepopulateStoreTime(), now + TimeSpan::FromHours(2))
        << "the rebuild's own schedule survives the rebuild";
    // The slot was set on the product object itself, so it is taken off again at the end.
    chest->activeTimeSlot.reset();
}

// The share of the section that a product takes is the inverse of the number per row: Medium fits
// two, so one takes 1 / 2 = 0.5.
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
    // 30 gems are fewer than the 50 that the missing token costs, so the first price has to be
    // red.
    Items().ConsumeAll(Gems());
    Items().AddItem(Gems(), 30);
    const ItemConfig* token = progression.Content().GetItem("currency_chest_token_main");
    ShowLocation("StoreChests", Visible("StoreChests"));
    StoreSpecialOffer* chest = nullptr;
    // Finds the tile by its product's id. The pointer stays null when the chest is not shown,
    // which is why Required wraps its first use below.
    for (const auto& [key, used] : section->Elements()) {
        if (used.storeSpecialOfferInstance->GetProduct()->productId == "product_chest_main") {
            chest = used.storeSpecialOfferInstance->GetStoreSpecialOffer();
        }
    }
    // The label and the button are bound once and read after each change, without another Show.
    // The tile therefore has to update its price in place as time passes.
    const engine::Label& price = Required(Required(chest).costButton->costTextLTXro.Get());
    const CostButton& button = *chest->costButton;
    const auto red = [&] { return price.GetColor() == button.costTextColorCantAfford; };
    EXPECT_EQ(price.Text(), "50") << "the gems that buy the missing token";
    EXPECT_TRUE(red());

    Items().AddItem(token, 2);
    // Half a second of frames lets the tile notice the new holdings. Two tokens cover a price of
    // one, so the text goes from 50 gems to 1 token.
    StepSeconds(0.5f);
    EXPECT_EQ(price.Text(), "1");
    EXPECT_FALSE(red()) << "the held token pays";

    // Spending the tokens has to bring back the first state in full, text and colour, as the 30
    // gems were never touched.
    Items().ConsumeAll(token);
    StepSeconds(0.5f);
    EXPECT_EQ(price.Text(), "50");
    EXPECT_TRUE(red());
}

// A new player learns the chests by buying one: the gems that the game starts with buy the key of the key chest.
TEST_F(StoreSectionTest, ANewPlayersGemsBuyTheFirstChest) {
    int startGems = 0;
    // The start items may name gems in several entries or in none, so the amounts are summed, and
    // the assert below refuses a sum of zero, with which the test would mean nothing.
    for (const ItemAmountConfig& start : progression.Content().startItems) {
        startGems += start.item == Gems() ? start.amount : 0;
    }
    ASSERT_GT(startGems, 0);
    Items().ConsumeAll(Gems());
    Items().AddItem(Gems(), startGems);
    ShowLocation("StoreChests", Visible("StoreChests"));
    StoreSpecialOffer& chest = Required(section->GetStoreSpecialOfferIfPossible(Product("product_chest_main")));
    const CostButton& button = *chest.costButton;
    const engine::Label& price = Required(button.costTextLTXro.Get());
    // stoi reads the leading digits and throws when there are none, so the price text has to begin
    // with a plain number. A price equal to the starting gems still passes.
    EXPECT_LE(std::stoi(price.Text()), startGems) << "the key, priced in gems";
    EXPECT_NE(price.GetColor(), button.costTextColorCantAfford);
}

// A gold price that the held gold does not cover is paid with the missing gold bought for gems, as the purchase
// offers: the tile's price is red only when the gems cannot make it up either, as the purchase popup's is.
TEST_F(StoreSectionTest, AGoldPriceIsRedOnTheTileExactlyWhereItIsInThePurchasePopup) {
    const ItemConfig* gold = progression.Content().standardItems.goldItem;
    const StoreSection::ProductPtr chest = Product("product_chest_wood_gold");
    // The expected colours bracket the price: red at 553 gold without gems puts it above 553, and
    // not red at 1500 gold without gems puts it at 1500 or less. In the first case the 500 gems
    // have to make up the difference.
    const struct {
        int gold;
        int gems;
        bool red;
    } cases[] = {{553, 500, false}, {553, 0, true}, {1500, 0, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " gold, " << c.gems << " gems");
        // Both balances are emptied and refilled for each case, so nothing carries over from the
        // one before.
        Items().ConsumeAll(gold);
        Items().AddItem(gold, c.gold);
        Items().ConsumeAll(Gems());
        Items().AddItem(Gems(), c.gems);
        ShowLocation("StoreChests", {chest});
        StoreSpecialOffer& tile =
            Required(section->Elements().begin()->second.storeSpecialOfferInstance->GetStoreSpecialOffer());
        const CostButton& button = *tile.costButton;
        EXPECT_EQ(Required(button.costTextLTXro.Get()).GetColor() == button.costTextColorCantAfford, c.red);

        // The popup gets the same product and the same holdings as the tile. It is closed and a
        // frame stepped before the next case changes the balances, so that each case opens it
        // anew.
        PurchasePopup& popup = Required(menus->Menus().GetPurchasePopup());
        popup.Show(chest, PurchaseContext::Store, [](int) {}, [] {}, "", 1);
        Step();
        EXPECT_EQ(Required(popup.storeElement.Get()).CanAffordProduct(1), !c.red);
        popup.Back(false);
        Step();
    }
}

// Each currency the store's tiles are priced in: the tile's price and the purchase popup's are red together, with
// nothing held, and with gems that buy what can be bought for them (chest tokens, missing gold) and nothing else.
TEST_F(StoreSectionTest, EveryCurrencysPriceIsRedOnTheTileExactlyWhereItIsInThePurchasePopup) {
    // redWithGems says whether the price stays red with 5000 gems in hand. Without gems red is
    // expected for each product, hence the check gems == 0 || redWithGems: at 5000 gems
    // product_chest_main gives false and product_guild_store_shards gives true.
    const struct {
        const char* product;
        const char* location;
        bool redWithGems;
    } products[] = {{"product_chest_1", "StoreChests", false},
                    {"product_chest_wood_gold", "StoreChests", false},
                    {"product_chest_main", "StoreChests", false},
                    {"product_guild_store_shards", "GameModeStoreGuild", true},
                    {"product_pvp_store_shards", "GameModeStorePvp", true}};
    // The popup's text is compared with this colour and the tile's text with the colour of its own
    // button, so the two agree on being red even if the shades were to differ.
    const Color cantAfford = menus->Menus().menuSetup.costTextColorCantAfford;

    for (const auto& p : products) {
        const StoreSection::ProductPtr product = Product(p.product);
        const CostAmount cost = ProductExtension::GetCost(*product, progression.Player()).GetFirstCost();
        for (const int gems : {0, 5000}) {
            SCOPED_TRACE(testing::Message() << p.product << " with " << gems << " gems");
            // The cost's item is emptied before the gems are set. For product_chest_1, which is
            // priced in gems, both are the same item, and the other order would wipe out the 5000
            // just given.
            Items().ConsumeAll(cost.item);
            Items().ConsumeAll(Gems());
            Items().AddItem(Gems(), gems);
            ShowLocation(p.location, {product});
            StoreSpecialOffer& tile =
                Required(section->Elements().begin()->second.storeSpecialOfferInstance->GetStoreSpecialOffer());
            const CostButton& button = *tile.costButton;
            const bool tileRed = Required(button.costTextLTXro.Get()).GetColor() == button.costTextColorCantAfford;

            PurchasePopup& popup = Required(menus->Menus().GetPurchasePopup());
            popup.Show(product, PurchaseContext::Store, [](int) {}, [] {}, "", 1);
            Step();
            const bool popupRed = Required(Required(popup.storeElement.Get()).costText.Get()).GetColor() == cantAfford;
            popup.Back(false);
            Step();

            // The tile is checked against the table and the popup against the tile, so a failure
            // tells whether the rule or the agreement between the two broke.
            EXPECT_EQ(tileRed, gems == 0 || p.redWithGems);
            EXPECT_EQ(popupRed, tileRed);
        }
    }
}

/// What the section's products root holds, in order: "row 3" for a grid of single-width elements with three in it,
/// "thirds 4", "halves 2", "full 1" and "two rows 6" for the grids that scroll sideways, "element" for an element
/// placed directly.
std::vector<std::string> Layout(const StoreSection& section) {
    std::vector<std::string> parts;
    // Walks the direct children of the root, so a grid counts as one part however many elements it
    // holds.
    for (int index = 0; index < section.productsRoot->ChildCount(); ++index) {
        const Node& child = section.productsRoot->GetChild(index);
        const auto* grid = child.GetComponent<PanelGroupLayout>();
        if (grid == nullptr) {
            parts.emplace_back("element");
            continue;
        }
        // The order of the tests matters. A grid without a scroll rect is a plain row, and two
        // rows are recognised before the number per row is asked, since Small elements fit three
        // per row and a two-row grid of them could otherwise read as thirds.
        std::string kind = !grid->scrollRect                ? "row"
                           : grid->rowCount == 2            ? "two rows"
                           : grid->NumProductsPerRow() == 3 ? "thirds"
                           : grid->NumProductsPerRow() == 2 ? "halves"
                                                            : "full";
        // The number is the grid's total: "two rows 6" means six in all, not six in each row.
        parts.push_back(kind + " " + std::to_string(grid->panelRoot->ChildCount()));
    }
    return parts;
}

// Six chests of the sample in each size and row sharing that their placement may give them.
TEST_F(StoreSectionTest, ElementsGoIntoRowsAndSidewaysGridsBySizeAndRowSharing) {
    // The placement is changed inside the content that the section was given, so the new size and
    // row sharing count from the next Show. The content hands it out as const, hence the cast.
    auto& placement =
        const_cast<PlacementConfig&>(Required(progression.Content().GetProductPlacement("placement_store_chests")));
    using Size = PlacementConfig::Size;
    using Sharing = PlacementConfig::RowSharing;
    struct Case {
        Size size;
        Sharing sharing;
        std::vector<std::string> layout;
    };
    StoreSection::Products chests = Visible("StoreChests");
    ASSERT_GE(chests.size(), 6u);
    // Exactly six makes the layouts easy to work out: three per row gives 6 / 3 = 2 rows, two per
    // row gives 3 rows, and a sideways grid keeps all six in one part.
    chests.resize(6);
    for (const Case& c : {
             Case{Size::Small, Sharing::SingleWidth, {"row 3", "row 3"}},
             Case{Size::Medium, Sharing::SingleWidth, {"row 2", "row 2", "row 2"}},
             Case{Size::Large, Sharing::SingleWidth, std::vector<std::string>(6, "element")},
             Case{Size::SmallCompact, Sharing::Scrolling, {"thirds 6"}},
             Case{Size::Medium, Sharing::Paginating, {"halves 6"}},
             Case{Size::LargeTall, Sharing::Scrolling, {"full 6"}},
             Case{Size::Small, Sharing::Scrolling2Rows, {"two rows 6"}},
         }) {
        SCOPED_TRACE(std::string(EnumName(c.size)) + " " + std::string(EnumName(c.sharing)));
        placement.size = c.size;
        placement.rowSharing = c.sharing;
        // Each case starts from an empty section, so that no grid or element of the last layout
        // can be taken for one of this.
        section->ClearProducts();
        ShowLocation("StoreChests", chests);
        EXPECT_EQ(Layout(*section), c.layout);
        EXPECT_EQ(section->Elements().size(), 6u);
    }
}

// A product listed twice shows once; the spacers that the section's parameters ask for come first.
TEST_F(StoreSectionTest, SpacersComeFirstAndAProductListedTwiceShowsOnce) {
    auto& placement =
        const_cast<PlacementConfig&>(Required(progression.Content().GetProductPlacement("placement_store_chests")));
    // Small fits three per row, so two spacers and one chest fill exactly one row.
    placement.size = PlacementConfig::Size::Small;
    // This is a copy, so the spacer count below stays local to the test, unlike the size above,
    // which is changed in the content.
    StoreSectionConfig config = Required(progression.Content().GetStoreSectionWithDisplayLocation("StoreChests"));
    // Replaces whatever parameters the config came with by fresh ones, so the spacer count is the
    // one value set here.
    config.parameters.emplace();
    config.parameters->NumInvisibleProductSpacers = 2;
    const StoreSection::ProductPtr chest = Product("product_chest_epic");
    const StoreSection::Products twice{chest, chest};
    section->Show(config, &twice, &twice, {}, "StoreMenu", false, "MainStore", true, true, {});
    Step();
    // Two spacers and one chest make three, as the second listing of the chest adds nothing. A
    // spacer is known by a key without a product.
    ASSERT_EQ(section->Elements().size(), 3u);
    EXPECT_EQ(section->Elements()[0].first.product, nullptr);
    EXPECT_EQ(section->Elements()[1].first.product, nullptr);
    EXPECT_EQ(section->Elements()[2].first.product, chest);
    EXPECT_EQ(Layout(*section), (std::vector<std::string>{"row 3"})) << "the spacers share the chest's row";
}

// A grid's cells share its width by the number that a row shows, half a spacing kept at either side; a sideways grid
// scrolls and shows its page dots only with more elements than a row shows.
TEST_F(StoreSectionTest, AGridSharesItsWidthAndScrollsOnlyWithMoreThanARow) {
    auto& placement =
        const_cast<PlacementConfig&>(Required(progression.Content().GetProductPlacement("placement_store_chests")));
    placement.size = PlacementConfig::Size::Small;
    placement.rowSharing = PlacementConfig::RowSharing::Scrolling;
    const StoreSection::Products chests = Visible("StoreChests");
    // Fixes the width so that the cell size can be computed, and keeps the height as it is.
    RectTransform& width = section->GetNode().GetRect();
    width.SetSizeDelta(Vector2(480, width.Size().y));
    // Three is the most that a row of Small shows and six is beyond it, so the two counts lie on
    // either side of the limit. The sample has to offer at least six chests for the second range.
    for (const size_t count : {size_t{3}, size_t{6}}) {
        SCOPED_TRACE(count);
        section->ClearProducts();
        ShowLocation("StoreChests", StoreSection::Products(chests.begin(), chests.begin() + count));
        PanelGroupLayout& grid = Required(section->productsRoot->GetChild(0).GetComponent<PanelGroupLayout>());
        // Further frames let the grid's size settle before it is measured.
        Step();
        Step();
        EXPECT_FLOAT_EQ(grid.GetNode().GetRect().Width(), 480);
        const engine::Grid& cells = Required(grid.layout.Get());
        // Each cell is 480 / 3 = 160 less one spacing s. Three cells of 160 - s, two gaps of s and
        // half a gap at either side add up to 480 again.
        EXPECT_FLOAT_EQ(cells.CellSize().x, 480.0f / 3 - cells.Spacing().x);
        EXPECT_EQ(grid.Scrollable(), count > 3);
        EXPECT_EQ(Required(grid.pageIndicators.Get()).GetNode().IsActive(), count > 3);
    }
}

TEST_F(StoreSectionTest, ALiveEventsStoreAtTheLocationShowsBelowTheProductsUntilTheEventGoes) {
    auto event = std::make_shared<LiveEventProgressionData>();
    event->liveEventId = "event_gem_sale";
    event->started = true;
    event->multiOfferEvent.emplace();
    // The event reaches the section by this location, which has to equal the one shown, and what
    // it sells comes from the store id.
    event->multiOfferEvent->atDisplayLocation = "store_main_events";
    event->multiOfferEvent->storeId = "diamond_store_popup";
    progression.Player().liveEvents.liveEvents.push_back(event);
    // The fixture gave the section no screen; here it gets one before the event's store is shown.
    section->Init(&menus->AddScreen("StoreMenu"), {}, false);
    const StoreSection::ProductPtr gold = Product("product_gold_1");

    ShowLocation("store_main_events", {});
    EXPECT_FALSE(section->IsEmpty()) << "the event's store fills a section of no products of its own";
    StoreSpecialOffer* offer = section->GetStoreSpecialOfferIfPossible(gold);
    ASSERT_NE(offer, nullptr) << "the event's gem store sells gold";
    offer->OnBuyButtonPressed();
    // Pointers are compared, so the press has to hand over the very product object that the
    // content returned.
    EXPECT_EQ(pressed, std::vector<StoreSection::ProductPtr>{gold}) << "its purchases go where the section's go";

    const std::vector<MultiStoreSection*> shown = section->productsRoot->GetComponentsInChildren<MultiStoreSection>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->ShownStoreId(), "diamond_store_popup");
    ASSERT_EQ(shown[0]->Sections().size(), 2u) << "the gem store's gems and gold";
    ShowLocation("store_main_events", {});
    // Compares addresses, so a sub-section rebuilt with equal content would not do.
    EXPECT_EQ(section->productsRoot->GetComponentsInChildren<MultiStoreSection>(), shown)
        << "shown again, the event keeps its sub-section";
    EXPECT_NE(section->GetStoreSpecialOfferIfPossible(gold), nullptr);

    // The local pointer still keeps the event object alive, so the section has to go by the
    // player's list and not by whether the event exists.
    progression.Player().liveEvents.liveEvents.clear();
    ShowLocation("store_main_events", {});
    EXPECT_TRUE(section->IsEmpty());
    EXPECT_EQ(section->GetStoreSpecialOfferIfPossible(gold), nullptr);
}

}  // namespace
}  // namespace grix
