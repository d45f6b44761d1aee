#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grix {

struct AvatarEntry;
struct PvpTrophy;

/// One row of the arena season's trophy leaderboard.
struct PvpTrophyLeaderboardPlayer {
    std::string userId;
    std::string displayName;
    std::string titleId;
    int trophyScore = 0;
    int64_t position = 0;
    /// The row is the logged-in player.
    bool isPlayer = false;
    std::string avatarId;
    const AvatarEntry* avatar = nullptr;
    std::vector<const PvpTrophy*> trophies;
};

/// A fetched page of the trophy leaderboard. It is refilled in place, so screens may keep its lists.
struct PvpTrophyLeaderboard {
    int64_t heroPosition = 0;
    std::vector<PvpTrophyLeaderboardPlayer> topPlayers;
    std::vector<PvpTrophyLeaderboardPlayer> localPlayers;

    void Reset() {
        heroPosition = 0;
        topPlayers.clear();
        localPlayers.clear();
    }
};

}  // namespace grix
