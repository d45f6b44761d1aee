#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "messages/channels/ChannelEventDto.h"

namespace grix {

/// The type names of the guild channels' events of players and text, as the client reads them. The event carries
/// its players and text in its own fields (`sourceUser`, `targetUser`, `content`) as well as in its data.
namespace GuildEventTypes {
inline constexpr const char* kCreated = "CreatedGuildEvent";
inline constexpr const char* kChat = "GuildChatEvent";
inline constexpr const char* kJoined = "GuildMemberJoinedEvent";
inline constexpr const char* kLeft = "GuildMemberLeftEvent";
inline constexpr const char* kKicked = "GuildMemberKickedEvent";
inline constexpr const char* kDonated = "GuildMemberDonatedEvent";
inline constexpr const char* kPromoted = "GuildMemberPromotedEvent";
inline constexpr const char* kDemoted = "GuildMemberDemotedEvent";
inline constexpr const char* kRefreshState = "GuildRefreshState";
inline constexpr const char* kBulletinChanged = "GuildBulletinChangedEvent";
}  // namespace GuildEventTypes

class ServerDatabase;

/// The pushed events of each channel and the long polls that wait for them. With a database open, every event is kept
/// there as it is pushed, so that a channel goes on at its next sequence number after a restart: a client takes only
/// the event after the last one it has, and a channel that started again at 1 would be silent to it. Safe from any
/// thread: polls wait on the HTTP threads, never on the rules thread, and events are pushed from the rules thread.
class ServerChannels {
public:
    /// The channel of one user's own events, kept under this name; each user's client asks for it, and is answered,
    /// as `kOwnChannel`.
    static std::string UserChannel(const std::string& userId) { return "user." + userId; }
    static constexpr const char* kOwnChannel = "user";

    /// The channels that a guild member's client asks for by these names alone, answered from its own guild's.
    static constexpr const char* kGuildChannels[] = {"guild", "guildchat", "guildboss", "guildchallengechat",
                                                     "guildchallenge"};
    /// The guild's own channel of that kind ("guild.GUILD"), under which its members are told.
    static std::string GuildChannel(std::string_view channel, const std::string& guildId);
    /// Whether a channel asked for names a guild's channel by its id ("guildchat.GUILD"); gives the guild's id.
    static std::optional<std::string> NamedGuild(const std::string& channel);

    /// Takes the kept events from the database and keeps every later one there. On the rules thread, once.
    void Open(ServerDatabase& database);

    /// Takes these channels' events from the database again, in place of those held, as a start would: after the
    /// database's were put back as they were (a kept player's restore). On the rules thread, outside any group.
    void Reload(const std::vector<std::string>& names);

    /// Adds an event with the channel's next sequence number and wakes the polls; gives that number. On the rules
    /// thread, inside the transaction of the request that pushes it. Within a group of requests that share one
    /// transaction, the event is heard only once the group is kept (`EndGroup`).
    int64_t Push(const std::string& channel, const std::string& type, std::string dataJson, int64_t nowMs);

    /// A transaction shared by a group of requests begins: what they push waits for its end, so that no poll hears
    /// of an event that a crash before the commit would undo, and whose number the next event would take again.
    void BeginGroup();
    /// The group's transaction ended: what it pushed is heard now when it was kept, and is forgotten when not.
    void EndGroup(bool kept);

    /// The events newer than the sequence numbers asked for, of the channels named (`kOwnChannel` for the user's
    /// own, and never another user's; the guild channels' plain names for those of `guildId`, and none without one),
    /// as soon as there are any or when the time is up (then none). `Stop` ends every wait at once.
    GetChannelEventsResponseDto Wait(const std::string& userId, const std::string& guildId,
                                     const GetChannelEventsRequestDto& request, std::chrono::milliseconds limit);

    /// The sequence number of the channel's newest event, heard or held back with its group; 0 before its first.
    int64_t LastSeq(const std::string& channel) const;

    void Stop();

    /// At most this many events are kept for each channel, in memory and in the database.
    static constexpr size_t kKept = 200;

    /// Whether the player may say one more line in its guild's chats now, and counts it if so: a burst of
    /// kLinesAtOnce lines, and then one line every kMsPerLine, so that no one member floods the channels that the
    /// others hear, nor pushes their lines out of those kept. On the rules thread.
    bool MaySpeak(const std::string& userId, int64_t nowMs);
    static constexpr int kLinesAtOnce = 10;
    static constexpr int64_t kMsPerLine = 1000;
    /// The refusal of a line past that limit.
    static constexpr const char* kTooManyLines = "too_many_lines";

private:
    /// Makes the event heard, within the channel's kept number of events. Under the lock.
    void Keep(const std::string& channel, ChannelEventDto event);
    /// The channel's newest number, counting what a group's transaction holds back. Under the lock.
    int64_t LastSeqLocked(const std::string& channel) const;
    GetChannelEventsResponseDto Newer(const std::string& userId, const std::string& guildId,
                                      const GetChannelEventsRequestDto& request) const;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::vector<ChannelEventDto>> channels;
    ServerDatabase* database = nullptr;
    bool stopped = false;
    /// Whether a group's transaction is open, and what it pushed, in order.
    bool grouped = false;
    std::vector<ChannelEventDto> pending;
    std::vector<std::string> pendingChannels;
    /// Each speaker's allowance, in milliseconds of kMsPerLine a line, as of the moment kept beside it.
    struct Allowance {
        int64_t credit = 0;
        int64_t asOfMs = 0;
    };
    std::unordered_map<std::string, Allowance> speakers;
};

}  // namespace grix
