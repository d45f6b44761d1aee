#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "messages/state/PlayerStateDto.h"

namespace grix {

class ServerChannels;
class ServerDatabase;

/// A record that belongs to more than one player, or to none: a guild, a guild's member, a chat line, a leaderboard
/// entry, a referral link, a bot's schedule. Every feature keeps such records in the one `shared_rows` table, which is
/// what a reset, a deletion and the developers' kept player cover.
struct SharedRow {
    /// What the record is, named by its feature: "guild", "guild_member", "leaderboard_entry".
    std::string kind;
    /// The record's key within its kind.
    std::string key;
    /// What the record is listed under within its kind: a guild's id for its members, a board's id for its entries.
    std::string group;
    /// The players whom the record is about; empty for none. A reset or a deletion of either player removes it.
    std::string userId;
    std::string otherUserId;
    /// What the records of a group are ranked by: a score, a rating, a time.
    int64_t score = 0;
    /// The record as JSON.
    std::string value = "{}";
    /// The back end's time of its last change.
    int64_t changedOnMs = 0;
};

/// Other players' states and the shared records, as one event sees them: everything an event changes goes into the
/// event's one transaction, with the event's own player and its stored result, so that a refusal or a crash leaves
/// all of it as it was. Made for each event on the rules thread; a handler reaches it as `GameEventContext::shared`.
class SharedRows {
public:
    /// Run when a player leaves everything shared (a reset, a confirmed deletion), before the player's rows are
    /// removed: a feature hands over what must outlive the player (a guild's leadership).
    using Leaving = std::function<void(SharedRows& rows, const std::string& userId)>;

    /// `ownUserId` is the event's own player, whose state the event holds itself; empty for none (bots, ticks).
    SharedRows(ServerDatabase& database, ServerChannels& channels, std::string ownUserId, int64_t nowMs,
               const std::vector<Leaving>* leaving = nullptr);

    /// The back end's time of the event.
    int64_t NowMs() const { return nowMs; }
    ServerDatabase& Database() { return database; }

    // Other players.

    /// Another player's state, loaded once for the event and changed in place; stored when the event succeeds. Null
    /// for an unknown user. The event's own player is not for this: its state is `GameEventContext::player`.
    PlayerStateDto* Player(const std::string& userId);
    /// Another player's state, or the event's own as stored, only to read: loaded once for the event and never
    /// stored by it. Null for an unknown user.
    const PlayerStateDto* View(const std::string& userId);
    bool IsBot(const std::string& userId);
    /// Every bot, in the order they were made.
    std::vector<std::string> Bots();

    // Records.

    std::optional<SharedRow> Find(std::string_view kind, std::string_view key);
    /// The record's value read as T; none when there is no such record.
    template <typename T>
    std::optional<T> Read(std::string_view kind, std::string_view key) {
        std::optional<SharedRow> row = Find(kind, key);
        if (!row) {
            return std::nullopt;
        }
        return FromJson<T>(row->value, {.source = row->kind});
    }
    /// Adds the record or replaces the one with its kind and key; stamped with the event's time.
    void Put(SharedRow row);
    void Remove(std::string_view kind, std::string_view key);
    /// The records of a group, highest score first and then by key, from `offset` on, at most `limit`.
    std::vector<SharedRow> Ranked(std::string_view kind, std::string_view group, int64_t offset, int64_t limit);
    /// The records of a group, by key.
    std::vector<SharedRow> Group(std::string_view kind, std::string_view group);
    int64_t Count(std::string_view kind, std::string_view group);
    /// How many records of the group rank above the one with that score and key: its place counted from 0.
    int64_t CountAbove(std::string_view kind, std::string_view group, int64_t score, std::string_view key);
    /// The records of a group around the place of that score and key, in rank order: up to `before` ranked above it,
    /// then the one there (when there is one) and up to `after` below it. Found by the ranking index from the place
    /// itself, however far down the group it is.
    std::vector<SharedRow> Around(std::string_view kind, std::string_view group, int64_t score, std::string_view key,
                                  int64_t before, int64_t after);
    /// The records of a kind about the player, as either of its two players.
    std::vector<SharedRow> OfPlayer(std::string_view kind, const std::string& userId);

    /// A channel event, pushed when the event succeeds, so that open long polls wake; never for a refused one. Gives
    /// the sequence number that it will have on its channel, which an answer may name before it is pushed.
    int64_t Tell(const std::string& channel, const std::string& type, std::string dataJson);
    /// The sequence number of the channel's newest event, counting those told here and not yet pushed.
    int64_t LastSeq(const std::string& channel) const;

    /// The player leaves everything shared: the features' `Leaving` runs, then every record about the player goes.
    void RemovePlayer(const std::string& userId);

    /// Stores the other players that were changed and pushes what was told. Inside the event's transaction.
    void Commit();

private:
    ServerDatabase& database;
    ServerChannels& channels;
    std::string ownUserId;
    int64_t nowMs = 0;
    const std::vector<Leaving>* leaving = nullptr;
    std::map<std::string, PlayerStateDto> players;
    std::map<std::string, PlayerStateDto> viewed;

    struct Told {
        std::string channel;
        std::string type;
        std::string dataJson;
    };
    std::vector<Told> told;
};

}  // namespace grix
