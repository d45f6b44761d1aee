/*
 * Feeds hand-built guild messages through GuildProgression::ApplyGuildState into one GuildState
 * and checks what the snapshot holds afterwards. The fixture shares that state between the test
 * and its player, Message() builds a complete valid message, and Apply() runs the fill as the user
 * "me". Tests that need a faulty message take a fresh copy from Message() and spoil a field or
 * two. Two of them apply a good message first, so that there is an earlier snapshot to be replaced
 * or kept. The last test calls GuildProgressionParser directly, without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/logic/GuildProgressionParser.h"
#include "messages/state/GuildStateDto.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/hero/HeroProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class GuildStateFromServerTest : public testing::Test {
protected:
    GuildStateFromServerTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        test.Bind();
        test.player.hero.name = "Hero";
        test.player.hero.level = 12;
        // The fixture and the player point to the same object, so a fill made through guildState
        // is what the player's guild shows too.
        guildState = std::make_shared<GuildState>(test.player, &test.content);
        test.player.guild.guildState = guildState;
    }

    // Built anew on every call, so a test may change its copy without touching the one it applied
    // before.
    static GuildStateDto Message() {
        GuildStateDto dto;
        dto.guildId = "g1";
        dto.name = "Owls";
        dto.guildTag = "OWL";
        dto.description = "We fly at night";
        dto.guildSettings = GuildSettingsDto{.minLevelCriteria = 5, .maxNumMembers = 30, .guildChallengeLevel = "Hard"};
        dto.donations = DonationsDto{.totalDonated = 120};
        dto.members = {
            GuildMemberDto{.userId = "me",
                           .displayName = "old name",
                           .role = "LEADER",
                           .level = 3,
                           .lastActivityOn = "1900000000000"},
            GuildMemberDto{.userId = "u2",
                           .displayName = "Bo",
                           .role = "leader",
                           .totalDonated = 40,
                           .level = 9,
                           .lastActivityOn = "1900000000000"},
        };
        // One reward is enough for the fill to pass without an error; the test without challenge
        // rewards resets this whole game mode.
        dto.challengeGameMode.emplace().rewards.emplace_back().scoreNeeded = 100;
        GuildBossGameModeDto& boss = dto.guildBossGameMode.emplace();
        // The creatures arrive as one comma-separated string with stray spaces; they are expected
        // split and trimmed, as "fox", "owl" and "bear".
        boss.season = GuildSeasonDto{
            .season = 2, .seasonEndsOn = "1900000000000", .parameters = {{"BoostedCreatures", " fox , owl ,bear"}}};
        boss.seasonResults = {GuildSeasonResultsDto{.season = 1, .finalTier = 3},
                              GuildSeasonResultsDto{.season = 0, .finalTier = 1}};
        CurrentGuildBossSetDto& set = boss.currentSet.emplace();
        set.setId = "s1";
        // Encounter types are more lenient than member roles: "red" in lower case still gives Red,
        // and the unknown "strange" falls back to Boss. The numeric id 4 becomes the text "4".
        set.encounters = {GuildBossEncounterDto{
                              .type = "red",
                              .encounterId = 4,
                              .battleContributions = {{.userId = "u2", .startedOn = "1900000000000", .damageDealt = 30},
                                                      {.userId = "u2", .startedOn = "", .damageDealt = 99}}},
                          GuildBossEncounterDto{.type = "strange", .encounterId = 5}};
        return dto;
    }

    // The id "me" matches the first member of Message(), which makes that entry the player's own.
    void Apply(const GuildStateDto& dto, const GuildEventsStateDto& events = {}) {
        GuildProgression::ApplyGuildState(*guildState, dto, events, test.content, test.player, "me");
    }

    TestPlayer test;
    std::shared_ptr<GuildState> guildState;
};

TEST_F(GuildStateFromServerTest, AMessageFillsTheSnapshotWithMembersCountersAndTheGuildBoss) {
    Apply(Message(), GuildEventsStateDto{.lastGuildEventId = 7,
                                         .lastGuildBossEventId = 3,
                                         .lastGuildChatEventId = 9,
                                         .lastGuildChallengeChatEventId = 2});
    EXPECT_EQ(guildState->guildName, "Owls");
    EXPECT_EQ(guildState->guildRank, 1);
    EXPECT_EQ(guildState->guildChallengeLevel, GuildChallengeLevel::Hard);
    EXPECT_EQ(guildState->totalDonated, 120);
    // The four numbers differ, so a counter filled from another channel's field would show here.
    EXPECT_EQ(guildState->guildChannelData.lastEventId, 7);
    EXPECT_EQ(guildState->guildChatChannelData.lastEventId, 9);
    EXPECT_EQ(guildState->guildBossChannelData.lastEventId, 3);
    EXPECT_EQ(guildState->guildChallengeChatChannelData.lastEventId, 2);

    // The player's own entry is taken from the hero; a role in lower case is no role.
    ASSERT_EQ(guildState->guildMembers.size(), 2U);
    const GuildMember* me = guildState->GetMyGuildMember();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->user->displayName, "Hero");
    EXPECT_EQ(me->user->heroLevel, 12);
    EXPECT_EQ(me->role, GuildMemberRole::Leader);
    EXPECT_EQ(guildState->GetGuildMember("u2")->role, GuildMemberRole::Member);
    EXPECT_EQ(guildState->GetGuildMember("u2")->contributionAmount, 40);

    ASSERT_NE(guildState->guildBoss, nullptr);
    const GuildBossProgressionData& boss = *guildState->guildBoss;
    ASSERT_TRUE(boss.currentSeason);
    EXPECT_EQ(boss.currentSeason->boostedCreatures, (std::vector<std::string>{"fox", "owl", "bear"}));
    ASSERT_TRUE(boss.lastSeasonResults);
    // Tier 3 belongs to season 1; the older season 0, with tier 1, must not be taken for the last
    // one.
    EXPECT_EQ(boss.lastSeasonResults->finalTier, 3);
    ASSERT_NE(boss.currentSet, nullptr);
    ASSERT_EQ(boss.currentSet->encounters.size(), 2U);
    EXPECT_EQ(boss.currentSet->encounters[0].type, GuildBossEncounterType::Red);
    EXPECT_EQ(boss.currentSet->encounters[0].encounterId, "4");
    EXPECT_EQ(boss.currentSet->encounters[1].type, GuildBossEncounterType::Boss);
    // The contribution without a start is dropped.
    EXPECT_EQ(boss.currentSet->encounters[0].battleContributions.size(), 1U);
}

TEST_F(GuildStateFromServerTest, WithoutChallengeRewardsTheFillIsLoggedAndGoesOnToTheGuildBoss) {
    Apply(Message());
    // Holding the old boss keeps its memory in use, so the new one cannot get the same address and
    // the comparison of pointers below is reliable.
    const std::shared_ptr<GuildBossProgressionData> oldBoss = guildState->guildBoss;
    GuildStateDto dto = Message();
    dto.name = "Larks";
    // Levels are matched with their case: "Hard" gave Hard above, while "hard" is unknown and
    // becomes Medium.
    dto.guildSettings->guildChallengeLevel = "hard";
    dto.challengeGameMode.reset();
    TestLog::ExpectError("Guild state doesnt contain any rewards. It should always contain rewards.");
    Apply(dto);
    EXPECT_EQ(guildState->guildName, "Larks");
    EXPECT_EQ(guildState->guildChallengeLevel, GuildChallengeLevel::Medium);
    EXPECT_FALSE(guildState->guildChallengeGuildState.guildChallengeRewardStates.has_value());
    ASSERT_NE(guildState->guildBoss, nullptr);
    EXPECT_NE(guildState->guildBoss, oldBoss) << "the guild boss of the new message";
}

// A fill is all or nothing: one unreadable time in the second member also holds back the new name,
// which by itself was valid.
TEST_F(GuildStateFromServerTest, ATimeThatIsNoNumberLeavesTheSnapshotAsItWas) {
    Apply(Message(), GuildEventsStateDto{.lastGuildEventId = 7});
    GuildStateDto broken = Message();
    broken.name = "Larks";
    broken.members[1].lastActivityOn = "yesterday";
    TestLog::ExpectError("Guild state of g1 not applied");
    // The counters come in a separate argument, yet they stay behind with the rest: 7 remains and
    // 50 is not taken.
    Apply(broken, GuildEventsStateDto{.lastGuildEventId = 50});
    EXPECT_EQ(guildState->guildName, "Owls");
    EXPECT_EQ(guildState->guildChannelData.lastEventId, 7);
    EXPECT_EQ(guildState->guildMembers.size(), 2U);
    EXPECT_NE(guildState->GetMyGuildMember(), nullptr);
}

TEST(GuildProgressionParser, RolesTravelByTheirExactNames) {
    EXPECT_EQ(GuildProgressionParser::GetMemberRole("OFFICER"), GuildMemberRole::Officer);
    EXPECT_EQ(GuildProgressionParser::GetMemberRole("Officer"), GuildMemberRole::Member);
    EXPECT_EQ(GuildProgressionParser::GetMemberRole(""), GuildMemberRole::Member);
    EXPECT_EQ(GuildProgressionParser::GetMemberRoleString(GuildMemberRole::Leader), "LEADER");
    // The value 3 has no role name, so the result is empty text instead of a failure.
    EXPECT_EQ(GuildProgressionParser::GetMemberRoleString(static_cast<GuildMemberRole>(3)), "");
    // An empty list of results yields no value, not an empty collection.
    EXPECT_FALSE(GuildProgressionParser::GetGuildBossSeasonsResults({}).has_value());
}

}  // namespace
}  // namespace grix
