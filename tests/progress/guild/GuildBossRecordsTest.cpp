/*
 * Checks the bookkeeping around guild boss fights: bombs used, damage per contributor, whether a
 * battle is still running, season countdowns, crystal percentages and a member's use per day. The
 * records are filled by hand and then queried directly. Where a call takes the current time, the
 * tests pass an offset from kDay, so the expected spans can be read off the offsets.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/schedules/SchedulerConfig.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kDay(2026, 6, 1, 0, 0, 0);

TEST(GuildBossPlayer, DropsABombCooldownThatHoldsOnlyDefaultsAndCountsBombsInFlight) {
    GuildBossPlayerProgressionData player;
    // A reserved bomb counts as used at once; the returned number is needed to release it.
    const int64_t bomb = player.ReserveBombAttempt();
    EXPECT_EQ(player.GetNumUsedBombs(), 1);
    player.RemoveReservedBombAttempt(bomb);
    player.SetBombCooldown(2, 0, kDay);
    EXPECT_EQ(player.GetNumUsedBombs(), 2);
    // Two zeros and no time are all defaults, so the record is dropped rather than kept, and the
    // saved text does not mention it.
    player.SetBombCooldown(0, 0, std::nullopt);
    EXPECT_FALSE(player.bombCooldown.has_value());
    EXPECT_EQ(player.GetNumUsedBombs(), 0);
    EXPECT_EQ(ToJson(player, {.omitDefaults = true}).find("bombCooldown"), std::string::npos);
}

TEST(GuildBossSet, ListsEveryContributorUnderEachCrystalAndCountsEachBattleOnce) {
    CurrentGuildBossSet set;
    // The last argument marks the start of a battle: the call with true counts it, and the later
    // one with 40 damage only adds to it. A bomb is counted with false as well. The damage sums to
    // 0 + 40 + 25 = 65.
    set.AddOrUpdateBattleContribution("ada", nullptr, 0, GuildBossBattleContributionType::Battle, "2", false, true);
    set.AddOrUpdateBattleContribution("ada", nullptr, 40, GuildBossBattleContributionType::Battle, "2", false, false);
    set.AddOrUpdateBattleContribution("ada", nullptr, 25, GuildBossBattleContributionType::Bomb, "3", false, false);
    set.SortBattleContributions();

    const PlayerBattleContribution& ada = *set.GetPlayerBattleContribution("ada");
    EXPECT_EQ(ada.allCrystals.numBattles, 1);
    EXPECT_EQ(ada.allCrystals.numBombs, 1);
    EXPECT_EQ(ada.allCrystals.damageDealt, 65);
    EXPECT_EQ(ada.crystals.at("2").damageDealt, 40);
    EXPECT_EQ(ada.crystals.at("3").numBattles, 0);
    EXPECT_EQ(ada.boss.damageDealt, 0);
    EXPECT_EQ(ada.socialUser.avatarId, "");
    // Only crystals 2 and 3 were hit, yet ada appears under every index from 0 to 3.
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(set.GetBattleContributions(false, index)->size(), 1u) << index;
    }
    EXPECT_TRUE(set.GetBattleContributions(false, 4)->empty());

    // The flag before the last makes this a boss fight, and its 90 damage puts bo first in the
    // boss list. Index 7 then lists both players.
    set.AddOrUpdateBattleContribution("bo", nullptr, 90, GuildBossBattleContributionType::Battle, "1", true, true);
    set.SortBattleContributions();
    EXPECT_EQ(set.GetBattleContributions(false, 7)->size(), 2u);
    EXPECT_EQ(set.GetBattleContributions(true, 0)->front()->socialUser.userId, "bo");
}

TEST(GuildBossSet, TellsRunningFightsAndSeasonTimes) {
    const GuildBossBattleContribution battle{.startedOn = kDay};
    // A battle runs for less than an hour from its start: 59 minutes is inside, exactly 60 is not.
    // One with a completion time, or a bomb, is not running even at its first moment.
    EXPECT_TRUE(battle.IsActiveBattle(kDay + TimeSpan::FromMinutes(59)));
    EXPECT_FALSE(battle.IsActiveBattle(kDay + TimeSpan::FromHours(1)));
    EXPECT_FALSE((GuildBossBattleContribution{.startedOn = kDay, .completedOn = kDay}).IsActiveBattle(kDay));
    EXPECT_FALSE(
        (GuildBossBattleContribution{.startedOn = kDay, .contributionType = GuildBossBattleContributionType::Bomb})
            .IsActiveBattle(kDay));

    GuildSeason season{.startedOn = kDay + TimeSpan::FromDays(2), .nextSeasonStartsOn = kDay + TimeSpan::FromDays(20)};
    // Before its own start the season counts down to that, 2 days away, and not to the next start
    // in 20. With no end set, the time left is zero.
    EXPECT_EQ(season.GetTimeUntilNextSeasonStarts(kDay), TimeSpan::FromDays(2));
    EXPECT_EQ(season.GetTimeUntilSeasonEnds(kDay), TimeSpan::Zero());
    season.startedOn = kDay;
    season.endsOn = kDay + TimeSpan::FromDays(14);
    EXPECT_EQ(season.GetTimeUntilNextSeasonStarts(kDay), TimeSpan::FromDays(20));
    // A day past the end gives zero, not a negative span.
    EXPECT_EQ(season.GetTimeUntilSeasonEnds(kDay + TimeSpan::FromDays(15)), TimeSpan::Zero());
    EXPECT_EQ(season.GetSeasonNumber(), "1");
}

TEST(GuildBossCrystals, RoundTheirPercentHalfUpAndCountAMembersDailyUse) {
    TestPlayer test;
    test.Bind();
    GuildState state(test.player, &test.content);
    state.guildBoss = std::make_shared<GuildBossProgressionData>();
    state.guildBoss->currentSet = std::make_shared<CurrentGuildBossSet>();
    GuildBossEncounterProgressionData& red = state.guildBoss->currentSet->encounters.emplace_back();
    red.type = GuildBossEncounterType::Red;
    red.enemyHp = 200;
    red.enemyHpLeft = 1;

    int percent = -1;
    // 1 of 200 is 0.5 percent, which rounds up to 1, while the strength keeps the unrounded 0.5.
    // With 401 it is about 0.25 percent and rounds to 0.
    EXPECT_TRUE(state.HasEncounterType(GuildBossEncounterType::Red, percent));
    EXPECT_EQ(percent, 1);
    EXPECT_DOUBLE_EQ(state.GetCrystalStrength(GuildBossEncounterType::Red), 0.5);
    red.enemyHp = 401;
    state.HasEncounterType(GuildBossEncounterType::Red, percent);
    EXPECT_EQ(percent, 0);
    EXPECT_FALSE(state.HasEncounterType(GuildBossEncounterType::Blue, percent));
    EXPECT_EQ(percent, 0);
    EXPECT_DOUBLE_EQ(state.GetCrystalDamage(GuildBossEncounterType::Blue), 1.0);
    ASSERT_EQ(state.GetCrystalState().size(), 1u);
    // A maximum of 0 gives strength 0 instead of a division by zero.
    red.enemyHp = 0;
    EXPECT_DOUBLE_EQ(state.GetCrystalStrength(GuildBossEncounterType::Red), 0.0);

    // Daily slots; an activity at the very end of yesterday's slot still counts for yesterday.
    const SchedulerConfig daily{.openDuration = TimeSpan::FromDays(1),
                                .activeTimeSlot = {kDay - TimeSpan::FromDays(30), kDay + TimeSpan::FromDays(30)}};
    GuildMember member;
    member.activity = {
        {.createdOn = kDay - TimeSpan::FromHours(3), .activityType = GuildMemberActivityType::GUILD_BOSS_BOMB},
        {.createdOn = kDay, .activityType = GuildMemberActivityType::GUILD_BOSS_BOMB},
        {.createdOn = kDay + TimeSpan::FromHours(2), .activityType = GuildMemberActivityType::GUILD_BOSS_ENCOUNTER}};
    const DateTime now = kDay + TimeSpan::FromHours(5);
    using BombAndAttemptsUsageCalculator::GetAttemptsUsedDaysAgo;
    // The bomb at kDay lies on the border and falls in both slots: today has 1, and yesterday has
    // 2 with the one from three hours before. Encounters are counted apart from bombs, and a null
    // member gives 0.
    EXPECT_EQ(GetAttemptsUsedDaysAgo(0, GuildMemberActivityType::GUILD_BOSS_BOMB, &member, &daily, now), 1);
    EXPECT_EQ(GetAttemptsUsedDaysAgo(1, GuildMemberActivityType::GUILD_BOSS_BOMB, &member, &daily, now), 2);
    EXPECT_EQ(GetAttemptsUsedDaysAgo(0, GuildMemberActivityType::GUILD_BOSS_ENCOUNTER, &member, &daily, now), 1);
    EXPECT_EQ(GetAttemptsUsedDaysAgo(0, GuildMemberActivityType::GUILD_BOSS_BOMB, nullptr, &daily, now), 0);
}

}  // namespace
}  // namespace grix
