#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "base/Tracked.h"
#include "messages/channels/ChannelEventDto.h"

namespace grix {

class ChannelPoller;
class UserProgression;

GRIX_ENUM(UserEventType, NewOfferAvailable, NewLiveEventAvailable, NewGuildBossSetAvailable,
          NewGuildBossRewardAvailable, NewGuildBossSeasonAvailable, NewGuildBossSeasonRewardAvailable,
          RefreshGuildState, GuildChallengeEnded, NewInstallReferralRegistered, OtherPlayerQuestStateUpdate);

/// Owns the long-poll channel "user", on which the server pushes events addressed to this player: keeps it switched
/// on or off and its sequence current from the player record, and applies each event in sequence to the logic
/// object it concerns. The sequence reaches the save file with the record's next save.
///
/// A whole player state names the last event that it holds, and the channel goes on after it. An event that arrives
/// while a request that may bring such a state is under way may be newer than the state, which would then undo what
/// the event did and set the sequence back before it: such events wait until the answer is applied, and then those
/// newer than the state are applied, each once.
class UserChannelEventProgression : public Tracked {
public:
    static constexpr const char* channelId = "user";

    UserChannelEventProgression(UserProgression& userProgression, ChannelPoller& channelPoller);

    /// Once a frame: also applies the events held back once no request is under way.
    void Update();
    /// The poller goes on after the last event applied, or after the last one held back.
    void UpdateSequence();
    /// The poller's handler: the events of one answer for this channel, in the order it lists them.
    void OnUserChannelEventsReceived(const std::string& fromChannelId, const std::vector<ChannelEventDto>& userEvents);
    /// A fake event leaves the sequence alone.
    void HandleEvent(const ChannelEventDto& eventDto, bool isFake);
    void Cheat_HandleFakeChannelEvent(const ChannelEventDto& eventDto) { HandleEvent(eventDto, true); }

    /// The events received while a request that may bring a whole player state was under way, by sequence.
    const std::vector<ChannelEventDto>& HeldEvents() const { return heldEvents; }

private:
    bool IsPlayerStateUnderWay() const;
    void HoldEvents(const std::vector<ChannelEventDto>& userEvents);
    void ApplyEvents(const std::string& fromChannelId, const std::vector<ChannelEventDto>& userEvents);

    UserProgression& userProgression;
    ChannelPoller& channelPoller;
    OrderedMap<std::string, UserEventType> userEventTypes;
    std::vector<ChannelEventDto> heldEvents;
};

}  // namespace grix
