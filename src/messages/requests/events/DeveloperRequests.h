/*
 * Plain data holders for developer requests that set, reset or grant game state, each with a
 * Describe method that hands its members to an archive. A caller fills in the members first, as
 * Describe works on whatever they hold at that moment. Plain numbers start at 0 and flags at
 * false, while optional members start absent where that difference matters to the request. Items
 * and drafts come from the shared message types, so a change to those types reaches the requests
 * here too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/common/RewardResultDto.h"
#include "messages/common/UnitsDto.h"

namespace grix {

// Only references to the archive appear below, so the full class is not needed in this header.
class Archive;

// Both ids are strings, so a swap would compile and turn the relation round: the first is the user
// who referred, the second the one who was referred.
struct CheatSetInstallReferrerRequestDto {
    std::string referrerUserId;
    std::string referredUserId;

    void Describe(Archive& archive);
};

struct CheatRemoveInstallReferrerRequestDto {
    void Describe(Archive& archive);
};

struct RemoveBuffRequestDto {
    std::string buffId;

    void Describe(Archive& archive);
};

// Progress is split into a tier and the points on that tier. Neither is derived from the other, so
// a caller has to set both.
struct SetLoyaltyPointsRequestDto {
    int loyaltyPointsTier = 0;
    int loyaltyPointsOnTier = 0;

    void Describe(Archive& archive);
};

struct SetTreasureCavesStateRequestDto {
    std::string treasureCaveProgressId;
    int tierIndex = 0;
    int setIndex = 0;
    int encounterIndex = 0;

    void Describe(Archive& archive);
};

struct SetTreasureCavesLiveEventDataRequestDto {
    std::string liveEventId;
    int encounterIndex = 0;
    int numCollected = 0;

    void Describe(Archive& archive);
};

// tier comes before the progress id here, unlike in the treasure caves requests, which matters for
// an initializer list.
struct SetTreasureHuntDataRequestDto {
    int tier = 0;
    std::string treasureHuntProgressId;

    void Describe(Archive& archive);
};

struct SetPeriodEndTimeRequestDto {
    std::string leaderboardId;

    void Describe(Archive& archive);
};

// The struct does not enforce which of the four strings must be filled in, nor that only one of
// them is.
struct CheatResetCooldownsRequestDto {
    std::string gameMode;
    std::string progressId;
    std::string liveEventId;
    std::string cooldownPoolId;

    void Describe(Archive& archive);
};

struct ResetLiveEventRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

struct ResetGuildChallengeRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

/// Dates as the debug menu writes them.
struct CheatStartLiveEventRequestDto {
    std::string liveEventConfigId;
    std::string startDate;
    std::string endDate;
    std::string liveEventScheduleId;

    void Describe(Archive& archive);
};

// Has no schedule id and no configuration id, since it changes an event that already has an id of
// its own.
struct CheatEditLiveEventRequestDto {
    std::string liveEventId;
    std::string startDate;
    std::string endDate;

    void Describe(Archive& archive);
};

// Uses tier and set for the position, where ClaimBountySetRequestDto has setIndex and no tier.
struct SetBountyDataRequestDto {
    std::string bountyId;
    int tier = 0;
    int set = 0;

    void Describe(Archive& archive);
};

struct UnitPowerRequestDto {
    std::vector<UnitPlayerStateDto> units;

    void Describe(Archive& archive);
};

/// Asks the server to fail with an error.
struct ServerExceptionRequestDto {
    std::string data;
    int outputSize = 0;

    void Describe(Archive& archive);
};

struct ResetRewardScheduleRequestDto {
    std::string rewardScheduleId;

    void Describe(Archive& archive);
};

// The time is kept as text, which has room for values beyond a 32-bit int. One day after the start
// of 1970 is "86400000", and 25 days would already be 2160000000, more than such an int can hold.
struct SetClaimedScheduledRewardsRequestDto {
    std::string rewardScheduleId;
    int numClaimedRewards = 0;
    /// Milliseconds since 1970 in decimal.
    std::string lastClaimedOn;

    void Describe(Archive& archive);
};

struct ResetQuestRequestDto {
    std::string questId;

    void Describe(Archive& archive);
};

struct CheatInstantiateQuestRequestDto {
    std::string liveEventConfigId;
    std::string questConfigId;

    void Describe(Archive& archive);
};

// Picks one objective by its index within the quest. The index starts at 0, so one left unset
// cannot be told from a chosen 0.
struct CheatSetQuestObjectiveStateRequestDto {
    /// The quest state's id.
    std::string questId;
    int questObjectiveIndex = 0;
    /// The progress to set.
    int val = 0;

    void Describe(Archive& archive);
};

// A new request has three empty lists, and a caller fills in those it needs.
struct SetProgressRequestDto {
    std::vector<std::string> locationIds;
    std::vector<std::string> ftueSteps;
    std::vector<std::string> questIds;

    void Describe(Archive& archive);
};

// amount starts at 0 and is signed, so a caller has to set it and keep it in range itself.
struct GiveItemRequestDto {
    std::string itemId;
    int amount = 0;

    void Describe(Archive& archive);
};

// Two entries for the same item stay two entries, as the vector does not merge them.
struct GiveItemsRequestDto {
    std::vector<ItemAmountDto> items;

    void Describe(Archive& archive);
};

struct AddGiftRequestDto {
    std::string message;
    std::vector<ItemAmountDto> items;
    /// A product whose reward the gift holds besides the items, rolled as a purchase rolls it; empty for none.
    std::string productId;
    /// A chest of the content that holds the items, which then open in it; empty for loose items.
    std::string chestId;
    /// Drafts of the chest, each of whose items the claim picks from.
    std::vector<ChestDraftDto> drafts;

    void Describe(Archive& archive);
};

struct GainExperienceRequestDto {
    int experience = 0;

    void Describe(Archive& archive);
};

// experienceOnLevel belongs to the level given beside it, whereas GainExperienceRequestDto carries
// one amount without a level.
struct SetHeroLevelEventRequestDto {
    int level = 0;
    int experienceOnLevel = 0;

    void Describe(Archive& archive);
};

struct SetUnitsRankRequestDto {
    std::vector<std::string> unitIds;
    int rank = 0;

    void Describe(Archive& archive);
};

struct UnlockUnitsRequestDto {
    std::vector<std::string> unitIds;

    void Describe(Archive& archive);
};

struct SetUnitRankRequestDto {
    std::string unitId;
    int rank = 0;

    void Describe(Archive& archive);
};

/// An absent level stays as it is.
struct SetUnitsAbilityLevelRequestDto {
    std::vector<std::string> unitIds;
    std::optional<int> attackLevel;
    std::optional<int> spellLevel;

    void Describe(Archive& archive);
};

// Unlike in the request for several units, the levels are plain ints and cannot be absent. A
// caller that sets attackLevel = 4 and nothing else also sends spellLevel = 0.
struct SetUnitAbilityLevelRequestDto {
    std::string unitId;
    int attackLevel = 0;
    int spellLevel = 0;

    void Describe(Archive& archive);
};

// Needs both the position and the unit; runeSlotPosition starts at 0, so leaving it out still
// names a position.
struct ClearRuneSlotRequestDto {
    int runeSlotPosition = 0;
    std::string unitId;

    void Describe(Archive& archive);
};

struct UpdateEnergyRequestDto {
    /// The energy to add.
    int delta = 0;

    void Describe(Archive& archive);
};

// Has the same members as GiveItemRequestDto but the opposite effect, so the amount to take away
// is given without a minus sign.
struct DiscardItemRequestDto {
    std::string itemId;
    int amount = 0;

    void Describe(Archive& archive);
};

struct RemoveUnitRequestDto {
    std::string unitId;

    void Describe(Archive& archive);
};

struct RemoveUnitFromLineupRequestDto {
    std::string unitElement;
    /// The line-up id.
    std::string gameMode;

    void Describe(Archive& archive);
};

struct SetPvpRatingRequestDto {
    int rating = 0;

    void Describe(Archive& archive);
};

struct SetPvpScoreRequestDto {
    int score = 0;

    void Describe(Archive& archive);
};

struct SetPvpLeagueRequestDto {
    int leagueIndex = 0;

    void Describe(Archive& archive);
};

// Finds the place in the guild boss by tier and set index, while
// CheatSetGuildBossEncounterDataRequestDto below uses the ids of the set and the encounter.
struct CheatSetGuildBossDataRequestDto {
    std::string guildId;
    int tierIndex = 0;
    int setIndex = 0;

    void Describe(Archive& archive);
};

struct UpdateScoreForScorePoolsRequestDto {
    int score = 0;
    std::string scorePoolContributorId;
    /// The one pool given, or none.
    std::vector<std::string> scorePoolIds;

    void Describe(Archive& archive);
};

/// A developer's grant of a live event's VIP pass, which is otherwise sold only for real money.
struct CheatGrantVipPassRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

struct CheatSetGuildBossEncounterDataRequestDto {
    std::string guildId;
    std::string setId;
    std::string encounterId;
    // Starts at 0, so a request without a chosen value carries 0 hit points rather than leaving
    // them out.
    int hp = 0;

    void Describe(Archive& archive);
};

// userId comes before guildId here but after it in SetGuildMemberRoleRequestDto. Both are strings,
// so an initializer list copied from one to the other compiles with the ids swapped.
struct SetGuildMemberDataRequestDto {
    std::string userId;
    std::string guildId;
    std::string lastActivityOn;
    std::optional<int> totalDonated;

    void Describe(Archive& archive);
};

struct SetDebugDataRequestDto {
    bool noLiveEvents = false;
    bool noOffers = false;
    /// The server clock's offset for this player.
    int64_t offsetBySeconds = 0;
    std::string timeScaleStartOn;
    // Absent means that no scale is given, which a plain number could not express. Being an
    // integer, it cannot hold a fraction such as 0.5.
    std::optional<int64_t> timeScale;
    bool autoMigrateOffers = false;

    void Describe(Archive& archive);
};

struct GetAllOffersRequestDto {
    bool onlyProductIds = false;

    void Describe(Archive& archive);
};

struct SetProductIdForOfferRequestDto {
    std::string productId;

    void Describe(Archive& archive);
};

// Both times are strings and are not compared here, so a caller has to make sure that startTime
// comes before endTime.
struct CreateScheduledOfferRequestDto {
    std::string productId;
    std::string startTime;
    std::string endTime;
    bool showPopup = false;
    std::string displayLocation;

    void Describe(Archive& archive);
};

struct ResetCrusadeRequestDto {
    std::string crusadeProgressId;

    void Describe(Archive& archive);
};

// The three indices are neighbours of the same type: 1, 2, 3 after the id means tier 1, set 2 and
// encounter 3. A changed member order would silently change what such a list means.
struct SetCrusadeDataRequestDto {
    std::string crusadeProgressId;
    int tierIndex = 0;
    int setIndex = 0;
    int encounterIndex = 0;
    bool sideQuest = false;

    void Describe(Archive& archive);
};

struct RemoveHeroMigrationRequestDto {
    std::string migrationId;

    void Describe(Archive& archive);
};

// Names one team of one user within a live event; all three strings are needed to tell which
// fortification is meant.
struct SetGuildChallengeFortificationRequestDto {
    std::string liveEventId;
    std::string userId;
    std::string team;
    int fortification = 0;

    void Describe(Archive& archive);
};

// score and maxParticipation stand on their own beside the map, and the struct does not keep them
// in step with it when entries are added.
struct AddGuildScoreRequestDto {
    std::string guildId;
    int score = 0;
    int maxParticipation = 0;
    /// The contribution of each member.
    OrderedMap<std::string, int> participation;

    void Describe(Archive& archive);
};

struct ClearGuildScoreRequestDto {
    std::string guildId;

    void Describe(Archive& archive);
};

// Has the same pair of values as SetHeroLevelEventRequestDto, but under the names level and xp.
struct SetAttunementLevelRequestDto {
    int level = 0;
    int xp = 0;

    void Describe(Archive& archive);
};

struct SetSpellMasteryLevelRequestDto {
    std::string spellId;
    int level = 0;

    void Describe(Archive& archive);
};

// delayMs is in milliseconds, so 1500 stands for one and a half seconds. With the default of 0 no
// delay is asked for.
struct CheatCreateFakeDataRequestDto {
    std::string input;
    int outputSize = 0;
    /// How long the server waits before it answers.
    int delayMs = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
