/*
 * Receives the player's numbered channel events from the poller and turns each into a refresh or
 * update in the matching feature. While a player state is being synchronised, incoming events are
 * held in memory; Update applies them once that is over. The last consumed number in the player
 * data decides what is still new, so events that a fresh state already covers are dropped. Update
 * must therefore be called regularly, or held events stay unapplied.
 */
#include "progression/UserChannelEventProgression.h"

#include <algorithm>
#include <utility>

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/referral/logic/ReferralProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/channels/UserChannelEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/UserChannelEventProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"

namespace grix {

UserChannelEventProgression::UserChannelEventProgression(UserProgression& userProgression, ChannelPoller& channelPoller)
    : userProgression(userProgression), channelPoller(channelPoller) {
    // Events are matched by the enumerator's name, so renaming an enumerator changes which event
    // type text it answers to.
    for (const UserEventType type : EnumValues<UserEventType>()) {
        userEventTypes.emplace(std::string(EnumName(type)), type);
    }
    channelPoller.AddChannel(channelId, Bind(this, &UserChannelEventProgression::OnUserChannelEventsReceived));
}

void UserChannelEventProgression::Update() {
    channelPoller.SetChannelEnabled(
        channelId, userProgression.userProgressionData.userChannelEventProgressionData.userChannelEnabled);
    if (!heldEvents.empty() && !IsPlayerStateUnderWay()) {
        // The list is emptied before anything is applied, so an event held during the loop goes
        // into the new list instead of changing the one being walked.
        const std::vector<ChannelEventDto> held = std::exchange(heldEvents, {});
        ApplyEvents(channelId, held);
    }
    UpdateSequence();
}

// Tells the poller the highest number received, whether applied or only held. With 10 consumed and
// 11 and 12 held it reports 12, while the player data stays at 10. If a new state then moves the
// record to 15, the maximum keeps the sequence from falling back to 12.
void UserChannelEventProgression::UpdateSequence() {
    int64_t sequence = userProgression.userProgressionData.userChannelEventProgressionData.lastUserChannelEventId;
    if (!heldEvents.empty()) {
        sequence = std::max(sequence, heldEvents.back().seq);
    }
    channelPoller.SetChannelSequence(channelId, sequence);
}

bool UserChannelEventProgression::IsPlayerStateUnderWay() const {
    // A batch's answer may carry the whole state as much as a full synchronisation does, and either is built while
    // its request is under way.
    return userProgression.clientApi.GetSyncStatus() == SyncStatus::Synchronizing;
}

void UserChannelEventProgression::OnUserChannelEventsReceived(const std::string& fromChannelId,
                                                              const std::vector<ChannelEventDto>& userEvents) {
    if (!userEvents.empty()) {
        GrixLogger::LogDebug("Got {} user events", userEvents.size());
    }
    if (IsPlayerStateUnderWay()) {
        HoldEvents(userEvents);
    } else {
        ApplyEvents(fromChannelId, userEvents);
    }
    // Needed on both paths, since holding extends the held list and applying advances the record.
    UpdateSequence();
}

// Keeps the held list sorted by number and free of duplicates, which both the binary search here
// and the use of back() as the highest number rely on. With 11 and 13 held, a batch of 12 and 13
// inserts 12 between them and skips 13.
void UserChannelEventProgression::HoldEvents(const std::vector<ChannelEventDto>& userEvents) {
    for (const ChannelEventDto& entry : userEvents) {
        const auto place = std::ranges::lower_bound(heldEvents, entry.seq, {}, &ChannelEventDto::seq);
        if (place == heldEvents.end() || place->seq != entry.seq) {
            heldEvents.insert(place, entry);
        }
    }
    if (!userEvents.empty()) {
        GrixLogger::LogDebug("Holding {} user events until the player state under way is applied", heldEvents.size());
    }
}

// Applies events in the order given, dropping old ones and tolerating gaps. With 10 consumed, a
// batch of 10, 11 and 14 skips 10, applies 11, then warns about 14 and applies it too. The record
// then stands at 14, so a 12 or 13 arriving later is skipped.
void UserChannelEventProgression::ApplyEvents(const std::string& fromChannelId,
                                              const std::vector<ChannelEventDto>& userEvents) {
    // A reference, not a copy: HandleEvent advances the number in this record, and the next turn
    // of the loop computes its expectation from it.
    const UserChannelEventProgressionData& record = userProgression.userProgressionData.userChannelEventProgressionData;
    for (const ChannelEventDto& entry : userEvents) {
        const int64_t expected = record.lastUserChannelEventId + 1;
        if (entry.seq != expected) {
            GrixLogger::LogWarning("Got channel event: {} expected {} for {}", entry.seq, expected, fromChannelId);
            if (entry.seq < expected) {
                continue;
            }
        }
        HandleEvent(entry, false);
    }
}

// Checks the event, finds its type and passes it on to one feature. A fake event leaves the
// consumed number untouched, so it does not affect which real events count as new.
void UserChannelEventProgression::HandleEvent(const ChannelEventDto& eventDto, bool isFake) {
    UserProgressionData& data = userProgression.userProgressionData;
    if (!isFake) {
        // Counted as consumed whatever follows.
        data.userChannelEventProgressionData.lastUserChannelEventId = eventDto.seq;
    }
    if (eventDto.type.empty()) {
        GrixLogger::LogError("Got null type for channel event: {}", eventDto.seq);
        return;
    }
    // This applies to every type, including those that read no payload: a RefreshGuildState event
    // without data is not acted on either.
    if (eventDto.data.text.empty() || eventDto.data.text == "null") {
        GrixLogger::LogError("Got null data for channel event: {} with type {}", eventDto.seq, eventDto.type);
        return;
    }
    // An unknown type is passed over for good, because its number has been recorded already and
    // the events after it go on as normal.
    const UserEventType* type = userEventTypes.Find(eventDto.type);
    if (type == nullptr) {
        GrixLogger::LogWarning("Got unrecognized user channel event of type: {}", eventDto.type);
        return;
    }
    switch (*type) {
        case UserEventType::NewOfferAvailable:
            // Where a case tests its payload like this, one that yields no value skips the action
            // without stopping the events that follow.
            if (const auto offer = eventDto.GetEventData<NewOfferAvailableChannelEventDto>()) {
                userProgression.productProgression->RequestDynamicProducts(offer->productIds);
            }
            break;
        case UserEventType::NewLiveEventAvailable:
            // An empty id list requests nothing, even if the refresh flag is set.
            if (const auto liveEvents = eventDto.GetEventData<NewLiveEventAvailableChannelEventDto>();
                liveEvents && !liveEvents->liveEventIds.empty()) {
                userProgression.liveEventsProgression->NewLiveEventsAvailable(liveEvents->liveEventIds,
                                                                              liveEvents->refresh, {});
            }
            break;
        case UserEventType::NewGuildBossSetAvailable:
            // The payload only has to be readable; its contents are not used, since the guild
            // refresh fetches nothing by id here.
            if (eventDto.GetEventData<NewGuildBossSetAvailableChannelEventDto>()) {
                userProgression.guildProgression->SetRefreshNeeded();
            }
            break;
        case UserEventType::RefreshGuildState:
            userProgression.guildProgression->SetRefreshNeeded();
            break;
        case UserEventType::NewGuildBossRewardAvailable:
            if (eventDto.GetEventData<NewGuildBossRewardAvailableChannelEventDto>()) {
                userProgression.guildProgression->RefreshHeroGuildState();
            }
            break;
        case UserEventType::NewGuildBossSeasonRewardAvailable:
            userProgression.guildProgression->RefreshHeroGuildState();
            break;
        case UserEventType::NewGuildBossSeasonAvailable:
            if (eventDto.GetEventData<NewGuildBossSeasonAvailableChannelEventDto>()) {
                userProgression.guildProgression->SetRefreshNeeded();
            }
            break;
        // The braces give the local its own scope; without them, the later case labels would jump
        // past its initialisation, which C++ does not allow.
        case UserEventType::GuildChallengeEnded: {
            const auto ended = eventDto.GetEventData<ChallengeEndedGuildEventDto>();
            // Unlike the tested payloads above, an unreadable one still reaches the handler, as
            // null. Otherwise the pointer refers to the local and is valid only during the call.
            userProgression.guildChallengeProgression->HandleChallengeEndedEvent(ended ? &*ended : nullptr);
            break;
        }
        case UserEventType::NewInstallReferralRegistered: {
            const auto referral = eventDto.GetEventData<NewInstallReferralRegisteredEventDto>();
            userProgression.referralProgression->HandleNewInstallReferralRegistered(referral ? &*referral : nullptr);
            break;
        }
        case UserEventType::OtherPlayerQuestStateUpdate:
            // Goes straight to the quest data rather than through a feature's progression.
            if (const auto update = eventDto.GetEventData<OtherPlayerQuestStateUpdateEventDto>()) {
                data.quests.HandleOtherPlayerQuestStateUpdate(update->childUserId, update->completedQuestIds,
                                                              update->ignoredQuestIds);
            }
            break;
    }
    // Reached by every recognised type, also when its payload gave no value and no action ran.
    GrixLogger::LogDebug("Applied user channel event {} of type: {}", eventDto.seq, eventDto.type);
}

}  // namespace grix
