/*
 * Declares the requests and responses of the admin service and the AdminService class that sends
 * and receives them. A method of the class turns its arguments into one of the request structs or
 * into a path, and the answer comes back later through a callback, either as a response struct or
 * as an error alone. The structs are plain data with a Describe method that lists their fields for
 * an Archive.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "base/DateTime.h"
#include "content/schedules/Duration.h"
#include "sdk/web/Error.h"
#include "sdk/web/WebSender.h"

namespace grix {

class Archive;
class BuildSettings;
class IClientAPI;
class ServiceEndpointData;
class WebSender;

struct SetPlayerStateRequestDto {
    std::string requestedUserId;
    /// A raw player state.
    std::string playerState;
    std::string multiConfigVersion;
    std::string gameConfigVersion;
    // Both versions are optional, so a caller can leave either one unset instead of inventing a
    // number.
    std::optional<int> modelVersion;
    std::optional<int> dataVersion;
    void Describe(Archive& archive);
};

// Filled by position in ListPlayerTemplates, so the order of these fields must stay in step with
// the braces there.
struct ListPlayerTemplateRequestDto {
    std::string userId;
    std::string universeVersion;
    std::string gameConfigVersion;
    std::string multiConfigVersion;
    void Describe(Archive& archive);
};

// Also filled by position. The fields are all strings, so reordering them would compile and
// silently mix up the values.
struct LoadPlayerTemplateRequestDto {
    std::string userId;
    std::string playerTemplateId;
    std::string universeVersion;
    std::string gameConfigVersion;
    std::string multiConfigVersion;
    void Describe(Archive& archive);
};

struct SavePlayerTemplateRequestDto {
    std::string userId;
    std::string playerTemplateId;
    std::string description;
    bool overwrite = false;
    std::string universeVersion;
    std::string gameConfigVersion;
    std::string multiConfigVersion;
    void Describe(Archive& archive);
};

// The zero and false defaults are only starting values: CreateGuildChallenge sets every field
// before it sends the request.
struct AddGuildChallengeTournamentRequestDto {
    std::string tournamentId;
    std::vector<std::string> guildIds;
    std::string eventConfigGroupId;
    DateTime startsOn;
    Duration phaseDuration;
    int numPlayPhases = 0;
    int guildsPerGroup = 0;
    bool useLowestDefensiveTier = false;
    void Describe(Archive& archive);
};

struct PlayerTemplateHeroDto {
    int level = 0;
    void Describe(Archive& archive);
};

struct PlayerTemplateResponseDto {
    std::string playerTemplateId;
    std::string description;
    // Kept as text, unlike startsOn above, so it must be parsed before it can be compared as a
    // time.
    std::string lastUpdatedOn;
    PlayerTemplateHeroDto hero;
    void Describe(Archive& archive);
};

struct ListPlayerTemplatesResponseDto {
    std::vector<PlayerTemplateResponseDto> playerTemplates;
    void Describe(Archive& archive);
};

struct GetHeroStateResponseDto {
    // Held as raw JSON, not as a typed player state, so its content is left to the receiver to
    // interpret.
    RawJson eventResponseDataRaw;
    std::string eventResponseType;
    void Describe(Archive& archive);
};

/// The admin service, for developer tools: another user's raw state, player templates and test guild-challenge
/// tournaments. Built by GameServices; holds no state.
class AdminService {
public:
    // A typed callback gets the response as an optional beside the error, so the receiver must
    // test it before reading it. WebCallback gets the error alone.
    template <class T>
    using TypedCallback = std::function<void(std::optional<T>, MaybeError)>;
    using WebCallback = std::function<void(MaybeError)>;

    // Keeps references to all four arguments, so they must outlive the service.
    AdminService(IClientAPI& clientApi, ServiceEndpointData& serviceEndpointData, WebSender& webSender,
                 const BuildSettings& buildSettings);

    /// From the admin service of the named environment.
    void GetHeroStateRaw(const std::string& userId, const std::string& environmentString,
                         TypedCallback<GetHeroStateResponseDto> callback);
    // The two versions share a type, so check their order at each call: data first, then model.
    void SetPlayerStateRaw(const std::string& userId, const std::string& heroState, std::optional<int> dataVersion,
                           std::optional<int> modelVersion, WebCallback callback);
    void ListPlayerTemplates(const std::string& userId, TypedCallback<ListPlayerTemplatesResponseDto> callback);
    void LoadPlayerTemplate(const std::string& userId, const std::string& playerTemplateId, WebCallback callback);
    void SavePlayerTemplate(const std::string& userId, const std::string& playerTemplateId,
                            const std::string& description, bool overwrite, WebCallback callback);
    // Needs no user id, unlike the other template calls: the template id alone selects what is
    // deleted.
    void DeletePlayerTemplate(const std::string& playerTemplateId, WebCallback callback);
    /// False, sending nothing, unless both guilds are given and differ.
    bool CreateGuildChallenge(const std::string& guild1, const std::string& guild2, bool slow, WebCallback callback);

    WebHeaders GetBasicAuthHeader() const;
    // Static, as it uses neither the client nor the settings.
    static std::string GenerateTournamentId();

private:
    WebRequestOptions AdminOptions(bool authenticate) const;

    // Being references, these cannot be rebound, so a service cannot be assigned to.
    IClientAPI& clientApi;
    ServiceEndpointData& serviceEndpointData;
    WebSender& webSender;
    const BuildSettings& buildSettings;
};

}  // namespace grix
