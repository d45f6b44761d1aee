#pragma once

#include <optional>
#include <string>
#include <vector>

#include "progress/guild/GuildMember.h"
#include "progress/guildboss/GuildBossProgressionData.h"

namespace grix {

class GameConfig;
struct GuildBossBattleContributionDto;
struct GuildBossBuffDataDto;
struct GuildBossEncounterDto;
struct GuildBossSetDto;
struct GuildBossTierDto;
struct GuildSeasonDto;
struct GuildSeasonResultsDto;
struct SocialPlayerDto;

/// Turns the guild-boss parts of the server's guild messages into records, and member roles and social users into
/// their wire forms.
namespace GuildProgressionParser {

std::vector<GuildBossTier> GetGuildBossTiers(const std::vector<GuildBossTierDto>& tiers, const GameConfig& gameConfig);
GuildBossTier GetGuildBossTier(const GuildBossTierDto& tier, const GameConfig& gameConfig);
std::vector<GuildBossSetConfig> GetGuildBossSets(const std::vector<GuildBossSetDto>& sets,
                                                 const GameConfig& gameConfig);
/// A reward that the content cannot resolve becomes an empty one, with a synchronisation warning.
GuildBossSetConfig GetGuildBossSet(const GuildBossSetDto& set, const GameConfig& gameConfig);
std::optional<GuildSeason> GetCurrentGuildBossSeasons(const std::optional<GuildSeasonDto>& season);
/// From the first entry only; none for an empty list.
std::optional<SimpleGuildSeasonResults> GetGuildBossSeasonsResults(const std::vector<GuildSeasonResultsDto>& results);
GuildBossEncounterProgressionData GetGuildBossEncounter(const GuildBossEncounterDto& encounter,
                                                        const GameConfig& gameConfig);
BuffConfigData GetGuildBossBuffData(const std::optional<GuildBossBuffDataDto>& buffData);
/// Leaves out the contributions without a start time.
std::vector<GuildBossBattleContribution> ToGuildBossBattleContributions(
    const std::vector<GuildBossBattleContributionDto>& contributions);
std::optional<GuildBossBattleContribution> GetGuildBossBattleContribution(
    const GuildBossBattleContributionDto& contribution);

/// "LEADER" and "OFFICER", exactly; anything else is a member.
GuildMemberRole GetMemberRole(std::string_view role);
/// Empty for a value that is no role.
std::string GetMemberRoleString(GuildMemberRole role);
SocialPlayerDto GetSocialPlayer(const SocialUser& socialUser);

}  // namespace GuildProgressionParser
}  // namespace grix
