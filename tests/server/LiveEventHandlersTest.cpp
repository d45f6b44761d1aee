/*
 * Plays a player's live events against a running back end: each test sends events as JSON, then
 * reads the outcome, the answer's text and the player's full state. What the server holds is seen
 * through a fresh state, since the DTOs a test keeps are copies from an earlier moment. Time is
 * moved by setting the shared device clock, which ends a season or takes it out of sight without
 * waiting. Points come from claimed quests or a cheat, open tiers in the lanes, and are then
 * claimed as rewards. Two tests build their own servers, one to refuse a lane and one to restart
 * without cheats.
 */
#include <gmock/gmock.h>

#include "engine/device/DeviceClock.h"
#include "messages/responses/LiveEventResponses.h"
#include "messages/responses/QuestResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "server/HandlerTest.h"
#include "server/ServerLiveEvents.h"

namespace grix {
namespace {

using namespace servertest;

// Returns a pointer into the given player, so that player must outlive it. The first match wins:
// when an ended season stands before the next one, the ended one is returned. A state without a
// season gives null, while a hero without live events must not be passed in.
const LiveEventPlayerStateDto* SeasonOf(const PlayerStateDto& player) {
    for (const LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
        if (event.liveEventConfigId == ServerLiveEvents::kSeasonConfigId) {
            return &event;
        }
    }
    return nullptr;
}

// The reference points into the season's config. Passing a temporary, as in LaneOf(Season(),
// ...).claimableRewards.empty(), works only because the temporary lives to the end of that full
// expression; keeping the reference longer would leave it dangling.
const ScoreRewardsDto& LaneOf(const LiveEventPlayerStateDto& season, const std::string& laneId) {
    for (const ScoreRewardsDto& lane : season.config->scoreRewardsLanes) {
        if (lane.scoreTierRewardId == laneId) {
            return lane;
        }
    }
    // Throwing ends the test with the lane's name in its report, where a returned reference would
    // need some lane to refer to.
    throw std::runtime_error("no lane " + laneId);
}

// Doubled braces are fmt's way to print one brace. With "s", "lane" and -1 the text is
// {"liveEventId":"s","scoreTierRewardId":"lane","toTier":-1}. The tests pass 0 to claim up to the
// first tier alone and -1 to claim every tier that is open. The ids go in unescaped, so they must
// hold no quotes.
std::string ClaimAll(const std::string& seasonId, const std::string& laneId, int toTier) {
    return fmt::format(R"({{"liveEventId":"{}","scoreTierRewardId":"{}","toTier":{}}})", seasonId, laneId, toTier);
}

// The points are added under the contributor "test", on top of what quests put into the same pool.
// The arguments stand in the other order in the text: the number comes first, the pool's id last.
std::string Score(const std::string& poolId, int score) {
    return fmt::format(R"({{"score":{},"scorePoolContributorId":"test","scorePoolIds":["{}"]}})", score, poolId);
}

class LiveEventHandlersTest : public HandlerTest {
protected:
    // Asks the server for a new state on each call and returns a copy, because the state it points
    // into dies with the call. A value kept from an earlier call doesn't show later changes. It
    // throws on a missing season since gtest's ASSERT macros need a function that returns void.
    LiveEventPlayerStateDto Season() {
        const PlayerStateDto player = raw.State(login);
        const LiveEventPlayerStateDto* season = SeasonOf(player);
        if (season == nullptr) {
            throw std::runtime_error("the state holds no season");
        }
        return *season;
    }

    // The rounds count from r0 in each call, and the event ids are made from them. A second call
    // within one test would send ids that the server has already answered and would get the stored
    // results, so no battle would be added. Call it once per test, with the full count.
    void WinBattles(int count) {
        for (int round = 0; round < count; ++round) {
            const std::string id = fmt::format("r{}", round);
            // Start and completion share this text, because the round's id ties them together: a
            // completion whose round was never started is refused.
            const std::string location = fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}"}})", id);
            // A failed ASSERT here leaves only this helper, and the calling test goes on.
            ASSERT_EQ(Outcome(Send(Plain("start-" + id, "START_LOCATION_3", location))), "SUCCESS");
            ASSERT_EQ(Outcome(Send(Plain("complete-" + id, "COMPLETE_LOCATION_3", location))), "SUCCESS");
        }
    }
};

TEST_F(LiveEventHandlersTest, ANewPlayerIsHandedTheSeasonOfTheMomentAndStartsIt) {
    const LiveEventPlayerStateDto season = Season();
    // Read from the same clock that the server uses. The answer's start time is compared with it
    // to the millisecond further down, so the clock must not move between here and that event.
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    EXPECT_EQ(season.type, "Season");
    // Dates travel as text holding Unix milliseconds. A season counts as running from its start,
    // inclusive, and its end must still lie ahead.
    EXPECT_LE(std::stoll(season.startsOn), now);
    EXPECT_GT(std::stoll(season.endsOn), now);
    // The time between the end and this moment is what lets a player still claim an ended season.
    EXPECT_GT(std::stoll(season.visibleUntil), std::stoll(season.endsOn));
    EXPECT_EQ(season.config->parameters.Find("battlepass_event") != nullptr, true);
    ASSERT_EQ(season.config->scoreRewardsLanes.size(), 2u);
    EXPECT_FALSE(LaneOf(season, ServerLiveEvents::kFreeLane).availabilityLock.has_value());
    EXPECT_TRUE(LaneOf(season, ServerLiveEvents::kVipLane).availabilityLock.has_value());
    ASSERT_EQ(season.config->quests->states.size(), 2u);
    // Being handed a season doesn't start it; the flag turns only with the start event below.
    EXPECT_FALSE(season.started);

    const EventResultDto started =
        Send(Plain("start", "START_LIVE_EVENT_2", fmt::format(R"({{"liveEventId":"{}"}})", season.liveEventId)));
    ASSERT_EQ(Outcome(started), "SUCCESS");
    const auto answer = FromJson<StartLiveEventResponseDto>(started.eventResponseData.text);
    EXPECT_EQ(answer.status, "Started");
    EXPECT_EQ(answer.startedOn, std::to_string(now));
    EXPECT_TRUE(Season().started);

    // An event that the player does not have answers a status that lets the client drop it.
    const EventResultDto unknown = Send(Plain("start-unknown", "START_LIVE_EVENT_2", R"({"liveEventId":"nothing"})"));
    // Only the difference from "Started" is checked, not which other word the server picks.
    EXPECT_NE(FromJson<StartLiveEventResponseDto>(unknown.eventResponseData.text).status, "Started");

    // The client's flags are kept with the event and come back in its state.
    ASSERT_EQ(
        OutcomeOf(Plain("flag", "SET_LIVE_EVENT_PROPERTY",
                        fmt::format(R"({{"liveEventId":"{}","data":{{"BattlePassVipUnlockShownForQuests":"true"}}}})",
                                    season.liveEventId))),
        "SUCCESS");
    const LiveEventPlayerStateDto flagged = Season();
    const std::string* flag = flagged.config->clientProperties.Find("BattlePassVipUnlockShownForQuests");
    // Must be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(*flag, "true");

    // A null takes the flag away.
    ASSERT_EQ(
        OutcomeOf(Plain("unflag", "SET_LIVE_EVENT_PROPERTY",
                        fmt::format(R"({{"liveEventId":"{}","data":{{"BattlePassVipUnlockShownForQuests":null}}}})",
                                    season.liveEventId))),
        "SUCCESS");
    // The entry itself has to be gone: an entry left with an empty text would give a pointer that
    // isn't null.
    EXPECT_EQ(Season().config->clientProperties.Find("BattlePassVipUnlockShownForQuests"), nullptr);
}

TEST_F(LiveEventHandlersTest, AClaimedQuestsPointsOpenTheLaneTiersWhichAreClaimedOnce) {
    ASSERT_EQ(OutcomeOf(Plain("claim-start", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const LiveEventPlayerStateDto season = Season();
    // The quest's id ends in the season's own id, so it can't be written as a constant.
    const std::string questId = "quest_battlepass_win_" + season.liveEventId;
    const std::string claimQuest = fmt::format(R"({{"questId":"{}"}})", questId);
    // Refused because no battle is won yet. The later claim goes under another event id, as a
    // resend of "early" would be answered with this stored refusal.
    EXPECT_EQ(OutcomeOf(Plain("early", "CLAIM_QUEST_2", claimQuest)), "not_allowed");
    WinBattles(3);
    ASSERT_EQ(OutcomeOf(Plain("quest", "CLAIM_QUEST_2", claimQuest)), "SUCCESS");
    // 60 points: short of the first tier's 100.
    EXPECT_EQ(ServerLiveEvents::Score(raw.State(login), season), 60);
    // Reads the season anew, since the copy above was taken before the quest's points came in.
    EXPECT_TRUE(LaneOf(Season(), ServerLiveEvents::kFreeLane).claimableRewards.empty());

    // 150 more pass two tiers in every lane.
    ASSERT_EQ(OutcomeOf(Cheat("score", "CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS", Score(season.config->scorePoolId, 150))),
              "SUCCESS");
    const LiveEventPlayerStateDto scored = Season();
    // The quest's 60 and the cheat's 150 make 210 points, enough for two tiers. The same pool
    // feeds both lanes, so the VIP lane opens as many tiers although it can't be claimed yet.
    ASSERT_EQ(LaneOf(scored, ServerLiveEvents::kFreeLane).claimableRewards.size(), 2u);
    ASSERT_EQ(LaneOf(scored, ServerLiveEvents::kVipLane).claimableRewards.size(), 2u);

    // The VIP lane waits for its pass, which is never sold here.
    EXPECT_EQ(OutcomeOf(Plain("vip", "CLAIM_ALL_SCORE_TIER_REWARDS",
                              ClaimAll(season.liveEventId, ServerLiveEvents::kVipLane, -1))),
              "locked");

    // Gold is checked as a difference, because the start state and the battles before may have
    // paid some already.
    const int goldBefore = Held(Hero(), "currency_gold");
    const GameEvent claimFree =
        Plain("free", "CLAIM_ALL_SCORE_TIER_REWARDS", ClaimAll(season.liveEventId, ServerLiveEvents::kFreeLane, 0));
    // Two tiers are open, but the claim reaches only to tier 0, so one reward is due and the
    // second tier stays for the claim further down.
    const EventResultDto first = Send(claimFree);
    ASSERT_EQ(Outcome(first), "SUCCESS");
    EXPECT_EQ(FromJson<ClaimAllScoreRewardsResponseDto>(first.eventResponseData.text).rewardResults.size(), 1u);
    // Tier 0 of the free lane is 300 gold.
    EXPECT_EQ(Held(Hero(), "currency_gold"), goldBefore + 300);
    // The same event again gets the same answer and grants nothing more.
    EXPECT_EQ(Send(claimFree).eventResponseData.text, first.eventResponseData.text);
    EXPECT_EQ(Held(Hero(), "currency_gold"), goldBefore + 300);

    // With tier 0 already taken, -1 finds only the second tier left. One result, not two, shows
    // that a claimed tier isn't paid again.
    const EventResultDto rest = Send(Plain("free-rest", "CLAIM_ALL_SCORE_TIER_REWARDS",
                                           ClaimAll(season.liveEventId, ServerLiveEvents::kFreeLane, -1)));
    ASSERT_EQ(Outcome(rest), "SUCCESS");
    EXPECT_EQ(FromJson<ClaimAllScoreRewardsResponseDto>(rest.eventResponseData.text).rewardResults.size(), 1u);
    // No open tier is left in the lane, so the claim of a single tier is refused rather than
    // answered with an empty success.
    EXPECT_EQ(OutcomeOf(Plain("free-again", "CLAIM_SCORE_TIER_REWARD",
                              fmt::format(R"({{"liveEventId":"{}","scoreTierRewardId":"{}"}})", season.liveEventId,
                                          ServerLiveEvents::kFreeLane))),
              "not_allowed");
}

TEST_F(LiveEventHandlersTest, AnEndedSeasonIsSweptAndClaimedAndLeavesWhenOutOfSightForTheNextOne) {
    ASSERT_EQ(OutcomeOf(Plain("claim-start", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // The battles are won while the season runs, but their quest is left unclaimed, so that the
    // claim after the end has something to collect.
    WinBattles(3);
    const LiveEventPlayerStateDto season = Season();
    ASSERT_EQ(
        OutcomeOf(Plain("start", "START_LIVE_EVENT_2", fmt::format(R"({{"liveEventId":"{}"}})", season.liveEventId))),
        "SUCCESS");
    // 50 points alone stay under the first tier's 100. The tier opens only when the quest's 60
    // join them after the end, 110 in all.
    ASSERT_EQ(OutcomeOf(Cheat("score", "CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS", Score(season.config->scorePoolId, 50))),
              "SUCCESS");

    // An hour after its end the season is still in sight, beside the next one.
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(std::stoll(season.endsOn)) + TimeSpan::FromHours(1));
    const PlayerStateDto after = raw.State(login);
    ASSERT_EQ(after.hero->liveEvents->liveEvents.size(), 2u);
    EXPECT_EQ(after.hero->liveEvents->liveEvents.at(0).liveEventId, season.liveEventId);
    // The event succeeds even though the season has ended. Whether the season was started is told
    // by the status inside the answer, which isn't read here.
    EXPECT_EQ(OutcomeOf(Plain("start-ended", "START_LIVE_EVENT_2",
                              fmt::format(R"({{"liveEventId":"{}"}})", season.liveEventId))),
              "SUCCESS");

    // The sweep: a quest done in time is claimed after the end, and its points open the tier they pass.
    const std::string quests = fmt::format(R"({{"questIds":["quest_battlepass_win_{}"]}})", season.liveEventId);
    ASSERT_EQ(OutcomeOf(Plain("sweep-quests", "CLAIM_QUESTS", quests)), "SUCCESS");
    // The win quest was accepted at this same moment, so it isn't the season's end that refuses
    // this one but the quest not being done.
    EXPECT_EQ(OutcomeOf(Plain("sweep-unfinished", "CLAIM_QUESTS",
                              fmt::format(R"({{"questIds":["quest_battlepass_play_{}"]}})", season.liveEventId))),
              "not_allowed");
    const EventResultDto lane = Send(Plain("sweep-lane", "CLAIM_ALL_SCORE_TIER_REWARDS",
                                           ClaimAll(season.liveEventId, ServerLiveEvents::kFreeLane, -1)));
    ASSERT_EQ(Outcome(lane), "SUCCESS");
    // At 110 points the first tier is passed and the second isn't, hence one reward.
    EXPECT_EQ(FromJson<ClaimAllScoreRewardsResponseDto>(lane.eventResponseData.text).rewardResults.size(), 1u);

    const std::string claim = fmt::format(R"({{"liveEventId":"{}"}})", season.liveEventId);
    // The claim of the event itself must come last: from then on its quests are refused and its
    // pool is dropped.
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_LIVE_EVENT", claim)), "SUCCESS");
    // A new event id makes the server judge the second claim, where the old id would only bring
    // back the first answer.
    EXPECT_EQ(OutcomeOf(Plain("claim-again", "CLAIM_LIVE_EVENT", claim)), "not_allowed");
    EXPECT_NE(OutcomeOf(Plain("late", "CLAIM_QUESTS", quests)), "SUCCESS")
        << "nothing of a claimed season is claimed any more";

    // Claimed after its end, the season goes at once with what its pool held, as the client lets it go, so that the
    // two sides agree on the pool while it stays unused.
    const PlayerStateDto claimed = raw.State(login);
    ASSERT_EQ(claimed.hero->liveEvents->liveEvents.size(), 1u);
    // A reference into the state above, which is read again at the end of the test, so that state
    // has to stay in scope.
    const LiveEventPlayerStateDto& next = claimed.hero->liveEvents->liveEvents.at(0);
    EXPECT_NE(next.liveEventId, season.liveEventId);
    EXPECT_EQ(ServerLiveEvents::Score(claimed, next), 0);
    // Goes through every pool, not just the next season's, so points left behind by the quest or
    // the cheat would show up under the name of their pool.
    for (const ScorePoolDto& pool : claimed.hero->scorePools->scorePools) {
        EXPECT_TRUE(pool.contributors.empty()) << pool.scorePoolId;
    }

    // Past its time in sight nothing changes.
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(std::stoll(season.visibleUntil)) + TimeSpan::FromHours(1));
    const PlayerStateDto later = raw.State(login);
    ASSERT_EQ(later.hero->liveEvents->liveEvents.size(), 1u);
    EXPECT_EQ(later.hero->liveEvents->liveEvents.at(0).liveEventId, next.liveEventId);
}

// The counterpart of the test above. Claimed while it still runs, the season stays in the state,
// marked as claimed, and its 50 points stay in the pool. Dropping the pool is tied to the end of
// the season, not to the claim alone.
TEST_F(LiveEventHandlersTest, ASeasonClaimedBeforeItsEndKeepsItsPool) {
    ASSERT_EQ(OutcomeOf(Plain("claim-start", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const LiveEventPlayerStateDto season = Season();
    const std::string event = fmt::format(R"({{"liveEventId":"{}"}})", season.liveEventId);
    ASSERT_EQ(OutcomeOf(Plain("start", "START_LIVE_EVENT_2", event)), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("score", "CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS", Score(season.config->scorePoolId, 50))),
              "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_LIVE_EVENT", event)), "SUCCESS");
    const PlayerStateDto after = raw.State(login);
    // Checked before the two dereferences below, since the lookup gives null when the season has
    // gone.
    ASSERT_NE(SeasonOf(after), nullptr);
    EXPECT_TRUE(SeasonOf(after)->claimed);
    EXPECT_EQ(ServerLiveEvents::Score(after, *SeasonOf(after)), 50);
}

TEST_F(LiveEventHandlersTest, ADevelopersCheatEndsASeasonAtOnce) {
    const LiveEventPlayerStateDto season = Season();
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    // 86,400,000 milliseconds.
    const int64_t day = 24LL * 60 * 60 * 1000;
    // The season is moved to have begun a day ago and ended a minute ago, so the start stays
    // before the end. The clock itself is left alone, unlike in the tests that jump ahead.
    ASSERT_EQ(OutcomeOf(Cheat("end", "CHEAT__UPDATE_LIVE_EVENT",
                              fmt::format(R"({{"liveEventId":"{}","startDate":"{}","endDate":"{}"}})",
                                          season.liveEventId, now - day, now - 60000))),
              "SUCCESS");
    const LiveEventPlayerStateDto ended = Season();
    EXPECT_EQ(ended.endsOn, std::to_string(now - 60000));
    // The cheat names only a start and an end, yet the season has to stay in sight afterwards, or
    // the player could no longer claim it.
    EXPECT_GT(std::stoll(ended.visibleUntil), now);
    const EventResultDto started =
        Send(Plain("start", "START_LIVE_EVENT_2", fmt::format(R"({{"liveEventId":"{}"}})", season.liveEventId)));
    EXPECT_EQ(FromJson<StartLiveEventResponseDto>(started.eventResponseData.text).status, "NotActive");
}

TEST_F(LiveEventHandlersTest, ADevelopersCheatGrantsTheVipPassWhichOpensItsLane) {
    ASSERT_EQ(OutcomeOf(Plain("claim-start", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const LiveEventPlayerStateDto season = Season();
    const std::string grant = fmt::format(R"({{"liveEventId":"{}"}})", season.liveEventId);
    EXPECT_EQ(OutcomeOf(Plain("plain-grant", "CHEAT__GRANT_VIP_PASS", grant)), "not_allowed")
        << "only a developer build's cheat is honoured";
    EXPECT_EQ(OutcomeOf(Cheat("unknown", "CHEAT__GRANT_VIP_PASS", R"({"liveEventId":"nothing"})")), "not_allowed");
    // Exactly the first tier's threshold: a tier opens when its points are reached, not only when
    // they are passed.
    ASSERT_EQ(OutcomeOf(Cheat("score", "CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS", Score(season.config->scorePoolId, 100))),
              "SUCCESS");

    const EventResultDto granted = Send(Cheat("grant", "CHEAT__GRANT_VIP_PASS", grant));
    ASSERT_EQ(Outcome(granted), "SUCCESS");
    const auto pass = FromJson<ProductPlayerStateDto>(granted.eventResponseData.text);
    // The lane's lock names the product that opens it. The grant works because it marks that same
    // product as bought, so the two ids must agree.
    EXPECT_EQ(pass.productId, LaneOf(season, ServerLiveEvents::kVipLane).availabilityLock->products.at(0).productId);
    EXPECT_TRUE(pass.purchasedOnce);
    ASSERT_TRUE(pass.purchaseCooldown.has_value());
    EXPECT_EQ(pass.purchaseCooldown->numActivations, 1);
    // The state holds the pass where the client reads an event's products.
    const LiveEventPlayerStateDto held = Season();
    ASSERT_EQ(held.config->products->states.size(), 1u);
    EXPECT_TRUE(held.config->products->states.at(0).purchasedOnce);
    // Granted again, nothing changes.
    EXPECT_EQ(Send(Cheat("grant-again", "CHEAT__GRANT_VIP_PASS", grant)).eventResponseData.text,
              granted.eventResponseData.text);

    const int goldBefore = Held(Hero(), "currency_gold");
    // The same claim is answered with "locked" for a player without the pass.
    const EventResultDto vip = Send(
        Plain("vip", "CLAIM_ALL_SCORE_TIER_REWARDS", ClaimAll(season.liveEventId, ServerLiveEvents::kVipLane, -1)));
    ASSERT_EQ(Outcome(vip), "SUCCESS");
    EXPECT_EQ(FromJson<ClaimAllScoreRewardsResponseDto>(vip.eventResponseData.text).rewardResults.size(), 1u);
    // The VIP lane's first tier: 800 gold, and 10 energy, which goes to the energy record alone.
    EXPECT_EQ(Held(Hero(), "currency_gold"), goldBefore + 800);
    // Energy must not be counted twice, in its own record and as an item, so none is held among
    // the items.
    EXPECT_EQ(Held(Hero(), "currency_energy"), 0);
}

/// A back end started to refuse one lane's claims.
class RefusedLaneTest : public testing::Test {
protected:
    // Static, as it runs while the members below are still being built. It depends only on the
    // folder passed to it.
    static LocalServer::Options Refusing(const TempFolder& folder) {
        LocalServer::Options options = TestOptions(folder);
        options.refusedScoreLanes = {ServerLiveEvents::kFreeLane};
        return options;
    }
    // The clock is set before the server starts, so that whatever the server makes from then on is
    // dated from this fixed noon.
    static int Start(LocalServer& server) {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        return server.Start();
    }

    // The order of these members matters: the server needs the folder, the client needs the
    // started server's port, and the login needs the client. They are destroyed in reverse, so the
    // folder outlives the server that keeps its data there.
    TempFolder folder;
    LocalServer server{Refusing(folder)};
    RawClient raw{Start(server)};
    Login login = raw.Register("secret");
};

TEST_F(RefusedLaneTest, TheRefusedLaneKeepsItsTiersAndGrantsNothing) {
    // The copy is made before the temporary state dies at the end of the statement; keeping the
    // pointer instead would leave it dangling.
    const LiveEventPlayerStateDto season = *SeasonOf(raw.State(login));
    // Opens the first tier, so that the refusal below can't come from a lane with nothing to
    // claim.
    ASSERT_EQ(Outcome(Results(raw.Batch(login, {Cheat("score", "CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS",
                                                      Score(season.config->scorePoolId, 100))}))
                          .at(0)),
              "SUCCESS");
    const int goldBefore = Held(*raw.State(login).hero, "currency_gold");
    const EventResultDto refused =
        Results(raw.Batch(login, {Plain("free", "CLAIM_ALL_SCORE_TIER_REWARDS",
                                        ClaimAll(season.liveEventId, ServerLiveEvents::kFreeLane, -1))}))
            .at(0);
    EXPECT_EQ(Outcome(refused), "not_allowed");
    const PlayerStateDto after = raw.State(login);
    EXPECT_EQ(Held(*after.hero, "currency_gold"), goldBefore);
    // The tier is still open: the refusal came before anything was marked as claimed.
    EXPECT_EQ(LaneOf(*SeasonOf(after), ServerLiveEvents::kFreeLane).claimableRewards.size(), 1u);
}

/// The festival's run among the player's events, with its currency.
const LiveEventPlayerStateDto* FestivalOf(const PlayerStateDto& player) {
    // Like the season's lookup, it returns a pointer into the player, or null when no such event
    // is there.
    for (const LiveEventPlayerStateDto& event : player.hero->liveEvents->liveEvents) {
        if (event.liveEventConfigId == "eventconfig_grix_main_event") {
            return &event;
        }
    }
    return nullptr;
}

// The device throws away with the developers' discard what the festival's trade-in leaves of its currency, just before
// it claims the ended event. A players' back end takes that discard, so the two agree on the count at the next full
// state, and refuses it still for any other item and for the currency of an event that runs.
TEST(LiveEventHandlersWithoutCheats, TheCurrencyThatAnEndedEventsTradeInLeavesIsDiscardedAndNothingElse) {
    // Both servers use this folder, which is how the player, the festival and the currency reach
    // the second one.
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    const int64_t day = 24LL * 60 * 60 * 1000;
    // Both are declared outside the block because the second server's part needs them. The login
    // is used there without connecting again, so the test relies on sessions lasting through a
    // restart.
    Login login;
    LiveEventPlayerStateDto festival;
    {
        // A developer's back end gives the player a festival that runs, 20 of its currency and some gold.
        LocalServer server(options);
        RawClient raw(server.Start());
        login = raw.Register("secret");
        const std::vector<EventResultDto> given = Results(raw.Batch(
            login, {Cheat("festival", "CHEAT__START_LIVE_EVENT_2",
                          fmt::format(R"({{"liveEventConfigId":"eventconfig_grix_main_event","liveEventScheduleId":"",)"
                                      R"("startDate":"{}","endDate":"{}"}})",
                                      now - day, now + day)),
                    Cheat("currency", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_snowflake","amount":20})"),
                    Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":50})")}));
        for (const EventResultDto& result : given) {
            ASSERT_EQ(Outcome(result), "SUCCESS");
        }
        const PlayerStateDto player = raw.State(login);
        ASSERT_NE(FestivalOf(player), nullptr);
        // Copied, since the state ends with the block.
        festival = *FestivalOf(player);
        // The festival names its currency in this parameter. It's the item whose leftover may be
        // discarded.
        ASSERT_EQ(*festival.config->parameters.Find("Currency"), "currency_snowflake");
    }

    // The first server is gone by now, as two can't share a data folder. The changed option counts
    // for the second server alone.
    options.allowCheats = false;
    LocalServer server(options);
    RawClient raw(server.Start());
    // Always discards 20, the whole amount given. Each call needs an id of its own, or the stored
    // answer of an earlier discard would come back.
    const auto discard = [&](const std::string& id, const std::string& itemId) {
        return Outcome(Results(raw.Batch(login, {Cheat(id, "CHEAT__DISCARD_ITEM",
                                                       fmt::format(R"({{"itemId":"{}","amount":20}})", itemId))}))
                           .at(0));
    };
    const int gold = Held(*raw.State(login).hero, "currency_gold");
    EXPECT_EQ(discard("discard-running", "currency_snowflake"), "not_allowed");

    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(std::stoll(festival.endsOn)) + TimeSpan::FromHours(1));
    // The player holds at least the 50 gold given above, so this refusal is about the item, not
    // about a lack of it.
    EXPECT_EQ(discard("discard-gold", "currency_gold"), "not_allowed");
    EXPECT_EQ(discard("discard-left-over", "currency_snowflake"), "SUCCESS");
    const PlayerStateDto after = raw.State(login);
    EXPECT_EQ(Held(*after.hero, "currency_snowflake"), 0);
    EXPECT_EQ(Held(*after.hero, "currency_gold"), gold);

    const std::string claim = fmt::format(R"({{"liveEventId":"{}"}})", festival.liveEventId);
    ASSERT_EQ(Outcome(Results(raw.Batch(login, {Plain("claim", "CLAIM_LIVE_EVENT", claim)})).at(0)), "SUCCESS");
    // Once claimed, the event no longer allows the discard, so the device has to send the discard
    // before the claim.
    EXPECT_EQ(discard("discard-claimed", "currency_snowflake"), "not_allowed") << "a claimed event leaves no currency";
}

}  // namespace
}  // namespace grix
