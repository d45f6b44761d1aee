#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Json.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progression/HeadlessGlobals.h"
#include "server/ServerGuildBoss.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "support/tools/NewcomerBattles.h"
#include "support/tools/NewcomerLineup.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/EmptyBoardWatch.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterTeamConfig.h"
#include "tools/headless/LevelTestResult.h"
#include "tools/headless/TeamGeneratorTeams.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

constexpr int kRuns = 20;
/// The guild raid opens at hero level 8, which a newcomer who follows the map reaches at the third world's third place:
/// its line-up there is the weakest that meets the boss.
constexpr int kWorld = 3;
constexpr int kPlace = 3;

/// The raid's turn budget of a boss battle, before the green crystal takes turns off it.
constexpr int kTurnBudget = 30;
/// The player's turns in a row that may begin before a boss's board without an attacker: the campaign's rule.
constexpr int kMostEmptyBoardTurns = 2;
/// The median damage of a battle, as a share of the boss's health: a guild wears a boss down over many battles.
constexpr double kLeastMedianShare = 0.01;
constexpr double kMostMedianShare = 0.05;
/// What a lucky battle deals at most.
constexpr double kMostShare = 0.10;
/// The median damage of a battle, as a share of a crystal's health: a crystal, of a fifth of the first boss's
/// health, falls in at most fifteen battles of a newcomer's guild, the boss after its crystals in thirty to forty.
constexpr double kLeastMedianCrystalShare = 0.065;
constexpr double kMostMedianCrystalShare = 0.15;
/// What a lucky battle deals a crystal at most.
constexpr double kMostCrystalShare = 0.30;
/// The share of its hero's health that a player loses to the boss's board on average at least: a fight, not a wait.
constexpr double kLeastHealthLost = 0.05;

/// What one player met at a guild boss over its battles.
struct Measured {
    int runs = 0;
    int budget = 0;
    double medianTurns = 0;
    int mostTurns = 0;
    /// The median of the battles' damage, as a share of the boss's whole health.
    double medianDamageShare = 0;
    double leastDamageShare = 0;
    double mostDamageShare = 0;
    int longestEmptyBoardRun = 0;
    double healthLost = 0;
};

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// What the back end hands a guild to fight in the first tier: a set's boss or one of its crystals, with its health,
/// its enemy level and its growth a turn. No other crystal's buff is counted: the boss fights as if none stood.
struct Foe {
    std::string levelId;
    GuildBossEncounterType type = GuildBossEncounterType::Boss;
    int health = 0;
    int enemyLevel = 0;
    int power = 0;
    int levelIncreasePerTurnPercent = 0;
};

Foe SetBoss(int set) {
    const ServerGuildBoss::RaidConfig& raid = ServerGuildBoss::Config();
    const ServerGuildBoss::TierConfig& tier = raid.tiers.front();
    return {.levelId = tier.sets.at(static_cast<size_t>(set)).bossLevelId,
            .health = (raid.boss.enemyHp + set * raid.boss.setStep.enemyHp) * tier.hpScale / 100,
            .enemyLevel = raid.boss.enemyLevel + set * raid.boss.setStep.enemyLevel + tier.levelBonus,
            .power = (raid.boss.power + set * raid.boss.setStep.power) * tier.hpScale / 100,
            .levelIncreasePerTurnPercent = raid.boss.levelIncreasePerTurnPercent};
}

/// A crystal at the level that the raid's screen builds for the newcomer: its line-up, far weaker than the crystal's
/// tuned power, has the level cut by up to three fifths.
Foe Crystal(int index) {
    const ServerGuildBoss::RaidConfig& raid = ServerGuildBoss::Config();
    const ServerGuildBoss::TierConfig& tier = raid.tiers.front();
    const ServerGuildBoss::CrystalConfig& crystal = raid.crystals.at(static_cast<size_t>(index));
    return {.levelId = crystal.levelId,
            .type = ParseEnum<GuildBossEncounterType>(crystal.type).value(),
            .health = crystal.enemyHp * tier.hpScale / 100,
            .enemyLevel = GuildBossProgression::GetReducedEnemyLevel(crystal.enemyLevel + tier.levelBonus,
                                                                     NewcomerLineupAt(kWorld, kPlace).power,
                                                                     crystal.power * tier.hpScale / 100),
            .power = crystal.power * tier.hpScale / 100};
}

class GuildRaidFights : public HeadlessPackageTest, public testing::WithParamInterface<int> {
protected:
    GuildRaidFights() : HeadlessPackageTest(RefusedDrops::Allowed) {}

    std::shared_ptr<Encounter> MakeFight(const Foe& foe, std::vector<UnitConfig>& units, HeroStats& hero) const {
        const Level* level = root->universe->GetLevel(foe.levelId, true);
        auto encounter = std::make_shared<Encounter>(root->gameConfig->standardLocations.guildBoss, level, 0);
        encounter->autoStartFromMain = false;
        encounter->enemyLevel = foe.enemyLevel;
        encounter->enemyMaxHp = foe.health;
        encounter->power = foe.power;
        auto fight = std::make_shared<GuildBossEncounter>();
        fight->currentHp = foe.health;
        fight->setId = "guild_boss_set";
        fight->encounterType = foe.type;
        fight->battleConfig->encounterLevelIncreasePerTurnPercent = foe.levelIncreasePerTurnPercent;
        encounter->guildBoss = fight;

        GameTesterTeamConfig team;
        ReadJson(NewcomerPlayerTeam(kWorld, kPlace), team);
        std::vector<SpellConfig> spells;
        TeamGenerator::GenerateTeam(*root->gameConfig, level->playerUnitColors, team, units, spells, hero, nullptr,
                                    false, false, false, false, GameTester::spellLevelThresholds);
        encounter->UpdatePlayerUnits(units, false);
        encounter->playerHeroSpells = spells;
        return encounter;
    }

public:
    Measured Measure(const Foe& foe, BattlePlayer player) {
        SeedBattles(5);
        const AiConfig& dumb = *root->gameConfig->GetAiConfig(BotType::Dumb);
        Measured measured;
        std::vector<double> turns;
        std::vector<double> shares;
        for (int run = 0; run < kRuns; ++run) {
            std::vector<UnitConfig> units;
            HeroStats hero(1, {});
            const std::shared_ptr<Encounter> encounter = MakeFight(foe, units, hero);
            BotLevelTester tester;
            tester.SetSliceCount(1);
            tester.SetPlayerBot(PlayerBotOf(player));
            EmptyBoardWatch watch;
            tester.SetOnTick([&watch](const GameLogic& logic) { watch.Tick(logic); });
            const LevelTestResult result = tester.TestPlay(encounter, hero, false, 120000, dumb, dumb);
            if (!EndedWhole(result)) {
                continue;
            }
            const GameEndData& end = *result.gameResult;
            const BattleConfig& battle = *end.gameRoundValues.battleConfig;
            measured.budget = battle.gameEndConditions.loseAfterTurns;
            measured.runs += 1;
            turns.push_back(end.numberOfRoundsPlayed);
            measured.mostTurns = std::max(measured.mostTurns, end.numberOfRoundsPlayed);
            shares.push_back(static_cast<double>(end.damageDealtToEnemy) / encounter->enemyMaxHp);
            measured.longestEmptyBoardRun = std::max(measured.longestEmptyBoardRun, watch.Longest());
            measured.healthLost += HealthLostShare(end);
        }
        if (measured.runs > 0) {
            measured.healthLost /= measured.runs;
        }
        measured.medianTurns = Median(turns);
        measured.medianDamageShare = Median(shares);
        if (!shares.empty()) {
            measured.leastDamageShare = *std::ranges::min_element(shares);
            measured.mostDamageShare = *std::ranges::max_element(shares);
        }
        return measured;
    }
};

void Report(const Foe& foe, const char* who, const Measured& m) {
    std::cout << fmt::format(
        "{} {}: budget {}, median turns {}, most {}, damage {:.1f}% ({:.1f}% to {:.1f}%), "
        "longest empty board {}, health lost {:.0f}%\n",
        foe.levelId, who, m.budget, m.medianTurns, m.mostTurns, 100 * m.medianDamageShare, 100 * m.leastDamageShare,
        100 * m.mostDamageShare, m.longestEmptyBoardRun, 100 * m.healthLost);
}

/// What the battles against one foe must hold, for the easiest bot and the slow newcomer alike.
struct Bounds {
    const char* foe;
    double leastMedianShare;
    double mostMedianShare;
    double mostShare;
};

void Hold(GuildRaidFights& fights, const Foe& foe, const Bounds& bounds) {
    for (const BattlePlayer player : {BattlePlayer::EasiestBot, BattlePlayer::SlowNewcomer}) {
        const char* who = NameOf(player);
        SCOPED_TRACE(who);
        const Measured measured = fights.Measure(foe, player);
        Report(foe, who, measured);
        ASSERT_EQ(measured.runs, kRuns);
        EXPECT_EQ(measured.budget, kTurnBudget) << "every " << bounds.foe << " of the raid has the raid's budget";
        EXPECT_LE(measured.mostTurns, kTurnBudget);
        EXPECT_LE(measured.longestEmptyBoardRun, kMostEmptyBoardTurns)
            << "the " << bounds.foe << "'s board ran out of attackers";
        EXPECT_GE(measured.medianDamageShare, bounds.leastMedianShare);
        EXPECT_LE(measured.medianDamageShare, bounds.mostMedianShare);
        EXPECT_LE(measured.mostDamageShare, bounds.mostShare) << "one battle took too much of the " << bounds.foe;
        EXPECT_GE(measured.healthLost, kLeastHealthLost)
            << "the " << bounds.foe << "'s attackers barely touched the hero";
    }
}

/// A set's boss, worn down over many battles.
class GuildBossFights : public GuildRaidFights {};

TEST_P(GuildBossFights, EndWithinTheirBudgetAgainstAttackersAndDealAShareOfTheBoss) {
    Hold(*this, SetBoss(GetParam()), {"boss", kLeastMedianShare, kMostMedianShare, kMostShare});
}

INSTANTIATE_TEST_SUITE_P(FirstTier, GuildBossFights, testing::Values(0, 1, 2, 3));

/// A crystal of the set, in the order of the raid's crystals, worn down as the boss is over battles of the budget.
class GuildCrystalFights : public GuildRaidFights {};

TEST_P(GuildCrystalFights, EndWithinTheirBudgetAgainstAttackersAndDealAShareOfTheCrystal) {
    Hold(*this, Crystal(GetParam()), {"crystal", kLeastMedianCrystalShare, kMostMedianCrystalShare, kMostCrystalShare});
}

INSTANTIATE_TEST_SUITE_P(FirstTier, GuildCrystalFights, testing::Values(0, 1, 2, 3, 4));

}  // namespace
}  // namespace grix
