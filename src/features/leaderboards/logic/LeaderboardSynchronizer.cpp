/*
 * Carries leaderboard requests to the game's services, or answers them locally in the mock. Page
 * requests are turned into a PvpLeaderboard here: the cached page object is fetched or created,
 * refilled in place, and handed to the callback, so the cache and the receiver share one object.
 * State requests and claims are forwarded with their callback untouched, and their answers are
 * stored by the caller. The mock answers pages and states before the call returns, so a caller
 * must finish its own bookkeeping before calling.
 */
#include "features/leaderboards/logic/LeaderboardSynchronizer.h"

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "core/time/TimeManager.h"
#include "features/leaderboards/logic/PvpLeaderboardParser.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/LeaderboardDtos.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/events/GameEventService.h"

namespace grix {

LeaderboardSynchronizer::LeaderboardSynchronizer(GameServices& gameServices,
                                                 LeaderboardsProgressionData& leaderboardsProgressionData,
                                                 const Universe& universe)
    : gameServices(gameServices), leaderboardsProgressionData(leaderboardsProgressionData), universe(universe) {}

void LeaderboardSynchronizer::RequestLeaderboard(const std::string& leaderboardId,
                                                 EventCallback<std::shared_ptr<PvpLeaderboard>> callback,
                                                 const GameConfig& gameConfig) {
    // gameConfig is captured by reference and used only when the answer arrives, so it has to
    // outlive the request.
    gameServices.playerEventService.GetLeaderboard(
        leaderboardId, Bind(this, [this, leaderboardId, callback = std::move(callback), &gameConfig](
                                      std::optional<GetLeaderboardResponseDto> answer, MaybeError error) {
            // Leaves before the cache is touched: an error neither creates a page nor empties one
            // that is already shown.
            if (error) {
                callback(std::nullopt, std::move(error));
                return;
            }
            // The client time goes in because the caller ages pages by the client clock; a server
            // time here would skew that comparison.
            std::shared_ptr<PvpLeaderboard> page = leaderboardsProgressionData.leaderboardsCache.GetOrCreateLeaderboard(
                leaderboardId, TimeManager::CurrentClientTimeUtc());
            if (answer && answer->leaderboard) {
                PvpLeaderboardParser::UpdateLeaderboard(*page, *answer->leaderboard, gameServices, universe, -1,
                                                        gameConfig);
            } else {
                // A page answer without its leaderboard reads as an empty page.
                page->Reset();
                // Set after Reset so that it is the final value. It equals the default handed to
                // the parser above, so a missing leaderboard and a missing rank give the same
                // position.
                page->heroPosition = -1;
            }
            callback(page, std::nullopt);
        }));
}

void LeaderboardSynchronizer::RequestLeaderboardState(const std::string& leaderboardId,
                                                      EventCallback<GetLeaderboardStateResponseDto> callback) {
    gameServices.gameEventService.GetLeaderboardState(leaderboardId, std::move(callback));
}

void LeaderboardSynchronizer::ClaimLeaderboardReward(const std::string& leaderboardId,
                                                     const std::string& rewardScheduleId,
                                                     EventCallback<ClaimLeaderboardRewardResponseDto> callback) {
    gameServices.gameEventService.ClaimLeaderboardReward(leaderboardId, rewardScheduleId, std::move(callback));
}

// The local stand-in.

namespace {

// Zero-based, and compared with the seeds below to find the player's own row. It has to stay
// within 400 to 404, or the local list would hold no own row.
constexpr int64_t kFakePlayerPosition = 402;

}  // namespace

MockLeaderboardSynchronizer::MockLeaderboardSynchronizer(LeaderboardsProgressionData& leaderboardsProgressionData,
                                                         const Universe& universe)
    : leaderboardsProgressionData(leaderboardsProgressionData), universe(universe) {}

void MockLeaderboardSynchronizer::RequestLeaderboard(const std::string& leaderboardId,
                                                     EventCallback<std::shared_ptr<PvpLeaderboard>> callback,
                                                     const GameConfig& /*gameConfig*/) {
    std::shared_ptr<PvpLeaderboard> page = leaderboardsProgressionData.leaderboardsCache.GetOrCreateLeaderboard(
        leaderboardId, TimeManager::CurrentClientTimeUtc());
    page->Reset();
    page->heroPosition = kFakePlayerPosition;
    // Seeds 0 to 9 never equal 402, so none of these rows is marked as the player's.
    for (int seed = 0; seed < 10; ++seed) {
        page->topPlayersLocalGroup.push_back(PvpLeaderboardParser::FakePlayer(seed, kFakePlayerPosition, universe));
    }
    // Five neighbours with the player in the middle: seed 402 becomes the own row, with two rows
    // before it and two after.
    for (int seed = 400; seed <= 404; ++seed) {
        page->localPlayers.push_back(PvpLeaderboardParser::FakePlayer(seed, kFakePlayerPosition, universe));
    }
    // The position -1 matches no seed, so this group has no own row whatever the player's position
    // is.
    for (int seed = 0; seed < 10; ++seed) {
        page->topPlayersTopGroup.push_back(PvpLeaderboardParser::FakePlayer(seed, -1, universe));
    }
    callback(page, std::nullopt);
}

void MockLeaderboardSynchronizer::RequestLeaderboardState(const std::string& leaderboardId,
                                                          EventCallback<GetLeaderboardStateResponseDto> callback) {
    GetLeaderboardStateResponseDto answer;
    // A reference into the answer, like the schedule below, so both must be filled before the
    // answer is moved into the callback.
    LeaderboardPlayerStateDto& state = answer.leaderboard.emplace();
    state.leaderboardId = leaderboardId;
    LeaderboardRewardScheduleDto& schedule = state.rewardSchedules.emplace_back();
    schedule.numParticipants = numParticipants;
    schedule.rank = position;
    schedule.score = score;
    schedule.mainSchedule = true;
    callback(std::move(answer), std::nullopt);
}

void MockLeaderboardSynchronizer::ClaimLeaderboardReward(
    const std::string& /*leaderboardId*/, const std::string& /*rewardScheduleId*/,
    EventCallback<ClaimLeaderboardRewardResponseDto> /*callback*/) {}

}  // namespace grix
