/*
 * Checks how dropped score items become points in the treasure caves and treasure hunt modes, and
 * when those points decide the battle. Start takes the rules and a callback that fills in the
 * mode's settings, records the result through an event subscription, and plays to the player's
 * first input. The tests then raise loot events by hand and name the unit the loot came from,
 * since the source decides under which heading the points are booked. The enemy's health shows the
 * target minus the score so far, and reaching the target wins the battle.
 */
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/behaviors/DropLootOnDamageBehavior2.h"
#include "battle/board/Board.h"
#include "battle/board/baselines/TreasureHuntBaseline.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/TreasureCavesGameChanger.h"
#include "battle/modes/TreasureHuntGameChanger.h"
#include "battle/units/Unit.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootResult.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

class TreasureScoringTest : public testing::Test {
protected:
    // Item and unit are in the content before a battle is set up: the mode settings name the item
    // by its id, while Drop uses the pointer kept here.
    void SetUp() override {
        score = &battle.content.Add(battle.content.items, "treasure_score");
        battle.content.Add(battle.content.units, "treasure_loot");
        lootUnit = battle.content.GetUnit("treasure_loot");
    }

    void Start(const GameChangerDefinition& rules, GameMode mode, const std::function<void(BattleConfig&)>& configure) {
        Level& level = battle.AddLevel({.playerWaves = {{"rg"}}, .enemyWaves = {{"g.y", "g"}}});
        level.gameChanger = &rules;
        config = battle.MakeConfig(level, 3);
        config->gameMode = mode;
        configure(*config);
        logic = battle.MakeLogic();
        // Subscribed before StartLevel, so a result is recorded at whatever point of the battle it
        // is decided. Until then result stays empty, which lets a test assert that the battle is
        // still open.
        logic->gameEvents.onGameResultDecided2.Subscribe(&listener, [this](ResultType type, ResultReason why) {
            result = type;
            reason = why;
        });
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    // Raises the loot event directly, without damage or a kill, so a test sets the amount and the
    // source of the points exactly.
    void Drop(int amount, Unit& from) {
        LootResult loot;
        loot.Add(score, amount);
        logic->gameEvents.LootDropped(loot, from, std::nullopt);
    }

    Unit& EnemyAt(Vector2i cell) { return Required(logic->GetBoard(Side::Enemy).GetUnit(cell)); }

    TinyBattle battle;
    const ItemConfig* score = nullptr;
    const UnitTypeConfig* lootUnit = nullptr;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    Tracked listener;
    std::optional<ResultType> result;
    ResultReason reason = ResultReason::None;
};

TEST_F(TreasureScoringTest, TreasureCavesCountScoreByUrnAndWinAtTheTarget) {
    TreasureCavesGameChangerDefinition rules;
    rules.mediumUrnType = &battle.green;
    Start(rules, GameMode::DwarvenDwellings, [&](BattleConfig& battleConfig) {
        battleConfig.treasureCaves = std::make_shared<TreasureCavesBattleConfig>();
        battleConfig.treasureCaves->SetLootUnit(lootUnit);
        battleConfig.treasureCaves->scoreItemIds = {"treasure_score"};
        battleConfig.treasureCaves->targetScore = 10;
        battleConfig.treasureCaves->mediumUrnScore = 3;
    });
    const TreasureCavesEncounterState& state = config->treasureCaves->state;

    Unit& urn = EnemyAt({0, 0});
    const auto* urnLoot = urn.GetBehavior<DropLootOnDamageBehavior2>();
    ASSERT_NE(urnLoot, nullptr) << "an urn drops its score when killed";
    EXPECT_EQ(urnLoot->definition.lootUnitsOnKill, 3);
    // Yellow is not set as an urn type, so it gets no drop behaviour.
    EXPECT_EQ(EnemyAt({2, 0}).GetBehavior<DropLootOnDamageBehavior2>(), nullptr);

    Drop(3, urn);
    EXPECT_EQ(state.scoreFromMediumUrn, 3);
    EXPECT_EQ(state.baselineDamageDealt, 1) << "it counts drops";
    EXPECT_EQ(logic->GetBoard(Side::Enemy).GetHp(), 7) << "the health shows the score still missing";

    // 3 + 7 = 10 meets the target, so this drop also ends the battle with a victory.
    Drop(7, *logic->GetBoard(Side::Enemy).heroUnit);
    EXPECT_EQ(state.scoreFromSmallUrn, 7) << "a drop without an urn counts as a small one";
    EXPECT_EQ(result, ResultType::Victory);
    EXPECT_EQ(reason, ResultReason::TargetsKilled);
}

// An urn's score comes as kills of the cave's loot unit, each counted before its loot is handed on: the loot that
// reaches the target ends the battle there, and the kills reported then must hold it, or the back end, which rolls the
// loot again from the kills, finds one fewer.
TEST_F(TreasureScoringTest, ALootUnitKillIsCountedBeforeItsLootCanEndTheBattle) {
    TreasureCavesGameChangerDefinition rules;
    Start(rules, GameMode::DwarvenDwellings, [&](BattleConfig& battleConfig) {
        battleConfig.treasureCaves = std::make_shared<TreasureCavesBattleConfig>();
        battleConfig.treasureCaves->SetLootUnit(lootUnit);
        battleConfig.treasureCaves->scoreItemIds = {"treasure_score"};
        battleConfig.treasureCaves->targetScore = 10;
    });
    std::vector<size_t> killsAtEachDrop;
    logic->gameEvents.onLootDropped.Subscribe(&listener, [&](const LootResult&, Unit&, std::optional<Vector2i>) {
        // The handler runs while the loot is being handed on and notes how many kills are booked
        // by then. Kills booked first give 1 and 2; booked after their loot they would give 0 and
        // 1.
        killsAtEachDrop.push_back(logic->gameStats.enemiesKilled.size());
    });

    Unit& urn = EnemyAt({0, 0});
    logic->gameEvents.DropUnitLoot(lootUnit, urn, true, std::nullopt);
    logic->gameEvents.DropUnitLoot(lootUnit, urn, true, std::nullopt);

    EXPECT_EQ(killsAtEachDrop, (std::vector<size_t>{1, 2}));
}

TEST_F(TreasureScoringTest, TreasureHuntsScaleTheDropsAndBookTheGnomesKillApart) {
    TreasureHuntBaselineDefinition portal;
    battle.universe.treasureHuntBaseline = &portal;
    battle.content.treasureHunts = std::make_unique<TreasureHuntsConfig>();
    battle.content.treasureHunts->enemyDropMultiplier = 150;
    battle.content.treasureHunts->gnomeDropMultiplier = 200;
    TreasureHuntGameChangerDefinition rules;
    rules.treasureGnomeUnitType = &battle.yellow;
    // Yellow is exempt from the changes made to ordinary units, yet as the gnome it still gets a
    // drop behaviour, with the gnome's own multiplier.
    rules.dontModifyTypes = {&battle.yellow};
    Start(rules, GameMode::TreasureHunt, [&](BattleConfig& battleConfig) {
        battleConfig.treasureHunt = std::make_shared<TreasureHuntBattleConfig>();
        battleConfig.treasureHunt->SetLootUnit(lootUnit);
        battleConfig.treasureHunt->scoreItemId = "treasure_score";
        battleConfig.treasureHunt->targetScore = 50;
        battleConfig.power = 2000;
        battleConfig.lootScaling = 4;
    });
    auto& hunt = Required(dynamic_cast<TreasureHuntGameChanger*>(logic->GetGameChanger()));
    const TreasureHuntEncounterState& state = config->treasureHunt->state;

    // 50 × 1000 / 2000 = 25, times a scaling of 4: enemies drop at 150 percent of 100, the gnome at 200.
    Unit& green = EnemyAt({0, 0});
    ASSERT_NE(green.GetBehavior<DropLootOnDamageBehavior2>(), nullptr);
    EXPECT_EQ(green.GetBehavior<DropLootOnDamageBehavior2>()->definition.lootUnitPercent, 150);
    Unit& gnome = Required(hunt.GetTreasureGnome());
    const auto* gnomeLoot = gnome.GetBehavior<DropLootOnDamageBehavior2>();
    ASSERT_NE(gnomeLoot, nullptr);
    EXPECT_EQ(gnomeLoot->definition.lootUnitPercent, 200);
    EXPECT_EQ(gnomeLoot->definition.lootUnitsOnKill, 10) << "a fifth of the target";

    // The gnome is still alive here, so its 6 points are booked as hits. The health falls to 50 -
    // 4 - 6 = 40.
    Drop(4, green);
    Drop(6, gnome);
    EXPECT_EQ(state.scoreFromUnitHits, 4);
    EXPECT_EQ(state.scoreFromGnomeHits, 6);
    EXPECT_EQ(state.scoreFromGnomeKill, 0);
    EXPECT_EQ(logic->GetBoard(Side::Enemy).GetHp(), 40);

    gnome.Kill();
    // The gnome's kill is worth 50 / 5 = 10. Of these 12 points, 10 are booked to the kill and the
    // other 2 to hits: 6 + 2 = 8. The whole score is then 4 + 8 + 10 = 22, short of 50, so the
    // battle goes on.
    Drop(12, gnome);
    EXPECT_EQ(state.scoreFromGnomeKill, 10);
    EXPECT_EQ(state.scoreFromGnomeHits, 8);
    EXPECT_EQ(result, std::nullopt);

    // 22 + 28 = 50 reaches the target.
    Drop(28, *logic->GetBoard(Side::Enemy).heroUnit);
    EXPECT_EQ(state.scoreFromBaselineHits, 28);
    EXPECT_EQ(state.baselineDamageDealt, 0) << "a back line that drops nothing turns no score into damage";
    EXPECT_EQ(result, ResultType::Victory);
}

// The hunt's health is the score still missing. The developers' win hits the portal by that health, and the portal
// drops its loot unit for every so many points of damage, as a real hit would: by the sample's first tier (a target
// of 12 at a power of 300, the portal at three times the scale) each point brings more than one drop.
TEST_F(TreasureScoringTest, TheDevelopersWinOfAHuntHitsThePortalByTheMissingScore) {
    TreasureHuntBaselineDefinition portal;
    battle.universe.treasureHuntBaseline = &portal;
    battle.content.treasureHunts = std::make_unique<TreasureHuntsConfig>();
    battle.content.treasureHunts->portalDropMultiplier = 3;
    TreasureHuntGameChangerDefinition rules;
    Start(rules, GameMode::TreasureHunt, [&](BattleConfig& battleConfig) {
        battleConfig.treasureHunt = std::make_shared<TreasureHuntBattleConfig>();
        battleConfig.treasureHunt->SetLootUnit(lootUnit);
        battleConfig.treasureHunt->scoreItemId = "treasure_score";
        battleConfig.treasureHunt->targetScore = 12;
        battleConfig.power = 300;
    });
    // Each drop of the loot unit is worth one score, as the hunt's loot gives it, and is reported as a kill.
    int drops = 0;
    // The handler answers each loot unit with one score item from inside the drop event, so the
    // score can reach the target while the hit is still handing out its drops.
    logic->gameEvents.onFakeUnitLootDropped.Subscribe(
        &listener, [&](const UnitTypeConfig* type, Unit& from, bool, std::optional<Vector2i>) {
            if (type == lootUnit) {
                ++drops;
                Drop(1, from);
            }
        });
    // Leaves 12 - 4 = 8 points missing, which is the damage the win will deal. These points go in
    // through LootDropped and so leave the drop counter at 0.
    Drop(4, *logic->GetBoard(Side::Enemy).heroUnit);
    const size_t killsBefore = logic->gameStats.enemiesKilled.size();

    logic->CheatWin();

    // 12 × 1000 / 300 = 40, times the scaling of 100 and the portal's 3 %: 120 % a point, so 8 points drop 9 units.
    EXPECT_EQ(drops, 9);
    EXPECT_GE(config->treasureHunt->state.currentScore, 12);
    // The opening 4 points and the later drops all came from the back line, so its share equals
    // the whole score.
    EXPECT_EQ(config->treasureHunt->state.scoreFromBaselineHits, config->treasureHunt->state.currentScore);
    // Counting on from 4 points, the eighth drop brings the score to 12 and decides the battle;
    // the ninth still falls but adds no kill.
    EXPECT_EQ(logic->gameStats.enemiesKilled.size() - killsBefore, 8u)
        << "each drop until the win is reported as a kill of the loot unit, which the back end scores";
    EXPECT_EQ(result, ResultType::Victory);
}

}  // namespace
}  // namespace grix
