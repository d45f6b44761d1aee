/*
 * Runs the player's live events: starts and claims them as their time comes, brings announced ones
 * into the records, and handles encounter rewards, popups, line-ups and bought cooldown resets.
 * The records in `userProgressionData.liveEvents` are the state that these paths share, and
 * requests to the back end go out through `gameEventService`. Answers may arrive after a record
 * has been dropped or replaced, so their handlers find the event again by its id or hold it
 * weakly. Between ticks, `startRetries`, `refusedClaims` and `claimRefusalsLogged` keep `Update`
 * from repeating failed starts, refused claims and log lines.
 */
#include "features/liveevents/logic/LiveEventsProgression.h"

#include <algorithm>

#include "base/Bind.h"
#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/DelegateHelper.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/tournaments/logic/HeroChallengeProgression.h"
#include "features/treasurecaves/logic/TreasureCavesLiveEventProgression.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/LiveEventResponses.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/GameTrackingServices.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {

namespace {

constexpr const char* kFailedToClaimReward = "Failed to claim reward";

/// Buys a product that resets part of the rainbow event's state, which `reset` then resets on the event once the
/// purchase has gone through.
bool BuyRainbowReset(LiveEventsProgression& events, const std::shared_ptr<const Product>& product,
                     void (LiveEventProgressionData::*reset)(), LiveEventsProgression::PurchaseCallback callback,
                     const LocationConfig* location, const std::string& liveEventId) {
    // The id and the callback are captured by value because the purchase may be answered after
    // this function has returned. The return value is what `PurchaseProduct` says of the request,
    // not the outcome, which reaches `callback`.
    return events.userProgression.productProgression->PurchaseProduct(
        product, false, PurchaseContext::Rainbow, 1, location, liveEventId,
        Bind(&events, [&events, reset, liveEventId, callback = std::move(callback)](
                          const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
            if (!error) {
                // Looked up only now, since the event may have left the records while the purchase
                // ran; the reset is then skipped and the callback still hears of the purchase.
                if (const std::shared_ptr<LiveEventProgressionData> liveEvent =
                        events.userProgressionData.liveEvents.GetLiveEvent(liveEventId, false)) {
                    (*liveEvent.*reset)();
                }
            }
            // Runs after the reset, so that a screen that redraws itself from here reads the
            // event's new state. A failed purchase is passed on too.
            if (DelegateHelper::IsValidCallback(callback)) {
                callback(result, error);
            }
        }));
}

}  // namespace

// The initialisers read the parameters, which hide the members of the same names, so
// `scoreRewards` does not depend on where the references are declared in the class.
LiveEventsProgression::LiveEventsProgression(UserProgression& userProgression, const Universe& universe,
                                             const GameConfig& gameConfig, IClientAPI* clientApi)
    : scoreRewards(userProgression, gameConfig),
      userProgression(userProgression),
      universe(universe),
      gameConfig(gameConfig),
      gameEventService(userProgression.gameEventService),
      userProgressionData(userProgression.userProgressionData),
      clientApi(clientApi) {
    treasureCaves = MakeOwned<TreasureCavesLiveEventProgression>(userProgression);
}

void LiveEventsProgression::Init() {
    TrackUntrackedLiveEvents();
}

// Reports events that the records have not yet noted as received. It runs at `Init` for what was
// loaded and again after each applied answer, relying on `TrackLiveEventReceived` to return true
// just for those still to be reported.
void LiveEventsProgression::TrackUntrackedLiveEvents() {
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        if (liveEvent != nullptr && userProgressionData.liveEvents.TrackLiveEventReceived(liveEvent->liveEventId)) {
            // The records have been asked by now, so a missing tracking service drops the report
            // without holding up the rest of the list.
            const GameTrackingServices* tracking = userProgression.gameServices.gameTrackingServices.get();
            if (tracking != nullptr && tracking->ftueTrackingService != nullptr) {
                tracking->ftueTrackingService->TrackLiveEventReceived(liveEvent->liveEventId);
            }
        }
    }
}

// The per-frame tick

void LiveEventsProgression::Update() {
    // One reading of the server's clock serves both the clean-up and the claims below, so the two
    // cannot disagree about whether an event is over within a tick.
    const DateTime now = TimeManager::ServerTimeUtc();
    userProgressionData.liveEvents.CleanOutOldLiveEvents(now);

    // A start or a claim may change the list, so walk a copy.
    const std::vector<std::shared_ptr<LiveEventProgressionData>> liveEvents = userProgressionData.liveEvents.liveEvents;
    // The copy holds shared pointers, so a record that is dropped from the list during this tick
    // stays alive until both loops are done.
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        if (liveEvent == nullptr) {
            continue;
        }
        // A start that failed waits its turn, so that a back end that keeps failing is not asked every frame. The wait
        // is the device's own, on its clock, whatever the server offset learns meanwhile.
        const auto retry = startRetries.find(liveEvent->liveEventId);
        if (retry != startRetries.end() && TimeManager::CurrentClientTimeUtc() < retry->second.notBefore) {
            continue;
        }
        if (liveEvent->TryStart()) {
            StartLiveEvent(*liveEvent);
        }
    }
    // Claims events whose time is up. The end itself counts as over: with a slot ending at
    // 12:00:00, a tick at 11:59:59 passes the event by and one at 12:00:00 goes on to claim it.
    // Quests with rewards still to be claimed hold the claim back.
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        if (liveEvent == nullptr || liveEvent->claimed || !liveEvent->IsAutoClaimable() || !liveEvent->activeTimeSlot ||
            now < liveEvent->activeTimeSlot->end || liveEvent->HasUnclaimedQuests()) {
            continue;
        }
        // An event of quests that ends with no claim (a rainbow rift's) simply goes once it leaves sight: asking the
        // record to claim it would only log its refusal.
        if (!LiveEventsProgressionData::EndsWithAClaim(liveEvent->type)) {
            continue;
        }
        // The record fetched after a refused claim brings the event back unclaimed: claimed again at once, it would
        // be refused again, so it waits for the next start.
        if (refusedClaims.contains(liveEvent->liveEventId)) {
            continue;
        }
        // Tried again every frame, since what keeps the claim back may go at any time; its refusal is logged once.
        const std::string liveEventId = liveEvent->liveEventId;
        // Taken before the attempt, because it decides whether `Claim` may log. The first refusal
        // passes true and stores the id, the following frames pass false, and a success erases the
        // id so that a later refusal is logged again.
        const bool logged = claimRefusalsLogged.contains(liveEventId);
        if (userProgressionData.liveEvents.Claim(liveEvent.get(), now, !logged)) {
            claimRefusalsLogged.erase(liveEventId);
            GrixLogger::LogDebug("Claiming live event: {}", liveEventId);
            // Sent only once the record has accepted the claim, so the back end is not asked about
            // an event that the device itself holds back.
            SendClaim(liveEventId);
        } else if (!logged) {
            claimRefusalsLogged.insert(liveEventId);
        }
    }
}

// Asks the back end to start the event and settles the record by its answer: started, dropped, or
// left for another try. `Update` calls it right after `TryStart` has agreed.
void LiveEventsProgression::StartLiveEvent(LiveEventProgressionData& liveEvent) {
    GrixLogger::LogDebug("Starting live event: {}", liveEvent.liveEventId);
    const std::string liveEventId = liveEvent.liveEventId;
    // Held weakly, so that a request in flight does not keep a removed event alive. If the record
    // has gone by the time of the answer, there is nothing to settle and the answer is ignored.
    std::weak_ptr<LiveEventProgressionData> event = userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    gameEventService.StartLiveEvent(
        liveEventId,
        Bind(this, [this, event](std::optional<StartLiveEventResponseDto> answer, const MaybeError& error) {
            const std::shared_ptr<LiveEventProgressionData> live = event.lock();
            if (live == nullptr) {
                return;
            }
            if (error || !answer) {
                // Cleared so that the event no longer counts as being started and a later tick can
                // try it again; `startRetries` sets how much later.
                live->starting = false;
                const DateTime now = TimeManager::CurrentClientTimeUtc();
                // `try_emplace` leaves an existing entry alone, so the wait grows from one failure
                // to the next. With a first wait of W, the failures in a row wait W, 2W, 4W and so
                // on, until `kLongestStartRetry` caps it.
                const auto retry =
                    startRetries
                        .try_emplace(live->liveEventId, StartRetry{.notBefore = now, .nextWait = kFirstStartRetry})
                        .first;
                // The wait now due is used before it is doubled for the next failure; swapped, the
                // first retry would already wait twice as long. The time is the device's, as
                // `Update` compares it with the device's clock.
                retry->second.notBefore = now + retry->second.nextWait;
                retry->second.nextWait = std::min(retry->second.nextWait * 2, kLongestStartRetry);
                return;
            }
            // An answer of either kind ends the run of failures, so a later failure for this id
            // begins again with the shortest wait.
            startRetries.erase(live->liveEventId);
            if (answer->status == "Started") {
                live->started = true;
                live->startedOn = StringExtension::ToDateTimeUtcFromUnixMs(answer->startedOn);
                userProgressionData.SaveNow(true);
            } else {
                // An answer with another status means that the event did not start, so its record
                // goes instead of being asked for again.
                userProgressionData.liveEvents.RemoveLiveEvent(live.get(), false);
            }
        }));
}

// Claims one event on request, outside the tick. It does not look at `refusedClaims` or at the
// tick's other conditions: whether the event can be claimed is left to the record's own `Claim`.
void LiveEventsProgression::ClaimLiveEvent(LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr) {
        return;
    }
    // Copied first, because a claim may change the list that owns the record, and the id is still
    // needed afterwards.
    const std::string liveEventId = liveEvent->liveEventId;
    if (userProgressionData.liveEvents.Claim(liveEvent, TimeManager::ServerTimeUtc())) {
        GrixLogger::LogDebug("Claiming live event: {}", liveEventId);
        SendClaim(liveEventId);
    }
}

// Tells the back end of a claim that the record has already accepted. Both callers come here only
// after `Claim` has returned true, and a success needs no further step.
void LiveEventsProgression::SendClaim(const std::string& liveEventId) {
    gameEventService.ClaimLiveEvent(
        liveEventId, Bind(this, [this, liveEventId](const std::string& /*response*/, const MaybeError& error) {
            // An answer that could not be read is still an accepted claim, and one that this server does not serve
            // is settled by the next full state.
            if (!error || error->ErrorCode() == ErrorCodes::unreadable_error || error->ErrorCode() == "not_served") {
                return;
            }
            // Noted before the listeners are told: if one of them fetches the event again, it may
            // come back unclaimed, and the next tick must already find its id here.
            refusedClaims.insert(liveEventId);
            onClaimRefused(liveEventId, *error);
        }));
}

// Announced events

void LiveEventsProgression::NewLiveEventsAvailable(const std::vector<std::string>& liveEventIds, bool refresh,
                                                   OnLiveEventsApplied callback) {
    // Fetches the announced events and hands the answer to `ApplyLiveEventsResponse`. If the fetch
    // fails, the records stay as they are and `callback` is not run.
    gameEventService.GetLiveEvents(
        liveEventIds, Bind(this, [this, refresh, callback = std::move(callback)](
                                     std::optional<GetLiveEventsResponseDto> answer, const MaybeError& error) {
            if (error || !answer) {
                return;
            }
            ApplyLiveEventsResponse(*answer, refresh, callback);
        }));
}

// Brings a fetched answer into the records, for announced events and for `Cheat_GetAllMobs` alike.
// The order matters: an asked-for reset comes first, then the lookup tables, the events, what
// depends on the events, the previews, and last the callback, which can thus read the finished
// state.
void LiveEventsProgression::ApplyLiveEventsResponse(const GetLiveEventsResponseDto& answer, bool refresh,
                                                    OnLiveEventsApplied callback) {
    LiveEventsProgressionData& records = userProgressionData.liveEvents;
    if (refresh) {
        // Must come before anything is added, or it would clear the events of this very answer.
        records.Reset(false);
    }
    // Applied ahead of the conversion below, which is handed the same `userProgressionData` that
    // these tables go into.
    GameStateSynchronizer::ApplyLiveEventLookupTables(userProgressionData, answer.unitModifiers, answer.unitExhausts);

    const std::optional<std::vector<std::shared_ptr<LiveEventProgressionData>>> applied =
        GameStateSynchronizer::GetLiveEventsProgressionData(&answer.liveEvents, userProgressionData, gameConfig,
                                                            clientApi);
    // Called even when the conversion gave nothing, with a null list. What follows for new events
    // is done only when there is a list.
    records.AddLiveEvents(applied ? &*applied : nullptr, &universe, true);
    if (applied) {
        userProgression.playerProfiles->RequestAndRefreshPlayerProfiles();
        // Needs the new events to be in the records already, since it walks that list and not the
        // answer.
        TrackUntrackedLiveEvents();

        // Collects each missing leaderboard once. If three events name the boards "a", "a" and
        // none, a single request for "a" goes out; a board that already has a record is not asked
        // for again here.
        std::vector<std::string> leaderboardIds;
        for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : *applied) {
            const std::string& id = liveEvent->leaderboardId;
            if (!id.empty() && userProgressionData.leaderboards.GetLeaderboardProgression(id) == nullptr &&
                std::ranges::find(leaderboardIds, id) == leaderboardIds.end()) {
                leaderboardIds.push_back(id);
            }
        }
        // The state, which makes the record that the board's pages and position updates fill.
        for (const std::string& id : leaderboardIds) {
            userProgression.leaderboardProgression->RequestLeaderboardState(id, TimeSpan::FromMinutes(5));
        }
    }

    for (const LiveEventPreviewPlayerStateDto& preview : answer.liveEventPreviews) {
        // A preview that is already held stays as it is; the answer's copy does not replace it.
        if (records.GetLiveEventPreview(preview.liveEventId) != nullptr) {
            continue;
        }
        if (std::optional<LiveEventPreviewProgressionData> made =
                GameStateSynchronizer::GetLiveEventPreviewProgressionData(&preview)) {
            records.Add(*made);
        }
    }

    // Passes on the first event of the answer that has no parent, since a child is only part of
    // another event. It is looked up by id so that the caller gets the instance the records hold.
    // The result is null when the answer has no such event or the records do not hold it.
    if (callback) {
        std::shared_ptr<LiveEventProgressionData> first;
        if (applied) {
            for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : *applied) {
                if (liveEvent->parentLiveEventId.empty()) {
                    first = records.GetLiveEvent(liveEvent->liveEventId, false);
                    break;
                }
            }
        }
        callback(first);
    }
}

// Encounter completion rewards

bool LiveEventsProgression::ClaimNextClaimableReward(const LiveEventProgressionData* liveEvent,
                                                     OnClaimReward callback) {
    // Begins at most one claim per call, for the first completed and unclaimed reward among the
    // event's children; the event's own encounters are not searched. As the claim marks its reward
    // at once, calling again moves on to the next one: with encounter 0 claimed and 1 and 2 won,
    // the first call takes 1 and the second takes 2.
    const std::shared_ptr<LiveEventProgressionData> found =
        liveEvent != nullptr ? userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId, false) : nullptr;
    if (found != nullptr) {
        for (const std::shared_ptr<LiveEventProgressionData>& child : found->children) {
            if (child == nullptr) {
                continue;
            }
            for (size_t index = 0; index < child->encounters.size(); ++index) {
                const std::shared_ptr<LiveEventEncounterProgressionData>& encounter = child->encounters[index];
                if (encounter != nullptr && encounter->completeEncounterReward &&
                    !encounter->completeEncounterReward->claimed &&
                    child->IsEncounterCompleted(static_cast<int>(index))) {
                    // The callback may be moved inside the loop only because the return follows at
                    // once; going on would pass an emptied callback to the next reward.
                    ClaimClaimableReward(child->liveEventId, &*encounter->completeEncounterReward, std::move(callback));
                    return true;
                }
            }
        }
    }
    // With nothing to claim the callback still runs, with neither a result nor an error, so a
    // caller that waits on it is released.
    if (callback) {
        callback(nullptr, std::nullopt);
    }
    return false;
}

// Claims an encounter's reward ahead of the answer: the reward is marked and saved at once, and
// the mark is taken back if the back end fails the claim. Until the mark is set, each refusal
// logs, gives the callback an error and returns with the records untouched.
void LiveEventsProgression::ClaimClaimableReward(const std::string& liveEventId, const ClaimableReward* claimableReward,
                                                 OnClaimReward callback) {
    // Holds `callback` by reference, so it may be used only before the callback is moved into the
    // answer's handler below.
    auto refuse = [&callback](const std::string& message) {
        if (callback) {
            callback(nullptr, Error(kFailedToClaimReward, message));
        }
    };
    if (claimableReward == nullptr) {
        GrixLogger::LogError("Claimable reward is null {}", liveEventId);
        refuse("No claimable reward");
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr) {
        GrixLogger::LogError("Can't find live event {}", liveEventId);
        refuse("Can't find live event");
        return;
    }
    if (liveEvent->encounters.empty()) {
        GrixLogger::LogError("No encounters on live event {}", liveEventId);
        refuse("No encounters on live event");
        return;
    }
    // The caller's pointer serves only to name the reward. The one that gets marked is looked up
    // in the record, so a copy or an outdated pointer from a screen cannot be marked in its place.
    const std::string rewardId = claimableReward->rewardId;
    ClaimableReward* reward = nullptr;
    // Only a reward that can be claimed now: one claimed already, or of an encounter not yet won, is not sent.
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : liveEvent->encounters) {
        if (encounter != nullptr && encounter->HasClaimableCompleteEncounterReward() &&
            encounter->completeEncounterReward->rewardId == rewardId) {
            reward = &*encounter->completeEncounterReward;
            break;
        }
    }
    if (reward == nullptr) {
        GrixLogger::LogError("No claimable reward {} {}", rewardId, liveEventId);
        refuse("No claimable reward");
        return;
    }
    // Marked before the request goes out, so that a second press finds no claimable reward and is
    // refused instead of sending the claim twice.
    reward->claimed = true;
    gameEventService.ClaimClaimableReward(
        liveEventId, rewardId,
        Bind(this, [this, liveEventId, rewardId, callback = std::move(callback)](
                       std::optional<ClaimRewardResponseDto> answer, const MaybeError& error) {
            // Found afresh by ids, because a refresh may have replaced the record and left
            // `reward` pointing at nothing. The search does not ask whether the reward is
            // claimable: the mark set above would rule out the very one it looks for.
            const std::shared_ptr<LiveEventProgressionData> live =
                userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
            ClaimableReward* claimed = nullptr;
            if (live != nullptr) {
                for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : live->encounters) {
                    if (encounter != nullptr && encounter->completeEncounterReward &&
                        encounter->completeEncounterReward->rewardId == rewardId) {
                        claimed = &*encounter->completeEncounterReward;
                        break;
                    }
                }
            }
            if (error || !answer) {
                GrixLogger::LogError("Failed to claim reward {} for {}", rewardId, liveEventId);
                if (claimed != nullptr) {
                    // Takes the early mark back, so that the reward is offered again and can be
                    // claimed once more.
                    claimed->claimed = false;
                }
                if (callback) {
                    callback(nullptr, error);
                }
                userProgressionData.SaveNow(true);
                return;
            }
            // The reward reaches the player through the inbox even if the event has gone
            // meanwhile; only the cached reward is then missing and null is passed for it.
            std::shared_ptr<RewardResult> result = userProgressionData.inbox.AddRewardResult(
                answer->rewardResult, claimed != nullptr ? claimed->cachedReward.get() : nullptr,
                "Claim reward " + rewardId + " for " + liveEventId, true);
            userProgressionData.SaveNow(true);
            if (callback) {
                callback(result, std::nullopt);
            }
        }));
    // Saves the early mark while the request is still on its way, so that it outlasts a restart
    // before the answer.
    userProgressionData.SaveNow(true);
}

// Popups and client properties

bool LiveEventsProgression::TryShowSeasonalEventPopup(LiveEventProgressionData* liveEvent) {
    // Tells whether the popup is to be shown now, and notes that it was. An event first met while
    // it cannot be played answers true and sets both flags, then false until it becomes playable,
    // then true once more as the second flag is cleared, and false from there on. An event that is
    // playable from the start answers true just once.
    if (liveEvent == nullptr || !liveEvent->metaEvent2) {
        return false;
    }
    if (!liveEvent->seasonalEventPopupShown) {
        if (!LiveEventsProgressionData::IsLiveEventAvailableToPlay(liveEvent)) {
            SetNonEligiblePopupShown(liveEvent, true);
        }
        SetPopupShown(liveEvent, true);
        return true;
    }
    if (LiveEventsProgressionData::IsLiveEventAvailableToPlay(liveEvent) &&
        liveEvent->nonEligibleSeasonalEventPopupShown) {
        SetNonEligiblePopupShown(liveEvent, false);
        return true;
    }
    return false;
}

// Returns whether the flag changed. Setting the value it already has sends and saves nothing, so
// callers need not check first.
bool LiveEventsProgression::SetPopupShown(LiveEventProgressionData* liveEvent, bool popupShown) {
    if (liveEvent == nullptr || liveEvent->seasonalEventPopupShown == popupShown) {
        return false;
    }
    liveEvent->seasonalEventPopupShown = popupShown;
    // The type is spelled out to choose the overload: a plain bool would convert equally well to
    // the `std::optional<int>` one, and the call would be ambiguous.
    SetLiveEventProperty(liveEvent, LiveEventClientProperties::PopupShown, std::optional<bool>(popupShown));
    return true;
}

bool LiveEventsProgression::SetNonEligiblePopupShown(LiveEventProgressionData* liveEvent, bool nonEligiblePopupShown) {
    if (liveEvent == nullptr || liveEvent->nonEligibleSeasonalEventPopupShown == nonEligiblePopupShown) {
        return false;
    }
    liveEvent->nonEligibleSeasonalEventPopupShown = nonEligiblePopupShown;
    SetLiveEventProperty(liveEvent, LiveEventClientProperties::NonEligiblePopupShown,
                         std::optional<bool>(nonEligiblePopupShown));
    return true;
}

// Turns the value into the text "true" or "false" and passes it on. An absent value stays absent,
// which is not the same as false.
void LiveEventsProgression::SetLiveEventProperty(LiveEventProgressionData* liveEvent,
                                                 LiveEventClientProperties property, std::optional<bool> value) {
    SetLiveEventProperty(liveEvent, property,
                         value ? std::optional<std::string>(*value ? "true" : "false") : std::nullopt);
}

void LiveEventsProgression::SetLiveEventProperty(LiveEventProgressionData* liveEvent,
                                                 LiveEventClientProperties property, std::optional<int> value) {
    SetLiveEventProperty(liveEvent, property, value ? std::optional(std::to_string(*value)) : std::nullopt);
}

void LiveEventsProgression::SetLiveEventProperty(LiveEventProgressionData* liveEvent,
                                                 LiveEventClientProperties property, std::optional<std::string> value) {
    OrderedMap<std::string, std::optional<std::string>> properties;
    properties[EnumName(property)] = std::move(value);
    SetLiveEventProperties(liveEvent, properties);
}

// The overloads for a single property end here. The record changes first, then the request goes
// out and the state is saved; a null event or an empty map does none of this.
void LiveEventsProgression::SetLiveEventProperties(
    LiveEventProgressionData* liveEvent, const OrderedMap<std::string, std::optional<std::string>>& properties) {
    if (liveEvent == nullptr || properties.empty()) {
        return;
    }
    for (const auto& [key, value] : properties) {
        // The record keeps texts only; an absent value is kept as empty text and sent as null.
        liveEvent->clientProperties[key] = value.value_or("");
    }
    // The answer is ignored: the device's values stand even if the back end did not take them.
    gameEventService.SetLiveEventProperties(liveEvent->liveEventId, properties, [](MaybeError) {});
    userProgressionData.SaveNow(true);
}

// Line-ups

void LiveEventsProgression::UpdateLineup(UnitElement unitElement, LiveEventProgressionData* liveEvent,
                                         const std::string& newUnitId, bool /*save*/) {
    if (liveEvent == nullptr) {
        return;
    }
    // A hero challenge's line-up belongs to its own progression, which gets the new unit as a list
    // of one. The event's own `lineup` is not touched, and no save is asked for here.
    if (liveEvent->heroChallenge != nullptr) {
        userProgression.heroChallengeProgression->UpdateHeroChallengeLineup(liveEvent, {newUnitId});
        return;
    }
    liveEvent->lineup.lineup[unitElement] = newUnitId;
    userProgressionData.SaveSoon();
}

// Writes the units over the line-up by element, skipping null ones. Elements that `units` does not
// cover keep their unit, and of two units of the same element the later one stays.
void LiveEventsProgression::SetLineup(const std::vector<const UnitTypeConfig*>& units,
                                      LiveEventProgressionData* liveEvent, bool save) {
    if (liveEvent == nullptr) {
        return;
    }
    if (liveEvent->heroChallenge != nullptr) {
        std::vector<std::string> unitIds;
        for (const UnitTypeConfig* unit : units) {
            if (unit != nullptr) {
                unitIds.push_back(unit->id);
            }
        }
        userProgression.heroChallengeProgression->UpdateHeroChallengeLineup(liveEvent, unitIds);
        return;
    }
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr) {
            liveEvent->lineup.lineup[unit->element] = unit->id;
        }
    }
    // The flag is handed on to `SaveNow` and does not decide here whether that is called, unlike
    // in `UpdateLineupSpell`, where false skips the save.
    userProgressionData.SaveNow(save);
}

void LiveEventsProgression::UpdateLineupSpell(SpellSlotType spellSlotType, LiveEventProgressionData* liveEvent,
                                              const std::string& newSpellItemId, bool save) {
    if (liveEvent == nullptr) {
        return;
    }
    if (liveEvent->heroChallenge != nullptr) {
        userProgression.heroChallengeProgression->UpdateHeroChallengeLineupSpells(liveEvent, {newSpellItemId});
        return;
    }
    liveEvent->lineup.spellsPerSlot[spellSlotType] = newSpellItemId;
    if (save) {
        userProgressionData.SaveSoon();
    }
}

// Cooldown resets bought with in-game currency

bool LiveEventsProgression::ResetBossArenaCooldown(const Encounter& encounter, PurchaseCallback callback) {
    const LocationConfig* location = gameConfig.standardLocations.bossEvent;
    // Copied because `encounter` is only borrowed for this call and may be gone when the purchase
    // is answered.
    const std::string liveEventId = encounter.liveEventId;
    return userProgression.productProgression->PurchaseProduct(
        gameConfig.standardProducts.resetBossArenaCooldownProduct, false, PurchaseContext::BossArena, 1, location, "",
        Bind(this, [this, liveEventId, location, callback = std::move(callback)](
                       const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
            if (!error) {
                if (const std::shared_ptr<LiveEventProgressionData> liveEvent =
                        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false)) {
                    SchedulerAndCooldownManager::AddMaxBufferedAttempts(liveEvent->startEncounterCooldown.get());
                }
                // The arena is limited in two places, on the event and on its location, so the
                // purchase refills both. The location's part needs a configured cooldown and an
                // existing progress record, and is skipped without them.
                if (location != nullptr && location->startLocationCooldown) {
                    if (const std::shared_ptr<LocationProgressionData> progress =
                            userProgressionData.locations.GetLocationProgress(location)) {
                        progress->AddStartLocationBufferedAttempts(
                            location->startLocationCooldown, location->startLocationCooldown->maxBufferedAttempts);
                    }
                }
            }
            if (DelegateHelper::IsValidCallback(callback)) {
                callback(result, error);
            }
        }));
}

// Differs from `ResetRainbowEventCooldown` in the product bought and in the reset run afterwards:
// this one also clears the encounters' activations.
bool LiveEventsProgression::ResetRainbowEventAttempts(PurchaseCallback callback, const LocationConfig* location,
                                                      const std::string& liveEventId) {
    return BuyRainbowReset(*this, gameConfig.standardProducts.resetRainbowEventAttemptsProduct,
                           &LiveEventProgressionData::ResetEncounterCooldownAndActivations, std::move(callback),
                           location, liveEventId);
}

bool LiveEventsProgression::ResetRainbowEventCooldown(PurchaseCallback callback, const LocationConfig* location,
                                                      const std::string& liveEventId) {
    return BuyRainbowReset(*this, gameConfig.standardProducts.resetRainbowEventCooldownProduct,
                           &LiveEventProgressionData::ResetStartEncounterCooldownState, std::move(callback), location,
                           liveEventId);
}

// Cheats

void LiveEventsProgression::Cheat_EndSeasonalEvent60SecondsAgo(LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr) {
        return;
    }
    // Moves the event's dates so that it has just ended. Done at 12:00:00, it gives a slot from
    // 12:00:00 the day before to 11:59:00 today, with the event visible until 13:59:00.
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    const TimeSlot slot{.start = now - TimeSpan::FromDays(1), .end = now - TimeSpan::FromSeconds(60)};
    liveEvent->activeTimeSlot = slot;
    liveEvent->visibleUntil = slot.end + TimeSpan::FromMinutes(120);
    gameEventService.Cheat_SetLiveEventDates(liveEvent->liveEventId, DateTimeExtension::ToMillisSince1970(slot.start),
                                             DateTimeExtension::ToMillisSince1970(slot.end), [](MaybeError) {});
}

void LiveEventsProgression::Cheat_MoveLiveEvent(LiveEventProgressionData* liveEvent, TimeSpan timeSpan,
                                                EmptyEventCallback callback) {
    if (liveEvent == nullptr) {
        return;
    }
    // Only a move into the past, or none, goes through. A slot from 10:00 to 12:00 moved by minus
    // one hour is sent as 09:00 to 11:00; the device's own record is not changed here.
    if (timeSpan > TimeSpan::Zero()) {
        GrixLogger::LogError("Can't move live event forward");
        return;
    }
    const std::optional<TimeSlot> slot = liveEvent->activeTimeSlot;
    const std::string start = slot ? DateTimeExtension::ToMillisSince1970(slot->start + timeSpan) : std::string();
    const std::string end = slot ? DateTimeExtension::ToMillisSince1970(slot->end + timeSpan) : std::string();
    gameEventService.Cheat_SetLiveEventDates(
        liveEvent->liveEventId, start, end, callback ? std::move(callback) : [](MaybeError) {});
}

void LiveEventsProgression::Cheat_UpdateEventScore(const std::string& liveEventId, int score) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    // Without a score pool there is nothing to add to. Otherwise the score is applied to the
    // record first and then sent, so the device does not wait for an answer to show it.
    if (liveEvent == nullptr || liveEvent->scorePoolId.empty()) {
        return;
    }
    liveEvent->UpdateScoreRewards(score, liveEventId);
    liveEvent->ContributeScore(score, liveEventId);
    gameEventService.Cheat_UpdateScoreForScorePools(score, liveEventId, liveEvent->scorePoolId);
}

void LiveEventsProgression::Cheat_ResetCooldowns(const std::string& liveEventId) {
    if (liveEventId.empty()) {
        return;
    }
    // Sent whether or not the device holds the event; only the local reset below needs the record.
    gameEventService.Cheat_ResetCooldowns("", "", liveEventId, "");
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent =
            userProgressionData.liveEvents.GetLiveEvent(liveEventId, false)) {
        liveEvent->ResetEncounterCooldownAndActivations();
    }
}

void LiveEventsProgression::Cheat_ResetBossArena() {
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent =
            userProgressionData.liveEvents.GetLiveEventOnLocation(gameConfig.standardLocations.bossEvent)) {
        gameEventService.Cheat_RemoveLiveEvent(liveEvent->liveEventId);
    }
}

void LiveEventsProgression::Cheat_ListLiveEvents(EventCallback<ListLiveEventsResponseDto> callback) {
    gameEventService.Cheat_ListLiveEvents(std::move(callback));
}

void LiveEventsProgression::Cheat_StartLiveEvent(const std::string& liveEventConfigId,
                                                 const std::string& liveEventScheduleId, DateTime startTime,
                                                 DateTime endTime,
                                                 EventCallback<CheatStartLiveEventResponseDto> callback) {
    gameEventService.Cheat_StartLiveEvent(
        liveEventConfigId, DateTimeExtension::ToMillisSince1970(startTime),
        DateTimeExtension::ToMillisSince1970(endTime), liveEventScheduleId,
        Bind(this, [this, callback = std::move(callback)](std::optional<CheatStartLiveEventResponseDto> answer,
                                                          MaybeError error) {
            // The back end starts a run of the schedule in sight afresh in its place, with the dates sent: the run
            // that the device holds, announced, under way or ended, goes, and comes again as the back end now holds
            // it, where the fetch that the back end's word brings would leave the one held as it was.
            if (answer && !answer->liveEventId.empty() &&
                userProgressionData.liveEvents.GetLiveEvent(answer->liveEventId, false) != nullptr) {
                // Removed before the fetch, which would otherwise find the old run still held and
                // leave it as it was.
                userProgressionData.liveEvents.RemoveLiveEvent(answer->liveEventId, true);
                NewLiveEventsAvailable({answer->liveEventId}, false, {});
            }
            // Runs without waiting for the fetch begun above. The answer is moved away only here,
            // because the lines before still read its id.
            if (callback) {
                callback(std::move(answer), std::move(error));
            }
        }));
}

void LiveEventsProgression::Cheat_GetAllMobs(std::function<void(std::nullptr_t)> callback) {
    gameEventService.Cheat_GetAllMobs(
        Bind(this, [this, callback = std::move(callback)](std::optional<GetLiveEventsResponseDto> answer,
                                                          const MaybeError& error) {
            if (error || !answer) {
                return;
            }
            // Adds to the events already held: with `refresh` false nothing is reset first.
            ApplyLiveEventsResponse(*answer, false, {});
            if (callback) {
                callback(nullptr);
            }
        }));
}

void LiveEventsProgression::Cheat_RemoveLiveEvent(const std::string& liveEventConfigId) {
    // A copy, since each removal changes the list being searched. Its shared pointers also keep a
    // removed event readable for the request that follows. All top-level events of the given
    // config go, not just the first.
    const std::vector<std::shared_ptr<LiveEventProgressionData>> liveEvents = userProgressionData.liveEvents.liveEvents;
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        if (liveEvent != nullptr && liveEvent->parentLiveEventId.empty() &&
            liveEvent->liveEventConfigId == liveEventConfigId) {
            userProgressionData.liveEvents.RemoveLiveEvent(liveEvent.get(), false);
            gameEventService.Cheat_RemoveLiveEvent(liveEvent->liveEventId);
        }
    }
}

void LiveEventsProgression::Cheat_RemoveAllLiveEvents() {
    for (const auto& [id, location] : gameConfig.locations) {
        if (location != nullptr &&
            (location->type == LocationType::RainbowEvent || location->type == LocationType::BossArena ||
             location->type == LocationType::TreasureHuntEvent)) {
            userProgressionData.locations.RemoveLocationProgress(location);
        }
    }
    const std::vector<std::shared_ptr<LiveEventProgressionData>> liveEvents = userProgressionData.liveEvents.liveEvents;
    // Events with a parent are passed over, so removal is asked for only by way of the top-level
    // ones, starting with the last in the list.
    for (auto it = liveEvents.rbegin(); it != liveEvents.rend(); ++it) {
        const std::shared_ptr<LiveEventProgressionData>& liveEvent = *it;
        if (liveEvent != nullptr && liveEvent->parentLiveEventId.empty()) {
            userProgressionData.liveEvents.RemoveLiveEvent(liveEvent.get(), false);
            gameEventService.Cheat_RemoveLiveEvent(liveEvent->liveEventId);
        }
    }
    // One save after both loops covers the dropped location progress and the removed events
    // together.
    userProgressionData.SaveNow(true);
}

void LiveEventsProgression::Cheat_ResetGuildChallenge(const std::string& liveEventId) {
    gameEventService.Cheat_ResetGuildChallenge(liveEventId);
}

}  // namespace grix
