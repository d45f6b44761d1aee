#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/Maybe.h"
#include "base/OrderedMap.h"
#include "messages/responses/ProfileResponses.h"
#include "progress/ProgressRecord.h"

namespace grix {

/// The names, avatars and levels of other players. Asking for one that is unknown queues it for the next request to
/// the server. Part of UserProgressionData; not saved.
struct PlayerProfileProgressionData : ProgressRecord {
    /// By user id; empty while the profile has been asked for but has not arrived.
    using Profiles = OrderedMap<std::string, std::optional<PlayerInfoDto>>;

    Event<> OnPlayerProfilesUpdated;

    std::string GetDisplayName(const std::string& userId, const std::string& fallback = {});
    /// Empty until the profile arrives.
    std::string GetLevel(const std::string& userId);
    bool HasProfile(std::string_view userId) const;
    /// Leaves `avatarId` alone without a profile.
    void UpdateAvatar(std::string_view userId, std::string& avatarId) const;

    void AddProfile(std::string_view userId, Maybe<const PlayerInfoDto> playerInfoDto);
    void AddProfiles(const OrderedMap<std::string, PlayerInfoDto>& profiles);
    /// Only for a profile that is there.
    void UpdateNameAndAvatar(std::string_view userId, const std::string& displayName, const std::string& avatarId);
    /// Hands the names on to the live events, which keep copies.
    void RefreshAllPlayerProfiles();

    /// Takes the queued user ids.
    std::vector<std::string> GetMissingPlayerProfiles();
    Profiles CloneAll() const { return playerProfiles; }

private:
    const PlayerInfoDto* FindProfile(std::string_view userId) const;
    const PlayerInfoDto* FindOrRequestProfile(const std::string& userId);

    Profiles playerProfiles;
    std::vector<std::string> requestUserIds;
};

}  // namespace grix
