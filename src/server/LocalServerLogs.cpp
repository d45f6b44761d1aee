// Tracking, client logs, replays, and downloads of the game config and bundles.

#include <regex>

#include <fmt/format.h>
#include <httplib.h>

#include "base/Json.h"
#include "base/Strings.h"
#include "core/files/ZTFileUtil.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "sdk/web/Error.h"
#include "server/Accounts.h"
#include "server/GameEventHandlers.h"
#include "server/LocalServer.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerDatabase.h"
#include "services/ReplayService.h"

namespace grix {
namespace {

// The reply to an accepted tracking batch. Tracking sends it as constructed, so the list goes out
// empty; a batch that cannot be read gets an error answer instead.
struct TrackingAnswer {
    std::vector<std::string> errors;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, errors); }
};

/// Drops the player's oldest rows of the table until what is kept of `column` is within the limit of each player.
void KeepWithinLimit(ServerDatabase& database, std::string_view table, std::string_view column,
                     const std::string& userId) {
    // The inner query gives each of the player's rows the summed bytes of itself and every row
    // with a higher id, and rows whose sum passes the limit go. With a limit of 100 and sizes 40,
    // 50 and 30 from the newest, the sums are 40, 90 and 120, so only the third is dropped. A
    // newest row that is over the limit by itself goes too. The cast to BLOB makes LENGTH count
    // bytes, not characters. Table and column names cannot be bound as parameters, so they are
    // formatted in and must stay literals of the code, never request text.
    database
        .Prepare(fmt::format("DELETE FROM {0} WHERE id IN (SELECT id FROM (SELECT id, SUM(LENGTH(CAST({1} AS BLOB))) "
                             "OVER (ORDER BY id DESC) AS newer FROM {0} WHERE user_id = ?) WHERE newer > ?)",
                             table, column))
        .Bind(1, userId)
        .Bind(2, LocalServer::kKeptPerPlayer)
        .Step();
}

// Uses the status and error code that player events give for an ended session, so a client meets
// one kind of answer for both.
void AnswerNotLoggedIn(httplib::Response& response) {
    ServerAnswers::Error(response, 500, ErrorCodes::invalid_session, "Only a player who is logged in is heard");
}

}  // namespace

// Takes a JSON array and stores each element as raw JSON, without looking into its fields. The
// whole array is parsed before the first insert, so a malformed batch answers 400 and stores
// nothing.
void LocalServer::Tracking(const httplib::Request& request, httplib::Response& response) {
    const std::string userId = request.matches[1];
    if (!IsLoggedIn(userId)) {
        AnswerNotLoggedIn(response);
        return;
    }
    const std::optional<std::string> body = ReadBody(request, response);
    // Nothing is answered here, because ReadBody has by then filled in the response with its
    // refusal.
    if (!body) {
        return;
    }
    std::vector<RawJson> events;
    try {
        events = FromJson<std::vector<RawJson>>(*body, {.source = "tracking batch"});
    } catch (const std::exception& fault) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, fault.what());
        return;
    }
    rules->Run([&] {
        database->InTransaction([&] {
            // One time serves the whole batch, so received_on cannot order its rows; the trim
            // below goes by id instead.
            const int64_t nowMs = ServerAnswers::NowMs();
            for (const RawJson& event : events) {
                database->Prepare("INSERT INTO tracking (user_id, received_on, body) VALUES (?, ?, ?)")
                    .Bind(1, userId)
                    .Bind(2, nowMs)
                    .Bind(3, event.text)
                    .Step();
            }
            // Runs once, after the inserts and in their transaction, so that the new rows count
            // towards the limit.
            KeepWithinLimit(*database, "tracking", "body", userId);
        });
    });
    ServerAnswers::Json(response, ToJson(TrackingAnswer{}));
}

// Works as Tracking does, but the body becomes a single row of text. It is not parsed, so there is
// no answer for malformed content.
void LocalServer::StoreClientLog(const httplib::Request& request, httplib::Response& response) {
    const std::string userId = request.matches[1];
    if (!IsLoggedIn(userId)) {
        AnswerNotLoggedIn(response);
        return;
    }
    const std::optional<std::string> text = ReadBody(request, response);
    if (!text) {
        return;
    }
    rules->Run([&] {
        database->InTransaction([&] {
            database->Prepare("INSERT INTO client_logs (user_id, received_on, text) VALUES (?, ?, ?)")
                .Bind(1, userId)
                .Bind(2, ServerAnswers::NowMs())
                .Bind(3, *text)
                .Step();
            KeepWithinLimit(*database, "client_logs", "text", userId);
        });
    });
    ServerAnswers::Json(response, "{}");
}

// Serves four operations, told apart by the first captured part of the address. The second part is
// a replay's id for reading and deleting, but the owning user's id for adding; listing ignores it.
void LocalServer::Replays(const httplib::Request& request, httplib::Response& response) {
    if (!IsAdmin(request, response)) {
        return;
    }
    const std::string operation = request.matches[1];
    const std::string id = request.matches[2];
    // Read before the rules thread is entered, so a slow upload does not hold that thread up. Only
    // adding looks at the result.
    const std::optional<std::string> body = ReadBody(request, response);
    const ServerAnswer answer = rules->Run([&]() -> ServerAnswer {
        if (operation == "listAllGameReplays") {
            std::vector<ReplayHeaderResponseDto> headers;
            auto query = database->Prepare("SELECT replay_id, header FROM replays ORDER BY rowid");
            while (query.Step()) {
                headers.push_back({.replayId = query.Text(0), .replayHeaderData = query.Text(1)});
            }
            return {.body = ToJson(headers)};
        }
        if (operation == "getGameReplay/replayId") {
            auto query = database->Prepare("SELECT user_id, header, replay FROM replays WHERE replay_id = ?");
            if (!query.Bind(1, id).Step()) {
                return {.status = 404,
                        .body = ToJson(ErrorResponse{.errorCode = "not_found", .message = "No such replay"})};
            }
            return {.body = ToJson(GetReplayResponseDto{.replayId = id,
                                                        .userId = query.Text(0),
                                                        .replayHeaderData = query.Text(1),
                                                        .replayData = query.Text(2)})};
        }
        if (operation == "deleteGameReplay/replayId") {
            // An id that matches no row deletes nothing and gets the same empty object, so a
            // repeated delete succeeds.
            database->Prepare("DELETE FROM replays WHERE replay_id = ?").Bind(1, id).Step();
            return {.body = "{}"};
        }
        // Whatever the branches above did not match is taken for an add. If the body could not be
        // read, the response already holds the refusal; it is copied into the answer because the
        // Json call after the lambda writes the response again.
        if (!body) {
            return {.status = response.status, .body = response.body};
        }
        AddGameReplayRequestDto added;
        try {
            added = FromJson<AddGameReplayRequestDto>(*body, {.source = "replay"});
        } catch (const std::exception& fault) {
            return {
                .status = 400,
                .body = ToJson(ErrorResponse{.errorCode = GameEventHandlers::kBadRequest, .message = fault.what()})};
        }
        // The id is drawn here, not taken from the request, and the answer hands it back, since
        // reading or deleting the replay needs it.
        const std::string replayId = Accounts::RandomHex(12);
        database->Prepare("INSERT INTO replays (replay_id, user_id, header, replay) VALUES (?, ?, ?, ?)")
            .Bind(1, replayId)
            .Bind(2, id)
            .Bind(3, added.replayHeaderData)
            .Bind(4, added.replayData)
            .Step();
        return {.body =
                    ToJson(ReplayHeaderResponseDto{.replayId = replayId, .replayHeaderData = added.replayHeaderData})};
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

void LocalServer::GameConfig(const httplib::Request& request, httplib::Response& response) {
    const std::string version = request.matches[1];
    const auto file = options.packageFolder / kGameConfigFile;
    std::string text;
    try {
        // The file is read and parsed on each request, and its own text is sent, not a copy
        // serialised again. A throw on the way gives 500; a wrapper that fails Validate, or one of
        // another version, leaves the try block and gives 404.
        text = ZTFileUtil::ReadAllBytes(file);
        const auto wrapper = FromJson<GameConfigWrapperRawDto>(text, {.source = "packaged game config"});
        if (wrapper.Validate() && EqualsIgnoreCase(wrapper.clientGameConfigVersion, version)) {
            ServerAnswers::Json(response, std::move(text));
            return;
        }
    } catch (const std::exception& fault) {
        ServerAnswers::Error(response, 500, "server_error", fault.what());
        return;
    }
    ServerAnswers::Error(response, 404, "not_found", fmt::format("No game config has the version {}", version));
}

namespace {

/// A path of plain names below `folder`, so that no request can reach outside it; none for any other path.
std::optional<std::filesystem::path> ServedFile(const std::filesystem::path& folder, const std::string& relativePath) {
    // Names are letters, digits, underscores and hyphens, joined by single dots. So "pack-1.bin"
    // passes, while "..", ".hidden" and "a..b" do not, nor does a part with a backslash or a
    // colon, which some platforms read as a separator or a drive.
    static const std::regex kName(R"([A-Za-z0-9_\-]+(\.[A-Za-z0-9_\-]+)*)");
    std::filesystem::path file = folder;
    for (const std::string& part : Split(relativePath, '/')) {
        if (!std::regex_match(part, kName)) {
            return std::nullopt;
        }
        file /= part;
    }
    // Turns down directories too, since their names pass the check above as well as a file's does.
    if (!std::filesystem::is_regular_file(file)) {
        return std::nullopt;
    }
    return file;
}

// An empty `file` stands for a refused path and for a missing file alike, so both get the same
// 404.
void ServeFile(httplib::Response& response, const std::optional<std::filesystem::path>& file, std::string_view what) {
    if (!file) {
        ServerAnswers::Error(response, 404, "not_found", fmt::format("No such {}", what));
        return;
    }
    response.set_content(ZTFileUtil::ReadAllBytes(*file), "application/octet-stream");
}

}  // namespace

void LocalServer::Bundle(const httplib::Request& request, httplib::Response& response) {
    ServeFile(response, ServedFile(options.packageFolder / "Bundles", request.matches[1]), "bundle");
}

void LocalServer::DownloadableBundle(const httplib::Request& request, httplib::Response& response) {
    // The captures are joined with a slash so that ServedFile splits them again and checks every
    // part. They become strings first because a regex sub-match has no operator+.
    ServeFile(response,
              ServedFile(options.packageFolder / "Downloadable",
                         std::string(request.matches[1]) + "/" + std::string(request.matches[2])),
              "bundle");
}

void LocalServer::Translation(const httplib::Request& request, httplib::Response& response) {
    ServeFile(response, ServedFile(options.dataFolder / "translations", request.matches[1]), "translation file");
}

}  // namespace grix
