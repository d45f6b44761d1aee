#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/guilds/FortificationConfig.h"

namespace grix {

struct GuildChallengeBattleConfig;
struct Level;
struct PvpMatch;

/// The guild challenge's part of an Encounter: the other team's recorded player, and both teams' fortifications.
struct GuildChallengeEncounter {
    // TODO(GuildChallengeProgressionData): Init(player record, content, guild-challenge record, opponent, encounter
    // data, opponent unit infos, catalogue): the match against the opponent under the content's guild-challenge AI
    // with the PvP pool of tier 0, the units of its infos and the encounter data's spells and buffs, the score left,
    // both fortification tiers and a level drawn from each, the archer of the opponent team's start tier and wipes,
    // and the battle configuration of both fortifications.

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
    // TODO(PostGameHelper): exhaustedPlayerUnitsBeforeMatch, the exhaust state of each unit id, which the post-game
    // flow fills.
    int numExhaustedBeforeRound = 0;
    std::shared_ptr<GuildChallengeBattleConfig> battleConfig;
};

}  // namespace grix
