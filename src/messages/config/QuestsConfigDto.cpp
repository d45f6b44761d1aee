/*
 * Lists the fields that an Archive visits for quests, their objectives and the ways they are
 * shown. The path runs from the quests through each quest to its objectives, and from an objective
 * to the one record that fits its kind. Member names double as config keys, except where a key is
 * written out.
 */
#include "messages/config/QuestsConfigDto.h"

#include "base/Archive.h"

namespace grix {

void PlayQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numPlays, completeLocation, encounterIndices, locationIds, excludedLocationIds,
                encounterFilters, useUnitsFilter, hasLiveEventEncounters);
}

void RaidQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numRaids);
}

void PurchaseProductsQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numPurchases, productIds, productFilters);
}

void KillUnitQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numKills, unitIds);
}

void CollectionQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, collectionRequirements);
}

void HeroLevelQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroLevel);
}

void AttunementLevelQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, attunementLevel);
}

void AttunementXpQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, attunementXp);
}

void ObtainItemQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numItems, items, itemsFilters);
}

// Has the same three fields as the objective for obtaining items. The types stay separate, and the
// member of QuestObjectiveDto that holds the record tells the two kinds apart.
void ConsumeItemQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numItems, items, itemsFilters);
}

void ObtainRewardQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numRewards, rewardFilters);
}

void CrusadeSacrificeQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numSacrifices);
}

void CrusadeRescueQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numRescues);
}

void LevelDamageQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, damageAmount, encounterFilters);
}

void OtherPlayersQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, completedQuestId);
}

void AbilityLevelQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitAbilityType, minAbilityLevel, unitFilters);
}

void UseSpellQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellCount, encounterFilters, useSpellsFilters, encounterIndices, hasLiveEventEncounters);
}

void SpellLevelQuestObjectiveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellLevel, spellFilters);
}

// The first three are optional texts, so an override that is not given can stay distinct from one
// given as an empty text.
void QuestObjectiveParamsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, description, shortDescription, link, iconId);
}

// Two runs together cover all 21 members: ten kinds first, then ten more and `parameters`. A new
// kind of objective needs its member in one of the runs; otherwise its record stays absent and the
// objective looks as if it had no kind.
void QuestObjectiveDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, daily, play, raid, purchaseProduct, upgradeUnit, killUnit, collection, heroLevel,
                attunementLevel, obtainAttunementXp);
    GRIX_FIELDS(archive, obtainItems, consumeItems, obtainRewards, crusadeSacrifice, crusadeRescue, levelDamage,
                otherPlayer, abilityLevel, useSpells, spellLevel, parameters);
}

void QuestPresentationConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, placementId, visualizationId, priority, displayLocation);
}

void QuestConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, schedulerId, startLocationId, claimLocationId, claimOnline, clientInstantiated);
    // The config calls this field "lock", so its key is written out. Moving the member into the
    // lists around it would make the key "unlockCriteria", and the lock in the config would no
    // longer be found.
    archive.Field("lock", unlockCriteria);
    GRIX_FIELDS(archive, availabilityLock, objectives, tierReward, parameters, presentations);
}

void QuestSequenceConfigDTO::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sequenceType, questConfigIds);
}

// A sequence refers to quests by id only, so the quests and the sequences can be visited one after
// the other without being joined here.
void QuestsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, quests, questSequences, visualizations);
}

}  // namespace grix
