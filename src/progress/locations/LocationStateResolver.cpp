/*
 * Works out what each location is to the player at one moment and keeps the results by location
 * id. One overload of GetLocationState does the calculation, combining the player's progress, the
 * active live event, cooldowns and the settings. RecalculateAllLocationStates runs it for the
 * ordered locations and refills the kept objects in place. On the way, main story locations update
 * the next location and the last reached ones. SaveStateForLocation freezes a copy that lookups by
 * location prefer until it is removed. Calculating is not free of side effects: it can end an
 * expired run and ask for a save.
 */
#include "progress/locations/LocationStateResolver.h"

#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationTimeStringBuilder.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "settings/Settings.h"

namespace grix {

namespace {

/// A bounty's cooldown ends a little later here than on the server, so that a start never races it.
const TimeSpan kBountyCooldownMargin = TimeSpan::FromSeconds(5);

bool IsEventLocation(const LocationConfig& location) {
    return location.type == LocationType::RainbowEvent || location.type == LocationType::TreasureHuntEvent;
}

/// A place that exists only for a live event: its battles are the event's, so without the event running it can be
/// neither started nor seen on the map.
bool IsEventOnlyPlace(const LocationConfig& location) {
    return IsEventLocation(location) || location.type == LocationType::TreasureCavesEvent;
}

bool IsLocationCompleted(const LocationConfig& location, const LocationProgressionData* entry,
                         const LiveEventProgressionData* liveEvent) {
    // Bounties, arena and guild boss places can be fought again and again, so they never count as
    // completed. The null check comes first: without progress the answer is false even if the
    // event has a completed encounter.
    if (entry == nullptr || location.type == LocationType::Bounty || location.type == LocationType::Pvp ||
        location.type == LocationType::GuildBoss) {
        return false;
    }
    if (liveEvent != nullptr && liveEvent->IsAnyEncounterCompleted()) {
        return true;
    }
    return entry->IsCompletedNow();
}

bool IsOnCooldown(const LocationConfig& location, const LocationProgressionData* entry,
                  const LiveEventProgressionData* liveEvent, DateTime serverNow) {
    // The cooldown of an encounter event takes the place of the location's own, and it applies
    // even when the location has no progress yet.
    if (liveEvent != nullptr && liveEvent->type == LiveEventType::Encounter &&
        liveEvent->startEncounterCooldown != nullptr) {
        return !SchedulerAndCooldownManager::CanActivate(*liveEvent->startEncounterCooldown, serverNow);
    }
    if (entry == nullptr) {
        return false;
    }
    // Testing an earlier moment makes the cooldown seem longer. If it ends at 12:00:00, a test at
    // 12:00:04 asks about 11:59:59 and still finds it running.
    const DateTime testTime = location.type == LocationType::Bounty ? serverNow - kBountyCooldownMargin : serverNow;
    return !SchedulerAndCooldownManager::CanActivate(
        location.startLocationCooldown, entry->startLocationCooldownState.get(), location.scheduler, testTime);
}

bool ShowLocationAsOnCooldown(const LocationConfig& location, const LiveEventProgressionData* liveEvent,
                              DateTime serverNow, bool isOnCooldown) {
    // Changes the display flag only. A rainbow event with its activations used up is not drawn as
    // cooling down, while isOnCooldown keeps its value for CanStart.
    if (location.type == LocationType::RainbowEvent && liveEvent != nullptr &&
        liveEvent->startEncounterCooldown != nullptr &&
        liveEvent->startEncounterCooldown->HasMaxActivations(serverNow)) {
        return false;
    }
    return isOnCooldown;
}

bool CanStart(const LocationConfig& location, const LocationProgressionData* entry,
              const LiveEventProgressionData* liveEvent, bool reached, bool completed, bool onCooldown, bool cheat,
              DateTime serverNow) {
    const bool availableAfterCompletion = location.afterCompleteState == LocationConfig::AfterCompleteState::Available;
    bool allowed = reached && !completed;
    if (reached && completed) {
        allowed = availableAfterCompletion;
    }
    // During a cooldown the start stays allowed only for locations that remain available after
    // completion. For those, the location's own cooldown still has the last word at the end of
    // this method.
    if (onCooldown) {
        allowed = allowed && availableAfterCompletion;
    }
    // This replaces the answer so far instead of narrowing it: false for a normal player, true in
    // cheat mode.
    if (liveEvent != nullptr && liveEvent->IsStartEncounterOnCooldown(serverNow)) {
        allowed = cheat;
    }
    // A location without progress has no cooldown state to test, so the answer stands.
    if (entry == nullptr) {
        return allowed;
    }
    // Cheat mode matters here only while the cooldown blocks. If it does not block, a location
    // that is not reached stays closed even with cheats.
    return SchedulerAndCooldownManager::CanActivate(
               location.startLocationCooldown, entry->startLocationCooldownState.get(), location.scheduler, serverNow)
               ? allowed
               : cheat;
}

// Needs encounter 1 won at least once. Encounter 0 is covered too, because canStartMedium already
// requires it.
bool RaidUnlocked(const LocationConfig& location, bool canStartMedium, const LocationProgressionData* entry) {
    return entry != nullptr && canStartMedium && location.HasRaid() && entry->IsCompletedOnce(1);
}

}  // namespace

void LocationStateResolver::Init(const Settings& newSettings) {
    // Must be set before the states are built, since TakesPart reads it to decide on dev
    // locations. Only the address is kept, so the settings must outlive this object or the next
    // Init.
    settings = &newSettings;
    InitLocationStates();
}

bool LocationStateResolver::TakesPart(const LocationConfig& location) const {
    return !location.dev || (settings != nullptr && settings->IsDevLocationsEnabled());
}

void LocationStateResolver::InitLocationStates() {
    if (!HasContent()) {
        return;
    }
    // Comes after the content check, so without content the old states stay. The new entries hold
    // default values, and GetLocationState hands them out like that until a calculation fills
    // them.
    locationStates.clear();
    for (const LocationConfig* location : Content().allLocations) {
        if (location != nullptr && TakesPart(*location)) {
            locationStates[location->id] = std::make_shared<LocationState>();
        }
    }
}

// Frozen states must go too, or lookups would keep returning values from before the reset.
void LocationStateResolver::Reset() {
    nextLocation = nullptr;
    lastReachedMainStoryLocation = nullptr;
    lastReachedEliteStoryLocation = nullptr;
    locationStateOverrides.clear();
    InitLocationStates();
}

std::shared_ptr<const LocationState> LocationStateResolver::GetLocationState(const LocationConfig* location) {
    if (location == nullptr) {
        return nullptr;
    }
    // A frozen state wins over the kept one, so a screen can go on showing the old picture while
    // calculations continue behind it.
    if (std::shared_ptr<const LocationState> frozen = locationStateOverrides.GetOr(location->id)) {
        return frozen;
    }
    if (std::shared_ptr<LocationState> kept = locationStates.GetOr(location->id)) {
        return kept;
    }
    // A dev location without a kept state gets null at once, which spares a full pass on each such
    // lookup.
    if (location->dev) {
        return nullptr;
    }
    // May still leave no entry, for instance without content, so callers must expect null.
    RecalculateAllLocationStates();
    return locationStates.GetOr(location->id);
}

// Looks only at the kept states: it ignores frozen ones and never calculates.
std::shared_ptr<const LocationState> LocationStateResolver::GetLocationState(std::string_view id) const {
    return locationStates.GetOr(id);
}

// With useExisting the kept object is refilled, so everyone holding it sees the new values.
// Without it the result is a separate object that is not stored in locationStates.
std::shared_ptr<LocationState> LocationStateResolver::GetLocationState(const LocationConfig& location,
                                                                       DateTime serverNow, bool useExisting) {
    return GetLocationState(location, Root().locations.GetLocationProgress(&location), serverNow,
                            useExisting ? locationStates.GetOr(location.id) : nullptr);
}

std::shared_ptr<LocationState> LocationStateResolver::GetLocationState(
    const LocationConfig& location, const std::shared_ptr<LocationProgressionData>& locationProgress,
    DateTime serverNow, std::shared_ptr<LocationState> existingState) {
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    std::shared_ptr<LocationState> state = existingState != nullptr ? existingState : std::make_shared<LocationState>();
    // A reused object still carries the last values, and time and timedLocationState are written
    // below for some locations only.
    SetDefaultState(*state);

    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        Root().liveEvents.GetActiveLiveEventOnLocation(&location);
    LocationProgressionData* entry = locationProgress.get();
    state->locationProgress = locationProgress;
    // The order of these steps matters. canStart reads reached, completed and isOnCooldown,
    // canStartMedium reads canStart, and raidUnlocked reads canStartMedium.
    state->reached = IsLocationReached(location, liveEvent.get());
    state->raidCompleted = Root().locations.IsRaidCompleted(entry, serverNow);
    state->completed = IsLocationCompleted(location, entry, liveEvent.get());
    state->isOnCooldown = IsOnCooldown(location, entry, liveEvent.get(), serverNow);
    state->showOnCooldown = ShowLocationAsOnCooldown(location, liveEvent.get(), serverNow, state->isOnCooldown);
    state->canStart = CanStart(location, entry, liveEvent.get(), state->reached, state->completed, state->isOnCooldown,
                               cheat, serverNow);
    state->canStartMedium = CanStartMedium(state->canStart, entry);
    state->raidUnlocked = RaidUnlocked(location, state->canStartMedium, entry);

    if (location.scheduler != nullptr || IsEventLocation(location)) {
        state->timedLocationState = GetTimedLocationState(location, entry, serverNow);
        state->time = LocationTimeStringBuilder::GetLocationTimeString(state->timedLocationState, entry, location,
                                                                       serverNow, liveEvent.get());
    }
    // Must follow canStart and timedLocationState, because IsVisible reads both.
    state->visible = IsVisible(location, *state);
    // Runs last to overrule the results above. A treasure caves place can be reached without its
    // event, and an asset set to AlwaysShow would be visible without one.
    if (IsEventOnlyPlace(location) && liveEvent == nullptr && !DevPlaceShownWithoutEvent(location)) {
        state->canStart = false;
        state->canStartMedium = false;
        state->raidUnlocked = false;
        state->visible = false;
    }

    // The caches follow the frozen state if there is one, so the next location does not move on
    // while the map still shows the old picture. The returned state is the fresh one either way.
    if (location.mainStory) {
        const std::shared_ptr<const LocationState> frozen = locationStateOverrides.GetOr(location.id);
        UpdateLocationCaches(location, frozen != nullptr ? *frozen : *state);
    }
    return state;
}

void LocationStateResolver::RecalculateAllLocationStates(DateTime serverNow) {
    if (!HasContent()) {
        return;
    }
    // A full pass names the next location anew: once every place is won and every chest claimed there is none,
    // where the last one named would stay and lead the map back to a place with nothing left in it.
    nextLocation = nullptr;
    for (const LocationConfig* location : Content().orderedLocations) {
        if (location != nullptr && TakesPart(*location)) {
            // Reuses the kept object, so pointers given out earlier stay current.
            locationStates[location->id] = GetLocationState(*location, serverNow, true);
        }
    }
}

void LocationStateResolver::SaveStateForLocation(const LocationConfig* location) {
    const std::shared_ptr<const LocationState> current = GetLocationState(location);
    if (current != nullptr) {
        // It has to be a copy, since the kept object is refilled in place. Saving twice keeps the
        // first picture, because the lookup above already returns the frozen state.
        locationStateOverrides[location->id] = std::make_shared<const LocationState>(*current);
    }
}

void LocationStateResolver::RemoveSavedStateForLocation(const LocationConfig* location) {
    if (location != nullptr) {
        // Lookups return the kept state again at once, but the next and last reached locations
        // catch up only with the next calculation.
        locationStateOverrides.erase(location->id);
    }
}

const LocationConfig* LocationStateResolver::GetLastReachedMainStoryLocation(bool elite) const {
    return elite ? lastReachedEliteStoryLocation : lastReachedMainStoryLocation;
}

// Sets the value directly, and null is allowed. A later calculation replaces it when it meets a
// reached main story location of higher order.
void LocationStateResolver::SetLastReached(const LocationConfig* location, bool elite) {
    (elite ? lastReachedEliteStoryLocation : lastReachedMainStoryLocation) = location;
}

bool LocationStateResolver::IsLocationReached(const LocationConfig& location,
                                              const LiveEventProgressionData* liveEvent) const {
    const bool unlocked = LockProgression::IsLocationUnlocked(Root(), &location);
    if (!IsEventLocation(location)) {
        return unlocked;
    }
    const bool eventRuns = unlocked && liveEvent != nullptr;
    // With dev locations enabled, a dev event place counts as reached even while locked and
    // without its event.
    if (location.dev) {
        return eventRuns || (settings != nullptr && settings->IsDevLocationsEnabled());
    }
    return eventRuns;
}

bool LocationStateResolver::DevPlaceShownWithoutEvent(const LocationConfig& location) const {
    return location.dev && settings != nullptr && settings->IsDevLocationsEnabled();
}

bool LocationStateResolver::CanStartMedium(bool canStart, const LocationProgressionData* progress) const {
    // Encounter 0 must have been won at least once; it need not be in the current run.
    return progress != nullptr && canStart && Root().locations.IsHeroicUnlocked() && progress->IsCompletedOnce(0);
}

TimedLocationState LocationStateResolver::GetTimedLocationState(const LocationConfig& location,
                                                                LocationProgressionData* progress,
                                                                DateTime serverNow) const {
    if (progress == nullptr) {
        return TimedLocationState::NotStarted;
    }
    // The start was noted in client time, while slots are compared in server time. Without the
    // conversion a run near a slot's edge could land in the wrong slot.
    const std::optional<DateTime> startedOn = TimeManager::ConvertToServerTime(progress->GetStartedOn());
    if (!startedOn || !progress->HasEncounters()) {
        return TimedLocationState::NotStarted;
    }

    const TimeSlot slot = SchedulerConfig::GetSchedulerSlot(location.scheduler.get(), serverNow);
    // With daily slots, a run begun on Monday at 20:00 is not in Tuesday's slot, so on Tuesday at
    // 09:00 it is over and gets cleared below.
    if (slot.InSlot(*startedOn)) {
        // These two never report Completed, so IsVisible does not hide them after a win.
        if (location.type == LocationType::Bounty || location.type == LocationType::Pvp) {
            return TimedLocationState::Started;
        }
        return progress->IsCompletedNow() ? TimedLocationState::Completed : TimedLocationState::Started;
    }

    // The run belongs to a slot that is over.
    progress->SetLocationToNotStarted();
    // The run was just removed from the player's progress, so that has to be saved. The next call
    // finds no encounters and returns early, so an expired run is cleared once.
    Root().SaveAfterFrame();
    return TimedLocationState::NotStarted;
}

bool LocationStateResolver::IsVisible(const LocationConfig& location, const LocationState& state) const {
    // Depends on the timed state and not on completed, so winning a place that has neither a
    // scheduler nor an event does not hide it.
    const bool hiddenAfterCompletion = state.timedLocationState == TimedLocationState::Completed &&
                                       location.afterCompleteState == LocationConfig::AfterCompleteState::Hidden;
    const Location* asset = LocationConfigExtension::GetLocationAsset(&location);
    // A location without an asset is treated as shown with its area.
    const Location::Visibility visibility = asset != nullptr ? asset->visibility : Location::Visibility::ShowWithArea;
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    switch (visibility) {
        case Location::Visibility::AlwaysShow:
            return !hiddenAfterCompletion;
        case Location::Visibility::ShowWithArea:
            return Root().locations.IsAreaReached(&location, cheat) && !hiddenAfterCompletion;
        case Location::Visibility::ShowWhenReached:
            return state.reached && !hiddenAfterCompletion;
        case Location::Visibility::ShowWhenPlayable:
            return state.canStart && !hiddenAfterCompletion;
    }
    return false;
}

void LocationStateResolver::UpdateLocationCaches(const LocationConfig& location, const LocationState& state) {
    bool isNext = state.reached && state.canStart && !state.completed;
    // A completed place stays the next one while the campaign quest it ends can still be claimed
    // there, so the player is led back to the reward.
    if (!isNext && location.endsCampaignQuest != nullptr && state.completed) {
        const auto quest =
            Root().quests.GetQuestInstance(location.endsCampaignQuest.get(), location.endsCampaignQuest->id);
        isNext = quest != nullptr && Root().quests.CanClaimAtLocation(*quest, &location);
    }
    if (isNext) {
        // Each match overwrites the one before, so after a full pass the last match in
        // orderedLocations is the next location.
        nextLocation = &location;
    }

    // A reference to the member itself, so the assignments below change the elite or the normal
    // entry directly.
    const LocationConfig*& slot = location.elite ? lastReachedEliteStoryLocation : lastReachedMainStoryLocation;
    if (!state.reached) {
        // Losing a place clears the entry only if that place is the one named.
        if (slot == &location) {
            slot = nullptr;
        }
        return;
    }
    // The highest order wins. With order 4 named, a reached location of order 7 replaces it and
    // one of order 3 does not; on a tie the one already named stays.
    if (slot == nullptr || slot->order < location.order) {
        slot = &location;
    }
}

}  // namespace grix
