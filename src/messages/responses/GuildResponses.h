#pragma once

#include <optional>
#include <vector>

#include "messages/common/CooldownStateDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/state/GuildBossDtos.h"
#include "messages/state/GuildChallengeDto.h"
#include "messages/state/GuildStateDto.h"
#include "messages/state/LeaderboardDtos.h"

namespace grix {

class Archive;

/// The answer to "CREATE_GUILD_2", "GET_GUILD_STATE_2" and "JOIN_GUILD_2".
struct GetGuildStateResponseDto {
    std::optional<GuildStateDto> guild;
    std::optional<HeroGuildStateDto> heroGuildState;
    std::optional<GuildEventsStateDto> guildEventsState;

    void Describe(Archive& archive);
};

/// The answer to "GET_HERO_GUILD_STATE".
struct GetHeroGuildStateResponseDto {
    std::optional<HeroGuildStateDto> heroGuildState;

    void Describe(Archive& archive);
};

/// The answer to "VIEW_GUILD_2".
struct ViewGuildResponseDto {
    std::optional<GuildStateDto> guild;

    void Describe(Archive& archive);
};

/// The answer to "LIST_GUILDS_2".
struct ListGuildsResponseDto {
    std::vector<GuildSearchResultDto> guilds;
    bool fallbackResults = false;

    void Describe(Archive& archive);
};

/// The answer to "KICK_GUILD_MEMBER_2".
struct KickGuildMemberResponseDto {
    std::optional<GuildEventsStateDto> guildEventsState;

    void Describe(Archive& archive);
};

/// The answer to "SEND_GUILD_CHAT_MESSAGE_2" and "SEND_GUILD_CHALLENGE_CHAT_MESSAGE".
struct SendGuildChatMessageResponseDto {
    std::optional<GuildEventsStateDto> guildEventsState;

    void Describe(Archive& archive);
};

/// The answer to "SET_GUILD_BULLETIN".
struct SetGuildBulletinResponseDto {
    std::optional<GuildEventsStateDto> guildEventsState;

    void Describe(Archive& archive);
};

/// The answer to "USE_GUILD_BOSS_BOMB".
struct UseGuildBossBombResponseDto {
    int damageDealt = 0;
    std::optional<CooldownStateDto> bombCooldown;

    void Describe(Archive& archive);
};

/// The answer to "GET_GUILD_SEASON_LEADERBOARD_2".
struct GetGuildSeasonLeaderboardResponseDto {
    std::optional<GuildSeasonLeaderboardDto> leaderboard;
    std::optional<GuildSeasonDto> season;
    std::vector<GuildBossSeasonRewardDto> seasonRewards;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_GUILD_BOSS_REWARD_3".
struct ClaimGuildBossRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_GUILD_BOSS_SEASON_END_REWARD".
struct ClaimGuildBossSeasonEndRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "GET_GUILD_CHALLENGE_GUILD_STATE".
struct GetGuildChallengeGuildStateResponseDto {
    std::optional<GuildChallengeGameModeDto> challengeGameMode;

    void Describe(Archive& archive);
};

/// The answer to "GET_GUILD_CHALLENGE_STATE".
struct GetGuildChallengeStateResponseDto {
    std::optional<GuildChallengeDto> guildChallenge;

    void Describe(Archive& archive);
};

/// The answer to "TEAM_CHALLENGE_START_BATTLE_PHASE".
struct StartBattlePhaseResponseDto {
    std::optional<GuildChallengeDto> guildChallenge;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_CHALLENGE_END_REWARD".
struct ClaimTeamChallengeEndRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;
    std::optional<RewardResultDto> duelWinRewardResult;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_GUILD_REWARD_FROM_GUILD" and "CLAIM_REWARD".
struct ClaimRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;
    std::vector<GuildChallengeProgressionRewardDto> rewards;

    void Describe(Archive& archive);
};

}  // namespace grix
