#pragma once

#include <optional>
#include <string>

#include "progress/ProgressRecord.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/Leaderboards.h"

namespace grix {

struct LeaderboardParticipantDetailsDto;

/// Remembers the schedule ends whose reward has been asked for in the background, so that each is asked for once.
struct AutoRequestLeaderboardStateCache {
    /// True at most once a run for each schedule, some time after its final position is due.
    bool ShouldBackgroundRequestLeaderboardToFetchLeaderboardReward(const UserProgressionData& root,
                                                                    const LeaderboardProgressionData* leaderboard);
    void Clear() { requested.clear(); }

private:
    OrderedSet<std::string> requested;
};

/// The player's standing on the leaderboards of live events, as the server last told it.
struct LeaderboardsProgressionData : ProgressRecord {
    OrderedMap<std::string, LeaderboardProgressionData> leaderboards;

    // Not saved.
    Leaderboards leaderboardsCache;
    AutoRequestLeaderboardStateCache autoRequestLeaderboardStateCache;

    void Describe(Archive& archive);
    void Reset() { *this = {}; }

    LeaderboardProgressionData* GetLeaderboardProgression(std::string_view id) { return leaderboards.Find(id); }
    const LeaderboardProgressionData* GetLeaderboardProgression(std::string_view id) const;

    /// Replaces the schedules and the period. Nothing happens without a state.
    void UpdateLeaderboard(std::string_view id, const LeaderboardPlayerStateDto* state, const GameConfig& gameConfig);
    /// From the answer to a completed encounter, by reward schedule id.
    void UpdateLeaderboards(const OrderedMap<std::string, LeaderboardParticipantDetailsDto>& participantDetails);
    void UpdateLeaderboardPositions(std::string_view id, std::string_view scheduleId, int64_t score, int64_t position,
                                    int64_t participants, std::optional<DateTime> lastUpdated);
    void UpdateMainLeaderboardPositions(std::string_view id, int64_t score, int64_t position, int64_t participants,
                                        std::optional<DateTime> lastUpdated);

    // -1 when unknown.
    int GetMainLeaderboardPosition(std::string_view id) const;
    int GetMainLeaderboardNumParticipants(std::string_view id) const;
    int GetVisibleLeaderboardPosition(std::string_view id) const { return GetMainLeaderboardPosition(id); }
    /// Counted from 1, or a dash.
    std::string GetVisibleDisplayPosition(std::string_view id) const;

    bool ShouldRefreshLeaderboard(std::string_view id, std::optional<TimeSpan> cacheDuration, DateTime clientNow) const;
    LeaderboardRewardState GetLeaderboardRewardState(std::string_view id, std::string_view scheduleId) const;
    LeaderboardRewardState GetMainLeaderboardRewardState(std::string_view id) const;

private:
    LeaderboardProgressionData* GetLeaderboardToUpdate(std::string_view id);
    const LeaderboardRewardScheduleData* GetMainSchedule(std::string_view id) const;
};

}  // namespace grix
