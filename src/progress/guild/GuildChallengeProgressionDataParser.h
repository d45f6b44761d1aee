#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Maybe.h"
#include "base/OrderedMap.h"
#include "progress/guild/GuildChallengeProgressionData.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct GuildChallengeActiveEncounterDto;
struct GuildChallengeBoutDto;
struct GuildChallengeDto;
struct GuildChallengeEncounterDto;
struct GuildChallengeEncounterMostDamageDto;
struct GuildChallengeOpponentDto;
struct GuildChallengeTeamDto;
struct GuildChallengeTeamMemberDto;
struct GuildChallengeWipeDto;
struct LongPollingChannelDto;
struct ParticipationDto;

/// Turns the server's guild-challenge message into the challenge record. Decides which team is the player's, fills
/// placeholders for the line-ups that the server still hides, scales the defensive fortification to the team size
/// and links attackers and hardest hitters to their bouts in the other team. Stateless; broken input (a phase time
/// that is missing or no number, no encounter time-out, an unknown defensive fortification) throws.
namespace GuildChallengeProgressionDataParser {

inline constexpr const char* kPosterBlueprintId = "ui_gms_poster_guild_challenge";
inline constexpr const char* kStartedPopupPromotionalAssetId = "guildchallenge_started_popup";

/// Null, with a logged error, when the own team cannot be told or either team has no bouts; null without a log
/// for no message or content without guild challenges. The record is loaded and initialised.
std::shared_ptr<GuildChallengeProgressionData> GetGuildChallenge(
    const std::string& liveEventId, std::optional<DateTime> liveEventEndsOn,
    Maybe<const GuildChallengeDto> guildChallengeDto, const OrderedMap<std::string, std::string>* clientPropertiesDto,
    const GameConfig& gameConfig, UserProgressionData& userProgressionData, const std::string& myUserId);

bool FindOwnTeam(const GuildChallengeDto& guildChallengeDto, const GuildChallengeTeamDto*& ownTeam,
                 const GuildChallengeTeamDto*& opponentTeam, std::string& ownTeamString,
                 std::string& opponentTeamString);
/// None for no message.
std::optional<GuildChallengeTeamData> GetGuildChallengeTeam(Maybe<const GuildChallengeTeamDto> guildTeamDto,
                                                            const GameConfig& gameConfig, bool isOwnTeam,
                                                            const std::string& defensiveFortificationConfigId,
                                                            const std::string& offensiveFortificationConfigId,
                                                            const std::string& teamString);

std::shared_ptr<LongPollingChannelData> GetLongPollingChannelData(Maybe<const LongPollingChannelDto> dto);
GuildChallengeResult GetGuildChallengeResult(const std::string& winner, const std::string& myTeam);
/// Clamps a current count above the maximum, with a logged error.
std::optional<Participation> GetParticipation(Maybe<const ParticipationDto> participationDto);
GuildChallengeWipeData ParseGuildChallengeWipeData(const GuildChallengeWipeDto& dto);
GuildChallengeTeamMemberData GetTeamMember(const GuildChallengeTeamMemberDto& teamMemberDto);

std::vector<std::shared_ptr<GuildChallengeBoutData>> GetGuildChallengeBouts(
    const std::vector<GuildChallengeBoutDto>& bouts, const GameConfig& gameConfig, bool isOwnTeam);
std::shared_ptr<GuildChallengeBoutData> GetGuildChallengeBout(Maybe<const GuildChallengeBoutDto> guildChallengeBoutDto,
                                                              const GameConfig& gameConfig, bool isOwnTeam);
std::optional<GuildChallengeOpponentData> GetGuildChallengeOpponent(Maybe<const GuildChallengeOpponentDto> opponent,
                                                                    bool isOwnTeam, const GameConfig& gameConfig);

std::vector<std::shared_ptr<GuildChallengeEncounterData>> GetGuildChallengeEncounters(
    const std::vector<GuildChallengeEncounterDto>& encounters, const GameConfig& gameConfig);
/// A line-up that the server hides (no hit points, no unit list) becomes four blank units with 1 hit point.
std::shared_ptr<GuildChallengeEncounterData> GetGuildChallengeEncounter(
    Maybe<const GuildChallengeEncounterDto> encounterDto, const GameConfig& gameConfig);
/// None when no battle is under way.
std::optional<GuildChallengeActiveEncounterData> GetActiveEncounter(
    Maybe<const GuildChallengeActiveEncounterDto> activeEncounterDto, const GameConfig& gameConfig);
std::optional<GuildChallengeEncounterMostDamageData> GetMostDamage(
    Maybe<const GuildChallengeEncounterMostDamageDto> dto, const GameConfig& gameConfig);

void UpdateSocialUserOnEncounters(GuildChallengeTeamData& teamData, const GuildChallengeTeamData& opposingTeam);
void UpdateActiveEncounter(GuildChallengeEncounterData& encounterData, const GuildChallengeTeamData& opposingTeam);
void UpdateMostDamageLineup(GuildChallengeEncounterData& encounterData, const GuildChallengeTeamData& opposingTeam);
/// The first bout whose defender is that user, or null.
GuildChallengeBoutData* FindBoutForUserId(const std::string& userId, const GuildChallengeTeamData& sourceTeam);

}  // namespace GuildChallengeProgressionDataParser

}  // namespace grix
