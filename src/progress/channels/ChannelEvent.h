#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/Enum.h"

namespace grix {

struct ChannelEventDataDto;

GRIX_ENUM(ChannelEventType, Create, Chat, Join, Leave, Kick, Donation, General, Promoted, Demoted, BossDamaged,
          BossKilled, InactiveLeader, EncounterStarted, EncounterCompleted, EncounterKilled, RefreshGuildState,
          BuffAdded, BulletinChanged, GuildMemberOptedGuildChallenge, ChallengeEncounterStarted,
          ChallengeEncounterCompleted, ChallengeDefensiveLineupUpdated, ChallengeStarted, ChallengeEnded, Unknown);

/// One event that the server pushed on a channel. Held by value.
struct ChannelEvent {
    ChannelEventType type = ChannelEventType::Unknown;
    std::string channelId;
    /// Its sequence number within the channel.
    int64_t channelEventId = 0;
    /// Server time.
    std::optional<DateTime> timestamp;
    /// The body, of the record type that goes with `type`. May be null.
    std::shared_ptr<const ChannelEventDataDto> data;

    void Set(const ChannelEvent& channelEvent) { *this = channelEvent; }
    /// Now, for an event without a timestamp.
    DateTime GetActivityOn() const;
    bool IsSameDay(const ChannelEvent& channelEvent) const;
};

}  // namespace grix
