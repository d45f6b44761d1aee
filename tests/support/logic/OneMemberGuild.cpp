/*
 * Puts a player in a guild without a server, by building the answer to a guild state request and
 * passing it to the guild progression. Both functions fill in the same parts; they differ in the
 * boss's season, the chest's score and how they reach the player.
 */
#include "support/logic/OneMemberGuild.h"

#include <string>

#include "features/guild/logic/GuildProgression.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildBossDtos.h"
#include "progression/UserProgression.h"
#include "support/logic/TestProgression.h"

namespace grix {

void JoinOneMemberGuild(TestProgression& progression, const std::string& guildId) {
    GetGuildStateResponseDto answer;
    GuildStateDto& guild = answer.guild.emplace();
    guild.guildId = guildId;
    guild.guildSettings.emplace();
    guild.donations.emplace();
    // The member has the id of the logged-in user, which makes the guild's one member the player.
    guild.members = {GuildMemberDto{.userId = progression.services.services->GetLoginUser().userId,
                                    .role = "MEMBER",
                                    .lastActivityOn = "1900000000000"}};
    guild.challengeGameMode.emplace().rewards.emplace_back();
    // The mode is present but has no season filled in.
    guild.guildBossGameMode.emplace();
    progression.progression->guildProgression->SetGuildState(answer, false);
}

void JoinGuildInItsFirstSeason(UserProgression& player, int chestScore, DateTime seasonStart) {
    // The answer carries times as text in Unix milliseconds.
    const auto ms = [](DateTime time) { return std::to_string(time.ToUnixMilliseconds()); };
    GetGuildStateResponseDto answer;
    GuildStateDto& guild = answer.guild.emplace();
    guild.guildId = "guild-own";
    guild.guildSettings.emplace();
    guild.donations.emplace();
    guild.members = {GuildMemberDto{.userId = player.clientApi.GetLoginUser().userId, .role = "MEMBER"}};
    guild.challengeGameMode.emplace().rewards.emplace_back().scoreNeeded = chestScore;
    // A start 1,000 seconds into Unix time gives "1000000", and the end, 14 days or 1,209,600
    // seconds later, "1210600000".
    guild.guildBossGameMode.emplace().season = GuildSeasonDto{
        .season = 1, .seasonStartedOn = ms(seasonStart), .seasonEndsOn = ms(seasonStart + TimeSpan::FromDays(14))};
    player.guildProgression->SetGuildState(answer, false);
}

}  // namespace grix
