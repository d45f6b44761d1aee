/*
 * Holds the settings of the game modes as a tree of plain records; the guild boss, guild challenge
 * and PvP parts come from other headers. Treasure caves, crusades and bounties are found by key in
 * a map, then by position through tiers, sets and encounters, while a treasure hunt has one flat
 * list of tiers. Each record hands its own fields to an Archive in Describe. Many steps on the way
 * down are optional and have to be tested before use. Inner records stand before the ones that
 * hold them, because std::optional needs a complete type.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/GuildConfigDtos.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/PvpConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/ScheduleDtos.h"

namespace grix {

// Only taken by reference here, so a declaration is enough.
class Archive;

struct TreasureCavesEncounterConfigDto {
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct TreasureCavesSetConfigDto {
    std::string name;
    std::string levelId;
    int encounterPower = 0;
    int scoreTarget = 0;
    // Absent and empty are two different states: test the optional before asking for the size.
    std::optional<std::vector<TreasureCavesEncounterConfigDto>> encounters;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct TreasureCavesTierConfigDto {
    std::string visualId;
    // A place can be empty and still count: with three entries and the middle one absent, size()
    // is 3 and the last set stays at index 2.
    std::vector<std::optional<TreasureCavesSetConfigDto>> sets;

    void Describe(Archive& archive);
};

struct TreasureCaveConfigDto {
    std::string rarity;
    std::optional<LockConfigDto> availabilityLock;
    std::vector<LineupFilterConfigDto> lineupRestrictions;
    // May hold empty places, as `sets` does. Reading an encounter of set 1 in tier 2 takes three
    // tests: the tier entry, the set entry and its `encounters`.
    std::vector<std::optional<TreasureCavesTierConfigDto>> tiers;
    std::vector<std::string> scoreItemIds;
    int lootToScoreFactor = 0;
    std::string lootUnitId;
    // Optional, so that 0 can be told from no value at all.
    std::optional<int> simulationAvailableSet;
    std::optional<CooldownConfigDto> startEncounterCooldown;
    /// The play pass that a start spends once no attempt is left.
    std::string startEncounterProductId;

    void Describe(Archive& archive);
};

struct TreasureCavesConfigDto {
    // A cave record has no id of its own, so its key has to be passed along wherever the cave must
    // be named.
    OrderedMap<std::string, TreasureCaveConfigDto> treasureCaves;
    // Stands beside the field of the same name in each cave. Either, both or neither may be
    // present.
    std::optional<CooldownConfigDto> startEncounterCooldown;

    void Describe(Archive& archive);
};

struct CrusadeEncounterConfigDto {
    std::string crusadeLevelId;
    // Given per encounter here, whereas a treasure cave has one `encounterPower` for the whole
    // set.
    int power = 0;
    std::string rarity;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct CrusadeSetConfigDto {
    std::optional<RewardConfigDto> reward;
    std::optional<std::vector<CrusadeEncounterConfigDto>> encounters;

    void Describe(Archive& archive);
};

struct CrusadeTierConfigDto {
    std::optional<std::vector<CrusadeSetConfigDto>> sets;
    int maxUnits = 0;

    void Describe(Archive& archive);
};

struct CrusadeConfigDto {
    // Unlike in the treasure caves, the entries cannot be empty, but the list itself can be
    // absent, and so can the lists of sets and encounters below it.
    std::optional<std::vector<CrusadeTierConfigDto>> tiers;
    std::optional<CooldownConfigDto> startCrusadeCooldown;
    std::optional<CooldownConfigDto> startEncounterCooldown;
    std::optional<CooldownConfigDto> startEncounterLockCooldown;
    std::optional<LockConfigDto> availabilityLock;
    std::string startEncounterProductId;
    std::string extraCreatureBoxProductId;
    std::string hpRefillProductId;
    std::string egpProductId;
    std::string extraRewardProductId;
    std::string creatureBoxItemId;
    std::string spinItemId;
    std::string rarity;
    std::string currencyItemId;

    void Describe(Archive& archive);
};

struct CrusadeLevelConfigDto {
    bool boss = false;
    int winAfterTurns = 0;
    int initialSpawnDelay = 0;
    int spawnInterval = 0;
    std::string designedLevel;
    std::vector<std::string> waveLevels;

    void Describe(Archive& archive);
};

struct CrusadesConfigDto {
    OrderedMap<std::string, CrusadeConfigDto> crusades;
    std::optional<CooldownConfigDto> startEncounterCooldown;
    // Kept beside the crusades and not inside their encounters. A level record has no id, so its
    // key identifies it.
    std::optional<OrderedMap<std::string, CrusadeLevelConfigDto>> levels;

    void Describe(Archive& archive);
};

/// One tier of a treasure hunt. Tiers are numbered by their position, from 0.
struct TreasureHuntTierDto {
    // Repeats the entry's place in the owning list: the third entry of `tiers` carries 2.
    int tier = 0;
    int scoreTarget = 0;
    int encounterPower = 0;
    std::optional<RewardConfigDto> firstTimeTierUpReward;

    // Const, so it can judge a tier but not renumber it.
    bool Validate() const;

    void Describe(Archive& archive);
};

struct TreasureHuntConfigDto {
    std::string treasureHuntProgressId;
    std::string treasureHuntGroupId;
    std::string rarity;
    std::vector<TreasureHuntTierDto> tiers;

    void Describe(Archive& archive);
};

struct TreasureHuntsConfigDto {
    std::optional<OrderedMap<std::string, TreasureHuntConfigDto>> treasureHuntConfigs;

    void Describe(Archive& archive);
};

struct BountyEncounterConfigDto {
    std::optional<RewardConfigDto> reward;
    int power = 0;

    void Describe(Archive& archive);
};

struct BountySetConfigDto {
    std::optional<std::vector<BountyEncounterConfigDto>> encounters;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct BountyTierConfigDto {
    std::optional<std::vector<BountySetConfigDto>> sets;

    void Describe(Archive& archive);
};

struct BountyConfigDto {
    std::string rarity;
    std::optional<LockConfigDto> availabilityLock;
    std::optional<std::vector<BountyTierConfigDto>> tiers;
    /// The play pass that a start spends once no attempt is left.
    std::string startEncounterProductId;

    void Describe(Archive& archive);
};

struct BountiesConfigDto {
    std::optional<OrderedMap<std::string, BountyConfigDto>> bounties;

    void Describe(Archive& archive);
};

/// The "gameModes" section of the game config. The tiered modes nest tiers of sets of encounters.
struct GameModesConfigDto {
    // An absent mode is an empty optional, which differs from a mode that is present with nothing
    // in it.
    std::optional<TreasureCavesConfigDto> treasureCaves;
    std::optional<GuildBossConfigDto> guildBoss;
    std::optional<GuildChallengeConfigDto> guildChallenge;
    std::optional<PvpConfigDto> pvp;
    std::optional<CrusadesConfigDto> crusades;
    std::optional<TreasureHuntsConfigDto> treasureHunts;
    std::optional<BountiesConfigDto> bounties;

    void Describe(Archive& archive);
};

}  // namespace grix
