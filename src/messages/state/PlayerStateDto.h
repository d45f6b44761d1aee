/*
 * Models the player record as nested structs that hold data and no game logic. PlayerStateDto is
 * the root, and its hero gathers the state of the separate game systems. Most of these parts are
 * std::optional, so a part that is absent can be told from one that holds default values. They are
 * held by value, which is why their headers are included, while Archive is used by reference and
 * just declared. Describe is not const, so it cannot be called on a const object.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/EquipmentDto.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/GuildStateDto.h"
#include "messages/state/LeaderboardDtos.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "messages/state/ReferralStateDto.h"
#include "messages/state/RewardSchedulesPlayerStateDto.h"
#include "sdk/ExperimentsDto.h"
#include "sdk/GameConfigStateDto.h"

namespace grix {

class Archive;

struct RightToBeForgottenDto {
    std::string state;  ///< The name of an RtbfState.

    void Describe(Archive& archive);
};

struct InventoryPlayerStateDto {
    std::vector<ItemAmountDto> items;

    void Describe(Archive& archive);
};

struct EnergyPlayerStateDto {
    int currentAmount = 0;
    std::string lastUpdatedThreshold;

    void Describe(Archive& archive);
};

struct InboxPlayerStateDto {
    std::vector<InboxItemDto> items;

    void Describe(Archive& archive);
};

struct FtuePlayerStateDto {
    std::vector<std::string> completedSteps;

    void Describe(Archive& archive);
};

struct DebugDataDto {
    // Counted in seconds, while times held as text are in milliseconds. Multiply by 1000 before
    // adding it to one: 60 here is 60000 there.
    int64_t offsetBySeconds = 0;
    bool noLiveEvents = false;
    bool noOffers = false;
    bool autoMigrateOffers = false;

    void Describe(Archive& archive);
};

// There are no fields to name, so Describe is empty and its parameter has no name.
// HeroPlayerStateDto::settings therefore tells just whether the part is present.
struct SettingsStateDto {
    void Describe(Archive&) {}
};

struct ScoreEntryDto {
    int score = 0;

    void Describe(Archive& archive);
};

struct ScorePoolContributorDto {
    std::string scoreContributorId;
    // Scores are kept one by one and no total is stored at any level. With entries of 5 and 7 for
    // one contributor and 3 for another, a reader has to add up 12 and 3, and 15 for the pool.
    std::vector<ScoreEntryDto> entries;

    void Describe(Archive& archive);
};

struct ScorePoolDto {
    std::string scorePoolId;
    std::vector<ScorePoolContributorDto> contributors;

    void Describe(Archive& archive);
};

struct ScorePoolsDto {
    std::vector<ScorePoolDto> scorePools;

    void Describe(Archive& archive);
};

struct HeroSpellStateDto {
    int level = 0;

    void Describe(Archive& archive);
};

struct HeroSpellsStateDto {
    int attunementLevel = 0;
    int attunementXp = 0;
    OrderedMap<std::string, HeroSpellStateDto> spells;

    void Describe(Archive& archive);
};

struct AdsStateDto {
    std::optional<CooldownStateDto> viewCooldown;

    void Describe(Archive& archive);
};

struct HeroPlayerStateDto {
    std::string name;
    std::string avatar;
    int level = 0;
    int experienceOnLevel = 0;
    int numNameChanges = 0;
    std::optional<EquipmentDto> equipment;
    std::optional<RightToBeForgottenDto> rtbf;
    std::optional<InventoryPlayerStateDto> inventory;
    std::optional<UnitsDto> units;
    std::optional<ProgressPlayerStateDto> progress;
    std::optional<EnergyPlayerStateDto> energy;
    std::optional<QuestsPlayerStateDto> quests;
    std::optional<RewardSchedulesPlayerStateDto> dynamicRewardSchedules;
    std::optional<ExperimentsDto> experiments;
    bool claimedStartState = false;
    std::optional<ProductsPlayerStateDto> products;
    std::optional<InboxPlayerStateDto> inbox;
    std::optional<FtuePlayerStateDto> ftue;
    std::optional<LiveEventsPlayerStateDto> liveEvents;
    std::optional<BuffsStateDto> buffs;
    std::optional<LoyaltyDto> loyalty;
    std::optional<LeaderboardsPlayerStateDto> leaderboards;
    // A plain string, so empty is its one way to say that there is no guild id. The guild's own
    // state is not in the hero but beside it, in PlayerStateDto::guild.
    std::string guildId;
    int64_t lastUserChannelEventId = 0;
    std::optional<DebugDataDto> debugData;
    std::optional<SettingsStateDto> settings;
    std::optional<GameConfigStateDto> gameConfigState;
    std::optional<CooldownPoolsDto> cooldownPools;
    std::optional<ScorePoolsDto> scorePools;
    std::optional<LootStateDto> loot;
    std::optional<HeroSpellsStateDto> spells;
    std::optional<ReferralStateDto> referralState;
    OrderedMap<std::string, std::string> clientProperties;
    std::optional<AdsStateDto> ads;
    int clearBundlesVersion = 0;

    void Describe(Archive& archive);
};

/// Everything that the server knows of a player; it replaces the local record. Throughout, a time held as text is
/// milliseconds since 1970 UTC, and is empty when there is none.
struct PlayerStateDto {
    std::string timestamp;
    // Empty in a default PlayerStateDto, as are guild and guildEventsState, so test it before
    // reaching into the hero.
    std::optional<HeroPlayerStateDto> hero;
    std::optional<GuildStateDto> guild;
    std::optional<GuildEventsStateDto> guildEventsState;

    void Describe(Archive& archive);
};

}  // namespace grix
