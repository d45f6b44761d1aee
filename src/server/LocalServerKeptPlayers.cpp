// The developers' kept players: a player's record kept as it stands and put back later, with its shared records and the
// population's, so that the screen samples each start from the one player that their run set up, among the same
// others, whatever the samples before them gave or took.

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <httplib.h>

#include "base/Json.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/web/Error.h"
#include "server/GameEventHandlers.h"
#include "server/LocalServer.h"
#include "server/PlayerStates.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"
#include "server/ServerPopulation.h"

namespace grix {
namespace {

/// The shared records that a kept player takes along: its own, and the population's, which no other real player is
/// in. Whatever the samples before it did to the guilds, boards and bots, each sample starts from the same ones.
constexpr const char* kKeptRows =
    "user_id = ?1 OR other_user_id = ?1 OR (user_id NOT IN (SELECT user_id FROM users WHERE is_bot = 0) AND "
    "other_user_id NOT IN (SELECT user_id FROM users WHERE is_bot = 0))";
constexpr const char* kRowColumns = "kind, key, grp, user_id, other_user_id, score, value, changed_on";

/// The channels of the guilds whose records the kept player takes along: its own guild's and the population's, which
/// no other real player is a member of. Their events go back with the members, so that a guild that a sample joined
/// again tells of one join, not of one for each sample before it.
std::string KeptChannels() {
    std::vector<std::string> kinds;
    for (const char* kind : ServerChannels::kGuildChannels) {
        kinds.push_back(fmt::format("'{}'", kind));
    }
    return fmt::format(
        "instr(channel, '.') > 0 AND substr(channel, 1, instr(channel, '.') - 1) IN ({}) AND NOT EXISTS (SELECT 1 "
        "FROM shared_rows AS member WHERE member.kind = '{}' AND member.grp = substr(channel, instr(channel, '.') + 1) "
        "AND member.user_id <> ?1 AND member.user_id IN (SELECT user_id FROM users WHERE is_bot = 0))",
        fmt::join(kinds, ", "), ServerPopulation::Kinds::kGuildMember);
}

void KeepShared(ServerDatabase& database, const std::string& userId) {
    database.Prepare("DELETE FROM kept_shared_rows WHERE kept_for = ?").Bind(1, userId).Step();
    database
        .Prepare(fmt::format("INSERT INTO kept_shared_rows (kept_for, {0}) SELECT ?1, {0} FROM shared_rows WHERE {1}",
                             kRowColumns, kKeptRows))
        .Bind(1, userId)
        .Step();
    database.Prepare("DELETE FROM kept_bots WHERE kept_for = ?").Bind(1, userId).Step();
    database
        .Prepare(
            "INSERT INTO kept_bots (kept_for, user_id, player) SELECT ?1, user_id, player FROM users WHERE is_bot = 1")
        .Bind(1, userId)
        .Step();
    database.Prepare("DELETE FROM kept_channel_events WHERE kept_for = ?").Bind(1, userId).Step();
    database
        .Prepare(fmt::format("INSERT INTO kept_channel_events (kept_for, channel, seq, event) SELECT ?1, channel, seq, "
                             "event FROM channel_events WHERE {}",
                             KeptChannels()))
        .Bind(1, userId)
        .Step();
}

/// Gives the channels whose events it put back, which the channels held in memory then take again.
std::vector<std::string> RestoreShared(ServerDatabase& database, const std::string& userId) {
    // Before the members go back: a guild that another real player joined since keeps its channels as they are.
    std::vector<std::string> restored;
    auto named = database.Prepare(fmt::format(
        "SELECT DISTINCT channel FROM channel_events WHERE {} UNION SELECT DISTINCT channel FROM kept_channel_events "
        "WHERE kept_for = ?1",
        KeptChannels()));
    named.Bind(1, userId);
    while (named.Step()) {
        restored.push_back(named.Text(0));
    }
    database.Prepare(fmt::format("DELETE FROM channel_events WHERE {}", KeptChannels())).Bind(1, userId).Step();
    database
        .Prepare(
            "INSERT OR REPLACE INTO channel_events (channel, seq, event) SELECT channel, seq, event FROM "
            "kept_channel_events WHERE kept_for = ?")
        .Bind(1, userId)
        .Step();
    database.Prepare(fmt::format("DELETE FROM shared_rows WHERE {}", kKeptRows)).Bind(1, userId).Step();
    database
        .Prepare(
            fmt::format("INSERT OR REPLACE INTO shared_rows ({0}) SELECT {0} FROM kept_shared_rows WHERE kept_for = ?",
                        kRowColumns))
        .Bind(1, userId)
        .Step();
    database
        .Prepare(
            "UPDATE users SET player = (SELECT player FROM kept_bots WHERE kept_for = ?1 AND kept_bots.user_id = "
            "users.user_id) WHERE user_id IN (SELECT user_id FROM kept_bots WHERE kept_for = ?1)")
        .Bind(1, userId)
        .Step();
    return restored;
}

/// The player's record and its open battles, which a battle's end needs, into the kept tables.
void Keep(ServerDatabase& database, const std::string& userId) {
    database.Prepare("DELETE FROM kept_players WHERE user_id = ?").Bind(1, userId).Step();
    database.Prepare("INSERT INTO kept_players (user_id, player) SELECT user_id, player FROM users WHERE user_id = ?")
        .Bind(1, userId)
        .Step();
    database.Prepare("DELETE FROM kept_game_rounds WHERE user_id = ?").Bind(1, userId).Step();
    database
        .Prepare(
            "INSERT INTO kept_game_rounds (user_id, game_round_id, round) "
            "SELECT user_id, game_round_id, round FROM game_rounds WHERE user_id = ?")
        .Bind(1, userId)
        .Step();
    KeepShared(database, userId);
}

/// The kept record and battles back in place of the player's own, giving the channels put back; none, changing
/// nothing, when none was kept. The events applied since stay applied: a resend of one is answered from what is stored
/// and changes nothing.
std::optional<std::vector<std::string>> Restore(ServerDatabase& database, const std::string& userId) {
    if (!database.Prepare("SELECT 1 FROM kept_players WHERE user_id = ?").Bind(1, userId).Step()) {
        return std::nullopt;
    }
    // The device is not told of the restore: the clock that it was last told of stays, which its next time travel
    // counts from.
    const std::optional<DebugDataDto> told = PlayerStates::Load(database, userId).hero->debugData;
    database
        .Prepare("UPDATE users SET player = (SELECT player FROM kept_players WHERE user_id = ?1) WHERE user_id = ?1")
        .Bind(1, userId)
        .Step();
    PlayerStateDto restored = PlayerStates::Load(database, userId);
    restored.hero->debugData = told;
    PlayerStates::Save(database, userId, restored);
    database.Prepare("DELETE FROM game_rounds WHERE user_id = ?").Bind(1, userId).Step();
    database
        .Prepare(
            "INSERT INTO game_rounds (user_id, game_round_id, round) "
            "SELECT user_id, game_round_id, round FROM kept_game_rounds WHERE user_id = ?")
        .Bind(1, userId)
        .Step();
    return RestoreShared(database, userId);
}

}  // namespace

void LocalServer::KeptPlayer(const httplib::Request& request, httplib::Response& response) {
    const bool restoring = request.matches[1] == "restorePlayer";
    const std::string userId = request.matches[2];
    const std::string sessionId = request.matches[3];
    // Only the client of a back end that was started for the samples or for development: a player's record is never
    // set back for a client that merely asks.
    if (!options.keepPlayers && !options.allowCheats) {
        ServerAnswers::Error(response, 403, GameEventHandlers::kNotAllowed,
                             "This back end was not started for the screen samples and keeps no players");
        return;
    }
    const ServerAnswer answer = rules->Run([&]() -> ServerAnswer {
        // A player's own current session, as for its game events: no one else's record is kept or set back.
        if (auto refused = RefuseUnlessSession(userId, sessionId)) {
            return *refused;
        }
        if (!restoring) {
            database->InTransaction([&] { Keep(*database, userId); });
            return {.body = "{}"};
        }
        const auto restored = database->InTransaction([&] { return Restore(*database, userId); });
        if (!restored) {
            return {.status = 404,
                    .body = ToJson(ErrorResponse{.errorCode = kNothingKept,
                                                 .message = "No record of this player was kept to put back"})};
        }
        // Once committed: the polls hear the channels as the database now holds them.
        channels->Reload(*restored);
        return {.body = "{}"};
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

}  // namespace grix
