/*
 * Declares two interchangeable sources behind ILeaderboardSynchronizer, one asking the game's
 * services and one making its answers up. Both write pages into the cache of the
 * LeaderboardsProgressionData they are given, before calling back, so a switch from one to the
 * other keeps using the same pages.
 */
#pragma once

#include "base/Tracked.h"
#include "features/leaderboards/logic/ILeaderboardSynchronizer.h"

namespace grix {

class GameServices;
struct LeaderboardsProgressionData;
struct Universe;

/// Leaderboards from the server: pages through "GET_LEADERBOARD_2", states and reward claims through game events.
class LeaderboardSynchronizer : public ILeaderboardSynchronizer, public Tracked {
public:
    LeaderboardSynchronizer(GameServices& gameServices, LeaderboardsProgressionData& leaderboardsProgressionData,
                            const Universe& universe);

    // The config is needed again when the answer arrives, so the caller has to keep it alive until
    // then.
    void RequestLeaderboard(const std::string& leaderboardId, EventCallback<std::shared_ptr<PvpLeaderboard>> callback,
                            const GameConfig& gameConfig) override;
    void RequestLeaderboardState(const std::string& leaderboardId,
                                 EventCallback<GetLeaderboardStateResponseDto> callback) override;
    void ClaimLeaderboardReward(const std::string& leaderboardId, const std::string& rewardScheduleId,
                                EventCallback<ClaimLeaderboardRewardResponseDto> callback) override;

private:
    // None of these references is owned; what they refer to has to outlive the synchronizer.
    GameServices& gameServices;
    LeaderboardsProgressionData& leaderboardsProgressionData;
    const Universe& universe;
};

/// A local stand-in that answers at once with made-up pages and states; only a developer switches to it.
class MockLeaderboardSynchronizer : public ILeaderboardSynchronizer {
public:
    MockLeaderboardSynchronizer(LeaderboardsProgressionData& leaderboardsProgressionData, const Universe& universe);

    // The config is ignored here, and the callback runs before the method returns.
    void RequestLeaderboard(const std::string& leaderboardId, EventCallback<std::shared_ptr<PvpLeaderboard>> callback,
                            const GameConfig& gameConfig) override;
    void RequestLeaderboardState(const std::string& leaderboardId,
                                 EventCallback<GetLeaderboardStateResponseDto> callback) override;
    void ClaimLeaderboardReward(const std::string& leaderboardId, const std::string& rewardScheduleId,
                                EventCallback<ClaimLeaderboardRewardResponseDto> callback) override;

private:
    LeaderboardsProgressionData& leaderboardsProgressionData;
    const Universe& universe;
    // These three figures go unchanged into each made-up state: score 1000, rank 15 of 25
    // participants, for whatever leaderboard is asked.
    int score = 1000;
    int position = 15;
    int numParticipants = 25;
};

}  // namespace grix
