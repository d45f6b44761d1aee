/*
 * Describes quests, the objectives they consist of, and the sequences that string them together.
 * An objective is a record of optional parts, one for each kind, and the part that is present
 * holds the numbers and filters for that kind. Quests and sequences are found by key in maps and
 * have no id field. To add a kind, declare its record above QuestObjectiveDto, add an optional
 * member there and list that member in its Describe.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"

namespace grix {

class Archive;

// Has no settings: that the record is present is all it says. The empty Describe gives it the same
// interface as the other kinds.
struct DailyQuestsObjectiveConfigDto {
    void Describe(Archive&) {}
};

struct PlayQuestObjectiveConfigDto {
    int numPlays = 0;
    bool completeLocation = false;
    // A list of indices and not a single one, so an objective can name several encounters, for
    // example 0 and 2.
    std::vector<int> encounterIndices;
    std::vector<std::string> locationIds;
    // Kept apart from `locationIds`, so a config can name the locations that count, those that do
    // not, or both.
    std::vector<std::string> excludedLocationIds;
    std::vector<FilterConfigDto> encounterFilters;
    std::vector<FilterConfigDto> useUnitsFilter;
    bool hasLiveEventEncounters = false;

    void Describe(Archive& archive);
};

struct RaidQuestObjectiveConfigDto {
    int numRaids = 0;

    void Describe(Archive& archive);
};

struct PurchaseProductsQuestObjectiveConfigDto {
    int numPurchases = 0;
    std::vector<std::string> productIds;
    // Products can be given by id or described by filters; the record holds both lists and does
    // not say how they combine.
    std::vector<FilterConfigDto> productFilters;

    void Describe(Archive& archive);
};

// Empty like the daily record: the kind is known from its presence, and there is no count to read.
struct UpgradeUnitQuestObjectiveConfigDto {
    void Describe(Archive&) {}
};

struct KillUnitQuestObjectiveConfigDto {
    int numKills = 0;
    std::vector<std::string> unitIds;

    void Describe(Archive& archive);
};

struct CollectionQuestObjectiveConfigDto {
    // Uses the same filter type as `collectionRequirements` in LockConfigDto, so a change to that
    // type affects both quests and locks.
    std::vector<LineupFilterConfigDto> collectionRequirements;

    void Describe(Archive& archive);
};

struct HeroLevelQuestObjectiveConfigDto {
    int heroLevel = 0;

    void Describe(Archive& archive);
};

struct AttunementLevelQuestObjectiveConfigDto {
    int attunementLevel = 0;

    void Describe(Archive& archive);
};

struct AttunementXpQuestObjectiveConfigDto {
    int attunementXp = 0;

    void Describe(Archive& archive);
};

struct ObtainItemQuestObjectiveConfigDto {
    int numItems = 0;
    // Plain ids, while `itemsFilters` describes items by their properties. `numItems` is one
    // number for the whole objective, not one per id.
    std::vector<std::string> items;
    std::vector<FilterConfigDto> itemsFilters;

    void Describe(Archive& archive);
};

struct ConsumeItemQuestObjectiveConfigDto {
    int numItems = 0;
    std::vector<std::string> items;
    std::vector<FilterConfigDto> itemsFilters;

    void Describe(Archive& archive);
};

struct ObtainRewardQuestObjectiveConfigDto {
    int numRewards = 0;
    std::vector<FilterConfigDto> rewardFilters;

    void Describe(Archive& archive);
};

struct CrusadeSacrificeQuestObjectiveConfigDto {
    int numSacrifices = 0;

    void Describe(Archive& archive);
};

struct CrusadeRescueQuestObjectiveConfigDto {
    int numRescues = 0;

    void Describe(Archive& archive);
};

struct LevelDamageQuestObjectiveConfigDto {
    int damageAmount = 0;
    std::vector<FilterConfigDto> encounterFilters;

    void Describe(Archive& archive);
};

struct OtherPlayersQuestObjectiveConfigDto {
    // The only setting is an id, with no number to reach.
    std::string completedQuestId;

    void Describe(Archive& archive);
};

struct AbilityLevelQuestObjectiveConfigDto {
    std::string unitAbilityType;
    int minAbilityLevel = 0;
    std::vector<FilterConfigDto> unitFilters;

    void Describe(Archive& archive);
};

struct UseSpellQuestObjectiveConfigDto {
    int spellCount = 0;
    std::vector<FilterConfigDto> encounterFilters;
    std::vector<FilterConfigDto> useSpellsFilters;
    std::vector<int> encounterIndices;
    bool hasLiveEventEncounters = false;

    void Describe(Archive& archive);
};

struct SpellLevelQuestObjectiveConfigDto {
    int spellLevel = 0;
    std::vector<FilterConfigDto> spellFilters;

    void Describe(Archive& archive);
};

/// Texts and a link in place of those that the kind of objective gives. An empty text is kept as it is.
struct QuestObjectiveParamsDto {
    // Three states matter here: absent keeps the text of the kind, an empty text replaces it with
    // nothing, and any other text replaces it. Testing only for emptiness would merge the first
    // two.
    std::optional<std::string> description;
    std::optional<std::string> shortDescription;
    std::optional<std::string> link;
    // Not optional, so unlike the texts above it cannot tell a missing value from an empty one.
    std::string iconId;

    void Describe(Archive& archive);
};

/// One objective. The sub-record that is present tells its kind.
struct QuestObjectiveDto {
    // Take an objective to kill 10 units: `killUnit` is present with `numKills` 10, and the other
    // kinds are absent. Code that finds the kind tests these members one by one, so a new kind has
    // to be added to such tests as well.
    std::optional<DailyQuestsObjectiveConfigDto> daily;
    std::optional<PlayQuestObjectiveConfigDto> play;
    std::optional<RaidQuestObjectiveConfigDto> raid;
    std::optional<PurchaseProductsQuestObjectiveConfigDto> purchaseProduct;
    std::optional<UpgradeUnitQuestObjectiveConfigDto> upgradeUnit;
    std::optional<KillUnitQuestObjectiveConfigDto> killUnit;
    std::optional<CollectionQuestObjectiveConfigDto> collection;
    std::optional<HeroLevelQuestObjectiveConfigDto> heroLevel;
    std::optional<AttunementLevelQuestObjectiveConfigDto> attunementLevel;
    std::optional<AttunementXpQuestObjectiveConfigDto> obtainAttunementXp;
    std::optional<ObtainItemQuestObjectiveConfigDto> obtainItems;
    std::optional<ConsumeItemQuestObjectiveConfigDto> consumeItems;
    std::optional<ObtainRewardQuestObjectiveConfigDto> obtainRewards;
    std::optional<CrusadeSacrificeQuestObjectiveConfigDto> crusadeSacrifice;
    std::optional<CrusadeRescueQuestObjectiveConfigDto> crusadeRescue;
    std::optional<LevelDamageQuestObjectiveConfigDto> levelDamage;
    std::optional<OtherPlayersQuestObjectiveConfigDto> otherPlayer;
    std::optional<AbilityLevelQuestObjectiveConfigDto> abilityLevel;
    std::optional<UseSpellQuestObjectiveConfigDto> useSpells;
    std::optional<SpellLevelQuestObjectiveConfigDto> spellLevel;
    // Not a kind of objective: it may be present next to any of them and must not be counted when
    // looking for the kind.
    std::optional<QuestObjectiveParamsDto> parameters;

    void Describe(Archive& archive);
};

struct QuestPresentationConfigDto {
    std::string placementId;
    std::string visualizationId;
    int priority = 0;
    std::string displayLocation;

    void Describe(Archive& archive);
};

struct QuestConfigDto {
    std::string type;
    std::string schedulerId;
    std::string startLocationId;
    std::string claimLocationId;
    bool claimOnline = false;
    bool clientInstantiated = false;
    // Stored under the key "lock" in the config. It is a separate condition from
    // `availabilityLock`, with the same type, so the two are easy to swap by mistake without a
    // compile error.
    std::optional<LockConfigDto> unlockCriteria;
    std::optional<LockConfigDto> availabilityLock;
    // An objective has no id here, so its place in this list is what tells it from the others;
    // reordering changes which one an index means.
    std::vector<QuestObjectiveDto> objectives;
    std::optional<TierRewardConfigDto> tierReward;
    // Free pairs of strings for the quest as a whole, unlike the typed `parameters` of an
    // objective. Test the optional before looking up a key.
    std::optional<OrderedMap<std::string, std::string>> parameters;
    // A list, so one quest can be shown in several places, each with its own priority.
    std::vector<QuestPresentationConfigDto> presentations;

    void Describe(Archive& archive);
};

struct QuestSequenceConfigDTO {
    std::string sequenceType;
    // Holds ids and not the quests themselves, so each one has to be looked up in the `quests`
    // map, and the order of the list is preserved.
    std::vector<std::string> questConfigIds;

    void Describe(Archive& archive);
};

/// The "quests" section of the game config.
struct QuestsConfigDto {
    std::optional<OrderedMap<std::string, QuestConfigDto>> quests;
    std::optional<OrderedMap<std::string, QuestSequenceConfigDTO>> questSequences;
    // Two lookups lead to a text: the first key gives a map of settings, the second a value in it.
    // Unlike the two maps above it is not optional, so it can be searched directly and is simply
    // empty when nothing is given.
    OrderedMap<std::string, OrderedMap<std::string, std::string>> visualizations;

    void Describe(Archive& archive);
};

}  // namespace grix
