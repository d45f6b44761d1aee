#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/pvp/PvpOpponentProgressionData.h"

namespace grix {

struct AvatarEntry;

/// The place of a player who holds none on a board (places count from 0).
constexpr int64_t kUnrankedPosition = 2147483647;

/// One row of a leaderboard.
struct PvpLeaderboardPlayer {
    std::string userId;
    std::string displayName;
    std::string pvpTitleId;
    /// The row's score.
    int rating = 0;
    int64_t position = 0;
    /// The row is this player's own.
    bool isPlayer = false;
    std::string avatarId;
    const AvatarEntry* avatar = nullptr;
};

/// A fetched page of the arena's leaderboard or of a live event's. It is refilled in place, so screens may keep it.
struct PvpLeaderboard {
    int heroPoints = 0;
    int64_t heroPosition = 0;
    int64_t numParticipants = 0;
    std::vector<PvpLeaderboardPlayer> topPlayersLocalGroup;
    /// The rows around the player.
    std::vector<PvpLeaderboardPlayer> localPlayers;
    std::vector<PvpLeaderboardPlayer> topPlayersTopGroup;
    std::vector<PvpOpponentProgressionData> topPlayersOpponentData;

    void Reset() { *this = {}; }
};

}  // namespace grix
