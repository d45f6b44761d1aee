#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/math/GlobalRandom.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progression/HeadlessGlobals.h"
#include "server/ServerGuildBoss.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "support/tools/NewcomerLineup.h"
#include "support/tools/SlowNewcomer.h"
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

/// The boss of a set of the first tier, as the back end hands it to a guild that reaches the set: its health, its
/// enemy level and its growth a turn; no crystal stands, so the boss fights with no crystal's buff.
class GuildBossFights : public HeadlessPackageTest, public testing::WithParamInterface<int> {
protected:
    GuildBossFights() : HeadlessPackageTest(RefusedDrops::Allowed) {}

    std::shared_ptr<Encounter> MakeBoss(int set, std::vector<UnitConfig>& units, HeroStats& hero) const {
        const ServerGuildBoss::RaidConfig& raid = ServerGuildBoss::Config();
        const ServerGuildBoss::TierConfig& tier = raid.tiers.front();
        const Level* level = root->universe->GetLevel(tier.sets.at(static_cast<size_t>(set)).bossLevelId, true);
        const int health = (raid.boss.enemyHp + set * raid.boss.setStep.enemyHp) * tier.hpScale / 100;

        auto encounter = std::make_shared<Encounter>(root->gameConfig->standardLocations.guildBoss, level, 0);
        encounter->autoStartFromMain = false;
        encounter->enemyLevel = raid.boss.enemyLevel + set * raid.boss.setStep.enemyLevel + tier.levelBonus;
        encounter->enemyMaxHp = health;
        encounter->power = (raid.boss.power + set * raid.boss.setStep.power) * tier.hpScale / 100;
        auto fight = std::make_shared<GuildBossEncounter>();
        fight->currentHp = health;
        fight->setId = "guild_boss_set";
        fight->encounterType = GuildBossEncounterType::Boss;
        fight->battleConfig->encounterLevelIncreasePerTurnPercent = raid.boss.levelIncreasePerTurnPercent;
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

    Measured Measure(int set, bool slowNewcomer) {
        SeedGenerator::Initialize(5);
        GlobalRandom::Initialize(5);
        const AiConfig& dumb = *root->gameConfig->GetAiConfig(BotType::Dumb);
        Measured measured;
        std::vector<double> turns;
        std::vector<double> shares;
        for (int run = 0; run < kRuns; ++run) {
            std::vector<UnitConfig> units;
            HeroStats hero(1, {});
            const std::shared_ptr<Encounter> encounter = MakeBoss(set, units, hero);
            BotLevelTester tester;
            tester.SetSliceCount(1);
            if (slowNewcomer) {
                tester.SetPlayerBot([](Board& board, GameLogic& logic) -> std::unique_ptr<Bot> {
                    return std::make_unique<SlowNewcomer>(board, logic);
                });
            }
            EmptyBoardWatch watch;
            tester.SetOnTick([&watch](const GameLogic& logic) { watch.Tick(logic); });
            const LevelTestResult result = tester.TestPlay(encounter, hero, false, 120000, dumb, dumb);
            EXPECT_FALSE(result.crash);
            EXPECT_FALSE(result.timedOut);
            if (result.gameResult == nullptr) {
                ADD_FAILURE() << "a battle that did not end";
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
            const int start = battle.playerStartHp;
            measured.healthLost +=
                start > 0 ? std::clamp(start - end.playerHpLeft, 0, start) / static_cast<double>(start) : 0;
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

void Report(int set, const char* who, const Measured& m) {
    std::cout << fmt::format(
        "set {} {}: budget {}, median turns {}, most {}, damage {:.1f}% ({:.1f}% to {:.1f}%), "
        "longest empty board {}, health lost {:.0f}%\n",
        set, who, m.budget, m.medianTurns, m.mostTurns, 100 * m.medianDamageShare, 100 * m.leastDamageShare,
        100 * m.mostDamageShare, m.longestEmptyBoardRun, 100 * m.healthLost);
}

TEST_P(GuildBossFights, EndWithinTheirBudgetAgainstAttackersAndDealAShareOfTheBoss) {
    const int set = GetParam();
    for (const bool slow : {false, true}) {
        const char* who = slow ? "slow newcomer" : "easiest bot";
        SCOPED_TRACE(who);
        const Measured measured = Measure(set, slow);
        Report(set, who, measured);
        ASSERT_EQ(measured.runs, kRuns);
        EXPECT_EQ(measured.budget, kTurnBudget) << "every boss of the raid has the raid's budget";
        EXPECT_LE(measured.mostTurns, kTurnBudget);
        EXPECT_LE(measured.longestEmptyBoardRun, kMostEmptyBoardTurns) << "the boss's board ran out of attackers";
        EXPECT_GE(measured.medianDamageShare, kLeastMedianShare);
        EXPECT_LE(measured.medianDamageShare, kMostMedianShare);
        EXPECT_LE(measured.mostDamageShare, kMostShare) << "one battle took too much of the boss";
        EXPECT_GE(measured.healthLost, kLeastHealthLost) << "the boss's attackers barely touched the hero";
    }
}

INSTANTIATE_TEST_SUITE_P(FirstTier, GuildBossFights, testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace grix
