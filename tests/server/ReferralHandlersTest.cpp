/*
 * Plays the referral feature through the test back end with two players: the fixture's own login
 * and a second one, the parent, whose code gets registered. Events go out as either player, and
 * their effects are read back from both players' states, from the parent's channel and from the
 * rows of the shared table. A link has two ends, so the tests look at the referrer's list as well
 * as at the referred player's side. Within a test the order of the events matters, since a
 * registered link changes what later registrations and claims answer.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/responses/AccountResponses.h"
#include "server/HandlerTest.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

using namespace servertest;

// The doubled braces are fmt's escape for literal ones: ABC12DEF gives
// {"referralCode":"ABC12DEF"}. The code is put in unescaped, so it must hold no quotes or
// backslashes.
std::string Register(const std::string& code) {
    return fmt::format(R"({{"referralCode":"{}"}})", code);
}

/// The code as the client shows it: "ABC-12-DEF".
std::string Decorated(const std::string& code) {
    // ABC12DEF is cut into ABC, 12 and DEF. A code of fewer than three characters would make
    // substr throw, so check the length first.
    return code.substr(0, 3) + "-" + code.substr(3, 2) + "-" + code.substr(5);
}

class ReferralHandlers : public HandlerTest {
protected:
    // A batch of one event yields its result at index 0; at() throws if no result came back.
    EventResultDto As(const Login& who, const GameEvent& event) { return Results(raw.Batch(who, {event})).at(0); }

    std::string CodeOf(const Login& who) { return raw.State(who).hero->referralState->referralCode; }

    // Collects the payloads of one event type in the order of the channel. It reads from 0, so a
    // count covers what the whole test has caused, not just the last step.
    std::vector<std::string> Told(const Login& who, const std::string& type) {
        std::vector<std::string> told;
        for (const ChannelEventDto& event : raw.UserChannel(who, 0)) {
            if (event.type == type) {
                told.push_back(event.data.text);
            }
        }
        return told;
    }

    /// How many rows of the shared table are about the player.
    int64_t RowsOf(const std::string& userId) {
        // Opens the server's database file directly, past the handlers. Both columns are compared
        // with the one bound parameter, so a row is found whichever end of a link the player is
        // on. COUNT returns a row even when nothing matches, hence the single Step.
        ServerDatabase database(folder.Path() / "grix-server.sqlite");
        auto query = database.Prepare("SELECT COUNT(*) FROM shared_rows WHERE user_id = ?1 OR other_user_id = ?1");
        query.Bind(1, userId).Step();
        return query.Integer(0);
    }

    // GoogleTest builds a fresh fixture for each test, so every test starts with a newly
    // registered parent.
    const Login parent = raw.Register("parent secret");
};

TEST_F(ReferralHandlers, ANewPlayerRegistersAnothersCodeOnceAndBothSeeTheLink) {
    const std::string code = CodeOf(parent);
    ASSERT_EQ(code.size(), 8U);
    EXPECT_EQ(CodeOf(parent), code) << "a player keeps its code";
    EXPECT_NE(CodeOf(login), code);

    // These run before the valid registration, because once a link exists even a good code is
    // answered with not_allowed. The reason doubles as the event's id, so keep each one distinct.
    const struct {
        std::string code;
        const char* why;
        const char* outcome;
    } refused[] = {{CodeOf(login), "own code", "not_allowed"},
                   {"ZZZ99ZZZ", "no one's code", "NO_SUCH_REFERRAL_CODE"},
                   {"ABC", "too short", "NO_SUCH_REFERRAL_CODE"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(OutcomeOf(Plain(c.why, "REGISTER_INSTALL_REFERRER", Register(c.code))), c.outcome);
    }

    // Taken after the refusals, so the 50 gems are the registration's alone; the last check
    // compares with the same number to show that the refused repeats paid nothing.
    const int gems = Held(Hero(), "currency_diamonds");
    // The code as the client shows it, in small letters.
    std::string typed = Decorated(code);
    // Digits and hyphens pass through unchanged: ABC-12-DEF becomes abc-12-def, which the back end
    // must still match to the parent's code.
    std::ranges::transform(typed, typed.begin(),
                           [](char character) { return static_cast<char>(std::tolower(character)); });
    const EventResultDto registered = Send(Plain("register", "REGISTER_INSTALL_REFERRER", Register(typed)));
    ASSERT_EQ(Outcome(registered), "SUCCESS");
    const auto answer = FromJson<RegisterInstallReferrerResponseDto>(registered.eventResponseData.text);
    ASSERT_TRUE(answer.referringPlayer && answer.rewardResult);
    EXPECT_EQ(answer.referringPlayer->userId, parent.userId);
    EXPECT_EQ(Held(Hero(), "currency_diamonds"), gems + 50);
    EXPECT_EQ(Hero().referralState->referringPlayer->userId, parent.userId);

    const ReferralStateDto parents = *raw.State(parent).hero->referralState;
    ASSERT_EQ(parents.referredPlayers.size(), 1U);
    EXPECT_EQ(parents.referredPlayers[0].userId, login.userId);
    const std::vector<std::string> told = Told(parent, "NewInstallReferralRegistered");
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(FromJson<NewInstallReferralRegisteredEventDto>(told[0]).referralUserId, login.userId);

    EXPECT_EQ(OutcomeOf(Plain("again", "REGISTER_INSTALL_REFERRER", Register(code))), "not_allowed");
    EXPECT_EQ(Outcome(As(parent, Plain("back", "REGISTER_INSTALL_REFERRER", Register(CodeOf(login))))), "not_allowed")
        << "two players do not refer each other";
    EXPECT_EQ(Held(Hero(), "currency_diamonds"), gems + 50);
}

// The quest is completed before the link exists, so the registration itself has to bring the
// earlier completion to the referrer.
TEST_F(ReferralHandlers, WhatTheReferredPlayerCompletedCountsForTheReferrersQuest) {
    // The referred player has finished the first world's story, which the referrer's reward quest asks for.
    ASSERT_EQ(OutcomeOf(Cheat("progress", "CHEAT__SET_PROGRESS",
                              R"({"locationIds":[],"ftueSteps":[],"questIds":["quest_story_world1"]})")),
              "SUCCESS");
    ASSERT_EQ(Outcome(As(parent, Plain("start", "START_QUESTS", R"({"questIds":["quest_referral_reward_world1"]})"))),
              "SUCCESS");
    const GameEvent claim = Plain("claim", "CLAIM_QUEST_2", R"({"questId":"quest_referral_reward_world1"})");
    EXPECT_EQ(Outcome(As(parent, claim)), "not_allowed") << "no referred player yet";

    ASSERT_EQ(OutcomeOf(Plain("register", "REGISTER_INSTALL_REFERRER", Register(CodeOf(parent)))), "SUCCESS");
    const std::vector<std::string> told = Told(parent, "OtherPlayerQuestStateUpdate");
    ASSERT_EQ(told.size(), 1U);
    const auto update = FromJson<OtherPlayerQuestStateUpdateEventDto>(told[0]);
    EXPECT_EQ(update.childUserId, login.userId);
    EXPECT_EQ(update.completedQuestIds, std::vector<std::string>{"quest_story_world1"});
    EXPECT_EQ(Outcome(As(parent, Plain("claim2", "CLAIM_QUEST_2", R"({"questId":"quest_referral_reward_world1"})"))),
              "SUCCESS");
}

TEST_F(ReferralHandlers, AResetOrADeletionTakesThePlayerOutOfTheOthersReferrals) {
    // Both rounds share one parent, so the first must leave its list empty for the second to prove
    // anything. Each round registers its own child, as the last one was reset.
    for (const bool deletion : {false, true}) {
        SCOPED_TRACE(deletion ? "deletion" : "reset");
        const Login child = raw.Register(deletion ? "deleted" : "reset");
        ASSERT_EQ(Outcome(As(child, Plain("register", "REGISTER_INSTALL_REFERRER", Register(CodeOf(parent))))),
                  "SUCCESS");
        if (deletion) {
            ASSERT_EQ(Outcome(As(child, Plain("ask", "REQUEST_ACCOUNT_DELETION", "{}"))), "SUCCESS");
            ASSERT_EQ(Outcome(As(child, Plain("confirm", "RTBF_CONFIRM_DELETION", "{}"))), "SUCCESS");
        } else {
            ASSERT_EQ(Outcome(As(child, Cheat("reset", "CHEAT__RESET_ALL", "{}"))), "SUCCESS");
        }
        // The child's id comes from the login kept here, so it can still be looked up after the
        // account is deleted.
        EXPECT_EQ(RowsOf(child.userId), 0);
        EXPECT_TRUE(raw.State(parent).hero->referralState->referredPlayers.empty());
    }
}

TEST_F(ReferralHandlers, TheDevelopersCheatsSetAndRemoveALinkEitherWay) {
    // The field chooses the direction: referredUserId makes the sender the referrer,
    // referrerUserId makes it the referred player. The same login therefore takes both roles in
    // turn.
    const GameEvent child = Plain("child", "CHEAT__SET_INSTALL_REFERRER", R"({"referredUserId":"bot000003"})");
    ASSERT_EQ(OutcomeOf(child), "SUCCESS");
    ASSERT_EQ(Hero().referralState->referredPlayers.size(), 1U);
    EXPECT_EQ(Hero().referralState->referredPlayers[0].userId, "bot000003");
    EXPECT_EQ(Told(login, "NewInstallReferralRegistered").size(), 1U);

    ASSERT_EQ(OutcomeOf(Plain("parent", "CHEAT__SET_INSTALL_REFERRER",
                              fmt::format(R"({{"referrerUserId":"{}"}})", parent.userId))),
              "SUCCESS");
    EXPECT_EQ(Hero().referralState->referringPlayer->userId, parent.userId);
    EXPECT_EQ(OutcomeOf(Plain("nobody", "CHEAT__SET_INSTALL_REFERRER", R"({"referrerUserId":"nobody"})")),
              "bad_request");
    ASSERT_EQ(OutcomeOf(Plain("remove", "CHEAT__REMOVE_INSTALL_REFERRER", "{}")), "SUCCESS");
    EXPECT_FALSE(Hero().referralState->referringPlayer);
    EXPECT_TRUE(raw.State(parent).hero->referralState->referredPlayers.empty());
}

}  // namespace
}  // namespace grix
