/*
 * Reads the pad's axes, the arrow keys and a few buttons once a frame and turns them into cursor
 * moves or commands for the player's board. The cursor's column and row live here and are passed
 * on to the game logic after each change, so that both agree. While a unit is carried, column
 * moves update its drop target instead of the row, and the row keys do nothing.
 */
#include "presentation/battle/input/DPadInput.h"

#include <algorithm>
#include <optional>

#include "battle/board/Board.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "core/engine/KeyboardInputUtil.h"
#include "engine/input/Input.h"

namespace grix {

namespace Input = engine::Input;
namespace Keys = KeyboardInputUtil;
using engine::KeyCode;
using engine::PadAxis;

DPadInput::DPadInput(GameCommander& commander, GameLogic& gameLogic) : gameLogic(gameLogic), commander(commander) {}

void DPadInput::Update() {
    const float x = Input::GetPadAxis(PadAxis::DpadX);
    const float y = Input::GetPadAxis(PadAxis::DpadY);
    // Both axes must read exactly zero before the next deflection counts, so rolling the pad from
    // up to left without a rest moves the cursor once.
    if (x == 0 && y == 0) {
        flag = true;
    }
    // Asking uses up the deflection when it answers yes. The vertical tests come first, so with x
    // = 1 and y = -1 the cursor moves up and the sideways part is dropped.
    const auto deflected = [this](bool deflection) {
        if (!deflection || !flag) {
            return false;
        }
        flag = false;
        return true;
    };
    if (Keys::GetKeyDown(KeyCode::UpArrow) || deflected(y < 0)) {
        MoveRow(-1);
    } else if (Keys::GetKeyDown(KeyCode::DownArrow) || deflected(y > 0)) {
        MoveRow(1);
    } else if (Keys::GetKeyDown(KeyCode::LeftArrow) || deflected(x < 0)) {
        MoveColumn(-1);
    } else if (Keys::GetKeyDown(KeyCode::RightArrow) || deflected(x > 0)) {
        MoveColumn(1);
    } else if (Input::GetPadButtonDown(0) || Keys::GetKeyDown(KeyCode::L)) {
        PickUpOrDrop();
    } else if (Input::GetPadButtonDown(1) || Keys::GetKeyDown(KeyCode::K)) {
        Reinforce();
    } else if (Input::GetPadButtonDown(2) || Keys::GetKeyDown(KeyCode::J)) {
        Delete();
    }
}

void DPadInput::DpadControl(Dpad direction) {
    // Counts as a deflection too: a pad held over at this moment must return to rest before Update
    // follows it.
    flag = false;
    switch (direction) {
        case Dpad::Right:
            MoveColumn(1);
            break;
        case Dpad::Left:
            MoveColumn(-1);
            break;
        case Dpad::Up:
            MoveRow(-1);
            break;
        case Dpad::Down:
            MoveRow(1);
            break;
        case Dpad::None:
            break;
    }
}

void DPadInput::MoveColumn(int change) {
    const Board& board = gameLogic.GetBoard(Side::Player);
    selectedColumn = std::clamp(selectedColumn + change, 0, board.size().x - 1);
    gameLogic.SetPickupColumn(selectedColumn);
    if (!selected) {
        // The views show the pad's cursor where the logic has it.
        ResetRow();
        return;
    }
    const std::optional<Vector2i> slot =
        board.GetFirstEmptySlotInColumnThatCanFitUnit(selectedColumn, board.selection.selectedUnit, false);
    // A full column still reports to the logic, with false and a default position, so the target
    // of the column before does not linger.
    gameLogic.UpdateSelectionTarget(slot.has_value(), slot.value_or(Vector2i()));
}

void DPadInput::MoveRow(int change) {
    if (selected) {
        return;
    }
    const Board& board = gameLogic.GetBoard(Side::Player);
    // The inner max keeps the upper bound from falling below zero, as std::clamp needs ordered
    // bounds. With 3 as the first selectable row, going down from 3 gives clamp(4, 0, 3) = 3.
    selectedRow =
        std::clamp(selectedRow + change, 0, std::max(0, gameLogic.GetFirstSelectableRow(board, selectedColumn)));
    gameLogic.SetPickupRow(selectedRow);
}

void DPadInput::PickUpOrDrop() {
    const Board& board = gameLogic.GetBoard(Side::Player);
    if (selected) {
        if (const std::optional<Vector2i> slot =
                board.GetFirstEmptySlotInColumnThatCanFitUnit(selectedColumn, board.selection.selectedUnit, false)) {
            commander.DropUnit(*slot, Side::Player);
        }
        selectedRow = gameLogic.GetFirstSelectableRow(board, selectedColumn);
    } else {
        if (const Unit* unit = board.GetUnit({selectedColumn, selectedRow})) {
            commander.Select(unit->id, Side::Player);
        }
        // No row is under the cursor while a unit is carried; the drop finds it again.
        selectedRow = -1;
    }
    gameLogic.SetPickupRow(selectedRow);
    selected = !selected;
}

void DPadInput::Reinforce() {
    commander.Reinforce(Side::Player);
    ResetRow();
}

void DPadInput::Delete() {
    if (const Unit* unit = gameLogic.GetBoard(Side::Player).GetUnit({selectedColumn, selectedRow})) {
        commander.Delete(unit->id, Side::Player);
    }
    ResetRow();
}

void DPadInput::ResetRow() {
    selectedRow = gameLogic.GetFirstSelectableRow(gameLogic.GetBoard(Side::Player), selectedColumn);
    gameLogic.SetPickupRow(selectedRow);
}

}  // namespace grix
