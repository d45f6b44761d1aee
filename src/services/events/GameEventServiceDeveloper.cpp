// The events that only developer builds send: cheats over the server's state of the player, debug listings, time
// settings, a full reset and events that make the server fail or answer with made-up data.

#include "core/time/DateTimeExtension.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/responses/LiveEventResponses.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "sdk/ExperimentsDto.h"
#include "sdk/IClientAPI.h"
#include "services/events/GameEventService.h"

namespace grix {
namespace {

using EventSettings = GameEventService::GameEventSettings;

// Maps plain arguments onto one event per call and picks the settings it is sent with. The first
// settings flag marks a cheat and the second asks for urgency; the constants here cover the
// combinations in use, and empty braces mean the defaults. A few methods do more than map: one can
// clear the client's event queue before it sends, one fills its request in steps, one converts a
// date and one builds its own settings. Callbacks follow the same pattern as the gameplay events:
// typed, raw, empty, or nullptr when no answer is wanted.
const EventSettings kCheat(true);
const EventSettings kCheatUrgent(true, true);
// Has the same arguments as the constant of this name in the competitive events. The two do not
// clash because each sits in an unnamed namespace, and changing one leaves the other as it is.
const EventSettings kUrgent(false, true);

}  // namespace

// The first id is the user who referred, the second the user who was referred. Both are strings,
// so swapping them compiles and reverses the relation.
void GameEventService::Cheat_SetInstallReferrer(const std::string& referrerUserId, const std::string& referredUserId) {
    SendGameEvent("CHEAT__SET_INSTALL_REFERRER",
                  CheatSetInstallReferrerRequestDto{.referrerUserId = referrerUserId, .referredUserId = referredUserId},
                  {}, nullptr);
}

void GameEventService::Cheat_RemoveInstallReferrer() {
    SendGameEvent("CHEAT__REMOVE_INSTALL_REFERRER", CheatRemoveInstallReferrerRequestDto(), {}, nullptr);
}

void GameEventService::Cheat_RemoveBuff(const std::string& buffId) {
    SendGameEvent("CHEAT__REMOVE_BUFF", RemoveBuffRequestDto{.buffId = buffId}, kCheat, nullptr);
}

// Sends the same event as the overload below but passes nullptr, so the weights are not returned
// to the caller. Use the other overload to read them.
void GameEventService::Cheat_DebugUnitWeights() {
    SendGameEvent("CHEAT__DEBUG_UNIT_WEIGHTS", kCheat, nullptr);
}

void GameEventService::Cheat_DebugUnitWeights(EventCallback<UnitWeightsResponseDto> callback) {
    SendGameEvent<UnitWeightsResponseDto>("CHEAT__DEBUG_UNIT_WEIGHTS", kCheat, std::move(callback));
}

void GameEventService::Cheat_GetAllExperiments(EventCallback<GetAllExperimentsResponseDto> callback) {
    SendGameEvent<GetAllExperimentsResponseDto>("CHEAT__LIST_ALL_EXPERIMENTS", kCheat, std::move(callback));
}

void GameEventService::Cheat_GetGameConfigState(EventCallback<GetGameConfigStateResponseDto> callback) {
    SendGameEvent<GetGameConfigStateResponseDto>("CHEAT__GET_GAME_CONFIG_STATE", kCheat, std::move(callback));
}

// The points are those on the given tier, not a total over all tiers: (3, 250) is sent as
// loyaltyPointsTier 3 and loyaltyPointsOnTier 250. Nothing here checks that the points fit the
// tier.
void GameEventService::Cheat_SetLoyaltyPoints(int tier, int pointsOnTier,
                                              EventCallback<SetLoyaltyPointsResponseDto> callback) {
    SendGameEvent<SetLoyaltyPointsResponseDto>(
        "CHEAT__SET_LOYALTY_POINTS_DATA",
        SetLoyaltyPointsRequestDto{.loyaltyPointsTier = tier, .loyaltyPointsOnTier = pointsOnTier}, kCheatUrgent,
        std::move(callback));
}

// Three ints in a row are easy to mix up. For (id, 1, 2, 0) the request holds tierIndex 1,
// setIndex 2 and encounterIndex 0; nothing is shifted or range-checked.
void GameEventService::Cheat_SetTreasureCavesState(const std::string& treasureCavesProgressId, int tier, int set,
                                                   int encounterIndex) {
    SendGameEvent("CHEAT__SET_TREASURE_CAVES_DATA_2",
                  SetTreasureCavesStateRequestDto{.treasureCaveProgressId = treasureCavesProgressId,
                                                  .tierIndex = tier,
                                                  .setIndex = set,
                                                  .encounterIndex = encounterIndex},
                  kCheat, nullptr);
}

// Addresses the state by live event id, where the method above uses a treasure cave progress id.
// The two ids are both strings but not interchangeable.
void GameEventService::Cheat_SetTreasureCavesLiveEventData(const std::string& liveEventId, int encounter,
                                                           int numCollected) {
    SendGameEvent("CHEAT__SET_TREASURE_CAVES_LIVE_EVENT_DATA",
                  SetTreasureCavesLiveEventDataRequestDto{
                      .liveEventId = liveEventId, .encounterIndex = encounter, .numCollected = numCollected},
                  kCheat, nullptr);
}

void GameEventService::Cheat_SetTreasureHuntData(int tier, const std::string& treasureHuntProgressId) {
    SendGameEvent("CHEAT__SET_TREASURE_HUNT_DATA",
                  SetTreasureHuntDataRequestDto{.tier = tier, .treasureHuntProgressId = treasureHuntProgressId}, kCheat,
                  nullptr);
}

// No time is passed, so the caller cannot choose when the period ends. The leaderboard version
// below has the same limit and adds only the id of the leaderboard it concerns.
void GameEventService::Cheat_SetPvpPeriodEndTime() {
    SendGameEvent("CHEAT__SET_PVP_PERIOD_RESULT_ENDTIME", kCheat, nullptr);
}

void GameEventService::Cheat_SetPeriodEndTime(const std::string& leaderboardId) {
    SendGameEvent("CHEAT__SET_PERIOD_RESULT_ENDTIME", SetPeriodEndTimeRequestDto{.leaderboardId = leaderboardId},
                  kCheat, nullptr);
}

// All four ids are put into the request whichever of them the caller cares about. They are all
// strings, so keep to the order game mode, progress, live event, cooldown pool.
void GameEventService::Cheat_ResetCooldowns(const std::string& gameMode, const std::string& progressId,
                                            const std::string& liveEventId, const std::string& cooldownPoolId) {
    SendGameEvent("CHEAT__RESET_COOLDOWNS",
                  CheatResetCooldownsRequestDto{.gameMode = gameMode,
                                                .progressId = progressId,
                                                .liveEventId = liveEventId,
                                                .cooldownPoolId = cooldownPoolId},
                  {}, nullptr);
}

// The method says remove but the event it sends is a reset, so look under CHEAT__RESET_LIVE_EVENT
// to learn what becomes of the live event.
void GameEventService::Cheat_RemoveLiveEvent(const std::string& liveEventId) {
    SendGameEvent("CHEAT__RESET_LIVE_EVENT", ResetLiveEventRequestDto{.liveEventId = liveEventId}, kCheat, nullptr);
}

void GameEventService::Cheat_ResetGuildChallenge(const std::string& liveEventId) {
    SendGameEvent("CHEAT__SET_RESET_GUILD_CHALLENGE", ResetGuildChallengeRequestDto{.liveEventId = liveEventId}, kCheat,
                  nullptr);
}

void GameEventService::Cheat_ListLiveEvents(EventCallback<ListLiveEventsResponseDto> callback) {
    SendGameEvent<ListLiveEventsResponseDto>("CHEAT__LIST_ALL_LIVE_EVENTS_2", kCheat, std::move(callback));
}

// Starts from a config id, since the live event does not exist yet; Cheat_SetLiveEventDates then
// needs the id of the event itself. Both dates are strings that go out unparsed, so their format,
// and whether the start lies before the end, are not checked here.
void GameEventService::Cheat_StartLiveEvent(const std::string& liveEventConfigId, const std::string& startDate,
                                            const std::string& endDate, const std::string& liveEventScheduleId,
                                            EventCallback<CheatStartLiveEventResponseDto> callback) {
    SendGameEvent<CheatStartLiveEventResponseDto>(
        "CHEAT__START_LIVE_EVENT_2",
        CheatStartLiveEventRequestDto{.liveEventConfigId = liveEventConfigId,
                                      .startDate = startDate,
                                      .endDate = endDate,
                                      .liveEventScheduleId = liveEventScheduleId},
        kCheat, std::move(callback));
}

void GameEventService::Cheat_SetLiveEventDates(const std::string& liveEventId, const std::string& startDate,
                                               const std::string& endDate, EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__UPDATE_LIVE_EVENT",
                   CheatEditLiveEventRequestDto{.liveEventId = liveEventId, .startDate = startDate, .endDate = endDate},
                   kCheat, std::move(callback));
}

// The id comes last in the parameters but first in the request. Its fields are tier and set, not
// tierIndex and setIndex: (2, 1, id) is sent as tier 2 and set 1.
void GameEventService::Cheat_SetBountyData(int tier, int set, const std::string& bountyId) {
    SendGameEvent("CHEAT__SET_BOUNTY_DATA", SetBountyDataRequestDto{.bountyId = bountyId, .tier = tier, .set = set}, {},
                  nullptr);
}

void GameEventService::Cheat_GetSegmentationData(EventCallback<GetSegmentationDataResponseDto> callback) {
    SendGameEvent<GetSegmentationDataResponseDto>("CHEAT__GET_SEGMENTATION_DATA", kCheatUrgent, std::move(callback));
}

// Sends full unit states and not ids, so the answer concerns the units as the caller describes
// them in this call.
void GameEventService::Cheat_GetUnitPower(const std::vector<UnitPlayerStateDto>& units,
                                          EventCallback<UnitPowerResponseDto> callback) {
    SendGameEvent<UnitPowerResponseDto>("CHEAT__GET_UNIT_POWER", UnitPowerRequestDto{.units = units}, kCheat,
                                        std::move(callback));
}

// ServerException is the type of the request, not a C++ exception, so this call does not throw it.
// The data and the output size are values for the server to work with.
void GameEventService::Cheat_ServerException(const std::string& data, int outputSize, EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__THROW_EXCEPTION", ServerException{.data = data, .outputSize = outputSize}, kUrgent,
                   std::move(callback));
}

// Has the same request type, response type and settings as GetBounties. Only the event name
// differs, so one handler can take either answer.
void GameEventService::Cheat_GetAllBounties(EventCallback<GetBountiesResponseDto> callback) {
    SendGameEvent<GetBountiesResponseDto>("CHEAT__GET_ALL_BOUNTIES", GetBountiesRequestDto(), kUrgent,
                                          std::move(callback));
}

// The answer comes in the response type of GetLiveEvents, so mobs can be read with the code that
// reads live events.
void GameEventService::Cheat_GetAllMobs(EventCallback<GetLiveEventsResponseDto> callback) {
    SendGameEvent<GetLiveEventsResponseDto>("CHEAT__GET_ALL_MOBS", kUrgent, std::move(callback));
}

void GameEventService::Cheat_GetAllGuildDungeons(EventCallback<CheatGetAllGuildDungeonsResponseDto> callback) {
    SendGameEvent<CheatGetAllGuildDungeonsResponseDto>("CHEAT__GET_ALL_GUILD_DUNGEONS", kUrgent, std::move(callback));
}

void GameEventService::Cheat_ResetRewardSchedule(const std::string& rewardScheduleId) {
    SendGameEvent("CHEAT__RESET_REWARD_SCHEDULE_2", ResetRewardScheduleRequestDto{.rewardScheduleId = rewardScheduleId},
                  kCheat, nullptr);
}

// The date is a DateTime here, whereas the live event cheats take dates as strings.
void GameEventService::Cheat_CheatSetClaimedScheduledRewards(const std::string& rewardScheduleId, int numClaimedRewards,
                                                             DateTime lastClaimedOn) {
    // The date is sent as milliseconds since 1970: one second after that epoch becomes 1000. A
    // count in seconds would be read as a time a thousand times too close to 1970.
    SendGameEvent(
        "CHEAT__SET_CLAIMED_SCHEDULED_REWARDS_2",
        SetClaimedScheduledRewardsRequestDto{.rewardScheduleId = rewardScheduleId,
                                             .numClaimedRewards = numClaimedRewards,
                                             .lastClaimedOn = DateTimeExtension::ToMillisSince1970(lastClaimedOn)},
        kCheat, nullptr);
}

void GameEventService::Cheat_ResetQuestStatus(const std::string& questId) {
    SendGameEvent("CHEAT__RESET_QUEST", ResetQuestRequestDto{.questId = questId}, kCheat, nullptr);
}

// Needs two config ids, one for the live event and one for the quest. The response type is shared
// with Cheat_StartLiveEvent, so the same handler can be used for both.
void GameEventService::Cheat_InstantiateQuest(const std::string& liveEventConfigId, const std::string& questConfigId,
                                              EventCallback<CheatStartLiveEventResponseDto> callback) {
    SendGameEvent<CheatStartLiveEventResponseDto>(
        "CHEAT__INSTANTIATE_QUEST",
        CheatInstantiateQuestRequestDto{.liveEventConfigId = liveEventConfigId, .questConfigId = questConfigId}, kCheat,
        std::move(callback));
}

// The quest state id goes into questId and the progress into val. The progress is sent as it
// stands and not added to an earlier value here: (id, 1, 5) gives questObjectiveIndex 1 and val 5.
void GameEventService::Cheat_SetQuestObjectiveState(const std::string& questStateId, int objectiveIndex, int progress,
                                                    EventCallback<CheatSetQuestObjectiveStateResponseDto> callback) {
    SendGameEvent<CheatSetQuestObjectiveStateResponseDto>(
        "CHEAT__SET_QUEST_OBJECTIVE_STATE",
        CheatSetQuestObjectiveStateRequestDto{
            .questId = questStateId, .questObjectiveIndex = objectiveIndex, .val = progress},
        kCheat, std::move(callback));
}

// Locations, tutorial steps and quests travel together in one event. A list with no entries is
// still part of the request, so leaving one empty does not split or cancel the send.
void GameEventService::Cheat_SetProgress(const std::vector<std::string>& locationIds,
                                         const std::vector<std::string>& ftueSteps,
                                         const std::vector<std::string>& questIds) {
    SendGameEvent("CHEAT__SET_PROGRESS",
                  SetProgressRequestDto{.locationIds = locationIds, .ftueSteps = ftueSteps, .questIds = questIds},
                  kCheat, nullptr);
}

void GameEventService::Cheat_AddItem(const std::string& itemId, int amount) {
    SendGameEvent("CHEAT__GIVE_ITEM", GiveItemRequestDto{.itemId = itemId, .amount = amount}, kCheat, nullptr);
}

// Puts any number of items into one event, where Cheat_AddItem needs a call for each item.
void GameEventService::Cheat_AddItems(const std::vector<ItemAmountDto>& items) {
    SendGameEvent("CHEAT__GIVE_ITEMS", GiveItemsRequestDto{.items = items}, kCheat, nullptr);
}

// One of three methods that send CHEAT__ADD_GIFT with the same request type. Which fields are
// filled is what tells the kinds of gift apart, and here they are the message and the items.
void GameEventService::Cheat_AddGift(const std::string& message, const std::vector<ItemAmountDto>& items) {
    SendGameEvent("CHEAT__ADD_GIFT", AddGiftRequestDto{.message = message, .items = items}, kCheat, nullptr);
}

// Fills only the message and the product id and leaves the items, chest and drafts of the request
// at their defaults.
void GameEventService::Cheat_AddProductGift(const std::string& message, const std::string& productId) {
    SendGameEvent("CHEAT__ADD_GIFT", AddGiftRequestDto{.message = message, .productId = productId}, kCheat, nullptr);
}

// Adds the chest id and its drafts to the message and items and leaves productId at its default. A
// new field on the shared request type has to suit all three kinds of gift.
void GameEventService::Cheat_AddChestGift(const std::string& message, const std::string& chestId,
                                          const std::vector<ItemAmountDto>& items,
                                          const std::vector<ChestDraftDto>& drafts) {
    SendGameEvent("CHEAT__ADD_GIFT",
                  AddGiftRequestDto{.message = message, .items = items, .chestId = chestId, .drafts = drafts}, kCheat,
                  nullptr);
}

void GameEventService::Cheat_GainExperience(int experience) {
    SendGameEvent("CHEAT__GAIN_EXPERIENCE", GainExperienceRequestDto{.experience = experience}, kCheat, nullptr);
}

// The experience counts from the start of the given level and is not a lifetime total: (12, 300)
// asks for level 12 with 300 on it. To add experience to what the hero has, use
// Cheat_GainExperience.
void GameEventService::Cheat_SetHeroLevel(int heroLevel, int experienceOnLevel) {
    SendGameEvent("CHEAT__SET_HERO_LEVEL",
                  SetHeroLevelEventRequestDto{.level = heroLevel, .experienceOnLevel = experienceOnLevel}, kCheat,
                  nullptr);
}

// One rank applies to the whole list: two ids and rank 3 make one event, not two. The single-unit
// version is a different event with its own request type, so a change to one does not reach the
// other.
void GameEventService::Cheat_SetUnitsRank(const std::vector<std::string>& unitIds, int rank) {
    SendGameEvent("CHEAT__SET_UNITS_RANK", SetUnitsRankRequestDto{.unitIds = unitIds, .rank = rank}, kCheat, nullptr);
}

void GameEventService::Cheat_UnlockUnits(const std::vector<std::string>& unitIds) {
    SendGameEvent("CHEAT__UNLOCK_UNITS", UnlockUnitsRequestDto{.unitIds = unitIds}, kCheat, nullptr);
}

void GameEventService::Cheat_SetUnitRank(const std::string& unitId, int rank) {
    SendGameEvent("CHEAT__SET_UNIT_RANK", SetUnitRankRequestDto{.unitId = unitId, .rank = rank}, kCheat, nullptr);
}

// Either level may be nullopt, which is passed on as no value. With attackLevel 4 and spellLevel
// nullopt the request states only the attack level, and 0 would be a real level, not an absent
// one.
void GameEventService::Cheat_SetUnitsAbilityLevels(const std::vector<std::string>& unitIds,
                                                   std::optional<int> attackLevel, std::optional<int> spellLevel) {
    SendGameEvent(
        "CHEAT__SET_UNITS_ABILITY_LEVELS",
        SetUnitsAbilityLevelRequestDto{.unitIds = unitIds, .attackLevel = attackLevel, .spellLevel = spellLevel},
        kCheat, nullptr);
}

// Takes plain ints, so both levels are stated in each call. To leave one out, use the list version
// with a single id.
void GameEventService::Cheat_SetUnitAbilityLevels(const std::string& unitId, int attackLevel, int spellLevel) {
    SendGameEvent("CHEAT__SET_UNIT_ABILITY_LEVELS",
                  SetUnitAbilityLevelRequestDto{.unitId = unitId, .attackLevel = attackLevel, .spellLevel = spellLevel},
                  kCheat, nullptr);
}

void GameEventService::Cheat_ClearRuneSlot(const std::string& unitId, int runeSlotPosition) {
    SendGameEvent("CHEAT__CLEAR_RUNE_SLOT",
                  ClearRuneSlotRequestDto{.runeSlotPosition = runeSlotPosition, .unitId = unitId}, kCheat, nullptr);
}

// The amount is sent as a change in the delta field, not as a new total. The sign is kept, so -10
// goes out as -10.
void GameEventService::Cheat_AddEnergy(int energy) {
    SendGameEvent("CHEAT__ENERGY", UpdateEnergyRequestDto{.delta = energy}, kCheat, nullptr);
}

// The amount is the number to take away and is sent without flipping its sign: discarding 5 sends
// 5, not -5.
void GameEventService::Cheat_DiscardItem(const std::string& itemId, int amount) {
    SendGameEvent("CHEAT__DISCARD_ITEM", DiscardItemRequestDto{.itemId = itemId, .amount = amount}, kCheat, nullptr);
}

// With clearQueue true, events still waiting in the client's queue are dropped before the reset
// goes out. With false they stay there, and changes they carry may still be sent.
void GameEventService::Debug_ResetAllProgress(bool clearQueue) {
    // Clearing has to come before the send. In the other order the reset event could itself be in
    // the queue and be thrown away with the rest.
    if (clearQueue) {
        clientApi.Debug_ClearGameEventQueue();
    }
    SendGameEvent("CHEAT__RESET_ALL", kCheatUrgent, nullptr);
}

void GameEventService::Cheat_RemoveUnit(const std::string& unitId) {
    SendGameEvent("CHEAT__REMOVE_UNIT", RemoveUnitRequestDto{.unitId = unitId}, kCheat, nullptr);
}

// The unit is named by its element, not by its id, and the lineup id travels in the gameMode
// field. Passing a unit id here would compile, since both are strings.
void GameEventService::Cheat_RemoveUnitFromLineup(const std::string& unitElement, const std::string& lineupId) {
    SendGameEvent("CHEAT__REMOVE_UNIT_FROM_LINEUP_2",
                  RemoveUnitFromLineupRequestDto{.unitElement = unitElement, .gameMode = lineupId}, kCheat, nullptr);
}

void GameEventService::Cheat_SetPvpRating(int rating) {
    SendGameEvent("CHEAT__SET_PVP_RATING", SetPvpRatingRequestDto{.rating = rating}, kCheat, nullptr);
}

void GameEventService::Cheat_SetPvpScore(int score) {
    SendGameEvent("CHEAT__SET_PVP_SCORE", SetPvpScoreRequestDto{.score = score}, kCheat, nullptr);
}

// Shares its request type with the highest-league method below, so only the event name tells the
// two apart. Each call sends one of them; to set both the current and the highest league, call
// both.
void GameEventService::Cheat_SetPvpLeague(int leagueIndex, EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__SET_PVP_LEAGUE", SetPvpLeagueRequestDto{.leagueIndex = leagueIndex}, kCheat,
                   std::move(callback));
}

void GameEventService::Cheat_SetHighestPvpLeague(int leagueIndex, EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__SET_PVP_HIGHEST_LEAGUE", SetPvpLeagueRequestDto{.leagueIndex = leagueIndex}, kCheat,
                   std::move(callback));
}

// Sets the position in the boss fight by tier and set index. To set the health of a single
// encounter, use Cheat_SetGuildBossEncounterData, which takes a set id and an encounter id instead
// of indexes.
void GameEventService::Cheat_SetGuildBossData(const std::string& guildId, int tierIndex, int setIndex,
                                              EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__SET_GUILD_BOSS_DATA",
                   CheatSetGuildBossDataRequestDto{.guildId = guildId, .tierIndex = tierIndex, .setIndex = setIndex},
                   kCheat, std::move(callback));
}

// The pool id is optional but the request holds a list of pools, so the request is built in a
// local variable and completed before it is sent. At most one pool can be named in a call.
void GameEventService::Cheat_UpdateScoreForScorePools(int score, const std::string& scorePoolContributorId,
                                                      const std::optional<std::string>& scorePoolId) {
    UpdateScoreForScorePoolsRequestDto request{.score = score, .scorePoolContributorId = scorePoolContributorId};
    // The test for a value must come first, because reading through an empty optional is
    // undefined. Both nullopt and an empty string add nothing to the list, while "pool7" adds that
    // one id.
    if (scorePoolId && !scorePoolId->empty()) {
        request.scorePoolIds.push_back(*scorePoolId);
    }
    // The event goes out whether or not a pool was added. Without one, the request names only the
    // score and the contributor, and the receiver decides which pools that means.
    SendGameEvent2("CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS", request, kCheat, nullptr);
}

// The answer is the state of a single product, not a list.
void GameEventService::Cheat_GrantVipPass(const std::string& liveEventId,
                                          EventCallback<ProductPlayerStateDto> callback) {
    SendGameEvent<ProductPlayerStateDto>(
        "CHEAT__GRANT_VIP_PASS", CheatGrantVipPassRequestDto{.liveEventId = liveEventId}, kCheat, std::move(callback));
}

void GameEventService::Cheat_SetGuildBossEncounterData(const std::string& guildId, const std::string& setId,
                                                       const std::string& encounterId, int hp,
                                                       EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__SET_GUILD_BOSS_ENCOUNTER_DATA",
                   CheatSetGuildBossEncounterDataRequestDto{
                       .guildId = guildId, .setId = setId, .encounterId = encounterId, .hp = hp},
                   kCheat, std::move(callback));
}

// totalDonated may be absent, which is different from 0: nullopt states no amount, 0 states that
// nothing was donated. The activity time is a string passed on unparsed.
void GameEventService::Cheat_SetGuildMemberData(const std::string& userId, const std::string& guildId,
                                                const std::string& lastActivityOn, std::optional<int> totalDonated) {
    SendGameEvent(
        "CHEAT__SET_GUILD_MEMBER_DATA",
        SetGuildMemberDataRequestDto{
            .userId = userId, .guildId = guildId, .lastActivityOn = lastActivityOn, .totalDonated = totalDonated},
        kCheat, nullptr);
}

// All six settings go out in one event, and a caller cannot send just one of them. The parameter
// order differs from the request order, and noLiveEvents and noOffers are neighbouring bools that
// can be swapped unnoticed. The offset is in seconds, so one hour is 3600; timeScale may be left
// without a value.
void GameEventService::Cheat_SetDebugData(int64_t offsetBySeconds, bool noLiveEvents, bool noOffers,
                                          const std::string& timeScaleStartOn, std::optional<int64_t> timeScale,
                                          bool autoMigrateOffers) {
    SendGameEvent2("CHEAT__SET_DEBUG_DATA",
                   SetDebugDataRequestDto{.noLiveEvents = noLiveEvents,
                                          .noOffers = noOffers,
                                          .offsetBySeconds = offsetBySeconds,
                                          .timeScaleStartOn = timeScaleStartOn,
                                          .timeScale = timeScale,
                                          .autoMigrateOffers = autoMigrateOffers},
                   kCheat, nullptr);
}

// The flag travels in the request, so it is the receiver that limits the answer to product ids.
// Nothing is filtered here, and the response type is the same for both values.
void GameEventService::Cheat_GetAllOffers(bool onlyProductIds, EventCallback<GetAllOffersResponseDto> callback) {
    SendGameEvent<GetAllOffersResponseDto>("CHEAT__LIST_ALL_OFFERS",
                                           GetAllOffersRequestDto{.onlyProductIds = onlyProductIds}, kCheatUrgent,
                                           std::move(callback));
}

void GameEventService::Cheat_SetActiveOffer(const std::string& productId, EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__SET_PRODUCT_ID_FOR_OFFER", SetProductIdForOfferRequestDto{.productId = productId},
                   kCheatUrgent, std::move(callback));
}

// Takes no product id and sends no request, so it can only mean whichever offer is current when
// the event is handled.
void GameEventService::Cheat_DiscardCurrentOffer(EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__DISCARD_CURRENT_OFFER", kCheatUrgent, std::move(callback));
}

// The dates are strings handed over as given, under the names startTime and endTime. Nothing here
// checks their format or that the end comes after the start.
void GameEventService::Cheat_SetProductAsScheduledOffer(const std::string& productId, const std::string& startDate,
                                                        const std::string& endDate, bool showPopup,
                                                        const std::string& displayLocation,
                                                        EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__CREATE_SCHEDULED_OFFER",
                   CreateScheduledOfferRequestDto{.productId = productId,
                                                  .startTime = startDate,
                                                  .endTime = endDate,
                                                  .showPopup = showPopup,
                                                  .displayLocation = displayLocation},
                   {}, std::move(callback));
}

void GameEventService::Cheat_ResetCrusade(const std::string& crusadeProgressId) {
    SendGameEvent("CHEAT__RESET_CRUSADE_2", ResetCrusadeRequestDto{.crusadeProgressId = crusadeProgressId}, kCheat,
                  nullptr);
}

// Places the crusade at a tier, set and encounter, and sideQuest is sent beside them as a separate
// flag. For (id, 1, 0, 3, true) the request holds tierIndex 1, setIndex 0, encounterIndex 3 and
// sideQuest true.
void GameEventService::Cheat_SetCrusadeData(const std::string& crusadeProgressId, int tier, int set, int encounter,
                                            bool sideQuest) {
    SendGameEvent("CHEAT__SET_CRUSADE_DATA_2",
                  SetCrusadeDataRequestDto{.crusadeProgressId = crusadeProgressId,
                                           .tierIndex = tier,
                                           .setIndex = set,
                                           .encounterIndex = encounter,
                                           .sideQuest = sideQuest},
                  kCheat, nullptr);
}

void GameEventService::Cheat_RemoveHeroMigration(const std::string& migrationId) {
    SendGameEvent("CHEAT__REMOVE_HERO_MIGRATION", RemoveHeroMigrationRequestDto{.migrationId = migrationId}, kCheat,
                  nullptr);
}

// There is no request here: the empty braces are the settings. The callback lets the caller
// observe how an event name that is not known gets answered.
void GameEventService::Test_SendUnknownEvent(EmptyEventCallback callback) {
    SendGameEvent2("TEST__UNKNOWN_EVENT", {}, std::move(callback));
}

// User id and team are both strings placed side by side, so a swap compiles. The fortification is
// sent as given, with no limit applied.
void GameEventService::Cheat_SetGuildChallengeFortification(const std::string& liveEventId, const std::string& userId,
                                                            const std::string& team, int fortification,
                                                            EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__SET_GUILD_CHALLENGE_FORTIFICATION",
                   SetGuildChallengeFortificationRequestDto{
                       .liveEventId = liveEventId, .userId = userId, .team = team, .fortification = fortification},
                   kCheat, std::move(callback));
}

// The participation map holds a number for each string key, and maxParticipation is sent beside
// it. The two are not compared here, so an entry of 7 with a maximum of 5 goes out unchanged.
void GameEventService::Cheat_AddGuildScore(const std::string& guildId, int score, int maxParticipation,
                                           const OrderedMap<std::string, int>& participation,
                                           EmptyEventCallback callback) {
    SendGameEvent2(
        "CHEAT__ADD_GUILD_SCORE",
        AddGuildScoreRequestDto{
            .guildId = guildId, .score = score, .maxParticipation = maxParticipation, .participation = participation},
        kCheat, std::move(callback));
}

void GameEventService::Cheat_ClearGuildScore(const std::string& guildId, EmptyEventCallback callback) {
    SendGameEvent2("CHEAT__CLEAR_GUILD_SCORE", ClearGuildScoreRequestDto{.guildId = guildId}, kCheat,
                   std::move(callback));
}

void GameEventService::Cheat_ForceSetSocialPresence() {
    SendGameEvent("CHEAT__FORCE_UPDATE_SOCIAL_PRESENCE", kCheat, nullptr);
}

void GameEventService::Cheat_SetAttunementLevel(int attunementLevel, int xp) {
    SendGameEvent("CHEAT__SET_ATTUNEMENT_LEVEL", SetAttunementLevelRequestDto{.level = attunementLevel, .xp = xp},
                  kCheat, nullptr);
}

// The mastery level is sent in a field called level, and the event name speaks of a hero spell
// level. Search for that name to follow the value.
void GameEventService::Cheat_SetSpellMasteryLevel(const std::string& spellId, int masteryLevel) {
    SendGameEvent("CHEAT__SET_HERO_SPELL_LEVEL",
                  SetSpellMasteryLevelRequestDto{.spellId = spellId, .level = masteryLevel}, kCheat, nullptr);
}

// The request and the reset below are a pair of separate events without a body. Both take a raw
// callback, so the caller must interpret the answer itself.
void GameEventService::Cheat_RequestToBeForgotten(EventCallbackRaw callback) {
    SendGameEvent("CHEAT__RTBF_REQUEST", kCheat, std::move(callback));
}

void GameEventService::Cheat_ResetRightToBeForgotten(EventCallbackRaw callback) {
    SendGameEvent("CHEAT__RTBF_RESET", kCheat, std::move(callback));
}

// Builds its own settings because none of the shared constants passes the third flag, canAge. The
// delay is a value in milliseconds inside the request and does not hold back the send itself. With
// no callback, the data produced is not handed to the caller.
void GameEventService::Cheat_CreateFakeData(const std::string& input, int outputSize, int delayMs, bool canAge) {
    SendGameEvent("CHEAT__CREATE_FAKE_DATA",
                  CheatCreateFakeDataRequestDto{.input = input, .outputSize = outputSize, .delayMs = delayMs},
                  EventSettings(true, true, canAge), nullptr);
}

}  // namespace grix
