/*
 * Takes the event popups through announcing an event, trading in left-over currency at its end and
 * claiming festival rewards, with the client's menus up and a loopback server behind them. One
 * view lock ties the tests together: a popup needs it to open, holds it and gives it back after a
 * short delay. Tests take that lock themselves to stand for another popup. Trade-ins and claims go
 * out as queued game events, so tests of them go online first, run the services until the answer
 * shows and then count what the server received or applied.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/ClaimableReward.h"
#include "content/loot/Reward.h"
#include "content/store/HeroRewardTiers.h"
#include "content/store/ProductVisualizationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/liveevents/screens/EventPopups.h"
#include "features/liveevents/screens/LiveEventPopup.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/LoopbackServer.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// Announced events run from a day before this moment to six days after it.
const DateTime kStart(2026, 6, 1, 12, 0, 0);

/// The event popups of a running client with its menus, over the test back end on loopback.
class EventPopupsTest : public testing::Test {
protected:
    // Content is filled in before Make builds the progression from it. The popups come last,
    // because Init takes the lock, the menus, the progression and its universe.
    EventPopupsTest() {
        engine::DeviceClock::Set(kStart);
        currency = &progression.Test().AddItem("currency_token", ItemType::Currency);
        // An event that names this id as its end popup's look gets the popup; one that names none
        // trades its currency in without it.
        progression.Content().Add(progression.Content().productVisualizations, "trade_end");
        progression.Test().AddUnit("legendary", UnitElement::BLUE, Rarity::Legendary);
        bossLevel.data.id = "boss";
        // The universe is given a plain pointer, so bossLevel is declared ahead of it and outlives
        // it.
        festivalUniverse.levels.push_back(&bossLevel);
        menus = std::make_unique<TestMenus>(progression.Make());
        UserProgression& made = *progression.progression;
        popups.Init(semaphore, made, made.universe, menus->Menus(), progression.Content(), progression.Test().settings);
    }

    /// A season event of a week, running now, with an announcement popup.
    std::shared_ptr<LiveEventProgressionData> AddAnnouncedEvent(PopupConfig popup) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "announced";
        event->liveEventConfigId = "announced-config";
        event->type = LiveEventType::Season;
        // Marked started by hand, so no start has to be asked of the server first.
        event->started = true;
        event->activeTimeSlot = TimeSlot{kStart - TimeSpan::FromDays(1), kStart + TimeSpan::FromDays(6)};
        event->popupConfig = std::move(popup);
        EXPECT_TRUE(progression.Player().liveEvents.Add(event, &progression.progression->universe));
        return event;
    }

    /// An event that ended an hour ago by the back end's clock and trades its left-over tokens in: 10 tokens buy 40
    /// gold, or what `tiers` holds in place of that product's content tiers.
    std::shared_ptr<LiveEventProgressionData> AddEndedTradeInEvent(std::string tiers = {}) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "ended";
        event->liveEventConfigId = "ended-config";
        event->type = LiveEventType::Season;
        event->started = true;
        // Taken from the server's time rather than from kStart, so that the event has ended even
        // where the two clocks differ.
        const DateTime now = TimeManager::ServerTimeUtc();
        event->activeTimeSlot = TimeSlot{now - TimeSpan::FromDays(7), now - TimeSpan::FromHours(1)};
        event->visibleUntil = now + TimeSpan::FromDays(1);
        // The currency is named twice, in the parameter by its content id and in currencyItemId by
        // the item's own id. The flag beside it marks the event for a trade-in.
        event->parameters = {{"event_trade_in", "true"}, {"Currency", "currency_token"}};
        event->currencyItemId = currency->id;
        LiveEventProductsProgressionData products;
        // The doubled braces are fmt's escape for single ones, so what comes out is plain JSON
        // with the gold's id filled in. At this price 20 tokens buy twice, for 80 gold, and 25
        // tokens leave 5 over.
        if (tiers.empty()) {
            tiers = fmt::format(R"([{{"cost": {{"costs": {{"currency_token": 10}}}},
                "reward": {{"items": {{"{}": {{"min": 40}}}}}}, "tags": ["TradeIn"]}}])",
                                progression.Test().gold.id);
        }
        products.configs.push_back(FromJson<DynamicProductDto>(fmt::format(
            R"({{"productId": "trade_gold", "product": {{"name": "Trade", "type": "MilestoneOffer", "contentTiers": {}}}}})",
            tiers)));
        event->products = std::move(products);
        event->productsConfig.emplace();
        EXPECT_TRUE(progression.Player().liveEvents.Add(event, &progression.progression->universe));
        return event;
    }

    /// The ended trade-in event of a seasonal event that trades in through its end popup, with 20 tokens to trade.
    std::shared_ptr<LiveEventProgressionData> AddEndedTradeInEventWithItsEndPopup() {
        auto event = AddEndedTradeInEvent();
        // Set after the event has been added; the list shares the record, so the popups see it all
        // the same.
        event->metaEvent2.emplace().endPopupProductVisualId = "trade_end";
        auto seasonal = std::make_shared<MetaEvent>();
        seasonal->currencyItem = currency;
        event->metaEvent = seasonal;
        // Enough for two whole purchases at 10 tokens, so nothing is left over unless a test adds
        // more.
        progression.Player().items.AddItem(currency, 20);
        return event;
    }

    /// A festival whose boss, fought in its child event, has left its completion reward to claim. A sync makes both
    /// records anew, as this does when called again.
    std::shared_ptr<LiveEventProgressionData> AddFestivalWithBossReward() {
        auto festival = std::make_shared<LiveEventProgressionData>();
        festival->liveEventId = "festival";
        festival->liveEventConfigId = "festival-config";
        festival->type = LiveEventType::Season;
        festival->started = true;
        festival->activeTimeSlot = TimeSlot{kStart - TimeSpan::FromDays(1), kStart + TimeSpan::FromDays(6)};
        festival->festival.emplace();
        festival->metaEvent2.emplace();
        festival->products.emplace();
        festival->parameters = {
            {"MainCreatures", "legendary"}, {"FeaturedCreatures", "legendary"}, {"NextGuildBossSeason", "2"}};
        // The festival goes in before the arena, which names it as its parent. Tests then reach
        // the arena through the festival's children.
        EXPECT_TRUE(progression.Player().liveEvents.Add(festival, &festivalUniverse));
        auto arena = std::make_shared<LiveEventProgressionData>();
        arena->liveEventId = "festival-arena";
        arena->liveEventConfigId = "festival-arena-config";
        arena->type = LiveEventType::Season;
        arena->started = true;
        arena->activeTimeSlot = festival->activeTimeSlot;
        arena->parentLiveEventId = festival->liveEventId;
        auto boss = std::make_shared<LiveEventEncounterProgressionData>();
        boss->encounterId = "boss";
        boss->levelId = "boss";
        // One win, and below a reward whose claimed flag is not set: together they make the reward
        // one to claim.
        boss->numCompleted = 1;
        boss->completeEncounterReward =
            ClaimableReward{.rewardId = "boss-beaten",
                            .reward = FromJson<RewardConfigDto>(
                                fmt::format(R"({{"items": {{"{}": {{"min": 50}}}}}})", progression.Test().gold.id))};
        arena->encounters.push_back(boss);
        EXPECT_TRUE(progression.Player().liveEvents.Add(arena, &festivalUniverse));
        return festival;
    }

    /// Until the game events' service is online with the back end.
    bool Online() {
        const GameEventService& events = progression.progression->gameServices.gameEventService;
        return progression.services.Run([&events] { return events.IsOnline(); });
    }

    /// Until the back end has taken every game event that the client queued.
    bool AllSent() {
        const IClientAPI& api = *progression.progression->liveEventsProgression->clientApi;
        return progression.services.Run([&api] { return api.GetGameEventQueueSize() == 0; });
    }

    /// Lets a delayed release of the view lock run out.
    void LetTheLockGo() {
        // At most 40 updates of 0.1 seconds, 4 seconds in all, and fewer if the lock goes sooner.
        // A lock that is still held afterwards is not just on a delayed release, which is how a
        // test shows that a popup keeps its hold. Just the lock's own time moves; no frame is
        // stepped and the device clock stays.
        for (int frame = 0; frame < 40 && semaphore.IsLocked(); ++frame) {
            semaphore.Update(0.1F);
        }
    }

    /// How many requests to the back end carried a game event of this type.
    int BatchesWith(const std::string& gameEventType) const {
        const std::string marker = "\"gameEventType\":\"" + gameEventType + "\"";
        return static_cast<int>(std::ranges::count_if(progression.services.backEnd.Requests(),
                                                      [&marker](const LoopbackServer::Request& request) {
                                                          // The marker includes the closing quote, so a type
                                                          // whose name merely begins like this one does not
                                                          // match.
                                                          return request.body.find(marker) != std::string::npos;
                                                      }));
    }

    TestProgression progression;
    /// The festival's boss level, which only festival tests need.
    Level bossLevel;
    Universe festivalUniverse;
    const ItemConfig* currency = nullptr;
    std::unique_ptr<TestMenus> menus;
    // Declared before the popups, which are given it in Init, so it outlives them.
    ViewSemaphore semaphore;
    EventPopups popups;
};

TEST_F(EventPopupsTest, AnAnnouncementWaitsWhileAnotherPopupHoldsTheScreen) {
    const auto event = AddAnnouncedEvent({.trackingId = "Announced"});
    // Stands for another popup that has the screen.
    ASSERT_TRUE(semaphore.Lock());

    popups.TryShowDynamicEventPopup(*event, true);

    LiveEventPopup& popup = Required(MenuOf(menus->Menus().liveEventPopup, true));
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(event->seasonalEventPopupShown) << "it is not marked shown unseen";

    semaphore.Release();
    // The flag was left unset, so the same call goes through now. The popup takes the lock in its
    // turn and still has it at the end.
    popups.TryShowDynamicEventPopup(*event, true);
    Step();
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(event->seasonalEventPopupShown);
    EXPECT_TRUE(semaphore.IsLocked());
}

TEST_F(EventPopupsTest, AnAnnouncementIsHeldBackOnlyByTheClientPropertyThatItNames) {
    HeroProgression& hero = *progression.progression->heroProgression;
    // The popup reads one property and writes another: SeenFrostNews holds it back, and showing it
    // sets SeenFrostNewsToo to TRUE.
    const auto event =
        AddAnnouncedEvent({.dontShowIfClientPropertySet = "SeenFrostNews", .setClientProperty = "SeenFrostNewsToo"});
    LiveEventPopup& popup = Required(MenuOf(menus->Menus().liveEventPopup, true));

    hero.SetClientProperty(std::string("SeenFrostNews"), "TRUE");
    popups.TryShowDynamicEventPopup(*event, false);
    Step();
    EXPECT_FALSE(popup.IsOpen());
    // An announcement that is held back must not keep the lock, or the screen would stay blocked
    // by a popup that never opened.
    EXPECT_FALSE(semaphore.IsLocked());

    hero.SetClientProperty(std::string("SeenFrostNews"), "");
    popups.TryShowDynamicEventPopup(*event, false);
    Step();
    EXPECT_TRUE(popup.IsOpen()) << "a property that is not set holds nothing back";
    EXPECT_EQ(hero.GetClientPropertyAsString("SeenFrostNewsToo"), "TRUE");
}

TEST_F(EventPopupsTest, AFailedTradeInKeepsTheCurrencyAndTriesAgainLater) {
    ASSERT_TRUE(Online());
    const auto event = AddEndedTradeInEvent();
    // At 10 tokens a purchase, 25 would buy twice and leave 5, which a trade that goes through
    // discards. A failed one must not touch them.
    progression.Player().items.AddItem(currency, 25);
    progression.services.backEnd.SetFailure("PURCHASE_PRODUCT_3", "not_allowed");
    // Without art the trade-in runs on its own, without a popup.
    TestLog::AllowErrors("live event visuals not configured for ended-config");
    TestLog::AllowErrors("not_allowed");

    // The trade-in waits for what the client has queued to be sent.
    ASSERT_TRUE(AllSent());
    popups.TryShowEndOfEventPopup(*event);
    // Checked before the wait, since a free lock could otherwise also mean that no trade had
    // begun.
    ASSERT_TRUE(popups.IsTradeInInProgressOrDone());
    ASSERT_TRUE(progression.services.Run([this] { return !semaphore.IsLocked(); }));

    EXPECT_EQ(progression.Player().items.GetAmountOf(currency), 25) << "nothing is discarded";
    EXPECT_EQ(BatchesWith("PURCHASE_PRODUCT_3"), 1);
    EXPECT_EQ(BatchesWith("CHEAT__DISCARD_ITEM"), 0);
    // The claim is what ends the trade, so it has to stay out until the purchase goes through; the
    // later try needs the event unclaimed.
    EXPECT_EQ(BatchesWith("CLAIM_LIVE_EVENT"), 0);
    EXPECT_FALSE(event->claimed);
    EXPECT_FALSE(semaphore.IsLocked());
    MessagePopup& message = Required(menus->Menus().GetMessagePopup(false));
    Step();
    EXPECT_TRUE(message.IsOpen()) << "the player is told";
    EXPECT_EQ(message.Text(), LocalizationUtil::GetString("term:events/event_trade_in_failed"));
    // Dismissed, so that a second message would be noticed at the end of the test.
    message.OnOk();

    // It waits before the next try.
    popups.TryShowEndOfEventPopup(*event);
    EXPECT_FALSE(semaphore.IsLocked()) << "no second try at once";
    // One second past the first wait. The failure still stands, so this try is refused as well,
    // which brings the count of requests to 2.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + EventPopups::kFirstTradeInRetry +
                             TimeSpan::FromSeconds(1));
    popups.TryShowEndOfEventPopup(*event);
    ASSERT_TRUE(progression.services.Run([this] { return !semaphore.IsLocked(); }));
    EXPECT_EQ(BatchesWith("PURCHASE_PRODUCT_3"), 2);
    Step();
    EXPECT_FALSE(message.IsOpen()) << "told once, not at every try";
}

TEST_F(EventPopupsTest, TheEndPopupClosedMidTradeLeavesTheTradeToItsAnswersAndTheLockToItsHolder) {
    ASSERT_TRUE(Online());
    const auto event = AddEndedTradeInEventWithItsEndPopup();
    ASSERT_TRUE(AllSent());

    popups.TryShowEndOfEventPopup(*event);
    SeasonalEventPopup& popup = Required(menus->Menus().GetEventEndPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    auto* row = popup.GetNode().GetComponentInChildren<EventTradeOfferElement>();
    ASSERT_NE(row, nullptr);
    // The button sets the purchase going. The popup is closed before the services run again, so
    // the answer is still to come.
    row->OnTradeInButton();
    // Left before any answer, as the close button allows while the connection is gone.
    popup.Close();
    Step();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(BatchesWith("CHEAT__DISCARD_ITEM"), 0) << "the currency is not thrown away under queued purchases";

    // Another popup takes the screen once the end popup has let go of it.
    LetTheLockGo();
    ASSERT_TRUE(semaphore.Lock());

    TestBackEnd& backEnd = progression.services.backEnd;
    // The claim comes after the purchase, so waiting for it sees the whole trade through although
    // its popup is gone.
    ASSERT_TRUE(progression.services.Run([&backEnd] { return backEnd.TimesApplied("CLAIM_LIVE_EVENT") > 0; }));
    // One purchase event covers all 20 tokens, as the balance of 0 without a discard shows.
    EXPECT_EQ(backEnd.TimesApplied("PURCHASE_PRODUCT_3"), 1);
    EXPECT_EQ(progression.Player().items.GetAmountOf(currency), 0);
    EXPECT_EQ(BatchesWith("CHEAT__DISCARD_ITEM"), 0);
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_LIVE_EVENT"), 1) << "the trade-in is completed once";
    EXPECT_TRUE(semaphore.IsLocked()) << "the other popup keeps its hold";
}

TEST_F(EventPopupsTest, AfterARefusedTradeInTheEndPopupComesBackAndTradesTheCurrencyIn) {
    ASSERT_TRUE(Online());
    const auto event = AddEndedTradeInEventWithItsEndPopup();
    TestBackEnd& backEnd = progression.services.backEnd;
    backEnd.SetFailure("PURCHASE_PRODUCT_3", "not_allowed");
    TestLog::AllowErrors("not_allowed");
    ASSERT_TRUE(AllSent());
    // Looks the popup up anew on each call and answers false when it is not open or has no offer
    // row, so that the caller's ASSERT stops the test instead of a null pointer.
    const auto tradeInByItsButton = [this] {
        SeasonalEventPopup* popup = menus->Menus().GetEventEndPopup(false);
        auto* row = popup != nullptr && popup->IsOpen()
                        ? popup->GetNode().GetComponentInChildren<EventTradeOfferElement>()
                        : nullptr;
        if (row == nullptr) {
            return false;
        }
        row->OnTradeInButton();
        return true;
    };

    popups.TryShowEndOfEventPopup(*event);
    ASSERT_TRUE(tradeInByItsButton());
    MessagePopup& message = Required(menus->Menus().GetMessagePopup(true));
    // The message needs frames as well as the server's answer, so the condition steps one on every
    // pass.
    ASSERT_TRUE(progression.services.Run([&message] {
        Step();
        return message.IsOpen();
    })) << "the refusal is told";
    EXPECT_EQ(progression.Player().items.GetAmountOf(currency), 20);
    // The refusal closes the end popup but keeps the 20 tokens, which leaves the next try
    // something to trade.
    EXPECT_FALSE(menus->Menus().GetEventEndPopup(false)->IsOpen());
    message.OnOk();
    Step();

    // The next try, once its wait is over, shows the popup again, and its trade-in now goes through.
    backEnd.ClearFailure("PURCHASE_PRODUCT_3");
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + EventPopups::kFirstTradeInRetry +
                             TimeSpan::FromSeconds(1));
    // Each pass asks for the popup again and steps a frame, so the test does not depend on which
    // pass first lets it open.
    ASSERT_TRUE(progression.services.Run([this, &event] {
        popups.TryShowEndOfEventPopup(*event);
        Step();
        SeasonalEventPopup* popup = menus->Menus().GetEventEndPopup(false);
        return popup != nullptr && popup->IsOpen();
    })) << "the end popup is shown again";
    ASSERT_TRUE(tradeInByItsButton());
    ASSERT_TRUE(progression.services.Run([&backEnd] { return backEnd.TimesApplied("CLAIM_LIVE_EVENT") > 0; }));
    EXPECT_EQ(BatchesWith("PURCHASE_PRODUCT_3"), 2) << "the refused purchase and the one that went through";
    // Two purchases at 10 tokens use up the 20 exactly, so there is nothing to discard.
    EXPECT_EQ(progression.Player().items.GetAmountOf(currency), 0);
    EXPECT_EQ(BatchesWith("CHEAT__DISCARD_ITEM"), 0) << "the currency was traded, not thrown away";
}

// Products are bought whole: what they leave of the currency is discarded as the event is claimed, and the popup says
// so before the trade.
TEST_F(EventPopupsTest, TheEndPopupTellsWhatTheTradeLeavesToExpireAndTheTradeTakesTheRest) {
    ASSERT_TRUE(Online());
    const auto event = AddEndedTradeInEventWithItsEndPopup();
    // These come on top of the fixture's 20. Of 25 tokens, 20 buy two products and 5 are left.
    progression.Player().items.AddItem(currency, 5);
    ASSERT_TRUE(AllSent());

    popups.TryShowEndOfEventPopup(*event);

    SeasonalEventPopup& popup = Required(menus->Menus().GetEventEndPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    ASSERT_TRUE(popup.explainingText);
    // The texts are searched for the amounts and one word rather than compared whole, so the
    // wording around them is free to change.
    EXPECT_NE(popup.explainingText->Text().find("20"), std::string::npos) << popup.explainingText->Text();
    ASSERT_TRUE(popup.leftoverText);
    EXPECT_TRUE(popup.leftoverText->GetNode().IsActiveInHierarchy());
    // A search backwards from position 0 can match just at the start, so the text has to begin
    // with 5 and a space; "25 " would fail.
    EXPECT_EQ(popup.leftoverText->Text().rfind("5 ", 0), 0u) << popup.leftoverText->Text();
    EXPECT_NE(popup.leftoverText->Text().find("expire"), std::string::npos) << popup.leftoverText->Text();

    auto* row = popup.GetNode().GetComponentInChildren<EventTradeOfferElement>();
    ASSERT_NE(row, nullptr);
    row->OnTradeInButton();
    TestBackEnd& backEnd = progression.services.backEnd;
    // Waits for the claim, since the rest is discarded along with it. The balance is then 0: 20
    // tokens spent and 5 discarded.
    ASSERT_TRUE(progression.services.Run([&backEnd] { return backEnd.TimesApplied("CLAIM_LIVE_EVENT") > 0; }));
    EXPECT_EQ(progression.Player().items.GetAmountOf(currency), 0);
    EXPECT_EQ(BatchesWith("CHEAT__DISCARD_ITEM"), 1) << "the 5 that bought nothing";
}

TEST_F(EventPopupsTest, AnEndPopupWhoseTradeTakesAllTheCurrencyTellsOfNothingLeft) {
    ASSERT_TRUE(Online());
    const auto event = AddEndedTradeInEventWithItsEndPopup();
    ASSERT_TRUE(AllSent());

    popups.TryShowEndOfEventPopup(*event);

    SeasonalEventPopup& popup = Required(menus->Menus().GetEventEndPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    // The text object is there in both cases; with nothing left over it is switched off, not left
    // showing a zero.
    ASSERT_TRUE(popup.leftoverText);
    EXPECT_FALSE(popup.leftoverText->GetNode().IsActiveInHierarchy());
}

TEST_F(EventPopupsTest, TheTradeOfferShowsTheChestThatThePlayersHeroLevelBuys) {
    // From hero level 2 the product's second tier holds: a chest in place of gold.
    progression.Content().Add(progression.Content().chests, "chest_frost");
    // Indexed by hero level and holding tier indices: levels 0 and 1 take tier 0, level 2 takes
    // tier 1. Level 4 lies past the last entry and is expected to stay on tier 1.
    progression.Content().rewardTiers->rewardTiers = {0, 0, 1};
    progression.Player().hero.level = 4;
    ASSERT_TRUE(Online());
    // Both tiers cost 10 tokens, so 20 tokens buy two in either, and the reward alone tells which
    // tier was used.
    const auto event = AddEndedTradeInEvent(fmt::format(
        R"([{{"cost": {{"costs": {{"currency_token": 10}}}}, "reward": {{"items": {{"{}": {{"min": 40}}}}}},
              "tags": ["TradeIn"]}},
            {{"cost": {{"costs": {{"currency_token": 10}}}}, "reward": {{"chestReward": {{"chestId": "chest_frost"}}}},
              "tags": ["TradeIn"]}}])",
        progression.Test().gold.id));
    // No seasonal event is attached to the record here; the id of the look is enough for the end
    // popup to open.
    event->metaEvent2.emplace().endPopupProductVisualId = "trade_end";
    progression.Player().items.AddItem(currency, 20);
    ASSERT_TRUE(AllSent());

    popups.TryShowEndOfEventPopup(*event);

    SeasonalEventPopup& popup = Required(menus->Menus().GetEventEndPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    auto* row = popup.GetNode().GetComponentInChildren<EventTradeOfferElement>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->chestGroup->IsActive()) << "two chests for 20 tokens at the hero's level";
    ASSERT_TRUE(row->chestAmountText);
    EXPECT_EQ(row->chestAmountText->Text(), "2x");
}

TEST_F(EventPopupsTest, AClaimAfterASyncReplacedTheEventClaimsFromTheRecordThatIsThereNow) {
    ASSERT_TRUE(Online());
    std::shared_ptr<LiveEventProgressionData> shown = AddFestivalWithBossReward();
    popups.TryShowClaimBossReward(*shown, nullptr, nullptr);
    ClaimRewardPopup& popup = Required(menus->Menus().GetClaimDailyRewardPopup(false));
    ASSERT_TRUE(popup.IsOpen());

    // The sync drops both records and brings them anew; nothing keeps the ones the popup was shown for.
    LiveEventsProgressionData& liveEvents = progression.Player().liveEvents;
    // The arena goes before its festival, and the test drops its own pointer as well, so the claim
    // has to find the records in the player's data instead of relying on the ones it was shown
    // for.
    ASSERT_TRUE(liveEvents.RemoveLiveEvent("festival-arena", false));
    ASSERT_TRUE(liveEvents.RemoveLiveEvent("festival", false));
    shown.reset();
    // The new records carry the same ids as the old ones, with the reward unclaimed again.
    const std::shared_ptr<LiveEventProgressionData> current = AddFestivalWithBossReward();
    // The test scripts no answer to the claim, so this error is allowed; what matters is which
    // record gets marked.
    TestLog::AllowErrors("Failed to claim reward boss-beaten");

    popup.OnButtonPressed();
    // Read before the services run: the flag is set as the claim is made, not when the answer
    // comes.
    EXPECT_TRUE(current->children.front()->encounters.front()->completeEncounterReward->claimed)
        << "the reward is claimed on the record that the sync brought";
    ASSERT_TRUE(progression.services.Run([this] { return BatchesWith("CLAIM_REWARD") > 0; }));
}

TEST_F(EventPopupsTest, AClaimPopupGivesTheViewLockBackOnceWhicheverWayItCloses) {
    ASSERT_TRUE(Online());
    // A static switch, shared by the whole process, so it is put back at the end. With it on, the
    // popup opens although this festival has no boss reward.
    FestivalEvent::showBossRewardPopup = true;
    const auto festival = AddAnnouncedEvent({});
    festival->festival.emplace();
    festival->metaEvent2.emplace();

    // Nothing to claim: the popup closes on the answer and lets the lock go after a moment, and its close button,
    // pressed then, takes nothing from the next holder.
    popups.TryShowClaimBossReward(*festival, nullptr, nullptr);
    ClaimRewardPopup& popup = Required(menus->Menus().GetClaimDailyRewardPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    // Nothing has to be asked of the server here, so the popup closes within the press, with no
    // run of the services.
    popup.OnButtonPressed();
    EXPECT_FALSE(popup.IsOpen());
    LetTheLockGo();
    ASSERT_TRUE(semaphore.Lock()) << "another popup takes the screen";
    // The popup is closed already, so a late press on it must not release a lock that now belongs
    // to someone else.
    popup.OnCloseButtonPressed();
    EXPECT_TRUE(semaphore.IsLocked()) << "the other popup keeps its hold";
    semaphore.Release();

    // Shown over a screen, it closes with that screen and gives the lock back then.
    TestScreen& owner = menus->AddScreen("Owner");
    menus->Menus().modalManager.Show(owner, "Owner", 100, false, true, false, false, ModalGroup::Popups);
    Step();
    popups.TryShowClaimBossReward(*festival, &owner, nullptr);
    ASSERT_TRUE(popup.IsOpen());
    // None of the popup's own buttons is pressed here; the owner's close has to end the popup and
    // release its hold.
    owner.Close();
    Step();
    EXPECT_FALSE(popup.IsOpen());
    LetTheLockGo();
    EXPECT_FALSE(semaphore.IsLocked());

    // Shown over it again, the owner's close gives back the hold of this showing too.
    menus->Menus().modalManager.Show(owner, "Owner", 100, false, true, false, false, ModalGroup::Popups);
    Step();
    // The same popup over the same owner a second time. If the link to the owner's close were used
    // up by the first showing, the lock would stay held here.
    popups.TryShowClaimBossReward(*festival, &owner, nullptr);
    ASSERT_TRUE(popup.IsOpen());
    owner.Close();
    Step();
    LetTheLockGo();
    EXPECT_FALSE(semaphore.IsLocked());
    FestivalEvent::showBossRewardPopup = false;
}

// A claim paid in items gives the screen back a moment after the answer, while its reward still flies off and the
// popup waits a second to close. The festival's next claim, shown in that popup within the second, keeps it open and
// keeps its hold until it is itself claimed or closed.
TEST_F(EventPopupsTest, AClaimShownWhileTheLastOnesRewardFliesOffIsNotClosedByTheLastOnesClose) {
    ASSERT_TRUE(Online());
    // Gold is given an item for its look and the top bar is put on screen, for the flight of the
    // reward that this test relies on.
    Item goldLook;
    goldLook.id = progression.Test().gold.id;
    const_cast<ItemConfig&>(progression.Test().gold).asset = &goldLook;
    menus->Menus().TopBar()->Show();
    std::shared_ptr<LiveEventProgressionData> festival = AddFestivalWithBossReward();
    // A second boss of the arena, beaten too, whose reward the festival offers next.
    LiveEventProgressionData& arena = *festival->children.front();
    // A copy of the first boss, with one win like it. The reward is held by value, so renaming it
    // here leaves the first boss's reward and its flag alone.
    auto secondBoss = std::make_shared<LiveEventEncounterProgressionData>(*arena.encounters.front());
    secondBoss->encounterId = "second-boss";
    secondBoss->completeEncounterReward->rewardId = "second-boss-beaten";
    arena.encounters.push_back(secondBoss);
    progression.services.backEnd.SetResponseData(
        "CLAIM_REWARD",
        fmt::format(R"({{"rewardResult":{{"otherItems":[{{"itemId":"{}","amount":50}}]}}}})", goldLook.id));
    const int goldBefore = progression.Player().items.GetAmountOf(&progression.Test().gold);

    popups.TryShowClaimBossReward(*festival, nullptr, nullptr);
    ClaimRewardPopup& popup = Required(menus->Menus().GetClaimDailyRewardPopup(false));
    ASSERT_TRUE(popup.IsOpen());
    popup.OnButtonPressed();
    // The scripted answer pays 50 gold, so a balance that has risen by 50 is the sign that the
    // answer was taken in.
    ASSERT_TRUE(progression.services.Run(
        [&] { return progression.Player().items.GetAmountOf(&progression.Test().gold) == goldBefore + 50; }));
    // This moves the lock's time alone and steps no frame, so the popup's own delayed close is
    // still ahead.
    LetTheLockGo();
    ASSERT_FALSE(semaphore.IsLocked()) << "the first claim gave the screen back";
    ASSERT_TRUE(popup.IsOpen()) << "its reward still flies off";

    popups.TryShowClaimBossReward(*festival, nullptr, nullptr);
    ASSERT_TRUE(semaphore.IsLocked()) << "the second claim took the screen";
    // Longer than the second after which the first claim would close the popup, so that close has
    // come due by now.
    engine::FrameLoop::StepSeconds(1.5f);
    EXPECT_TRUE(popup.IsOpen()) << "the first claim's close came after the second had taken the popup";
    // Gives a release left over from the first claim up to 4 seconds to show itself.
    LetTheLockGo();
    EXPECT_TRUE(semaphore.IsLocked()) << "the second claim keeps its hold";

    // Closed without claiming the second reward, which has to end the hold just as a claim would.
    popup.OnCloseButtonPressed();
    LetTheLockGo();
    EXPECT_FALSE(semaphore.IsLocked()) << "its own close gives it back";
}

TEST_F(EventPopupsTest, ADailyRewardClaimWithNothingLeftToClaimClosesItsPopupAndGivesTheLockBack) {
    ASSERT_TRUE(Online());
    std::shared_ptr<LiveEventProgressionData> festival = AddFestivalWithBossReward();
    // The festival and the board in the player's data are tied by this id alone.
    festival->leaderboardId = "festival-board";
    LeaderboardProgressionData& board = progression.Player().leaderboards.leaderboards["festival-board"];
    board.leaderboardId = "festival-board";
    PeriodProgressionData& period = board.period.emplace();
    // A third place in a period that ended an hour ago by the server's clock, which gives the
    // festival a result to claim.
    period.results.push_back({.highestPosition = 3, .endTime = TimeManager::ServerTimeUtc() - TimeSpan::FromHours(1)});
    ASSERT_TRUE(popups.TryShowClaimDailyReward(*festival, nullptr));
    ClaimRewardPopup& popup = Required(menus->Menus().GetClaimDailyRewardPopup(false));
    ASSERT_TRUE(popup.IsOpen());

    // A sync brings the day's result claimed elsewhere before the tap.
    period.results.clear();
    // The popup is still open when the button is pressed, but the claim finds no result any more;
    // that is logged as an error and has to close the popup within the press.
    TestLog::AllowErrors("No claimable period result");
    popup.OnButtonPressed();
    EXPECT_FALSE(popup.IsOpen()) << "no spinner left waiting for an answer that never comes";
    LetTheLockGo();
    EXPECT_FALSE(semaphore.IsLocked());
}

TEST_F(EventPopupsTest, ABetterDailyRewardIsToldOnceTheScreenIsFree) {
    auto festival = AddAnnouncedEvent({});
    festival->festival.emplace();
    festival->metaEvent2.emplace();
    // Makes a reward of a single item, gold. The amounts used below, 100 and 250, are 150 apart,
    // and that gain is what the popup highlights.
    const auto gold = [this](int amount) {
        auto reward = std::make_shared<Reward>();
        reward->loot.emplace().items[progression.Test().gold.id] = {&progression.Test().gold, 1, amount, amount};
        return std::shared_ptr<const Reward>(reward);
    };
    PvpStatusUpdatedPopup& popup = Required(menus->Menus().GetFestivalStatusUpdatedPopup());

    popups.TryShowDailyRewardsChanged(*festival, nullptr);
    EXPECT_FALSE(popup.IsOpen()) << "nothing is queued";

    // The old reward comes first, then the new one. Queueing opens nothing; the change is kept
    // until a call finds the screen free.
    popups.QueueDailyRewardsChanged(4, gold(100), gold(250));
    ASSERT_TRUE(semaphore.Lock());
    popups.TryShowDailyRewardsChanged(*festival, nullptr);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(popups.HasQueuedDailyRewardsChange()) << "the change waits for the screen";

    semaphore.Release();
    // Showing the change takes it out of the queue, so a later call does not tell it a second
    // time.
    popups.TryShowDailyRewardsChanged(*festival, nullptr);
    Step();
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(semaphore.IsLocked());
    EXPECT_FALSE(popups.HasQueuedDailyRewardsChange());
    // The new reward holds one item, which makes one entry in the container.
    EXPECT_EQ(popup.rewardContainer->ChildCount(), 1);
    EXPECT_TRUE(popup.rewardChangedHighlight->IsActive()) << "150 gold more than before";

    // Back closes the popup at once, while the lock follows after its delay.
    popup.Back();
    EXPECT_FALSE(popup.IsOpen());
    LetTheLockGo();
    EXPECT_FALSE(semaphore.IsLocked());
}

}  // namespace
}  // namespace grix
