#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/guilds/FortificationConfig.h"
#include "progress/units/PostGameHelper.h"

namespace grix {

class GameConfig;
class MenuSetupBase;
class UserProgressionData;
struct GuildChallengeBattleConfig;
struct GuildChallengeEncounterData;
struct GuildChallengeOpponentData;
struct GuildChallengeProgressionData;
struct Level;
struct PvpMatch;
struct UnitInfo;
struct Universe;

/// The guild challenge's part of an Encounter: the other team's recorded player, and both teams' fortifications.
struct GuildChallengeEncounter {
    /// The match against a defending line-up of the other team, under the content's guild-challenge AI, with both
    /// teams' fortification tiers, a level drawn for each and the archer that the other team has left. Set the two
    /// fortifications first. The menu setup may be null.
    void Init(const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
              const GuildChallengeProgressionData& guildChallenge, const GuildChallengeOpponentData& opponent,
              const GuildChallengeEncounterData& encounterData, const std::vector<UnitInfo>& opponentUnitInfos,
              const MenuSetupBase* menuSetup, const Universe& universe);

    std::shared_ptr<PvpMatch> match;
    std::string encounterSetId;
    /// The opponent team's and the player's own team's points, set before Init; 0 when unknown.
    int defensiveFortification = 0;
    int offensiveFortification = 0;
    std::optional<FortificationTierConfig> defensiveFortificationTier;
    std::optional<FortificationTierConfig> offensiveFortificationTier;
    std::optional<ArcherConfig> archerConfig;
    const Level* defensiveFortificationLevel = nullptr;
    const Level* offensiveFortificationLevel = nullptr;
    int scoreLeftBeforeMatch = 0;
    /// Each creature's exhaust state as the battle started, which the post-game flow compares with the one after.
    CreatureExhaustStates exhaustedPlayerUnitsBeforeMatch;
    int numExhaustedBeforeRound = 0;
    std::shared_ptr<GuildChallengeBattleConfig> battleConfig;
};

}  // namespace grix
