/*
 * Checks which local reminders the game places, when they fire and what they say. A test fills a
 * player record, builds LocalNotificationTriggers over it with Start, then causes an update
 * through OnStart or a game event and looks the reminders up by id in the desktop tray. The clock
 * stands at noon on 10 March 2030 unless a test moves it, so expected times can be worked out by
 * hand. Times from 23:00 up to 08:00 are moved to the morning, which several expected values
 * depend on.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/modes/EncounterEndData.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "platform/notifications/LocalNotificationIntegration.h"
#include "platform/notifications/LocalNotificationSystem.h"
#include "platform/notifications/LocalNotificationTriggers.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

// The tests run in UTC, so the device's local time is UTC too, and the server's clock is the device's.
DateTime At(int day, int hour, int minute) {
    return DateTime(2030, 3, day, hour, minute, 0);
}

const DateTime kNow = At(10, 12, 0);

// The members are public because the case table below holds lambdas that take a plain
// NotificationTriggers&. A test class derived from the fixture could not reach protected members
// through such a reference.
class NotificationTriggers : public testing::Test {
public:
    NotificationTriggers() {
        engine::DeviceClock::Set(kNow);
        auto integration = std::make_unique<DesktopLocalNotificationIntegration>();
        // The raw pointer is taken before the move hands ownership to the system. It stays good
        // only as long as that system lives.
        tray = integration.get();
        system = std::make_unique<LocalNotificationSystem>(std::move(integration));
    }

    /// Builds the facade and the triggers over the record as the test has filled it.
    void Start() {
        // Content and record entries that must be there when the progression is built go in before
        // this call. The triggers keep working on the same record, so later changes to it are seen
        // at the next update.
        UserProgression& progression = testProgression.Make();
        triggers = std::make_unique<LocalNotificationTriggers>(*system, testProgression.Content(), progression);
    }

    /// After `Start`, so that loading the record does not drop an event without a location.
    std::shared_ptr<LiveEventProgressionData> AddEvent(const std::string& id, LiveEventType type, TimeSlot slot) {
        auto liveEvent = std::make_shared<LiveEventProgressionData>();
        liveEvent->liveEventId = id;
        liveEvent->type = type;
        liveEvent->activeTimeSlot = slot;
        // The record and the caller share the event, so a test can go on changing it after it is
        // in the list. The position in this list decides the number in the reminder's id.
        testProgression.Player().liveEvents.liveEvents.push_back(liveEvent);
        return liveEvent;
    }

    static void AddEncounter(LiveEventProgressionData& liveEvent, LiveEventEncounterType encounterType) {
        auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
        encounter->encounterType = encounterType;
        // A treasure hunt encounter carries data of its own, and the optional is filled with
        // defaults here; the other kinds leave it empty.
        if (encounterType == LiveEventEncounterType::TreasureHunt) {
            encounter->treasureHunt.emplace();
        }
        liveEvent.encounters.push_back(encounter);
    }

    // The tray is keyed by the Android id, not by the text id, so the id is converted the same way
    // the system does it. Null means that no such reminder is scheduled. The pointer leads into
    // the tray's map: look it up again after an update.
    const DesktopLocalNotificationIntegration::Scheduled* Find(const std::string& id) const {
        const auto found = tray->GetScheduled().find(LocalNotificationSystem::AndroidId(id));
        return found == tray->GetScheduled().end() ? nullptr : &found->second;
    }

    // Raises the event that the end of a real battle raises, without playing one. The encounter
    // keeps a pointer to the location, so the location must outlive the call.
    void Complete(const LocationConfig& location, bool victory) {
        auto encounter = std::make_shared<Encounter>();
        encounter->location = &location;
        EncounterEndData endData;
        endData.victory = victory;
        testProgression.progression->encounterProgression->onEncounterCompleted(encounter, endData, false);
    }

    // Members are destroyed from the bottom up: the triggers go first, then the system they were
    // given, then the record. Keep this order, as the triggers are built with references to both.
    TestProgression testProgression;
    DesktopLocalNotificationIntegration* tray = nullptr;
    std::unique_ptr<LocalNotificationSystem> system;
    std::unique_ptr<LocalNotificationTriggers> triggers;
};

// Ids are checked here, not times or texts. For each case one id that must exist is paired with
// the next number, which must not, so both a missing reminder and one too many are caught.
TEST_F(NotificationTriggers, EachLiveEventKindGetsItsRemindersNumberedInListOrderUpToItsMost) {
    const struct {
        const char* name;
        std::function<void(NotificationTriggers&)> fill;
        std::vector<std::string> placed;
        std::vector<std::string> notPlaced;
    } cases[] = {
        {"four upcoming bounty events: the first two only",
         [](NotificationTriggers& t) {
             for (int index = 0; index < 4; ++index) {
                 // The starts lie one to four days ahead, so all four events are still to come and
                 // only the limit of two can keep the third out.
                 t.AddEvent("bounty" + std::to_string(index), LiveEventType::Bounty,
                            {kNow + TimeSpan::FromDays(index + 1), kNow + TimeSpan::FromDays(index + 3)});
             }
         },
         {"bounty_event_0", "bounty_event_1"},
         {"bounty_event_2"}},
        {"an upcoming rainbow, a running one and an upcoming vanilla event",
         [](NotificationTriggers& t) {
             // Neither the running rainbow event nor the vanilla one uses up a number: the
             // upcoming rainbow event is third in the list and still gets 0.
             auto running = t.AddEvent("running", LiveEventType::Encounter,
                                       {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(1)});
             AddEncounter(*running, LiveEventEncounterType::Rainbow);
             auto vanilla = t.AddEvent("vanilla", LiveEventType::Encounter,
                                       {kNow + TimeSpan::FromHours(2), kNow + TimeSpan::FromDays(1)});
             AddEncounter(*vanilla, LiveEventEncounterType::Vanilla);
             auto rainbow = t.AddEvent("rainbow", LiveEventType::Encounter,
                                       {kNow + TimeSpan::FromHours(2), kNow + TimeSpan::FromDays(1)});
             AddEncounter(*rainbow, LiveEventEncounterType::Rainbow);
         },
         {"rainbow_event_active_0"},
         {"rainbow_event_active_1"}},
        {"an upcoming boss arena and one on its last boss",
         [](NotificationTriggers& t) {
             // Twenty of this event's 24 hours are over and it is on the second of its two bosses,
             // so there is no next boss to announce. Of the two arenas in the list only one
             // reminder is expected.
             auto lastBoss = t.AddEvent("last", LiveEventType::BossArena,
                                        {kNow - TimeSpan::FromHours(20), kNow + TimeSpan::FromHours(4)});
             AddEncounter(*lastBoss, LiveEventEncounterType::BossArena);
             AddEncounter(*lastBoss, LiveEventEncounterType::BossArena);
             auto upcoming = t.AddEvent("upcoming", LiveEventType::BossArena,
                                        {kNow + TimeSpan::FromHours(3), kNow + TimeSpan::FromDays(2)});
             AddEncounter(*upcoming, LiveEventEncounterType::BossArena);
         },
         {"boss_arena_event_active_0"},
         {"boss_arena_event_active_1"}},
    };

    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each update takes back all that the one before placed.
        testProgression.Player().liveEvents.liveEvents.clear();
        c.fill(*this);
        triggers->OnStart();
        for (const std::string& id : c.placed) {
            EXPECT_NE(Find(id), nullptr) << id;
        }
        for (const std::string& id : c.notPlaced) {
            EXPECT_EQ(Find(id), nullptr) << id;
        }
    }
}

// Each event kind adds its own offset, but only to a time that falls in the night. The bounty
// event opens at 23:00 and moves to 10:00 the next day, while the rainbow event at 15:00 keeps its
// time.
TEST_F(NotificationTriggers, OpeningRemindersCountFromTheServersDistanceAndKeepTheNiceTime) {
    Start();
    AddEvent("bounty", LiveEventType::Bounty, {At(10, 23, 0), At(12, 0, 0)});
    auto rainbow = AddEvent("rainbow", LiveEventType::Encounter, {At(10, 15, 0), At(11, 0, 0)});
    AddEncounter(*rainbow, LiveEventEncounterType::Rainbow);
    auto arena = AddEvent("arena", LiveEventType::BossArena, {At(10, 14, 0), At(12, 0, 0)});
    AddEncounter(*arena, LiveEventEncounterType::BossArena);
    triggers->OnStart();

    ASSERT_NE(Find("bounty_event_0"), nullptr);
    EXPECT_EQ(Find("bounty_event_0")->fireTime, At(11, 10, 0)) << "23:00 moves to 08:00 plus 120 minutes";
    ASSERT_NE(Find("rainbow_event_active_0"), nullptr);
    EXPECT_EQ(Find("rainbow_event_active_0")->fireTime, At(10, 15, 0));
    EXPECT_EQ(Find("rainbow_event_active_0")->message, "A rainbow event has begun!");
    ASSERT_NE(Find("boss_arena_event_active_0"), nullptr);
    EXPECT_EQ(Find("boss_arena_event_active_0")->message, "The boss arena is open. Face its first boss!");

    // An update takes back what an event that has gone no longer asks for.
    testProgression.Player().liveEvents.liveEvents.clear();
    // A state sync runs the same update as OnStart, so reminders are also corrected while the game
    // is running.
    GlobalEvents::onGameStateSynced();
    EXPECT_EQ(Find("bounty_event_0"), nullptr);
    EXPECT_EQ(Find("rainbow_event_active_0"), nullptr);
    EXPECT_EQ(Find("boss_arena_event_active_0"), nullptr);
}

TEST_F(NotificationTriggers, ATreasureHuntThatTheNightPushesTooLateHurriesOrStaysSilent) {
    // All three open at 23:00, so their nice time is 08:30 of the next day.
    const struct {
        // The closing time decides the text. An opening text may fire up to one hour before the
        // close: for 9:30 that is 08:30, just in time. For 9:00 it is 08:00, already passed, so
        // the hurry text is used. For 8:30 the hunt is over at the moment the reminder would fire.
        DateTime closes;
        std::optional<std::string> message;
    } cases[] = {
        {At(11, 9, 30), std::nullopt},  // the latest time, 08:30, is not passed: an opening text
        {At(11, 9, 0), "Hurry! The treasure hunt ends soon."},
        {At(11, 8, 30), std::nullopt},
    };
    Start();
    for (const auto& c : cases) {
        // The closing time serves as the event's id, which keeps the three ids apart.
        auto hunt = AddEvent(c.closes.ToString(), LiveEventType::Encounter, {At(10, 23, 0), c.closes});
        AddEncounter(*hunt, LiveEventEncounterType::TreasureHunt);
    }
    triggers->OnStart();

    const auto* opening = Find("treasure_hunt_event_0");
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->fireTime, At(11, 8, 30));
    // There are two opening texts and either may be picked, so both are accepted.
    EXPECT_TRUE(opening->message == "A treasure hunt has begun!" ||
                opening->message == "Treasure awaits! A new hunt has begun.")
        << opening->message;
    const auto* hurry = Find("treasure_hunt_event_1");
    ASSERT_NE(hurry, nullptr);
    EXPECT_EQ(hurry->fireTime, At(11, 8, 30));
    EXPECT_EQ(hurry->message, "Hurry! The treasure hunt ends soon.");
    EXPECT_EQ(Find("treasure_hunt_event_2"), nullptr) << "too late for both texts, yet its number is used";
    EXPECT_EQ(Find("treasure_hunt_event_3"), nullptr);
}

TEST_F(NotificationTriggers, ArenaBattlesMoveTheDailyRewardReminderWonOrLostAndTheArenaReminderOnlyOnAVictory) {
    // The end of this result, 18:00, is the moment the daily reward falls due. It is set before
    // Start, as part of the record.
    testProgression.Player().pvp.period.results.push_back({.endTime = At(10, 18, 0)});
    LocationConfig arena;
    arena.type = LocationType::Pvp;
    LocationConfig campaign;
    campaign.type = LocationType::Campaign;
    Start();

    // OnStart is not called in this test: the reminders come from the battle events alone. A
    // campaign victory goes first, to show that winning is not enough without an arena.
    Complete(campaign, true);
    EXPECT_EQ(Find("pvp_daily_reward_reminder"), nullptr);

    Complete(arena, false);
    ASSERT_NE(Find("pvp_daily_reward_reminder"), nullptr);
    EXPECT_EQ(Find("pvp_daily_reward_reminder")->fireTime, At(10, 18, 0));
    EXPECT_EQ(Find("pvp_daily_reward_reminder")->message, "Your daily arena reward is ready.");
    EXPECT_EQ(Find("pvp_reminder"), nullptr) << "a defeat does not move it";

    Complete(arena, true);
    ASSERT_NE(Find("pvp_reminder"), nullptr);
    // Noon plus 26.5 hours is 14:30 on the next day. That is daytime, so the time is not moved.
    EXPECT_EQ(Find("pvp_reminder")->fireTime, kNow + TimeSpan::FromHours(26.5));

    // A period that has ended gives no daily reward to remind of.
    system->CancelScheduledNotification("pvp_daily_reward_reminder");
    engine::DeviceClock::Set(At(10, 19, 0));
    Complete(arena, false);
    EXPECT_EQ(Find("pvp_daily_reward_reminder"), nullptr);
}

TEST_F(NotificationTriggers, APurchaseOfAStoneThatUnlocksACreatureRemindsOfTheStoreNextDay) {
    TestPlayer& test = testProgression.Test();
    const UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    // The stone is not added here: it comes with the unit, under the unit's id plus "_stone".
    const ItemConfig* stone = test.content.GetItem("unit_fox_stone");
    ASSERT_NE(stone, nullptr);
    // Both products cost one gem and differ only in what they give, so the reminder can depend on
    // nothing but the content. The ten gems added below pay for both.
    test.AddProduct("gold_pack", {{&test.gems, 1}}, {{&test.gold, 10}});
    test.AddProduct("fox_stones", {{&test.gems, 1}}, {{stone, 5}});
    Start();
    ASSERT_NE(stone->gem->unlocks, nullptr);
    EXPECT_EQ(stone->gem->unlocks, &fox);
    testProgression.Player().items.AddItem(&test.gems, 10);
    ProductProgression& products = *testProgression.progression->productProgression;

    ASSERT_TRUE(products.PurchaseProduct(testProgression.Content().GetProduct("gold_pack"), false,
                                         PurchaseContext::Store, 1, nullptr, "", nullptr));
    EXPECT_EQ(Find("store_sungems"), nullptr) << "gold is no sun gem";

    ASSERT_TRUE(products.PurchaseProduct(testProgression.Content().GetProduct("fox_stones"), false,
                                         PurchaseContext::Store, 1, nullptr, "", nullptr));
    ASSERT_NE(Find("store_sungems"), nullptr);
    EXPECT_EQ(Find("store_sungems")->fireTime, kNow + TimeSpan::FromHours(24));
    EXPECT_EQ(Find("store_sungems")->message, "New creature stones are waiting in the store.");
}

TEST_F(NotificationTriggers, TheGuildChallengeReminderIsLeftAloneWhenItsDefaultRemindersAreOff) {
    Start();
    // Placed by hand, past the triggers, so that the test can tell an update that leaves the
    // reminder alone from one that cancels it. 14:00 is daytime and the offset is 0, so the time
    // stays as given.
    NotificationUtil::RescheduleAtNiceTime(*system, "guild_challenge_0", "Fight!", kNow + TimeSpan::FromHours(2), 0);

    // Changed after the triggers were built: the switch is read at each update, not once at the
    // start.
    testProgression.Content().enableDefaultGuildChallengeNotifications = false;
    triggers->OnStart();
    EXPECT_NE(Find("guild_challenge_0"), nullptr);

    // Switched on, an update without a visible challenge takes it back.
    testProgression.Content().enableDefaultGuildChallengeNotifications = true;
    triggers->OnStart();
    EXPECT_EQ(Find("guild_challenge_0"), nullptr);
}

TEST_F(NotificationTriggers, ALiveEventIsRemindedOfTheGivenDaysBeforeItEnds) {
    const LocalEventNotificationConfig config{.term = "term:notification/boss_arena_next_boss", .daysFromEventEnds = 1};
    Start();
    // With one day before the end, the long event is reminded at 30 - 24 = 6 hours from now. For
    // the short one 20 - 24 gives four hours ago, so nothing is placed.
    AddEvent("long", LiveEventType::Encounter, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromHours(30)})
        ->localEventNotificationConfig = config;
    AddEvent("short", LiveEventType::Encounter, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromHours(20)})
        ->localEventNotificationConfig = config;
    for (const auto& liveEvent : testProgression.Player().liveEvents.liveEvents) {
        // Linked to the record, as loading does, to be playable.
        liveEvent->OnLoad(testProgression.Player());
    }
    triggers->OnStart();

    ASSERT_NE(Find("live_event_0"), nullptr);
    EXPECT_EQ(Find("live_event_0")->fireTime, kNow + TimeSpan::FromHours(6));
    EXPECT_EQ(Find("live_event_1"), nullptr) << "one ending within the day gets none";
}

}  // namespace
}  // namespace grix
