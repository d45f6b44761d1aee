/*
 * Drives the level editor's state on a running battle and checks both what changes on the board
 * and what the listener is told. The fixture starts a battle on a grid 3 wide and 4 high, takes
 * the editor state from the game logic and attaches a listener that writes calls down as text. A
 * test selects a slot, runs an action on the state, then compares the selection, the board and the
 * recorded lines. Slots reach the listener either as a position or as one index, y * 3 + x on this
 * grid.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/units/Unit.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// Notes each call, and answers with what the test put in.
struct RecordingListener final : LevelEditorStateListener {
    void OnPaintTile(Side side, int from, int to) override { Note("PaintTile", side, from, to); }
    WaveItem OnPaintUnit(Side side, Vector2i position, bool usingUnitType, int index) override {
        Note("PaintUnit", side, position.x, position.y, usingUnitType, index);
        return paintAnswer;
    }
    void OnRemoveUnit(Side side, Vector2i position) override { Note("RemoveUnit", side, position.x, position.y); }
    void OnRemoveTile(Side side, Vector2i position) override { Note("RemoveTile", side, position.x, position.y); }
    void OnMoveItem(Side side, Vector2i from, Vector2i to) override {
        Note("MoveItem", side, from.x, from.y, to.x, to.y);
    }
    void OnMoveTile(Side side, int from, int to) override { Note("MoveTile", side, from, to); }
    void OnPreviousWave() override { calls.emplace_back("PreviousWave"); }
    void OnNextWave() override { calls.emplace_back("NextWave"); }
    void OnStartLevel(const Level&) override { calls.emplace_back("StartLevel"); }
    void OnRefresh() override { calls.emplace_back("Refresh"); }
    // Hands back the item it was given, so a paste goes on with exactly what was in the clipboard.
    // GetItem, in contrast, answers with the item the test has set, whatever the slot holds.
    WaveItem SetItem(Side side, int index, const WaveItem& item) override {
        Note("SetItem", side, index);
        return item;
    }
    WaveItem GetItem(Side side, int index) override {
        Note("GetItem", side, index);
        return item;
    }
    void SetTile(Side side, int index, const GridSlotDefinition&) override { Note("SetTile", side, index); }
    std::optional<GridSlotDefinition> GetTile(Side side, int index) override {
        Note("GetTile", side, index);
        return tile;
    }

    template <class... Args>
    void Note(const char* name, Side side, Args... args) {
        // Builds one line from the name, the side and the numbers, parted by spaces: a tile
        // painted from index 0 to 4 on the player's side reads "PaintTile Player 0 4". The tests
        // compare these lines word for word.
        std::string call = fmt::format("{} {}", name, EnumName(side));
        ((call += fmt::format(" {}", args)), ...);
        calls.push_back(call);
    }

    std::vector<std::string> calls;
    WaveItem paintAnswer;
    WaveItem item;
    std::optional<GridSlotDefinition> tile;
};

class LevelEditorStateTest : public testing::Test {
protected:
    LevelEditorStateTest() {
        // The wave "r.g" fills the front row with red at x 0, nothing at x 1 and green at x 2. The
        // tests rely on the empty slot as a target for a drop.
        config = battle.MakeConfig(battle.AddLevel({.sizeX = 3, .sizeY = 4, .playerWaves = {{"r.g"}}}), 7);
        logic = battle.MakeLogic();
        logic->StartLevel(config, nullptr);
        // The selection and the edits start from a battle that has come to rest, with its units in
        // place.
        TickUntilInput(*logic, Side::Player);
        state = &logic->GetLevelEditorState();
        state->listener = &listener;
    }

    // Returns the state so that an action can be chained to the selection.
    LevelEditorState& Select(Side side, Vector2i position) {
        state->EditorSelect(EditorSlot{side, position});
        return *state;
    }

    // Declared first and so destroyed last: the config and the logic made from it are gone before
    // it is.
    TinyBattle battle;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    // Does not own the state, so it must not be used once the logic has been reset.
    LevelEditorState* state = nullptr;
    RecordingListener listener;
};

TEST_F(LevelEditorStateTest, ArrowsStayOnTheGridAndCrossBetweenTheFrontRows) {
    // Row 0 is the front on both sides and y grows away from it. Up therefore lowers y for the
    // player, (1, 2) to (1, 1), but raises it for the enemy, (1, 2) to (1, 3). From row 0 the step
    // towards the other side keeps x and changes the side. With 4 rows and 3 columns, y 3 and x 2
    // are the last, and a step beyond them leaves the selection where it is.
    const struct {
        Side side;
        Vector2i from;
        void (LevelEditorState::*move)();
        Side toSide;
        Vector2i to;
    } cases[] = {
        {Side::Player, {1, 0}, &LevelEditorState::Up, Side::Enemy, {1, 0}},
        {Side::Enemy, {1, 0}, &LevelEditorState::Down, Side::Player, {1, 0}},
        {Side::Player, {1, 2}, &LevelEditorState::Up, Side::Player, {1, 1}},
        {Side::Enemy, {1, 2}, &LevelEditorState::Up, Side::Enemy, {1, 3}},
        {Side::Enemy, {1, 3}, &LevelEditorState::Up, Side::Enemy, {1, 3}},
        {Side::Player, {1, 3}, &LevelEditorState::Down, Side::Player, {1, 3}},
        {Side::Player, {0, 1}, &LevelEditorState::Left, Side::Player, {0, 1}},
        {Side::Player, {2, 1}, &LevelEditorState::Right, Side::Player, {2, 1}},
        {Side::Enemy, {1, 1}, &LevelEditorState::Right, Side::Enemy, {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", EnumName(c.side), c.from.ToString()));
        (Select(c.side, c.from).*c.move)();
        EXPECT_EQ(state->selectedSide, c.toSide);
        EXPECT_EQ(state->selectedPosition, c.to);
    }
}

TEST_F(LevelEditorStateTest, WithoutASelectionTheKeysDoNothing) {
    LevelEditorState::_enabled = true;
    listener.item.unitType = battle.UnitFor('g');
    // With the editor enabled and the clipboard filled, the missing selection is the only thing
    // left that can stop the keys.
    state->copyItem = listener.item;
    for (auto key :
         {&LevelEditorState::Left, &LevelEditorState::Right, &LevelEditorState::Up, &LevelEditorState::Down,
          &LevelEditorState::CopyTile, &LevelEditorState::CopyUnit, &LevelEditorState::PasteTile,
          &LevelEditorState::PasteUnit, &LevelEditorState::RemoveSelectedUnit, &LevelEditorState::RemoveSelectedTile}) {
        (state->*key)();
    }
    EXPECT_EQ(state->selectedPosition, LevelEditorState::kNoPosition);
    // Without a selection the index is 0, the same as for slot (0, 0). The index alone cannot tell
    // the two apart, so the unit in that corner is checked below: a removal that trusted the index
    // would have taken it.
    EXPECT_EQ(state->GetSelectedSlotIndex(), 0);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(logic->GetBoard(Side::Player).GetUnit(0, 0)->type, battle.UnitFor('r'));
}

TEST_F(LevelEditorStateTest, ADropMovesTheUnitOnlyToAnotherSlotOfTheSideAndNotRightAfterAPaint) {
    Board& board = logic->GetBoard(Side::Player);
    Unit* red = board.GetUnit(0, 0);
    Select(Side::Player, {0, 0});

    // Painting sets didPaint, and the next drop only clears it: the drop on (1, 0) moves nothing,
    // though the same drop succeeds further down.
    state->PaintTile(EditorSlot{Side::Player, {1, 1}});
    state->EditorDropUnit(EditorSlot{Side::Player, {1, 0}});
    EXPECT_FALSE(state->didPaint);
    // A drop on the selected slot itself and one on the other side are both refused, and the
    // selection stays.
    state->EditorDropUnit(EditorSlot{Side::Player, {0, 0}});
    state->EditorDropUnit(EditorSlot{Side::Enemy, {1, 0}});
    EXPECT_EQ(board.GetUnit(0, 0), red);
    EXPECT_EQ(state->selectedPosition, Vector2i(0, 0));

    state->EditorDropUnit(EditorSlot{Side::Player, {1, 0}});
    EXPECT_EQ(board.GetUnit(1, 0), red);
    EXPECT_EQ(board.GetUnit(0, 0), nullptr);
    // The selection follows the moved unit, so a further action works on the unit and not on the
    // slot it left.
    EXPECT_EQ(state->selectedPosition, Vector2i(1, 0));
    // The swallowed drop and the two refused ones leave no line. Index 4 is slot (1, 1): 1 * 3 +
    // 1.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"PaintTile Player 0 4", "MoveItem Player 0 0 1 0"}));
}

TEST_F(LevelEditorStateTest, CopiedUnitsArePastedIntoTheBattleAndRemovedAgain) {
    LevelEditorState::_enabled = true;
    listener.item.unitType = battle.UnitFor('g');
    // The copy comes from the listener's answer for slot 2, not from the unit standing on the
    // board.
    Select(Side::Player, {2, 0}).CopyUnit();
    // The paste tells the listener first, as index 2 * 3 + 1 = 7, and the unit is on the enemy's
    // board without a tick in between.
    Select(Side::Enemy, {1, 2}).PasteUnit();

    Board& enemy = logic->GetBoard(Side::Enemy);
    ASSERT_NE(enemy.GetUnit(1, 2), nullptr);
    EXPECT_EQ(enemy.GetUnit(1, 2)->type, battle.UnitFor('g'));

    state->RemoveSelectedUnit();
    EXPECT_EQ(enemy.GetUnit(1, 2), nullptr);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"GetItem Player 2", "SetItem Enemy 7", "RemoveUnit Enemy 1 2"}));

    listener.item.unitType = nullptr;
    state->CopyUnit();
    EXPECT_FALSE(state->copyItem) << "an item without a unit type empties the clipboard";
}

TEST_F(LevelEditorStateTest, TogglingTwiceLeavesTheEditorOffHavingSignalledOnce) {
    state->Toggle();
    state->Toggle();
    EXPECT_FALSE(LevelEditorState::_enabled);
    // Reading the signal also clears it, so the second call answers false. Two toggles leave one
    // signal, not two.
    EXPECT_TRUE(state->OnEnabled());
    EXPECT_FALSE(state->OnEnabled());
    EXPECT_TRUE(state->OnStart()) << "a new state waits for its level";
    EXPECT_FALSE(state->OnStart());
}

TEST_F(LevelEditorStateTest, OnceTheBattleIsGoneTheStateChangesNothing) {
    // The test shares ownership of this state, which lets it outlive the battle it is attached to.
    auto own = std::make_shared<LevelEditorState>();
    logic->SetLevelEditorState(own);
    EXPECT_EQ(own->GetGameLogic(), logic.get());
    own->listener = &listener;
    listener.item.unitType = battle.UnitFor('g');
    own->EditorSelect(EditorSlot{Side::Player, {1, 1}});
    // Copied while the battle still exists, so that the paste after the reset is not idle merely
    // for want of a clipboard.
    own->CopyUnit();

    logic.reset();
    // The state must notice that its logic has gone and answer null; the actions below depend on
    // that to do nothing.
    EXPECT_EQ(own->GetGameLogic(), nullptr);
    own->PasteUnit();
    own->Right();
    own->SetBoardWave(1, false);
    EXPECT_EQ(own->selectedPosition, Vector2i(1, 1)) << "without a grid nothing moves";
}

}  // namespace
}  // namespace grix
