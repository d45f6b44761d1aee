#include <stdexcept>
#include <vector>

#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/quests/screens/QuestNotifications.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/store/MultiOfferEvent.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// Gems and gold enough for most of the store, and a little of the conversion currency, which shows its tab.
void FillWallet(ScreenSampleContext& context) {
    ItemProgressionData& items = context.progression.userProgressionData.items;
    const standard::StandardItems& standard = context.content.standardItems;
    items.ConsumeAll(standard.hcItem);
    items.AddItem(standard.hcItem, 1200);
    items.ConsumeAll(standard.goldItem);
    items.AddItem(standard.goldItem, 25000);
    if (standard.conversionCurrency != nullptr && items.GetAmountOf(standard.conversionCurrency) == 0) {
        items.AddItem(standard.conversionCurrency, 40);
    }
}

/// Marks as seen the quest progress that the filled wallet made: a player who has bought the wallet's gold has seen
/// its quest toast long before opening the store, and here it would cover the store's title.
void DropQuestToasts(WorldMenu& shell) {
    QaClient::StepSeconds(QuestNotifications::kQueueDelay + QuestNotifications::kReleaseDelay);
    QuestNotifications& toasts = shell.GetPopupsController().GetQuestNotifications();
    const std::deque<QuestNotification> queued = toasts.Queue();
    for (const QuestNotification& toast : queued) {
        if (toast.objective != nullptr) {
            toasts.RemoveNotificationsFromQueue(toast.quest, *toast.objective, toast.objectiveValue);
        }
    }
    std::vector<QuestNotification> active;
    for (const auto& entry : toasts.ActiveNotifications()) {
        active.push_back(entry.second);
    }
    for (const QuestNotification& toast : active) {
        if (toast.objective != nullptr) {
            toasts.CancelActiveNotifications(toast.quest, *toast.objective, toast.objectiveValue);
        }
    }
}

/// The back end's offer of the week stands among the special offers once the player has met it, which its timed
/// popup does: every store sample shows a player who has, so that each shows the same offers, with the days left.
void MeetTheWeeksOffer(ScreenSampleContext& context) {
    StoreProgressionData& store = context.progression.userProgressionData.store;
    const std::shared_ptr<const Product> weekly = store.GetProduct("product_offer_weekly");
    if (weekly != nullptr && store.NeedsToUnlockProduct(weekly.get(), TimeManager::ServerTimeUtc())) {
        context.progression.productProgression->UnlockProduct(weekly, context.progression.universe.timedOfferTrigger.id,
                                                              true);
    }
}

/// The store as the bottom bar's store button opens it, over the shell with its top and bottom bars.
StoreMenu& ShowFromShell(ScreenSampleContext& context, int tab) {
    FillWallet(context);
    MeetTheWeeksOffer(context);
    WorldMenu& shell = *context.menus.WorldMenu();
    shell.Show(nullptr);
    context.menus.TopBar()->Show();
    DropQuestToasts(shell);
    // The sample player is new, and the first-time tutorial would keep the store closed for a while yet.
    shell.ShowStore({}, true);
    StoreMenu* store = context.menus.GetStoreMenu(false);
    if (store == nullptr || !store->IsOpen()) {
        throw std::runtime_error("the world menu's store button did not open the store");
    }
    // The store as the player sees it after the first lessons: one that a sample before left unlocked would stand
    // over it, and turn it to the tab that the lesson is about, at every opening.
    if (const WorldFtueTutorialManager* lessons = shell.GetWorldFtueTutorialManager();
        lessons != nullptr && lessons->IsShowingTutorial()) {
        throw std::runtime_error("a first-time lesson opened over the store");
    }
    if (tab >= static_cast<int>(store->GetTabConfigs().size())) {
        throw std::runtime_error("the store layout has too few tabs for the sample");
    }
    store->ShowTab(tab, false);
    // The samples share one store, whose tabs keep where an earlier sample scrolled them: each starts at the top.
    if (const StoreMenu::TabVisual* shown = store->GetTabVisuals().Find(store->GetTabConfigs()[tab].tabId);
        shown != nullptr && shown->scrollRect) {
        shown->scrollRect->SetVerticalPosition(1);
    }
    return *store;
}

/// The first tab: the special offers and the daily deals of every sample product that the store shows there.
const ScreenSampleRegistration storeMenu({.name = "StoreMenu2", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              return ShowFromShell(context, 0);
                                          }});

/// The first tab after the player's first lost battle, focused on its offer of an hour as the offer's popup on the map
/// sends the player there: the offer, which stands among the special offers once that popup has been seen, shows whole
/// from its header to its Buy.
const ScreenSampleRegistration storeMenuFirstDefeat(
    {.name = "StoreMenu2.FirstDefeat", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<const Product> offer = SampleData::LoseTheFirstPlace(context);
         if (context.progression.userProgressionData.store.NeedsToUnlockProduct(offer.get(),
                                                                                TimeManager::ServerTimeUtc())) {
             context.progression.productProgression->UnlockProduct(
                 offer, context.progression.universe.fallbackOfferTrigger.id, true);
         }
         StoreMenu& store = ShowFromShell(context, 0);
         store.FocusOnProduct(offer, false);
         return store;
     }});

/// The daily deals are greyed as coming soon until the player has ranked up the creatures of the rank-up lesson: the
/// player has, as one who shops them has.
void PastTheRankUpLesson(ScreenSampleContext& context) {
    UserProgressionData& player = context.progression.userProgressionData;
    std::vector<const UnitTypeConfig*> unranked;
    for (const UnitType* asset : context.progression.universe.GetRankUpTutorialUnits()) {
        const UnitTypeConfig* unit = asset != nullptr ? context.content.GetUnit(asset->data.id, false) : nullptr;
        if (unit == nullptr || player.units.GetUnitRank(unit) > 0) {
            continue;
        }
        if (!player.units.HasCollectedUnit(unit)) {
            context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
        }
        unranked.push_back(unit);
    }
    if (!unranked.empty()) {
        context.progression.unitProgression->Cheat_SetUnitRank(unranked, 1, true);
    }
}

/// The first tab scrolled to its daily deals, three to a row.
const ScreenSampleRegistration storeMenuDaily({.name = "StoreMenu2.DailyDeals",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   PastTheRankUpLesson(context);
                                                   StoreMenu& store = ShowFromShell(context, 0);
                                                   store.FocusOnDisplayLocation("StoreDailyProducts", true, false);
                                                   return store;
                                               }});

/// The daily deals of a player still to rank up the lesson's creatures: greyed, coming soon.
const ScreenSampleRegistration storeMenuDailyComingSoon({.name = "StoreMenu2.DailyComingSoon",
                                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                             StoreMenu& store = ShowFromShell(context, 0);
                                                             store.FocusOnDisplayLocation("StoreDailyProducts", true,
                                                                                          false);
                                                             return store;
                                                         }});

/// The daily deals once the daily dust has been bought today: its tile says that it is sold out.
const ScreenSampleRegistration storeMenuDailySoldOut(
    {.name = "StoreMenu2.DailySoldOut", .show = [](ScreenSampleContext& context) -> IMenuView& {
         if (const std::shared_ptr<const Product> dust = context.content.GetProduct("product_daily_dust", false)) {
             if (ProductProgressionData* bought =
                     context.progression.userProgressionData.store.GetOrAddProductProgression(dust.get())) {
                 bought->SetNumActivations(1);
             }
         }
         PastTheRankUpLesson(context);
         StoreMenu& store = ShowFromShell(context, 0);
         store.FocusOnDisplayLocation("StoreDailyProducts", true, false);
         return store;
     }});

/// The first tab scrolled to the panel of Ravez's Well, whose button opens the well's popup.
const ScreenSampleRegistration storeMenuWell({.name = "StoreMenu2.Well",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  StoreMenu& store = ShowFromShell(context, 0);
                                                  store.FocusOnDisplayLocation("Redeem_Mimirs_Well", true, false);
                                                  return store;
                                              }});

/// The chests, priced in gems and chest tokens, scrolled to the chest of shards past the free chests above them, which
/// a player's progress opens for good: the player has them, whichever sample came first.
const ScreenSampleRegistration storeMenuChests({.name = "StoreMenu2.Chests",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    SampleData::UnlockFreeChests(context);
                                                    StoreMenu& store = ShowFromShell(context, 1);
                                                    if (const std::shared_ptr<const Product> chest =
                                                            context.content.GetProduct("product_chest_1", false)) {
                                                        store.FocusOnProduct(chest, false);
                                                    }
                                                    return store;
                                                }});

/// The chests of a player who holds chest tokens: the token chest is priced in tokens, which are held.
const ScreenSampleRegistration storeMenuTokenChest(
    {.name = "StoreMenu2.TokenChest", .show = [](ScreenSampleContext& context) -> IMenuView& {
         if (const ItemConfig* token = context.content.GetItem("currency_chest_token_main", false)) {
             context.progression.userProgressionData.items.AddItem(token, 2);
         }
         StoreMenu& store = ShowFromShell(context, 1);
         if (const std::shared_ptr<const Product> chest = context.content.GetProduct("product_chest_main", false)) {
             store.FocusOnProduct(chest, false);
         }
         return store;
     }});

/// The chests of a player who has unlocked the free chests: the free ones first, opened for nothing.
const ScreenSampleRegistration storeMenuFreeChests(
    {.name = "StoreMenu2.FreeChests", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::UnlockFreeChests(context);
         // The start took the first free chest; the next one is due.
         if (const std::shared_ptr<const Product>& chest = context.content.standardProducts.freeChestProduct) {
             if (ProductProgressionData* record =
                     context.progression.userProgressionData.store.GetOrAddProductProgression(chest.get())) {
                 record->SetPurchaseCooldown(0, 0, TimeManager::CurrentClientTimeUtc() - TimeSpan::FromDays(1));
             }
         }
         return ShowFromShell(context, 1);
     }});

/// The free chest opened half an hour ago: the clock to the next one in its place.
const ScreenSampleRegistration storeMenuFreeChestWaiting(
    {.name = "StoreMenu2.FreeChestWaiting", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::UnlockFreeChests(context);
         if (const std::shared_ptr<const Product>& chest = context.content.standardProducts.freeChestProduct) {
             if (ProductProgressionData* record =
                     context.progression.userProgressionData.store.GetOrAddProductProgression(chest.get())) {
                 record->SetPurchaseCooldown(1, 0, TimeManager::CurrentClientTimeUtc() - TimeSpan::FromMinutes(30));
             }
         }
         return ShowFromShell(context, 1);
     }});

/// The runestones' tab, which a player holding the conversion currency sees: what the runestones buy.
const ScreenSampleRegistration storeMenuConversion({.name = "StoreMenu2.Conversion",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        return ShowFromShell(context, 2);
                                                    }});

/// Gems, which real money would buy and so are not for sale here, and the gold levels.
const ScreenSampleRegistration storeMenuTreasure({.name = "StoreMenu2.Treasure",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      return ShowFromShell(context, 3);
                                                  }});

/// A live event that brings the gem store to the special offers: its store stands in that section as a sub-section.
const ScreenSampleRegistration storeMenuEventStore(
    {.name = "StoreMenu2.EventStore", .show = [](ScreenSampleContext& context) -> IMenuView& {
         auto event = std::make_shared<LiveEventProgressionData>();
         event->liveEventId = "sample_gem_week";
         event->started = true;
         MultiOfferEvent& offer = event->multiOfferEvent.emplace();
         offer.atDisplayLocation = "StoreOffers";
         offer.storeId = "diamond_store_popup";
         offer.storePopupConfigStore.headerTerm = "store/event_store_gem_week";
         context.progression.userProgressionData.liveEvents.liveEvents.push_back(event);
         StoreMenu& store = ShowFromShell(context, 0);
         // Scrolled to the event's store, which comes after the section's own offers.
         if (const std::shared_ptr<const Product> gems = context.content.GetProduct("product_diamonds_small", false)) {
             store.FocusOnProduct(gems, false);
         }
         return store;
     }});

/// Ravez's Well, as the panel of the store's first tab opens it: the wide popup, whose row of the day's offers scrolls
/// sideways.
const ScreenSampleRegistration zereviVoruPopup(
    {.name = "MultiOfferWidePopup.Well", .show = [](ScreenSampleContext& context) -> IMenuView& {
         ShowFromShell(context, 0);
         context.menus.TriggerMenuLinks(MenuSystems::ParseMenuLinks("storePopup.zereviVoru", nullptr),
                                        context.progression.userProgressionData);
         MultiOfferPopup* popup = context.menus.GetMultiOfferWidePopup(false);
         if (popup == nullptr || !popup->IsOpen()) {
             throw std::runtime_error("the well's link did not open the wide multi-offer popup");
         }
         return *popup;
     }});

// Buying spends gems: the tour looks at the well, the popup's wide form, closes it and goes back.
const TourStepRegistration zereviVoruPopupTour({.screen = "MultiOfferPopup",
                                                .mainAction = "CloseButton",
                                                .mainActionIsFree = true});

// A tab switch costs nothing: the tour switches to the chests, then goes back to the map.
// The product that a video pays for leads through its purchase popup to the ad sequence, and a timed offer to the
// special-offer popup; a mode's store link to that store.
const TourStepRegistration storeMenuTour({.screen = "StoreMenu",
                                          .opens = {"WatchAdButton", "OfferButton", "VisitButton", "OpenButton"},
                                          .mainAction = "Last",
                                          .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration storeMenu2OpenBenchmark({.screen = "StoreMenu2"});

}  // namespace
}  // namespace grix
