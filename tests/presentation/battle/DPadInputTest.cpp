/*
 * Plays a tiny battle through injected pad and keyboard events and checks where the cursor goes
 * and what it picks up. Events pass through the engine's input, are read by DPadInput::Update and
 * reach the logic through the commander. Input has to be injected before BeginFrame and read after
 * it, and the logic must have settled before it takes a move.
 */
#include <memory>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/replay/ReplayData.h"
#include "battle/units/Unit.h"
#include "engine/input/Input.h"
#include "presentation/battle/input/DPadInput.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

namespace Input = engine::Input;
using engine::KeyCode;
using engine::PadAxis;

const TinyLevelDrawing kReady{.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}};

class DPadInputs : public testing::Test {
protected:
    // The commander needs the logic and the pad needs both, so they are made in that order before
    // the level starts.
    DPadInputs() {
        logic = battle.MakeLogic();
        commander = std::make_unique<GameCommander>(*logic, &recording);
        pad = std::make_unique<DPadInput>(*commander, *logic);
        logic->StartLevel(battle.MakeConfig(battle.AddLevel(kReady), 7, TinyBattle::kColumnStrength), nullptr);
        Settle();
    }

    // Input is shared by the whole process, so a key or axis left down would leak into the next
    // test.
    ~DPadInputs() override {
        Input::Reset();
        logic->Destroy();
    }

    // Runs the logic until it takes the player's input, for at most 3600 steps, so a battle that
    // gets stuck fails the assertion rather than hanging.
    void Settle() {
        for (int i = 0; i < 60 * 60 && !logic->AcceptsUserInput(Side::Player, false); ++i) {
            logic->FixedUpdate();
            logic->PostFixedUpdate();
        }
        ASSERT_TRUE(logic->AcceptsUserInput(Side::Player, false));
    }

    /// One frame of the pad held at (x, y).
    void Frame(float x, float y) {
        // Both axes are sent each time, so Frame(0, 0) is a release, which the pad needs before it
        // moves again.
        Input::Inject(engine::PadAxisEvent{PadAxis::DpadX, x});
        Input::Inject(engine::PadAxisEvent{PadAxis::DpadY, y});
        Input::BeginFrame();
        pad->Update();
    }

    /// A frame with the button or key down, then one with it up.
    void Tap(const engine::InputEvent& down, const engine::InputEvent& up) {
        // Press and release take a frame each, so two taps in a row count as two.
        for (const engine::InputEvent* event : {&down, &up}) {
            Input::Inject(*event);
            Input::BeginFrame();
            pad->Update();
        }
    }
    void Press(int button) { Tap(engine::PadButtonEvent{button, true}, engine::PadButtonEvent{button, false}); }
    void Key(KeyCode key) { Tap(engine::KeyEvent{key, true}, engine::KeyEvent{key, false}); }

    TinyBattle battle;
    ReplayData recording;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameCommander> commander;
    std::unique_ptr<DPadInput> pad;
};

TEST_F(DPadInputs, EachDeflectionMovesTheCursorOnceWithinTheBoard) {
    Frame(1, 0);
    EXPECT_EQ(pad->SelectedColumn(), 1);
    Frame(1, 0);
    EXPECT_EQ(pad->SelectedColumn(), 1) << "a pad held over moves only once";
    Frame(0, 0);
    Frame(1, 0);
    EXPECT_EQ(pad->SelectedColumn(), 2);
    Frame(0, 0);
    Frame(1, 0);
    // With three columns, 2 is the last one.
    EXPECT_EQ(pad->SelectedColumn(), 2) << "the cursor stays on the board";

    // The rows run from the front to the column's last unit that may be picked up.
    const Board& board = logic->GetBoard(Side::Player);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(pad->SelectedColumn(), 1);
    EXPECT_EQ(pad->SelectedRow(), logic->GetFirstSelectableRow(board, 1));
    Key(KeyCode::UpArrow);
    EXPECT_EQ(pad->SelectedRow(), 0);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(pad->SelectedRow(), 0);
    // The second press is there to show that the cursor stops at the last selectable row.
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(pad->SelectedRow(), logic->GetFirstSelectableRow(board, 1));

    // Called directly, this moves the cursor without any input or frame.
    pad->DpadControl(DPadInput::Dpad::Left);
    EXPECT_EQ(pad->SelectedColumn(), 0);
}

TEST_F(DPadInputs, AUnitPickedUpByTheButtonIsDroppedWhereTheCursorGoesAndMakesAColumn) {
    Frame(1, 0);
    Frame(0, 0);
    Frame(1, 0);
    ASSERT_EQ(pad->SelectedColumn(), 2);
    ASSERT_EQ(pad->SelectedRow(), 0) << "the only unit of the third column";
    Press(0);
    ASSERT_TRUE(pad->IsSelected());
    const Board& board = logic->GetBoard(Side::Player);
    ASSERT_NE(board.selection.selectedUnit, nullptr);
    EXPECT_EQ(board.selection.selectedUnit->GetPosition(), Vector2i(2, 0));

    Frame(0, 0);
    Key(KeyCode::UpArrow);
    // Picking up sets the row to -1, and the key does not change it.
    EXPECT_EQ(pad->SelectedRow(), -1) << "the rows wait while a unit is picked up";
    Frame(-1, 0);
    Frame(0, 0);
    Frame(-1, 0);
    Frame(0, 0);
    ASSERT_EQ(pad->SelectedColumn(), 0);
    Press(0);
    EXPECT_FALSE(pad->IsSelected());
    // The drop only gives the command; the logic has to run on before the match is counted.
    Settle();
    EXPECT_EQ(logic->gameStats.numColumnMatches, 1) << "the red behind the two reds of the first column";
    EXPECT_EQ(board.GetUnit({2, 0}), nullptr);
}

}  // namespace
}  // namespace grix
