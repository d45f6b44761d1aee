#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/store/Product.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreFreeChest.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSectionStrategies.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/store/screens/StoreSpecialOfferPlaceholder.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/ScreenSizes.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/client/SharedRedDots.h"
#include "support/client/TouchDrag.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ZTInput.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/tabs/TabButtonBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// The element of a product in a section of the store. An element is made once its tab scrolls it into view, which
/// the menus' canvas of these tests, having no size, never does: the placeholder is told that it is in view.
StoreSpecialOffer& ShowOfferElement(StoreMenu& store, StoreSection& section,
                                    const std::shared_ptr<const Product>& product) {
    store.FocusOnProduct(product, false);
    Required(section.GetOfferIfPossible(product)).SetAlwaysVisible(true);
    for (int frame = 0; frame < 60 && section.GetStoreSpecialOfferIfPossible(product) == nullptr; ++frame) {
        Step();
    }
    return Required(section.GetStoreSpecialOfferIfPossible(product));
}

/// A milestone offer of the back end with its one tier, shown in the offer popup and among the store's offers (each
/// by the product's own look there), as the device receives it.
struct MilestoneOffer {
    std::string id;
    std::string trigger;
    std::string productExtra;  ///< further fields of the product, each ending in a comma
    int diamonds = 0;
    std::string rewardItems;  ///< the reward's items, as the members of a JSON object
    std::string tierExtra;    ///< further fields of the tier, each ending in a comma
    int popupPriority = 0;
    int storePriority = 0;
    DateTime start;
    DateTime end;
};

std::shared_ptr<const Product> AddMilestoneOffer(TestProgression& progression, const MilestoneOffer& offer) {
    const std::string dto = fmt::format(
        R"({{"productId":"{0}","trackingOfferId":"{0}","uniqueOfferId":"{0}_{1}","product":{{"name":"term:products/{0}",)"
        R"("type":"MilestoneOffer","triggerType":"{3}","purchaseCooldown":{{"maxActivations":1}},{4})"
        R"("activeTimeSlot":{{"start":"{1}","end":"{2}"}},"contentTiers":[{{)"
        R"("cost":{{"costs":{{"currency_diamonds":{5}}}}},"reward":{{"items":{{{6}}}}},{7})"
        R"("presentations":[)"
        R"({{"productPlacementId":"placement_offer_popup","productVisualizationId":"viz_{8}","priority":{9}}},)"
        R"({{"productPlacementId":"placement_store_offers","productVisualizationId":"viz_{8}_store",)"
        R"("priority":{10}}}]}}]}}}})",
        offer.id, offer.start.ToUnixMilliseconds(), offer.end.ToUnixMilliseconds(), offer.trigger, offer.productExtra,
        offer.diamonds, offer.rewardItems, offer.tierExtra, offer.id.substr(std::string("product_").size()),
        offer.popupPriority, offer.storePriority);
    StoreProgressionData& store = progression.Player().store;
    const std::vector<DynamicProductDto> offers{FromJson<DynamicProductDto>(dto)};
    store.AddOrUpdateDynamicProducts(&offers);
    return store.GetProduct(offer.id);
}

/// The store of a running client over the sample game, opened by the shell's store button.
class StoreMenuTest : public testing::Test {
protected:
    static constexpr int kTooFewGems = 10;

    StoreMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make());
        shell = &Required(menus->Menus().WorldMenu());
        Items().ConsumeAll(Gems());
        Items().AddItem(Gems(), 500);
    }

    ItemProgressionData& Items() { return progression.Player().items; }
    const ItemConfig* Gems() { return progression.Content().standardItems.hcItem; }
    StoreMenu& Store() { return Required(menus->Menus().GetStoreMenu(false)); }

    /// Presses the buy button of the product's element, which opens the purchase popup.
    PurchasePopup& PressBuy(const std::string& location, const std::shared_ptr<const Product>& product) {
        StoreSpecialOffer& element = ShowOfferElement(Store(), Required(Store().GetSection(location)), product);
        Required(element.costButton->button.Get()).onClick();
        Step();
        return Required(menus->Menus().GetPurchasePopup(false));
    }

    /// The back end's offer of the week from that Monday on, as the device receives it.
    std::shared_ptr<const Product> AddWeeklyOffer(DateTime monday) {
        return AddMilestoneOffer(progression, {.id = "product_offer_weekly",
                                               .trigger = "Milestone",
                                               .diamonds = 200,
                                               .rewardItems = R"("currency_gold":{"min":10000})",
                                               .popupPriority = 3,
                                               .storePriority = 9,
                                               .start = monday,
                                               .end = monday.AddDays(7)});
    }

    void Open() {
        shell->Show(nullptr);
        shell->ShowStore({}, true);
        StepSeconds(0.5f);
    }
    /// Opens the store with too few gems for the first chest and confirms its purchase in the purchase popup, which
    /// then asks for the gems that are missing.
    PurchasePopup& BuyTheChestWithTooFewGems() {
        Items().ConsumeAll(Gems());
        Items().AddItem(Gems(), kTooFewGems);
        Open();
        PurchasePopup& popup = PressBuy("StoreChests", progression.Content().GetProduct("product_chest_1", true));
        popup.OnPurchase();
        Step();
        return popup;
    }
    std::vector<std::string> TabIds() {
        std::vector<std::string> ids;
        for (const StoreTabConfig& tab : Store().GetTabConfigs()) {
            ids.push_back(tab.tabId);
        }
        return ids;
    }
    /// The id of the tab whose view shows.
    std::string ShownTab() {
        std::string shown;
        for (const auto& [id, tab] : Store().GetTabVisuals()) {
            if (tab.scrollRect && tab.scrollRect->GetNode().IsActiveInHierarchy()) {
                EXPECT_TRUE(shown.empty()) << "one tab shows at a time";
                shown = id;
            }
        }
        return shown;
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    WorldMenu* shell = nullptr;
};

TEST_F(StoreMenuTest, TheStoreButtonOpensTheLayoutsTabsWithTheirSectionsAndBackGoesToTheMap) {
    // A player past the collection tutorial, which keeps the store closed.
    progression.progression->ftueProgression->SetCollectionTutorialCompleted();
    shell->Show(nullptr);
    Step();
    // What the store button does once the store is unlocked.
    shell->ShowStoreDelayed({});
    StepSeconds(0.5f);

    StoreMenu* store = menus->Menus().GetStoreMenu(false);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->IsOpen());
    EXPECT_TRUE(menus->Menus().MainNavigationMenus()->IsInStore());
    EXPECT_EQ(TabIds(), (std::vector<std::string>{"tab_offers", "tab_chests", "tab_currency"}))
        << "the conversion tab waits for a conversion currency";
    EXPECT_EQ(ShownTab(), "tab_offers");
    StoreSection* chests = store->GetSection("StoreChests");
    ASSERT_NE(chests, nullptr);
    EXPECT_FALSE(chests->Elements().empty());

    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_FALSE(store->IsOpen());
    EXPECT_TRUE(shell->IsOnMap());
}

TEST_F(StoreMenuTest, ShowingTheStoreAgainKeepsItsTabButtonsAndElementsUntilTheTabsChange) {
    Open();
    const std::vector<TextToggle*> buttons = Store().tabButtonBar->MidToggles();
    ASSERT_EQ(buttons.size(), 1u) << "three tabs: one between the first and the last";
    const auto tiles = [this] {
        std::vector<IStoreSpecialOffer*> shown;
        for (const auto& [key, used] : Required(Store().GetSection("StoreChests")).Elements()) {
            shown.push_back(used.storeSpecialOfferInstance);
        }
        return shown;
    };
    const std::vector<IStoreSpecialOffer*> elements = tiles();
    ASSERT_FALSE(elements.empty());

    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    ASSERT_FALSE(Store().IsOpen());
    Open();
    ASSERT_TRUE(Store().IsOpen());
    EXPECT_EQ(Store().tabButtonBar->MidToggles(), buttons) << "the same tabs keep their buttons";
    EXPECT_EQ(tiles(), elements) << "and the same products their tiles";

    Items().AddItem(&Required(progression.Content().standardItems.conversionCurrency), 1);
    Store().Populate();
    EXPECT_EQ(Store().tabButtonBar->MidToggles().size(), 2u) << "a new tab sets the bar up again";
}

TEST_F(StoreMenuTest, ATabAddedInTheMiddleShowsItsOwnContents) {
    const ItemConfig* conversion = progression.Content().standardItems.conversionCurrency;
    ASSERT_NE(conversion, nullptr);
    Open();
    ASSERT_EQ(TabIds().size(), 3u);
    Store().ShowTab(2, false);
    EXPECT_EQ(ShownTab(), "tab_currency");

    Items().AddItem(conversion, 1);
    Store().Populate();
    const std::vector<std::string> ids = TabIds();
    ASSERT_EQ(ids, (std::vector<std::string>{"tab_offers", "tab_chests", "Conversion", "tab_currency"}))
        << "a unit of the conversion currency brings its tab, before the last";
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(ids[static_cast<size_t>(index)]);
        Store().ShowTab(index, false);
        EXPECT_EQ(ShownTab(), ids[static_cast<size_t>(index)]) << "tab views are found by id, not by age";
    }
}

TEST_F(StoreMenuTest, TheSpecialOfferViewedDateIsSetOnceInTwentyHours) {
    // Without the shell, whose button hint forgets the date while no special offer runs.
    FtueProgressionData& ftue = progression.Player().ftue;
    ftue.activeSpecialOfferViewedDate.reset();
    StoreMenu& store = Required(menus->Menus().GetStoreMenu());
    store.Show();
    Step();
    const DateTime first = Required(ftue.activeSpecialOfferViewedDate);

    struct Case {
        double hoursLater;
        bool setAgain;
    };
    for (const Case& c : {Case{19.0, false}, Case{20.5, true}}) {
        SCOPED_TRACE(c.hoursLater);
        store.Close();
        engine::DeviceClock::Set(first.AddHours(c.hoursLater));
        store.Show();
        Step();
        EXPECT_EQ(*ftue.activeSpecialOfferViewedDate == first, !c.setAgain);
        engine::DeviceClock::Set(first);
    }
}

TEST_F(StoreMenuTest, FocusOnAProductShowsItsTabAndAFocusOfTheConversionStoreOnlySwitchesTab) {
    Open();
    const std::shared_ptr<const Product> chest = progression.Content().GetProduct("product_chest_1", true);
    Store().FocusOnProductWhenActive(chest, false);
    EXPECT_EQ(ShownTab(), "tab_offers") << "the request waits for the next frame";
    StepSeconds(1.0f);
    EXPECT_EQ(ShownTab(), "tab_chests");

    Store().FocusOnDisplayLocation("Currency_Gold", true, true);
    EXPECT_EQ(ShownTab(), "tab_currency");
    std::string missing;
    Store().FocusOnDisplayLocation(missing, true, true);
    Store().FocusOnDisplayLocation(nullptr, true, true);
    EXPECT_EQ(ShownTab(), "tab_currency") << "an unknown location focuses nothing";
}

TEST_F(StoreMenuTest, AChestBoughtWithGemsThroughThePurchasePopupIsPaidOnce) {
    Open();
    const std::shared_ptr<const Product> chest = progression.Content().GetProduct("product_chest_1", true);
    PurchasePopup& popup = PressBuy("StoreChests", chest);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.GetProduct(), chest);
    EXPECT_TRUE(Store().GetViewSemaphore().IsLocked()) << "a second press waits until the popup has gone";

    popup.OnPurchase();
    EXPECT_FALSE(popup.IsOpen()) << "the purchase closes the popup";
    const StoreSpecialOffer& element =
        Required(Required(Store().GetSection("StoreChests")).GetStoreSpecialOfferIfPossible(chest));
    EXPECT_FALSE(Required(element.costButton->button.Get()).IsInteractable()) << "dark while the purchase runs";
    EXPECT_FALSE(Store().IsPurchaseComplete());
    EXPECT_TRUE(Store().GetPurchaseStatusView().IsShowing()) << "the store's status view follows the purchase";
    progression.services.Run([this] { return Store().IsPurchaseComplete(); });
    EXPECT_EQ(Items().GetAmountOf(Gems()), 400) << "the chest is paid with gems, once";
    EXPECT_FALSE(Store().GetViewSemaphore().IsLocked());

    StepSeconds(3.0f);
    EXPECT_EQ(Items().GetAmountOf(Gems()), 400);
    EXPECT_TRUE(Store().IsOpen());
}

TEST_F(StoreMenuTest, BackingOutOfTheMissingGemsFlowLeavesTheStoreFreeToLeave) {
    PurchasePopup& popup = BuyTheChestWithTooFewGems();
    NotEnoughDiamondsPopup& missing = Required(menus->Menus().GetNotEnoughDiamondsPopup(false));
    ASSERT_TRUE(missing.IsOpen());
    missing.OnBackButtonPressed();
    StepSeconds(0.5f);
    EXPECT_TRUE(Store().IsPurchaseComplete()) << "no purchase started";
    EXPECT_EQ(Items().GetAmountOf(Gems()), kTooFewGems);

    popup.Back(false);
    StepSeconds(0.5f);
    EXPECT_FALSE(Store().GetViewSemaphore().IsLocked()) << "the popup's back frees the next press";
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_FALSE(Store().IsOpen()) << "the back key leaves the store";
}

TEST_F(StoreMenuTest, AfterTheGemStoreIsLeftTheChestCanBeBoughtAgain) {
    PurchasePopup& popup = BuyTheChestWithTooFewGems();
    Required(menus->Menus().GetNotEnoughDiamondsPopup(false)).OnGoToShopButtonPressed();
    StepSeconds(0.5f);
    MultiOfferPopup& gemStore = Required(menus->Menus().GetDiamondStorePopup(false));
    ASSERT_TRUE(gemStore.IsOpen());
    gemStore.Back();
    StepSeconds(0.5f);
    ASSERT_TRUE(popup.IsOpen()) << "the purchase popup waits under the gem store";
    popup.Back(false);
    StepSeconds(0.5f);
    const std::shared_ptr<const Product> chest = progression.Content().GetProduct("product_chest_1", true);
    StoreSection& section = Required(Store().GetSection("StoreChests"));
    StoreSpecialOffer& element = Required(section.GetStoreSpecialOfferIfPossible(chest));
    EXPECT_TRUE(Required(element.costButton->button.Get()).IsInteractable()) << "the chest's buy button is lit again";
    Required(element.costButton->button.Get()).onClick();
    Step();
    EXPECT_TRUE(popup.IsOpen()) << "a tap on it opens the purchase popup again";
}

TEST_F(StoreMenuTest, TheDevelopersTenChestsNeedADeveloperBuildWithCheats) {
    Open();
    const int gems = Items().GetAmountOf(Gems());
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = true});
    TestInput::PressKey(engine::KeyCode::Space);
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = false});
    StepSeconds(0.5f);
    EXPECT_EQ(Items().GetAmountOf(Gems()), gems) << "cheats are off";
    EXPECT_TRUE(Store().IsPurchaseComplete());
}

TEST_F(StoreMenuTest, UnlockedFreeChestsShowAndTheirButtonOpensOneFreeChest) {
    const auto freeChests = [this]() -> FreeChestsSectionStrategy* {
        for (auto& [id, tab] : Store().GetTabVisuals()) {
            for (const auto& section : tab.sectionVisuals) {
                if (auto* strategy = dynamic_cast<FreeChestsSectionStrategy*>(section.strategy.get())) {
                    return strategy;
                }
            }
        }
        return nullptr;
    };
    // The third creature unlocks the free chests.
    const UnitTypeConfig* third = progression.Content().standardUnits.thirdUnit;
    if (!progression.Player().units.HasCollectedUnit(third)) {
        progression.Player().units.AddUnit(third, false, false);
    }
    Open();
    ASSERT_NE(freeChests(), nullptr) << "the layout's free-chests section has its strategy";
    StoreFreeChest& chests = Required(Required(freeChests()).GetSection());
    const std::shared_ptr<const Product> product = chests.GetProduct();
    ASSERT_NE(product, nullptr);
    const auto stored = [this, &product] {
        return progression.Player().store.GetNumCurrentBufferedActivations(product.get(), TimeManager::ServerTimeUtc());
    };
    const int stock = stored();
    ASSERT_GT(stock, 0);

    chests.Button_OnClick();
    EXPECT_TRUE(Store().GetPurchaseStatusView().IsShowing()) << "the store's status view follows the opening";
    progression.services.Run([this] { return Store().IsPurchaseComplete(); });
    EXPECT_EQ(stored(), stock - 1) << "one free chest was opened";

    // The sample stores one chest: once its loot has been tapped through and the store is back, the element waits
    // for the next with its clock and Open off.
    ASSERT_EQ(stored(), 0);
    for (int frame = 0; frame < 900 && !Store().GetNode().IsActive(); ++frame) {
        Step();
        if (LootOpeningMenu* opening = menus->Menus().GetLootOpeningMenu(false);
            opening != nullptr && opening->IsOpen() && frame % 20 == 19) {
            opening->OnUserTap();
        }
    }
    ASSERT_TRUE(Store().GetNode().IsActive()) << "the store is back";
    Store().ShowTab(1, false);
    StepSeconds(0.5f);
    ASSERT_TRUE(chests.GetNode().IsActiveInHierarchy()) << "on the chests' tab";
    const engine::Button& open = Required(chests.openButton->button.Get());
    EXPECT_EQ(Required(chests.chestCountText.Get()).Text(), "0/1");
    EXPECT_FALSE(open.IsInteractable()) << "no chest is stored";
    EXPECT_FALSE(Required(chests.availableRoot.Get()).IsActive());
    EXPECT_TRUE(Required(chests.outOfStockRoot.Get()).IsActive());
    EXPECT_TRUE(Required(chests.chestsGroups.front().cooldownGroup.Get()).IsActive()) << "the clock to the next";
}

/// A store left open as a timed offer's days begin rebuilds its offers then; the offer must still be unlocked by its
/// trigger (here the timed popup, which waits a day after the last milestone offer), so it is not shown on sale yet.
TEST_F(StoreMenuTest, AnOfferWhoseDaysBeginWhileTheStoreIsOpenWaitsForItsUnlock) {
    const std::shared_ptr<const Product> offer = AddWeeklyOffer(DateTime(2030, 5, 6));
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->activeTimeSlot.has_value());
    engine::DeviceClock::Set(offer->activeTimeSlot->start.AddHours(-1));
    ASSERT_TRUE(
        progression.Player().store.UnlockProduct(progression.Content().GetProduct("product_offer_world1_cleared", true),
                                                 "trigger_world1_cleared", TimeManager::ServerTimeUtc(), true));
    progression.Player().hero.level = progression.Content().offerTimedFallbackTriggerMinHeroLevel;
    const auto shownInStore = [this, &offer] {
        StoreSection* section = Store().GetSection("StoreOffers");
        return section != nullptr && section->GetOfferIfPossible(offer) != nullptr;
    };

    Open();
    ASSERT_FALSE(shownInStore()) << "before its days";
    engine::DeviceClock::Set(offer->activeTimeSlot->start.AddMinutes(5));
    StepSeconds(0.5f);
    EXPECT_FALSE(progression.Player().store.IsProductUnlocked(offer.get()));
    EXPECT_FALSE(shownInStore()) << "its days began, but nothing has unlocked it";
}

/// The back end's timed offer, the week's: in its days, a hero of some standing who has had no milestone offer for a
/// day meets it once as the store opens, and finds it among the store's offers; once its days are over it is gone from
/// both.
TEST_F(StoreMenuTest, TheTimedOfferPopsUpOnceInItsDaysAndIsGoneAfter) {
    const std::shared_ptr<const Product> offer = AddWeeklyOffer(DateTime(2030, 5, 6));
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->activeTimeSlot.has_value());
    // The hero cleared the first world days before, and had its offer then.
    engine::DeviceClock::Set(offer->activeTimeSlot->start.AddDays(-2));
    ASSERT_TRUE(
        progression.Player().store.UnlockProduct(progression.Content().GetProduct("product_offer_world1_cleared", true),
                                                 "trigger_world1_cleared", TimeManager::ServerTimeUtc(), true));
    engine::DeviceClock::Set(offer->activeTimeSlot->start.AddHours(12));
    progression.Player().hero.level = progression.Content().offerTimedFallbackTriggerMinHeroLevel;
    const auto shownInStore = [this, &offer] {
        StoreSection* section = Store().GetSection("StoreOffers");
        return section != nullptr && section->GetOfferIfPossible(offer) != nullptr;
    };

    Open();
    SpecialOfferPopup& popup = Required(menus->Menus().GetSpecialOfferPopup(false));
    ASSERT_TRUE(popup.IsOpen()) << "the store's timed offer";
    EXPECT_EQ(popup.GetProduct(), offer);
    EXPECT_TRUE(shownInStore()) << "in the store under it, which the popup's unlock has made again";
    popup.Back();
    StepSeconds(0.5f);
    shell->ToMap(false);
    StepSeconds(0.5f);
    Open();
    EXPECT_FALSE(popup.IsOpen()) << "once";
    EXPECT_TRUE(shownInStore());

    shell->ToMap(false);
    engine::DeviceClock::Set(offer->activeTimeSlot->end.AddHours(1));
    StepSeconds(0.5f);
    Open();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(shownInStore()) << "its days are over";
}

/// The store laid out on a phone's screen, its offers in the templates that the content names.
class StoreMenuOnScreenTest : public testing::Test {
protected:
    StoreMenuOnScreenTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        const Universe* universe = &BindToSampleLooks(progression.Content());
        progression.Test().settings.SetAlwaysReportOnline(true);
        menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{.universe = universe}, nullptr);
        // The placeholders take their offers once the tab's scroll view sees them on the screen.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        progression.Player().items.AddItem(progression.Content().standardItems.hcItem, 5000);
    }

    StoreMenu& Store() { return Required(menus->Menus().GetStoreMenu(false)); }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
};

/// The back end's offer of an hour after a first defeat, as the device receives it once the battle was lost there, and
/// as its popup on the map leaves it: unlocked, among the store's special offers.
std::shared_ptr<const Product> AddFirstDefeatOffer(TestProgression& progression) {
    const DateTime now = TimeManager::ServerTimeUtc();
    std::shared_ptr<const Product> product =
        AddMilestoneOffer(progression, {.id = "product_offer_first_defeat",
                                        .trigger = "Instant",
                                        .productExtra = R"("availableDuration":{"hours":1},)",
                                        .diamonds = 60,
                                        .rewardItems = R"("summon_shard_bear":{"min":15},"currency_gold":{"min":3000})",
                                        .tierExtra = R"("valueDisplay":2,)",
                                        .popupPriority = 20,
                                        .storePriority = 9,
                                        .start = now,
                                        .end = now.AddHours(24)});
    Require(product != nullptr, "the offer of a first defeat");
    progression.Player().store.UnlockProduct(product, "", now, true);
    return product;
}

TEST_F(StoreMenuOnScreenTest, AfterAPurchaseAndItsLootThePlayerIsBackWhereTheyBought) {
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    StepSeconds(0.5f);
    const int chestsTab = 1;
    Store().ShowTab(chestsTab, false);
    engine::ScrollView& view =
        *Required(Store().GetTabVisuals().Find(Store().GetTabConfigs()[chestsTab].tabId)).scrollRect;
    // The player has scrolled half way down the chests, which made the elements in view.
    view.SetVerticalPosition(0.5f);
    StepSeconds(1.0f);
    const float scrolled = view.Content().AnchoredPosition().y;
    StoreSection& section = Required(Store().GetSection("StoreChests"));
    StoreSpecialOffer* element = nullptr;
    for (const auto& [key, used] : section.Elements()) {
        if (element == nullptr) {
            element = section.GetStoreSpecialOfferIfPossible(key.product);
        }
    }
    ASSERT_NE(element, nullptr) << "a chest in view";

    // Its purchase comes back with what the chest gave, which shows in the store's place until the player has tapped
    // through it.
    auto bought = std::make_shared<RewardResult>();
    bought->inboxItemId = "bought_chest";
    bought->chestResult = std::make_shared<ChestResult>();
    bought->chestResult->chest = progression.Content().GetChest("chest_silver");
    bought->chestResult->rewardSize = 2;
    const std::vector<ItemAmountConfig> loot{ItemAmountConfig(progression.Content().standardItems.goldItem, 300)};
    bought->chestResult->containedLoot.emplace().items = loot;
    bought->everything.items = loot;
    Store().HandlePurchaseComplete(bought, std::nullopt, element->GetProduct(), element->GetPurchaseEffectLocator());
    bool steppedAside = false;
    for (int frame = 0; frame < 900 && !(steppedAside && Store().GetNode().IsActive()); ++frame) {
        Step();
        steppedAside = steppedAside || !Store().GetNode().IsActive();
        if (LootOpeningMenu* opening = menus->Menus().GetLootOpeningMenu(false);
            opening != nullptr && opening->IsOpen() && frame % 20 == 19) {
            opening->OnUserTap();
        }
    }
    ASSERT_TRUE(steppedAside) << "the loot was shown in the store's place";
    ASSERT_TRUE(Store().IsOpen());
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(view.Content().AnchoredPosition().y, scrolled);
}

// A new player's first store is turned to the free chests by its lesson: the chests' card stands whole under the tabs.
TEST_F(StoreMenuOnScreenTest, TheFreeChestsFocusedStandWholeInTheTabsView) {
    const UnitTypeConfig* third = progression.Content().standardUnits.thirdUnit;
    if (!progression.Player().units.HasCollectedUnit(third)) {
        progression.Player().units.AddUnit(third, false, false);
    }
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    StepSeconds(0.5f);
    Store().FocusOnProductGroup(StoreMenu::ProductGroup::FreeChest, false);
    StepSeconds(1.0f);

    const StoreFreeChest& chests = Required(Store().GetNode().GetComponentInChildren<StoreFreeChest>(false));
    engine::ScrollView* view = nullptr;
    for (const auto& [id, tab] : Store().GetTabVisuals()) {
        if (tab.scrollRect && tab.scrollRect->GetNode().IsActiveInHierarchy()) {
            view = tab.scrollRect.Get();
        }
    }
    ASSERT_NE(view, nullptr);
    const auto top = [](const Node& node) { return node.TransformPoint({0, node.GetRect().LocalRect().Max().y, 0}).y; };
    EXPECT_LE(top(chests.GetNode()), top(view->GetNode()) + 0.5f) << "the card's top is not under the tabs";
}

// A screen that sends the player to an offer, as the first defeat's offer on the map or a link to the store does, finds
// it whole in the list at a phone's size and a tablet's: its Buy, at the foot of an offer taller than two thirds of the
// list, stands in the list's view above the bottom bar, and a finger's tap there buys.
TEST_F(StoreMenuOnScreenTest, AnOfferFocusedStandsWholeDownToItsBuyAboveTheBottomBar) {
    const std::shared_ptr<const Product> offer = AddFirstDefeatOffer(progression);
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        engine::Screen::SetSize(width, height);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(
            {static_cast<float>(width), static_cast<float>(height)});
        shell.Show(nullptr);
        shell.ShowStore({}, true);
        StepSeconds(0.5f);
        Store().ShowTab(0, false);
        engine::ScrollView& view = *Required(Store().GetTabVisuals().Find(Store().GetTabConfigs()[0].tabId)).scrollRect;
        view.SetVerticalPosition(1);
        Step();

        Store().FocusOnProduct(offer, false);
        StepSeconds(2.0f);
        const StoreSpecialOffer& element =
            Required(Required(Store().GetSection("StoreOffers")).GetStoreSpecialOfferIfPossible(offer));
        const Node* buy = nullptr;
        for (const CostButton* button : element.GetNode().GetComponentsInChildren<CostButton>()) {
            if (buy == nullptr && button->GetNode().IsActiveInHierarchy()) {
                buy = &button->GetNode();
            }
        }
        ASSERT_NE(buy, nullptr) << "the offer's Buy";
        const Rect shown = ScreenRectOf(view.GetNode(), camera);
        const Rect bar = ScreenRectOf(Required(shell.GetNode().FindDescendant("BottomBar")), camera);
        const Rect card = ScreenRectOf(element.GetNode(), camera);
        const Rect button = ScreenRectOf(*buy, camera);
        // A tall offer, most of the list's view, whose foot the focus's own place would cut.
        ASSERT_GT(card.height, shown.height * 0.6f) << "an offer that the focus's own place would cut";
        // The screen's pixels count upwards from its foot.
        EXPECT_GE(button.y, shown.y - 0.5f) << "Buy is below the list's view";
        EXPECT_GE(button.y, bar.Max().y - 0.5f) << "Buy is under the bottom bar";
        EXPECT_LE(button.Max().y, shown.Max().y + 0.5f) << "Buy is above the list's view";
        EXPECT_LE(card.Max().y, shown.Max().y + 0.5f) << "the offer's top is above the list's view";

        TestInput::Click(button.Center());
        StepSeconds(0.5f);
        SpecialOfferPopup* popup = menus->Menus().GetSpecialOfferPopup(false);
        ASSERT_TRUE(popup != nullptr && popup->IsOpen()) << "the tap on Buy opens the offer";
        EXPECT_EQ(popup->GetProduct(), offer);
        popup->Back();
        StepSeconds(0.5f);
        shell.ToMap(false);
        StepSeconds(0.5f);
    }
    engine::Screen::SetSize(screenWidth, screenHeight);
}

// Each tab's list runs on under the bottom bar: scrolled to its end, its last button stands clear above the bar, where
// a player's tap reaches it.
TEST_F(StoreMenuOnScreenTest, EachTabsLastButtonScrollsClearOfTheBottomBar) {
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    StepSeconds(0.5f);
    const Rect bar = ScreenRectOf(Required(shell.GetNode().FindDescendant("BottomBar")), camera);
    for (size_t tab = 0; tab < Store().GetTabConfigs().size(); ++tab) {
        SCOPED_TRACE(Store().GetTabConfigs()[tab].tabId);
        Store().ShowTab(static_cast<int>(tab), false);
        StepSeconds(0.5f);
        engine::ScrollView& view =
            *Required(Store().GetTabVisuals().Find(Store().GetTabConfigs()[tab].tabId)).scrollRect;
        // Its rows take their height as they come into view, so the list is scrolled to its end until it stays there.
        for (int scroll = 0; scroll < 20 && (scroll == 0 || view.VerticalPosition() > 0.001f); ++scroll) {
            view.SetVerticalPosition(0);
            StepSeconds(0.25f);
        }
        ASSERT_LE(view.VerticalPosition(), 0.001f) << "the list stays at its end";
        // The list ends where the bar begins: no band of backdrop between them shows a line at its foot cut.
        EXPECT_NEAR(ScreenRectOf(view.GetNode(), camera).y, bar.Max().y, 0.5f);
        const Node* last = nullptr;
        for (const engine::Button* button : view.Content().GetNode().GetComponentsInChildren<engine::Button>()) {
            // The screen's pixels count upwards from its foot.
            if (button->GetNode().IsActiveInHierarchy() &&
                (last == nullptr || ScreenRectOf(button->GetNode(), camera).y < ScreenRectOf(*last, camera).y)) {
                last = &button->GetNode();
            }
        }
        ASSERT_NE(last, nullptr) << "a button in the tab";
        EXPECT_GE(ScreenRectOf(*last, camera).y, bar.Max().y - 0.5f) << last->Name() << " is under the bottom bar";
    }
}

// A focus asked as the store opens, while a section lower down has yet to take its height, lands on the section asked
// for: the list growing under the scroll does not leave the view at a share of the old height, the end of the new list.
TEST_F(StoreMenuOnScreenTest, AFocusLandsOnItsSectionThoughTheListGrowsUnderTheScroll) {
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    const std::string daily = "StoreDailyProducts";
    Store().FocusOnDisplayLocation(daily, true, false);
    StepSeconds(0.4f);

    engine::ScrollView* view = nullptr;
    Node* section = nullptr;
    for (const auto& [id, tab] : Store().GetTabVisuals()) {
        for (const StoreMenu::SectionVisual& visual : tab.sectionVisuals) {
            if (visual.productDisplayLocation == daily && visual.strategy != nullptr) {
                view = tab.scrollRect.Get();
                section = visual.strategy->GetSceneNodeToFocusOnIfPossible();
            }
        }
    }
    ASSERT_NE(view, nullptr);
    ASSERT_NE(section, nullptr);
    // The last section takes its height in the middle of the scroll.
    Node& late = Node::Create("LateSection", &view->Content().GetNode());
    late.AddComponent<RectTransform>();
    late.AddComponent<engine::LayoutElement>().SetPreferredHeight(6000);
    StepSeconds(2.0f);

    const auto bounds = [](const Node& node) {
        const Rect rect = node.GetRect().LocalRect();
        return std::pair(node.TransformPoint({0, rect.Min().y, 0}).y, node.TransformPoint({0, rect.Max().y, 0}).y);
    };
    const auto [viewBottom, viewTop] = bounds(view->GetNode());
    const auto [sectionBottom, sectionTop] = bounds(*section);
    EXPECT_LT(sectionTop, viewTop + 0.5f) << "the daily deals' top is above the view";
    EXPECT_GT(sectionTop, viewBottom) << "the daily deals are below the view";
    EXPECT_LT(sectionBottom, viewTop);
}

// The store shown again as it was, whether the player left it at once or after its offers had all appeared, makes no
// offer element, takes none from its pool or gives any back, and lays nothing out in its first frame: what an element
// still waited for when the store closed, it does in its turn once the store shows again.
TEST_F(StoreMenuOnScreenTest, ShownAgainUnchangedItMakesNoOfferElementAndLaysOutNothingInItsFirstFrame) {
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    using Placeholder = APlaceholderStoreSpecialOffer<StoreSpecialOffer>;
    // Every offer element of the store, in its list or in the pool, and the one that each placeholder holds.
    const auto elements = [this] {
        std::vector<std::pair<const StoreSpecialOffer*, const Node*>> found;
        for (const StoreSpecialOffer* offer : Store().GetNode().GetComponentsInChildren<StoreSpecialOffer>(true)) {
            found.emplace_back(offer, offer->GetNode().Parent());
        }
        return found;
    };
    // First a store made afresh and closed after its first frame, then one left open.
    for (const float openSeconds : {0.0f, 2.0f}) {
        SCOPED_TRACE(fmt::format("open for {} s", openSeconds));
        shell.ShowStore({}, true);
        Step();
        StepSeconds(openSeconds);
        Store().Close();
        StepSeconds(0.6f);
        const auto before = elements();
        ASSERT_FALSE(before.empty());

        shell.ShowStore({}, true);
        const std::uint64_t rebuilds = engine::Layout::RebuildCount();
        Step();
        EXPECT_EQ(engine::Layout::RebuildCount(), rebuilds) << "its first frame lays nothing out";
        EXPECT_EQ(elements(), before) << "the same elements, each where it was";
        StepSeconds(1.0f);
        EXPECT_EQ(Placeholder::InitQueue(), 0);
        for (const Placeholder* placeholder : Placeholder::Enabled()) {
            EXPECT_TRUE(placeholder->Instance() == nullptr || placeholder->IsSetUp() || placeholder->IsPreparedAhead())
                << "an element that waited when the store closed is set up once it shows again";
        }
        Store().Close();
        StepSeconds(0.6f);
    }
}

TEST_F(StoreMenuOnScreenTest, ABoughtDailyDealSaysSoldOutAndNoLongerWhatWasLeft) {
    progression.Player().items.AddItem(progression.Content().standardItems.goldItem, 5000);
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    StepSeconds(0.5f);
    const std::shared_ptr<const Product> dust = progression.Content().GetProduct("product_daily_dust", true);
    StoreSection& section = Required(Store().GetSection("StoreDailyProducts"));
    ShowOfferElement(Store(), section, dust);
    const auto tile = [&] { return &Required(section.GetStoreSpecialOfferIfPossible(dust)).GetNode(); };
    // Shown on the tile, while the loot of the purchase may still stand over the store.
    const auto shows = [&](const std::string& path) {
        for (const Node* node = tile()->FindDescendant(path); node != nullptr; node = node->Parent()) {
            if (!node->IsActive()) {
                return false;
            }
            if (node == tile()) {
                return true;
            }
        }
        return false;
    };
    const auto stock = [&] {
        return Required(Required(Required(tile()->FindDescendant("Stock")).Find("Text")).GetComponent<engine::Label>())
            .Text();
    };
    ASSERT_TRUE(shows("Stock"));
    EXPECT_EQ(stock(), "1 left");

    Required(Required(section.GetStoreSpecialOfferIfPossible(dust)).costButton->button.Get()).onClick();
    Step();
    Required(menus->Menus().GetPurchasePopup(false)).OnPurchase();
    progression.services.Run([this] { return Store().IsPurchaseComplete(); });
    StepSeconds(3.0f);

    EXPECT_TRUE(shows("OutOfStock"));
    EXPECT_FALSE(
        Required(Required(section.GetStoreSpecialOfferIfPossible(dust)).costButton->button.Get()).IsInteractable());
    EXPECT_FALSE(shows("Price")) << "no price for what is sold out";
    EXPECT_EQ(stock(), "0 left");
}

TEST_F(StoreMenuOnScreenTest, AnOffersTitleKeepsClearOfTheRedDotInItsCorner) {
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    StepSeconds(0.5f);
    const std::shared_ptr<const Product> dust = progression.Content().GetProduct("product_daily_dust", true);
    StoreSection& section = Required(Store().GetSection("StoreDailyProducts"));
    ShowOfferElement(Store(), section, dust);
    StepSeconds(0.5f);
    const Node& tile = Required(section.GetStoreSpecialOfferIfPossible(dust)).GetNode();
    const auto across = [](const Node& node) {
        const Rect rect = node.GetRect().LocalRect();
        return std::pair(node.TransformPoint({rect.Min().x, 0, 0}).x, node.TransformPoint({rect.Max().x, 0, 0}).x);
    };
    const auto [titleLeft, titleRight] = across(Required(tile.FindDescendant("Header")));
    const auto [dotLeft, dotRight] = across(Required(tile.FindDescendant("RedDot")));
    EXPECT_LE(titleRight, dotLeft + 0.5f);
    EXPECT_LT(titleLeft, titleRight);
}

TEST_F(StoreMenuOnScreenTest, TheOffersTabsBadgeOfTheWellClearsOnceItsPanelHasBeenInView) {
    SharedRedDots redDots(progression);
    progression.Player().ftue.SetStepCompleted(FtueStep::FreeChestTutorialStore);
    bool green = false;
    ASSERT_EQ(redDots.calculator.StoreTab("tab_offers", green), 1) << "a well never seen counts";

    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    StepSeconds(0.5f);
    Store().FocusOnDisplayLocation("Redeem_Mimirs_Well", true, false);
    const float seconds = static_cast<float>(progression.Content().hideRedDotOnMenuLinkPanelAfterMillis) / 1000;
    StepSeconds(seconds + 1);

    EXPECT_EQ(redDots.calculator.StoreTab("tab_offers", green), 0) << "seen in the store";
    // The tab's own badge counts again once the panel has been seen, not only at its next request.
    for (const RedDot* dot : Store().GetNode().GetComponentsInChildren<RedDot>(true)) {
        if (dot->location == RedDot::RedDotLocation::StoreTab) {
            EXPECT_FALSE(dot->IsShowingDot()) << dot->GetNode().Parent()->Name();
        }
    }
}

// The store's tabs are lists of sideways strips of offers, full width: a finger that drags up the list on a strip
// scrolls the list, which the strip hands the drag to, and leaves the strip where it was.
TEST_F(StoreMenuOnScreenTest, ADragUpTheTabThatStartsOnASidewaysStripScrollsTheTab) {
    const struct ForgetTouches {
        ~ForgetTouches() { ZTInput::Reset(); }
    } forgetTouches;
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    shell.Show(nullptr);
    shell.ShowStore({}, true);
    StepSeconds(1.0f);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    engine::ScrollView* tab = nullptr;
    for (const auto& [id, visuals] : Store().GetTabVisuals()) {
        if (visuals.scrollRect && visuals.scrollRect->GetNode().IsActiveInHierarchy()) {
            tab = visuals.scrollRect.Get();
        }
    }
    ASSERT_NE(tab, nullptr);
    const Rect view = ScreenRectOf(tab->GetNode(), camera);
    const engine::ScrollView* strip = nullptr;
    for (const engine::ScrollView* each : tab->Content().GetNode().GetComponentsInChildren<engine::ScrollView>()) {
        if (strip == nullptr && each->horizontal && !each->vertical && each->IsActiveAndEnabled()) {
            strip = each;
        }
    }
    ASSERT_NE(strip, nullptr) << "a sideways strip in the tab";
    // Scrolled until the strip's middle stands in the lower half of the view, so that a drag up stays within it.
    const auto middle = [&] { return ScreenRectOf(strip->GetNode(), camera).Center(); };
    for (float position = 1; position >= 0 && !(view.Contains(middle()) && middle().y < view.Center().y);
         position -= 0.02f) {
        tab->SetVerticalPosition(position);
        Step();
    }
    ASSERT_TRUE(view.Contains(middle()) && middle().y < view.Center().y);
    const float across = strip->HorizontalPosition();
    const float down = tab->VerticalPosition();

    // The screen's pixels count upwards from its foot.
    const Vector2 from = middle();
    TouchDrag::Drag(from, from + Vector2(0, view.height / 3));
    StepSeconds(1.0f);

    EXPECT_LT(tab->VerticalPosition(), down) << "the tab scrolled down to what was below";
    EXPECT_FLOAT_EQ(strip->HorizontalPosition(), across) << "the strip stayed where it was";
}

}  // namespace
}  // namespace grix
