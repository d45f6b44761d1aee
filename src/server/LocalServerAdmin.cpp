// The developers' admin routes: another player's raw state read and written, and whole player states kept as named
// templates; and the bug reports of the client's reporter, which this back end keeps in place of an outside tracker.

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/crypto.h>

#include "base/Json.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/web/Base64.h"
#include "sdk/web/Error.h"
#include "server/Accounts.h"
#include "server/BugReports.h"
#include "server/GameEventHandlers.h"
#include "server/LocalServer.h"
#include "server/PlayerStates.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerClock.h"
#include "server/ServerDatabase.h"
#include "server/ServerGuildChallenge.h"
#include "server/SharedRows.h"
#include "services/AdminService.h"

namespace grix {
namespace {

/// The longest template id and attachment file name taken.
constexpr size_t kLongestName = 100;

// The answer to a new bug report. The client names this id in the address when it sends the
// report's attachments.
struct CardCreatedDto {
    std::string cardId;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, cardId); }
};

// The inner layer of the raw hero state's answer. The state is JSON already, so it goes in as raw
// JSON and not as a quoted text.
struct GetHeroStateData {
    RawJson heroState;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, heroState); }
};

// Builds a refusal without touching the response, so that work on the rules thread can return it
// and the handler writes it once that work is over.
ServerAnswer Failure(int status, std::string_view code, std::string message) {
    return {.status = status,
            .body = ToJson(ErrorResponse{.errorCode = std::string(code), .message = std::move(message)})};
}

/// A template id as the client's admin service makes it: no points, blanks or slashes, which it turns into "_", so
/// that the id can stand in an address; nor anything unprintable.
bool IsTemplateId(const std::string& id) {
    // The length counts bytes, not letters: 100 pass and 101 do not. "my_hero" passes, while
    // "my.hero", "my hero" and an empty id fail.
    return !id.empty() && id.size() <= kLongestName && std::ranges::all_of(id, [](char character) {
        // Where char is signed, the bytes of a letter beyond ASCII are negative and would fail the
        // test against the blank. As unsigned, 0xC3 is 195 and passes.
        const auto code = static_cast<unsigned char>(character);
        return code > ' ' && code != 0x7F && character != '.' && character != '/';
    });
}

// Reads a body as the given request. On failure the result is empty and the refusal holds the
// whole answer to send; on success the refusal is left as it was. Nothing is thrown for a missing
// or malformed body.
template <typename Request>
std::optional<Request> ReadRequest(const std::optional<std::string>& body, ServerAnswer& refusal) {
    if (!body) {
        refusal = Failure(400, GameEventHandlers::kBadRequest, "The request has no body that can be read");
        return std::nullopt;
    }
    try {
        return FromJson<Request>(*body, {.source = "admin request"});
    } catch (const std::exception& fault) {
        refusal = Failure(400, GameEventHandlers::kBadRequest, fault.what());
        return std::nullopt;
    }
}

/// Puts the state in place of the player's own; the battles that the player had begun end with it.
void Replace(ServerDatabase& database, const std::string& userId, PlayerStateDto player) {
    // The state is a copy of the caller's, so completing it here changes nothing outside. It comes
    // before the save, so that the stored record is the completed one.
    PlayerStates::MakeWhole(player);
    PlayerStates::Save(database, userId, player);
    // A round left behind would belong to a battle begun from the state just replaced. Callers run
    // this in the same transaction as the save, so that neither happens without the other.
    database.Prepare("DELETE FROM game_rounds WHERE user_id = ?").Bind(1, userId).Step();
}

}  // namespace

// On false the handlers return at once and write nothing more, so the refusal has to be in the
// response by then. Each admin handler calls this before it reads anything else of the request.
bool LocalServer::IsDeveloperAdmin(const httplib::Request& request, httplib::Response& response) const {
    // A player's whole record is read and written here: never on a back end that was not started for development,
    // whatever key a request brings.
    if (!options.allowCheats) {
        ServerAnswers::Error(response, 403, GameEventHandlers::kNotAllowed,
                             "This back end was not started with cheats allowed, and serves no admin routes");
        return false;
    }
    return IsAdmin(request, response);
}

void LocalServer::HeroStateRaw(const httplib::Request& request, httplib::Response& response) {
    if (!IsDeveloperAdmin(request, response)) {
        return;
    }
    const std::string userId = request.matches[1];
    // The lookup and the load share one turn on the rules thread, so no event is applied between
    // them. A batch writes its held state before its own turn ends, so the database is up to date
    // here.
    const ServerAnswer answer = rules->Run([&]() -> ServerAnswer {
        if (!accounts->Exists(userId)) {
            return Failure(404, ErrorCodes::no_such_user, fmt::format("No user {}", userId));
        }
        // The data comes as a text that holds JSON, as the admin service gives it.
        const std::string data =
            ToJson(GetHeroStateData{.heroState = RawJson{ToJson(PlayerStates::Load(*database, userId))}});
        // Two layers of JSON: for a state {"a":1} the data is the text {"heroState":{"a":1}}, and
        // encoding that text once more gives a quoted JSON string, not a nested object.
        return {.body = ToJson(GetHeroStateResponseDto{.eventResponseDataRaw = RawJson{ToJson(data)},
                                                       .eventResponseType = "GET_HERO_STATE"})};
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

void LocalServer::SetPlayerState(const httplib::Request& request, httplib::Response& response) {
    if (!IsDeveloperAdmin(request, response)) {
        return;
    }
    ServerAnswer refusal;
    // Read and parsed before the rules thread is asked for, so a malformed request does not hold
    // up other players' events.
    const auto set = ReadRequest<SetPlayerStateRequestDto>(ReadBody(request, response), refusal);
    if (!set) {
        ServerAnswers::Json(response, refusal.body, refusal.status);
        return;
    }
    PlayerStateDto player;
    try {
        // The request carries the state as a text that itself holds JSON, hence a second parse
        // with its own refusal.
        player = FromJson<PlayerStateDto>(set->playerState, {.source = "player state"});
    } catch (const std::exception& fault) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, fault.what());
        return;
    }
    // A state can parse and still have no hero, so this is checked before anything stored is
    // overwritten.
    if (!player.hero) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, "A player state needs its hero");
        return;
    }
    const ServerAnswer answer = rules->Run([&]() -> ServerAnswer {
        if (!accounts->Exists(set->requestedUserId)) {
            return Failure(404, ErrorCodes::no_such_user, fmt::format("No user {}", set->requestedUserId));
        }
        // One transaction for the save and the removal of begun battles: a fault in either leaves
        // the player as before.
        database->InTransaction([&] { Replace(*database, set->requestedUserId, player); });
        return {.body = "{}"};
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

void LocalServer::AddGuildChallengeTournament(const httplib::Request& request, httplib::Response& response) {
    if (!IsDeveloperAdmin(request, response)) {
        return;
    }
    ServerAnswer refusal;
    const auto add = ReadRequest<AddGuildChallengeTournamentRequestDto>(ReadBody(request, response), refusal);
    if (!add) {
        ServerAnswers::Json(response, refusal.body, refusal.status);
        return;
    }
    const ServerAnswer answer = rules->Run([&]() -> ServerAnswer {
        // Both the content and the live events are needed below, and either may be null.
        if (content == nullptr || liveEvents == nullptr) {
            return Failure(503, GameEventHandlers::kNotServed, "The package has no game config");
        }
        // The game's clock, which a developer's time travel moves, so that the tournament starts
        // by the same time as the game's events are handled in.
        const int64_t nowMs = ServerClock::NowMs(*database, options.allowCheats);
        // A start of zero or less counts as not given and means now. A positive start is taken as
        // it is, even one already past.
        const int64_t startsOnMs = add->startsOn.ToUnixMilliseconds() > 0 ? add->startsOn.ToUnixMilliseconds() : nowMs;
        return database->InTransaction([&]() -> ServerAnswer {
            SharedRows shared(*database, *channels, "", nowMs, &handlers->LeavingOfFeatures());
            const std::optional<std::string> refused = ServerGuildChallenge::AddTournament(
                shared, *content, *liveEvents, add->tournamentId, add->guildIds, startsOnMs,
                static_cast<int64_t>(add->phaseDuration.GetTimeSpan().TotalMilliseconds()), add->numPlayPhases,
                add->useLowestDefensiveTier);
            // A text here is the reason for the refusal. It returns ahead of the commit of the
            // shared rows, which only an accepted tournament reaches.
            if (refused) {
                return Failure(400, GameEventHandlers::kBadRequest, *refused);
            }
            shared.Commit();
            return {.body = "{}"};
        });
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

void LocalServer::PlayerTemplates(const httplib::Request& request, httplib::Response& response) {
    if (!IsDeveloperAdmin(request, response)) {
        return;
    }
    const std::string operation = request.matches[1];
    // Read once, before the rules thread is taken; each operation below then parses it as its own
    // kind of request.
    const std::optional<std::string> body = ReadBody(request, response);
    const ServerAnswer answer = rules->Run([&]() -> ServerAnswer {
        ServerAnswer refusal;
        if (operation == "listPlayerTemplates") {
            // Only whether the request can be read matters: the list takes nothing from it and
            // holds every template.
            if (!ReadRequest<ListPlayerTemplateRequestDto>(body, refusal)) {
                return refusal;
            }
            ListPlayerTemplatesResponseDto listed;
            // In order of saving. Overwriting replaces the row with a new one, so an overwritten
            // template moves to the end of the list. The level has a column of its own, so listing
            // does not parse whole states.
            auto query = database->Prepare(
                "SELECT template_id, description, last_updated_on, hero_level FROM player_templates ORDER BY rowid");
            while (query.Step()) {
                listed.playerTemplates.push_back({.playerTemplateId = query.Text(0),
                                                  .description = query.Text(1),
                                                  .lastUpdatedOn = std::to_string(query.Integer(2)),
                                                  .hero = {.level = static_cast<int>(query.Integer(3))}});
            }
            return {.body = ToJson(listed)};
        }
        if (operation == "savePlayerTemplate") {
            const auto save = ReadRequest<SavePlayerTemplateRequestDto>(body, refusal);
            if (!save) {
                return refusal;
            }
            // Checked on saving because the id later stands in the address that deletes the
            // template.
            if (!IsTemplateId(save->playerTemplateId)) {
                return Failure(400, GameEventHandlers::kBadRequest,
                               fmt::format("\"{}\" is no template id", save->playerTemplateId));
            }
            if (!accounts->Exists(save->userId)) {
                return Failure(404, ErrorCodes::no_such_user, fmt::format("No user {}", save->userId));
            }
            return database->InTransaction([&]() -> ServerAnswer {
                const bool exists = database->Prepare("SELECT 1 FROM player_templates WHERE template_id = ?")
                                        .Bind(1, save->playerTemplateId)
                                        .Step();
                // Without the overwrite flag a taken id is a conflict, and the template stays as
                // it was. The lookup and the insert are in one transaction, so the answer still
                // holds when the row is written.
                if (exists && !save->overwrite) {
                    return Failure(409, "template_exists",
                                   fmt::format("A template {} exists already", save->playerTemplateId));
                }
                // A snapshot: what the player does afterwards does not change the template.
                const PlayerStateDto player = PlayerStates::Load(*database, save->userId);
                database
                    ->Prepare(
                        "INSERT OR REPLACE INTO player_templates (template_id, description, last_updated_on, "
                        "hero_level, player) VALUES (?, ?, ?, ?, ?)")
                    .Bind(1, save->playerTemplateId)
                    .Bind(2, save->description)
                    .Bind(3, ServerAnswers::NowMs())
                    .Bind(4, int64_t{player.hero ? player.hero->level : 0})
                    .Bind(5, ToJson(player))
                    .Step();
                return {.body = "{}"};
            });
        }
        // Loading.
        const auto load = ReadRequest<LoadPlayerTemplateRequestDto>(body, refusal);
        // Whatever the route lets through besides listing and saving is read as a load.
        if (!load) {
            return refusal;
        }
        if (!accounts->Exists(load->userId)) {
            return Failure(404, ErrorCodes::no_such_user, fmt::format("No user {}", load->userId));
        }
        auto stored = database->Prepare("SELECT player FROM player_templates WHERE template_id = ?");
        // The id's form needs no check here: one that saving would refuse matches no row and gets
        // the same 404.
        if (!stored.Bind(1, load->playerTemplateId).Step()) {
            return Failure(404, "no_such_template", fmt::format("No template {}", load->playerTemplateId));
        }
        // Parsed ahead of the transaction, so a template that cannot be read leaves the player's
        // state untouched.
        const auto player = FromJson<PlayerStateDto>(stored.Text(0), {.source = "player template"});
        // The player loaded into need not be the one that the template was saved from; that
        // player's own state and begun battles are replaced.
        database->InTransaction([&] { Replace(*database, load->userId, player); });
        return {.body = "{}"};
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

void LocalServer::DeletePlayerTemplate(const httplib::Request& request, httplib::Response& response) {
    if (!IsDeveloperAdmin(request, response)) {
        return;
    }
    const std::string templateId = request.matches[1];
    const ServerAnswer answer = rules->Run([&]() -> ServerAnswer {
        // A DELETE that matches no row succeeds all the same, so the row is looked for first to
        // tell an unknown id from a deleted one.
        if (!database->Prepare("SELECT 1 FROM player_templates WHERE template_id = ?").Bind(1, templateId).Step()) {
            return Failure(404, "no_such_template", fmt::format("No template {}", templateId));
        }
        database->Prepare("DELETE FROM player_templates WHERE template_id = ?").Bind(1, templateId).Step();
        return {.body = "{}"};
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

// Guards the bug report routes with credentials of their own, apart from the admin key and the
// cheats setting. As with the admin check, a refusal is already written when this returns false.
bool LocalServer::IsBugReporter(const httplib::Request& request, httplib::Response& response) const {
    // Both must be set. With both empty, the expected header would be the encoding of a lone ":",
    // which any caller could send.
    if (options.bugTrackerUser.empty() || options.bugTrackerToken.empty()) {
        ServerAnswers::Error(response, 403, "forbidden",
                             "No bug-tracker credentials are set, so this back end takes no bug reports");
        return false;
    }
    // The header of HTTP basic authentication: user "a" and token "b" give "a:b", so "Basic YTpi"
    // is expected. The match is exact, including the capital of the scheme.
    const std::string expected =
        "Basic " + Base64::Encode(fmt::format("{}:{}", options.bugTrackerUser, options.bugTrackerToken));
    const std::string actual = request.get_header_value("Authorization");
    // The sizes are compared first, since the comparison reads the same number of bytes from both.
    // It takes equally long wherever the bytes differ, so its timing does not tell how much of a
    // guess was right.
    if (actual.size() != expected.size() || CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) != 0) {
        ServerAnswers::Error(response, 401, "unauthorized", "A bug report needs the bug tracker's credentials");
        return false;
    }
    return true;
}

void LocalServer::BugReportCard(const httplib::Request& request, httplib::Response& response) {
    if (!IsBugReporter(request, response)) {
        return;
    }
    ServerAnswer refusal;
    const auto card = ReadRequest<BugReports::CardRequest>(ReadBody(request, response), refusal);
    if (!card) {
        ServerAnswers::Json(response, refusal.body, refusal.status);
        return;
    }
    if (card->name.empty()) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, "A bug report needs a title");
        return;
    }
    // The new card's id passes out through both the transaction and the rules thread, and the
    // answer is written only after both are done.
    const std::string cardId = rules->Run([&] {
        return database->InTransaction([&] { return BugReports::Create(*database, *card, ServerAnswers::NowMs()); });
    });
    ServerAnswers::Json(response, ToJson(CardCreatedDto{.cardId = cardId}));
}

void LocalServer::BugReportAttachment(const httplib::Request& request, httplib::Response& response) {
    if (!IsBugReporter(request, response)) {
        return;
    }
    const std::string cardId = request.matches[1];
    // The name comes as a query parameter because the body is the file's bytes themselves, with no
    // form around them.
    const std::string fileName = request.get_param_value("filename");
    // Checked before the body is read. The limit is in bytes, and an empty and an overlong name
    // get the same answer.
    if (fileName.empty() || fileName.size() > kLongestName) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, "An attachment needs a file name");
        return;
    }
    const std::optional<std::string> body = ReadBody(request, response);
    // Nothing is written here: the response goes out as the reading of the body left it.
    if (!body) {
        return;
    }
    const BugReports::Attachment attachment{
        .fileName = fileName, .contentType = request.get_header_value("Content-Type"), .bytes = *body};
    // False means that nothing was attached, whatever the reason, which is why the 404 speaks of a
    // card that takes another attachment and not just of an unknown one.
    const bool attached = rules->Run(
        [&] { return database->InTransaction([&] { return BugReports::Attach(*database, cardId, attachment); }); });
    if (!attached) {
        ServerAnswers::Error(response, 404, "not_found", fmt::format("No card {} takes another attachment", cardId));
        return;
    }
    ServerAnswers::Json(response, "{}");
}

}  // namespace grix
