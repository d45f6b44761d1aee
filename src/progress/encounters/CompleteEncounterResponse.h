#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

struct RewardResult;

/// The treasure hunt's state after a battle, as the server answered it.
struct TreasureHuntResponse {
    std::string treasureHuntProgressId;
    int tier = 0;
    int highestTier = 0;
    int highScore = 0;
    int numConsecutiveLosses = 0;
};

/// The player's standing in one leaderboard after a battle.
struct LeaderboardResponse {
    std::string leaderboardId;
    int64_t score = 0;
    int64_t position = 0;
};

/// What a completed encounter gave, for the post-game screens.
struct CompleteEncounterResponse {
    CompleteEncounterResponse() = default;
    CompleteEncounterResponse(std::shared_ptr<RewardResult> rewardResult,
                              std::optional<TreasureHuntResponse> treasureHunt,
                              std::optional<std::vector<LeaderboardResponse>> leaderboards, bool wasOutOfTime)
        : wasOutOfTime(wasOutOfTime),
          rewardResult(std::move(rewardResult)),
          treasureHunt(std::move(treasureHunt)),
          leaderboards(std::move(leaderboards)) {}

    /// Null for an absent id, no list or no match.
    const LeaderboardResponse* GetLeaderboard(std::string_view leaderboardId) const {
        if (leaderboardId.empty() || !leaderboards) {
            return nullptr;
        }
        for (const LeaderboardResponse& leaderboard : *leaderboards) {
            if (leaderboard.leaderboardId == leaderboardId) {
                return &leaderboard;
            }
        }
        return nullptr;
    }

    bool wasOutOfTime = false;
    /// Null after a defeat or an error.
    std::shared_ptr<RewardResult> rewardResult;
    std::optional<TreasureHuntResponse> treasureHunt;
    std::optional<std::vector<LeaderboardResponse>> leaderboards;
};

}  // namespace grix
