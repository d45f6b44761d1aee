/*
 * Checks how live events reach players, first on LiveEventCatalogue alone and then through a
 * server's requests. The catalogue tests build a one-event weekly catalogue or load the packaged
 * one, refresh a player's state at a chosen moment and read what it then holds. The handler tests
 * send cheats and device requests, then read back outcomes, state and channel events. State builds
 * up within a test, so order matters: the first world is finished before scheduled events join,
 * and a battle is started before its end is reported. Packaged ids, prices and rewards are written
 * out here, so a content change can fail these tests.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/common/UnitsDto.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/LiveEventResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/LeaderboardDtos.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "server/HandlerTest.h"
#include "server/LiveEventCatalogue.h"
#include "server/PlayerStates.h"
#include "server/ReportedBattles.h"
#include "server/ServerLiveEvents.h"
#include "services/sync/GameStateSynchronizer.h"
#include "support/ProjectFolders.h"

namespace grix {
namespace {

using namespace servertest;

// Turns an ISO time into the Unix milliseconds that the catalogue counts in. value() makes a
// mistyped literal fail loudly instead of passing as some other moment.
int64_t At(const char* iso) {
    return DateTime::TryParseIso(iso).value().ToUnixMilliseconds();
}

/// A weekly event of two days, in sight a day after its end and announced a day before it starts.
LiveEventCatalogue Weekly(const std::string& type) {
    LiveEventConfigEntryDto entry;
    entry.liveEventConfigId = "weekly";
    entry.event.type = type;
    // Both placeholders are filled in when a run is made, so the second run reads
    // "quest_weekly_2_until_" followed by its end in milliseconds.
    entry.event.config.emplace().parameters["quest"] = "quest_{liveEventId}_until_{endsOn}";
    LiveEventScheduleConfigDto& schedule = entry.schedules.emplace_back();
    schedule.liveEventScheduleId = "weekly_runs";
    // Run n starts 7 * (n - 1) days after this date, and its id ends in n. The second run is thus
    // weekly_2: announced from 7 January, started on the 8th, ended on the 10th and out of sight
    // on the 11th. The expected dates in the tests below all follow from these five values.
    schedule.firstStartsOn = DateTime::TryParseIso("2024-01-01T00:00:00Z");
    schedule.every = DurationDto{.days = 7};
    schedule.runs = DurationDto{.days = 2};
    schedule.inSightAfter = DurationDto{.days = 1};
    schedule.announcedBefore = DurationDto{.days = 1};
    return LiveEventCatalogue({entry});
}

// MakeWhole fills in the nested parts of the state, such as the hero with its units and live
// events. The helpers and tests here dereference those without a check, so a bare PlayerStateDto
// will not do.
PlayerStateDto NewPlayer() {
    PlayerStateDto player;
    PlayerStates::MakeWhole(player);
    return player;
}

// Lists the held runs in the order that the state keeps them, so a comparison with a vector checks
// order and duplicates as well as membership.
std::vector<std::string> Ids(const PlayerStateDto& player) {
    std::vector<std::string> ids;
    for (const LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
        ids.push_back(event.liveEventId);
    }
    return ids;
}

// Walks the schedule across its edges. Both ends of a run count for joining: weekly_1 is handed
// out at its very start and still at the instant of its end, 3 January at midnight, but not twelve
// hours later. The last case lies 700 days after the first start, which is 100 whole weeks, so the
// run is number 101.
TEST(LiveEventCatalogue, RunsRecurFromTheFirstStartAndAreAnnouncedBeforeThey) {
    const LiveEventCatalogue catalogue = Weekly("Encounter");
    const struct {
        const char* now;
        std::vector<std::string> held;
        std::vector<std::string> announced;
    } cases[] = {
        {"2023-12-31T12:00:00Z", {}, {"weekly_1"}},
        {"2024-01-01T00:00:00Z", {"weekly_1"}, {}},
        {"2024-01-03T00:00:00Z", {"weekly_1"}, {}},
        // A player who comes after a run's end is not handed it, though it is still in sight for those who hold it.
        {"2024-01-03T12:00:00Z", {}, {}},
        {"2024-01-07T12:00:00Z", {}, {"weekly_2"}},
        // The hundred and first run, years on: the sample never runs out.
        {"2025-12-01T01:00:00Z", {"weekly_101"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        PlayerStateDto player = NewPlayer();
        // Each case begins with a fresh player, so what Refresh says has joined must be the same
        // as what the player then holds. No content is passed, which is enough here because the
        // weekly event asks for no eligibility.
        const std::vector<std::string> joined = catalogue.Refresh(player, nullptr, At(c.now));
        EXPECT_EQ(joined, c.held);
        EXPECT_EQ(Ids(player), c.held);
        std::vector<std::string> announced;
        for (const LiveEventPreviewPlayerStateDto& preview : player.hero->liveEvents->liveEventPreviews) {
            announced.push_back(preview.liveEventId);
        }
        EXPECT_EQ(announced, c.announced);
    }
}

// Follows weekly_2 through its life for two event types, which differ only in the last step: what
// becomes of a started run once its time in sight is over.
TEST(LiveEventCatalogue, ARunNamesItsOwnIdAndDatesAndLeavesSightAsTheClientLetsItGo) {
    for (const char* type : {"Encounter", "Season"}) {
        SCOPED_TRACE(type);
        const LiveEventCatalogue catalogue = Weekly(type);
        PlayerStateDto player = NewPlayer();
        ASSERT_EQ(catalogue.Refresh(player, nullptr, At("2024-01-08T01:00:00Z")), std::vector<std::string>{"weekly_2"});
        // A reference into the player's state, so that setting started below is what the next
        // Refresh sees. It is not used after that call, since Refresh may change the vector that
        // it points into.
        LiveEventPlayerStateDto& run = player.hero->liveEvents->liveEvents.front();
        EXPECT_EQ(run.startsOn, std::to_string(At("2024-01-08T00:00:00Z")));
        EXPECT_EQ(run.endsOn, std::to_string(At("2024-01-10T00:00:00Z")));
        EXPECT_EQ(run.visibleUntil, std::to_string(At("2024-01-11T00:00:00Z")));
        EXPECT_EQ(*run.config->parameters.Find("quest"), fmt::format("quest_weekly_2_until_{}", run.endsOn));
        run.started = true;

        // Held on through its time in sight, and not handed out again.
        EXPECT_TRUE(catalogue.Refresh(player, nullptr, At("2024-01-10T12:00:00Z")).empty());
        // 10 January at noon lies after the run's end and before its visibleUntil on the 11th.
        // Refresh must neither drop the run nor report it as newly joined.
        EXPECT_EQ(Ids(player), std::vector<std::string>{"weekly_2"});

        // Past it, a started season stays until it is claimed; any other event goes.
        catalogue.Refresh(player, nullptr, At("2024-01-12T00:00:00Z"));
        // 12 January is a day past visibleUntil, and weekly_3 is not due until the 15th, so the
        // count can only speak of weekly_2: one for the started season, none for the encounter.
        EXPECT_EQ(Ids(player).size(), std::string_view(type) == "Season" ? 1u : 0u);
    }
}

/// The weekly event, handed only to players who hold an epic creature.
LiveEventCatalogue WeeklyForEpicCollectors() {
    // The entry is copied out of a temporary catalogue that is gone at the end of this statement,
    // so it has to be held by value and not by reference. The changed copy then goes into a
    // catalogue of its own.
    LiveEventConfigEntryDto entry = Weekly("Encounter").Entries().front();
    // One requirement: at least one unit that carries the tag Epic. The tags come from the game
    // content and not from the player's state, so Refresh needs the content to judge it.
    entry.eligibility.emplace().collectionRequirements =
        FromJson<std::vector<LineupFilterConfigDto>>(R"([{"min":1,"filters":[{"tags":["Epic"]}]}])");
    return LiveEventCatalogue({entry});
}

// The moment is the same in every case, noon on the first day of weekly_1, so the run is due each
// time and only the units and the content decide whether it is handed out.
TEST(LiveEventCatalogue, AnEligibilityThatAsksForACollectionHandsTheRunsOnlyToPlayersWhoseUnitsMeetIt) {
    const LiveEventCatalogue catalogue = WeeklyForEpicCollectors();
    const std::unique_ptr<GameConfig> content = PackagedContent();
    const struct {
        const char* name;
        std::vector<std::string> units;
        bool withContent;
        std::vector<std::string> held;
    } cases[] = {
        {"no creature", {}, true, {}},
        {"a common creature", {"unit_nisse"}, true, {}},
        {"an epic creature", {"unit_nisse", "unit_dragon_tamer"}, true, {"weekly_1"}},
        // Without the content to read the filters with, no one is taken to meet them.
        {"an epic creature, no content", {"unit_dragon_tamer"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStateDto player = NewPlayer();
        for (const std::string& unitId : c.units) {
            // Units are put straight into the state, without a server, and before the Refresh that
            // reads them.
            player.hero->units->units.push_back(UnitPlayerStateDto{.unitId = unitId, .rank = 1});
        }
        // A null content stands for a catalogue that cannot look up a unit's tags. The requirement
        // then counts as not met, even for the player who holds the epic creature.
        catalogue.Refresh(player, c.withContent ? content.get() : nullptr, At("2024-01-01T12:00:00Z"));
        EXPECT_EQ(Ids(player), c.held);
    }
}

// Loads the catalogue from the built package and passes its entries through the client's own
// conversion, so that an entry which the client would drop is caught here and not on a device.
TEST(LiveEventCatalogue, EverySampleEventReadsAsTheClientReadsIt) {
    const LiveEventCatalogue catalogue =
        LiveEventCatalogue::Load(ProjectFolders::Build() / "package" / LiveEventCatalogue::kFolder);
    const std::unique_ptr<GameConfig> content = PackagedContent();
    std::set<std::string> configIds;
    for (const LiveEventConfigEntryDto& entry : catalogue.Entries()) {
        configIds.insert(entry.liveEventConfigId);
    }
    // Ids that the package has to contain. The check is for presence alone, so further events may
    // be added freely, while renaming one of these fails here.
    for (const char* id : {"battlepass_season", "eventconfig_grix_main_event", "eventconfig_treasurehunt_rare_w1_0120",
                           "eventconfig_treasurehunt_rare_w1_0130", "eventconfig_treasurehunt_rare_w1_0160",
                           "eventconfig_treasurehunt_rare_w1_0170"}) {
        EXPECT_TRUE(configIds.contains(id)) << id;
    }
    for (const char* scheduleId : {"grix_event", "festival_18_event"}) {
        EXPECT_NE(catalogue.FindSchedule(scheduleId, nullptr), nullptr) << scheduleId;
    }

    // A fixed moment keeps the result the same on whatever day the test is run. The runs made
    // below last one hour from it, 3600000 milliseconds.
    const int64_t now = At("2030-05-01T12:00:00Z");
    for (const LiveEventConfigEntryDto& entry : catalogue.Entries()) {
        SCOPED_TRACE(entry.liveEventConfigId);
        const std::vector<LiveEventPlayerStateDto> runs = {
            catalogue.MakeRun(entry, nullptr, entry.liveEventConfigId + "_1", now, now + 3600000, "score_pool_event")};
        UserProgressionData data;
        const auto converted = GameStateSynchronizer::GetLiveEventsProgressionData(&runs, data, *content, nullptr);
        ASSERT_TRUE(converted.has_value());
        // The conversion gives one flat list in which the run and its children stand side by side:
        // an entry with four children has to come out as five events. A smaller number means that
        // one was left out.
        EXPECT_EQ(converted->size(), 1 + entry.children.size()) << "a run or child that the client skips";
        // The boss arena's screen shows the first event on the arena's place, and counts the wins there as its
        // ladder's.
        ASSERT_NE(content->standardLocations.bossEvent, nullptr);
        // The place is reserved for one type. An event of another type that names the boss arena's
        // location would be picked up by that screen, so the children are looked at as well as the
        // run itself.
        for (const std::shared_ptr<LiveEventProgressionData>& event : *converted) {
            if (event->locationId == content->standardLocations.bossEvent->id) {
                EXPECT_EQ(event->type, LiveEventType::BossArena)
                    << event->liveEventId << " stands on the arena's place";
            }
        }
    }
}

// The body of a developer's start. Doubled braces are literal ones to fmt, and the dates travel as
// text in milliseconds. Either id may be empty: a festival is started by its schedule alone, most
// others by their config alone.
std::string Start(const std::string& configId, const std::string& scheduleId, int64_t from, int64_t to) {
    return fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"{}","startDate":"{}","endDate":"{}"}})",
                       configId, scheduleId, from, to);
}

/// A purchase of the festival's own product for its currency, as its store trades the snowflakes in.
std::string TradeIn(const std::string& festivalId, const std::string& product, int snowflakes) {
    // The product's id is the festival run's id, an underscore and the short product name, so it
    // belongs to one run and not to the festival in general. The price goes along in the costs,
    // and the amount is one.
    return fmt::format(R"({{"productId":"{}_{}","purchaseContext":{{"context":"SeasonalEventTradeIn",)"
                       R"("costs":{{"currency_snowflake":{}}},"amount":1}}}})",
                       festivalId, product, snowflakes);
}

// Fixture for the tests that go through a server. It adds to HandlerTest the steps they share:
// starting an event as a developer, finding a held run, passing the first world and reporting a
// battle's end.
class LiveEventCatalogueHandlers : public HandlerTest {
protected:
    // Reads the device clock, which some tests set by hand, so that dates sent in requests fit the
    // time the test plays in and not the time of the machine.
    int64_t Now() const { return engine::DeviceClock::UtcNow().ToUnixMilliseconds(); }

    /// A developer's start; the id of the event started.
    std::string StartByCheat(const std::string& configId, const std::string& scheduleId = "") {
        // The run starts now and lasts four hours, 4 * 3600000 milliseconds. Both ids go into the
        // request's name, so starts of different events within a test carry different names.
        const EventResultDto started = Send(Cheat("start-" + configId + scheduleId, "CHEAT__START_LIVE_EVENT_2",
                                                  Start(configId, scheduleId, Now(), Now() + 4 * 3600000)));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a string.
        EXPECT_EQ(Outcome(started), "SUCCESS");
        const auto answer = FromJson<CheatStartLiveEventResponseDto>(started.eventResponseData.text);
        EXPECT_TRUE(answer.created);
        return answer.liveEventId;
    }

    // Gives a pointer into the state passed in, or null when no run has this id. The pointer lives
    // no longer than that state: with a temporary it may be read only within the same statement,
    // so tests that keep it keep the state too. Only top-level runs are searched, not a festival's
    // phases.
    const LiveEventPlayerStateDto* Held(const PlayerStateDto& player, const std::string& liveEventId) {
        for (const LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
            if (event.liveEventId == liveEventId) {
                return &event;
            }
        }
        return nullptr;
    }

    // Sets the player's progress to a location of the first world by cheat. Scheduled events other
    // than the season join only after this, so tests that need them call it first.
    void FinishFirstWorld() {
        ASSERT_EQ(OutcomeOf(Cheat("first-world", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")),
                  "SUCCESS");
    }

    /// The end of a battle of the event's encounter at its place, as the device reports it: `damage` taken off the
    /// health that the encounter started with (all of it when it is `kWhole`), won when that was all of it, and the
    /// score, in the turns that the player's line-up needs for both.
    static constexpr int kWhole = -1;
    EventResultDto End(const std::string& locationId, const std::string& round, const std::string& liveEventId,
                       int encounterIndex, int damage, int score) {
        PlayerStateDto player = raw.State(login);
        // The encounter is copied as it stands before the report, since the server changes its
        // health on the end. Find also takes the id of a festival's phase, which Held does not
        // look for, and at() throws on an index that the event lacks.
        const LiveEventEncounterPlayerStateDto encounter =
            ServerLiveEvents::Find(player, liveEventId)->config->encounters.at(static_cast<size_t>(encounterIndex));
        // An encounter with lasting wounds starts from what is left, any other from full health. A
        // boss of 3000 that has already lost 2000 is fought from 1000, so a further 1000 wins.
        const int startHp = encounter.persistentHp ? encounter.currentEnemyHp : encounter.enemyHp;
        damage = damage == kWhole ? startHp : damage;
        const LevelPlayDataDto report =
            servertest::PlayedReport(*content, raw.State(login), encounter.levelId, startHp, damage, score);
        const CompleteEncounterRequestDto request{.locationId = locationId,
                                                  .gameRoundId = round,
                                                  .damageDealt = damage,
                                                  .score = score,
                                                  .levelPlayData = report};
        // Damage decides the kind of request. 2000 off 3000 is sent as FAIL_LOCATION, 1000 off the
        // remaining 1000 as COMPLETE_LOCATION_3. The round has to be the one that the battle was
        // started with.
        return Send(
            Plain("end-" + round, damage >= startHp ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(request)));
    }

    // Loaded anew for each test, as the fixture is. PlayedReport works out from it the turns that
    // the player's line-up needs, so it has to match the content that the server uses.
    std::unique_ptr<GameConfig> content = servertest::PackagedContent(true);
};

// Compares the player's events before and after the first world, then reads the channel to see
// that the device hears of exactly those that were added.
TEST_F(LiveEventCatalogueHandlers, ScheduledEventsJoinOnceThePlayerHasFinishedTheFirstWorldAndTheDeviceIsTold) {
    const auto configsHeld = [this] {
        std::set<std::string> ids;
        const PlayerStateDto player = raw.State(login);
        for (const LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
            ids.insert(event.liveEventConfigId);
        }
        return ids;
    };
    EXPECT_EQ(configsHeld(), std::set<std::string>{"battlepass_season"}) << "a new player is handed the season alone";

    FinishFirstWorld();
    // Remembers the last message so far, so that only later ones are read below. An empty channel
    // has no last element to ask for, and zero then means from the beginning.
    const int64_t seq = raw.UserChannel(login, 0).empty() ? 0 : raw.UserChannel(login, 0).back().seq;
    // Asking for no event in particular is enough to bring the player's events up to date: what is
    // now due joins, and the message about it goes out.
    ASSERT_EQ(OutcomeOf(Plain("look", "GET_LIVE_EVENTS", R"({"liveEventIds":[]})")), "SUCCESS");
    const std::set<std::string> held = configsHeld();
    EXPECT_GT(held.size(), 1u);
    const std::vector<ChannelEventDto> told = raw.UserChannel(login, seq);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().type, "NewLiveEventAvailable");
    const auto joined = FromJson<NewLiveEventAvailableChannelEventDto>(told.back().data.text);
    // The one that is added is the season, which was held before and is not told again. With five
    // events held, the message has to name four.
    EXPECT_EQ(joined.liveEventIds.size() + 1, held.size()) << "each event that joined is told once";
    // The device starts only its seasons: a game mode's run comes started, its battles playable.
    const PlayerStateDto player = raw.State(login);
    int gameModeRuns = 0;
    for (const LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
        if (event.type == "BossArena" || event.type == "TreasureCaves" || event.type == "Bounty") {
            ++gameModeRuns;
            EXPECT_TRUE(event.started) << event.liveEventId;
        }
        if (event.liveEventConfigId == "battlepass_season") {
            EXPECT_FALSE(event.started) << "a season waits for the device's start";
        }
    }
    // Without this count the loop above would pass just as well if no game mode event had joined
    // at all.
    EXPECT_GT(gameModeRuns, 0);
}

// The rainbow event and the treasure hunts are "Encounter" events, which the device never starts: their runs come
// started from their start, so that the device shows their popups, and a developer's start of one is started too.
TEST_F(LiveEventCatalogueHandlers, ARainbowEventsAndATreasureHuntsRunsComeStartedFromTheirStart) {
    // A Saturday noon: the hunt runs from Friday and the rainbow from Saturday, each for two days.
    engine::DeviceClock::Set(DateTime(2030, 5, 4, 12, 0, 0));
    // The clock is set before this, because the events that join depend on the weekday that the
    // server finds. With the first world finished, the look below hands out the two scheduled
    // runs, and the third comes from the cheat.
    FinishFirstWorld();
    ASSERT_EQ(OutcomeOf(Plain("look", "GET_LIVE_EVENTS", R"({"liveEventIds":[]})")), "SUCCESS");
    const std::string byCheat = StartByCheat("eventconfig_treasurehunt_rare_w1_0130");

    // A scheduled run is known by its start, at midnight of its first day. Zero marks the run
    // started by cheat, which is recognised by its id instead.
    const struct {
        const char* configId;
        int64_t startsOn;
    } cases[] = {
        {"eventconfig_rainbow", DateTime(2030, 5, 4, 0, 0, 0).ToUnixMilliseconds()},
        {"eventconfig_treasurehunt_rare_w1_0120", DateTime(2030, 5, 3, 0, 0, 0).ToUnixMilliseconds()},
        {"eventconfig_treasurehunt_rare_w1_0130", 0},
    };
    const PlayerStateDto player = raw.State(login);
    const std::unique_ptr<GameConfig> content = PackagedContent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configId);
        const auto held = std::ranges::find(player.hero->liveEvents->liveEvents, std::string(c.configId),
                                            &LiveEventPlayerStateDto::liveEventConfigId);
        ASSERT_NE(held, player.hero->liveEvents->liveEvents.end());
        EXPECT_EQ(held->type, "Encounter");
        EXPECT_TRUE(held->started);
        // The start is dated to the run's own beginning and not to the moment it was handed over.
        // For the treasure hunt of Friday that is a day and a half before the player's look on
        // Saturday at noon.
        EXPECT_EQ(held->startedOn, held->startsOn);
        if (c.startsOn != 0) {
            EXPECT_EQ(held->startsOn, std::to_string(c.startsOn));
        } else {
            EXPECT_EQ(held->liveEventId, byCheat);
        }

        // The device holds it started as it comes.
        const std::vector<LiveEventPlayerStateDto> runs = {*held};
        UserProgressionData data;
        const auto converted = GameStateSynchronizer::GetLiveEventsProgressionData(&runs, data, *content, nullptr);
        // These events have no children, so one run in gives one event out. The size is checked
        // together with the value, so that front() below is never called on an empty list.
        ASSERT_TRUE(converted.has_value() && converted->size() == 1);
        EXPECT_TRUE(converted->front()->started);
    }
}

// Takes one festival through its whole life: started by a developer, announced, started by the
// device, started again, and reset.
TEST_F(LiveEventCatalogueHandlers, ADeveloperStartsAFestivalByItsScheduleWhichTheDeviceThenStarts) {
    const std::string festivalId = StartByCheat("", "grix_event");
    const PlayerStateDto player = raw.State(login);
    const LiveEventPlayerStateDto* festival = Held(player, festivalId);
    ASSERT_NE(festival, nullptr);
    EXPECT_EQ(festival->liveEventConfigId, "eventconfig_grix_main_event");
    // Holds to the millisecond, which works because the test's clock stands still between the
    // start and this check.
    EXPECT_EQ(festival->startsOn, std::to_string(Now()));
    ASSERT_EQ(festival->childEvents.size(), 4u) << "its four phases";
    EXPECT_EQ(festival->childEvents.back().endsOn, festival->endsOn) << "phases stay within their festival";
    // Matches a message that names this festival and nothing else. The channel is then searched
    // from its beginning, as other events may have been told before or after.
    const auto tellsOfFestival = [&festivalId](const ChannelEventDto& told) {
        return told.type == "NewLiveEventAvailable" &&
               FromJson<NewLiveEventAvailableChannelEventDto>(told.data.text).liveEventIds ==
                   std::vector<std::string>{festivalId};
    };
    EXPECT_TRUE(std::ranges::any_of(raw.UserChannel(login, 0), tellsOfFestival));

    const EventResultDto started =
        Send(Plain("start", "START_LIVE_EVENT_2", fmt::format(R"({{"liveEventId":"{}"}})", festivalId)));
    EXPECT_EQ(FromJson<StartLiveEventResponseDto>(started.eventResponseData.text).status, "Started");
    // The request names the config and not the run, and the answer still finds the run that the
    // player holds, now started.
    const EventResultDto fetched =
        Send(Plain("fetch", "GET_LIVE_EVENTS", R"({"liveEventIds":["eventconfig_grix_main_event"]})"));
    const auto answer = FromJson<GetLiveEventsResponseDto>(fetched.eventResponseData.text);
    ASSERT_EQ(answer.liveEvents.size(), 1u);
    EXPECT_TRUE(answer.liveEvents.front().started);

    // Started again, it takes the place of the run it started rather than standing beside it.
    EXPECT_EQ(StartByCheat("eventconfig_grix_main_event", "grix_event"), festivalId);
    // The dates are in order, one millisecond apart, so the refusal comes from the unknown config.
    EXPECT_EQ(OutcomeOf(Cheat("unknown", "CHEAT__START_LIVE_EVENT_2", Start("no_such_event", "", Now(), Now() + 1))),
              "bad_request");

    // A reset takes the run out of the player's state altogether, unlike an end, after which it
    // can still be held.
    ASSERT_EQ(
        OutcomeOf(Cheat("reset", "CHEAT__RESET_LIVE_EVENT", fmt::format(R"({{"liveEventId":"{}"}})", festivalId))),
        "SUCCESS");
    EXPECT_EQ(Held(raw.State(login), festivalId), nullptr);
}

TEST_F(LiveEventCatalogueHandlers, ARunningFestivalSellsItsOwnChestsForItsCurrencyAndStopsOnceItIsGone) {
    const std::string festivalId = StartByCheat("", "grix_event");
    ASSERT_EQ(OutcomeOf(Cheat("flakes", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_snowflake","amount":700})")),
              "SUCCESS");

    // 700 snowflakes would pay for the 600, so the refusal comes from the lock and not from the
    // balance. Nothing is taken for it: the balance below is 700 - 300 - 50 = 350.
    EXPECT_EQ(OutcomeOf(Plain("gold-chest-first", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "chest_gold", 600))),
              "locked")
        << "the gold chest opens after two silver ones";
    EXPECT_EQ(OutcomeOf(Plain("silver", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "chest_silver", 300))), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("gold-bag", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "gold", 50))), "SUCCESS");
    // Qualified because the fixture's own Held, which finds events, hides the one of servertest
    // that counts an item.
    EXPECT_EQ(servertest::Held(Hero(), "currency_snowflake"), 350);

    ASSERT_EQ(
        OutcomeOf(Cheat("reset", "CHEAT__RESET_LIVE_EVENT", fmt::format(R"({{"liveEventId":"{}"}})", festivalId))),
        "SUCCESS");
    // The 350 snowflakes left would cover the price of 50. With its run gone the product no longer
    // exists for the player, so the request is refused and the balance stays as it was.
    EXPECT_EQ(OutcomeOf(Plain("after", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "gold", 50))), "bad_request");
    EXPECT_EQ(servertest::Held(Hero(), "currency_snowflake"), 350);
}

// The gold chest's lock asks for two silver chests bought, as the device counts them: once they are, it is sold.
TEST_F(LiveEventCatalogueHandlers, AFestivalsGoldChestIsSoldOnceTwoSilverChestsAreBought) {
    const std::string festivalId = StartByCheat("", "grix_event");
    // Exactly the price of the three chests: 300 + 300 + 600 = 1200. After the first silver one
    // 900 are left, enough for the gold chest, so "locked" there can only come from the count.
    ASSERT_EQ(OutcomeOf(Cheat("flakes", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_snowflake","amount":1200})")),
              "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("silver-1", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "chest_silver", 300))), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("gold-early", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "chest_gold", 600))), "locked")
        << "one silver chest is not enough";
    ASSERT_EQ(OutcomeOf(Plain("silver-2", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "chest_silver", 300))), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("gold", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "chest_gold", 600))), "SUCCESS");
    EXPECT_EQ(servertest::Held(Hero(), "currency_snowflake"), 0);
}

TEST_F(LiveEventCatalogueHandlers, AnEndedFestivalUnclaimedStillSellsWhatTradesItsCurrencyIn) {
    const std::string festivalId = StartByCheat("", "grix_event");
    ASSERT_EQ(OutcomeOf(Cheat("flakes", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_snowflake","amount":700})")),
              "SUCCESS");
    // The state is kept while the festival found in it is read.
    const PlayerStateDto player = raw.State(login);
    const LiveEventPlayerStateDto* festival = Held(player, festivalId);
    ASSERT_NE(festival, nullptr);
    // Over, and not yet claimed: the device trades what is left in before it claims the festival.
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(std::stoll(festival->endsOn)).AddHours(1));

    // An hour past its end the festival is still held, since nothing has claimed or reset it, and
    // its products are sold at their usual prices: 700 - 300 - 50 leaves 350.
    EXPECT_EQ(OutcomeOf(Plain("silver", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "chest_silver", 300))), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("gold-bag", "PURCHASE_PRODUCT_3", TradeIn(festivalId, "gold", 50))), "SUCCESS");
    EXPECT_EQ(servertest::Held(Hero(), "currency_snowflake"), 350);
}

TEST_F(LiveEventCatalogueHandlers, TheDevelopersListNamesEveryConfigAndSchedule) {
    const EventResultDto listed = Send(Cheat("list", "CHEAT__LIST_ALL_LIVE_EVENTS_2", "{}"));
    ASSERT_EQ(Outcome(listed), "SUCCESS");
    const auto list = FromJson<ListLiveEventsResponseDto>(listed.eventResponseData.text);
    const auto named = [&list](const std::string& configId) {
        return std::ranges::any_of(
            list.liveEvents, [&](const ScheduledLiveEventDto& event) { return event.liveEventConfigId == configId; });
    };
    EXPECT_TRUE(named("eventconfig_boss_arena"));
    EXPECT_TRUE(named("eventconfig_treasurehunt_rare_w1_0170"));
    // Every config has dates: a scheduled one its run of the moment or its next, one that no schedule runs by itself
    // the day that a start now would give it.
    const auto datesOf = [&list](const std::string& configId) {
        // A config that is not listed, or has no start, gives two zeros. Its length is then zero,
        // which fails the checks below in plain words, where stoll on an empty text would throw.
        const auto event = std::ranges::find(list.liveEvents, configId, &ScheduledLiveEventDto::liveEventConfigId);
        return event == list.liveEvents.end() || event->startDate.empty()
                   ? std::pair<int64_t, int64_t>{}
                   : std::pair<int64_t, int64_t>{std::stoll(event->startDate), std::stoll(event->endDate)};
    };
    const auto [cavesStart, cavesEnd] = datesOf("eventconfig_treasure_caves");
    // Four days are 345600000 milliseconds. The comparison is of the length alone, since the dates
    // themselves depend on when the test is run.
    EXPECT_EQ(cavesEnd - cavesStart, 4LL * 24 * 60 * 60 * 1000) << "its schedule's four days";
    EXPECT_GE(cavesEnd, Now()) << "not a run that is over";
    for (const char* configId : {"eventconfig_treasurehunt_rare_w1_0170", "eventconfig_hero_challenge1"}) {
        const auto [start, end] = datesOf(configId);
        EXPECT_EQ(end - start, LiveEventCatalogue::kOnDemandRunMs) << configId;
    }
    const auto season =
        std::ranges::find(list.liveEventSchedules, "battlepass_seasons", &LiveEventScheduleDto::liveEventScheduleId);
    ASSERT_NE(season, list.liveEventSchedules.end());
    ASSERT_EQ(season->slots.size(), 1u);
    // For a season the slot's id is the run's id, so the schedule that developers see leads
    // straight to the run that the player holds.
    EXPECT_EQ(season->slots.front().slotId, Held(raw.State(login), season->slots.front().slotId)->liveEventId);
}

// The cases share one player and build on each other. The caves stay at zero while the hunt's tier
// is set, and the tier stays at 3 while the caves are set, which also shows that neither cheat
// touches the other event.
TEST_F(LiveEventCatalogueHandlers, CheatsSetAnEventsGameModeProgressWithinItsBounds) {
    FinishFirstWorld();
    const std::string huntId = StartByCheat("eventconfig_treasurehunt_rare_w1_0130");
    const std::string cavesId = StartByCheat("eventconfig_treasure_caves");
    // Values past the end are brought back to the highest allowed and not refused: tier 99 becomes
    // 3, encounter 9 becomes 2, and 500 collected become 39.
    const struct {
        const char* type;
        std::string data;
        int tier;
        int encounterIndex;
        int numCollected;
    } cases[] = {
        {"CHEAT__SET_TREASURE_HUNT_DATA", R"({"tier":2,"treasureHuntProgressId":"treasure_hunt_rare"})", 2, 0, 0},
        {"CHEAT__SET_TREASURE_HUNT_DATA", R"({"tier":99,"treasureHuntProgressId":"treasure_hunt_rare"})", 3, 0, 0},
        {"CHEAT__SET_TREASURE_CAVES_LIVE_EVENT_DATA",
         fmt::format(R"({{"liveEventId":"{}","encounterIndex":1,"numCollected":7}})", cavesId), 3, 1, 7},
        {"CHEAT__SET_TREASURE_CAVES_LIVE_EVENT_DATA",
         fmt::format(R"({{"liveEventId":"{}","encounterIndex":9,"numCollected":500}})", cavesId), 3, 2, 39},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        ASSERT_EQ(OutcomeOf(Cheat(fmt::format("cheat-{}", ++round), c.type, c.data)), "SUCCESS");
        const PlayerStateDto player = raw.State(login);
        EXPECT_EQ(Held(player, huntId)->config->encounters.front().gameMode->treasureHunt->tier, c.tier);
        EXPECT_EQ(Held(player, cavesId)->config->treasureCaves->encounterIndex, c.encounterIndex);
        EXPECT_EQ(Held(player, cavesId)->config->treasureCaves->numCollected, c.numCollected);
    }
    // A hunt that no event carries is refused, in contrast to a tier out of range, which is
    // corrected.
    EXPECT_EQ(
        OutcomeOf(Cheat("no-hunt", "CHEAT__SET_TREASURE_HUNT_DATA", R"({"tier":1,"treasureHuntProgressId":"x"})")),
        "not_allowed");
}

TEST_F(LiveEventCatalogueHandlers, CooldownsResetItemsAreDiscardedAndUnwonRewardsStayUnclaimed) {
    FinishFirstWorld();
    const std::string arenaId = StartByCheat("eventconfig_boss_arena");
    // A reward's id begins with the id of its run, so it has to be built after the start. It
    // exists but is not yet earned, which gives "not_allowed", while a name that the event does
    // not know gives "bad_request".
    const std::string rewardClaim =
        fmt::format(R"({{"liveEventId":"{}","rewardId":"{}_boss_1_defeated"}})", arenaId, arenaId);
    EXPECT_EQ(OutcomeOf(Plain("early", "CLAIM_REWARD", rewardClaim)), "not_allowed") << "the boss is not beaten";
    EXPECT_EQ(OutcomeOf(Plain("unknown", "CLAIM_REWARD",
                              fmt::format(R"({{"liveEventId":"{}","rewardId":"nothing"}})", arenaId))),
              "bad_request");

    EXPECT_EQ(OutcomeOf(Plain("cooldown", "CHEAT__RESET_COOLDOWNS", fmt::format(R"({{"liveEventId":"{}"}})", arenaId))),
              "SUCCESS")
        << "sent without the cheat flag";
    EXPECT_EQ(OutcomeOf(Plain("mode", "CHEAT__RESET_COOLDOWNS", R"({"gameMode":"HeroChallenge","progressId":"c"})")),
              "not_served");

    ASSERT_EQ(OutcomeOf(Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":50})")), "SUCCESS");
    const int gold = servertest::Held(Hero(), "currency_gold");
    // Pins the balance to the gift alone, so the figures below are exact: 50 - 10 leaves 40.
    ASSERT_EQ(gold, 50);
    ASSERT_EQ(OutcomeOf(Cheat("discard", "CHEAT__DISCARD_ITEM", R"({"itemId":"currency_gold","amount":10})")),
              "SUCCESS");
    EXPECT_EQ(servertest::Held(Hero(), "currency_gold"), gold - 10);
    // Asks for 100 when only 40 are left. Discarding more than is held succeeds and stops at zero,
    // while an amount of zero is refused as a request.
    ASSERT_EQ(OutcomeOf(Cheat("discard-all", "CHEAT__DISCARD_ITEM",
                              fmt::format(R"({{"itemId":"currency_gold","amount":{}}})", gold * 2))),
              "SUCCESS");
    EXPECT_EQ(servertest::Held(Hero(), "currency_gold"), 0);
    EXPECT_EQ(OutcomeOf(Cheat("discard-none", "CHEAT__DISCARD_ITEM", R"({"itemId":"currency_gold","amount":0})")),
              "bad_request");
}

TEST_F(LiveEventCatalogueHandlers, ABossArenaBossKeepsItsWoundsBetweenFightsAndItsBeatingIsClaimedOnce) {
    FinishFirstWorld();
    // A fatal failure inside a helper ends only that helper. This wrapper ends the test as well,
    // so that no battle is fought without the creatures it needs.
    ASSERT_NO_FATAL_FAILURE(FieldStrongCreatures());
    ASSERT_EQ(OutcomeOf(Cheat("energy", "CHEAT__ENERGY", R"({"delta":50})")), "SUCCESS");
    const std::string arenaId = StartByCheat("eventconfig_boss_arena");
    const auto start = [&](const std::string& round) {
        return Send(Plain("start-" + round, "START_LOCATION_3",
                          fmt::format(R"({{"locationId":"location_boss_event","levelId":"boss_arena_1",)"
                                      R"("encounterIndex":0,"gameRoundId":"{}","liveEventId":"{}"}})",
                                      round, arenaId)));
    };
    const auto end = [&](const std::string& round, int damage, int score) {
        return End("location_boss_event", round, arenaId, 0, damage, score);
    };
    // Reads the state anew on each call and returns the encounter by value, since the state it
    // comes from is gone once the call returns.
    const auto boss = [&] { return Held(raw.State(login), arenaId)->config->encounters.front(); };

    const EventResultDto first = start("first");
    ASSERT_EQ(Outcome(first), "SUCCESS");
    EXPECT_EQ(FromJson<StartEncounterResponseDto>(first.eventResponseData.text).persistentHp, 3000);
    // 2000 off 3000 does not beat the boss, so End reports a lost battle. SUCCESS here means that
    // the report was accepted, not that the battle was won.
    ASSERT_EQ(Outcome(end("first", 2000, 2000)), "SUCCESS");
    EXPECT_EQ(boss().currentEnemyHp, 1000) << "the wounds stay";
    EXPECT_EQ(boss().highestDamageDealt, 2000);

    const EventResultDto second = start("second");
    ASSERT_EQ(Outcome(second), "SUCCESS");
    // The second battle opens with what the first left, 3000 - 2000 = 1000, and End takes the same
    // figure from the state. A report of 1000 is therefore a win.
    EXPECT_EQ(FromJson<StartEncounterResponseDto>(second.eventResponseData.text).persistentHp, 1000);
    ASSERT_EQ(Outcome(end("second", 1000, 1000)), "SUCCESS");
    EXPECT_EQ(boss().currentEnemyHp, 0);
    EXPECT_EQ(boss().numCompleted, 1);
    const std::vector<ScoreRewardsDto> lanes = Held(raw.State(login), arenaId)->config->scoreRewardsLanes;
    ASSERT_EQ(lanes.size(), 1u);
    EXPECT_EQ(lanes.front().claimableRewards.size(), 2u)
        << "the best damage, 2000, counted once, passes the tiers that ask for 500 and 1500 in all";
    // Kept in a variable because locations is a reference into it and is read over the next lines.
    const PlayerStateDto won = raw.State(login);
    const auto& locations = won.hero->progress->locations;
    const auto arena = std::ranges::find(locations, "location_boss_event", &LocationPlayerStateDto::locationId);
    ASSERT_NE(arena, locations.end());
    ASSERT_FALSE(arena->encounters.empty());
    EXPECT_TRUE(arena->encounters.front().completedOnce) << "the screen reads the ladder from the place's progress";

    EXPECT_EQ(Outcome(start("beaten")), "not_allowed") << "a beaten boss is not fought again";
    // The boss has no health left, so End sends this as a win, for a round that was never started.
    // It has to be refused, or a second victory could be counted.
    EXPECT_EQ(Outcome(end("never", 1, 1)), "not_allowed");
    const std::string claim =
        fmt::format(R"({{"liveEventId":"{}","rewardId":"{}_boss_1_defeated"}})", arenaId, arenaId);
    EXPECT_EQ(OutcomeOf(Plain("claim", "CLAIM_REWARD", claim)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("claim-again", "CLAIM_REWARD", claim)), "not_allowed");
}

TEST_F(LiveEventCatalogueHandlers, AnEventBattleNeedsItsEventRunningAndItsStartsLeft) {
    FinishFirstWorld();
    ASSERT_EQ(OutcomeOf(Cheat("energy", "CHEAT__ENERGY", R"({"delta":50})")), "SUCCESS");
    const std::string arenaId = StartByCheat("eventconfig_boss_arena");
    // Sends a start and gives back its outcome alone. The event and the encounter vary, as the
    // refusals below depend on them.
    const auto start = [&](const std::string& round, const std::string& liveEventId, int encounterIndex) {
        return OutcomeOf(Plain("start-" + round, "START_LOCATION_3",
                               fmt::format(R"({{"locationId":"location_boss_event","encounterIndex":{},)"
                                           R"("gameRoundId":"{}","liveEventId":"{}"}})",
                                           encounterIndex, round, liveEventId)));
    };
    // Four ways to be refused, each with its own answer: no event named, an event that the player
    // does not hold, an encounter that the event lacks, and one that is not open yet. None of them
    // uses up a try, as the three starts that follow still succeed.
    EXPECT_EQ(start("none", "", 0), "bad_request");
    EXPECT_EQ(start("other", "no_such_event", 0), "not_allowed");
    EXPECT_EQ(start("index", arenaId, 5), "bad_request");
    EXPECT_EQ(start("later-boss", arenaId, 1), "locked")
        << "the second boss waits for its window and the first's defeat";
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(start(fmt::format("try-{}", attempt), arenaId, 0), "SUCCESS") << "three tries every four hours";
    }
    EXPECT_EQ(start("fourth", arenaId, 0), "not_allowed");
    ASSERT_EQ(OutcomeOf(Plain("cooldown", "CHEAT__RESET_COOLDOWNS", fmt::format(R"({{"liveEventId":"{}"}})", arenaId))),
              "SUCCESS");
    // The reset gives the tries back, and this start uses one of the three. Two are left, so the
    // refusal at the end of the test is not about tries.
    EXPECT_EQ(start("after-reset", arenaId, 0), "SUCCESS");

    // Moves the run into the past: begun two hours ago, 7200000 milliseconds, and over for one
    // hour. The run is still held, so what refuses the next start is its end.
    ASSERT_EQ(OutcomeOf(Cheat("end", "CHEAT__UPDATE_LIVE_EVENT",
                              fmt::format(R"({{"liveEventId":"{}","startDate":"{}","endDate":"{}"}})", arenaId,
                                          Now() - 7200000, Now() - 3600000))),
              "SUCCESS");
    EXPECT_EQ(start("ended", arenaId, 0), "not_allowed") << "an ended event is not played";
}

// Plays one battle in the festival's first phase, then moves the clock past that phase to claim
// its reward and the day's. A battle in the second phase shows that a closed phase no longer
// changes.
TEST_F(LiveEventCatalogueHandlers, AFestivalsPlacesPayEachPhaseOnceItEndsAndEachDay) {
    FinishFirstWorld();
    ASSERT_NO_FATAL_FAILURE(FieldStrongCreatures());
    ASSERT_EQ(OutcomeOf(Cheat("energy", "CHEAT__ENERGY", R"({"delta":50})")), "SUCCESS");
    // Its phases of three and a half days each.
    const EventResultDto started = Send(Cheat("start-festival", "CHEAT__START_LIVE_EVENT_2",
                                              Start("", "grix_event", Now(), Now() + 14 * 24 * 3600000LL)));
    ASSERT_EQ(Outcome(started), "SUCCESS");
    const std::string festivalId = FromJson<CheatStartLiveEventResponseDto>(started.eventResponseData.text).liveEventId;
    // Gives a copy of the festival's standing as it is now, or nothing when the player has no
    // boards or none with the festival's id. A result taken earlier does not change with later
    // battles.
    const auto board = [&]() -> std::optional<LeaderboardPlayerStateDto> {
        const PlayerStateDto player = raw.State(login);
        if (!player.hero->leaderboards) {
            return std::nullopt;
        }
        for (const LeaderboardPlayerStateDto& standing : player.hero->leaderboards->leaderboards) {
            if (standing.leaderboardId == festivalId) {
                return standing;
            }
        }
        return std::nullopt;
    };
    const std::optional<LeaderboardPlayerStateDto> before = board();
    ASSERT_TRUE(before) << "the device sees the festival's board before its first battle";
    ASSERT_EQ(before->rewardSchedules.size(), 4U) << "one for each phase";
    EXPECT_EQ(before->rewardSchedules[0].endsOn, Held(raw.State(login), festivalId)->childEvents[0].endsOn);
    EXPECT_TRUE(before->rewardSchedules[3].mainSchedule);
    EXPECT_EQ(before->rewardSchedules[0].rank, -1) << "no place before a score";

    // Battles name the phase, a child with an id of its own, while the board and its claims go by
    // the festival's id.
    const std::string phase = festivalId + "_phase_1";
    ASSERT_EQ(OutcomeOf(Plain("start", "START_LOCATION_3",
                              fmt::format(R"({{"locationId":"location_festival","levelId":"festival_boss_1",)"
                                          R"("encounterIndex":0,"gameRoundId":"boss","liveEventId":"{}"}})",
                                          phase))),
              "SUCCESS");
    // Beats the boss whole, whatever its health in the content, with a score of 1200 that the
    // checks below look for.
    const EventResultDto ended = End("location_festival", "boss", phase, 0, kWhole, 1200);
    ASSERT_EQ(Outcome(ended), "SUCCESS");
    // The end tells the new place on the festival's board under each phase's schedule, as the device files a place
    // by its schedule, and the post-game shows it.
    const auto answer = FromJson<CompleteEncounterResponseDto>(ended.eventResponseData.text);
    ASSERT_TRUE(answer.gameMode);
    ASSERT_EQ(answer.gameMode->leaderboardDetails.size(), 4U);
    for (const LeaderboardRewardScheduleDto& schedule : before->rewardSchedules) {
        SCOPED_TRACE(schedule.rewardScheduleId);
        const auto told = answer.gameMode->leaderboardDetails.find(schedule.rewardScheduleId);
        ASSERT_NE(told, answer.gameMode->leaderboardDetails.end());
        EXPECT_EQ(told->second.leaderboardId, festivalId);
        // Places count from zero, so 0 is the first place and -1, seen before the battle, means
        // none.
        EXPECT_EQ(told->second.rank, 0);
        EXPECT_EQ(told->second.score, 1200);
    }
    const std::optional<LeaderboardPlayerStateDto> played = board();
    ASSERT_TRUE(played);
    EXPECT_EQ(played->rewardSchedules[0].rank, 0);
    EXPECT_EQ(played->rewardSchedules[0].score, 1200) << "the festival's own score";
    ASSERT_TRUE(played->period);
    ASSERT_EQ(played->period->results.size(), 1U) << "today's, still running";
    EXPECT_EQ(played->period->results[0].highestPosition, 0);

    // The schedule is named "phase_1" alone, without the festival's id in front, unlike the live
    // event that the battle was started for.
    const std::string claimPhase = fmt::format(R"({{"leaderboardId":"{}","rewardScheduleId":"phase_1"}})", festivalId);
    EXPECT_EQ(OutcomeOf(Plain("early", "CLAIM_LEADERBOARD_REWARD", claimPhase)), "not_allowed")
        << "the first phase runs on";

    const int diamonds = servertest::Held(Hero(), "currency_diamonds");
    // 306000 seconds are 85 hours. A phase lasts 84, so the first has been over for an hour, while
    // the second runs until hour 168. The first day is long past as well, which lets its result be
    // claimed below.
    ASSERT_EQ(OutcomeOf(Cheat("travel", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":306000})")), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("claim", "CLAIM_LEADERBOARD_REWARD", claimPhase)), "SUCCESS");
    EXPECT_EQ(servertest::Held(Hero(), "currency_diamonds"), diamonds + 150) << "the first place of the phase";
    EXPECT_EQ(OutcomeOf(Plain("again", "CLAIM_LEADERBOARD_REWARD", claimPhase)), "not_allowed");
    EXPECT_EQ(OutcomeOf(Plain("later", "CLAIM_LEADERBOARD_REWARD",
                              fmt::format(R"({{"leaderboardId":"{}","rewardScheduleId":"phase_2"}})", festivalId))),
              "not_allowed")
        << "the second phase still runs";

    const std::string claimDay = fmt::format(R"({{"leaderboardId":"{}"}})", festivalId);
    EXPECT_EQ(OutcomeOf(Plain("day", "CLAIM_PERIOD_RESULT", claimDay)), "SUCCESS");
    // Counted from the balance before both claims: 150 for the phase and 50 for the day make 200.
    // The refused claims in between have paid nothing.
    EXPECT_EQ(servertest::Held(Hero(), "currency_diamonds"), diamonds + 200) << "the first day's first place";

    // The first phase's places stand: a battle of the second moves only those of the phases still running.
    ASSERT_EQ(OutcomeOf(Plain("second start", "START_LOCATION_3",
                              fmt::format(R"({{"locationId":"location_festival","levelId":"festival_boss_1",)"
                                          R"("encounterIndex":0,"gameRoundId":"second","liveEventId":"{}_phase_2"}})",
                                          festivalId))),
              "SUCCESS");
    const EventResultDto secondEnded = End("location_festival", "second", festivalId + "_phase_2", 0, kWhole, 300);
    ASSERT_EQ(Outcome(secondEnded), "SUCCESS");
    const auto second = FromJson<CompleteEncounterResponseDto>(secondEnded.eventResponseData.text);
    ASSERT_TRUE(second.gameMode);
    // Gathers the schedules that the second battle's answer speaks of. The first phase must be
    // missing, and the order of the names is compared too.
    std::vector<std::string> toldSchedules;
    for (const auto& [scheduleId, place] : second.gameMode->leaderboardDetails) {
        toldSchedules.push_back(scheduleId);
    }
    EXPECT_EQ(toldSchedules, (std::vector<std::string>{"phase_2", "phase_3", "phase_4"}));
}

TEST_F(LiveEventCatalogueHandlers, TheDevelopersScoreOfAFestivalStandsOnItsBoard) {
    const std::string festivalId = StartByCheat("", "grix_event");
    // The score goes to a pool and not to the run directly, so the pool's id is read from the run
    // that was just started. An empty one would leave the cheat nothing to address.
    const std::string pool = Held(raw.State(login), festivalId)->config->scorePoolId;
    ASSERT_FALSE(pool.empty());
    ASSERT_EQ(OutcomeOf(Cheat("score", "CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS",
                              fmt::format(R"({{"score":700,"scorePoolContributorId":"{}","scorePoolIds":["{}"]}})",
                                          festivalId, pool))),
              "SUCCESS");

    // The run's score ranks the player on its board, as a battle's would, so that the device's board agrees with it.
    const EventResultDto state =
        Send(Plain("state", "GET_LEADERBOARD_STATE", fmt::format(R"({{"leaderboardId":"{}"}})", festivalId)));
    ASSERT_EQ(Outcome(state), "SUCCESS");
    const auto answer = FromJson<GetLeaderboardStateResponseDto>(state.eventResponseData.text);
    ASSERT_TRUE(answer.leaderboard);
    ASSERT_EQ(answer.leaderboard->rewardSchedules.size(), 4U);
    // First place with the full 700, although no battle was fought: the score given by cheat has
    // gone through to the board's schedules.
    EXPECT_EQ(answer.leaderboard->rewardSchedules[0].rank, 0);
    EXPECT_EQ(answer.leaderboard->rewardSchedules[0].score, 700);
}

// Two players on one back end whose catalogue hands an event to epic collectors only: the one who holds an epic
// creature is handed its run, the other is not, and no start of it is taken from the other, until one is collected.
TEST(LiveEventCatalogueOfOneBackEnd, HandsAnEventForEpicCollectorsToTheOneOfTwoPlayersWhoHoldsAnEpicCreature) {
    // Declared before the server, so it is destroyed after it and the folder outlasts the server
    // that works with files in it.
    TempFolder folder;
    // The weekly entry is changed in two ways: it gets a place, which a battle's start has to
    // name, and runs of seven days. As one starts every seven days, they follow on each other
    // without a gap.
    LiveEventConfigEntryDto entry = WeeklyForEpicCollectors().Entries().front();
    entry.event.config->locationId = "location_rainbow_event";
    // Always in sight, whatever the day.
    entry.schedules.front().runs = DurationDto{.days = 7};
    LocalServer::Options options = TestOptions(folder);
    options.packageFolder = PackageWithLiveEvents(folder, {entry});
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login collector = raw.Register("collector");
    const Login other = raw.Register("other");
    // Sends one event in a batch of its own, so the first result is the answer to it.
    const auto send = [&raw](const Login& player, const GameEvent& event) {
        return Results(raw.Batch(player, {event})).at(0);
    };
    ASSERT_EQ(Outcome(send(collector, Cheat("epic", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_dragon_tamer"]})"))),
              "SUCCESS");
    ASSERT_EQ(Outcome(send(other, Cheat("common", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_nisse"]})"))), "SUCCESS");
    // Lists only the runs of the weekly config, so other events in the state do not disturb the
    // comparison between the two players.
    const auto heldIds = [&raw](const Login& player) {
        std::vector<std::string> ids;
        // The state is held while the loop reads the events that it owns.
        const PlayerStateDto state = raw.State(player);
        for (const LiveEventPlayerStateDto& event : state.hero->liveEvents->liveEvents) {
            if (event.liveEventConfigId == "weekly") {
                ids.push_back(event.liveEventId);
            }
        }
        return ids;
    };
    const std::vector<std::string> held = heldIds(collector);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(heldIds(other).empty());

    // The other's client names the collector's run as its own.
    StartEncounterRequestDto start{.liveEventId = held.front()};
    start.locationId = "location_rainbow_event";
    start.gameRoundId = "forged";
    EXPECT_EQ(Outcome(send(other, Plain("forged", "START_LOCATION_3", ToJson(start)))), "not_allowed");

    ASSERT_EQ(Outcome(send(other, Cheat("epic", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_dragon_tamer"]})"))),
              "SUCCESS");
    // The same id as the collector's, because a run's number comes from the schedule and not from
    // when a player joins. No request for live events is needed in between.
    EXPECT_EQ(heldIds(other), held) << "the run joins once the collection meets it";
}

// A bounty event's villain shows on its card and its pre-game the power of the line-up that it fights with, the figure
// that the device counts beside that line-up and beside the player's own.
TEST(LiveEventCatalogue, EveryBountyEventVillainShowsThePowerOfItsLineUp) {
    const LiveEventCatalogue catalogue =
        LiveEventCatalogue::Load(ProjectFolders::Build() / "package" / LiveEventCatalogue::kFolder);
    // With the creatures' designed assets, whose stats the power counts.
    const std::unique_ptr<GameConfig> content = PackagedContent(true);
    // An empty progression is enough, as the villain's line-up is built from its config and the
    // content.
    const UserProgressionData player;
    int villains = 0;
    for (const LiveEventConfigEntryDto& entry : catalogue.Entries()) {
        if (!entry.event.config) {
            continue;
        }
        for (const LiveEventEncounterPlayerStateDto& encounter : entry.event.config->encounters) {
            // Checked from the outside in, since an encounter may lack a game mode, a bounty or a
            // villain. Those without one have no figure to compare.
            if (!encounter.gameMode || !encounter.gameMode->bounty || !encounter.gameMode->bounty->villainEncounter) {
                continue;
            }
            SCOPED_TRACE(fmt::format("{} {}", entry.liveEventConfigId, encounter.encounterId));
            const BountyVillainConfig& villain = *encounter.gameMode->bounty->villainEncounter;
            // Builds the encounter as the game does for a fight, which counts the power from the
            // line-up and the creatures' stats instead of reading a stored number.
            const std::shared_ptr<BountyEncounter> fought = BountyEncounterFactory::CreateBountyMobEncounter(
                villain, nullptr, 0, encounter.enemyLevel, encounter.gameMode->bounty->bountyProgressId,
                encounter.gameMode->bounty->tier, player, *content);
            // The power is written down twice in the event's data, on the villain and on the
            // encounter. A change to the line-up, its level or the stats of its creatures requires
            // both to be brought up to date.
            EXPECT_EQ(villain.encounterPower, fought->teamPower);
            EXPECT_EQ(encounter.power, fought->teamPower);
            ++villains;
        }
    }
    // Guards against a pass without a single comparison, should the package hold no bounty
    // villain.
    EXPECT_GT(villains, 0);
}

}  // namespace
}  // namespace grix
