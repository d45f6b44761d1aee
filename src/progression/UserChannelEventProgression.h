#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "base/Tracked.h"

namespace grix {

class ChannelPoller;
class UserProgression;
struct ChannelEventDto;

GRIX_ENUM(UserEventType, NewOfferAvailable, NewLiveEventAvailable, NewGuildBossSetAvailable,
          NewGuildBossRewardAvailable, NewGuildBossSeasonAvailable, NewGuildBossSeasonRewardAvailable,
          RefreshGuildState, GuildChallengeEnded, NewInstallReferralRegistered, OtherPlayerQuestStateUpdate);

/// Owns the long-poll channel "user", on which the server pushes events addressed to this player: keeps it switched
/// on or off and its sequence current from the player record, and applies each event in sequence to the logic
/// object it concerns. The sequence reaches the save file with the record's next save.
class UserChannelEventProgression : public Tracked {
public:
    static constexpr const char* channelId = "user";

    UserChannelEventProgression(UserProgression& userProgression, ChannelPoller& channelPoller);

    /// Once a frame.
    void Update();
    void UpdateSequence();
    /// The poller's handler: the events of one answer for this channel, in the order it lists them.
    void OnUserChannelEventsReceived(const std::string& fromChannelId, const std::vector<ChannelEventDto>& userEvents);
    /// A fake event leaves the sequence alone.
    void HandleEvent(const ChannelEventDto& eventDto, bool isFake);
    void Cheat_HandleFakeChannelEvent(const ChannelEventDto& eventDto) { HandleEvent(eventDto, true); }

private:
    UserProgression& userProgression;
    ChannelPoller& channelPoller;
    OrderedMap<std::string, UserEventType> userEventTypes;
};

}  // namespace grix
