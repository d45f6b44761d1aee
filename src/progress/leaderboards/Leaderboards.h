#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/OrderedMap.h"

namespace grix {

struct PvpLeaderboard;

struct LeaderboardData {
    /// Null until the first answer.
    std::shared_ptr<PvpLeaderboard> leaderboard;
    /// Client time.
    std::optional<DateTime> lastUpdated;
    bool isWaitingForRequestedData = false;

    bool NeedsRefresh(std::optional<TimeSpan> cacheDuration, DateTime clientNow) const;
    bool CanRequestLeaderboard(std::optional<TimeSpan> cacheDuration, DateTime clientNow) const;
    void SetNeedsRefresh() { lastUpdated.reset(); }
};

/// The leaderboard pages fetched during this run, kept so that screens do not ask the server again and again.
struct Leaderboards {
    Event<const std::string&, const std::shared_ptr<PvpLeaderboard>&> onGetLeaderboard;

    LeaderboardData* GetLeaderboardData(std::string_view id) { return leaderboards.Find(id); }
    LeaderboardData& GetOrCreateLeaderboardData(std::string_view id) { return leaderboards[id]; }
    std::shared_ptr<PvpLeaderboard> GetLeaderboard(std::string_view id) const;
    /// The page for the caller to fill. It counts as fresh from now on.
    std::shared_ptr<PvpLeaderboard> GetOrCreateLeaderboard(std::string_view id, DateTime clientNow);
    bool CanRequestLeaderboard(std::string_view id, std::optional<TimeSpan> cacheDuration, DateTime clientNow) const;
    void SetWaitingForLeaderboard(std::string_view id, bool waiting);
    void SetNeedsRefresh(std::string_view id);
    void Clear() { leaderboards.clear(); }

private:
    OrderedMap<std::string, LeaderboardData> leaderboards;
};

}  // namespace grix
