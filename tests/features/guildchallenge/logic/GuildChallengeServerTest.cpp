/*
 * Plays guild challenges against a loopback back end with prepared JSON answers, from the
 * preparation through the duels to the claimed reward. The helpers build the server's challenge
 * message, and the fixture hands the first one to the player's live event, so a test starts in the
 * preparation. Tests then move the device clock, step frames until a condition holds, and compare
 * the local record with the number of requests that the back end applied. An answer or failure has
 * to be set before the clock moves or the call is made that leads to its request.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// The time that the back end answers the app start with, so that the server's clock is the device's.
const DateTime kStart = DateTime::FromUnixMilliseconds(1700000000000);
const TimeSpan kPreparation = TimeSpan::FromHours(1);
// Counted from kStart, not from the end of the preparation: the two deadlines in the message lie
// 23 hours apart.
const TimeSpan kDuels = TimeSpan::FromDays(1);
// Outlasts the duels' deadline by a day, so a test has to go past both before the challenge can be
// claimed.
const TimeSpan kEvent = TimeSpan::FromDays(2);
// The order matters to the fixture, which gives each unit the element at the same index.
const std::vector<std::string> kUnits = {"unit_fox", "unit_owl", "unit_elk", "unit_bee"};

// The message quotes its times as decimal milliseconds: kStart becomes "1700000000000" and the end
// of the preparation, an hour later, "1700003600000".
std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// One bout of four-unit line-ups; a hidden one is what the server sends of the other guild before the duels.
std::string Bout(const std::string& defender, bool hidden, const std::vector<std::string>& unitIds = kUnits) {
    // The separator depends on whether text is there already, so the first unit gets none and the
    // list stays valid JSON.
    std::string units;
    for (const std::string& unit : unitIds) {
        units += fmt::format(R"({}{{"unitId": "{}", "rank": 1}})", units.empty() ? "" : ", ", unit);
    }
    // A hidden encounter is an empty object, without hit points or units, and not a missing one:
    // the bout still has its three encounters.
    const std::string encounter =
        hidden ? "{}" : fmt::format(R"({{"hp": 100, "currentHp": 100, "units": [{}]}})", units);
    // The same encounter is written three times, so four units make a bout of twelve. Doubled
    // braces come out of the format as single ones.
    return fmt::format(R"({{"encounterSetId": "set-{}", "opponent": {{"userId": "{}"}}, "encounters": [{}, {}, {}]}})",
                       defender, defender, encounter, encounter, encounter);
}

/// The server's challenge message: the player's guild against another, with the other's line-ups hidden until
/// the duels and the winner told once the challenge is over.
std::string Challenge(const std::string& me, bool opponentRevealed, const std::string& winner = "") {
    // The player's own bout holds nothing but unit_fox, unlike the four different units that
    // Lineups offers, so setting that defence is a visible change. The flag affects the rival's
    // bout alone; both bouts of the player's guild are sent in full. Team members are written
    // ahead of the bouts, which one test relies on when it edits this text.
    return fmt::format(
        R"({{"guildChallengeId": "challenge-1", "preparationPhaseEndsOn": "{}", "startDuelEndsOn": "{}",
            "myTeam": "team1", "winner": "{}", "encounterTimeout": {{"minutes": 10}},
            "defensiveFortificationConfigId": "walls", "events": {{"channelId": "gc-channel"}},
            "unclaimedChallengeWinReward": {{"items": {{"gold": {{"min": 40}}}}}},
            "team1": {{"guildId": "guild-own", "teamMembers": [{{"userId": "{}"}}, {{"userId": "ally"}}],
                      "events": {{"channelId": "team1-channel"}}, "bouts": [{}, {}]}},
            "team2": {{"guildId": "guild-rival", "teamMembers": [{{"userId": "rival"}}],
                      "events": {{"channelId": "team2-channel"}}, "bouts": [{}]}}}})",
        Ms(kStart + kPreparation), Ms(kStart + kDuels), winner, me,
        Bout(me, false, {"unit_fox", "unit_fox", "unit_fox", "unit_fox"}), Bout("ally", false),
        Bout("rival", !opponentRevealed));
}

/// The whole facade over loopback, with the player in a guild that is in a running challenge's preparation.
class GuildChallengeServerTest : public testing::Test {
protected:
    // The order is content, login, guild, event, message: each step uses what the one before it
    // left. Checks here are EXPECT, since the fatal ASSERT macros return from the function and
    // cannot be used in a constructor.
    GuildChallengeServerTest() {
        engine::DeviceClock::Set(kStart);
        testProgression.Content().guild = std::make_unique<GuildConfig>();
        GuildChallengeConfig& config = testProgression.Content().guild->guildChallenge.emplace();
        config.maxLongPollingEvents = 5;
        // One hour, so the tests that go on to two hours and more after the event's end are past
        // the wait for points.
        config.waitForPointsDelay = TimeSpan::FromHours(1);
        // The key is the one that the challenge message names as its defensive fortification.
        config.fortifications["walls"].fortificationConfigId = "walls";
        // Read by the index of kUnits, so it needs at least as many entries.
        const UnitElement elements[] = {UnitElement::RED, UnitElement::GREEN, UnitElement::YELLOW, UnitElement::PURPLE};
        for (size_t index = 0; index < kUnits.size(); ++index) {
            testProgression.Test().AddUnit(kUnits[index], elements[index]);
        }
        testProgression.Test().Bind();

        UserProgression& progression = testProgression.Make();
        challenge = progression.guildChallengeProgression.get();
        // Logged in, and so on the server's clock, before the clock moves on: with the answer in hand too, since a
        // request still in flight when a test moves the clock by hours times out and is sent again.
        EXPECT_TRUE(testProgression.services.Run([&] {
            return backEnd.TimesApplied("CLAIM_START_STATE") == 1 &&
                   testProgression.services.client.Api().GetGameEventQueueProcessor().QueuedEvents().empty();
        }));
        // Known only after the login. The guild's member list and the challenge message are both
        // built with this id, which is how the player is found on team1.
        me = testProgression.services.services->GetLoginUser().userId;
        JoinGuild(progression);
        event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "gc";
        event->type = LiveEventType::GuildChallenge;
        event->activeTimeSlot = TimeSlot{kStart, kStart + kEvent};
        // The player's list and the fixture share this object, so a test can change or drop its
        // challenge and the progression sees the same.
        testProgression.Player().liveEvents.liveEvents.push_back(event);
        // The id "gc" is what ties the message to the event above.
        challenge->NewGuildChallengeDtoReceived("gc", Message(false));
        EXPECT_NE(event->guildChallenge, nullptr);
        Step();
    }

    // Puts the guild into the progression directly, without the join request that a real join
    // sends. The default id is the guild that the challenge message lists as team1.
    void JoinGuild(UserProgression& progression, const std::string& guildId = "guild-own") {
        GetGuildStateResponseDto answer;
        GuildStateDto& guild = answer.guild.emplace();
        guild.guildId = guildId;
        guild.guildSettings.emplace();
        guild.donations.emplace();
        guild.members = {GuildMemberDto{.userId = me, .role = "MEMBER", .lastActivityOn = Ms(kStart)}};
        guild.challengeGameMode.emplace().rewards.emplace_back();
        guild.guildBossGameMode.emplace();
        progression.guildProgression->SetGuildState(answer, false);
    }

    // The caller gets a bare pointer, so the message is kept in a list for the rest of the test.
    // The list holds pointers, and its growth therefore does not move a message that was handed
    // out.
    const GuildChallengeDto* Message(bool opponentRevealed, const std::string& winner = "") {
        messages.push_back(
            std::make_unique<GuildChallengeDto>(FromJson<GuildChallengeDto>(Challenge(me, opponentRevealed, winner))));
        return messages.back().get();
    }

    /// One frame of the facade and of a shown challenge screen.
    GuildChallengePhase Step() {
        testProgression.progression->Update();
        challenge->UpdateGuildChallengeEvent(event.get());
        return Phase();
    }

    // Needs a challenge on the event. Step, Run and SentOf all come through here, so tests that
    // have dropped the challenge drive the facade directly until one is back.
    GuildChallengePhase Phase() const { return event->guildChallenge->GetState().phase; }

    /// The events of this type that reached the server, once the queue has sent what it holds.
    int SentOf(const std::string& type) {
        // Waiting steps frames, so asking for a count can also move the challenge on. The count
        // runs from the start of the test and includes requests that the back end refused.
        EXPECT_TRUE(Run([&] { return testProgression.Sent().empty(); }));
        return backEnd.TimesApplied(type);
    }

    // Steps before it looks, so the condition sees the state after the frame. Unlike the plain run
    // of the services, it also updates the challenge.
    bool Run(const std::function<bool()>& condition) {
        return testProgression.services.Run([&] {
            Step();
            return condition();
        });
    }

    // A complete defence: three line-ups of the four units, twelve in all.
    static std::vector<GuildChallengeProgression::Lineup> Lineups() {
        std::vector<GuildChallengeProgression::Lineup> lineups(3);
        for (GuildChallengeProgression::Lineup& lineup : lineups) {
            for (const std::string& unit : kUnits) {
                lineup.push_back(UnitInfo{.unitId = unit, .rank = 1});
            }
        }
        return lineups;
    }

    TestProgression testProgression;
    // Refers into the member above, which is declared first and therefore already built.
    TestBackEnd& backEnd = testProgression.services.backEnd;
    // Not owned: it belongs to the progression that the constructor made.
    GuildChallengeProgression* challenge = nullptr;
    std::string me;
    std::shared_ptr<LiveEventProgressionData> event;
    std::vector<std::unique_ptr<GuildChallengeDto>> messages;
};

TEST_F(GuildChallengeServerTest, ThePlayerDefendsDuelsAndClaimsTheEndRewardOnce) {
    ASSERT_EQ(Phase(), GuildChallengePhase::Preparation);

    // The defence goes out during the preparation, once, and stays as set.
    challenge->SetDefensiveLineups(event.get(), Lineups());
    // The same defence a second time, while the first may still be queued.
    challenge->SetDefensiveLineups(event.get(), Lineups());
    EXPECT_EQ(SentOf("SET_DEFENSIVE_LINEUP"), 1) << "an unchanged defence is not sent again";

    // The preparation ends: one request opens the duels, and its answer shows the other guild's line-ups.
    backEnd.SetResponseData("TEAM_CHALLENGE_START_BATTLE_PHASE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true)));
    // 61 minutes into a preparation of 60. The answer is set beforehand, since the very next step
    // asks for it.
    engine::DeviceClock::Advance(kPreparation + TimeSpan::FromMinutes(1));
    // The preparation is over, but the other guild's line-ups are still missing until the answer
    // arrives, so the phase in between is seen first.
    EXPECT_EQ(Step(), GuildChallengePhase::DuelsStarting);
    Step();
    EXPECT_EQ(SentOf("TEAM_CHALLENGE_START_BATTLE_PHASE"), 1) << "once, on the step out of the preparation";
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::Duels; }));
    // The first message had an empty object here, so a unit id proves that the answer replaced the
    // hidden line-ups.
    EXPECT_FALSE(event->guildChallenge->opponentTeam.bouts.at(0)->encounters.at(0)->units.at(0).unitId.empty());

    // The event ends undecided; the state asked for then names the winner, and the reward can be claimed.
    backEnd.SetResponseData("GET_GUILD_CHALLENGE_STATE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true, "team1")));
    // The clock now stands 51 hours and a minute after kStart: three hours past the event's end at
    // 48, and so beyond the one-hour wait for points.
    engine::DeviceClock::Advance(kEvent + TimeSpan::FromHours(2));
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::ChallengeClaimable; }));
    EXPECT_EQ(SentOf("GET_GUILD_CHALLENGE_STATE"), 1);
    ASSERT_TRUE(challenge->ShouldClaimChallenge(event.get()));

    backEnd.SetResponseData("CLAIM_CHALLENGE_END_REWARD",
                            R"({"rewardResult": {"otherItems": [{"itemId": "gold", "amount": 40}]}})");
    // Empty until the callback runs, which keeps an answer that has not come apart from a refusal.
    std::optional<bool> claimed;
    std::shared_ptr<RewardResult> endReward;
    challenge->ClaimChallenge(event.get(),
                              [&](bool success, std::shared_ptr<RewardResult> end, std::shared_ptr<RewardResult>) {
                                  claimed = success;
                                  endReward = std::move(end);
                              });
    // Read before another frame runs: the claim is marked as under way by the call itself.
    EXPECT_TRUE(challenge->IsClaimingChallenge());
    EXPECT_FALSE(challenge->ShouldClaimChallenge(event.get())) << "not twice while the first is on its way";
    ASSERT_TRUE(Run([&] { return claimed.has_value(); }));
    EXPECT_TRUE(*claimed);
    ASSERT_NE(endReward, nullptr);
    EXPECT_FALSE(challenge->IsClaimingChallenge());
    EXPECT_EQ(testProgression.Player().inbox.items.size(), 1U) << "the reward waits in the inbox to be shown";

    // The claim ends the run on both sides: the step to the end that follows it (here as the guild's points, still
    // awaited, no longer offer the claim) asks the server for nothing more.
    EXPECT_TRUE(event->claimed);
    // About three hours have passed since the event's end. With the wait raised from one hour to
    // 48 the points are still due.
    testProgression.Content().guild->guildChallenge->waitForPointsDelay = kEvent;
    // A few frames, so that a request that is wrongly made would have had its chance before the
    // count.
    for (int frame = 0; frame < 5; ++frame) {
        Step();
    }
    EXPECT_EQ(Phase(), GuildChallengePhase::ChallengeEnded);
    EXPECT_EQ(SentOf("GET_GUILD_CHALLENGE_STATE"), 1) << "no state asked for of the claimed run";
}

TEST_F(GuildChallengeServerTest, ADefenceThatTheServerRefusesIsTakenBackAndCanBeSetAgain) {
    // Read through the whole test, so nothing here may hand in a new challenge message, which
    // could replace the record behind the reference.
    const GuildChallengeBoutData& mine = *event->guildChallenge->ownTeam.FindBoutByUserId(me);
    // Flattens the three encounters in order, so one comparison covers all twelve units.
    const auto units = [&mine] {
        std::vector<std::string> ids;
        for (const auto& encounter : mine.encounters) {
            for (const UnitInfo& unit : encounter->units) {
                ids.push_back(unit.unitId);
            }
        }
        return ids;
    };
    const std::vector<std::string> held = units();
    ASSERT_EQ(held, (std::vector<std::string>(12, "unit_fox")));

    // The failure stays in force until it is cleared, and the log is told to expect its text
    // before the request goes out.
    backEnd.SetFailure("SET_DEFENSIVE_LINEUP", "NOT_ALLOWED");
    TestLog::AllowErrors("NOT_ALLOWED");
    challenge->SetDefensiveLineups(event.get(), Lineups());
    // The local record changes with the call, before the server has answered.
    EXPECT_NE(units(), held) << "shown at once";
    ASSERT_TRUE(Run([&] { return units() == held; })) << "the refused defence is taken back";
    EXPECT_EQ(SentOf("SET_DEFENSIVE_LINEUP"), 1);

    backEnd.ClearFailure("SET_DEFENSIVE_LINEUP");
    // The first test shows that an unchanged defence is not sent. It is sent here because the
    // refusal restored the old one, so the same line-ups are a change again.
    challenge->SetDefensiveLineups(event.get(), Lineups());
    EXPECT_EQ(SentOf("SET_DEFENSIVE_LINEUP"), 2) << "the same defence is sent again";
    EXPECT_NE(units(), held);
}

TEST_F(GuildChallengeServerTest, AClaimThatTheServerRefusesKeepsTheRewardAndARetryIsPaidOnce) {
    backEnd.SetResponseData("TEAM_CHALLENGE_START_BATTLE_PHASE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true)));
    engine::DeviceClock::Advance(kPreparation + TimeSpan::FromMinutes(1));
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::Duels; }));
    backEnd.SetResponseData("GET_GUILD_CHALLENGE_STATE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true, "team1")));
    engine::DeviceClock::Advance(kEvent + TimeSpan::FromHours(2));
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::ChallengeClaimable; }));

    // Outside the preparation a defence is refused locally and nothing is sent.
    TestLog::AllowErrors("Unable to set defensive lineup");
    // The challenge is claimable by now, long past the preparation, so the call must fail without
    // a request.
    challenge->SetDefensiveLineups(event.get(), Lineups());
    EXPECT_EQ(SentOf("SET_DEFENSIVE_LINEUP"), 0);

    backEnd.SetFailure("CLAIM_CHALLENGE_END_REWARD", "NOT_ALLOWED");
    TestLog::AllowErrors("NOT_ALLOWED");
    std::optional<bool> claimed;
    // The callback runs on a refusal too, with no reward in either place.
    challenge->ClaimChallenge(
        event.get(), [&](bool success, std::shared_ptr<RewardResult> end, std::shared_ptr<RewardResult> duels) {
            claimed = success;
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(duels, nullptr);
        });
    ASSERT_TRUE(Run([&] { return claimed.has_value(); }));
    EXPECT_FALSE(*claimed);
    EXPECT_FALSE(challenge->IsClaimingChallenge());
    EXPECT_TRUE(testProgression.Player().inbox.items.empty());
    EXPECT_TRUE(challenge->ShouldClaimChallenge(event.get())) << "the player may try again";
    EXPECT_TRUE(event->guildChallenge->unclaimedChallengeWinReward.has_value()) << "the reward is kept";

    // The retry is paid, once.
    backEnd.ClearFailure("CLAIM_CHALLENGE_END_REWARD");
    backEnd.SetResponseData("CLAIM_CHALLENGE_END_REWARD",
                            R"({"rewardResult": {"otherItems": [{"itemId": "gold", "amount": 40}]}})");
    // Without the reset the wait below would be satisfied at once by the value that the refused
    // claim left.
    claimed.reset();
    std::shared_ptr<RewardResult> paid;
    challenge->ClaimChallenge(event.get(),
                              [&](bool success, std::shared_ptr<RewardResult> end, std::shared_ptr<RewardResult>) {
                                  claimed = success;
                                  paid = std::move(end);
                              });
    ASSERT_TRUE(Run([&] { return claimed.has_value(); }));
    EXPECT_TRUE(*claimed);
    EXPECT_NE(paid, nullptr);
    EXPECT_EQ(testProgression.Player().inbox.items.size(), 1U);
    EXPECT_FALSE(event->guildChallenge->unclaimedChallengeWinReward.has_value()) << "the reward is paid";
    // The refused claim and the paid one.
    EXPECT_EQ(SentOf("CLAIM_CHALLENGE_END_REWARD"), 2);
}

TEST_F(GuildChallengeServerTest, AWipeClaimThatTheServerRefusesStaysToClaimAndARetryClaimsItOnce) {
    // Used only until the first wait. Later checks go through the event again, so they hold even
    // if the record is replaced meanwhile.
    GuildChallengeProgressionData& record = *event->guildChallenge;
    record.wipes = std::vector<GuildChallengeWipeData>{{.wipeIndex = 1, .wipedTeam = "team2"},
                                                       {.wipeIndex = 2, .wipedTeam = "team1"}};
    backEnd.SetFailure("CLAIM_GUILD_CHALLENGE_WIPE", "NOT_ALLOWED");
    TestLog::AllowErrors("NOT_ALLOWED");

    // Claims up to the given index: with 1 the first wipe goes and the second stays.
    challenge->ClaimPendingWipes("gc", 1);
    EXPECT_EQ(record.wipes->size(), 1U) << "claimed at once, so that its popup does not come back meanwhile";
    ASSERT_TRUE(Run([&] { return event->guildChallenge->wipes->size() == 2; })) << "the refused wipe is back";
    // The refusal undoes both halves of the claim, the list and the highest claimed index, and the
    // wipe returns to the front, ahead of index 2.
    EXPECT_EQ(event->guildChallenge->wipeIndexClaimed, 0);
    EXPECT_EQ(event->guildChallenge->wipes->front().wipeIndex, 1);
    EXPECT_EQ(SentOf("CLAIM_GUILD_CHALLENGE_WIPE"), 1);

    backEnd.ClearFailure("CLAIM_GUILD_CHALLENGE_WIPE");
    // Index 2 covers both wipes with a single request, which takes the count from one to two.
    challenge->ClaimPendingWipes("gc", 2);
    EXPECT_EQ(SentOf("CLAIM_GUILD_CHALLENGE_WIPE"), 2);
    for (int frame = 0; frame < 5; ++frame) {
        Step();
    }
    EXPECT_FALSE(event->guildChallenge->HasUnclaimedWipes()) << "the claim the server took holds";
    EXPECT_EQ(event->guildChallenge->wipeIndexClaimed, 2);
    TestLog::AllowErrors("Failed to claim wipe");
    // Nothing up to index 2 is left, so the call logs an error and sends no third request.
    challenge->ClaimPendingWipes("gc", 2);
    EXPECT_EQ(SentOf("CLAIM_GUILD_CHALLENGE_WIPE"), 2) << "claimed once";
}

TEST_F(GuildChallengeServerTest, AMemberWhoseAttemptsCameBackUnseenNeverLeavesItsTeamBelowNoAttempts) {
    // Three attempts are held at most, all there at the start, and one comes back in four hours.
    event->startEncounterCooldown = std::make_shared<GeneralCooldownData>(GeneralCooldownData{
        .config =
            CooldownConfig{.duration = TimeSpan::FromHours(4), .maxBufferedAttempts = 3, .startBufferedAttempts = 3}});
    engine::DeviceClock::Advance(kPreparation + TimeSpan::FromHours(9));

    // The rival starts four duels over nine hours, its fourth once its first attempt has come back: the channel tells
    // each start, and no message since says what the rival holds.
    for (int64_t id = 1; id <= 4; ++id) {
        auto started = std::make_shared<ChallengeEncounterStartedGuildEventDto>();
        started->liveEventId = "gc";
        started->user = SocialPlayerDto{.userId = "rival"};
        started->enemyUserId = me;
        challenge->OnGuildChallengeEvent({.type = ChannelEventType::ChallengeEncounterStarted,
                                          .channelId = "gc-channel",
                                          .channelEventId = id,
                                          .timestamp = TimeManager::ServerTimeUtc(),
                                          .data = started});
    }

    bool isOwnTeam = true;
    // Four starts are told, but the count stops at the maximum of three. Attempts left are then 3
    // - 3 = 0; counting all four would give -1.
    EXPECT_EQ(event->guildChallenge->GetTeamMemberData("rival", isOwnTeam)->numAttempts, 3);
    EXPECT_EQ(GuildChallengeProgressionData::GetNumAttemptsLeft(event->guildChallenge->opponentTeam, event.get()), 0);
}

TEST_F(GuildChallengeServerTest, AnAttemptOfThePlayersThatComesBackBringsEveryMembersAttemptsFromTheServer) {
    event->startEncounterCooldown = std::make_shared<GeneralCooldownData>(GeneralCooldownData{
        .config =
            CooldownConfig{.duration = TimeSpan::FromHours(4), .maxBufferedAttempts = 3, .startBufferedAttempts = 3}});
    // The duels' message with both members' attempts in use as the server counts them on its clock.
    const auto inUse = [&](int mine, int ally) {
        std::string message = Challenge(me, true);
        // The second name is made a std::string so that both pairs have the same type, which the
        // braced list needs.
        for (const auto& [userId, used] : {std::pair{me, mine}, std::pair{std::string("ally"), ally}}) {
            const std::string member = fmt::format(R"({{"userId": "{}"}})", userId);
            // Replaces the first match only. The bouts contain the same text as their opponent,
            // but the members come earlier in the message, so the count lands on the member.
            message.replace(message.find(member), member.size(),
                            fmt::format(R"({{"userId": "{}", "numAttempts": {}}})", userId, used));
        }
        return fmt::format(R"({{"guildChallenge": {}}})", message);
    };
    // Two members with three attempts each, all in use, leave none.
    backEnd.SetResponseData("TEAM_CHALLENGE_START_BATTLE_PHASE", inUse(3, 3));
    engine::DeviceClock::Advance(kPreparation + TimeSpan::FromMinutes(1));
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::Duels; }));
    // Spends the player's own three attempts on the device as well, so that it agrees with the
    // server's count.
    for (int attempt = 0; attempt < 3; ++attempt) {
        event->startEncounterCooldown->ActivateCooldown(TimeManager::CurrentClientTimeUtc());
    }
    const auto left = [&] {
        return GuildChallengeProgressionData::GetNumAttemptsLeft(event->guildChallenge->ownTeam, event.get());
    };
    for (int frame = 0; frame < 5; ++frame) {
        Step();
    }
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(SentOf("GET_GUILD_CHALLENGE_STATE"), 0) << "attempts spent ask for nothing";

    // Hours on, as a time travel or the cooldown's passing: the player's attempt is back, and so are the ally's,
    // which only the server's count tells.
    backEnd.SetResponseData("GET_GUILD_CHALLENGE_STATE", inUse(2, 1));
    // Just past one cooldown. The clock is then about five hours after kStart, well before the
    // duels' deadline, so the phase does not change.
    engine::DeviceClock::Advance(TimeSpan::FromHours(4) + TimeSpan::FromMinutes(1));
    ASSERT_TRUE(Run([&] { return left() == 3; })) << left();
    for (int frame = 0; frame < 5; ++frame) {
        Step();
    }
    EXPECT_EQ(SentOf("GET_GUILD_CHALLENGE_STATE"), 1) << "once for the attempt that came back";
    EXPECT_EQ(Phase(), GuildChallengePhase::Duels);
}

TEST_F(GuildChallengeServerTest, ARefusedBattlePhaseStartIsAskedForAgainUntilTheDuelsOpen) {
    backEnd.SetFailure("TEAM_CHALLENGE_START_BATTLE_PHASE", "NOT_ALLOWED");
    engine::DeviceClock::Advance(kPreparation + TimeSpan::FromMinutes(1));
    // An empty queue with the phase unchanged means that the refusal has arrived and the duels are
    // still waiting to open.
    ASSERT_TRUE(Run([&] { return testProgression.Sent().empty() && Phase() == GuildChallengePhase::DuelsStarting; }));
    Step();

    // Once the server lets the duels open, the next try after the pause brings the other guild's line-ups.
    backEnd.ClearFailure("TEAM_CHALLENGE_START_BATTLE_PHASE");
    backEnd.SetResponseData("TEAM_CHALLENGE_START_BATTLE_PHASE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true)));
    // Enough to get past the pause between tries.
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(10));
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::Duels; }));
    // Read from the back end directly, without the further frames that SentOf would step.
    EXPECT_EQ(backEnd.TimesApplied("TEAM_CHALLENGE_START_BATTLE_PHASE"), 2) << "the refused one and the one after";
}

TEST_F(GuildChallengeServerTest, APlayerWhoJoinsAGuildInItsDuelsAsksForTheChallengeAndShowsItsDuels) {
    // A run that started before the player had a guild has no challenge on the device; the guild's is already in
    // its duels, which nothing on the channels tells a newcomer.
    event->guildChallenge->RemoveLongPollingChannel();
    // Dropped only after its channels are taken off, which is done through the record itself.
    event->guildChallenge = nullptr;
    engine::DeviceClock::Advance(kPreparation + TimeSpan::FromMinutes(1));
    backEnd.SetResponseData("GET_GUILD_CHALLENGE_STATE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true)));
    // The whole answer of a join is built and sent as JSON, since this test goes through the real
    // request instead of the fixture's shortcut.
    GetGuildStateResponseDto joined;
    GuildStateDto& guild = joined.guild.emplace();
    guild.guildId = "guild-own";
    guild.guildSettings.emplace();
    guild.donations.emplace();
    guild.members = {GuildMemberDto{.userId = me, .role = "MEMBER", .lastActivityOn = Ms(kStart)}};
    guild.challengeGameMode.emplace().rewards.emplace_back();
    guild.guildBossGameMode.emplace().tiers.emplace_back();
    backEnd.SetResponseData("JOIN_GUILD_2", ToJson(joined));
    std::optional<bool> joinedOk;
    testProgression.progression->guildProgression->JoinGuild("guild-own",
                                                             [&](const MaybeError& error) { joinedOk = !error; });
    // The services are run directly, because the fixture's own loop reads the phase and there is
    // no challenge yet. The wait covers both the join's callback and the challenge that is fetched
    // after it.
    ASSERT_TRUE(testProgression.services.Run([&] {
        testProgression.progression->Update();
        return joinedOk.has_value() && event->guildChallenge != nullptr;
    }));
    EXPECT_TRUE(*joinedOk);
    EXPECT_EQ(SentOf("GET_GUILD_CHALLENGE_STATE"), 1);
    // One step is enough: the clock is past the preparation and the answer already contains the
    // rival's line-ups.
    EXPECT_EQ(Step(), GuildChallengePhase::Duels);
    EXPECT_FALSE(event->guildChallenge->opponentTeam.bouts.at(0)->encounters.at(0)->units.at(0).unitId.empty());
}

// A state asked for in one guild that comes back once the player has left it, or is in another, belongs to no run of
// the player's: the run stays without a challenge.
TEST_F(GuildChallengeServerTest, AStateThatComesBackAfterThePlayerLeftTheGuildChangesNothing) {
    for (const bool joinsAnother : {false, true}) {
        SCOPED_TRACE(joinsAnother ? "in another guild" : "in no guild");
        // The second pass begins without a guild, because the first one left it.
        if (!testProgression.Player().guild.IsInGuild()) {
            JoinGuild(*testProgression.progression);
        }
        if (event->guildChallenge != nullptr) {
            event->guildChallenge->RemoveLongPollingChannel();
            event->guildChallenge = nullptr;
        }
        // The event is put back only if it is gone from the player's list, so that it is never in
        // there twice.
        if (std::ranges::find(testProgression.Player().liveEvents.liveEvents, event) ==
            testProgression.Player().liveEvents.liveEvents.end()) {
            testProgression.Player().liveEvents.liveEvents.push_back(event);
        }
        backEnd.SetResponseData("GET_GUILD_CHALLENGE_STATE",
                                fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, false)));
        // The back end's count goes on over both passes, so the check is made against the
        // difference.
        const int askedBefore = backEnd.TimesApplied("GET_GUILD_CHALLENGE_STATE");
        // Asks for the challenge's state. No frame runs between this call and the leaving, so the
        // answer can only arrive afterwards.
        challenge->JoinGuild();
        // Left before the answer is in.
        testProgression.progression->guildProgression->LeaveGuild();
        if (joinsAnother) {
            JoinGuild(*testProgression.progression, "guild-other");
        }
        EXPECT_TRUE(testProgression.services.Run([&] {
            testProgression.progression->Update();
            return testProgression.Sent().empty();
        }));
        EXPECT_EQ(backEnd.TimesApplied("GET_GUILD_CHALLENGE_STATE"), askedBefore + 1);
        for (int frame = 0; frame < 5; ++frame) {
            testProgression.progression->Update();
        }
        EXPECT_EQ(event->guildChallenge, nullptr) << "the old guild's challenge is not taken";
        // A challenge that was taken would have registered its channel, so this also catches one
        // that was taken and then dropped.
        EXPECT_EQ(testProgression.Player().dynamicLongPollingChannels.GetLongPollingChannelData("gc-channel"), nullptr);
    }
}

// A run that the device fetched before its start (or while the back end's clock stood before it) comes without its
// challenge, and nothing on the channels tells of the match: once the run has started the device asks for it, and a
// fruitless answer is asked after again only a minute later, not on every frame.
TEST_F(GuildChallengeServerTest, ARunHeldWithoutItsChallengeAsksForItOnceItHasStartedAndWaitsAfterAnEmptyAnswer) {
    event->guildChallenge->RemoveLongPollingChannel();
    event->guildChallenge = nullptr;
    // Starts half an hour after the clock's present time, so the first request for missing
    // challenges comes too early.
    event->activeTimeSlot = TimeSlot{kStart + TimeSpan::FromMinutes(30), kStart + kEvent};
    const auto asked = [&] {
        // Sends whatever is queued before counting. It runs the facade alone, since the event has
        // no challenge for the fixture's step to read.
        EXPECT_TRUE(testProgression.services.Run([&] {
            testProgression.progression->Update();
            return testProgression.Sent().empty();
        }));
        return backEnd.TimesApplied("GET_GUILD_CHALLENGE_STATE");
    };

    challenge->RequestMissingChallenges();
    EXPECT_EQ(asked(), 0) << "not before the run has started";

    // 31 minutes, one past the start. The empty object is an answer without a challenge.
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(31));
    backEnd.SetResponseData("GET_GUILD_CHALLENGE_STATE", "{}");
    TestLog::AllowErrors("came back with empty response");
    challenge->RequestMissingChallenges();
    EXPECT_EQ(asked(), 1);
    // No time has passed on the clock since the fruitless answer, so this call must send nothing.
    challenge->RequestMissingChallenges();
    EXPECT_EQ(asked(), 1) << "asked again at once";

    engine::DeviceClock::Advance(TimeSpan::FromMinutes(1));
    backEnd.SetResponseData("GET_GUILD_CHALLENGE_STATE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, false)));
    challenge->RequestMissingChallenges();
    ASSERT_TRUE(testProgression.services.Run([&] {
        testProgression.progression->Update();
        return event->guildChallenge != nullptr;
    }));
    EXPECT_EQ(asked(), 2);
    // The clock is 32 minutes after kStart and the preparation lasts 60, so the challenge arrives
    // in its first phase.
    EXPECT_EQ(Step(), GuildChallengePhase::Preparation);
    challenge->RequestMissingChallenges();
    EXPECT_EQ(asked(), 2) << "a run with its challenge asks for nothing";
}

TEST_F(GuildChallengeServerTest, AnEndRewardAnswerWithDuelWinsAlonePaysThemAndTheRewardGoesOnlyOnceItIsPaid) {
    backEnd.SetResponseData("TEAM_CHALLENGE_START_BATTLE_PHASE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true)));
    engine::DeviceClock::Advance(kPreparation + TimeSpan::FromMinutes(1));
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::Duels; }));
    backEnd.SetResponseData("GET_GUILD_CHALLENGE_STATE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true, "team1")));
    engine::DeviceClock::Advance(kEvent + TimeSpan::FromHours(2));
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::ChallengeClaimable; }));

    // Only the duel wins are in this answer; the part for the end reward is missing.
    backEnd.SetResponseData("CLAIM_CHALLENGE_END_REWARD",
                            R"({"duelWinRewardResult": {"otherItems": [{"itemId": "gold", "amount": 12}]}})");
    std::optional<bool> claimed;
    std::shared_ptr<RewardResult> endReward;
    std::shared_ptr<RewardResult> duelReward;
    challenge->ClaimChallenge(
        event.get(), [&](bool success, std::shared_ptr<RewardResult> end, std::shared_ptr<RewardResult> duels) {
            claimed = success;
            endReward = std::move(end);
            duelReward = std::move(duels);
        });
    // Checked before a frame runs, while the claim is still on its way.
    EXPECT_NE(event->guildChallenge->GetUnclaimedChallengeEndReward(), nullptr) << "kept until the server has paid it";
    ASSERT_TRUE(Run([&] { return claimed.has_value(); }));
    EXPECT_TRUE(*claimed);
    // The claim succeeds without an end reward: the missing part is passed on as null and does not
    // turn the answer into a failure.
    EXPECT_EQ(endReward, nullptr);
    ASSERT_NE(duelReward, nullptr);
    EXPECT_EQ(testProgression.Player().inbox.items.size(), 1U);
    // The unclaimed reward goes with the successful answer, though that answer paid only the duel
    // wins.
    EXPECT_EQ(event->guildChallenge->GetUnclaimedChallengeEndReward(), nullptr);
}

TEST_F(GuildChallengeServerTest, AMessageThatCannotBeReadLeavesTheRecordWithItsChannels) {
    // Holds the record itself, so the comparison below asks for the same object and not for an
    // equal one built anew.
    const std::shared_ptr<GuildChallengeProgressionData> before = event->guildChallenge;
    GuildChallengeDto unreadable = FromJson<GuildChallengeDto>(Challenge(me, false));
    // The message has only team1 and team2, so the player's side cannot be told.
    unreadable.myTeam = "team3";
    TestLog::AllowErrors("Unable to determine which guild challenge team");
    challenge->NewGuildChallengeDtoReceived("gc", &unreadable);
    EXPECT_EQ(event->guildChallenge, before);
    // The old channels have to survive the refused message, or the kept record would get no more
    // events.
    EXPECT_NE(testProgression.Player().dynamicLongPollingChannels.GetLongPollingChannelData("gc-channel"), nullptr);
    EXPECT_NE(testProgression.Player().dynamicLongPollingChannels.GetLongPollingChannelData("team1-channel"), nullptr);
}

TEST_F(GuildChallengeServerTest, StaleBattlesAreForfeitedAndOneWithoutItsRoundGoesLocally) {
    backEnd.SetResponseData("TEAM_CHALLENGE_START_BATTLE_PHASE",
                            fmt::format(R"({{"guildChallenge": {}}})", Challenge(me, true)));
    engine::DeviceClock::Advance(kPreparation + TimeSpan::FromMinutes(1));
    ASSERT_TRUE(Run([&] { return Phase() == GuildChallengePhase::Duels; }));
    // Fetched after the duels have opened, because the answer that opens them brings the rival's
    // line-ups.
    GuildChallengeBoutData& bout = *event->guildChallenge->opponentTeam.bouts.at(0);
    // Puts a running battle into the record directly. It began at kStart, 61 minutes ago, against
    // the ten-minute timeout in the message.
    const auto start = [&](size_t index, std::string gameRoundId) {
        bout.encounters.at(index)->activeEncounter = GuildChallengeActiveEncounterData{
            .userId = me, .startedOn = kStart, .gameRoundId = std::move(gameRoundId), .wasReceivedFromServer = true};
    };

    // No game round was given to this battle, so the forfeit is settled on the device and no
    // request is expected.
    start(0, "");
    EXPECT_EQ(challenge->TryForfeitEncounter(event.get(), me, false),
              GuildChallengeProgression::AutoForfeitResult::DidForfeitEncounter);
    EXPECT_FALSE(bout.encounters.at(0)->activeEncounter.has_value()) << "reported forfeited, so no longer under way";
    EXPECT_EQ(SentOf("FAIL_LOCATION"), 0);

    // This battle has a round id, so its forfeit is reported to the server with one request.
    start(1, "round-7");
    EXPECT_EQ(challenge->TryForfeitEncounter(event.get(), me, false),
              GuildChallengeProgression::AutoForfeitResult::DidForfeitEncounter);
    EXPECT_FALSE(bout.encounters.at(1)->activeEncounter.has_value());
    EXPECT_EQ(SentOf("FAIL_LOCATION"), 1);
    // Both battles are gone from the record, so a further call finds nothing to forfeit.
    EXPECT_EQ(challenge->TryForfeitEncounter(event.get(), me, false),
              GuildChallengeProgression::AutoForfeitResult::NoAction);
}

}  // namespace
}  // namespace grix
