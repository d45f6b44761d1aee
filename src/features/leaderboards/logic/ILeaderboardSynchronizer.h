#pragma once

#include <memory>
#include <string>

#include "sdk/events/PlayerEventSender.h"

namespace grix {

class GameConfig;
struct ClaimLeaderboardRewardResponseDto;
struct GetLeaderboardStateResponseDto;
struct PvpLeaderboard;

/// The server side of the leaderboards of live events: pages, states and schedule rewards.
class ILeaderboardSynchronizer {
public:
    virtual ~ILeaderboardSynchronizer() = default;

    /// Answers with the page, which lives in the leaderboard cache of the player record.
    virtual void RequestLeaderboard(const std::string& leaderboardId,
                                    EventCallback<std::shared_ptr<PvpLeaderboard>> callback,
                                    const GameConfig& gameConfig) = 0;
    virtual void RequestLeaderboardState(const std::string& leaderboardId,
                                         EventCallback<GetLeaderboardStateResponseDto> callback) = 0;
    virtual void ClaimLeaderboardReward(const std::string& leaderboardId, const std::string& rewardScheduleId,
                                        EventCallback<ClaimLeaderboardRewardResponseDto> callback) = 0;
};

}  // namespace grix
