/*
 * Gives one event its view of other players' states and of the shared records, over the back end's
 * database and channels. The two are handled differently: record changes are written by their
 * statement at once, so later queries of the same event see them, while player states stay in
 * memory and channel events stay in a queue until `Commit`. A state loaded only to read sits in
 * its own map and is not saved, unless `Player` is later called for that user. An event that ends
 * without `Commit` therefore saves no player and pushes nothing, and its record changes depend on
 * the surrounding transaction.
 */
#include "server/SharedRows.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "server/PlayerStates.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

// The order matters: `RowOf` reads these columns by position and `Put` binds its values in the
// same sequence, so a change here must be made in all three places.
constexpr const char* kColumns = "kind, key, grp, user_id, other_user_id, score, value, changed_on";

SharedRow RowOf(const ServerDatabase::Statement& statement) {
    return SharedRow{.kind = statement.Text(0),
                     .key = statement.Text(1),
                     .group = statement.Text(2),
                     .userId = statement.Text(3),
                     .otherUserId = statement.Text(4),
                     .score = statement.Integer(5),
                     .value = statement.Text(6),
                     .changedOnMs = statement.Integer(7)};
}

// Expects a statement with its parameters already bound; no matching rows give an empty vector.
std::vector<SharedRow> RowsOf(ServerDatabase::Statement& statement) {
    std::vector<SharedRow> rows;
    while (statement.Step()) {
        rows.push_back(RowOf(statement));
    }
    return rows;
}

}  // namespace

// The database, the channels and the `leaving` list are held by reference or pointer, not owned,
// so they must outlive this object.
SharedRows::SharedRows(ServerDatabase& database, ServerChannels& channels, std::string ownUserId, int64_t nowMs,
                       const std::vector<Leaving>* leaving)
    : database(database), channels(channels), ownUserId(std::move(ownUserId)), nowMs(nowMs), leaving(leaving) {}

// Each state handed out here is saved by `Commit`, whether or not the caller changed it. The
// returned pointer stays valid until then, since adding to a map does not move its other entries.
PlayerStateDto* SharedRows::Player(const std::string& userId) {
    if (!ownUserId.empty() && userId == ownUserId) {
        throw std::logic_error("The event's own player is changed through its context, not as another player");
    }
    if (const auto found = players.find(userId); found != players.end()) {
        return &found->second;
    }
    // A state already viewed is moved over rather than loaded again, so the user has one copy in
    // the event. The erase ends the life of the viewed entry: a pointer that `View` gave earlier
    // for this user must not be used afterwards.
    if (const auto found = viewed.find(userId); found != viewed.end()) {
        PlayerStateDto& player = players.emplace(userId, std::move(found->second)).first->second;
        viewed.erase(found);
        return &player;
    }
    if (!database.Prepare("SELECT 1 FROM users WHERE user_id = ?").Bind(1, userId).Step()) {
        return nullptr;
    }
    return &players.emplace(userId, PlayerStates::Load(database, userId)).first->second;
}

const PlayerStateDto* SharedRows::View(const std::string& userId) {
    // The changeable copies come first, so a reader sees what this event has already changed but
    // not yet saved.
    if (const auto found = players.find(userId); found != players.end()) {
        return &found->second;
    }
    if (const auto found = viewed.find(userId); found != viewed.end()) {
        return &found->second;
    }
    if (!database.Prepare("SELECT 1 FROM users WHERE user_id = ?").Bind(1, userId).Step()) {
        return nullptr;
    }
    return &viewed.emplace(userId, PlayerStates::Load(database, userId)).first->second;
}

// An unknown user gives false, the same as a human player.
bool SharedRows::IsBot(const std::string& userId) {
    return database.Prepare("SELECT 1 FROM users WHERE user_id = ? AND is_bot = 1").Bind(1, userId).Step();
}

std::vector<std::string> SharedRows::Bots() {
    auto query = database.Prepare("SELECT user_id FROM users WHERE is_bot = 1 ORDER BY rowid");
    std::vector<std::string> bots;
    while (query.Step()) {
        bots.push_back(query.Text(0));
    }
    return bots;
}

std::optional<SharedRow> SharedRows::Find(std::string_view kind, std::string_view key) {
    auto query = database.Prepare(fmt::format("SELECT {} FROM shared_rows WHERE kind = ? AND key = ?", kColumns));
    if (!query.Bind(1, kind).Bind(2, key).Step()) {
        return std::nullopt;
    }
    return RowOf(query);
}

// The row's own `changedOnMs` is ignored, since the event's time is bound in its place.
void SharedRows::Put(SharedRow row) {
    if (row.kind.empty() || row.key.empty()) {
        throw std::logic_error("A shared record needs a kind and a key");
    }
    database.Prepare(fmt::format("INSERT OR REPLACE INTO shared_rows ({}) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", kColumns))
        .Bind(1, row.kind)
        .Bind(2, row.key)
        .Bind(3, row.group)
        .Bind(4, row.userId)
        .Bind(5, row.otherUserId)
        .Bind(6, row.score)
        .Bind(7, row.value)
        .Bind(8, nowMs)
        .Step();
}

void SharedRows::Remove(std::string_view kind, std::string_view key) {
    database.Prepare("DELETE FROM shared_rows WHERE kind = ? AND key = ?").Bind(1, kind).Bind(2, key).Step();
}

std::vector<SharedRow> SharedRows::Ranked(std::string_view kind, std::string_view group, int64_t offset,
                                          int64_t limit) {
    auto query = database.Prepare(fmt::format(
        "SELECT {} FROM shared_rows WHERE kind = ? AND grp = ? ORDER BY score DESC, key LIMIT ? OFFSET ?", kColumns));
    // SQLite takes a negative LIMIT as no limit at all, so a negative `limit` is raised to 0 and
    // gives no rows.
    query.Bind(1, kind).Bind(2, group).Bind(3, std::max<int64_t>(limit, 0)).Bind(4, std::max<int64_t>(offset, 0));
    return RowsOf(query);
}

std::vector<SharedRow> SharedRows::Group(std::string_view kind, std::string_view group) {
    auto query =
        database.Prepare(fmt::format("SELECT {} FROM shared_rows WHERE kind = ? AND grp = ? ORDER BY key", kColumns));
    query.Bind(1, kind).Bind(2, group);
    return RowsOf(query);
}

// Adds up the counts kept per score instead of counting the group's rows; COALESCE turns the null
// sum of an empty group into 0.
int64_t SharedRows::Count(std::string_view kind, std::string_view group) {
    auto query = database.Prepare("SELECT COALESCE(SUM(n), 0) FROM shared_scores WHERE kind = ? AND grp = ?");
    query.Bind(1, kind).Bind(2, group).Step();
    return query.Integer(0);
}

// With a at 50, b and d at 40 and e at 30, asking for score 40 and key d finds one higher and one
// tied with a smaller key, which gives 2. The record itself need not exist.
int64_t SharedRows::CountAbove(std::string_view kind, std::string_view group, int64_t score, std::string_view key) {
    // Those of a higher score from the counts by score, and those tied with it by the ranking index.
    auto higher =
        database.Prepare("SELECT COALESCE(SUM(n), 0) FROM shared_scores WHERE kind = ? AND grp = ? AND score > ?");
    higher.Bind(1, kind).Bind(2, group).Bind(3, score).Step();
    auto tied =
        database.Prepare("SELECT COUNT(*) FROM shared_rows WHERE kind = ? AND grp = ? AND score = ? AND key < ?");
    tied.Bind(1, kind).Bind(2, group).Bind(3, score).Bind(4, key).Step();
    return higher.Integer(0) + tied.Integer(0);
}

// With a at 50, b and d at 40 and e at 30, asking around score 40 and key d with `before` 2 and
// `after` 1 collects b, then a, and reverses them; d and e follow, which gives a, b, d, e.
std::vector<SharedRow> SharedRows::Around(std::string_view kind, std::string_view group, int64_t score,
                                          std::string_view key, int64_t before, int64_t after) {
    // The key's parameter is bound whether or not the condition names it: parameters are counted by their numbers.
    const auto run = [&](std::string_view condition, std::string_view order, int64_t limit) {
        auto query =
            database.Prepare(fmt::format("SELECT {} FROM shared_rows WHERE kind = ?1 AND grp = ?2 AND {} "
                                         "ORDER BY {} LIMIT ?5",
                                         kColumns, condition, order));
        query.Bind(1, kind).Bind(2, group).Bind(3, score).Bind(4, key).Bind(5, std::max<int64_t>(limit, 0));
        return RowsOf(query);
    };
    // Those ranked just above, nearest first: the tied ones of a smaller key, then those of a higher score.
    std::vector<SharedRow> above = run("score = ?3 AND key < ?4", "key DESC", before);
    // Higher scores are needed only when the ties run out, and only for the places left. Both
    // queries walk the ranking backwards, so a single reverse restores rank order across them.
    if (static_cast<int64_t>(above.size()) < before) {
        std::vector<SharedRow> higher =
            run("score > ?3", "score ASC, key DESC", before - static_cast<int64_t>(above.size()));
        above.insert(above.end(), higher.begin(), higher.end());
    }
    std::ranges::reverse(above);
    // The one itself and those just below it.
    std::vector<SharedRow> below = run("score = ?3 AND key >= ?4", "key", after + 1);
    if (static_cast<int64_t>(below.size()) < after + 1) {
        std::vector<SharedRow> lower =
            run("score < ?3", "score DESC, key", after + 1 - static_cast<int64_t>(below.size()));
        below.insert(below.end(), lower.begin(), lower.end());
    }
    above.insert(above.end(), below.begin(), below.end());
    return above;
}

std::vector<SharedRow> SharedRows::OfPlayer(std::string_view kind, const std::string& userId) {
    // The numbered parameter ?2 serves both columns with one bind, and a row that names the player
    // in both comes back once.
    auto query = database.Prepare(fmt::format(
        "SELECT {} FROM shared_rows WHERE kind = ?1 AND (user_id = ?2 OR other_user_id = ?2) ORDER BY key", kColumns));
    query.Bind(1, kind).Bind(2, userId);
    return RowsOf(query);
}

// The number is taken before the event joins the queue, hence the one added: with 7 as the
// channel's last pushed number and one event already queued for it, this gives 9.
int64_t SharedRows::Tell(const std::string& channel, const std::string& type, std::string dataJson) {
    const int64_t seq = LastSeq(channel) + 1;
    told.push_back(Told{.channel = channel, .type = type, .dataJson = std::move(dataJson)});
    return seq;
}

int64_t SharedRows::LastSeq(const std::string& channel) const {
    // The events of one request are pushed together after it, on the rules thread, so none comes between.
    return channels.LastSeq(channel) + std::ranges::count(told, channel, &Told::channel);
}

void SharedRows::RemovePlayer(const std::string& userId) {
    // The hooks run while the player's rows are still there to read. The delete comes last, so it
    // also takes any row that a hook wrote still naming the player.
    if (leaving != nullptr) {
        for (const Leaving& leave : *leaving) {
            leave(*this, userId);
        }
    }
    database.Prepare("DELETE FROM shared_rows WHERE user_id = ?1 OR other_user_id = ?1").Bind(1, userId).Step();
}

// Players are saved before anything is pushed, so a save that throws leaves the queue unpushed.
// Events go out in the order they were told, which the numbers given by `Tell` rely on. Both
// collections are emptied, so a second call repeats nothing, and pointers from `Player` end here.
void SharedRows::Commit() {
    for (auto& [userId, player] : players) {
        PlayerStates::MakeWhole(player);
        PlayerStates::Save(database, userId, player);
    }
    players.clear();
    for (Told& event : told) {
        channels.Push(event.channel, event.type, std::move(event.dataJson), nowMs);
    }
    told.clear();
}

}  // namespace grix
