/*
 * Sends the requests of developer tools to the admin service. Each request method fills a DTO or
 * builds a path, takes its options from AdminOptions with the Basic auth header in them, and
 * passes the caller's callback on to WebSender. The template requests that are posted also carry
 * the universe, game config and multi config hashes that the client has at that moment. Nothing is
 * remembered between calls, so they can come in any order. The DTOs list their fields for an
 * Archive in Describe.
 */
#include "services/AdminService.h"

#include <cctype>
#include <chrono>
#include <random>

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/time/TimeManager.h"
#include "sdk/IClientAPI.h"
#include "sdk/web/WebSender.h"
#include "services/ServiceEndpoint.h"
#include "settings/BuildSettings.h"

namespace grix {
namespace {

/// Text typed by a developer, escaped so that it stays one part of the path.
std::string PathPart(std::string_view text) {
    // Works byte by byte, so a slash, a space, a dot or a percent sign in the input cannot act as
    // path syntax: "a/b c" becomes "a%2Fb%20c". A UTF-8 letter outside ASCII takes one escape per
    // byte, "é" giving "%C3%A9" in the default C locale.
    std::string part;
    for (const char character : text) {
        // The cast has to come first: std::isalnum is undefined for a negative char, and the
        // two-digit hex format needs a value from 0 to 255.
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) != 0 || character == '-' || character == '_' || character == '~') {
            part += character;
        } else {
            part += fmt::format("%{:02X}", byte);
        }
    }
    return part;
}

}  // namespace

// The macro gets the members by name, so a field added to the struct must be added to this list
// too. The same holds for each Describe below.
void SetPlayerStateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, requestedUserId, playerState, multiConfigVersion, gameConfigVersion, modelVersion,
                dataVersion);
}

void ListPlayerTemplateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, universeVersion, gameConfigVersion, multiConfigVersion);
}

void LoadPlayerTemplateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, playerTemplateId, universeVersion, gameConfigVersion, multiConfigVersion);
}

void SavePlayerTemplateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, playerTemplateId, description, overwrite, universeVersion, gameConfigVersion,
                multiConfigVersion);
}

void AddGuildChallengeTournamentRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tournamentId, guildIds, eventConfigGroupId, startsOn, phaseDuration, numPlayPhases,
                guildsPerGroup, useLowestDefensiveTier);
}

void PlayerTemplateHeroDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level);
}

void PlayerTemplateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerTemplateId, description, lastUpdatedOn, hero);
}

void ListPlayerTemplatesResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerTemplates);
}

void GetHeroStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, eventResponseDataRaw, eventResponseType);
}

AdminService::AdminService(IClientAPI& clientApi, ServiceEndpointData& serviceEndpointData, WebSender& webSender,
                           const BuildSettings& buildSettings)
    : clientApi(clientApi),
      serviceEndpointData(serviceEndpointData),
      webSender(webSender),
      buildSettings(buildSettings) {}

// Reads the key from the build settings at each call; no header is cached in the service.
WebHeaders AdminService::GetBasicAuthHeader() const {
    return WwwWebHelper::GetBasicAuthHeader(buildSettings.adminAuthenticationKey);
}

// Returns a fresh object each time, so a caller can adjust its own copy without touching other
// requests. Without authentication the options stay at their defaults; the request methods here
// all pass true.
WebRequestOptions AdminService::AdminOptions(bool authenticate) const {
    WebRequestOptions options;
    if (authenticate) {
        options.additionalHeaders = GetBasicAuthHeader();
    }
    return options;
}

// Seeds a new generator from the clock at each call and draws from 0 to 2147483647, both ends
// included, so a result looks like "in_game_generated_tournament_1203948576".
std::string AdminService::GenerateTournamentId() {
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int32_t> draw(0, std::numeric_limits<int32_t>::max());
    return "in_game_generated_tournament_" + std::to_string(draw(random));
}

void AdminService::GetHeroStateRaw(const std::string& userId, const std::string& environmentString,
                                   TypedCallback<GetHeroStateResponseDto> callback) {
    // Takes a named copy of the options, since this request alone also changes the log level of
    // its response. The other requests pass the AdminOptions result straight on.
    WebRequestOptions options = AdminOptions(true);
    options.responseLogLevel = ResponseLogLevel::OnlyError;
    webSender.Get<GetHeroStateResponseDto>(
        serviceEndpointData.AdminServiceOf(environmentString) + "/getHeroStateRaw/userId/" + PathPart(userId),
        std::move(callback), options);
}

// Takes the data version before the model version, while the DTO declares them the other way
// round. Both are optional ints, so the compiler would not notice a swap; assigning them by name
// below keeps them apart.
void AdminService::SetPlayerStateRaw(const std::string& userId, const std::string& heroState,
                                     std::optional<int> dataVersion, std::optional<int> modelVersion,
                                     WebCallback callback) {
    SetPlayerStateRequestDto request;
    request.requestedUserId = userId;
    request.playerState = heroState;
    request.modelVersion = modelVersion;
    request.dataVersion = dataVersion;
    // It replaces a player's whole state, so it carries the admin key as the other admin routes do.
    webSender.Post(serviceEndpointData.AdminService() + "/setPlayerState", ToJson(request), std::move(callback),
                   AdminOptions(true));
}

void AdminService::ListPlayerTemplates(const std::string& userId,
                                       TypedCallback<ListPlayerTemplatesResponseDto> callback) {
    // The braces fill the DTO by position. The values are all strings, so hashes in the wrong
    // order would still compile and be sent under the wrong field names.
    const ListPlayerTemplateRequestDto request{userId, clientApi.GetUniverseHash(), clientApi.GetGameConfigHash(),
                                               clientApi.GetMultiConfigHash()};
    webSender.Post<ListPlayerTemplatesResponseDto>(serviceEndpointData.AdminService() + "/listPlayerTemplates",
                                                   ToJson(request), std::move(callback), AdminOptions(true));
}

void AdminService::LoadPlayerTemplate(const std::string& userId, const std::string& playerTemplateId,
                                      WebCallback callback) {
    // The id is stripped here as in SavePlayerTemplate, so a template saved under an id with
    // special characters is found again by the same typed text.
    const LoadPlayerTemplateRequestDto request{userId, WwwWebHelper::StripSpecialCharacters(playerTemplateId),
                                               clientApi.GetUniverseHash(), clientApi.GetGameConfigHash(),
                                               clientApi.GetMultiConfigHash()};
    webSender.Post(serviceEndpointData.AdminService() + "/loadPlayerTemplate", ToJson(request), std::move(callback),
                   AdminOptions(true));
}

// The description goes out as typed; only the id is normalised. The overwrite choice is passed on
// to the service, and nothing here checks whether the id is already in use.
void AdminService::SavePlayerTemplate(const std::string& userId, const std::string& playerTemplateId,
                                      const std::string& description, bool overwrite, WebCallback callback) {
    const SavePlayerTemplateRequestDto request{userId,
                                               WwwWebHelper::StripSpecialCharacters(playerTemplateId),
                                               description,
                                               overwrite,
                                               clientApi.GetUniverseHash(),
                                               clientApi.GetGameConfigHash(),
                                               clientApi.GetMultiConfigHash()};
    webSender.Post(serviceEndpointData.AdminService() + "/savePlayerTemplate", ToJson(request), std::move(callback),
                   AdminOptions(true));
}

// Unlike load and save, this is a GET with the id in the path, and it sends neither a user id nor
// config hashes. Stripping comes before escaping, so that PathPart sees the final id.
void AdminService::DeletePlayerTemplate(const std::string& playerTemplateId, WebCallback callback) {
    // The id is normalised as save and load normalise it.
    webSender.Get(serviceEndpointData.AdminService() + "/deletePlayerTemplate/playerTemplateId/" +
                      PathPart(WwwWebHelper::StripSpecialCharacters(playerTemplateId)),
                  std::move(callback), AdminOptions(true));
}

// Returns true once the request has been handed to WebSender, which says nothing about its
// success; that comes through the callback. When it returns false the callback is never called, so
// the caller must handle that case itself.
bool AdminService::CreateGuildChallenge(const std::string& guild1, const std::string& guild2, bool slow,
                                        WebCallback callback) {
    // The ids are compared exactly, so two spellings that differ only in case count as two guilds.
    if (guild1.empty() || guild2.empty() || guild1 == guild2) {
        return false;
    }

    AddGuildChallengeTournamentRequestDto request;
    request.tournamentId = GenerateTournamentId();
    request.guildIds = {guild1, guild2};
    request.eventConfigGroupId = slow ? "event_group_guild_challenge_slow" : "event_group_guild_challenge";
    request.startsOn = TimeManager::ServerTimeUtc();
    // With one play phase, the slow variant has a phase of three days and the quick one a phase of
    // 30 minutes. The event group above is chosen by the same flag, so the two must be changed
    // together.
    request.phaseDuration = slow ? Duration{.days = 3} : Duration{.minutes = 30};
    request.numPlayPhases = 1;
    // Matches the two ids in guildIds, so both guilds fit in one group.
    request.guildsPerGroup = 2;
    request.useLowestDefensiveTier = false;
    webSender.Post(serviceEndpointData.AdminService() + "/addGuildChallengeTournament", ToJson(request),
                   std::move(callback), AdminOptions(true));
    return true;
}

}  // namespace grix
