/*
 * Plays a real level through GameLogic and GameCommander to show that buffs and tile effects laid
 * by a strike take effect at the right moment of the turn order. A test puts its behavior into the
 * strike, plays the player's turn, and then ticks the logic until the enemy's board shows the
 * expected change.
 */
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/buffs/DotBuff.h"
#include "battle/buffs/GroundDamageTileEffect.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/skills/behaviors/BuffSkillBehaviors.h"
#include "battle/skills/behaviors/TileEffectSkillBehaviors.h"
#include "battle/units/Unit.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

using Rows = std::vector<std::string>;

/// The player completes a red column in column 0 and ends the turn; the column's strike then has whatever the test
/// gave it in place of its damage, against the enemy's green in front of it.
class BuffsInBattle : public testing::Test {
protected:
    // Replaces the whole behavior list of the strike's first rank, so the strike's own damage is
    // gone. Only the address of the behavior is kept, so the test's local definition has to live
    // until the ticking is over.
    void StrikeWith(const SkillBehaviorDefinition& behavior) {
        battle.strike.skillRanks.at(0).behaviors = {{.name = "test", .definition = &behavior}};
    }

    // The ASSERT macros need a function that returns void.
    void PlayTheColumn() {
        config = battle.MakeConfig(battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"gy."}}}), 7);
        logic = battle.MakeLogic();
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        logic->StartLevel(config, nullptr);

        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        // The waves put red in column 0 at rows 0 and 1, and a third red at column 2, row 0.
        // Dropping that one at column 0, row 2 completes the column.
        const Unit& unit = Required(logic->GetBoard(Side::Player).GetUnit({2, 0}));
        ASSERT_TRUE(commander->Select(unit.id, Side::Player));
        commander->DropUnit({0, 2}, Side::Player);
        // The drop has to play out before the turn can be ended, hence the second wait for input.
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        commander->EndTurn(Side::Player);
    }

    // The logic is empty until PlayTheColumn has made it, so call this only afterwards.
    Board& EnemyBoard() const { return logic->GetBoard(Side::Enemy); }

    TinyBattle battle;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameCommander> commander;
};

TEST_F(BuffsInBattle, FireLaidByAStrikeBurnsTheEnemyAtItsTurnStart) {
    GroundDamageTileEffectDefinition fire;
    fire.duration = 2;
    fire.baseDamage = 1;
    ApplyTileEffectSkillBehaviorDefinition ignite;
    ignite.tileEffect = &fire;
    StrikeWith(ignite);

    PlayTheColumn();
    ASSERT_TRUE(TickUntil(*logic, [&] { return EnemyBoard().unitGrid.GetSlot({0, 0})->HasTileEffects(); }));
    EXPECT_EQ(DrawBoard(EnemyBoard()).at(0), "gy.") << "laying the fire does no harm";

    // Waiting for the side to change first shows that the green unit dies in the enemy's turn and
    // not while the strike lands.
    ASSERT_TRUE(TickUntil(*logic, [&] { return logic->GetTurnSide() == Side::Enemy; }));
    ASSERT_TRUE(TickUntil(*logic, [&] { return DrawBoard(EnemyBoard()).at(0) == ".y."; }));
    const auto& burning =
        static_cast<const GroundDamageTileEffect&>(*EnemyBoard().unitGrid.GetSlot({0, 0})->tileEffects.at(0));
    // Laid with 2 turns, of which the enemy's turn start has used one.
    EXPECT_EQ(burning.duration, 1);
}

TEST_F(BuffsInBattle, DamageOverTimeFromAStrikeHurtsAtEachOfTheEnemysTurnStarts) {
    DotBuffDefinition poison;
    poison.id = "poison";
    poison.duration = 2;
    poison.baseDamage = 1;
    ApplyBuffSkillBehaviorDefinition infect;
    infect.buff = &poison;
    StrikeWith(infect);

    PlayTheColumn();
    ASSERT_TRUE(TickUntil(*logic, [&] { return !EnemyBoard().GetUnit({0, 0})->GetBuffs().empty(); }));
    // The infection itself costs no strength. The unit has 1 left, exactly what one tick of the
    // poison takes.
    EXPECT_EQ(EnemyBoard().GetUnit({0, 0})->GetStrength(), 1);

    ASSERT_TRUE(TickUntil(*logic, [&] { return DrawBoard(EnemyBoard()).at(0) == ".y."; }));
    EXPECT_EQ(logic->GetTurnSide(), Side::Enemy);
}

}  // namespace
}  // namespace grix
