/*
 * Caches leaderboard pages by id, each with its fetch time and a flag for a request under way.
 * CanRequestLeaderboard reads both; filling a page through GetOrCreateLeaderboard renews the time
 * but leaves the flag, so the caller has to reset it with SetWaitingForLeaderboard.
 */
#include "progress/leaderboards/Leaderboards.h"

#include "progress/leaderboards/PvpLeaderboard.h"

namespace grix {

bool LeaderboardData::NeedsRefresh(std::optional<TimeSpan> cacheDuration, DateTime clientNow) const {
    return !cacheDuration || !lastUpdated || *lastUpdated + *cacheDuration < clientNow;
}

bool LeaderboardData::CanRequestLeaderboard(std::optional<TimeSpan> cacheDuration, DateTime clientNow) const {
    return !isWaitingForRequestedData && NeedsRefresh(cacheDuration, clientNow);
}

std::shared_ptr<PvpLeaderboard> Leaderboards::GetLeaderboard(std::string_view id) const {
    return leaderboards.GetOr(id).leaderboard;
}

std::shared_ptr<PvpLeaderboard> Leaderboards::GetOrCreateLeaderboard(std::string_view id, DateTime clientNow) {
    LeaderboardData& data = GetOrCreateLeaderboardData(id);
    // An existing page is reused, so holders of the earlier pointer see the new contents too.
    if (data.leaderboard == nullptr) {
        data.leaderboard = std::make_shared<PvpLeaderboard>();
    }
    data.lastUpdated = clientNow;
    return data.leaderboard;
}

bool Leaderboards::CanRequestLeaderboard(std::string_view id, std::optional<TimeSpan> cacheDuration,
                                         DateTime clientNow) const {
    // An unknown id reads as a blank entry, which was never updated and waits for nothing, so it
    // can be requested.
    return leaderboards.GetOr(id).CanRequestLeaderboard(cacheDuration, clientNow);
}

void Leaderboards::SetWaitingForLeaderboard(std::string_view id, bool waiting) {
    GetOrCreateLeaderboardData(id).isWaitingForRequestedData = waiting;
}

void Leaderboards::SetNeedsRefresh(std::string_view id) {
    if (LeaderboardData* data = GetLeaderboardData(id)) {
        data->SetNeedsRefresh();
    }
}

}  // namespace grix
