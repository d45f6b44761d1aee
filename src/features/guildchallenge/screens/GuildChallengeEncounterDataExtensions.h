/*
 * Declares free functions that build the match for an opponent's challenge line-up and read its
 * team power or hero stats. All three take the same inputs, but GetMatch expects the progression
 * data first and the encounter data second, while the other two expect them the other way round.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "progress/hero/HeroStats.h"

namespace grix {

// Forward declarations are enough here, since these types appear only as references, pointers or
// the target of a shared_ptr. HeroStats is included instead, because std::optional holds its value
// inline and needs the full type when used.
class GameConfig;
class MenuSetupBase;
class UserProgressionData;
struct GuildChallengeEncounterData;
struct GuildChallengeOpponentData;
struct GuildChallengeProgressionData;
// Code that reads fields of the returned match has to include the full definition itself.
struct PvpMatch;
struct Universe;

/// The match of one challenge line-up, built as its battle would be, for what the screens show of its opponent.
namespace GuildChallengeEncounterDataExtensions {

/// Null without encounter data.
std::shared_ptr<PvpMatch> GetMatch(const GuildChallengeProgressionData& guildChallenge,
                                   const GuildChallengeEncounterData* guildChallengeEncounterData,
                                   const GuildChallengeOpponentData& opponentData,
                                   const std::string& boutDataEncounterSetId,
                                   const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                   const MenuSetupBase* menuSetup, const Universe& universe);
/// 0 without a match.
int GetTeamPower(const GuildChallengeEncounterData* data, const GuildChallengeProgressionData& guildChallenge,
                 const GuildChallengeOpponentData& opponentData, const std::string& boutDataEncounterSetId,
                 const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                 const MenuSetupBase* menuSetup, const Universe& universe);
// Empty when there is no match; otherwise a copy that does not depend on the match staying alive.
std::optional<HeroStats> GetOpponentHeroStats(const GuildChallengeEncounterData* data,
                                              const GuildChallengeProgressionData& guildChallenge,
                                              const GuildChallengeOpponentData& opponentData,
                                              const std::string& boutDataEncounterSetId,
                                              const UserProgressionData& userProgressionData,
                                              const GameConfig& gameConfig, const MenuSetupBase* menuSetup,
                                              const Universe& universe);

}  // namespace GuildChallengeEncounterDataExtensions

}  // namespace grix
