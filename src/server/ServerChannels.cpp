/*
 * Keeps the newest events of each channel in memory, mirrors them in a database once one is
 * opened, and answers long polls from memory. Push numbers an event and shows it at once, or holds
 * it back while a group is open until EndGroup shows or drops it. Wait sleeps on the condition
 * that Push, EndGroup and Stop signal, and asks Newer again at each wake. One mutex guards the
 * held and pending events, the speakers' allowances and the flags; Keep, LastSeqLocked and Newer
 * do not lock it themselves, so their callers must hold it.
 */
#include "server/ServerChannels.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

bool IsGuildChannel(std::string_view name) {
    return std::ranges::find(ServerChannels::kGuildChannels, name) != std::end(ServerChannels::kGuildChannels);
}

/// The guild events of players and text, each with the short name under which such events were once kept.
constexpr std::pair<std::string_view, std::string_view> kPlainGuildEvents[] = {
    {GuildEventTypes::kCreated, "Create"},
    {GuildEventTypes::kChat, "Chat"},
    {GuildEventTypes::kJoined, "Join"},
    {GuildEventTypes::kLeft, "Leave"},
    {GuildEventTypes::kKicked, "Kick"},
    {GuildEventTypes::kDonated, "Donation"},
    {GuildEventTypes::kPromoted, "Promoted"},
    {GuildEventTypes::kDemoted, "Demoted"},
    {GuildEventTypes::kRefreshState, "RefreshGuildState"},
    {GuildEventTypes::kBulletinChanged, "BulletinChanged"},
};

/// A guild channel's event of players and text carries them in its own fields too, where the client reads them; one
/// kept under its short name takes its full one.
void CarryPlainFields(std::string_view channel, ChannelEventDto& event) {
    // The first dot divides the name: "guildchat.g7" is the kind "guildchat" and the guild "g7". A
    // name without a dot is left alone.
    const size_t dot = channel.find('.');
    if (dot == std::string_view::npos || !IsGuildChannel(channel.substr(0, dot))) {
        return;
    }
    const auto* plain = std::ranges::find_if(kPlainGuildEvents, [&event](const auto& names) {
        return event.type == names.first || event.type == names.second;
    });
    if (plain == std::end(kPlainGuildEvents)) {
        return;
    }
    event.type = plain->first;
    if (event.data.text.empty()) {
        return;
    }
    // The whole body is read before a field is moved, so a body that fails to parse leaves the
    // event's own fields untouched; its type has its full name by then.
    try {
        auto body = FromJson<BasicGuildEventDto>(event.data.text, {.source = "channel event"});
        event.sourceUser = std::move(body.sourceUser);
        event.targetUser = std::move(body.targetUser);
        event.content = std::move(body.content);
    } catch (const ArchiveError&) {
        // Not a record of players and text: the event goes as it is.
    }
}

}  // namespace

std::string ServerChannels::GuildChannel(std::string_view channel, const std::string& guildId) {
    return fmt::format("{}.{}", channel, guildId);
}

std::optional<std::string> ServerChannels::NamedGuild(const std::string& channel) {
    const size_t dot = channel.find('.');
    if (dot == std::string::npos || !IsGuildChannel(std::string_view(channel).substr(0, dot))) {
        return std::nullopt;
    }
    return channel.substr(dot + 1);
}

void ServerChannels::Open(ServerDatabase& opened) {
    // The newest events of each channel, oldest first; the rest stay only as the numbers that they took.
    auto query = opened.Prepare(
        "SELECT channel, event FROM (SELECT channel, seq, event, ROW_NUMBER() OVER (PARTITION BY channel ORDER BY seq "
        "DESC) AS newest FROM channel_events) WHERE newest <= ? ORDER BY channel, seq");
    query.Bind(1, static_cast<int64_t>(kKept));
    std::map<std::string, std::vector<ChannelEventDto>> kept;
    while (query.Step()) {
        auto event = FromJson<ChannelEventDto>(query.Text(1), {.source = "channel_events"});
        CarryPlainFields(query.Text(0), event);
        kept[query.Text(0)].push_back(std::move(event));
    }
    const std::lock_guard lock(mutex);
    // Events pushed before the database was opened are already in memory; the stored ones go in
    // front of them, so that the last element stays the newest, which LastSeqLocked relies on.
    for (auto& [channel, events] : kept) {
        std::vector<ChannelEventDto>& held = channels[channel];
        held.insert(held.begin(), std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
    }
    database = &opened;
}

// Makes memory match the database for the named channels: what is held for them is replaced, and a
// name without stored events is erased, as is every name when no database is open. Waiting polls
// are not woken.
void ServerChannels::Reload(const std::vector<std::string>& names) {
    std::map<std::string, std::vector<ChannelEventDto>> stored;
    if (database != nullptr) {
        auto query = database->Prepare(
            "SELECT event FROM (SELECT seq, event FROM channel_events WHERE channel = ? ORDER BY seq DESC LIMIT ?) "
            "ORDER BY seq");
        for (const std::string& name : names) {
            std::vector<ChannelEventDto>& events = stored[name];
            // One statement serves all the names, so it is reset before it is bound anew.
            query.Reset();
            query.Bind(1, name).Bind(2, static_cast<int64_t>(kKept));
            while (query.Step()) {
                auto event = FromJson<ChannelEventDto>(query.Text(0), {.source = "channel_events"});
                CarryPlainFields(name, event);
                events.push_back(std::move(event));
            }
        }
    }
    const std::lock_guard lock(mutex);
    for (const std::string& name : names) {
        auto found = stored.find(name);
        if (found == stored.end() || found->second.empty()) {
            channels.erase(name);
        } else {
            channels[name] = std::move(found->second);
        }
    }
}

int64_t ServerChannels::Push(const std::string& channel, const std::string& type, std::string dataJson, int64_t nowMs) {
    int64_t seq = 0;
    {
        // Held from taking the number until the event is stored, so that two pushes to a channel
        // cannot take the same number.
        const std::lock_guard lock(mutex);
        seq = LastSeqLocked(channel) + 1;
        ChannelEventDto event;
        event.timestamp = fmt::format("{}", nowMs);
        event.eventId = fmt::format("{}.{}", channel, seq);
        event.seq = seq;
        event.type = type;
        event.data = RawJson{std::move(dataJson)};
        CarryPlainFields(channel, event);
        // The row is written even inside a group. The delete then keeps the last kKept numbers:
        // were kKept 3, storing number 10 would remove 7 and below and leave 8, 9 and 10.
        if (database != nullptr) {
            database->Prepare("INSERT OR REPLACE INTO channel_events (channel, seq, event) VALUES (?, ?, ?)")
                .Bind(1, channel)
                .Bind(2, seq)
                .Bind(3, ToJson(event))
                .Step();
            // The newest event stays, so the next number is known after a restart.
            database->Prepare("DELETE FROM channel_events WHERE channel = ? AND seq <= ?")
                .Bind(1, channel)
                .Bind(2, seq - static_cast<int64_t>(kKept))
                .Step();
        }
        // Held back from readers, and nobody is woken; EndGroup decides.
        if (grouped) {
            pending.push_back(std::move(event));
            pendingChannels.push_back(channel);
            return seq;
        }
        Keep(channel, std::move(event));
    }
    changed.notify_all();
    return seq;
}

void ServerChannels::Keep(const std::string& channel, ChannelEventDto event) {
    std::vector<ChannelEventDto>& events = channels[channel];
    events.push_back(std::move(event));
    if (events.size() > kKept) {
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(events.size() - kKept));
    }
}

// Pending events come first, searched from the newest, since they have numbers that the channel
// does not show yet: with 7 held and 8 pending, the next push gets 9. An unknown channel gives 0,
// so its first event is number 1.
int64_t ServerChannels::LastSeqLocked(const std::string& channel) const {
    for (size_t index = pendingChannels.size(); index-- > 0;) {
        if (pendingChannels[index] == channel) {
            return pending[index].seq;
        }
    }
    const auto found = channels.find(channel);
    return found == channels.end() || found->second.empty() ? 0 : found->second.back().seq;
}

// A flag and not a count, so groups do not nest, and it holds back pushes to every channel.
void ServerChannels::BeginGroup() {
    const std::lock_guard lock(mutex);
    grouped = true;
}

// With `kept` false the pending events vanish from memory and their numbers are free again: after
// a dropped 8 and 9 the next push takes 8. The rows that Push wrote for them are not removed here.
void ServerChannels::EndGroup(bool kept) {
    bool told = false;
    {
        const std::lock_guard lock(mutex);
        grouped = false;
        if (kept) {
            for (size_t index = 0; index < pending.size(); ++index) {
                Keep(pendingChannels[index], std::move(pending[index]));
            }
            told = !pending.empty();
        }
        pending.clear();
        pendingChannels.clear();
    }
    if (told) {
        changed.notify_all();
    }
}

GetChannelEventsResponseDto ServerChannels::Newer(const std::string& userId, const std::string& guildId,
                                                  const GetChannelEventsRequestDto& request) const {
    GetChannelEventsResponseDto response;
    // Events are looked up under the name they are stored by and answered under the name that the
    // client asked with. A channel with nothing newer is left out of the answer.
    const auto newer = [this, &response](const std::string& stored, const std::string& answered, int64_t seq) {
        const auto found = channels.find(stored);
        if (found == channels.end()) {
            return;
        }
        std::vector<ChannelEventDto> events;
        for (const ChannelEventDto& event : found->second) {
            if (event.seq > seq) {
                events.push_back(event);
            }
        }
        if (!events.empty()) {
            response.events[answered] = std::move(events);
        }
    };
    for (const ChannelDto& channel : request.channels) {
        if (channel.name == kOwnChannel) {
            // The user's own channel, after the last event that its client has.
            newer(UserChannel(userId), kOwnChannel, channel.seq);
        } else if (IsGuildChannel(channel.name)) {
            // The channel of the member's own guild; a player in no guild hears nothing there.
            if (!guildId.empty()) {
                newer(GuildChannel(channel.name, guildId), channel.name, channel.seq);
            }
        } else if (const std::optional<std::string> named = NamedGuild(channel.name)) {
            // Only a member's own guild; the long poll refuses any other before it waits.
            if (*named == guildId) {
                newer(channel.name, channel.name, channel.seq);
            }
        } else if (!channel.name.starts_with(std::string(kOwnChannel) + ".")) {
            // Another user's own channel is not for this one to read.
            newer(channel.name, channel.name, channel.seq);
        }
    }
    return response;
}

GetChannelEventsResponseDto ServerChannels::Wait(const std::string& userId, const std::string& guildId,
                                                 const GetChannelEventsRequestDto& request,
                                                 std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    GetChannelEventsResponseDto response;
    // The condition is checked before the first sleep, so events already there are answered at
    // once. The mutex is free during the sleep and held for each check; at the time limit the last
    // check's answer is returned.
    changed.wait_for(lock, limit, [&] {
        response = Newer(userId, guildId, request);
        return stopped || response.HasEvents();
    });
    return response;
}

int64_t ServerChannels::LastSeq(const std::string& channel) const {
    const std::lock_guard lock(mutex);
    return LastSeqLocked(channel);
}

// Credit is counted in milliseconds and each line costs kMsPerLine. Were that 2,000 with 5 lines
// at once, a new speaker would start with 10,000, say five lines at once, be refused the sixth and
// be heard again 2,000 ms later. A yes spends the credit, so ask once per line; a refusal keeps
// what was earned.
bool ServerChannels::MaySpeak(const std::string& userId, int64_t nowMs) {
    constexpr int64_t kMostCredit = kLinesAtOnce * kMsPerLine;
    const std::lock_guard lock(mutex);
    const auto found = speakers.try_emplace(userId, Allowance{.credit = kMostCredit, .asOfMs = nowMs}).first;
    Allowance& allowance = found->second;
    // A clock set back earns nothing, and is where the allowance goes on from.
    allowance.credit = std::min(kMostCredit, allowance.credit + std::max<int64_t>(0, nowMs - allowance.asOfMs));
    allowance.asOfMs = nowMs;
    if (allowance.credit < kMsPerLine) {
        return false;
    }
    allowance.credit -= kMsPerLine;
    return true;
}

void ServerChannels::Stop() {
    {
        // Set under the mutex, so that a poll between its check and its sleep cannot miss the
        // signal.
        const std::lock_guard lock(mutex);
        stopped = true;
    }
    changed.notify_all();
}

}  // namespace grix
