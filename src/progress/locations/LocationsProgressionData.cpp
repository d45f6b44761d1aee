/*
 * Keeps the player's progress for each location by id, and answers what has been completed,
 * started or raided and how far the main story has come. StartEncounter and CompleteEncounter are
 * the two main ways in: a start is routed to the bounty, cave, crusade or plain location it
 * belongs to, and a completion updates the entry and the main-story markers. Raid counts expire
 * lazily, because UpdateRaidState resets them when somebody asks after their window has closed.
 * Pointers to location configs are caches next to the archived ids, so InitModel has to run after
 * loading before they are read. Other progress records are reached through Root() and the content
 * through Content().
 */
#include "progress/locations/LocationsProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/settings/Locks.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "settings/GlobalGameData.h"

namespace grix {

namespace {

std::string_view TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Only the fields named here are archived. The cached config pointers are left out, since they
// refer to content objects in memory.
void LocationsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, latestPlayedLocation, latestPlayedMainStoryLocation, gmsCampaignFocusedOnElite);
    GRIX_FIELDS(archive, hasRaidedAnyLocation, hasCompleteOneHeroicLevelOnce, locations);
}

// Restores pointers into the content from the archived ids, so both the loaded fields and the
// content must be in place first.
void LocationsProgressionData::InitModel() {
    const GameConfig& gameConfig = Content();
    lastCompletedMainStoryLocation = nullptr;
    for (const auto& [id, progress] : locations) {
        // The map can hold a null entry, for operator[] creates one before
        // GetOrCreateLocationProgress fills it. The id may also lead to no config, which
        // UpdateLastCompletedMainStoryLocation ignores.
        if (progress != nullptr && progress->IsCompletedOnce()) {
            UpdateLastCompletedMainStoryLocation(gameConfig.GetLocation(id, true));
        }
    }
    latestPlayedLocationCached = gameConfig.GetLocation(latestPlayedLocation, false);
    latestPlayedMainStoryLocationCached = gameConfig.GetLocation(latestPlayedMainStoryLocation, false);
    gmsCampaignFocusedOnElite = false;
}

void LocationsProgressionData::ClearLocations() {
    locations.clear();
    hasRaidedAnyLocation = false;
    hasCompleteOneHeroicLevelOnce = false;
    lastCompletedMainStoryLocation = nullptr;
    lastCompletedEliteStoryLocation = nullptr;
}

// Entries

std::shared_ptr<LocationProgressionData> LocationsProgressionData::GetLocationProgress(std::string_view id) const {
    return locations.GetOr(id);
}

// A null location gives a null entry. Callers rely on this: once they have found the entry to be
// non-null, they use the location without another check.
std::shared_ptr<LocationProgressionData> LocationsProgressionData::GetLocationProgress(
    const LocationConfig* location) const {
    return location != nullptr ? GetLocationProgress(location->id) : nullptr;
}

// The reference points to an object owned by the shared pointer in the map, so it stays good while
// other entries are added.
LocationProgressionData& LocationsProgressionData::GetOrCreateLocationProgress(std::string_view id) {
    // Indexing inserts a null pointer for a new id, so a new slot and an existing null one are
    // both filled by the check below.
    std::shared_ptr<LocationProgressionData>& entry = locations[std::string(id)];
    if (entry == nullptr) {
        entry = std::make_shared<LocationProgressionData>();
        entry->startedOnce = false;
    }
    return *entry;
}

// Only the map's share is dropped. Whoever still holds the pointer from GetLocationProgress keeps
// a detached object, and writing to it no longer changes the player's progress.
void LocationsProgressionData::RemoveLocationProgress(const LocationConfig* location) {
    if (location != nullptr) {
        locations.erase(location->id);
    }
}

bool LocationsProgressionData::FirstLocationCompleted() const {
    return IsLocationCompleted(Content().standardLocations.firstLocation);
}

// A location without an entry counts as not completed. This asks for the current completion,
// whereas IsLocationCompletedOnce asks for the lasting one, and the two are stored separately in
// the entry.
bool LocationsProgressionData::IsLocationCompleted(std::string_view id) const {
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(id);
    return entry != nullptr && entry->IsCompletedNow();
}

bool LocationsProgressionData::IsLocationCompleted(const LocationConfig* location) const {
    return location != nullptr && IsLocationCompleted(location->id);
}

bool LocationsProgressionData::IsLocationCompletedOnce(std::string_view id) const {
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(id);
    return entry != nullptr && entry->IsCompletedOnce();
}

bool LocationsProgressionData::IsLocationCompletedOnce(const LocationConfig* location) const {
    return location != nullptr && IsLocationCompletedOnce(location->id);
}

bool LocationsProgressionData::IsLocationStartedBefore(std::string_view id) const {
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(id);
    return entry != nullptr && entry->startedOnce;
}

bool LocationsProgressionData::IsLocationStartedBefore(const LocationConfig* location) const {
    return location != nullptr && IsLocationStartedBefore(location->id);
}

bool LocationsProgressionData::IsEncounterCompleted(std::string_view id, int index) const {
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(id);
    return entry != nullptr && entry->IsCompletedNow(index);
}

bool LocationsProgressionData::HasCompletedEncounterOnce(const LocationConfig* location, int index) const {
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(location);
    return entry != nullptr && entry->IsCompletedOnce(index);
}

// Where the player is

void LocationsProgressionData::SetLatestPlayedLocation(const LocationConfig* location) {
    if (location == nullptr) {
        return;
    }
    latestPlayedLocation = location->id;
    latestPlayedLocationCached = location;
    if (location->mainStory) {
        latestPlayedMainStoryLocation = location->id;
        latestPlayedMainStoryLocationCached = location;
    }
}

// Only moves forward by order, so the sequence of calls does not matter: completing orders 5, 12
// and 7 leaves 12. InitModel depends on this, because it walks the entries by id and not by story
// order.
void LocationsProgressionData::UpdateLastCompletedMainStoryLocation(const LocationConfig* location) {
    if (location == nullptr || !location->mainStory) {
        return;
    }
    // A reference to the pointer, so that the assignment below writes to the elite or the normal
    // member itself.
    const LocationConfig*& slot = location->elite ? lastCompletedEliteStoryLocation : lastCompletedMainStoryLocation;
    if (slot == nullptr || slot->order < location->order) {
        slot = location;
    }
}

// Null until a main-story location of that kind has been completed. The overload that takes the
// game config falls back to the first location instead.
const LocationConfig* LocationsProgressionData::GetLastCompletedMainStoryLocation(bool elite) const {
    return elite ? lastCompletedEliteStoryLocation : lastCompletedMainStoryLocation;
}

const LocationConfig* LocationsProgressionData::GetLastPlayedLocation(const GameConfig& gameConfig) const {
    return latestPlayedLocationCached != nullptr ? latestPlayedLocationCached
                                                 : gameConfig.standardLocations.firstLocation;
}

const LocationConfig* LocationsProgressionData::GetLastCompletedMainStoryLocation(const GameConfig& gameConfig) const {
    return lastCompletedMainStoryLocation != nullptr ? lastCompletedMainStoryLocation
                                                     : gameConfig.standardLocations.firstLocation;
}

const std::vector<const LocationConfig*>& LocationsProgressionData::GetEndOfWorldLocations(bool elite) const {
    return elite ? Content().standardLocations.endOfWorldElite : Content().standardLocations.endOfWorld;
}

// A zero-based world index, found by counting the world ends that have been completed once.
int LocationsProgressionData::GetCurrentWorld(const GameConfig& gameConfig, bool elite) const {
    const std::vector<const LocationConfig*>& ends =
        elite ? gameConfig.standardLocations.endOfWorldElite : gameConfig.standardLocations.endOfWorld;
    const auto completed = std::ranges::count_if(
        ends, [this](const LocationConfig* location) { return IsLocationCompletedOnce(location); });
    // With five world ends, two completed give index 2, the third world. All five completed would
    // give 5, which is held at 4 so that the last world stays current. An empty list gives 0, so
    // callers must still check the size before indexing.
    return std::clamp(static_cast<int>(completed), 0, std::max(static_cast<int>(ends.size()) - 1, 0));
}

const LocationConfig* LocationsProgressionData::GetEndLocationForCurrentWorld(const GameConfig& gameConfig,
                                                                              bool elite) const {
    const std::vector<const LocationConfig*>& ends =
        elite ? gameConfig.standardLocations.endOfWorldElite : gameConfig.standardLocations.endOfWorld;
    const int world = GetCurrentWorld(gameConfig, elite);
    return world < static_cast<int>(ends.size()) ? ends[world] : nullptr;
}

// World, completed and total are outputs and are all set even when there are no world ends.
void LocationsProgressionData::GetCurrentProgressInWorld(const GameConfig& gameConfig, bool elite, int& world,
                                                         int& completed, int& total) const {
    const std::vector<const LocationConfig*>& ends =
        elite ? gameConfig.standardLocations.endOfWorldElite : gameConfig.standardLocations.endOfWorld;
    world = GetCurrentWorld(gameConfig, elite);
    total = 0;
    completed = 0;
    if (ends.empty()) {
        return;
    }

    // The index is within the list here, because GetCurrentWorld clamps it and the empty list has
    // already returned.
    const LocationConfig* previousEnd = world > 0 ? ends[world - 1] : nullptr;
    const int previousOrder = previousEnd != nullptr ? previousEnd->order : 0;
    // Order runs on through the whole story, so the length of a world is the difference between
    // two ends. If the ends have orders 10 and 25, world 0 has 10 locations and world 1 has 25 -
    // 10 = 15.
    total = (ends[world] != nullptr ? ends[world]->order : 0) - previousOrder;
    const LocationConfig* last = GetLastCompletedMainStoryLocation(elite);
    completed = last != nullptr ? last->worldOrder : 0;
    // Right after a world is finished, the last completed location is still the end of that world.
    // Its worldOrder counts within the old world, and without this step the new world would open
    // with that number instead of 0.
    if (last != nullptr && last == previousEnd) {
        completed = 0;
    }
}

bool LocationsProgressionData::IsAreaReached(const LocationConfig* location, bool dev) const {
    if (location == nullptr) {
        return false;
    }
    // A location with no area starters counts as reached, as all_of is true for an empty list. One
    // developers' starter is enough to fail the check when `dev` is false.
    return std::ranges::all_of(location->areaStarters, [&](const LocationConfig* starter) {
        return (!starter->dev || dev) && LockProgression::IsLocationUnlocked(Root(), starter);
    });
}

bool LocationsProgressionData::IsHeroicUnlocked() const {
    return LockProgression::IsUnlocked(Root(), Content().locks->heroicUnlock, false);
}

// Needs the general unlock, a second encounter at this location, and the first encounter completed
// there at least once.
bool LocationsProgressionData::IsHeroicUnlockedAtLocation(const LocationConfig* location) const {
    return location != nullptr && IsHeroicUnlocked() && location->encounters.size() > 1 &&
           HasCompletedEncounterOnce(location, 0);
}

// Starting and completing

bool LocationsProgressionData::WillBeAbleToStartEncounter(const LocationConfig* location, int index) const {
    const std::shared_ptr<const LocationState> state = Root().locationStateResolver.GetLocationState(location);
    if (state == nullptr || index < 0 || index > 1 || !(index == 0 ? state->canStart : state->canStartMedium)) {
        return false;
    }
    // Energy is measured by the client clock, while the raid window below uses server time.
    if (!Root().energy.CanSpendEnergy(location->GetEnergyCost(index), TimeManager::CurrentClientTimeUtc())) {
        return false;
    }
    if (index == 0) {
        return true;
    }

    const DateTime serverNow = TimeManager::ServerTimeUtc();
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(location);
    // No entry means no raids so far. With a limit of 3, counts of 0 to 2 still allow a start and
    // 3 does not.
    const int raids = entry != nullptr ? GetNumRaidsAndUpdateRaidState(entry.get(), serverNow) : 0;
    return raids < Content().raid.numRaidsPerRestart &&
           SchedulerConfig::GetSchedulerSlot(Content().raid.restartScheduler.get(), serverNow).InSlot(serverNow);
}

// A location without an entry has no lock running, so it is ready at once.
TimeUntilTimerReady LocationsProgressionData::GetLockoutTime(const LocationConfig* location) const {
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(location);
    if (entry == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(
        location->scheduler, location->startLocationLockCooldown, entry->startLocationLockCooldownState,
        TimeManager::ServerTimeUtc());
}

// Looks for the most specific cooldown first: the live event's own, then that of the bounty or the
// cave, then one built from the location. Null means that no cooldown applies. Whether the result
// is shared or temporary depends on the branch, so check that before writing to it.
std::shared_ptr<GeneralCooldownData> LocationsProgressionData::GetStartEncounterCooldown(
    const LocationConfig* location, [[maybe_unused]] const std::string& gameModeProgressId,
    const LiveEventProgressionData* liveEvent, const LocationProgressionData* locationProgress) const {
    if (liveEvent != nullptr && liveEvent->startEncounterCooldown != nullptr) {
        return liveEvent->startEncounterCooldown;
    }
    if (location == nullptr || !location->startLocationCooldown) {
        return nullptr;
    }
    if (location->type == LocationType::Bounty && liveEvent == nullptr) {
        const std::shared_ptr<BountyProgressionData> bounty = Root().bounties.GetBounty(gameModeProgressId, true);
        if (bounty != nullptr) {
            // Created on first use and stored in the bounty, so later calls return the same object
            // and see its state.
            if (bounty->startEncounterCooldown == nullptr) {
                bounty->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
                bounty->startEncounterCooldown->config = location->startLocationCooldown;
                bounty->startEncounterCooldown->resetScheduler = location->scheduler;
            }
            return bounty->startEncounterCooldown;
        }
    }
    if (location->type == LocationType::TreasureCaves) {
        if (const std::shared_ptr<TreasureCaveProgressionData> cave =
                Root().treasureCaves.GetTreasureCave(gameModeProgressId)) {
            return cave->startEncounterCooldown;
        }
    }

    // A new object on each call, filled from the entry's state. Starting this cooldown does not
    // reach the entry; LocationProgressionData::Start is called with the activation flag for that.
    auto cooldown = std::make_shared<GeneralCooldownData>();
    cooldown->config = location->startLocationCooldown;
    if (locationProgress != nullptr && locationProgress->startLocationCooldownState != nullptr) {
        cooldown->state = *locationProgress->startLocationCooldownState;
    }
    cooldown->resetScheduler = location->scheduler;
    return cooldown;
}

void LocationsProgressionData::StartEncounter(const Encounter& encounter, const LocationConfig& location,
                                              const std::optional<RaidState>& raidState,
                                              const StartEncounterInfoDto* startEncounterInfo,
                                              const std::vector<std::string>& buffIds, const std::string& gameRoundId,
                                              DateTime clientNow, bool updateLastPlayedLocation, bool payToPlay,
                                              bool cheat) {
    // A start that was paid for begins no cooldown of any kind.
    const bool activate = !payToPlay;
    // Live events are told before the branches below, because several of them return early.
    Root().liveEvents.OnStartEncounter(encounter, clientNow, activate, startEncounterInfo, buffIds, gameRoundId, cheat);
    // Also ahead of the returns, so a bounty, cave or crusade can become the latest played
    // location too.
    if (updateLastPlayedLocation) {
        SetLatestPlayedLocation(&location);
    }

    // A bounty inside a live event does not stop here. It goes on to the checks below, and its own
    // cooldown is not activated.
    if (encounter.bounty != nullptr && encounter.liveEventId.empty()) {
        if (activate) {
            Root().bounties.ActivateCooldown(encounter.GetBountyProgressId(), clientNow);
        }
        return;
    }
    if (encounter.treasureCavesEncounter != nullptr) {
        if (activate) {
            Root().treasureCaves.ActivateCooldown(encounter.GetTreasureCaveProgressId(), clientNow);
        }
        return;
    }
    // The crusade learns the round id even for a paid start; only the cooldown depends on
    // `activate`.
    if (location.type == LocationType::Crusade) {
        CrusadesProgressionData& crusades = Root().crusades;
        const std::string crusadeProgressId = encounter.GetCrusadeProgressId();
        if (const std::shared_ptr<CrusadeProgressionData> crusade = crusades.GetCrusade(crusadeProgressId, true)) {
            crusade->OnStartCrusadeEncounter(gameRoundId);
        }
        if (activate) {
            crusades.ActivateCooldown(crusadeProgressId, clientNow);
        }
        return;
    }
    // This kind of event encounter only uses the location as its setting, so the location's entry,
    // raid state and cooldown stay untouched.
    if (encounter.liveEventType == LiveEventType::Encounter) {
        return;
    }
    StartAtLocation(location, raidState, clientNow, activate);
}

void LocationsProgressionData::StartAtLocation(const LocationConfig& location,
                                               const std::optional<RaidState>& raidState, DateTime clientNow,
                                               bool activateCooldown) {
    LocationProgressionData& entry = GetOrCreateLocationProgress(location.id);
    // A mismatch is only logged, and the state passed in still replaces the kept one. It can be
    // noticed only while both exist, so the comparison has to come before the assignment.
    if (raidState && entry.raidState && entry.raidState->raidedOnce != raidState->raidedOnce) {
        GrixLogger::LogError("Raided once does not match: {} {}", TrueOrFalse(entry.raidState->raidedOnce),
                             TrueOrFalse(raidState->raidedOnce));
    }
    // An empty optional clears the kept raid state.
    entry.raidState = raidState;
    entry.Start(location, clientNow, activateCooldown);
}

void LocationsProgressionData::OnEncounterStarted(const Encounter& encounter, const std::string& gameRoundId) const {
    onEncounterStart(encounter, gameRoundId);
}

void LocationsProgressionData::CompleteEncounter(const LocationConfig* location, LiveEventType liveEventType,
                                                 int index) {
    // Read before SetEncounterCompleted changes the entry, so that the first-time steps below are
    // judged by the progress from before this completion.
    const bool wasCompletedOnce = IsLocationCompletedOnce(location);
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(location);
    // A live-event encounter only borrows the location.
    if (liveEventType != LiveEventType::Encounter) {
        SetEncounterCompleted(location, index);
    }
    if (wasCompletedOnce) {
        return;
    }
    if (entry != nullptr) {
        entry->firstTimeCompletedJustNow = true;
    }
    // For the world map's marker of the location just completed.
    GlobalGameData::levelWasJustCompleted = true;
}

// Writes given values into the entry instead of playing through a completion. A false `completed`
// is skipped and does not undo an earlier one, while `completedOnce` is written either way.
void LocationsProgressionData::SetEncounter(const LocationConfig* location, LocationProgressionData& locationProgress,
                                            int index, bool completed, bool completedOnce,
                                            const std::optional<RaidState>& raidState) {
    if (completed) {
        SetEncounterCompleted(location, index);
    }
    // Raid state belongs to the second encounter only, so for index 0 the argument is ignored.
    if (index == 1) {
        locationProgress.raidState = raidState;
        if (raidState && raidState->raidedOnce) {
            hasRaidedAnyLocation = true;
        }
    }
    SetEncounterCompletedOnce(location, locationProgress, index, completedOnce);
}

// Latches the flag for the first completion above index 0 in an elite campaign location. Only
// ClearLocations takes it back here.
void LocationsProgressionData::NoteHeroicCompletion(const LocationConfig* location, int index) {
    if (index > 0 && location != nullptr && location->type == LocationType::CampaignElite) {
        hasCompleteOneHeroicLevelOnce = true;
    }
}

void LocationsProgressionData::SetEncounterCompleted(const LocationConfig* location, int index) {
    if (location == nullptr) {
        return;
    }
    NoteHeroicCompletion(location, index);
    LocationProgressionData& entry = GetOrCreateLocationProgress(location->id);
    entry.SetCompleted(index);
    // A location that stays available after completion must not keep a running lock, so its start
    // time is removed.
    if (location->afterCompleteState == LocationConfig::AfterCompleteState::Available && entry.lockInformation) {
        entry.lockInformation->startedOn.reset();
    }
    UpdateLastCompletedMainStoryLocation(location);
}

void LocationsProgressionData::SetEncounterCompletedOnce(const LocationConfig* location,
                                                         LocationProgressionData& locationProgress, int index,
                                                         bool value) {
    // A false value is stored in the entry but takes back neither the heroic flag nor the
    // main-story marker, which only move forward.
    if (value) {
        NoteHeroicCompletion(location, index);
    }
    locationProgress.SetCompletedOnce(index, value);
    if (value) {
        UpdateLastCompletedMainStoryLocation(location);
    }
}

// Raids

bool LocationsProgressionData::IsRaidable(const LocationConfig* location, int index) const {
    return location != nullptr && IsRaidableDifficulty(index) && location->mainStory &&
           HasCompletedEncounterOnce(location, index);
}

// Passing the entry can reset its raid state, so a raid that was completed in an earlier window
// reads as not completed.
bool LocationsProgressionData::IsRaidCompleted(LocationProgressionData* locationProgress, DateTime serverNow) const {
    return locationProgress != nullptr && locationProgress->raidState &&
           GetNumRaidsAndUpdateRaidState(locationProgress, serverNow) >= Content().raid.numRaidsPerRestart;
}

int LocationsProgressionData::GetNumRaidsAndUpdateRaidState(LocationProgressionData* locationProgress,
                                                            DateTime serverTime) const {
    // The update has to come first. Only when it returns true are the raid state and its first
    // raid time known to exist, which makes the dereference valid.
    return UpdateRaidState(locationProgress, serverTime) ? locationProgress->raidState->numRaids : 0;
}

// True means that raids were made and their window is still open. The method is const for this
// object, yet it can reset the raid state of the entry passed in.
bool LocationsProgressionData::UpdateRaidState(LocationProgressionData* locationProgress, DateTime serverTime) const {
    if (locationProgress == nullptr || !locationProgress->raidState || !locationProgress->raidState->firstRaidedOn) {
        return false;
    }
    // The window is the slot that held the first raid, not the slot of the current time. If slots
    // ran from midnight to midnight, a first raid at 23:50 would stop counting at 00:10, however
    // few minutes had passed.
    if (GetLastRaidedSlot(*locationProgress->raidState).InSlot(serverTime)) {
        return true;
    }
    // The window is over: the raids come back.
    locationProgress->raidState->Reset();
    return false;
}

TimeSlot LocationsProgressionData::GetLastRaidedSlot(const RaidState& raidState) const {
    // Without a first raid there is no slot to look up, so the result is a default one.
    if (!raidState.firstRaidedOn) {
        return TimeSlot();
    }
    return SchedulerConfig::GetSchedulerSlot(Content().raid.restartScheduler.get(), *raidState.firstRaidedOn);
}

// Replaces the whole raid state with the one given and does no counting of its own, so the caller
// supplies the updated numbers.
void LocationsProgressionData::RaidLocation(const LocationConfig& location, const std::optional<RaidState>& raidState) {
    GetOrCreateLocationProgress(location.id).raidState = raidState;
    hasRaidedAnyLocation = true;
}

void LocationsProgressionData::SetRaidRestarted(const LocationConfig* location) {
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(location);
    if (entry == nullptr) {
        return;
    }
    // An entry can exist without ever having been raided, and then there is nothing to restart.
    if (!entry->raidState) {
        GrixLogger::LogWarning("Trying to reset raid state when raidState is null for location: {}", location->id);
        return;
    }
    entry->raidState->Restart();
}

// Gives back one raid, for main-story encounters above index 0 that have been completed once.
void LocationsProgressionData::ReturnRaidableLocationAttempt(const Encounter& encounter) {
    const LocationConfig* location = encounter.location;
    const std::shared_ptr<LocationProgressionData> entry = GetLocationProgress(location);
    // UpdateRaidState stands last because it can reset the state. If the window is over, the count
    // has already gone and there is no attempt to return. When it returns true, raidState is
    // present for the lines below.
    if (entry == nullptr || encounter.encounterIndex <= 0 || !location->mainStory ||
        !entry->IsCompletedOnce(encounter.encounterIndex) ||
        !UpdateRaidState(entry.get(), TimeManager::ServerTimeUtc())) {
        return;
    }
    // Keeps the count from going below zero, which would allow more raids than the limit.
    if (entry->raidState->numRaids > 0) {
        --entry->raidState->numRaids;
    }
}

void LocationsProgressionData::Cheat_Raid(const LocationConfig& location) {
    LocationProgressionData& entry = GetOrCreateLocationProgress(location.id);
    // A location that was never raided gets a default state first, so that there is something to
    // call.
    if (!entry.raidState) {
        entry.raidState.emplace();
    }
    entry.raidState->Cheat_Raid();
}

void LocationsProgressionData::Cheat_RaidIfRaidable(const LocationConfig* location, int index) {
    if (IsRaidable(location, index)) {
        Cheat_Raid(*location);
    }
}

}  // namespace grix
