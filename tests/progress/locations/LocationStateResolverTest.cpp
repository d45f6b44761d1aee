/*
 * Checks how the state of a location on the map follows from its config, the player's progress,
 * the clock and running events. Lookups by pointer or id return states stored by
 * RecalculateAllLocationStates, so the tests recalculate after a change before they read them. The
 * overload that takes a config reference and a time works the state out for that moment, and may
 * tidy up the progress entry while doing so. The fixture builds six locations that differ in one
 * property each, and the tests pick them by id.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/settings/Locks.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationTimeStringBuilder.h"
#include "progress/locations/LocationsProgressionData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

const DateTime kNow(2026, 7, 1, 12, 0, 0);

/// Locations that are always shown, one of them run on a daily schedule, at a stopped clock.
class LocationStates : public testing::Test {
protected:
    LocationStates() {
        engine::DeviceClock::Set(kNow);
        shown.visibility = Location::Visibility::AlwaysShow;
        // Slots of one day, counted from midnight on 1 January, place noon in the middle of a slot
        // with 12 hours on either side.
        daily->openDuration = TimeSpan::FromDays(1);
        daily->activeTimeSlot = {DateTime(2026, 1, 1), DateTime(2027, 1, 1)};
        for (const char* id : {"again", "once", "daily", "secret", "bounty", "caves_event"}) {
            LocationConfig& location = content.Add(content.locations, id);
            location.visuals = &shown;
            content.allLocations.push_back(&location);
        }
        Edit("once").afterCompleteState = LocationConfig::AfterCompleteState::Locked;
        Edit("daily").scheduler = daily;
        Edit("secret").dev = true;
        Edit("bounty").type = LocationType::Bounty;
        Edit("caves_event").type = LocationType::TreasureCavesEvent;
        Edit("bounty").startLocationCooldown = CooldownConfig{.duration = TimeSpan::FromMinutes(10)};
        // Copied after the loop so that it holds all six locations.
        content.orderedLocations = content.allLocations;
        // Comes last because the model is built from the finished content.
        data.InitModel(nullptr, content, settings);
    }

    // The lookup returns const pointers, but the objects themselves were created as mutable ones
    // by this fixture, so casting the const away is valid.
    LocationConfig& Edit(const std::string& id) { return const_cast<LocationConfig&>(*content.GetLocation(id)); }
    const LocationConfig* Config(const std::string& id) const { return content.GetLocation(id); }

    Location shown;
    std::shared_ptr<SchedulerConfig> daily = std::make_shared<SchedulerConfig>();
    // Declared before the player data, as the settings are, so that both are destroyed after it.
    GameConfig content;
    Settings settings;
    UserProgressionData data;
    LocationStateResolver& resolver = data.locationStateResolver;
};

TEST_F(LocationStates, ACompletedLocationStartsAgainOnlyWhenItStaysAvailable) {
    // The high level keeps the heroic encounter locked for this new player, so a completed first
    // encounter does not open it.
    content.locks->heroicUnlock.minHeroLevel = 50;
    data.locations.SetEncounterCompleted(Config("again"), 0);
    data.locations.SetEncounterCompleted(Config("once"), 0);
    resolver.RecalculateAllLocationStates(kNow);

    const auto again = resolver.GetLocationState(Config("again"));
    EXPECT_TRUE(again->reached);
    EXPECT_TRUE(again->completed);
    EXPECT_TRUE(again->canStart);
    EXPECT_TRUE(again->visible);
    EXPECT_FALSE(resolver.GetLocationState(Config("once"))->canStart);
    EXPECT_FALSE(again->canStartMedium) << "the heroic encounter needs its lock";
}

TEST_F(LocationStates, ARunFromAnEarlierSlotIsOverAndTheSaveIsDue) {
    LocationProgressionData& entry = data.locations.GetOrCreateLocationProgress("daily");
    // The run started in yesterday's slot and was completed there, so it must not count for
    // today's.
    entry.Start(*Config("daily"), kNow - TimeSpan::FromDays(1), false);
    entry.SetCompleted(0);

    // This read has side effects: it finds that the run belongs to an earlier slot, removes its
    // encounters and marks the save as pending.
    const auto state = resolver.GetLocationState(*Config("daily"), kNow, false);
    EXPECT_EQ(state->timedLocationState, TimedLocationState::NotStarted);
    EXPECT_FALSE(entry.HasEncounters());
    EXPECT_TRUE(data.IsSavePending());
    EXPECT_EQ(state->time, "12:00:00") << "until the end of today's slot";

    // Started inside the current slot, the same completion now counts, and the time shown runs to
    // the next slot at midnight.
    entry.Start(*Config("daily"), kNow, false);
    entry.SetCompleted(0);
    const auto completed = resolver.GetLocationState(*Config("daily"), kNow, false);
    EXPECT_EQ(completed->timedLocationState, TimedLocationState::Completed);
    EXPECT_EQ(completed->time, "12:00:00") << "until the next slot starts";
}

TEST_F(LocationStates, ABountyCooldownEndsFiveSecondsLaterHere) {
    LocationProgressionData& entry = data.locations.GetOrCreateLocationProgress("bounty");
    // The ten minutes ended 3 seconds ago, yet the location still counts as cooling down because
    // of the 5 extra seconds. Three seconds later, 6 have passed and it is free.
    entry.StartCooldown(*Config("bounty"), kNow - TimeSpan::FromMinutes(10) - TimeSpan::FromSeconds(3));
    EXPECT_TRUE(resolver.GetLocationState(*Config("bounty"), kNow, false)->isOnCooldown);

    // The clock and the time argument are moved together so that both give the same moment.
    engine::DeviceClock::Set(kNow + TimeSpan::FromSeconds(3));
    EXPECT_FALSE(resolver.GetLocationState(*Config("bounty"), kNow + TimeSpan::FromSeconds(3), false)->isOnCooldown);
}

TEST_F(LocationStates, AFrozenStateOutlastsRecalculation) {
    resolver.RecalculateAllLocationStates(kNow);
    // Freezes what the lookup by config pointer returns. The lookup by id keeps returning the live
    // state, which is why the two disagree below.
    resolver.SaveStateForLocation(Config("again"));
    data.locations.SetEncounterCompleted(Config("again"), 0);
    resolver.RecalculateAllLocationStates(kNow);

    EXPECT_FALSE(resolver.GetLocationState(Config("again"))->completed);
    EXPECT_TRUE(resolver.GetLocationState("again")->completed);
    resolver.RemoveSavedStateForLocation(Config("again"));
    // No recalculation is needed after the removal, since the live state was kept up to date
    // behind the frozen one.
    EXPECT_TRUE(resolver.GetLocationState(Config("again"))->completed);
}

TEST_F(LocationStates, AnEventsPlaceIsOnTheMapOnlyWhileItsEventRuns) {
    resolver.RecalculateAllLocationStates(kNow);
    // This pointer is kept for the whole test. Recalculation updates the state object in place, so
    // the later checks through it see the new values.
    const auto idle = resolver.GetLocationState(Config("caves_event"));
    EXPECT_FALSE(idle->visible);
    EXPECT_FALSE(idle->canStart) << "its battles are the event's, and no event runs";

    auto event = std::make_shared<LiveEventProgressionData>();
    event->liveEventId = "caves";
    event->type = LiveEventType::TreasureCaves;
    event->location = Config("caves_event");
    // The slot encloses the current time, which is what makes the event run; its location field
    // ties it to the place on the map.
    event->activeTimeSlot = TimeSlot{kNow - TimeSpan::FromDays(1), kNow + TimeSpan::FromDays(3)};
    data.liveEvents.liveEvents.push_back(event);
    resolver.RecalculateAllLocationStates(kNow);
    EXPECT_TRUE(idle->visible);
    EXPECT_TRUE(idle->canStart);

    // The event stays in the list but ended an hour ago, so its time slot alone must take the
    // place off the map.
    event->activeTimeSlot = TimeSlot{kNow - TimeSpan::FromDays(4), kNow - TimeSpan::FromHours(1)};
    resolver.RecalculateAllLocationStates(kNow);
    EXPECT_FALSE(idle->visible) << "the event is over";
}

TEST_F(LocationStates, ADevelopersLocationTakesNoPart) {
    // A location marked as dev gets no state at all, so callers have to expect null from both
    // lookups.
    EXPECT_EQ(resolver.GetLocationState(Config("secret")), nullptr);
    EXPECT_EQ(resolver.GetLocationState("secret"), nullptr);
}

TEST(LocationTimeStrings, ShowHoursMinutesAndSecondsBelowADay) {
    EXPECT_EQ(UIUtils::GetEventTimeString(TimeSpan::FromHours(5) + TimeSpan::FromSeconds(7)), "05:00:07");
    // A zero span still gives the full pattern and not an empty text.
    EXPECT_EQ(LocationTimeStringBuilder::DateFormatStringFast(TimeSpan::Zero()), "00:00:00");
}

}  // namespace
}  // namespace grix
