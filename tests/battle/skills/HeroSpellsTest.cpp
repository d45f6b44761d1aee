/*
 * Loads designed hero spells from the content and casts them in a small level that runs through
 * the real game logic. The shared Cast plays up to the moment of interest: it starts the level,
 * passes the turn so that the enemy forms a charging attack, fills the mana, activates the spell
 * and ticks until the player may act again. Each test then reads the boards that are left behind.
 * The spell's stats are fixed by the fixture, so the expected numbers don't depend on a hero's
 * progress.
 */
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/LogicTypes.h"
#include "content/items/HeroSpellConfig.h"
#include "engine/assets/Assets.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

using Rows = std::vector<std::string>;

/// The enemy's first column becomes a charging attack; its other units stand idle.
const TinyLevelDrawing kChargingEnemy = {.playerWaves = {{"rg.", "gr."}}, .enemyWaves = {{"gyy", "g..", "g.."}}};

/// The sample's hero spells, cast as the battle casts them: from their designed skill at the first level's stats.
class SampleHeroSpells : public testing::Test {
protected:
    // Returns void because the ASSERT macros need that; what the tests look at is left in the
    // members.
    void Cast(const char* file) {
        RegisterLogicTypes();
        skill = engine::Assets::Load<SkillDefinition>(file);
        ASSERT_NE(skill, nullptr) << file;

        config = battle.MakeConfig(battle.AddLevel(kChargingEnemy), 5);
        config->playerHeroStats.stats.maxMana = 40;
        config->playerHeroStats.stats.spellPower = 9;
        SpellConfig spell;
        // The stats are passed by address, so they live in the fixture and are declared before the
        // config and the logic, which are therefore destroyed first.
        spell.spellData = std::make_shared<SkillData>(skill, 0, std::nullopt, 0, -1, &stats);
        config->playerHeroSpells = {spell};
        logic = battle.MakeLogic();
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        // The enemy's column of three forms its attack on the enemy's turn.
        commander->EndTurn(Side::Player);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        const Unit& charging = Required(logic->GetBoard(Side::Enemy).GetUnit(Vector2i{0, 0}));
        // The tests rely on a charging unit at this cell, so a level that fails to form one stops
        // here, before the spell is cast.
        ASSERT_TRUE(charging.IsChargingAttack());

        Board& board = logic->GetBoard(Side::Player);
        board.SetFullMana();
        ASSERT_TRUE(logic->CanCastSpell(0, true));
        ASSERT_TRUE(commander->DoAndRecord({Side::Player, GameActionType::SkillActivate, {}, 0, UnitElement::NONE}));
        // Full mana is 40 and the spell costs 30.
        EXPECT_EQ(board.GetMana(), 10) << "the spell's cost is paid";
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    TinyBattle battle;
    SpellStatsConfig stats{.manaCost = 30, .spellPowerPercent = 100, .evolve = 0};
    const SkillDefinition* skill = nullptr;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    // Declared last and so destroyed first, as it is built on a reference to the logic.
    std::unique_ptr<GameCommander> commander;
};

TEST_F(SampleHeroSpells, TheSunspearStrikesTheChargingAttack) {
    Cast("content/spells/spell_sunspear.json");
    const Board& enemy = logic->GetBoard(Side::Enemy);
    // At 100 percent the spell power of 9 is the damage, more than the column's 3. The cell is
    // empty by now because Cast has ticked on after the hit.
    EXPECT_EQ(enemy.GetUnit(Vector2i{0, 0}), nullptr) << "nine damage ends the column of strength three";
    EXPECT_NE(enemy.GetUnit(Vector2i{1, 0}), nullptr) << "idle units are left alone";
}

TEST_F(SampleHeroSpells, TheMoonshieldShieldsTheCastersBackLine) {
    Cast("content/spells/spell_moonshield.json");
    // The whole spell power of 9 becomes shield, on the caster's own board.
    EXPECT_EQ(logic->GetBoard(Side::Player).GetShield(), 9);
    EXPECT_GE(logic->GetBoard(Side::Player).GetShieldDuration(), 1);
    EXPECT_EQ(logic->GetBoard(Side::Enemy).GetShield(), 0);
}

TEST_F(SampleHeroSpells, BlindingLightStunsEveryChargingEnemy) {
    Cast("content/spells/spell_blindinglight.json");
    const Board& enemy = logic->GetBoard(Side::Enemy);
    EXPECT_TRUE(Required(enemy.GetUnit(Vector2i{0, 0})).IsStunned());
    // The idle neighbour is the counterexample: the spell picks its targets by their charge, not
    // by their row.
    EXPECT_FALSE(Required(enemy.GetUnit(Vector2i{1, 0})).IsStunned());
}

TEST_F(SampleHeroSpells, FrostNovaFreezesTheEnemyFrontRow) {
    Cast("content/spells/spell_frostnova.json");
    const Board& enemy = logic->GetBoard(Side::Enemy);
    // Covers the charging unit as well as the idle ones; row 0 is the front.
    for (int x = 0; x < 3; ++x) {
        const Unit* unit = enemy.GetUnit(Vector2i{x, 0});
        ASSERT_NE(unit, nullptr) << x;
        EXPECT_TRUE(unit->IsFrozen()) << x;
    }
}

}  // namespace
}  // namespace grix
