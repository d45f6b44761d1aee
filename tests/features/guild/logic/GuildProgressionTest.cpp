/*
 * Checks how the player's guild on the device follows the server's answers and the guild channel's
 * events, and which requests are refused, sent or asked for again. The fixture puts small guild
 * limits into the content, and InGuild() makes the progression and feeds it a hand-built server
 * answer, which becomes the guild snapshot in the player's record. From there a test delivers
 * channel events or calls GuildProgression, then reads the snapshot, the messages sent or the
 * callbacks' results. Content has to be in place before the progression is made, and a prepared
 * reply or failure before the request that meets it. Requests are answered while services.Run()
 * steps the client, so whatever is checked before Run() is the state with the request still open.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/guilds/GuildConfig.h"
#include "content/store/Product.h"
#include "engine/device/DeviceClock.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/responses/GuildResponses.h"
#include "progress/guild/GuildChallengeGuildState.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

// Holds one player's progression and the guild content. Being in a guild is left to InGuild(),
// because the founding and joining test has to start outside one.
class GuildProgressionTest : public testing::Test {
protected:
    GuildProgressionTest() {
        // A fixed start time keeps cooldowns and retry waits independent of the real clock; a test
        // that needs time to pass advances this clock itself.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        auto guild = std::make_unique<GuildConfig>();
        // The limits are small so that short literals can cross them: names of 3 to 12 characters,
        // chat messages of up to 10, and a cost of 100 against the 50 gold that the refusal test
        // hands out.
        guild->minGuildNameLength = 3;
        guild->maxGuildNameLength = 12;
        guild->maxChatMessageLength = 10;
        guild->createGuildCost = 100;
        testProgression.Content().guild = std::move(guild);
    }

    /// The player joined "g1" as `role`, with one other member; the guild channel stands at event 10.
    GuildProgression& InGuild(const std::string& myRole = "MEMBER") {
        UserProgression& progression = testProgression.Make();
        // The answer's first member carries the login user's id, which is what makes that member
        // the player: GetMyGuildMember() and a kick aimed at this id both depend on it.
        myUserId = testProgression.services.services->GetLoginUser().userId;
        GetGuildStateResponseDto answer;
        GuildStateDto& guild = answer.guild.emplace();
        guild.guildId = "g1";
        guild.name = "Owls";
        guild.guildSettings.emplace();
        guild.donations.emplace();
        guild.members = {GuildMemberDto{.userId = myUserId, .role = myRole, .lastActivityOn = "1900000000000"},
                         GuildMemberDto{.userId = "u2", .role = "OFFICER", .lastActivityOn = "1900000000000"}};
        // The single default-made reward entry is the chest that the claim and score tests work
        // on; without it there would be no oldest chest to find.
        guild.challengeGameMode.emplace().rewards.emplace_back();
        guild.guildBossGameMode.emplace();
        // With the counter at 10, the next event to take effect is 11. Tests number their events
        // from there.
        answer.guildEventsState = GuildEventsStateDto{.lastGuildEventId = 10};
        progression.guildProgression->SetGuildState(answer, false);
        progression.guildProgression->onLeaveGuild.Subscribe(&owner, [this] { leaves++; });
        return *progression.guildProgression;
    }

    // Hands one event straight to the channel's handler, as `source` acting on `target`, with
    // `content` as the event's text, such as the new role of a promotion. Call InGuild() first,
    // since it makes the progression used here.
    void Deliver(ChannelEventType type, int64_t id, std::optional<SocialPlayerDto> source,
                 std::optional<SocialPlayerDto> target = std::nullopt, const std::string& content = {}) {
        ChannelEvent channelEvent;
        channelEvent.type = type;
        channelEvent.channelId = std::string(GuildState::guildChannel);
        channelEvent.channelEventId = id;
        channelEvent.data = std::make_shared<const BasicGuildEventDto>(source, target, content);
        testProgression.progression->channelEventProgression->AddNewGuildEventAndNotify(
            testProgression.Player().guild.guildEvents, channelEvent, true);
    }

    // Null once the player is out of the guild, so tests fetch it afresh after each event rather
    // than keep the pointer.
    GuildState* Snapshot() { return testProgression.Player().guild.GetGuildState(); }

    TestProgression testProgression;
    std::string myUserId;
    // Subscriptions are made in this object's name. It is declared after testProgression and so
    // destroyed before it, while the events it subscribed to still exist.
    Tracked owner;
    int leaves = 0;
};

TEST_F(GuildProgressionTest, ChannelEventsTakeEffectOnlyInTheOrderOfTheirIds) {
    InGuild();
    const SocialPlayerDto newcomer{.userId = "u3", .displayName = "Cy", .level = 0};
    const SocialPlayerDto leaver{.userId = "u2"};
    // Event 12 arrives while the counter is at 10. Event 11 is missing, so u2 stays a member and
    // the counter does not move; counting 12 here would make the late 11 look old.
    Deliver(ChannelEventType::Leave, 12, leaver);
    EXPECT_NE(Snapshot()->GetGuildMember("u2"), nullptr);
    EXPECT_EQ(Snapshot()->guildChannelData.lastEventId, 10);

    Deliver(ChannelEventType::Join, 11, newcomer);
    ASSERT_NE(Snapshot()->GetGuildMember("u3"), nullptr);
    // The newcomer was sent with level 0, and the snapshot raises it to 1.
    EXPECT_EQ(Snapshot()->GetGuildMember("u3")->user->heroLevel, 1);
    // Delivered again, now in order.
    Deliver(ChannelEventType::Leave, 12, leaver);
    EXPECT_EQ(Snapshot()->GetGuildMember("u2"), nullptr);
    // An event inside the snapshot, or of no effect, changes nothing but the counter.
    Deliver(ChannelEventType::Join, 11, newcomer);
    // Names u2 as its source but is no membership event: the members stay the player and u3, and
    // the counter still goes from 12 to 13.
    Deliver(ChannelEventType::General, 13, leaver);
    EXPECT_EQ(Snapshot()->guildMembers.size(), 2U);
    EXPECT_EQ(Snapshot()->guildChannelData.lastEventId, 13);
}

TEST_F(GuildProgressionTest, AKickOfThePlayerLeavesTheGuildOnTheDevice) {
    InGuild();
    // The role in the content goes to the target, not to the source: the player becomes leader and
    // u2 remains an officer.
    Deliver(ChannelEventType::Promoted, 11, SocialPlayerDto{.userId = "u2"}, SocialPlayerDto{.userId = myUserId},
            "LEADER");
    EXPECT_EQ(Snapshot()->GetMyGuildMember()->role, GuildMemberRole::Leader);
    EXPECT_EQ(Snapshot()->GetGuildMember("u2")->role, GuildMemberRole::Officer);

    Deliver(ChannelEventType::Kick, 12, SocialPlayerDto{.userId = "u2"}, SocialPlayerDto{.userId = myUserId});
    EXPECT_EQ(Snapshot(), nullptr);
    EXPECT_FALSE(testProgression.Player().guild.IsInGuild());
    EXPECT_EQ(leaves, 1);
    // The stored channel events go together with the guild, so none of the old guild's events are
    // left in the record.
    EXPECT_TRUE(testProgression.Player().guild.guildEvents.channelEvents.channelEvents.empty());
}

TEST_F(GuildProgressionTest, LocalRefusalsSendNothingAndKeepThePlayersGold) {
    GuildProgression& guild = InGuild("LEADER");
    ItemProgressionData& items = testProgression.Player().items;
    const ItemConfig* gold = &testProgression.Test().gold;
    // Emptying the purse first makes the holding exactly 50, whatever the player started with, so
    // the later check shows that no refusal took a fee.
    items.ConsumeAll(gold);
    items.AddItem(gold, 50);
    int callbacks = 0;
    const auto count = [&callbacks](const MaybeError&) { callbacks++; };

    // Surrounding white space does not count: the raw text has 7 characters, but only the 2 of
    // "ab" are measured against the minimum of 3.
    EXPECT_EQ(guild.CreateGuild(" \n ab\r ", "", "", "", "", 0, count),
              GuildProgression::CreateGuildResult::GuildNameTooShort);
    // 20 characters against a maximum of 12.
    EXPECT_EQ(guild.CreateGuild("A much too long name", "", "", "", "", 0, count),
              GuildProgression::CreateGuildResult::GuildNameTooLong);
    // What the back end would refuse, before the fee is taken (within the test content's short lengths).
    EXPECT_EQ(guild.CreateGuild("Lar\tks", "", "", "", "", 0, count),
              GuildProgression::CreateGuildResult::UnshowableText);
    // The name is fine here; the second text is refused for its right-to-left override, a
    // character that reorders the text after it.
    EXPECT_EQ(guild.CreateGuild("Larks", "O\u202E", "", "", "", 0, count),
              GuildProgression::CreateGuildResult::UnshowableText);
    EXPECT_EQ(guild.EditGuild("Owls", "O\x1b[", "", "", "", 0, "Medium", count),
              GuildProgression::CreateGuildResult::UnshowableText);
    EXPECT_FALSE(guild.SetGuildBulletin(std::string("P\x7f"), count, false));
    // Four zero-width spaces would satisfy the length limits of 3 to 12, so a count of characters
    // alone would let an invisible name through.
    EXPECT_FALSE(
        GuildProgression::TestCreateGuildParameters("\u200B\u200B\u200B\u200B", *testProgression.Content().guild));
    EXPECT_EQ(guild.CreateGuild("Lar\u200Bks", "", "", "", "", 0, count),
              GuildProgression::CreateGuildResult::UnshowableText);
    // All texts are acceptable now, yet the call ends in Error: the player is already in a guild
    // and holds 50 gold against a cost of 100.
    EXPECT_EQ(guild.CreateGuild("Larks", "", "", "", "", 0, count), GuildProgression::CreateGuildResult::Error);
    EXPECT_EQ(items.GetAmountOf(gold), 50);
    // The player leads the guild and u2 is still in it, so leaving is refused.
    EXPECT_EQ(guild.LeaveGuild(count), GuildProgression::LeaveGuildResult::ErrorLeaderNotLastMember);
    EXPECT_FALSE(guild.SendGuildChatMessage("     ", nullptr));
    EXPECT_FALSE(guild.SetGuildBulletin(std::string(), count, false));
    EXPECT_FALSE(guild.SetGuildMemberRole("stranger", GuildMemberRole::Officer, count));
    // Returns no result to check, so the two expectations below are what show that kicking oneself
    // does nothing.
    guild.KickUser(myUserId, count);
    // Local refusals are told by the return value alone; a caller must not wait for the callback
    // after one.
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(testProgression.Sent().empty());

    std::string message = "0123456789   and more";
    // Shortens the caller's string in place: the first 10 characters stay and the rest is dropped.
    EXPECT_TRUE(guild.FilterChatMessage(message));
    EXPECT_EQ(message, "0123456789");
    // The lower limit is inclusive: "Owl" has exactly 3 characters once the white space around it
    // is gone.
    EXPECT_TRUE(GuildProgression::TestCreateGuildParameters("  Owl\n ", *testProgression.Content().guild));
}

// A newcomer's first day in a guild that it joins has its donation and its bombs used up; a founder's keeps them, on
// the device as on the back end.
TEST_F(GuildProgressionTest, AFounderKeepsItsDonationAndBombsOfTheDayAndANewcomerHasThemUsedUp) {
    Product& donation = testProgression.Test().AddProduct("guild_donation_test",
                                                          {ItemAmountConfig(&testProgression.Test().gold, 1000)});
    donation.purchaseCooldown = CooldownConfig{.duration = TimeSpan::FromDays(1), .maxActivations = 1};
    donation.InitModel(testProgression.Content());
    testProgression.Test().Bind();
    testProgression.Content().standardProducts.guildDonationProduct =
        testProgression.Content().GetProduct("guild_donation_test", true);
    auto raid = std::make_unique<GuildBossConfig>();
    // With 3 activations allowed, a used-up bomb cooldown reads 3 and an untouched one 0.
    raid->bomb.emplace().cooldown = CooldownConfig{.duration = TimeSpan::FromDays(1), .maxActivations = 3};
    testProgression.Content().guildBoss = std::move(raid);
    UserProgression& progression = testProgression.Make();
    const std::string me = testProgression.services.services->GetLoginUser().userId;
    testProgression.Player().items.AddItem(&testProgression.Test().gold, 5000);
    GuildProgressionData& guild = testProgression.Player().guild;
    // The donation is open before any guild is entered, so its being closed later can only come
    // from joining.
    ASSERT_TRUE(guild.IsDonateToGuildAvailable(testProgression.Content()));
    // Builds the JSON reply for both founding and joining, with the player as sole member. Doubled
    // braces are fmt's escape for one literal brace; the three single pairs take the guild id, the
    // user id and the role in that order.
    const auto answerOf = [&me](const std::string& guildId, const std::string& role) {
        return fmt::format(R"({{"guild":{{"guildId":"{}","name":"Larks","guildSettings":{{}},)"
                           R"("donations":{{}},"members":[{{"userId":"{}","role":"{}"}}],)"
                           R"("guildBossGameMode":{{}},"challengeGameMode":{{"rewards":[{{}}]}}}},)"
                           R"("guildEventsState":{{"lastGuildEventId":1,"guildEventId":1}}}})",
                           guildId, me, role);
    };

    testProgression.services.backEnd.SetResponseData("CREATE_GUILD_2", answerOf("g9", "LEADER"));
    // The outer optional tells whether the callback has run, the inner one whether it brought an
    // error; hence the two has_value() checks below.
    std::optional<MaybeError> created;
    ASSERT_EQ(progression.guildProgression->CreateGuild("Larks", "", "", "", "", 0,
                                                        [&](const MaybeError& error) { created = error; }),
              GuildProgression::CreateGuildResult::Ok);
    ASSERT_TRUE(testProgression.services.Run([&] { return created.has_value(); }));
    ASSERT_FALSE(created->has_value()) << (*created)->GetErrorMessage();

    ASSERT_TRUE(guild.IsInGuild());
    EXPECT_TRUE(guild.IsDonateToGuildAvailable(testProgression.Content()));
    // A founder may have no bomb cooldown at all, which counts as no activations.
    EXPECT_EQ(guild.guildBoss.bombCooldown.value_or(CooldownState()).numActivations, 0);

    testProgression.services.backEnd.SetResponseData("JOIN_GUILD_2", answerOf("g10", "MEMBER"));
    std::optional<MaybeError> joined;
    progression.guildProgression->JoinGuild("g10", [&](const MaybeError& error) { joined = error; });
    ASSERT_TRUE(testProgression.services.Run([&] { return joined.has_value(); }));
    ASSERT_FALSE(joined->has_value()) << (*joined)->GetErrorMessage();

    // No donation was made and no bomb thrown in between; entering the guild as a newcomer is what
    // used them up.
    EXPECT_FALSE(guild.IsDonateToGuildAvailable(testProgression.Content()));
    ASSERT_TRUE(guild.guildBoss.bombCooldown.has_value());
    EXPECT_EQ(guild.guildBoss.bombCooldown->numActivations, 3);
}

TEST_F(GuildProgressionTest, AChestClaimIsAnsweredOnceAndAnotherWhileItIsOnItsWayIsRefusedAtOnce) {
    GuildProgression& guild = InGuild();
    std::vector<bool> answers;
    guild.ClaimOldestGuildChallengeChest(
        [&](bool success, const std::shared_ptr<RewardResult>&) { answers.push_back(success); });
    EXPECT_TRUE(guild.IsClaimingGuildChallengeChest());
    guild.ClaimOldestGuildChallengeChest([&](bool success, const std::shared_ptr<RewardResult>& result) {
        answers.push_back(success);
        EXPECT_EQ(result, nullptr);
    });
    // The second claim's callback has already run, inside the call itself, while the first claim
    // still waits for the server.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"CLAIM_GUILD_REWARD_FROM_GUILD"});

    // The first claim's answer ends it, and the next claim may go.
    ASSERT_TRUE(testProgression.services.Run([&] { return answers.size() == 2; }));
    // Answers stand in the order they came: the second claim's refusal first, then the first
    // claim's success.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(guild.IsClaimingGuildChallengeChest());
}

TEST_F(GuildProgressionTest, AChestClaimThatTheServerRefusesAnswersFalseAndEndsTheClaim) {
    testProgression.services.backEnd.SetFailure("CLAIM_GUILD_REWARD_FROM_GUILD", "NOT_ALLOWED");
    GuildProgression& guild = InGuild();
    std::vector<bool> answers;
    guild.ClaimOldestGuildChallengeChest(
        [&](bool success, const std::shared_ptr<RewardResult>&) { answers.push_back(success); });

    ASSERT_TRUE(testProgression.services.Run([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    // A refusal must clear this flag as well, since a claim made while it is set is turned away at
    // once.
    EXPECT_FALSE(guild.IsClaimingGuildChallengeChest());
}

// The developers' points fill the chest up to its need, each once: the chest's bar adds the first waiting entry's
// points to the score, so the cheat's entry carries its full participation and none of the points.
TEST_F(GuildProgressionTest, TheDevelopersChestPointsCountOnceInTheChestsScore) {
    GuildProgression& guild = InGuild();
    GuildChallengeRewardState& chest = *Snapshot()->guildChallengeGuildState.GetOldestGuildChallengeRewardState();
    chest.scoreNeeded = 20;
    chest.currentScore = 17;

    // 17 and 5 make 22, above the need of 20, so only 3 of the points count.
    guild.Cheat_AddGuildScore(5, false);

    // Starts at -1 so that the 0 read below is known to have been written by GetScore().
    int waiting = -1;
    EXPECT_EQ(chest.GetScore(waiting), 20) << "up to the chest's need";
    EXPECT_EQ(waiting, 0);
    int added = 0;
    EXPECT_EQ(chest.GetParticipation(added) + added, 100);
    EXPECT_TRUE(chest.IsClaimable());
}

TEST_F(GuildProgressionTest, ARefreshThatTheServerRefusesIsAskedForAgainEachTimeLater) {
    GuildProgression& guild = InGuild();
    testProgression.services.backEnd.SetFailure("GET_GUILD_STATE_2", "internal_error");
    int refreshes = 0;
    guild.onRefreshGuildState.Subscribe(&owner, [&] { refreshes++; });
    // Asked for only once in this test; the later requests come from the need that outlives each
    // refusal.
    guild.SetRefreshNeeded();
    ASSERT_TRUE(guild.RefreshGuildStateIfNeeded());
    // The refresh event fires for a refused answer too, which lets the test count finished
    // attempts.
    ASSERT_TRUE(testProgression.services.Run([&] { return refreshes == 1; }));

    EXPECT_TRUE(guild.NeedsRefresh()) << "the refused refresh is wanted still";
    EXPECT_FALSE(guild.RefreshGuildStateIfNeeded()) << "but not asked for again at once";
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(2));
    ASSERT_TRUE(guild.RefreshGuildStateIfNeeded());
    ASSERT_TRUE(testProgression.services.Run([&] { return refreshes == 2; }));
    // After the second refusal 2 seconds are too few, though they were enough after the first; 2
    // more, 4 in all, let the third request go.
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(2));
    EXPECT_FALSE(guild.RefreshGuildStateIfNeeded()) << "the second wait is twice the first";
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(2));
    EXPECT_TRUE(guild.RefreshGuildStateIfNeeded());
    EXPECT_TRUE(testProgression.services.Run([&] { return refreshes == 3; }));
}

}  // namespace
}  // namespace grix
