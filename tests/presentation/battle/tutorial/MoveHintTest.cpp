#include <memory>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "battle/definitions/tutorials/ForcedMove.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/AiConfig.h"
#include "engine/assets/Assets.h"
#include "presentation/battle/tutorial/MoveHint.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// Two reds in the player's first column and a third at the back of the second: one move lines them up.
const TinyLevelDrawing kOneMoveToAColumn{
    .playerWaves = {{"rgy", "rgy", ".r."}}, .enemyWaves = {{"g.y"}}, .movesPerTurn = 3};

TEST(MoveHint, TheTimedHintShowsAMoveOfTheBoardWhenTheSearchWouldCastASpellFirst) {
    RegisterLogicTypes();
    TinyBattle battle;
    const SkillDefinition& sunspear =
        Required(engine::Assets::Load<SkillDefinition>("content/spells/spell_sunspear.json"));
    Item spellItem;
    spellItem.equipmentData = {{.skill = &sunspear}};
    ItemConfig sunSlotSpell;
    sunSlotSpell.asset = &spellItem;
    battle.content.standardItems.sunSlotSpell = &sunSlotSpell;

    std::shared_ptr<BattleConfig> config = battle.MakeConfig(battle.AddLevel(kOneMoveToAColumn), 3);
    const SpellStatsConfig stats{.manaCost = 30, .spellPowerPercent = 100, .evolve = 0};
    SpellConfig spell;
    spell.spellData = std::make_shared<SkillData>(&sunspear, 0, std::nullopt, 0, -1, &stats);
    config->playerHeroSpells = {spell, spell};
    config->playerHeroStats.stats.maxMana = 40;
    std::unique_ptr<GameLogic> logic = battle.MakeLogic();
    logic->StartLevel(config, nullptr);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    Board& board = logic->GetBoard(Side::Player);
    board.SetFullMana();
    // With its mana full the battle's search casts a spell before anything else.
    ASSERT_TRUE(logic->CanCastSpell(0, false));
    ASSERT_TRUE(logic->CanCastSpell(1, false));

    AiConfig scores;
    scores.baseScores[AiScoreReason::MatchColumn] = 100;
    MoveHint hint(nullptr, nullptr, *logic, nullptr, &scores);
    ForcedMove timed;
    timed.type = ForcedMove::Type::SoftMove;
    timed.dynamic = true;
    timed.superDynamicMoves = 5;
    hint.Show(timed);

    EXPECT_EQ(timed.type, ForcedMove::Type::Move);
    EXPECT_NE(board.GetUnit(timed.fromPosition), nullptr) << "the marker stands on a creature to move";
    EXPECT_NE(timed.fromPosition, timed.toPosition);
    for (const TileHighlightConfig& tile : hint.CurrentHighlights()) {
        EXPECT_TRUE(board.Contains(tile.pos)) << tile.pos.x << "," << tile.pos.y;
    }
    hint.Destroy();
    logic->Destroy();
}

}  // namespace
}  // namespace grix
