/*
 * Tests the guild part of a player: how the guild state keeps members, roles, donations and
 * activity, how the parser turns received records into model values, and what of a guild survives
 * writing and reading. The fixture binds a TestPlayer, attaches a guild state and adds one member
 * of each role, so its tests share that starting point. Activity flows from DTOs through
 * ParseGuildActivity into AddActivityToMember, which files each entry under its user. The
 * membership tests build their own player, because they need full control over the guild id and
 * the state.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/guilds/GuildConfig.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/state/GuildStateDto.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildProgressionDataParser.h"
#include "progress/guild/GuildState.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNoon(2026, 6, 1, 12, 0, 0);

/// A player in a guild of three whose snapshot the guild service has fetched.
class GuildRecord : public testing::Test {
protected:
    // The guild state has to be in place before the first Add, which reaches it through state().
    GuildRecord() {
        test.Bind();
        player.guild.guildId = "guild";
        player.guild.guildState = std::make_shared<GuildState>(player, &test.content);
        Add("leader", GuildMemberRole::Leader);
        Add("officer", GuildMemberRole::Officer);
        Add("member", GuildMemberRole::Member);
    }

    // Dereferences the shared pointer without a check, so it can be used only once the constructor
    // has set guildState.
    GuildState& state() const { return *player.guild.guildState; }

    // Only the id and the role differ between members; the name follows from the id, so "leader"
    // is called "leader name". The returned reference points at the entry the guild state holds.
    GuildMember& Add(const std::string& userId, GuildMemberRole role) {
        return *state().AddGuildMember(userId, userId + " name", "avatar", 10, role, 0, false, kNoon, std::nullopt,
                                       true, true, {});
    }

    TestPlayer test;
    // Refers into test, which must therefore be declared first: members are initialised in the
    // order of their declaration.
    UserProgressionData& player = test.player;
};

TEST_F(GuildRecord, KeepsOneLeaderAndCountsDonationsOfFormerMembersToo) {
    // Promoting a member to Leader must also demote the present one, or the guild would have two.
    // The old leader becomes an Officer, and the existing officer keeps the role.
    player.guild.SetGuildMemberRole(*state().GetGuildMember("member"), GuildMemberRole::Leader);
    EXPECT_EQ(state().GetGuildMember("member")->role, GuildMemberRole::Leader);
    EXPECT_EQ(state().GetGuildMember("leader")->role, GuildMemberRole::Officer);
    EXPECT_EQ(state().GetGuildMember("officer")->role, GuildMemberRole::Officer);

    EXPECT_EQ(state().AddDonation("officer", 5), state().GetGuildMember("officer"));
    // A donor who is no longer a member yields null, yet the 7 still enters the guild's total: 5 +
    // 7 = 12. Only the member's own contribution stays at 5.
    EXPECT_EQ(state().AddDonation("gone", 7), nullptr);
    EXPECT_EQ(state().totalDonated, 12);
    EXPECT_EQ(state().GetGuildMember("officer")->contributionAmount, 5);

    test.content.guild->maxGuildNameChanges = 1;
    state().numNameChanges = 3;
    // The result is not clamped at zero: one change allowed less three used gives -2, so callers
    // must compare with <= 0 rather than == 0.
    EXPECT_EQ(player.guild.GetNumGuildNameChangesLeft(test.content), -2);
}

TEST_F(GuildRecord, MovesActivityOnlyForwardAndHandsEachEntryToItsMember) {
    GuildMember& member = *state().GetGuildMember("member");
    // The later time is accepted, and the call returns the guild's own member object, not a copy.
    EXPECT_EQ(GuildProgressionDataParser::UpdateMemberActivity("member", state(), kNoon + TimeSpan::FromHours(1)),
              &member);
    // An hour earlier than what is stored, so it must leave lastActivityOn alone; otherwise
    // records arriving out of order would turn the time back.
    GuildProgressionDataParser::UpdateMemberActivity("member", state(), kNoon);
    EXPECT_EQ(member.lastActivityOn, kNoon + TimeSpan::FromHours(1));
    // A null player and one who is not in the guild both give null, so callers have to check the
    // result.
    EXPECT_EQ(GuildProgressionDataParser::UpdateMemberActivity(nullptr, state(), kNoon), nullptr);
    const SocialPlayerDto stranger{.userId = "stranger"};
    EXPECT_EQ(GuildProgressionDataParser::UpdateMemberActivity(&stranger, state(), kNoon), nullptr);

    // 1780315200000 ms since 1970 is the noon above.
    const std::vector<GuildActivityDto> records = {
        {.userId = "member", .createdOn = "1780315200000", .type = "guild_boss_encounter"},
        {.userId = "member", .createdOn = "", .type = "GUILD_BOSS_BOMB"},
        {.userId = "member", .createdOn = "1780315260000", .type = "GUILD_BOSS_BOMB"},
        {.userId = "officer", .createdOn = "1780315200000", .type = "DONATION"},
    };
    // Expected before the parse that logs it. An unknown type is an error in the log but does not
    // lose the entry, which comes back as OTHER.
    TestLog::ExpectError("Unexpected guild activity type for userId: officer");
    const std::vector<GuildMemberActivity> activities = GuildProgressionDataParser::ParseGuildActivity(&records);
    // Four records go in and three come out: the one with an empty createdOn is dropped. The
    // assertion stops the test here on a wrong size, before the indexing below.
    ASSERT_EQ(activities.size(), 3u);
    EXPECT_EQ(activities[0].createdOn, kNoon);
    // The record spells its type in lower case, so type names are matched without regard to case.
    EXPECT_EQ(activities[0].activityType, GuildMemberActivityType::GUILD_BOSS_ENCOUNTER);
    EXPECT_EQ(activities[1].activityType, GuildMemberActivityType::GUILD_BOSS_BOMB);
    EXPECT_EQ(activities[2].activityType, GuildMemberActivityType::OTHER);
    EXPECT_TRUE(TestLog::Contains("Guild activity for userId: memberhas empty createdOnField"));
    EXPECT_TRUE(GuildProgressionDataParser::ParseGuildActivity(nullptr).empty());

    for (const GuildMemberActivity& activity : activities) {
        state().AddActivityToMember(activity);
    }
    // Two of the three entries carry the id "member" and arrive in their original order; the
    // officer's entry must not show up here. The second is 60000 ms after the first, hence the
    // minute.
    ASSERT_EQ(member.activity.size(), 2u);
    EXPECT_EQ(member.activity[0].activityType, GuildMemberActivityType::GUILD_BOSS_ENCOUNTER);
    EXPECT_EQ(member.activity[1].createdOn, kNoon + TimeSpan::FromMinutes(1));
}

TEST(GuildBulletin, IsAbsentWithoutTextAndNamesAnUnnamedWriter) {
    using GuildProgressionDataParser::ParseGuildBulletin;
    // No bulletin and a bulletin with an empty message both count as absent.
    EXPECT_FALSE(ParseGuildBulletin(std::nullopt).has_value());
    EXPECT_FALSE(ParseGuildBulletin("user", "name", "avatar", "").has_value());

    // Text without a writer's id is refused, whereas a missing display name below is only logged
    // and replaced by a placeholder.
    TestLog::ExpectError("Guild bulletin has empty userId");
    EXPECT_FALSE(ParseGuildBulletin("", "name", "avatar", "hello").has_value());

    TestLog::ExpectError("Guild bulletin has empty displayName");
    const std::optional<GuildBulletin> bulletin =
        ParseGuildBulletin(GuildBulletinDto{.userId = "user", .avatarUnitId = "fox", .message = "hello"});
    ASSERT_TRUE(bulletin.has_value());
    EXPECT_EQ(bulletin->displayName, "PlayerXXXX");
    EXPECT_EQ(bulletin->avatarUnitId, "fox");
    EXPECT_EQ(bulletin->message, "hello");
}

TEST(GuildMembership, ThePlayersPartReadsBackToTheSameTextButTheGuildIsFetchedAgain) {
    TestPlayer test;
    test.Bind();
    GuildProgressionData& guild = test.player.guild;
    guild.guildId = "guild";
    guild.numGuildChanges = 2;
    guild.guildChatEvents.lastSeenEventId = 41;
    guild.guildBoss.SetBombCooldown(2, 1, kNoon);
    guild.guildBoss.unclaimedBossReward =
        GuildRewardDto{.guildId = "guild", .setId = "set-3", .reward = RewardConfigDto{}};
    guild.guildChallenge.optIn = false;
    guild.guildChallenge.minEligibleGuildMembers = 6;
    guild.guildState = std::make_shared<GuildState>(test.player, &test.content);
    // Written while a guild state is attached. Since the text must come out the same from a player
    // who has none, the state itself cannot be part of it.
    const std::string text = ToJson(test.player, {.omitDefaults = true});

    UserProgressionData read;
    read.neverSave = true;
    // The same order as a real load needs: the text fills the fields first, then OnLoad and
    // InitModel work on what was read.
    ReadJson(text, read);
    read.OnLoad();
    read.InitModel(nullptr, test.content, test.settings);
    EXPECT_EQ(ToJson(read, {.omitDefaults = true}), text);
    EXPECT_EQ(read.guild.guildChatEvents.channelId, "guildchat");
    EXPECT_EQ(read.guild.guildChatEvents.lastSeenEventId, 41);
    EXPECT_EQ(read.guild.guildBoss.GetNumUsedBombs(), 2);
    EXPECT_FALSE(read.guild.guildChallenge.optIn);
    // The id is known again but the guild state is not, so what depends on it has to cope with
    // null: no boss reward can be claimed, although one was set above, and the tier is -1.
    EXPECT_EQ(read.guild.GetGuildState(), nullptr);
    EXPECT_FALSE(read.guild.CanClaimBossReward());
    EXPECT_EQ(read.guild.GetCurrentGuildBossTier(), -1);
}

TEST(GuildMembership, AnEmptyGuildIdIsNoGuildAndLetsAnyChallengeBeClaimed) {
    TestPlayer test;
    test.Bind();
    test.player.guild.guildId = "";
    EXPECT_FALSE(test.player.guild.IsInGuild());
    // The same arguments give true without a guild and false inside one, so here the answer hangs
    // on membership alone.
    EXPECT_TRUE(test.player.guild.ShouldClaimUnclaimedGuildChallenge("any", std::nullopt));
    test.player.guild.guildId = "guild";
    EXPECT_FALSE(test.player.guild.ShouldClaimUnclaimedGuildChallenge("any", std::nullopt));
}

}  // namespace
}  // namespace grix
