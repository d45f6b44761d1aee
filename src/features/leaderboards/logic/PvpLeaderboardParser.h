#pragma once

#include <cstdint>
#include <string>

namespace grix {

class GameConfig;
class GameServices;
struct PvpLeaderboard;
struct PvpLeaderboardDto;
struct PvpLeaderboardPlayer;
struct PvpLeaderboardPlayerDto;
struct Universe;

/// Fills a leaderboard page from the server's message, in place, so that screens may keep its lists.
namespace PvpLeaderboardParser {

/// `defaultPosition` stands for the player's rank when the message has none.
void UpdateLeaderboard(PvpLeaderboard& leaderboard, const PvpLeaderboardDto& message, GameServices& gameServices,
                       const Universe& universe, int64_t defaultPosition, const GameConfig& gameConfig);
/// The same, for a known logged-in user id.
void UpdateLeaderboard(PvpLeaderboard& leaderboard, const PvpLeaderboardDto& message, const std::string& myUserId,
                       const Universe& universe, int64_t defaultPosition, const GameConfig& gameConfig);
/// The player's own row when the ids are equal, letter case included.
PvpLeaderboardPlayer ToPvpLeaderboardPlayer(const PvpLeaderboardPlayerDto& row, const std::string& myUserId,
                                            const Universe& universe);

/// A made-up row for the developers' and offline leaderboards; the player's own when the seed is its position.
PvpLeaderboardPlayer FakePlayer(int seed, int64_t playerPosition, const Universe& universe);

}  // namespace PvpLeaderboardParser

}  // namespace grix
