/*
 * Checks what the timed move hint proposes on small drawn boards. Each test starts a battle, ticks
 * it to the player's input, and lets the hint fill in a soft, dynamic forced move; the move and
 * the highlighted tiles are then compared with the board. The score table passed to the hint
 * decides which of several matches it prefers.
 */
#include <algorithm>
#include <memory>
#include <vector>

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

/// The move that the tutorial manager's timed hint asks of the search.
ForcedMove TimedHint() {
    // Goes in as a soft move without cells. Show takes it by reference and writes the found type
    // and positions into it, so a test needs a fresh one for each search.
    ForcedMove timed;
    timed.type = ForcedMove::Type::SoftMove;
    timed.dynamic = true;
    timed.superDynamicMoves = 5;
    return timed;
}

TEST(MoveHint, TheTimedHintShowsAMoveOfTheBoardWhenTheSearchWouldCastASpellFirst) {
    RegisterLogicTypes();
    TinyBattle battle;
    const SkillDefinition& sunspear =
        Required(engine::Assets::Load<SkillDefinition>("content/spells/spell_sunspear.json"));
    Item spellItem;
    spellItem.equipmentData = {{.skill = &sunspear}};
    ItemConfig sunSlotSpell;
    sunSlotSpell.asset = &spellItem;
    // The content keeps the address of this local, as the item does of the skill, so they are
    // declared ahead of the logic that uses the content.
    battle.content.standardItems.sunSlotSpell = &sunSlotSpell;

    std::shared_ptr<BattleConfig> config = battle.MakeConfig(battle.AddLevel(kOneMoveToAColumn), 3);
    const SpellStatsConfig stats{.manaCost = 30, .spellPowerPercent = 100, .evolve = 0};
    SpellConfig spell;
    spell.spellData = std::make_shared<SkillData>(&sunspear, 0, std::nullopt, 0, -1, &stats);
    // The same spell fills both slots. At a cost of 30 and a maximum of 40 mana, either can be
    // cast on its own, which the two assertions below confirm.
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
    ForcedMove timed = TimedHint();
    hint.Show(timed);

    // The hint must have turned the soft move into a real one. On this board the red at (1, 2) can
    // go to (0, 2), behind the reds at (0, 0) and (0, 1).
    EXPECT_EQ(timed.type, ForcedMove::Type::Move);
    EXPECT_NE(board.GetUnit(timed.fromPosition), nullptr) << "the marker stands on a creature to move";
    EXPECT_NE(timed.fromPosition, timed.toPosition);
    for (const TileHighlightConfig& tile : hint.CurrentHighlights()) {
        EXPECT_TRUE(board.Contains(tile.pos)) << tile.pos.x << "," << tile.pos.y;
    }
    // The hint refers to the logic, so it is taken down first.
    hint.Destroy();
    logic->Destroy();
}

TEST(MoveHint, TheTimedHintOfAPlayerWithTheSunburstShowsTheRowOfFiveOverAColumn) {
    RegisterLogicTypes();
    TinyBattle battle;
    // The red at the back of the fifth column, dropped in the empty third, makes five reds in the front row.
    const TinyLevelDrawing drawing{
        .sizeX = 6, .playerWaves = {{"rr.rrg", "yg..rg"}}, .enemyWaves = {{"g....."}}, .movesPerTurn = 3};
    AiConfig scores;
    scores.baseScores[AiScoreReason::MatchColumn] = 100;
    // Worth twice a column, so the row of five must win as soon as it is allowed.
    scores.baseScores[AiScoreReason::MatchSunBurst] = 200;
    scores.baseScores[AiScoreReason::PreparedColumn] = 30;
    for (const bool sunburst : {false, true}) {
        SCOPED_TRACE(sunburst ? "with the sunburst" : "before the sunburst");
        std::shared_ptr<BattleConfig> config = battle.MakeConfig(battle.AddLevel(drawing), 3);
        // Set before StartLevel, with a new config and logic for each pass, so the unlock is in
        // place from the battle's start.
        config->battleUnlocks.colorBomb = sunburst;
        std::unique_ptr<GameLogic> logic = battle.MakeLogic();
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

        MoveHint hint(nullptr, nullptr, *logic, nullptr, &scores);
        ForcedMove timed = TimedHint();
        hint.Show(timed);
        EXPECT_EQ(timed.type, ForcedMove::Type::Move);
        if (sunburst) {
            // The front row has reds at columns 0, 1, 3 and 4. Moving the red at (4, 1), and not
            // the one in front of it at (4, 0), fills the gap at (2, 0) without opening another.
            EXPECT_EQ(timed.fromPosition, Vector2i(4, 1));
            EXPECT_EQ(timed.toPosition, Vector2i(2, 0));
            std::vector<Vector2i> lit;
            for (const TileHighlightConfig& tile : hint.CurrentHighlights()) {
                lit.push_back(tile.pos);
                // Only the cell still to be filled is lit weakly; the four reds already in the row
                // are lit in full.
                EXPECT_EQ(tile.weak, tile.pos == timed.toPosition);
            }
            // Makes the comparison independent of the order in which the hint lists its tiles.
            // Sorting by x is enough for a single row.
            std::ranges::sort(lit, [](Vector2i a, Vector2i b) { return a.x < b.x; });
            EXPECT_EQ(lit, (std::vector<Vector2i>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})) << "the row it makes";
        } else {
            EXPECT_NE(timed.toPosition, Vector2i(2, 0)) << "the row of five is not the player's yet";
        }
        hint.Destroy();
        logic->Destroy();
    }
}

}  // namespace
}  // namespace grix
