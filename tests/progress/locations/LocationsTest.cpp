/*
 * Follows a player's progress through the campaign: creating and completing encounters, finding
 * the current world, raiding, cooldowns, and saving. Progress entries are made on demand, by a
 * lookup that creates them or by the first completion or start, and later calls change the same
 * entry. Raids are counted per daily window, which is evaluated when the count is asked for, so
 * time passes in these tests by handing over a later date.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventType.h"
#include "progress/locations/LocationsProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

const DateTime kNow(2026, 6, 10, 12, 0, 0);

/// A campaign of main-story locations in two worlds, at a stopped clock.
class Locations : public testing::Test {
protected:
    Locations() {
        engine::DeviceClock::Set(kNow);
        for (int order = 1; order <= 4; ++order) {
            LocationConfig& location = content.Add(content.locations, "l" + std::to_string(order));
            location.order = order;
            location.worldOrder = order;
            location.mainStory = true;
        }
        content.standardLocations.firstLocation = content.GetLocation("l1");
        // Each entry closes a world: l1 and l2 form world 0, l3 and l4 form world 1.
        content.standardLocations.endOfWorld = {content.GetLocation("l2"), content.GetLocation("l4")};
        auto raids = std::make_shared<SchedulerConfig>();
        // A raid window lasts one day and allows three raids. The windows begin at midnight, so
        // noon plus one day falls into the next one.
        raids->openDuration = TimeSpan::FromDays(1);
        raids->activeTimeSlot = {DateTime(2026, 1, 1), DateTime(2027, 1, 1)};
        content.raid = {.restartScheduler = raids, .numRaidsPerRestart = 3};
        data.InitModel(nullptr, content, settings);
    }

    const LocationConfig* Location(const std::string& id) const { return content.GetLocation(id); }

    GameConfig content;
    Settings settings;
    UserProgressionData data;
    LocationsProgressionData& locations = data.locations;
};

TEST_F(Locations, SavesWhetherAnEntryWasEverStarted) {
    // Creates an entry without starting it, which is the case the saved flag has to preserve.
    locations.GetOrCreateLocationProgress("l1");
    locations.SetEncounterCompleted(Location("l2"), 1);
    const std::string saved = ToJson(locations, {.omitDefaults = true});
    // The false value is written even though defaults are omitted, because a missing flag is read
    // as true. Leaving it out would turn this entry into a started one on loading.
    EXPECT_NE(saved.find(R"("startedOnce":false)"), std::string::npos);

    UserProgressionData loaded;
    ReadJson(saved, loaded.locations);
    EXPECT_FALSE(loaded.locations.IsLocationStartedBefore("l1"));
    EXPECT_EQ(ToJson(loaded.locations, {.omitDefaults = true}), saved);

    ReadJson(R"({"locations":{"l3":{}}})", loaded.locations);
    EXPECT_TRUE(loaded.locations.IsLocationStartedBefore("l3")) << "an entry that the save made counts as started";
}

TEST_F(Locations, CompletingAHigherEncounterMakesThoseBelowIt) {
    // Encounters are addressed by index, so completing number 1 on a fresh entry also creates
    // number 0, which remains uncompleted.
    locations.SetEncounterCompleted(Location("l2"), 1);
    const auto entry = locations.GetLocationProgress("l2");
    ASSERT_EQ(entry->encounters.size(), 2);
    EXPECT_FALSE(entry->IsCompletedOnce(0));
    EXPECT_TRUE(locations.IsEncounterCompleted("l2", 1));
    // Asking for an index that was never created gives false and does not throw.
    EXPECT_FALSE(locations.IsEncounterCompleted("l2", 7));
    EXPECT_EQ(locations.GetLastCompletedMainStoryLocation(false), Location("l2"));
    // Creation fills the list up to the given index, so an absurdly high one is refused with an
    // exception.
    EXPECT_THROW(entry->CreateEncounter(1000), std::out_of_range);
}

TEST_F(Locations, KnowsTheWorldAndTheWayThroughIt) {
    // The outputs start at -1, a value no result should have, so an output left unwritten would
    // show up.
    int world = -1;
    int completed = -1;
    int total = -1;
    locations.GetCurrentProgressInWorld(content, false, world, completed, total);
    EXPECT_EQ(world, 0);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(completed, 0);

    // l2 closes world 0, so the player moves on to world 1 although l1 was never completed: the
    // furthest location decides, not the number done.
    locations.SetEncounterCompleted(Location("l2"), 0);
    locations.GetCurrentProgressInWorld(content, false, world, completed, total);
    EXPECT_EQ(world, 1);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(completed, 0) << "the end of the previous world counts as nothing done in this one";

    // There is no world after l4, so the index stays at 1 instead of running past the list.
    locations.SetEncounterCompleted(Location("l4"), 0);
    EXPECT_EQ(locations.GetCurrentWorld(content, false), 1) << "the last world stays the current one";
    EXPECT_EQ(locations.GetEndLocationForCurrentWorld(content, false), Location("l4"));
}

TEST_F(Locations, CelebratesOnlyTheFirstCompletion) {
    locations.GetOrCreateLocationProgress("l1");
    locations.CompleteEncounter(Location("l1"), LiveEventType::Rainbow, 0);
    // Reading the flag also clears it, so a caller gets the true value once and has to keep it if
    // it is needed again.
    EXPECT_TRUE(locations.GetLocationProgress("l1")->DidCompleteFirstTime());
    EXPECT_FALSE(locations.GetLocationProgress("l1")->DidCompleteFirstTime());

    // The location was completed before, so this second completion does not raise the flag again.
    locations.CompleteEncounter(Location("l1"), LiveEventType::Rainbow, 0);
    EXPECT_FALSE(locations.GetLocationProgress("l1")->DidCompleteFirstTime());

    // The event type decides whether the location itself makes progress: with this one, l3 stays
    // uncompleted.
    locations.CompleteEncounter(Location("l3"), LiveEventType::Encounter, 0);
    EXPECT_FALSE(locations.IsLocationCompleted("l3")) << "an event's encounter only borrows the location";
}

TEST_F(Locations, ARaidWindowThatIsOverReadsAsNoRaidsAndCloses) {
    locations.SetEncounterCompleted(Location("l2"), 1);
    // Just the encounter that was completed can be raided; number 0 of the same location was
    // merely created along with it.
    EXPECT_TRUE(locations.IsRaidable(Location("l2"), 1));
    EXPECT_FALSE(locations.IsRaidable(Location("l2"), 0));
    // Three raids use up the daily limit, and the date of the first one ties them to today's
    // window.
    locations.RaidLocation(*Location("l2"), RaidState{.numRaids = 3, .raidedOnce = true, .firstRaidedOn = kNow});
    LocationProgressionData* entry = locations.GetLocationProgress("l2").get();
    EXPECT_TRUE(locations.IsRaidCompleted(entry, kNow));

    const DateTime nextDay = kNow + TimeSpan::FromDays(1);
    // The call does more than count: once the window is over it returns 0 and clears the date of
    // the first raid. The flag that the location was raided at some time survives.
    EXPECT_EQ(locations.GetNumRaidsAndUpdateRaidState(entry, nextDay), 0);
    EXPECT_FALSE(entry->raidState->firstRaidedOn.has_value());
    EXPECT_TRUE(entry->raidState->raidedOnce);
    EXPECT_TRUE(locations.hasRaidedAnyLocation);
}

TEST_F(Locations, AStartThatWasPaidForBeginsNoCooldown) {
    // The first start passes a raid state that says raided, while the player's own entry does not.
    // The mismatch is logged, and the start goes ahead regardless.
    TestLog::ExpectError("Raided once does not match: True False");
    LocationConfig& timed = content.Add(content.locations, "timed");
    timed.startLocationCooldown = CooldownConfig{.duration = TimeSpan::FromHours(1)};
    Encounter encounter;
    encounter.location = &timed;

    // Records the start and the latest played location, but creates no cooldown state.
    locations.StartEncounter(encounter, timed, RaidState{.raidedOnce = true}, nullptr, {}, "round", kNow, true, true,
                             false);
    const auto entry = locations.GetLocationProgress("timed");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->startedOnce);
    EXPECT_EQ(entry->startLocationCooldownState, nullptr);
    EXPECT_EQ(locations.GetLatestPlayedLocation(), &timed);

    locations.StartEncounter(encounter, timed, RaidState{.raidedOnce = false}, nullptr, {}, "round", kNow, false, false,
                             false);
    ASSERT_NE(entry->startLocationCooldownState, nullptr);
    // Exactly one activation shows that the earlier start was not counted belatedly. The entry
    // fetched before is the one being updated.
    EXPECT_EQ(entry->startLocationCooldownState->numActivations, 1);
}

}  // namespace
}  // namespace grix
