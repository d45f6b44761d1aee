/*
 * Caches player profiles by user id and collects the ids that still have to be fetched. An id is
 * unknown, requested (an entry without a value) or filled. FindOrRequestProfile moves it from the
 * first state to the second, GetMissingPlayerProfiles hands over the collected ids, and
 * AddProfiles fills the entries and refreshes the live events that show them.
 */
#include "progress/account/PlayerProfileProgressionData.h"

#include <fmt/format.h>

#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"

namespace grix {

const PlayerInfoDto* PlayerProfileProgressionData::FindProfile(std::string_view userId) const {
    const std::optional<PlayerInfoDto>* profile = playerProfiles.Find(userId);
    // Null covers both an unknown id and one still waiting for its profile. The pointer leads into
    // playerProfiles, so do not keep it across a change to the map.
    return profile != nullptr && *profile ? &**profile : nullptr;
}

const PlayerInfoDto* PlayerProfileProgressionData::FindOrRequestProfile(const std::string& userId) {
    if (!playerProfiles.contains(userId)) {
        // The empty entry marks the id as requested: ten lookups of one unknown id queue it once.
        playerProfiles.insert_or_assign(userId, std::nullopt);
        requestUserIds.push_back(userId);
        return nullptr;
    }
    return FindProfile(userId);
}

std::string PlayerProfileProgressionData::GetDisplayName(const std::string& userId, const std::string& fallback) {
    if (userId.empty()) {
        return fallback;
    }
    const PlayerInfoDto* profile = FindOrRequestProfile(userId);
    // A profile with an empty name also gives the fallback.
    return profile != nullptr && !profile->displayName.empty() ? profile->displayName : fallback;
}

std::string PlayerProfileProgressionData::GetLevel(const std::string& userId) {
    const PlayerInfoDto* profile = userId.empty() ? nullptr : FindOrRequestProfile(userId);
    return profile != nullptr ? fmt::format("{}", profile->level) : std::string();
}

bool PlayerProfileProgressionData::HasProfile(std::string_view userId) const {
    return FindProfile(userId) != nullptr;
}

void PlayerProfileProgressionData::UpdateAvatar(std::string_view userId, std::string& avatarId) const {
    // Only looks, so an unknown id is not queued, and avatarId keeps its value.
    if (const PlayerInfoDto* profile = FindProfile(userId)) {
        avatarId = profile->avatar;
    }
}

void PlayerProfileProgressionData::AddProfile(std::string_view userId, Maybe<const PlayerInfoDto> playerInfoDto) {
    if (playerInfoDto == nullptr) {
        // Leaves a requested id waiting; it is not queued again.
        return;
    }
    playerProfiles.insert_or_assign(userId, *playerInfoDto);
}

void PlayerProfileProgressionData::AddProfiles(const OrderedMap<std::string, PlayerInfoDto>& profiles) {
    for (const auto& [userId, profile] : profiles) {
        AddProfile(userId, profile);
    }
    // Runs after the loop, so the challenges refresh once, with the whole batch in place.
    RefreshAllPlayerProfiles();
    OnPlayerProfilesUpdated();
}

void PlayerProfileProgressionData::UpdateNameAndAvatar(std::string_view userId, const std::string& displayName,
                                                       const std::string& avatarId) {
    std::optional<PlayerInfoDto>* profile = playerProfiles.Find(userId);
    // A requested entry stays empty, since a name and an avatar alone do not make a profile.
    if (profile == nullptr || !*profile) {
        return;
    }
    (*profile)->displayName = displayName;
    (*profile)->avatar = avatarId;
}

void PlayerProfileProgressionData::RefreshAllPlayerProfiles() {
    // Root() requires an attached record, and a detached one has no live events to refresh.
    if (!IsAttached()) {
        return;
    }
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : Root().liveEvents.liveEvents) {
        if (liveEvent == nullptr) {
            continue;
        }
        if (liveEvent->guildChallenge != nullptr) {
            liveEvent->guildChallenge->RefreshPlayerProfiles();
        }
        if (liveEvent->heroChallenge != nullptr) {
            liveEvent->heroChallenge->RefreshDisplayNames();
        }
    }
}

std::vector<std::string> PlayerProfileProgressionData::GetMissingPlayerProfiles() {
    // Empties the queue while handing it over, so a second call returns nothing until another
    // unknown id is looked up.
    return std::exchange(requestUserIds, {});
}

}  // namespace grix
