// The developers' kept players: a player's record kept as it stands and put back later, so that the screen samples
// each start from the one player that their run set up, whatever the samples before them gave or took.

#include <string>

#include <fmt/format.h>
#include <httplib.h>

#include "base/Json.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/web/Error.h"
#include "server/GameEventHandlers.h"
#include "server/LocalServer.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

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
}

/// The kept record and battles back in place of the player's own; false, changing nothing, when none was kept. The
/// events applied since stay applied: a resend of one is answered from what is stored and changes nothing.
bool Restore(ServerDatabase& database, const std::string& userId) {
    if (!database.Prepare("SELECT 1 FROM kept_players WHERE user_id = ?").Bind(1, userId).Step()) {
        return false;
    }
    database
        .Prepare("UPDATE users SET player = (SELECT player FROM kept_players WHERE user_id = ?1) WHERE user_id = ?1")
        .Bind(1, userId)
        .Step();
    database.Prepare("DELETE FROM game_rounds WHERE user_id = ?").Bind(1, userId).Step();
    database
        .Prepare(
            "INSERT INTO game_rounds (user_id, game_round_id, round) "
            "SELECT user_id, game_round_id, round FROM kept_game_rounds WHERE user_id = ?")
        .Bind(1, userId)
        .Step();
    return true;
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
        if (!database->InTransaction([&] { return Restore(*database, userId); })) {
            return {.status = 404,
                    .body = ToJson(ErrorResponse{.errorCode = kNothingKept,
                                                 .message = "No record of this player was kept to put back"})};
        }
        return {.body = "{}"};
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

}  // namespace grix
