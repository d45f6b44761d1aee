/*
 * Drives the special offer popup and the screens around it through a running test client: when an
 * offer opens by itself, rests, returns or stays away, what a purchase does to the popup, the
 * stock and the back end, and how one offer looks when locked, sold out or ended. The fixture
 * builds the content, the player and the menus; a test then goes either through the presenter,
 * which decides whether to show, or straight to Show on the popup or its element. Step and
 * StepSeconds run frames, while DeviceClock::Advance shifts the date, so a check after a shift
 * first runs a frame or more. The ProductItem test works on plain values and needs no client.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Event.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/store/PlacementConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/world/LockConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/OfferItemsSection.h"
#include "features/store/screens/SpecialOfferButtons.h"
#include "features/store/screens/SpecialOfferDraftChestWidget.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/SpecialOfferPopups.h"
#include "features/store/screens/StoreScrollAhead.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/store/screens/StoreSpecialOfferPlaceholder.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/ItemAmount.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/rewards/ProductItem.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

// The fixed start of each fixture test. The constructor sets the clock to it, so a test that
// advanced the clock does not shift the next one, and the sale slots are given as distances from
// it.
const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// A running client over the sample content with one offer of its own at the offer popup, above every other: 40 gems
/// for 1000 gold, on sale until tomorrow, with a stock that the test sets.
class SpecialOfferPopupTest : public testing::Test {
protected:
    // The offer and its look are completed before Make builds the progression, and the presenter
    // comes last because it is handed the semaphore, the progression and the menus. The
    // presentation keeps the addresses of placement and visualization, which is why those two are
    // members and not locals of this constructor.
    SpecialOfferPopupTest() {
        engine::DeviceClock::Set(kNow);
        SampleContent::Load(progression.Content());
        GameConfig& content = progression.Content();
        TestPlayer& test = progression.Test();
        const ItemConfig* gems = content.standardItems.hcItem;
        const ItemConfig* gold = content.standardItems.goldItem;
        Product& product = test.AddProduct("test_offer", {{gems, 40}}, {{gold, 1000}});
        product.type = ProductType::MilestoneOffer;
        // A stock of one: a single purchase takes it to 0, which the sell-out tests rely on.
        product.purchaseCooldown.maxActivations = 1;
        // Open from 11:00 today to 12:00 tomorrow. Tests that shift the clock by hours stay inside
        // the slot; the ones that shift it by more than a day leave it.
        product.activeTimeSlot = TimeSlot{kNow.AddHours(-1), kNow.AddDays(1)};
        placement.displayLocation = "OfferPopup";
        // Has to match the key in productVisualTemplates below, through which the layout file is
        // found.
        visualization.templateId = "special_offer";
        ProductPresentationConfigVariants variants;
        variants.Add({.placement = &placement, .visualization = &visualization, .priority = 1000});
        // The key is the display location that the tests pass to Show, and the same text stands in
        // the placement.
        product.content.contentTiers.front().presentations.presentations["OfferPopup"] = variants;
        offer = &product;
        progression.services.universe.productVisualTemplates = {
            {"special_offer", LazyAsset<SpecialOfferLayoutTemplate>("ui/store/offer_layouts/offer_layout_large.xml")}};
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
        // 100 gems against a price of 40 leave 60 after one purchase, enough for a second. So when
        // the offer can no longer be bought, the stock is the cause and not an empty purse.
        progression.Player().items.AddItem(gems, 100);
        presenter.Init(semaphore, content, progression.services.universe, *progression.progression,
                       progression.Player(), menus->Menus(), nullptr);
    }

    // Looks the offer up by its id on each call. Tests compare the result with what the popup
    // holds, and change the product through the offer pointer instead, since this one is const.
    std::shared_ptr<const Product> Offer() { return progression.Content().GetProduct("test_offer", true); }
    SpecialOfferPopup& Popup() { return Required(menus->Menus().GetSpecialOfferPopup()); }
    // Counts purchases applied at the back end, not taps on the button, so an ignored tap leaves
    // it unchanged.
    int Purchases() { return progression.services.backEnd.TimesApplied("PURCHASE_PRODUCT_3"); }

    TestProgression progression;
    // Members are destroyed in reverse order: the presenter goes before the semaphore and the
    // menus it was given, and those go before the configs and the progression they use. Keep that
    // in mind when moving a declaration.
    PlacementConfig placement;
    ProductVisualizationConfig visualization;
    // Points at the product that AddProduct returned and owns nothing. Tests edit the offer
    // through it, and do so before the call that is to see the change.
    Product* offer = nullptr;
    std::unique_ptr<TestMenus> menus;
    ViewSemaphore semaphore;
    SpecialOfferPopups presenter;
};

// The presenter is asked twice with the same trigger and no shift of the clock between. The first
// call opens the offer and the second does not, so it is the earlier showing that holds it back.
TEST_F(SpecialOfferPopupTest, AnOfferPopsUpOnceAtItsTriggerAndWaitsBehindAnotherPopup) {
    MessagePopup& message = Required(menus->Menus().GetMessagePopup());
    message.Show("A word first");
    Step();
    std::shared_ptr<const Product> product;
    const Universe::OfferTrigger* trigger = nullptr;
    // Asked directly, without the presenter, because this call also hands back the product it
    // chose. On a refusal the product stays null, so a caller can't pick up an offer that was not
    // to be shown.
    EXPECT_FALSE(SpecialOfferPopup::ShouldShow(progression.services.universe, *progression.progression,
                                               progression.Content(), menus->Menus(), product, trigger, true, false))
        << "another popup holds the offer back";
    EXPECT_EQ(product, nullptr);
    message.Close();
    Step();

    presenter.TryShowSpecialOfferPopups("WorldMenu", false);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().GetProduct(), Offer());
    // The tracking id is the name of the trigger followed by the popup's own: "WorldMenu" gives
    // "WorldMenu_SpecialOfferPopup". The queue test checks the same rule with another trigger.
    EXPECT_EQ(Popup().GetFullUiTrackingId(), "WorldMenu_SpecialOfferPopup");
    EXPECT_TRUE(progression.Player().store.IsProductUnlocked(Offer())) << "showing starts the offer";

    Popup().Back();
    Step();
    EXPECT_FALSE(Popup().IsOpen());
    presenter.TryShowSpecialOfferPopups("WorldMenu", false);
    Step();
    EXPECT_FALSE(Popup().IsOpen()) << "a shown offer does not pop up again by itself";
}

TEST_F(SpecialOfferPopupTest, ClosedWhileAnotherFlowGivesTheLockBackItLeavesThatReleaseToRun) {
    presenter.TryShowSpecialOfferPopups("WorldMenu", false);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    // A lesson of the map, shown meanwhile, takes the lock and gives it back after a moment.
    ASSERT_TRUE(semaphore.Lock());
    // Starts a release that takes half a second and leaves the lock held until then. Closing the
    // popup within that time must neither free the lock early nor cancel the countdown.
    semaphore.Release(0.5f);

    Popup().Back();
    Step();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_TRUE(semaphore.IsLocked()) << "the release under way frees the lock in its own time";
    // Hands the whole delay to the semaphore at once, 0.5 of 0.5 seconds, so the lock must be free
    // right after this call.
    semaphore.Update(0.5f);
    EXPECT_FALSE(semaphore.IsLocked());
}

TEST_F(SpecialOfferPopupTest, AnExpiredOfferNoLongerPopsUp) {
    // The slot ends one day after the start, so two days put the clock a full day past its end.
    engine::DeviceClock::Advance(TimeSpan::FromDays(2));
    presenter.TryShowSpecialOfferPopups("WorldMenu", false);
    Step();
    EXPECT_FALSE(Popup().IsOpen());
}

/// Declines the offer at its trigger, then tries the popups again after the given hours; whether it came back.
bool ComesBackAfter(SpecialOfferPopups& presenter, SpecialOfferPopup& popup, double hours) {
    presenter.TryShowSpecialOfferPopups("WorldMenu", false);
    Step();
    if (!popup.IsOpen()) {
        // An ASSERT macro returns without a value and can't stand in a function that returns bool.
        // The recorded failure keeps this false from passing for an offer that merely stayed away,
        // which is what the callers expect.
        ADD_FAILURE() << "the offer did not pop up at its trigger";
        return false;
    }
    popup.Back();
    Step();
    // Goes through minutes, so part of an hour works too: 1.5 hours become 90 minutes.
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(hours * 60));
    presenter.TryShowSpecialOfferPopups("WorldMenu", false);
    Step();
    return popup.IsOpen();
}

TEST_F(SpecialOfferPopupTest, ADeclinedOfferRestsBeforeItComesBack) {
    EXPECT_FALSE(ComesBackAfter(presenter, Popup(), 2)) << "a declined offer rests first";
    // Adds 2 hours 11 minutes to the 2 hours already passed, 4 hours 11 minutes since the offer
    // was declined. At 2 hours it was still resting, so its rest ends between the two. The clock
    // then shows 16:11 on the same day, well inside the sale slot.
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(2 * 60 + 11));
    presenter.TryShowSpecialOfferPopups("WorldMenu", false);
    Step();
    ASSERT_TRUE(Popup().IsOpen()) << "and comes back once its rest is over";
    EXPECT_EQ(Popup().GetProduct(), Offer());
}

TEST_F(SpecialOfferPopupTest, AnOfferThatItsContentKeepsFromReturningDoesNotComeBack) {
    offer->content.contentTiers.front().tags = {"DontReTrigger"};
    // Five hours are more than the 4 hours 11 minutes after which the offer without this tag is
    // back, so what keeps it away here is the tag and not its rest.
    EXPECT_FALSE(ComesBackAfter(presenter, Popup(), 5));
}

/// After a developer's time travel past the well's silent hours, the world menu tries its popups as on every frame; the
/// well of offers opens only when its store has something to show.
TEST_F(SpecialOfferPopupTest, AfterATimeTravelTheWellOfOffersOpensOnlyWithOffersToShow) {
    MultiOfferPopup& well = Required(menus->Menus().GetMultiOfferWidePopup());
    // One round of the world menu around a time travel: the well is tried before and after, with
    // the offer popup tried in between. Each of the three cases below runs the same round, so only
    // the content differs between them.
    const auto travelAndTry = [this] {
        presenter.TryShowZereviVoruPopup();
        const int silent = progression.Content().numSilentHoursBeforeAutoShowingZereviVoru;
        // One hour more than the silent hours, in seconds: a setting of 3 would give 4 * 3600 =
        // 14400. The value is widened to 64 bits before the multiplication.
        progression.progression->debugProgression->TimeTravel(int64_t{silent + 1} * 3600);
        Step();
        presenter.TryShowSpecialOfferPopups("WorldMenu", false);
        // Puts away the offer popup in case the call above opened it, so that it does not stand in
        // the way of the well.
        Popup().Close();
        presenter.TryShowZereviVoruPopup();
        Step();
    };

    GameConfig& content = progression.Content();
    content.storeLayouts.erase(StoreLayoutConfig::zereviVoruPopup);
    // Takes the offer off sale by moving its slot far ahead, so this round runs with neither a
    // layout for the well nor the test's own offer on sale.
    offer->activeTimeSlot = TimeSlot{kNow.AddDays(20), kNow.AddDays(21)};
    travelAndTry();
    EXPECT_FALSE(well.IsOpen()) << "the content has no well: nothing to show";

    StoreLayoutConfig& layout = content.Add(content.storeLayouts, StoreLayoutConfig::zereviVoruPopup);
    layout.tabs.push_back({.tabId = "well", .sections = {{.header = "Offers", .displayLocation = "OfferPopup"}}});
    // Ten days leave the offer on sale although the clock has already travelled once and does so
    // again in this round.
    offer->activeTimeSlot = TimeSlot{kNow, kNow.AddDays(10)};
    travelAndTry();
    EXPECT_TRUE(well.IsOpen()) << "the well shows the offer that is on sale";
    // The next case expects the well to be shut, so the one opened here has to be gone first.
    well.Back();
    Step();

    // The layout is a reference into the content, so this edit takes effect without adding the
    // layout again. The tab and its section remain; only the location no longer matches any
    // presentation of the offer.
    layout.tabs.front().sections.front().displayLocation = "NoSuchLocation";
    travelAndTry();
    EXPECT_FALSE(well.IsOpen()) << "a well whose sections show nothing stays shut";
}

// The queue holds one request, not a list: the second call replaces the first, and trying it
// empties the queue. The later try, after the popup was closed, therefore has nothing to open.
TEST_F(SpecialOfferPopupTest, TheQueueKeepsTheLastRequestAndDropsItOnceTried) {
    presenter.QueueSpecialOfferPopup("PvpMenu");
    presenter.QueueSpecialOfferPopup("PvpMenuAgain");
    EXPECT_TRUE(presenter.IsOfferQueued());
    EXPECT_EQ(presenter.QueuedOfferTrackingId(), "PvpMenuAgain");

    presenter.TryShowQueuedSpecialOfferPopup();
    Step();
    EXPECT_FALSE(presenter.IsOfferQueued());
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().GetFullUiTrackingId(), "PvpMenuAgain_SpecialOfferPopup");
    Popup().Back();
    Step();

    presenter.TryShowQueuedSpecialOfferPopup();
    Step();
    EXPECT_FALSE(Popup().IsOpen()) << "nothing is queued any more";
}

TEST_F(SpecialOfferPopupTest, TheLastOfTheStockBoughtFromThePopupClosesItAndReachesTheBackEndOnce) {
    int backs = 0;
    Popup().Show(Offer(), nullptr, "", [&backs] { ++backs; }, {}, false, true, false);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_FALSE(Popup().IsBuyButtonInteractable()) << "taps right after the popup opened are ignored";
    // A tap inside the popup's opening wait. It calls the handler itself, past the button, so the
    // handler has to refuse it as well; the count of 0 below shows that it does.
    Popup().OnDirectPurhcase();
    Step();
    EXPECT_EQ(Purchases(), 0);

    StepSeconds(2);
    ASSERT_TRUE(Popup().IsBuyButtonInteractable());
    Popup().OnDirectPurhcase();
    // Waits in two stages: first until the back end has applied the purchase, then until the
    // client no longer has one pending. Checking the popup after the first stage alone could find
    // the client still at work.
    progression.services.Run([this] { return Purchases() == 1; });
    progression.services.Run([this] { return !progression.progression->productProgression->IsPurchasesPending(); });
    // Gives the popup time to close, and gives a second purchase time to turn up if one had been
    // sent, which the count of 1 below would catch.
    StepSeconds(3);
    EXPECT_EQ(Purchases(), 1);
    EXPECT_FALSE(Popup().IsOpen()) << "nothing is left to buy";
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(progression.Player().store.GetStock(Offer()), 0);
}

TEST_F(SpecialOfferPopupTest, ShownAgainTheOfferKeepsItsSubscriptions) {
    const auto showAndClose = [this] {
        Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
        StepSeconds(2);
        ASSERT_TRUE(Popup().IsOpen());
        Popup().Close();
        StepSeconds(1);
    };
    showAndClose();
    // Taken after a full round and not before it, because the first showing may add subscriptions
    // that stay. If each showing left one more behind, the two rounds below would end at this
    // count plus 2.
    const size_t once = StaticEvents::SubscriberCount();
    showAndClose();
    showAndClose();
    EXPECT_EQ(StaticEvents::SubscriberCount(), once);
}

TEST_F(SpecialOfferPopupTest, AnOfferPricedInMoneyShowsAsNotForSale) {
    // Set on the first cost before Show, so the element is built for an offer that costs money.
    // The note that it is not for sale then takes the place of the cost button, and exactly one of
    // the two is active.
    offer->content.contentTiers.front().costs.front().realMoneyProductId = "grix.offer.test";
    Popup().Show(Offer(), nullptr, "", {}, {}, false, false, true);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    StoreSpecialOffer& element = Popup().GetSpecialOfferSection();
    EXPECT_FALSE(element.IsForSale());
    EXPECT_TRUE(element.notForSale->GetNode().IsActive());
    EXPECT_FALSE(element.costButton->GetNode().IsActive());
    EXPECT_FALSE(Required(Popup().closeButtonRoot.Get()).IsActive()) << "the opener asked for no close button";

    TestInput::PressKey(engine::KeyCode::C);
    Step();
    EXPECT_TRUE(Popup().IsOpen()) << "the developers' unlock key is not a player's";
}

TEST_F(SpecialOfferPopupTest, AProductWithoutAnOfferPopupLookIsNotShown) {
    const std::shared_ptr<const Product> gold = progression.Content().GetProduct("product_gold_1", true);
    int backs = 0;
    // Announced before Show, because the error is logged during that call. The popup stays shut,
    // yet the callback runs once, so an opener that waits for it is not left hanging.
    TestLog::ExpectError("Failed to find visualization for product_gold_1 in display location OfferPopup");
    Popup().Show(gold, nullptr, "", [&backs] { ++backs; }, {}, false, true, true);
    Step();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(backs, 1) << "the opener is told at once";
}

TEST_F(SpecialOfferPopupTest, ALockedOfferTellsWhatOpensItAndHasNoBuyArea) {
    struct Case {
        int minHeroLevel;
        int maxEnergy;
        std::string text;
    };
    // A zero leaves that condition out of the text: {12, 0} names only the hero level and {0, 1}
    // only the energy, where a setting of 1 reads as 2.
    const Case cases[] = {
        {12, 0, "Unlocks at hero level 12"},
        {0, 1, "Unlocks at 2\u222C of maximum energy"},
    };
    StoreSpecialOffer& element = Popup().GetSpecialOfferSection();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.text);
        // Emplace puts a fresh lock in place of the previous one, so the hero level 12 of the
        // first case does not carry over into the second.
        LockConfig& lock = offer->availabilityLock.emplace();
        lock.minHeroLevel = entry.minHeroLevel;
        lock.maxEnergy = entry.maxEnergy;
        ASSERT_TRUE(element.Show(nullptr, Offer(), "OfferPopup", ProductState::NotActivated, {}, true, "", "", true));
        Step();
        EXPECT_TRUE(Required(element.progressLockGroup.Get()).IsActive());
        EXPECT_EQ(Required(element.progressLockText.Get()).Text(), entry.text);
        EXPECT_FALSE(Required(element.buttons.Get()).GetNode().IsActive()) << "nothing to buy yet";
    }

    // The same element is shown once more without a lock. It has to undo what the locked showings
    // did, hiding the lock group and bringing the buy area back, because elements are reused from
    // one product to the next.
    offer->availabilityLock.reset();
    ASSERT_TRUE(element.Show(nullptr, Offer(), "OfferPopup", ProductState::Active, {}, true, "", "", true));
    Step();
    EXPECT_FALSE(Required(element.progressLockGroup.Get()).IsActive());
    EXPECT_TRUE(Required(element.buttons.Get()).GetNode().IsActive());
}

TEST_F(SpecialOfferPopupTest, AnOfferThatSellsOutWhileShownSaysSoAndCannotBeBoughtAgain) {
    Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
    StepSeconds(2);
    // Shown again as a store section shows it, without following a pending purchase.
    StoreSpecialOffer& element = Popup().GetSpecialOfferSection();
    ASSERT_TRUE(element.Show(nullptr, Offer(), "OfferPopup", ProductState::Active, {}, false, "", "", true));
    Step();
    SpecialOfferButtons& area = Required(element.buttons.Get());
    EXPECT_FALSE(Required(area.outOfStock.Get()).IsActive());
    EXPECT_TRUE(element.costButton->button->IsInteractable());
    EXPECT_EQ(area.GetPurchaseCostAmount().amount, 40);

    // Writes the one allowed activation straight into the player's data, with no purchase and no
    // new call to Show. The element has to notice by itself, and a single frame is enough for it.
    progression.Player().store.GetOrAddProductProgression(Offer())->SetNumActivations(1);
    Step();
    EXPECT_TRUE(Required(area.outOfStock.Get()).IsActive());
    EXPECT_FALSE(element.costButton->button->IsInteractable());
}

TEST_F(SpecialOfferPopupTest, AnOfferWhoseTimeRunsOutWhileShownShowsAsEndedWithoutItsBuyArea) {
    Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
    StepSeconds(2);
    StoreSpecialOffer& element = Popup().GetSpecialOfferSection();
    // Held as a reference from before the end of the slot and checked through its hierarchy, so
    // the buy area also counts as hidden when a parent of it is switched off.
    Node& buyArea = Required(element.buttons.Get()).GetNode();
    ASSERT_TRUE(buyArea.IsActiveInHierarchy());
    ASSERT_TRUE(element.costButton->button->IsInteractable());

    // Its time slot ends tomorrow; the popup is still open then.
    engine::DeviceClock::Advance(TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1));
    StepSeconds(1.5f);
    EXPECT_TRUE(Popup().IsOpen());
    EXPECT_FALSE(buyArea.IsActiveInHierarchy()) << "an ended offer cannot be bought";
    EXPECT_NE(element.GetLayoutTemplate(), nullptr) << "it still shows what it was";
    StepSeconds(3);
    EXPECT_FALSE(buyArea.IsActiveInHierarchy()) << "the popup's own wait does not bring the buy area back";
    EXPECT_EQ(Purchases(), 0);
}

TEST(ProductItem, EqualEntriesMergeInTheOrderOfTheirFirstAppearance) {
    ItemConfig gold;
    gold.id = "gold";
    ItemConfig gems;
    gems.id = "gems";
    const LootItem fiveGems{.item = &gems, .probability = 1, .min = 5, .max = 5};
    LootItem rareGems = fiveGems;
    rareGems.probability = 0.5f;
    // Seven entries become four. The three gold entries give 5 + 5 + 5 = 15 in the first place,
    // the gems with chance 1 and with chance 0.5 stay in two places, and the experience gives 40 +
    // 60 = 100 in the last.
    std::vector<ProductItem> items = {
        ProductItem::FromItemAmount({&gold, 5}),
        ProductItem::FromLootItem(fiveGems, 0),
        ProductItem::FromItemAmount({&gold, 5}),
        ProductItem::FromLootItem(rareGems, 0),
        ProductItem::FromItemAmount({&gold, 5}),
        ProductItem::FromSpecialItem(ProductItem::SpecialItemType::ExperiencePoints, 40),
        ProductItem::FromSpecialItem(ProductItem::SpecialItemType::ExperiencePoints, 60),
    };
    ProductItem::Merge(items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].itemAmountConfig->amount, 15);
    EXPECT_EQ(items[1].lootItem->probability, 1) << "loot of another chance stays apart";
    EXPECT_EQ(items[2].lootItem->probability, 0.5f);
    EXPECT_EQ(items[3].specialItemTypeAmount, 100);

    LootItemType stones{.probability = 1, .min = 1, .max = 2};
    ProductItem merged;
    // Being equal is not enough to merge: two identical entries that name only an item type are
    // refused, and the call reports it by returning false.
    EXPECT_FALSE(ProductItem::Merge(ProductItem::FromItemType(ItemType::CreatureStone, stones),
                                    ProductItem::FromItemType(ItemType::CreatureStone, stones), merged));
}

TEST_F(SpecialOfferPopupTest, TheOfferShowsWhatItGivesAndNamesIt) {
    Popup().Show(Offer(), nullptr, "", {}, {}, false, true, false);
    Step();
    SpecialOfferLayoutTemplate& layout = Required(Popup().GetSpecialOfferSection().GetLayoutTemplate());
    OfferItemsSection& items = Required(layout.offerItemsSection.Get());
    EXPECT_TRUE(items.GetNode().IsActive());
    ASSERT_EQ(items.RewardContainers().size(), 1u) << "the one item of the offer";
    EXPECT_TRUE(Required(items.featuredItemRoot.Get()).IsActive()) << "a single item is featured large";

    const std::string text = ProductItem::FromItemAmount({progression.Content().standardItems.goldItem, 1000})
                                 .ToString(nullptr, progression.Content());
    // Checks only the end of the text, since the item's name in front of it comes from the
    // content.
    EXPECT_TRUE(text.ends_with(" x1000")) << text;
}

TEST_F(SpecialOfferPopupTest, TheDraftWidgetPagesThroughItsColumnsAndPausesAfterATap) {
    const MenuSetup& setup = menus->Menus().menuSetup;
    auto* widget = RenderUtil::InstantiateBlueprint<SpecialOfferDraftChestWidget>(setup.draftChestWidget.Get(),
                                                                                  &menus->SafeCanvas());
    ASSERT_NE(widget, nullptr);
    const Item* gold = progression.Content().standardItems.goldItem->GetItemAsset();
    // Three equal columns of two items each. The two children counted below are thus the items of
    // the current column alone, not all six.
    const std::vector<DraftColumn> drafts(3, DraftColumn{{ItemAmount(gold, 10), true}, {ItemAmount(gold, 5), false}});
    widget->Setup(drafts, true, false, setup, "");
    EXPECT_TRUE(Required(widget->multiDraftContent.Get()).IsActive());
    EXPECT_EQ(widget->CurrentDraft(), 0);
    EXPECT_EQ(widget->itemsRoot->ChildCount(), 2);

    widget->OnLeftButton();
    EXPECT_EQ(widget->CurrentDraft(), 2) << "before the first comes the last";
    EXPECT_TRUE(widget->IsInterrupted());
    StepSeconds(5);
    EXPECT_EQ(widget->CurrentDraft(), 2) << "a tap pauses the paging";
    // The steps add up to 11 seconds since the tap. The pause of ten is over, but the two seconds
    // until the next page are not, so the third column still shows.
    StepSeconds(6);
    EXPECT_FALSE(widget->IsInterrupted()) << "ten seconds after the tap";
    EXPECT_EQ(widget->CurrentDraft(), 2);
    // Now 12.5 seconds since the tap, past 10 + 2. Paging on from column 2, the last, leads round
    // to column 0.
    StepSeconds(1.5f);
    EXPECT_EQ(widget->CurrentDraft(), 0) << "and two seconds later it pages on by itself";

    // Setting up the same widget again starts it at column 0, although it had paged before. With
    // one column the next is the same one, so the right button changes nothing.
    widget->Setup({drafts.front()}, true, false, setup, "");
    EXPECT_FALSE(Required(widget->multiDraftContent.Get()).IsActive()) << "one column has no arrows";
    widget->OnRightButton();
    EXPECT_EQ(widget->CurrentDraft(), 0);
}

TEST_F(SpecialOfferPopupTest, PlaceholdersThatComeIntoViewTogetherMakeTheirElementsOneAFrame) {
    // The popup's element serves as the template that the placeholders copy.
    StoreSpecialOffer& blueprint = Popup().GetSpecialOfferSection();
    std::vector<StoreSpecialOfferPlaceholder*> holders;
    for (int index = 0; index < 3; ++index) {
        Node& node = Node::Create("Placeholder" + std::to_string(index), &menus->SafeCanvas());
        StoreSpecialOfferPlaceholder& holder = node.AddComponent<StoreSpecialOfferPlaceholder>();
        holder.elementContainer = &Node::Create("Container", &node);
        holder.Init(nullptr, blueprint, &menus->Menus(), Offer());
        holder.Show(nullptr, Offer(), "OfferPopup", ProductState::Active, {}, false, "", "", true);
        holders.push_back(&holder);
    }
    for (StoreSpecialOfferPlaceholder* holder : holders) {
        // Coming into view only puts a placeholder in the queue. With no frame between the three
        // calls, all of them are still waiting at the check below.
        holder->HandleOnCullableElementBecameVisible();
    }
    EXPECT_EQ(StoreSpecialOfferPlaceholder::InitQueue(), 3);
    holders[1]->HandleOnCullableElementBecameInvisible();
    EXPECT_EQ(StoreSpecialOfferPlaceholder::InitQueue(), 2) << "one scrolled away before its turn leaves the queue";

    const auto shown = [&holders] {
        int count = 0;
        for (StoreSpecialOfferPlaceholder* holder : holders) {
            // Counts only elements that are both made and active. The null check has to come
            // first, as a placeholder that has not had its turn has no element to ask.
            count += holder->Instance() != nullptr && holder->Instance()->GetNode().IsActive() ? 1 : 0;
        }
        return count;
    };
    Step();
    EXPECT_EQ(shown(), 1);
    Step();
    EXPECT_EQ(shown(), 2) << "the next one a frame later";
    EXPECT_EQ(holders[1]->Instance(), nullptr);
    Step();
    // The queue is shared by all placeholders and outlives this test. It has to be empty before
    // the nodes go, or the next test would start with requests left over from here.
    Step();
    EXPECT_EQ(StoreSpecialOfferPlaceholder::InitQueue(), 0);
    for (StoreSpecialOfferPlaceholder* holder : holders) {
        holder->GetNode().Destroy();
    }
}

TEST_F(SpecialOfferPopupTest, AStillListMakesTheElementsWithinThreeScreensAheadOneAFrameAndGivesThemBackFarAway) {
    StoreSpecialOffer& blueprint = Popup().GetSpecialOfferSection();
    // Anchors both corners to the middle of the parent, so the size given is the real size and y
    // is the distance from the parent's centre, negative below it.
    const auto place = [](Node& node, float y, float height) {
        RectTransform& rect = node.GetOrAddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({100, height});
        rect.SetAnchoredPosition({0, y});
    };
    // A view 100 high; the placeholders lie in it, 0.9, 1.9 and 4.4 of its heights below it.
    Node& view = Node::Create("View", &menus->SafeCanvas());
    place(view, 0, 100);
    Node& content = Node::Create("Content", &view);
    place(content, 0, 100);
    auto& list = view.AddComponent<engine::ScrollView>();
    std::vector<StoreSpecialOfferPlaceholder*> holders;
    // The view reaches from -50 to 50 and a placeholder 20 high has its top edge 10 above its
    // centre. At -150 the edge lies at -140, 90 below the view or 0.9 of its height; -250 gives
    // 190 or 1.9, and -500 gives 440 or 4.4.
    for (const float y : {0.0f, -150.0f, -250.0f, -500.0f}) {
        Node& node = Node::Create("Placeholder", &content);
        place(node, y, 20);
        StoreSpecialOfferPlaceholder& holder = node.AddComponent<StoreSpecialOfferPlaceholder>();
        holder.elementContainer = &Node::Create("Container", &node);
        holder.Init(nullptr, blueprint, &menus->Menus(), Offer());
        holder.Show(nullptr, Offer(), "OfferPopup", ProductState::Active, {}, false, "", "", true);
        holders.push_back(&holder);
    }
    // Looks only at whether an element exists, not at whether it is active, because one made ahead
    // of the view stays inactive.
    const auto made = [&holders] {
        std::vector<bool> each;
        for (StoreSpecialOfferPlaceholder* holder : holders) {
            each.push_back(holder->Instance() != nullptr);
        }
        return each;
    };

    StoreScrollAhead ahead;
    ahead.Step(&list);
    EXPECT_EQ(made(), (std::vector<bool>(4, false))) << "nothing in the frame that opens the list";
    // A frame has to pass between calls for the work to go on: the call before this Step makes
    // nothing, and a second call without a Step in between adds nothing either.
    Step();
    ahead.Step(&list);
    EXPECT_EQ(made(), (std::vector<bool>{false, true, false, false}))
        << "the nearest within a screen first; the one in view is its culler's";
    ahead.Step(&list);
    EXPECT_EQ(made(), (std::vector<bool>{false, true, false, false})) << "nothing while it waits to be set up";
    EXPECT_FALSE(holders[1]->IsSetUp()) << "set up a frame later";
    Step();
    EXPECT_TRUE(holders[1]->IsSetUp());
    EXPECT_FALSE(Required(holders[1]->Instance()).GetNode().IsActive()) << "it waits out of sight, inactive";
    holders[1]->OnSetVisible(false);
    EXPECT_NE(holders[1]->Instance(), nullptr) << "told again that it is out of view, as a list shown again tells, it "
                                                  "keeps its element";
    ahead.Step(&list);
    EXPECT_EQ(made(), (std::vector<bool>{false, true, true, false})) << "standing still, up to three screens ahead";
    // Five more frames would be time enough to make another element, so the last placeholder, 4.4
    // heights away, is left out for its distance and not for want of a turn.
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        ahead.Step(&list);
    }
    EXPECT_EQ(made(), (std::vector<bool>{false, true, true, false}));

    holders[1]->HandleOnCullableElementBecameVisible();
    EXPECT_TRUE(Required(holders[1]->Instance()).GetNode().IsActive()) << "in view, it shows at once";
    EXPECT_FALSE(holders[1]->IsPreparedAhead()) << "and is its culler's again";
    // Moves everything up by 700. The third placeholder is now at 450 with its bottom edge at 440,
    // 390 above the view or 3.9 heights, so its element goes back. The second is even farther, 4.9
    // heights, but was seen and keeps its element. The fourth, now 1.4 heights away, gets none in
    // this step.
    content.GetRect().SetAnchoredPosition({0, 700});
    ahead.Step(&list);
    EXPECT_EQ(made(), (std::vector<bool>{false, true, false, false}))
        << "one made ahead that lies more than three screens away goes back; one seen stays until it leaves the view";
    for (Node* node : {&view}) {
        // The content and all four placeholders hang below the view, so removing this one node
        // clears the whole list from the canvas.
        node->Destroy();
    }
}

}  // namespace
}  // namespace grix
