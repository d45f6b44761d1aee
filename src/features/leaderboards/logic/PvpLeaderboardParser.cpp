/*
 * Converts leaderboard messages into the rows and lists that the game keeps, and makes up rows for
 * leaderboards without a server. UpdateLeaderboard empties the given page and refills it, sending
 * each row through ToPvpLeaderboardPlayer, which marks the player's own row and resolves its
 * avatar. FakePlayer builds the same kind of row from a seed alone, so equal arguments give equal
 * names, ratings and positions.
 */
#include "features/leaderboards/logic/PvpLeaderboardParser.h"

#include <fmt/format.h>

#include "content/catalogue/Universe.h"
#include "messages/state/LeaderboardDtos.h"
#include "messages/state/PvpStateDto.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix::PvpLeaderboardParser {

void UpdateLeaderboard(PvpLeaderboard& leaderboard, const PvpLeaderboardDto& message, GameServices& gameServices,
                       const Universe& universe, int64_t defaultPosition, const GameConfig& gameConfig) {
    UpdateLeaderboard(leaderboard, message, gameServices.GetLoginUser().userId, universe, defaultPosition, gameConfig);
}

void UpdateLeaderboard(PvpLeaderboard& leaderboard, const PvpLeaderboardDto& message, const std::string& myUserId,
                       const Universe& universe, int64_t defaultPosition, const GameConfig& gameConfig) {
    // Emptied first because the loops below only append; without this a second answer would add
    // its rows behind the old ones.
    leaderboard.Reset();
    // The default replaces only an absent rank. A rank of 0 is present and is kept as 0.
    leaderboard.heroPosition = message.myRank.value_or(defaultPosition);
    leaderboard.heroPoints = message.myPoints;
    leaderboard.numParticipants = message.numParticipants;
    for (const PvpLeaderboardPlayerDto& row : message.topPlayersLocalGroup) {
        leaderboard.topPlayersLocalGroup.push_back(ToPvpLeaderboardPlayer(row, myUserId, universe));
    }
    for (const PvpLeaderboardPlayerDto& row : message.topPlayersTopGroup) {
        leaderboard.topPlayersTopGroup.push_back(ToPvpLeaderboardPlayer(row, myUserId, universe));
    }
    for (const PvpLeaderboardPlayerDto& row : message.local) {
        leaderboard.localPlayers.push_back(ToPvpLeaderboardPlayer(row, myUserId, universe));
    }
    for (const PvpOpponentDto& opponent : message.topPlayersOpponentData) {
        // Opponents without a lineup are left out, so this list can be shorter than the message's
        // and its indexes need not match it.
        if (opponent.lineup) {
            leaderboard.topPlayersOpponentData.push_back(ResponseDtoTranslator::GetPvpOpponent(opponent, gameConfig));
        }
    }
}

PvpLeaderboardPlayer ToPvpLeaderboardPlayer(const PvpLeaderboardPlayerDto& row, const std::string& myUserId,
                                            const Universe& universe) {
    // Also passed to the avatar lookup below, so the flag and the avatar always agree on whose row
    // it is.
    const bool isPlayer = row.userId == myUserId;
    return {
        .userId = row.userId,
        .displayName = row.displayName,
        .pvpTitleId = row.pvpTitleId,
        .rating = row.rating,
        .position = row.position,
        .isPlayer = isPlayer,
        .avatarId = row.avatarId,
        .avatar = universe.GetAvatarEntry(row.avatarId, isPlayer),
    };
}

PvpLeaderboardPlayer FakePlayer(int seed, int64_t playerPosition, const Universe& universe) {
    const bool isPlayer = seed == playerPosition;
    // Ten avatar ids repeat: seeds 2 and 402 both give "avatar2".
    const std::string avatarId = fmt::format("avatar{}", seed % 10);
    // The position is the zero-based seed while the name counts from one, and the rating drops by
    // 10 a place: seed 0 is "Fake player 1" with 1000, seed 9 is "Fake player 10" with 910.
    return {
        .userId = "",
        .displayName = fmt::format("Fake player {}", seed + 1),
        .pvpTitleId = "",
        .rating = 1000 - 10 * seed,
        .position = seed,
        .isPlayer = isPlayer,
        .avatarId = avatarId,
        .avatar = universe.GetAvatarEntry(avatarId, isPlayer),
    };
}

}  // namespace grix::PvpLeaderboardParser
