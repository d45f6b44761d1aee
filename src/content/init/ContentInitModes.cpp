/*
 * Fills in the settings of the game modes from named properties and from ids in their configs. The
 * three track-based modes, crusades, bounties and treasure caves, share one pattern: set the play
 * pass product, then go through the tracks and turn each availability dto into unlock criteria.
 * The mode configs must exist beforehand, since they are filled here and not created.
 */
#include "base/Strings.h"
#include "content/init/ContentInit.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/modes/TreasureCavesConfig.h"

namespace grix::ContentInit {

namespace {

template <class Track>
void ResolveAvailabilityLock(const GameConfig& gameConfig, const std::string& progressId, Track& track) {
    track.availabilityLock = gameConfig.ParseUnlockCriteria(track.availabilityLockDto.get(), progressId, true);
    // The dto is dropped once parsed, so a second call would parse null and overwrite the lock.
    track.availabilityLockDto = nullptr;
}

std::shared_ptr<const Product> GetProductForRarity(const GameConfig& gameConfig, const std::string& propertyPrefix,
                                                   Rarity rarity) {
    // A rarity named Epic with the bounties prefix asks for bounties_start_encounter_product_epic.
    return GetNamedProduct(gameConfig, propertyPrefix + ToLower(EnumName(rarity)), true);
}

}  // namespace

void InitPvp(GameConfig& gameConfig) {
    gameConfig.pvp->positionBuffGroupId = GetNamedId(gameConfig, "pvp_position_buff_group_id");
}

void InitAiConfigs(GameConfig& gameConfig) {
    gameConfig.dumbAiConfig = gameConfig.GetAiConfig("ai_dumb");
    gameConfig.easyAiConfig = gameConfig.GetAiConfig("ai_easy");
    gameConfig.mediumAiConfig = gameConfig.GetAiConfig("ai_medium");
    gameConfig.hardAiConfig = gameConfig.GetAiConfig("ai_hard");
    // Copied from the medium config, so it has to come after that one is loaded.
    gameConfig.defaultAiConfig = gameConfig.mediumAiConfig;
}

void InitCrusades(GameConfig& gameConfig) {
    gameConfig.standardProducts.crusadePlayPass =
        GetNamedProduct(gameConfig, "standard_product_crusade_play_ticket", true);
    for (const auto& [progressId, crusade] : gameConfig.crusades->crusades) {
        // The id comes from the crusade itself here, not from the table key as in the other two
        // modes.
        ResolveAvailabilityLock(gameConfig, crusade->crusadeProgressId, Edit(crusade));
    }
}

void InitBounties(GameConfig& gameConfig) {
    gameConfig.standardProducts.bountiesPlayPass =
        GetNamedProduct(gameConfig, "standard_product_bounties_play_ticket", true);
    for (const auto& [progressId, record] : gameConfig.bounties->bounties) {
        BountyConfig& bounty = Edit(record);
        ResolveAvailabilityLock(gameConfig, progressId, bounty);
        bounty.startEncounterProduct =
            GetProductForRarity(gameConfig, "bounties_start_encounter_product_", bounty.rarity);
    }
}

void InitTreasureCaves(GameConfig& gameConfig) {
    gameConfig.treasureCaves->startEncounterCooldownResetScheduler = nullptr;
    gameConfig.standardProducts.treasureCavesPlayPass =
        GetNamedProduct(gameConfig, "standard_product_treasure_caves_play_ticket", true);

    for (const auto& [progressId, record] : gameConfig.treasureCaves->treasureCaves) {
        TreasureCaveConfig& cave = Edit(record);
        ResolveAvailabilityLock(gameConfig, progressId, cave);
        cave.lootUnit = gameConfig.GetUnit(cave.lootUnitId);
        cave.scoreItems = gameConfig.GetItems(cave.scoreItemIds, false);
        cave.startEncounterProduct =
            GetProductForRarity(gameConfig, "treasure_caves_start_encounter_product_", cave.rarity);
        // The property name is the same for all caves, so they share one scheduler, while the
        // field on the mode itself is cleared above.
        cave.startEncounterCooldownResetScheduler =
            gameConfig.GetScheduler(GetNamedId(gameConfig, "treasure_caves_restart_scheduler"));
    }
}

void InitGuildChallenge(GameConfig& gameConfig) {
    gameConfig.guildChallengeAiConfigId = GetNamedId(gameConfig, "guild_challenge_ai_config_id");
}

}  // namespace grix::ContentInit
