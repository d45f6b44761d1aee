/*
 * Checks guild boss rules in two ways: static functions are called directly with fixed values, and
 * the boss's contribution table is driven through a player's progression. For the table, a fixture
 * sets up a two-member guild and a boss at full health. Battles then arrive by two routes: events
 * put into the guild boss channel, as the server sends them, and direct calls on the guild's data,
 * as the device makes them. Both routes name a battle by its round id, which lets two reports of
 * one battle settle into a single entry.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/logic/GuildBossSeasonLeaderboardProgression.h"
#include "messages/channels/GuildChannelEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

// The rows fit a cut of level * 0.6 * (1 - teamPower / power). Level 12 with 375 of 1000 gives 12
// * 0.6 * 0.625 = 4.5, which rounds to the even 4 and leaves 8; rounding halves up would leave 7.
// Level 20 with the same team gives 7.5, which rounds to 8 and leaves 12. Power beyond the tuned
// figure does not raise the level, as the last row shows.
TEST(GuildBossProgression, CutsWeakTeamsCrystalLevelsInSinglePrecisionRoundingHalfToEven) {
    const struct {
        int level;
        int teamPower;
        // The power that the boss is tuned for, against which teamPower is measured.
        int power;
        int expected;
    } cases[] = {
        {50, 500, 1000, 35},    // cut 15.000001
        {50, 0, 1000, 20},      // cut 30.000002, the most
        {12, 375, 1000, 8},     // cut 4.5 rounds to 4
        {20, 375, 1000, 12},    // cut 7.5 rounds to 8
        {10, 250, 1000, 6},     // cut 4.5 rounds to 4
        {100, 999, 1000, 100},  // cut 0.06
        {40, 1000, 1000, 40},   // the tuned power is reached
        {40, 2000, 1000, 40},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuildBossProgression::GetReducedEnemyLevel(c.level, c.teamPower, c.power), c.expected)
            << c.level << " " << c.teamPower;
    }
}

TEST(GuildBossProgression, ReadsDamageTypesIgnoringCase) {
    EXPECT_EQ(GuildBossProgression::GetDamageType("bomb"), GuildBossBattleContributionType::Bomb);
    EXPECT_EQ(GuildBossProgression::GetDamageType("Battle"), GuildBossBattleContributionType::Battle);
    // A name that matches no known type reads as a battle instead of failing.
    EXPECT_EQ(GuildBossProgression::GetDamageType("rocket"), GuildBossBattleContributionType::Battle);
}

// The flag picks the shape: true gives a finished season with five top guilds and no local part,
// false a running one with twenty top guilds and five around position 100.
TEST(GuildBossSeasonLeaderboard, MadeUpLeaderboardsHaveTheirFixedShape) {
    const GuildSeasonLeaderboardDto old = GuildBossSeasonLeaderboardProgression::GenerateLeaderboard(0, true);
    EXPECT_EQ(old.guildPosition, 20);
    EXPECT_EQ(old.top.size(), 5u);
    EXPECT_TRUE(old.local.empty());
    const GuildSeasonLeaderboardDto current = GuildBossSeasonLeaderboardProgression::GenerateLeaderboard(0, false);
    // The size is asserted, not just expected, because the next line indexes the last entry. Names
    // count from 1, so index 19 is "Guild 20".
    ASSERT_EQ(current.top.size(), 20u);
    EXPECT_EQ(current.top[19].guildName, "Guild 20");
    ASSERT_EQ(current.local.size(), 5u);
    EXPECT_EQ(current.local[0].position, 100);
    EXPECT_EQ(current.local[0].guildName, "Guild 100");
}

/// The player and another member fighting the boss of the set "s1", 10,000 HP, whose events come over the guild
/// boss channel as the server sends them.
class GuildBossTablesTest : public testing::Test {
protected:
    GuildBossTablesTest() {
        progression.Make();
        GuildProgressionData& guild = progression.Player().guild;
        guild.guildId = "guild";
        guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
        guild.guildState->AddGuildMember("me", "Me", "", 10, GuildMemberRole::Member, 0, true, {}, {}, false, false,
                                         {});
        guild.guildState->AddGuildMember("ada", "Ada", "", 10, GuildMemberRole::Member, 0, false, {}, {}, false, false,
                                         {});
        auto raid = std::make_shared<GuildBossProgressionData>();
        raid->currentSeason = GuildSeason{.season = 1};
        raid->currentSet = std::make_shared<CurrentGuildBossSet>();
        raid->currentSet->setId = "s1";
        // The id "0" is the text form of the encounter index 0 that the tests pass to the
        // progression; the two must agree for events and direct calls to reach the same boss.
        raid->currentSet->encounters = {GuildBossEncounterProgressionData{.type = GuildBossEncounterType::Boss,
                                                                          .encounterId = "0",
                                                                          .levelId = "boss",
                                                                          .enemyHp = 10000,
                                                                          .enemyHpLeft = 10000}};
        guild.guildState->guildBoss = raid;
    }

    // Each event takes the next id, starting at 1, so that none passes for an update of an earlier
    // one.
    void Hear(ChannelEventType type, std::shared_ptr<const ChannelEventDataDto> data) {
        progression.Player().guild.guildBossEvents.channelEvents.AddOrUpdate(
            ChannelEvent{.type = type, .channelEventId = ++lastEventId, .data = std::move(data)}, false);
    }

    void Started(const std::string& userId, const std::string& round) {
        auto data = std::make_shared<BossEncounterStartedGuildEventDto>();
        data->user = SocialPlayerDto{.userId = userId};
        data->setId = "s1";
        data->encounterId = "0";
        data->gameRoundId = round;
        Hear(ChannelEventType::EncounterStarted, data);
    }

    // Damage and health left are given separately and nothing here checks that they add up, so a
    // test must pass a matching pair, such as 600 and 9400 from 10,000.
    void Completed(const std::string& userId, const std::string& round, int damage, int hpLeft) {
        auto data = std::make_shared<BossEncounterCompletedGuildEventDto>();
        data->user = SocialPlayerDto{.userId = userId};
        data->setId = "s1";
        data->encounterId = "0";
        data->guildBossEncounterType = "Boss";
        data->enemyHp = "10000";
        data->damageDealt = damage;
        data->currentHp = hpLeft;
        data->damageType = "Battle";
        data->gameRoundId = round;
        Hear(ChannelEventType::EncounterCompleted, data);
    }

    /// The player's own battle as the encounter flow ends it on this device.
    void OwnBattleEnds(const std::string& round, int damage, int hpLeft) {
        GuildProgressionData& guild = progression.Player().guild;
        // The first call files the damage under its round, the second brings the boss's health
        // down; a test that left one out would see the table and the health disagree.
        guild.CountOwnGuildBossBattle(0, "s1", round, damage);
        guild.CompleteGuildBossEncounter(0, hpLeft, "s1", false);
    }

    /// A member's row of the boss's table: damage and battles, or -1 without a row.
    std::pair<int, int> Row(const std::string& userId) const {
        const auto table = progression.progression->guildBossProgression->GetBattleContributions(true, 0);
        for (const auto& row : *table) {
            if (row->socialUser.userId == userId) {
                return {row->boss.damageDealt, row->boss.numBattles};
            }
        }
        // A member whose battle has only started has the row {0, 1}, so a missing row needs values
        // that no real row holds.
        return {-1, -1};
    }

    // The encounter is dereferenced unchecked: this works only while the current set holds a boss,
    // as the constructor sets up.
    int BossHpLeft() {
        return progression.Player().guild.GetCurrentGuildBossEncounter(GuildBossEncounterType::Boss)->enemyHpLeft;
    }

    const std::vector<GuildBossBattleContribution>& Battles() {
        return progression.Player()
            .guild.GetCurrentGuildBossEncounter(GuildBossEncounterType::Boss)
            ->battleContributions;
    }

    TestProgression progression;
    int64_t lastEventId = 0;
};

TEST_F(GuildBossTablesTest, ThePlayersOwnLostBattleShowsInTheTableAsTheBossHealthTakesItAndCountsOnce) {
    Started("me", "r1");
    // A start alone already counts as a battle, with no damage yet.
    EXPECT_EQ(Row("me"), std::make_pair(0, 1));
    const auto table = progression.progression->guildBossProgression->GetBattleContributions(true, 0);
    // Ada is in the guild but has not fought, so she has no row.
    ASSERT_EQ(table->size(), 1u);
    EXPECT_TRUE(table->front()->socialUser.me) << "the player's own row is marked";

    OwnBattleEnds("r1", 630, 9370);
    EXPECT_EQ(BossHpLeft(), 9370);
    EXPECT_EQ(Row("me"), std::make_pair(630, 1)) << "the table shows the damage as the boss's health does";

    // The server's word of the same battle, with the figure that it took: the table holds that, once.
    Completed("me", "r1", 600, 9400);
    // The server's 600 replaces the device's 630 instead of adding to it, and the health rises
    // from 9370 to 9400 to match.
    EXPECT_EQ(BossHpLeft(), 9400);
    EXPECT_EQ(Row("me"), std::make_pair(600, 1));
    ASSERT_EQ(Battles().size(), 1u);
    EXPECT_EQ(Battles().front().damageDealt, 600);

    // Another member's battle, told only by the server, shows with its health in one step.
    Started("ada", "r2");
    Completed("ada", "r2", 250, 9150);
    EXPECT_EQ(BossHpLeft(), 9150);
    EXPECT_EQ(Row("ada"), std::make_pair(250, 1));
    // Ada's row is the last one: she has less damage than the player, 250 against 600, and fought
    // later.
    EXPECT_FALSE(progression.progression->guildBossProgression->GetBattleContributions(true, 0)->back()->socialUser.me);
    EXPECT_EQ(Row("me"), std::make_pair(600, 1));
}

TEST_F(GuildBossTablesTest, TheServersWordOfTheOwnBattleStandsWhicheverCameFirst) {
    // Its word before the device's end: the device's own count adds nothing.
    Started("me", "r1");
    Completed("me", "r1", 500, 9500);
    OwnBattleEnds("r1", 640, 9360);
    // Round r1 was already complete with the server's 500, so the device's 640 for it is dropped.
    EXPECT_EQ(Row("me"), std::make_pair(500, 1));

    // A start heard only after the battle's end leaves the battle complete, and the server's end counts it once.
    OwnBattleEnds("r2", 300, 9060);
    // The damage counts at once, 500 + 300, but the number of battles stays at 1 until the
    // server's events for r2 arrive.
    EXPECT_EQ(Row("me"), std::make_pair(800, 1));
    Started("me", "r2");
    Completed("me", "r2", 300, 9060);
    EXPECT_EQ(Row("me"), std::make_pair(800, 2));
    // Five reports came in for two rounds, and they leave one entry per round.
    ASSERT_EQ(Battles().size(), 2u);
    EXPECT_TRUE(Battles().back().completedOn.has_value());

    // A bomb is never a battle's end.
    auto bomb = std::make_shared<BossEncounterCompletedGuildEventDto>();
    bomb->user = SocialPlayerDto{.userId = "me"};
    bomb->setId = "s1";
    bomb->encounterId = "0";
    bomb->damageDealt = 700;
    bomb->currentHp = 8360;
    bomb->damageType = "Bomb";
    Hear(ChannelEventType::EncounterCompleted, bomb);
    // The bomb carries no round id. Its 700 joins the member's damage, 800 + 700, while the number
    // of battles stays at 2.
    EXPECT_EQ(Row("me"), std::make_pair(1500, 2));
}

}  // namespace
}  // namespace grix
