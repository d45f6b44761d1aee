/*
 * Prepares a guild challenge battle from the recorded line-up of an opposing player and the
 * fortifications of both teams. Init first builds the match, then resolves fortification points to
 * tiers, tiers to levels, and the opposing team's state to an archer. The results are finally
 * gathered into a fresh battle configuration. The two fortification values must be set before
 * Init, because the tiers and the configuration are derived from them.
 */
#include "progress/encounters/GuildChallengeEncounter.h"

#include "battle/definitions/levels/Level.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"

namespace grix {

namespace {

// Returns a clone, so the encounter holds a tier of its own. No configuration and no tier for
// these points both give an empty result, which callers treat alike.
std::optional<FortificationTierConfig> GetTier(const std::optional<FortificationConfig>& config, int points) {
    const FortificationTierConfig* tier = config.has_value() ? config->GetTier(points) : nullptr;
    return tier != nullptr ? std::optional(tier->Clone()) : std::nullopt;
}

/// Two builds of the same encounter may draw different levels.
const Level* DrawLevel(const std::optional<FortificationTierConfig>& tier, const Universe& universe) {
    // No tier means no level to draw, and a tier that yields an empty id also ends in null, so
    // users of the level must accept null.
    if (!tier.has_value()) {
        return nullptr;
    }
    const std::string levelId = tier->GetRandomLevelId();
    return levelId.empty() ? nullptr : universe.GetLevel(levelId, true, "guild challenge fortification");
}

}  // namespace

// Each call replaces the match and the battle configuration with new objects, so pointers taken
// from an earlier call no longer refer to the current ones.
void GuildChallengeEncounter::Init(const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                   const GuildChallengeProgressionData& guildChallenge,
                                   const GuildChallengeOpponentData& opponent,
                                   const GuildChallengeEncounterData& encounterData,
                                   const std::vector<UnitInfo>& opponentUnitInfos, const MenuSetupBase* menuSetup,
                                   const Universe& universe) {
    match = std::make_shared<PvpMatch>();
    match->opponentId = opponent.userId;
    match->opponentLevel = opponent.level;
    match->opponentEquipmentLevel = opponent.totalEquipmentLevel;
    match->opponentName = opponent.displayName;
    match->opponentAvatarEntry = universe.GetAvatarEntry(opponent.avatarId, false);
    match->opponentTitle = PvpMatch::OpponentTitle(menuSetup, opponent.pvpTitleId);
    match->aiConfig = gameConfig.GetAiConfig(gameConfig.guildChallengeAiConfigId, true);
    match->opponentReinforcementPool = PvpEncounter::GetEnemyReinforcementPool(universe, 0);

    // One id per unit, in the recorded order and with duplicates kept, as the input for the
    // line-up lookup below.
    std::vector<std::string> unitIds;
    unitIds.reserve(opponentUnitInfos.size());
    for (const UnitInfo& unit : opponentUnitInfos) {
        unitIds.push_back(unit.unitId);
    }
    // The player's own buffs are looked up for the guild challenge location at the current server
    // time, so the units built below depend on when Init runs.
    const BuffsProgressionData::Buffs playerBuffs = userProgressionData.buffs.GetAvailableBuffs(
        gameConfig.standardLocations.guildChallenge, GameMode::TeamChallenge, TimeManager::ServerTimeUtc());
    match->unitConfigs =
        PvpEncounter::MakeUnitConfigs(opponentUnitInfos, gameConfig.GetLineupFromList(unitIds), encounterData.buffIds,
                                      playerBuffs, userProgressionData, gameConfig);
    match->spellConfigs = PvpEncounter::MakeSpellConfigs(encounterData.spells, gameConfig);
    // Unit types are derived from the finished unit configurations, so this has to follow their
    // assignment.
    match->unitTypes = PvpMatch::GetUnitTypes(match->unitConfigs);
    match->Init(gameConfig, encounterData.buffIds);

    scoreLeftBeforeMatch = encounterData.GetTotalEncounterScoreLeft();

    const GuildChallengeTeamData& opponentTeam = guildChallenge.opponentTeam;
    // The defensive tier comes from the opposing team's configuration and the offensive one from
    // the player's own team; swapping them would pair points with the wrong team's tiers.
    defensiveFortificationTier = GetTier(opponentTeam.defensiveFortificationConfig, defensiveFortification);
    offensiveFortificationTier = GetTier(guildChallenge.ownTeam.offensiveFortificationConfig, offensiveFortification);
    // Each draw is random, so later code should read these fields instead of drawing again, or it
    // could end up with a different level.
    defensiveFortificationLevel = DrawLevel(defensiveFortificationTier, universe);
    offensiveFortificationLevel = DrawLevel(offensiveFortificationTier, universe);

    // Clears the archer of an earlier call, which would otherwise stay when the opposing team has
    // no defensive configuration.
    archerConfig.reset();
    if (opponentTeam.defensiveFortificationConfig.has_value()) {
        const FortificationConfig& defence = *opponentTeam.defensiveFortificationConfig;
        // The archer follows the team's starting fortification, not the current points used for
        // the tier above. If no tier matches the start, index 0 is used.
        const FortificationTierConfig* startTier = defence.GetTier(opponentTeam.startFortification);
        archerConfig =
            defence.GetArcherConfig(startTier != nullptr ? startTier->tierIndex : 0, opponentTeam.numTimesWiped);
    }

    battleConfig = std::make_shared<GuildChallengeBattleConfig>();
    battleConfig->offensiveFortification = offensiveFortification;
    battleConfig->archerConfig = archerConfig;
    // A missing tier becomes enemy level 0. With a defensive tier of enemy level 12 and no
    // offensive tier, the configuration gets 12 and 0.
    battleConfig->defensiveFortificationEnemyLevel =
        defensiveFortificationTier.has_value() ? defensiveFortificationTier->enemyLevel : 0;
    battleConfig->offensiveFortificationEnemyLevel =
        offensiveFortificationTier.has_value() ? offensiveFortificationTier->enemyLevel : 0;
}

}  // namespace grix
