// The questions that screens and rules ask of the player's live events. All judged by the server's clock.

#include <algorithm>

#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "content/settings/StandardRecords.h"
#include "core/logging/ZTLogger.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/ParameterUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/quests/QuestProgressionData.h"

namespace grix {

// Compares start times only, so two events with the same start are not earlier than each other,
// whichever way round they are passed. SortEarliestFirst and GetOldestUnclaimedGuildChallengeEvent
// take their order from here. A null event gives false without the warning.
bool LiveEventsProgressionData::IsEarlierEvent(const LiveEventProgressionData* a, const LiveEventProgressionData* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    if (!a->activeTimeSlot || !b->activeTimeSlot) {
        ZTLogger::LogWarning(
            "Can't determine which live event is earlier if one or both have no active time slot ({} vs {})",
            a->liveEventConfigId, b->liveEventConfigId);
        return false;
    }
    return a->activeTimeSlot->start < b->activeTimeSlot->start;
}

// Sorts in place by start time. Events A, B and C that start at 10:00, 08:00 and 10:00 come out as
// B, A, C.
void LiveEventsProgressionData::SortEarliestFirst(LiveEvents& events) {
    // Never equal, so a stable sort keeps the list order among events that cannot be told apart.
    std::ranges::stable_sort(events, [](const auto& a, const auto& b) { return IsEarlierEvent(a.get(), b.get()); });
}

// The battle pass flag alone is not enough: without a score pool the event does not count as a
// quest season, and the battle pass queries below pass over it.
bool LiveEventsProgressionData::IsQuestSeasonEvent(const LiveEventProgressionData& liveEvent) {
    return liveEvent.isBattlePassEvent && !liveEvent.scorePoolId.empty();
}

LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetActiveLiveEvents() const {
    return GetActiveLiveEvents(TimeManager::ServerTimeUtc());
}

LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetActiveLiveEvents(DateTime serverNow) const {
    LiveEvents found;
    // Besides running, an event must be available to play here. Most queries below test only
    // IsActiveAndStarted, so an event that they return may be absent from this list.
    std::ranges::copy_if(liveEvents, std::back_inserter(found), [serverNow](const auto& event) {
        return event->IsActiveStartedAndAvailableToPlay(serverNow);
    });
    return found;
}

LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetActiveLiveEventsForType(
    LiveEventType liveEventType) const {
    // The clock is read once, before the scan, so that all events are judged at the same instant
    // even if one starts or ends meanwhile.
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    LiveEvents found;
    std::ranges::copy_if(liveEvents, std::back_inserter(found), [&](const auto& event) {
        return event->type == liveEventType && event->IsActiveAndStarted(serverNow);
    });
    return found;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetFirstActiveLiveEventForType(
    LiveEventType liveEventType) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    // The search stops at the first match, so of two running events of this type the one that
    // arrived earlier wins.
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) {
        return event->type == liveEventType && event->IsActiveAndStarted(serverNow);
    });
    return found != liveEvents.end() ? *found : nullptr;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetFirstActiveAndAvailableLiveEventForType(
    LiveEventType liveEventType) const {
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) {
        // The type is compared first, so the clock is read only for events of the wanted type.
        return event->type == liveEventType && event->IsActiveStartedAndAvailableToPlay(TimeManager::ServerTimeUtc());
    });
    return found != liveEvents.end() ? *found : nullptr;
}

// Looks at availability alone and takes no time, so a true answer does not say that the event is
// running.
bool LiveEventsProgressionData::IsLiveEventAvailableToPlay(const LiveEventProgressionData* liveEvent) {
    return liveEvent != nullptr && liveEvent->IsAvailableToPlay();
}

bool LiveEventsProgressionData::IsAllLiveEventEncountersCompleted(const LiveEventProgressionData* liveEvent) {
    return liveEvent != nullptr && liveEvent->IsAllEncountersCompleted();
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetActiveLiveEventOnLocation(
    const LocationConfig* location) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    // Locations are compared by pointer, so the caller must pass the same config object that the
    // events were bound to, not a copy of it.
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) {
        return event->location == location && event->IsActiveAndStarted(serverNow);
    });
    return found != liveEvents.end() ? *found : nullptr;
}

bool LiveEventsProgressionData::IsLiveEventActiveOnLocation(const LocationConfig* location) const {
    return GetActiveLiveEventOnLocation(location) != nullptr;
}

bool LiveEventsProgressionData::IsTreasureHuntEventActiveOnLocation(
    const LocationConfig* location, std::shared_ptr<LiveEventProgressionData>& liveEvent) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    // The hunt test is part of the search. Taking the first running event on the location and
    // testing it afterwards would miss a hunt that arrived behind another kind of event.
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) {
        return event->location == location && event->IsTreasureHunt() && event->IsActiveAndStarted(serverNow);
    });
    // Written on a miss too, so the caller's pointer never keeps an event from an earlier call.
    liveEvent = found != liveEvents.end() ? *found : nullptr;
    return liveEvent != nullptr;
}

// Answers only whether the player has unlocked the location; whether a boss event is running plays
// no part.
bool LiveEventsProgressionData::IsBossArenaUnlocked() const {
    return LockProgression::IsLocationUnlocked(Root(), Content().standardLocations.bossEvent);
}

bool LiveEventsProgressionData::IsBattlePassUnlocked() const {
    return LockProgression::IsUnlocked(Root(), Content().locks->battlePass, false);
}

LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetActiveMetaEvents(
    const LiveEventFilter& filter) const {
    LiveEvents found;
    GetActiveMetaEvents(found, filter);
    return found;
}

// Appends to the result without clearing it, so a caller can gather events from several calls.
void LiveEventsProgressionData::GetActiveMetaEvents(LiveEvents& result, const LiveEventFilter& filter) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        // The filter runs last and so sees only running events that have both meta parts. It is
        // tested before the call because calling an empty std::function throws.
        if (event->metaEvent != nullptr && event->metaEvent2 && event->IsActiveAndStarted(serverNow) &&
            (!filter || filter(*event))) {
            result.push_back(event);
        }
    }
}

bool LiveEventsProgressionData::IsLiveEventLinkedToCurrentActiveMetaEvent(
    std::string_view liveEventConfigId, std::shared_ptr<LiveEventProgressionData>& activeLinkedMetaEvent) const {
    // Cleared first, so that the caller gets null together with false.
    activeLinkedMetaEvent = nullptr;
    for (const std::shared_ptr<LiveEventProgressionData>& metaEvent : GetActiveMetaEvents()) {
        // The links are read from the event's parameters here, while GetActiveLinkedEvents uses
        // the list in the meta event itself. A change to how events are linked has to consider
        // both.
        const std::optional<std::vector<std::string>> linked =
            ParameterUtil::GetListParameter(metaEvent->parameters, "linked_events", false);
        if (linked && std::ranges::find(*linked, liveEventConfigId) != linked->end()) {
            activeLinkedMetaEvent = metaEvent;
            return true;
        }
    }
    return false;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetFirstActiveCreatureEvent(
    SeasonalEventType withSeasonType) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    // Needs the meta event only; unlike GetActiveMetaEvents it does not ask for metaEvent2.
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) {
        return event->metaEvent != nullptr && event->seasonType == withSeasonType &&
               event->IsActiveAndStarted(serverNow);
    });
    return found != liveEvents.end() ? *found : nullptr;
}

LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetActiveMultiOfferEvents(
    std::string_view displayLocation) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    LiveEvents found;
    std::ranges::copy_if(liveEvents, std::back_inserter(found), [&](const auto& event) {
        // The offer is tested first because both display locations are read through it. An event
        // whose two locations are the same is still added once.
        return event->multiOfferEvent &&
               (event->multiOfferEvent->atDisplayLocation == displayLocation ||
                event->multiOfferEvent->atDisplayLocation2 == displayLocation) &&
               event->IsActiveAndStarted(serverNow);
    });
    return found;
}

LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetActiveLinkedEvents(
    const LiveEventProgressionData& liveEvent) const {
    LiveEvents found;
    if (liveEvent.metaEvent == nullptr) {
        return found;
    }
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    // Walks the linked ids rather than the live events, which gives the result the order of the
    // meta event. Ids without an event, or whose event is not running, leave no gap, and an id
    // listed twice yields its event twice.
    for (const std::string& configId : liveEvent.metaEvent->linkedEvents) {
        std::shared_ptr<LiveEventProgressionData> linked = GetLiveEventByEventConfigId(configId);
        if (linked != nullptr && linked->IsActiveAndStarted(serverNow)) {
            found.push_back(std::move(linked));
        }
    }
    return found;
}

LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetActiveFestivalEvents(bool includeTeasers) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    LiveEvents found;
    std::ranges::copy_if(liveEvents, std::back_inserter(found), [&](const auto& event) {
        // The brackets matter: the time test applies to festivals and teasers alike, and teasers
        // count only when asked for.
        return (event->IsFestivalEvent() || (includeTeasers && event->IsFestivalTeaserEvent())) &&
               event->IsActiveAndStarted(serverNow);
    });
    return found;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetActiveFestivalEvent() const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) {
        return event->IsFestivalEvent() && event->IsActiveAndStarted(serverNow);
    });
    return found != liveEvents.end() ? *found : nullptr;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetActiveFestivalTeaserEvent() const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) {
        return event->IsFestivalTeaserEvent() && event->IsActiveAndStarted(serverNow);
    });
    return found != liveEvents.end() ? *found : nullptr;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetCurrentBattlePassEvent() const {
    return GetCurrentBattlePassEvent(TimeManager::ServerTimeUtc());
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetCurrentBattlePassEvent(
    [[maybe_unused]] DateTime serverNow) const {
    const auto found = std::ranges::find_if(liveEvents, [](const auto& event) {
        // Relies on the stored started and claimed flags instead of the clock, so an event past
        // its end is still found until it is claimed. Quests are required as well, so callers may
        // read them from the result.
        return event->started && !event->claimed && event->quests && IsQuestSeasonEvent(*event);
    });
    return found != liveEvents.end() ? *found : nullptr;
}

bool LiveEventsProgressionData::HasActiveBattlePassLiveEvent() const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    // Judged by the time and not by the claimed flag or the presence of quests, so this can differ
    // from whether GetCurrentBattlePassEvent finds an event.
    return std::ranges::any_of(
        liveEvents, [&](const auto& event) { return IsQuestSeasonEvent(*event) && event->IsActive(serverNow); });
}

void LiveEventsProgressionData::GetAllEndedBattlePassEvents(LiveEvents& result) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        // Claimed seasons are left out, so what remains are the ended ones whose claim is still
        // open.
        if (!event->claimed && IsQuestSeasonEvent(*event) && event->HasStarted(serverNow) &&
            event->HasEnded(serverNow)) {
            result.push_back(event);
        }
    }
    SortEarliestFirst(result);
}

std::shared_ptr<QuestProgressionData> LiveEventsProgressionData::GetQuestProgress(std::string_view questStateId) const {
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        if (event->quests) {
            // An event that does not know the id gives null and the search moves on; the first
            // event with progress for it decides.
            if (std::shared_ptr<QuestProgressionData> progress = event->quests->GetQuestProgress(questStateId)) {
                return progress;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<QuestInstanceConfig> LiveEventsProgressionData::GetQuestInstance(
    std::string_view questInstanceId) const {
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        if (event->quests) {
            if (std::shared_ptr<QuestInstanceConfig> quest = event->quests->GetQuestInstance(questInstanceId)) {
                return quest;
            }
        }
    }
    return nullptr;
}

// Distinguishes two kinds of miss: no value when no event has quests at all, and an empty list
// when there are quests but none for this state.
std::optional<std::vector<std::shared_ptr<QuestInstanceConfig>>> LiveEventsProgressionData::GetQuestInstancesByStateId(
    std::string_view questStateId) const {
    std::optional<std::vector<std::shared_ptr<QuestInstanceConfig>>> last;
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        if (!event->quests) {
            continue;
        }
        last = event->quests->GetQuestInstancesByStateId(questStateId);
        // The first list with entries is returned alone; lists of several events are not joined.
        // An empty one is kept in case no later event does better.
        if (!last->empty()) {
            return last;
        }
    }
    return last;
}

// The result points into liveEventPreviews, so it must not be kept across adding or removing a
// preview, which can move or destroy the elements.
const LiveEventPreviewProgressionData* LiveEventsProgressionData::GetNextLiveEventPreviewForGameModeProgressId(
    std::string_view gameModeProgressId) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    const LiveEventPreviewProgressionData* next = nullptr;
    for (const LiveEventPreviewProgressionData& preview : liveEventPreviews) {
        if (preview.progressId != gameModeProgressId || preview.activeTimeSlot.HasStarted(serverNow)) {
            continue;
        }
        // A strict comparison, so of two previews with the same start the one earlier in the list
        // stays. With starts at 12:00, 09:00 and 09:00 the second is returned.
        if (next == nullptr || preview.activeTimeSlot.start < next->activeTimeSlot.start) {
            next = &preview;
        }
    }
    return next;
}

std::optional<std::string> LiveEventsProgressionData::GetLeaderboardIdFromEventOrParent(
    const LiveEventProgressionData& liveEvent) {
    std::shared_ptr<const LiveEventProgressionData> holder;
    // Climbs from the event to its parents and stops at the first leaderboard id, so an event's
    // own id takes precedence over an inherited one. The climb ends without a value when there is
    // no parent or it no longer exists.
    for (const LiveEventProgressionData* event = &liveEvent; event != nullptr; event = holder.get()) {
        if (!event->leaderboardId.empty()) {
            return event->leaderboardId;
        }
        // Parents are held weakly, so holder keeps the current one alive while the loop reads it
        // through the plain pointer.
        holder = event->parent.lock();
    }
    return std::nullopt;
}

// The outer list is an "and", each inner list an "or": for the groups (a, b) and (c), completing b
// and c is enough, while a and b are not. A null or empty outer list sets no condition and is
// true.
bool LiveEventsProgressionData::HasCompletedEncounters(
    const std::vector<std::vector<std::string>>* encounterIdsList) const {
    if (encounterIdsList == nullptr) {
        return true;
    }
    return std::ranges::all_of(
        *encounterIdsList, [this](const std::vector<std::string>& group) { return HasCompletedAnyEncounter(&group); });
}

bool LiveEventsProgressionData::HasCompletedAnyEncounter(const std::vector<std::string>* encounterIds) const {
    // An empty group counts as met. Without this test any_of would return false for it and the
    // condition could never be fulfilled.
    if (encounterIds == nullptr || encounterIds->empty()) {
        return true;
    }
    return std::ranges::any_of(*encounterIds, [this](const std::string& id) { return HasCompletedEncounter(id); });
}

bool LiveEventsProgressionData::HasCompletedEncounter(std::string_view encounterId) const {
    // Looks in the cache of bound encounters and not through the events, so an encounter must have
    // been added there to count. A miss is logged and treated as not completed, which keeps
    // whatever depends on it locked.
    const std::shared_ptr<LiveEventEncounterProgressionData>* encounter = liveEventEncounterCache.Find(encounterId);
    if (encounter == nullptr) {
        ZTLogger::LogError("Could not find liveEventEncounter for checking locked state (treat as false): {}",
                           encounterId);
        return false;
    }
    return (*encounter)->numCompleted > 0;
}

// Hero challenges and guild challenges

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetCurrentHeroChallengeEvent() const {
    return GetCurrentHeroChallengeEvent(TimeManager::ServerTimeUtc());
}

// Keeps the best candidate so far and lets each available event challenge it. The criteria are
// tried in turn, and a later one matters only when all earlier ones are equal.
std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetCurrentHeroChallengeEvent(
    DateTime serverNow) const {
    const auto joined = [](const LiveEventProgressionData& event) {
        return event.heroChallenge != nullptr && event.heroChallenge->HasJoined();
    };
    std::shared_ptr<LiveEventProgressionData> best;
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        if (!event->IsHeroChallengeEventAvailable(serverNow)) {
            continue;
        }
        if (best == nullptr) {
            best = event;
        } else if (joined(*event) != joined(*best)) {
            // Reached when exactly one of the two is joined, and that one wins whatever the dates.
            // An event joined by the player is therefore not displaced by an unjoined one that
            // starts earlier.
            if (joined(*event)) {
                best = event;
            }
        } else if (!best->activeTimeSlot) {
            best = event;
        } else if (!event->activeTimeSlot) {
            // The best keeps its place.
        } else if (best->activeTimeSlot->start != event->activeTimeSlot->start) {
            // Of a start at 10:00 and one at 08:00, the event from 08:00 becomes the best, even if
            // it also ends first.
            if (event->activeTimeSlot->start < best->activeTimeSlot->start) {
                best = event;
            }
        } else if (best->activeTimeSlot->end <= event->activeTimeSlot->end) {
            // With equal starts the later end wins: an event until 20:00 gives way to one until
            // 22:00. If the ends are equal too, the one that arrived later is taken.
            best = event;
        }
    }
    return best;
}

bool LiveEventsProgressionData::IsHeroChallengeUnlockedAndEventAvailable() const {
    const std::shared_ptr<LiveEventProgressionData> event = GetCurrentHeroChallengeEvent();
    return event != nullptr && event->IsAvailableToPlay();
}

LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetAllActiveGuildChallengeEvents(
    DateTime serverNow) const {
    LiveEvents found;
    std::ranges::copy_if(liveEvents, std::back_inserter(found), [&](const auto& event) {
        // The test for guild challenge data lets callers read guildChallenge from the results
        // without checking, as GetCurrentGuildChallengeEvent does.
        return !event->claimed && event->guildChallenge != nullptr && event->HasStarted(serverNow) &&
               !event->HasEnded(serverNow);
    });
    SortEarliestFirst(found);
    return found;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetCurrentGuildChallengeEvent() {
    return GetCurrentGuildChallengeEvent(TimeManager::ServerTimeUtc());
}

// Not const, because looking up the current event may discard the developer's choice.
std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetCurrentGuildChallengeEvent(DateTime serverNow) {
    const LiveEvents active = GetAllActiveGuildChallengeEvents(serverNow);
    // The choice is searched among the active events only, so it cannot bring back one that has
    // ended or been claimed.
    if (debugOverrideCurrentGuildChallengeId) {
        const auto chosen = std::ranges::find_if(active, [this](const auto& event) {
            return event->guildChallenge->guildChallengeId == *debugOverrideCurrentGuildChallengeId;
        });
        if (chosen != active.end()) {
            return *chosen;
        }
        // The message reads the id, so it must come before the reset. After that, later calls go
        // straight to the earliest active event.
        ZTLogger::LogDebug("{} doesn't run anymore, removing it", *debugOverrideCurrentGuildChallengeId);
        debugOverrideCurrentGuildChallengeId.reset();
    }
    return active.empty() ? nullptr : active.front();
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetOldestUnclaimedGuildChallengeEvent() const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    std::shared_ptr<LiveEventProgressionData> best;
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        if (event->claimed || event->guildChallenge == nullptr || !event->HasEnded(serverNow)) {
            continue;
        }
        // Replaced only by a strictly earlier start, so among equal starts the first to arrive
        // stays. IsEarlierEvent logs a warning if a slot is missing.
        if (best == nullptr || IsEarlierEvent(event.get(), best.get())) {
            best = event;
        }
    }
    return best;
}

// An ended challenge that is still to be claimed takes precedence over a running one. Once it is
// claimed, the next ended one follows, and finally the current event.
std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetVisibleGuildChallengeEvent() {
    std::shared_ptr<LiveEventProgressionData> oldest = GetOldestUnclaimedGuildChallengeEvent();
    return oldest != nullptr ? oldest : GetCurrentGuildChallengeEvent(TimeManager::ServerTimeUtc());
}

bool LiveEventsProgressionData::HasGuildChallenge(std::string_view guildChallengeId) const {
    return GetLiveEventByGuildChallengeId(guildChallengeId) != nullptr;
}

}  // namespace grix
