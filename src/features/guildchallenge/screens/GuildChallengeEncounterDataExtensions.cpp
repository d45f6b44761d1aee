/*
 * Works out what an opponent line-up looks like in battle by initialising a temporary encounter
 * and taking the match it produces. GetMatch does that work, and the other two functions each read
 * one value from its result. Nothing is cached, so each call with encounter data builds a new
 * encounter; a caller that needs several values can call GetMatch once and read them from the
 * match.
 */
#include "features/guildchallenge/screens/GuildChallengeEncounterDataExtensions.h"

#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progress/pvp/PvpMatch.h"

namespace grix::GuildChallengeEncounterDataExtensions {

std::shared_ptr<PvpMatch> GetMatch(const GuildChallengeProgressionData& guildChallenge,
                                   const GuildChallengeEncounterData* guildChallengeEncounterData,
                                   const GuildChallengeOpponentData& opponentData,
                                   const std::string& boutDataEncounterSetId,
                                   const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                   const MenuSetupBase* menuSetup, const Universe& universe) {
    // Checked first because the data is dereferenced for Init below.
    if (guildChallengeEncounterData == nullptr) {
        return nullptr;
    }
    GuildChallengeEncounter encounter;
    // Assigned before Init so that the id is already there while the encounter sets itself up.
    encounter.encounterSetId = boutDataEncounterSetId;
    encounter.Init(userProgressionData, gameConfig, guildChallenge, opponentData, *guildChallengeEncounterData,
                   guildChallengeEncounterData->units, menuSetup, universe);
    // The returned shared_ptr keeps the match alive after the local encounter is destroyed.
    return encounter.match;
}

int GetTeamPower(const GuildChallengeEncounterData* data, const GuildChallengeProgressionData& guildChallenge,
                 const GuildChallengeOpponentData& opponentData, const std::string& boutDataEncounterSetId,
                 const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                 const MenuSetupBase* menuSetup, const Universe& universe) {
    const std::shared_ptr<PvpMatch> match = GetMatch(guildChallenge, data, opponentData, boutDataEncounterSetId,
                                                     userProgressionData, gameConfig, menuSetup, universe);
    // A 0 can therefore also mean that there was no match, not just a power of 0.
    return match != nullptr ? match->opponentTeamPower : 0;
}

std::optional<HeroStats> GetOpponentHeroStats(const GuildChallengeEncounterData* data,
                                              const GuildChallengeProgressionData& guildChallenge,
                                              const GuildChallengeOpponentData& opponentData,
                                              const std::string& boutDataEncounterSetId,
                                              const UserProgressionData& userProgressionData,
                                              const GameConfig& gameConfig, const MenuSetupBase* menuSetup,
                                              const Universe& universe) {
    const std::shared_ptr<PvpMatch> match = GetMatch(guildChallenge, data, opponentData, boutDataEncounterSetId,
                                                     userProgressionData, gameConfig, menuSetup, universe);
    // The stats are copied into the optional, since the match may be freed on return. The type is
    // spelled out because the two branches of the conditional need a common type.
    return match != nullptr ? std::optional<HeroStats>(match->opponentHeroStats) : std::nullopt;
}

}  // namespace grix::GuildChallengeEncounterDataExtensions
