/*
 * Models the player's bounties as a tree: a list of bounties, each with its reward sets and
 * villain encounters, and under an encounter the villain's line-up, units, spells and stats.
 * Numbers, flags and texts start as 0, false and empty, while optional parts show whether they
 * were given at all.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/RewardConfigDto.h"

namespace grix {

class Archive;

/// One reward set of a bounty.
struct BountySetDto {
    std::optional<RewardConfigDto> reward;
    bool completed = false;
    // Separate from completed, so a set can be completed with its reward still unclaimed.
    bool claimed = false;

    void Describe(Archive& archive);
};

/// A villain's stats.
struct BountyVillainStatsDto {
    int mana = 0;
    int hp = 0;
    int spellPower = 0;
    int wallPower = 0;
    int colorBombPower = 0;
    int potency = 0;

    void Describe(Archive& archive);
};

/// One villain encounter.
struct BountyEncounterDto {
    std::string villainId;
    // The default 0 is also a valid first index, so an index that was not filled in cannot be told
    // from a real 0.
    int setIndex = 0;
    std::string levelId;
    int villainLevel = 0;
    // A number of its own beside villainLevel, so the two may differ; levelId holds the level's
    // text id.
    int levelLevel = 0;
    int encounterPower = 0;
    bool completed = false;
    std::string spellItemId;
    bool canMakeWalls = false;
    std::string botType;
    std::optional<LineupDto> lineup;
    std::optional<UnitsDto> units;
    std::optional<SpellsDto> spells;
    std::optional<RewardConfigDto> reward;
    std::optional<BountyVillainStatsDto> stats;
    OrderedMap<std::string, std::string> parameters;

    void Describe(Archive& archive);
};

/// Lock of the next tier.
struct BountyTierLockDto {
    int minHeroLevel = 0;

    void Describe(Archive& archive);
};

/// One bounty.
struct BountyStateDto {
    std::string bountyId;
    std::string createdOn;
    int tier = 0;
    int setIndex = 0;
    std::vector<BountySetDto> bountySets;
    std::vector<BountyEncounterDto> villainEncounters;
    // Being empty differs from holding a lock whose minHeroLevel is 0.
    std::optional<BountyTierLockDto> nextTierLock;
    std::string rarity;
    bool slotAllowsMorePlay = false;
    std::optional<GeneralCooldownDto> startEncounterCooldown;
    std::vector<LineupFilterConfigDto> lineupRestrictions;

    void Describe(Archive& archive);
};

/// All bounties of the player.
struct BountyStatesDto {
    std::vector<BountyStateDto> bounties;
    // Separate from the startEncounterCooldown inside each bounty; changing one leaves the other
    // as it is.
    std::optional<GeneralCooldownDto> startEncounterCooldown;

    void Describe(Archive& archive);
};

}  // namespace grix
