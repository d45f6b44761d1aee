/*
 * Holds the live event part of a player's state as plain structs with public fields, each with a
 * Describe method that takes an Archive by reference. The data forms a tree:
 * LiveEventsPlayerStateDto lists events, an event may hold a config, and the config lists
 * encounters, reward lanes, products and quests. Unit modifiers and exhaustion rules sit in maps
 * at the root, beside events that carry ids. The order of the structs matters: std::optional needs
 * a complete type, so a part is declared above the struct that holds it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/QuestsConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/UnitModifierConfigDto.h"
#include "messages/config/UnitsConfigDto.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/GuildChallengeDto.h"
#include "messages/state/HeroChallengeStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"

namespace grix {

// The name alone is enough for the reference parameters below, so base/Archive.h need not be
// included. The declaration must stay inside grix; outside, it would name another class.
class Archive;

struct ClaimableRewardDto {
    std::string rewardId;
    std::optional<RewardConfigDto> reward;
    // A flag of its own, because an empty reward does not say that something was claimed.
    bool claimed = false;

    void Describe(Archive& archive);
};

struct BountyVillainConfig {
    std::string villainId;
    int villainLevel = 0;
    int encounterPower = 0;
    std::optional<BountyVillainStatsDto> stats;
    std::string botType;
    bool canMakeWalls = false;
    std::string spellItemId;
    std::optional<LineupDto> lineup;
    std::optional<UnitsDto> units;
    std::optional<SpellsDto> spells;

    void Describe(Archive& archive);
};

struct BountyLiveEventEncounterConfigDto {
    std::optional<BountyVillainConfig> villainEncounter;
    std::string bountyProgressId;
    int tier = 0;

    void Describe(Archive& archive);
};

struct TreasureHuntEncounterDto {
    std::string treasureHuntProgressId;
    std::string treasureHuntConfigId;
    std::string lootUnitId;
    std::string highScoreId;
    std::vector<std::string> scoreItemIds;
    int lootToScoreFactor = 0;
    int tier = 0;
    int highestTier = 0;
    int numLossesForTierDown = 0;
    int numTiersDecreasedWhenTierDown = 0;
    // Optional, unlike tier and highestTier, so that no claimed tier can be told from a claimed
    // tier 0. Reading it with value_or(0) would merge the two cases.
    std::optional<int> highestClaimedTier;

    void Describe(Archive& archive);
};

// The type does not keep both modes from being set, or both from being empty, so test each one
// before use.
struct LiveEventEncounterGameModePlayerStateDto {
    std::optional<BountyLiveEventEncounterConfigDto> bounty;
    std::optional<TreasureHuntEncounterDto> treasureHunt;

    void Describe(Archive& archive);
};

struct MaxLootGroupConfigDto {
    std::vector<std::string> items;
    int max = 0;

    void Describe(Archive& archive);
};

struct MaxLootConfigDto {
    std::vector<MaxLootGroupConfigDto> groups;

    void Describe(Archive& archive);
};

struct UnitOverrideConfigDto {
    std::vector<std::string> lootNodeIds;

    void Describe(Archive& archive);
};

struct EncounterOverridesConfigDto {
    OrderedMap<std::string, UnitOverrideConfigDto> unitOverrides;

    void Describe(Archive& archive);
};

struct LiveEventEncounterPlayerStateDto {
    std::string encounterType;
    std::string levelId;
    std::string encounterId;
    std::vector<LineupFilterConfigDto> lineupRestrictions;
    std::vector<FilterConfigDto> equippedSpellsFilters;
    std::optional<RewardConfigDto> reward;
    // Unlike reward above, it carries its own id and claimed flag.
    std::optional<ClaimableRewardDto> completeEncounterReward;
    std::string rarity;
    std::string startEncounterTokenProductId;
    std::string playPassProductId;
    bool persistentHp = false;
    bool noLootOnFail = false;
    bool allowOnlyOneWin = false;
    int energyCost = 0;
    int numStarted = 0;
    int numCompleted = 0;
    int power = 0;
    int enemyHp = 0;
    int currentEnemyHp = 0;
    int enemyLevel = 0;
    int autoWinScore = 0;
    int highestDamageDealt = 0;
    // Empty is a state apart from 0. autoWinScore is a plain int and cannot make that difference.
    std::optional<int> autoWinPower;
    std::vector<std::string> unitModifierIds;
    OrderedMap<std::string, std::string> parameters;
    std::optional<LiveEventEncounterGameModePlayerStateDto> gameMode;
    // Plain numbers, so they cannot hold an encounterId, which is text.
    std::vector<int> requiredCompletedEncounters;
    std::optional<MaxLootConfigDto> maxLoot;
    std::optional<EncounterOverridesConfigDto> encounterOverrides;
    std::optional<LockConfigDto> availabilityLock;
    std::string scorePoolContributorId;
    std::vector<std::string> scorePoolIds;

    void Describe(Archive& archive);
};

struct LiveEventOverridesPlayerStateDto {
    OrderedMap<std::string, UnitRankCostRewardDto> unitRankCostRewards;

    void Describe(Archive& archive);
};

struct TreasureCavesLiveEventStateDto {
    int encounterIndex = 0;
    int numCollected = 0;
    // A list beside the single numCollected. It starts empty while encounterIndex starts at 0, so
    // a default object has no element at that index.
    std::vector<int> numNeeded;

    void Describe(Archive& archive);
};

struct LiveEventBountyDto {
    std::string bountyProgressId;

    void Describe(Archive& archive);
};

struct LiveEventTreasureCavesDto {
    std::string treasureCaveProgressId;

    void Describe(Archive& archive);
};

// Here bounty holds just a progress id; the field of the same name in
// LiveEventEncounterGameModePlayerStateDto is another type, with villain and tier. In the same
// way, treasureCaves is an id here, while the counters are in
// LiveEventConfigPlayerStateDto::treasureCaves.
struct LiveEventGameModesDto {
    std::optional<HeroChallengeStateDto> heroChallenge;
    std::optional<LiveEventBountyDto> bounty;
    std::optional<LiveEventTreasureCavesDto> treasureCaves;
    std::optional<GuildChallengeDto> guildChallenge;

    void Describe(Archive& archive);
};

struct ScoreRewardTierDto {
    int score = 0;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct ScoreRewardDto {
    // ScoreRewardTierDto has a score in this place. Both are int, so the compiler will not notice
    // if one is passed for the other.
    int scoreIndex = 0;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// One lane of rewards for an event's score.
struct ScoreRewardsDto {
    std::string scoreTierRewardId;
    std::vector<ScoreRewardTierDto> tiers;
    std::vector<ScoreRewardDto> claimableRewards;
    std::optional<LockConfigDto> availabilityLock;

    void Describe(Archive& archive);
};

struct LiveEventProductsPlayerStateDto {
    std::vector<ProductPlayerStateDto> states;
    std::vector<DynamicProductDto> configs;

    void Describe(Archive& archive);
};

struct LiveEventQuestsPlayerStateDto {
    std::vector<QuestPlayerStateDto> states;
    std::vector<QuestConfigDto> configs;
    // Carried as data and not derived from states, so a change to that list does not update it.
    int numClaimedQuests = 0;

    void Describe(Archive& archive);
};

struct LiveEventConfigPlayerStateDto {
    std::string locationId;
    std::vector<LiveEventEncounterPlayerStateDto> encounters;
    OrderedMap<std::string, std::string> parameters;
    OrderedMap<std::string, std::string> clientProperties;
    std::vector<std::string> unitModifierIds;
    std::optional<LiveEventOverridesPlayerStateDto> overrides;
    std::optional<TreasureCavesLiveEventStateDto> treasureCaves;
    std::optional<LiveEventGameModesDto> liveEventGameModes;
    // Locks exist at three levels: here for the event, in ScoreRewardsDto for a lane, and in
    // LiveEventEncounterPlayerStateDto for one encounter. They are separate objects, so check the
    // one that belongs to the level in question.
    std::optional<LockConfigDto> availabilityLock;
    std::optional<RewardModifierConfigDto> rewardModifier;
    std::vector<std::string> rewardModifierTarget;
    std::vector<ScoreRewardsDto> scoreRewardsLanes;
    std::vector<BuffStateDto> buffsState;
    std::optional<GeneralCooldownDto> startEncounterCooldown;
    std::string unitExhaustedId;
    std::string leaderboardId;
    std::string scorePoolId;
    std::string currencyItemId;
    OrderedMap<std::string, std::string> scorePools;
    std::optional<LiveEventProductsPlayerStateDto> products;
    std::optional<LiveEventQuestsPlayerStateDto> quests;

    void Describe(Archive& archive);
};

/// An event that is announced but has not begun.
struct LiveEventPreviewPlayerStateDto {
    std::string liveEventId;
    std::string liveEventConfigId;
    std::string type;
    std::string startsOn;
    std::string endsOn;
    std::string progressId;

    void Describe(Archive& archive);
};

struct TeaserConfigDto {
    std::vector<LiveEventPreviewPlayerStateDto> teasers;

    void Describe(Archive& archive);
};

struct LiveEventPlayerStateDto {
    std::string liveEventId;
    std::string liveEventConfigId;
    std::string type;
    // Times in this struct are text, so convert them before comparing: as strings, "999" sorts
    // after "1000". Test for an empty one first, since std::stoll throws on it.
    std::string startsOn;
    std::string endsOn;
    std::string visibleFrom;
    std::string visibleUntil;
    std::string name;
    std::string completedOn;
    std::string startedOn;
    bool started = false;
    bool claimed = false;
    std::optional<LiveEventConfigPlayerStateDto> config;
    // Events can nest to any depth, so code that must reach them all has to recurse. std::vector
    // accepts the struct while it is still incomplete; a std::optional of it would not compile
    // here.
    std::vector<LiveEventPlayerStateDto> childEvents;
    std::optional<TeaserConfigDto> teaser;

    void Describe(Archive& archive);
};

// Has no id of its own, so the key in LiveEventsPlayerStateDto::unitExhausts is what identifies
// it.
struct UnitExhaustedConfigDto {
    // Needs 64 bits: a 32-bit int ends at 2147483647, under 25 days in milliseconds, while 30 days
    // are 2592000000.
    int64_t unitExhaustedCooldown = 0;  ///< In milliseconds.
    int numUnitsExhaustedOnWin = 0;
    int numUnitsExhaustedOnLoss = 0;
    bool refreshAllUnitsAfterBout = false;
    std::string unitCooldownPoolId;
    std::string unitCooldownPoolConfigId;
    std::string unitPurchasePoolId;
    // A key may be present with an empty list, so finding the key is not enough before reading a
    // first cost.
    OrderedMap<std::string, std::vector<int>> unitRefreshStaggeringCosts;

    void Describe(Archive& archive);
};

/// Every live event that the player can see, with the tables that they refer to.
struct LiveEventsPlayerStateDto {
    std::vector<LiveEventPlayerStateDto> liveEvents;
    std::vector<LiveEventPreviewPlayerStateDto> liveEventPreviews;
    // Looked up by the ids that events and encounters keep in unitModifierIds. The types do not
    // ensure that an id has an entry, so a lookup must allow for a miss.
    OrderedMap<std::string, UnitModifierConfigDto> unitModifiers;
    OrderedMap<std::string, UnitExhaustedConfigDto> unitExhausts;

    void Describe(Archive& archive);
};

/// A unit that rests until `endTime`.
struct ExhaustedUnit {
    std::string unitId;
    // A number, unlike the text times of the events, so its default is 0 and not an empty string.
    int64_t endTime = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
