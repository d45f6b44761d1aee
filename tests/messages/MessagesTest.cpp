/*
 * Checks the server messages by reading short JSON texts into records, then looking at single
 * members, at the text written back, or at the result of Validate. The round trips write a record
 * with ToJson and read that text again, so a key that is written differently from how it is read
 * shows up as a lost value. Refusals are seen in three ways: a false result, an empty event body
 * or an exception. Where a refusal also logs, TestLog holds the expected lines, and they are
 * declared before the call that causes them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/EventBatchResponseDto.h"
#include "messages/responses/StoreResponses.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using testing::HasSubstr;
using testing::Not;

// The digest covers the config exactly as it stands in the text, not the parsed value: under one
// digest {} passes and { } fails, although both are the same empty object. The space after the
// value in the first case lies outside it and does no harm. The hex digits are compared with their
// case, so the lower-case form of the right digest is refused.
TEST(GameConfigWrapper, PassesOnlyTheExactTextUnderItsUpperCaseDigest) {
    const struct {
        const char* document;
        bool valid;
    } cases[] = {
        {R"({"clientGameConfigVersion": "99914B932BD37A50B983C5E7C90AE93B", "clientGameConfig": {} })", true},
        {R"({"clientGameConfigVersion": "99914B932BD37A50B983C5E7C90AE93B", "clientGameConfig": { }})", false},
        {R"({"clientGameConfigVersion": "99914b932bd37a50b983c5e7c90ae93b", "clientGameConfig": {}})", false},
        {R"({"clientGameConfigVersion": "D41D8CD98F00B204E9800998ECF8427E"})", false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(FromJson<GameConfigWrapperRawDto>(c.document).Validate(), c.valid);
    }
}

TEST(Messages, KeepTheirStartingValuesForAbsentKeysAndWriteAZeroThatDiffers) {
    EXPECT_EQ(FromJson<LootItemDto>("{}").min, 1);
    EXPECT_EQ(FromJson<LootItemTypeDto>("{}").min, 1);
    EXPECT_EQ(FromJson<PvpTierConfigDto>("{}").scoreDelta, 4);
    EXPECT_EQ(FromJson<ProductCostConfigDto>("{}").amount, 1);
    EXPECT_EQ(FromJson<ChestDraftDto>("{}").numChoices, 1);

    // The default of min is 1, so a 0 has to be written even with omitDefaults; if it were dropped
    // as an empty value, the reader would fill in 1 again.
    EXPECT_EQ(FromJson<LootItemDto>(ToJson(LootItemDto{.min = 0}, {.omitDefaults = true})).min, 0);
}

TEST(Messages, TravelUnderTheirWireKeys) {
    // Both keys are given so that a mix-up shows: "encounters" has two entries and
    // "encounterRewards" one. The size of 1 proves that the encounters member is filled from
    // "encounterRewards", and the 7 that "lootReward" arrives as its reward.
    const auto location = FromJson<LocationConfigDto>(
        R"({"lock": {"minHeroLevel": 3}, "encounters": [{}, {}], "encounterRewards": [{"lootReward": {"xp": 7}}]})");
    EXPECT_EQ(location.unlockCriteria->minHeroLevel, 3);
    ASSERT_EQ(location.encounters.size(), 1u);
    EXPECT_EQ(location.encounters[0]->reward->xp, 7);

    EXPECT_TRUE(FromJson<StartEncounterResponseDto>(R"({"e": true})").requestReplay);
    EXPECT_FALSE(FromJson<StartEncounterResponseDto>(R"({"requestReplay": true})").requestReplay);

    // The league needs a tier here, since a list that is empty might be absent from the text for
    // that reason alone.
    PvpLeagueDto league;
    league.tiers.emplace_back();
    EXPECT_THAT(ToJson(league), Not(HasSubstr("tiers")));
}

TEST(Messages, CountGuildPlacementsFromOneOnTheClientOnly) {
    // Reading adds one and writing takes it off again: 0 on the wire is 1 in memory, goes out as 0
    // and is 1 once more. A one-sided shift would give 2 on the second read. An absent placement
    // stays absent and does not become 1.
    const auto first = FromJson<GuildStateDto>(R"({"lastSeasonDungeonPlacement": 0})");
    EXPECT_EQ(first.lastSeasonDungeonPlacement, 1);
    EXPECT_EQ(FromJson<GuildStateDto>(ToJson(first)).lastSeasonDungeonPlacement, 1);
    EXPECT_EQ(FromJson<GuildSearchResultDto>("{}").lastSeasonDungeonPlacement, std::nullopt);
}

TEST(Messages, ReadBackWhatTheyWrite) {
    // The number is 2^64 - 1, the largest a uint64_t holds. A path through a double or a signed
    // integer could not keep it, so it shows that both directions stay unsigned at the bottom of a
    // deep nesting.
    const auto batch = FromJson<EventBatchResponseDto>(R"({"player": {"timestamp": "5", "hero": {"liveEvents": {
        "liveEvents": [{"childEvents": [{"config": {"encounters": [{"reward": {
            "chestReward": {"upgradeChest": {"items": {"gold": {"variants": 18446744073709551615}}}}}}]}}]}]}}}})");

    const auto again = FromJson<EventBatchResponseDto>(ToJson(batch));

    const auto& encounter = again.player->hero->liveEvents->liveEvents.at(0).childEvents.at(0).config->encounters.at(0);
    EXPECT_EQ(encounter.reward->chestReward->upgradeChest->items.at("gold").variants, UINT64_MAX);
}

TEST(ChannelEvent, GivesItsBodyAsTheAskedRecordOrNothing) {
    // One error is expected for three events: the second has a list where encounterIndex needs a
    // number. Its failure gives an empty result and leaves its neighbours readable. The third has
    // no data at all, only the older content text, which is read as the number 12.
    TestLog::ExpectError("Failed to deserialize object event DUEL");
    const auto poll = FromJson<GetChannelEventsResponseDto>(R"({"events": {"guild": [
        {"type": "DUEL", "data": {"encounterIndex": 2, "user": {"userId": "u"}}},
        {"type": "DUEL", "data": {"encounterIndex": [1]}},
        {"type": "DONATED", "content": "12"}]}})");
    ASSERT_TRUE(poll.HasEvents());
    const auto& events = poll.events.at("guild");

    EXPECT_EQ(events[0].GetEventData<ChallengeEncounterStartedGuildEventDto>()->encounterIndex, 2);
    EXPECT_FALSE(events[1].GetEventData<ChallengeEncounterStartedGuildEventDto>());
    EXPECT_FALSE(events[2].GetEventData<BasicGuildEventDto>());
    EXPECT_EQ(events[2].GetBasicGuildEventDtoFromOldFormat().GetContentAsInt(), 12);
}

TEST(EventResponseConverter, NeedsAnEventType) {
    // A key that the record does not know is passed over, while a missing eventType throws.
    EXPECT_EQ(EventResponseConverter::Read(R"({"eventType": "PING", "more": 1})").eventType, "PING");
    EXPECT_ANY_THROW(EventResponseConverter::Read(R"({"more": 1})"));
}

TEST(LootNodeResult, NamesEveryMalformedNode) {
    const struct {
        const char* json;
        bool valid;
        // Listed in the order in which Validate logs them. In the third case the inner node gives
        // no amount, yet is reported with amount 1: that is the starting value, which counts as an
        // amount without an item. A null child makes the result invalid without a line of its own.
        std::vector<std::string> errors;
    } cases[] = {
        {R"({"lootNodeId": "n", "results": [{"itemId": "gold"}, {"amount": 0}]})", true, {}},
        {R"({"lootNodeId": "n", "results": [null]})", false, {}},
        {R"({"lootNodeId": "n", "itemId": "gold", "amount": 0, "results": [{"results": []}]})",
         false,
         {"LootNodeResult contains lootNodeId 'n' and itemId 'gold'", "LootNodeResult amount is 0 for n",
          "LootNodeResult without lootNodeId contained results", "LootNodeResult had amount 1 without itemId"}},
        {R"({"itemId": "gold", "amount": 0, "results": []})",
         false,
         {"LootNodeResult with itemId 'gold' contains results", "LootNodeResult with itemId 'gold' had amount 0"}},
    };

    TestLog::AllowErrors("LootNodeResult");
    // The log is not emptied between cases, so each case is compared with the sum so far: no lines
    // after the first two, four after the third and six after the fourth.
    std::vector<std::string> errorsSoFar;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(FromJson<LootNodeResultDto>(c.json).Validate(), c.valid);
        errorsSoFar.insert(errorsSoFar.end(), c.errors.begin(), c.errors.end());
        EXPECT_EQ(TestLog::Lines(TestLog::Level::Error), errorsSoFar);
    }
}

TEST(LockConfigDto, NeedsTheIdOfEachProgressCondition) {
    TestLog::ExpectError("BountyProgressLock missing progressId");
    TestLog::ExpectError("TreasureCavesProgressLockDto missing progressId");

    EXPECT_TRUE(FromJson<LockConfigDto>(R"({"minBountyProgress": {"progressId": "b"}})").Validate());
    // Both conditions are present but empty, and both errors are expected from this one call, so
    // Validate must not stop at the first fault.
    EXPECT_FALSE(FromJson<LockConfigDto>(R"({"minBountyProgress": {}, "minTreasureCavesProgress": {}})").Validate());
}

TEST(PurchaseProductResponse, GivesItsResultsInEitherForm) {
    const auto count = [](const char* json) {
        return FromJson<PurchaseProductResponseDto>(json).GetRewardResults().size();
    };
    // A filled list wins over the single result, giving 2 and not 3; an empty list falls back to
    // the single one.
    EXPECT_EQ(count(R"({"rewardResults": [{}, {}], "rewardResult": {}})"), 2u);
    EXPECT_EQ(count(R"({"rewardResults": [], "rewardResult": {}})"), 1u);
    EXPECT_EQ(count("{}"), 0u);
}

}  // namespace
}  // namespace grix
