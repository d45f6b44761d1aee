/*
 * Names for the archive the fields of the player state structs, with PlayerStateDto as the root
 * and most of the data under its hero. A field that is declared but not named here is not passed
 * to the archive, so a new one needs a change in the header and in this list. SettingsStateDto is
 * not among them, as its empty Describe stands in the header.
 */
#include "messages/state/PlayerStateDto.h"

#include "base/Archive.h"

namespace grix {

void RightToBeForgottenDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, state);
}

void InventoryPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, items);
}

void EnergyPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, currentAmount, lastUpdatedThreshold);
}

void InboxPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, items);
}

void FtuePlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, completedSteps);
}

void DebugDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, offsetBySeconds, noLiveEvents, noOffers, autoMigrateOffers);
}

void ScoreEntryDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, score);
}

void ScorePoolContributorDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scoreContributorId, entries);
}

void ScorePoolDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scorePoolId, contributors);
}

void ScorePoolsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scorePools);
}

void HeroSpellStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level);
}

void HeroSpellsStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, attunementLevel, attunementXp, spells);
}

void AdsStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, viewCooldown);
}

// Three calls share the 35 fields, with 11, 12 and 12 names, in the order of their declaration. A
// new field belongs in one of them; named in two, it would be passed twice.
void HeroPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, avatar, level, experienceOnLevel, numNameChanges, equipment, rtbf, inventory, units,
                progress, energy);
    GRIX_FIELDS(archive, quests, dynamicRewardSchedules, experiments, claimedStartState, products, inbox, ftue,
                liveEvents, buffs, loyalty, leaderboards, guildId);
    GRIX_FIELDS(archive, lastUserChannelEventId, debugData, settings, gameConfigState, cooldownPools, scorePools, loot,
                spells, referralState, clientProperties, ads, clearBundlesVersion);
}

void PlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timestamp, hero, guild, guildEventsState);
}

}  // namespace grix
