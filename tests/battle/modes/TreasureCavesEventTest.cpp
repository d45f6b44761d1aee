/*
 * Checks that damage dealt to the weak spots in the enemy's back row is summed up and paid out in
 * stones when the turn passes. SetUp builds a level whose id matches an entry of the event
 * configuration, which gives each weak spot its thresholds, and plays to the player's first input.
 * The tests on payouts report damage through the UnitDamaged event, end the turn, and count the
 * stones on the enemy's board once the player can act again.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/damage/TreasureCavesWeakspotBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/TreasureCavesEventGameChanger.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/DamageProperties.h"
#include "battle/units/Unit.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// Two yellow weak spots in the enemy's back row, which pay out green firestones.
class TreasureCavesEventTest : public testing::Test {
protected:
    void SetUp() override {
        battle.yellow.behaviors.push_back({.name = "weak spot", .definition = &weakspotBehavior});
        // The three rows in front of the weak spots are empty, and units that do not fall keep
        // their drawn place in row 3.
        battle.yellow.data.fall = false;
        battle.yellow.data.alreadyOnLevelInFirstWave = true;
        event.firestoneUnitId = "green_imp";
        event.noBuildUpTurns = true;
        // The threshold lists follow the weak spots from left to right: the first list belongs to
        // the one in column 0.
        event.encounterConfigs = {
            {.levelId = "caves",
             .weakspots = {{.thresholdList = {{.damage = 100, .numStones = 1}, {.damage = 250, .numStones = 3}}},
                           {.thresholdList = {{.damage = 1, .numStones = 1}}}}}};
        battle.universe.treasureCavesEventConfiguration = &event;

        Level& level =
            battle.AddLevel({.id = "caves", .playerWaves = {{"r"}}, .enemyWaves = {{"...", "...", "...", "y.y"}}});
        level.gameChanger = &rules;
        config = battle.MakeConfig(level, 9);
        logic = battle.MakeLogic();
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    TreasureCavesEventGameChanger& Changer() {
        return Required(dynamic_cast<TreasureCavesEventGameChanger*>(logic->GetGameChanger()));
    }

    void Hit(Unit& unit, int damage) {
        logic->gameEvents.UnitDamaged(unit, AttackResult(), DamageProperties(damage, 0, DamageSource(), {}, 0));
    }

    int CountFirestones() const {
        int count = 0;
        for (const Unit* unit : logic->GetBoard(Side::Enemy).unitGrid.GetAllUnits()) {
            count += unit->GetElement() == UnitElement::GREEN ? 1 : 0;
        }
        return count;
    }

    bool TickUntilPlayersNextTurn() {
        // The turn number is taken on entry, so the call belongs directly after EndTurn. If the
        // count had already risen by then, this would wait for one turn more.
        const int turn = logic->GetTurn();
        return TickUntil(*logic,
                         [&] { return logic->GetTurn() > turn && logic->AcceptsUserInput(Side::Player, false); });
    }

    // Declared before battle and so destroyed after it, as battle.yellow keeps a pointer to it.
    TreasureCavesWeakspotBehaviorDefinition weakspotBehavior;
    TinyBattle battle;
    TreasureCavesEventConfiguration event;
    TreasureCavesEventGameChangerDefinition rules;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameCommander> commander;
};

TEST_F(TreasureCavesEventTest, RegistersTheBackRowsWeakSpotsWithTheLevelsThresholds) {
    const auto& weakspots = Changer().GetWeakspots();

    ASSERT_EQ(weakspots.size(), 2u);
    EXPECT_EQ(weakspots[0].unit->GetPosition(), (Vector2i{0, 3}));
    EXPECT_EQ(weakspots[0].thresholds.size(), 2u);
    EXPECT_EQ(weakspots[1].thresholds[0].damage, 1);
    const auto* behavior = weakspots[1].unit->GetBehavior<TreasureCavesWeakspotBehavior>();
    ASSERT_TRUE(behavior && behavior->GetThresholds());
    EXPECT_EQ(behavior->GetThresholds()->size(), 1u) << "the behaviour shows the same thresholds";
}

TEST_F(TreasureCavesEventTest, HitsOnAWeakSpotPayOutTheStonesOfTheHighestThresholdReached) {
    Unit& first = *Changer().GetWeakspots()[0].unit;
    // 99 stays below the first threshold of 100. With 161 more the sum is 260, which passes both
    // 100 and 250; the highest one alone pays, so 3 stones come and not 1 + 3 = 4.
    Hit(first, 99);
    EXPECT_EQ(Changer().GetWeakspots()[0].GetNumRewards(), 0);
    Hit(first, 161);
    EXPECT_EQ(first.GetStrength(), 260) << "the weak spot shows the damage it took";
    EXPECT_TRUE(Changer().IsBuildUpActive());

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntilPlayersNextTurn());

    EXPECT_EQ(CountFirestones(), 3);
    EXPECT_FALSE(Changer().IsBuildUpActive());
    EXPECT_EQ(first.GetStrength(), 0);
    EXPECT_EQ(Changer().GetWeakspots()[0].accDamage, 0);
}

TEST_F(TreasureCavesEventTest, HitsOnOtherUnitsBuildNothingUp) {
    // 500 is above every threshold of the event, so a count of 0 shows that the unit hit decides,
    // not the amount.
    Hit(Required(logic->GetBoard(Side::Player).GetUnit({0, 0})), 500);

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntilPlayersNextTurn());

    EXPECT_EQ(CountFirestones(), 0);
}

}  // namespace
}  // namespace grix
