/*
 * Turns editor input into paired changes: the listener is told first, then the running battle is
 * brought into line, units through the battle logic's editor operations and tiles by refreshing
 * their slot. The selected side and position are the shared state that navigation, clipboard,
 * painting and drops read, and a slot index is x plus y times the grid width. A copy has to come
 * before a paste, and a paint holds back the next drop until that drop clears the mark.
 */
#include "battle/flow/LevelEditorState.h"

#include <algorithm>
#include <utility>

#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"

namespace grix {

// The life token is taken together with the pointer. GetGameLogic asks the token before it hands
// the pointer out, so the other methods go through it and do not read the field directly.
void LevelEditorState::SetGameLogic(GameLogic& logic) {
    gameLogic = &logic;
    gameLogicLife = logic.Life();
}

GameLogic* LevelEditorState::GetGameLogic() const {
    return gameLogicLife.IsAlive() ? gameLogic : nullptr;
}

Vector2i LevelEditorState::GridSize(Side side) const {
    GameLogic* logic = GetGameLogic();
    return logic != nullptr ? logic->GetBoard(side).unitGrid.size() : Vector2i();
}

// Selection and navigation

void LevelEditorState::Left() {
    if (HasSelection() && GetGameLogic() != nullptr) {
        selectedPosition.x = std::max(0, selectedPosition.x - 1);
    }
}

void LevelEditorState::Right() {
    if (HasSelection() && GetGameLogic() != nullptr) {
        selectedPosition.x = std::min(GridSize(selectedSide).x - 1, selectedPosition.x + 1);
    }
}

void LevelEditorState::Up() {
    if (!HasSelection() || GetGameLogic() == nullptr) {
        return;
    }
    // Row 0 is the front on both sides, and y grows away from the middle. Up therefore lowers y
    // for the player, and the step from row 0 to -1 becomes row 0 of the enemy with x kept; on the
    // enemy's side it raises y as far as the last row.
    if (selectedSide == Side::Player) {
        selectedPosition.y -= 1;
        if (selectedPosition.y < 0) {
            selectedSide = Side::Enemy;
            selectedPosition.y = 0;
        }
    } else {
        selectedPosition.y = std::min(GridSize(selectedSide).y - 1, selectedPosition.y + 1);
    }
}

void LevelEditorState::Down() {
    if (!HasSelection() || GetGameLogic() == nullptr) {
        return;
    }
    if (selectedSide == Side::Enemy) {
        selectedPosition.y -= 1;
        if (selectedPosition.y < 0) {
            selectedSide = Side::Player;
            selectedPosition.y = 0;
        }
    } else {
        selectedPosition.y = std::min(GridSize(selectedSide).y - 1, selectedPosition.y + 1);
    }
}

void LevelEditorState::EditorSelect(const std::optional<EditorSlot>& slot) {
    if (slot) {
        selectedSide = slot->side;
        selectedPosition = slot->position;
    }
}

void LevelEditorState::EditorOver(const std::optional<EditorSlot>& slot) {
    if (slot) {
        hoverSide = slot->side;
        hoverPosition = slot->position;
    } else {
        // Without a slot the position goes to kNoPosition, so no cell of either board matches as
        // hovered.
        hoverSide = Side::Enemy;
        hoverPosition = kNoPosition;
    }
}

bool LevelEditorState::IsSelectionPosition(Side side, Vector2i position) const {
    return selectedSide == side && selectedPosition == position;
}

bool LevelEditorState::IsHoverPosition(Side side, Vector2i position) const {
    return hoverSide == side && hoverPosition == position;
}

int LevelEditorState::GetSelectedSlotIndex() const {
    return HasSelection() ? SlotIndex(selectedSide, selectedPosition) : 0;
}

// Clipboard

void LevelEditorState::CopyTile() {
    if (!HasSelection() || listener == nullptr) {
        return;
    }
    copyTile = listener->GetTile(selectedSide, GetSelectedSlotIndex());
}

void LevelEditorState::CopyUnit() {
    if (!HasSelection() || listener == nullptr) {
        return;
    }
    // The old entry goes first, so copying an empty slot leaves the clipboard empty and a later
    // PasteUnit does nothing.
    copyItem.reset();
    WaveItem item = listener->GetItem(selectedSide, GetSelectedSlotIndex());
    if (item.unitType != nullptr) {
        copyItem = std::move(item);
    }
}

void LevelEditorState::PasteTile() {
    if (!HasSelection() || listener == nullptr || !copyTile) {
        return;
    }
    listener->SetTile(selectedSide, GetSelectedSlotIndex(), *copyTile);
    RefreshSlotAt(selectedSide, selectedPosition);
}

void LevelEditorState::PasteUnit() {
    if (!HasSelection() || listener == nullptr || !copyItem) {
        return;
    }
    // The listener's answer, not the clipboard entry, goes to the battle; an answer without a unit
    // type leaves the battle as it was.
    const WaveItem placed = listener->SetItem(selectedSide, GetSelectedSlotIndex(), *copyItem);
    if (GameLogic* logic = GetGameLogic(); placed.unitType != nullptr && logic != nullptr) {
        logic->EditorAddUnit(selectedSide, selectedPosition, placed);
    }
}

// Editing with the pointer

void LevelEditorState::PaintUnit(const std::optional<EditorSlot>& slot, bool usingUnitType) {
    // Set before the checks, so even a paint that hits no slot holds back the next drop.
    didPaint = true;
    if (!slot || listener == nullptr) {
        return;
    }
    const WaveItem painted = listener->OnPaintUnit(slot->side, slot->position, usingUnitType, GetSelectedSlotIndex());
    if (GameLogic* logic = GetGameLogic(); painted.unitType != nullptr && logic != nullptr) {
        logic->EditorAddUnit(slot->side, slot->position, painted);
    }
}

void LevelEditorState::PaintTile(const std::optional<EditorSlot>& slot) {
    didPaint = true;
    if (!slot || listener == nullptr) {
        return;
    }
    listener->OnPaintTile(slot->side, GetSelectedSlotIndex(), SlotIndex(slot->side, slot->position));
    RefreshSlotAt(slot->side, slot->position);
}

bool LevelEditorState::CanDrop(const std::optional<EditorSlot>& slot) const {
    return slot && HasSelection() && slot->side == selectedSide && slot->position != selectedPosition && !didPaint &&
           listener != nullptr;
}

void LevelEditorState::EditorDropTile(const std::optional<EditorSlot>& slot) {
    if (CanDrop(slot)) {
        // Both indexes are taken before the selection moves, since the first is derived from it.
        // CanDrop has made sure that the two slots share a side, so one grid width serves both.
        const int fromIndex = GetSelectedSlotIndex();
        const int toIndex = SlotIndex(slot->side, slot->position);
        GameLogic* logic = GetGameLogic();
        const bool hasTile =
            logic != nullptr && fromIndex >= 0 &&
            static_cast<size_t>(fromIndex) < logic->GetBoard(selectedSide).unitGrid.gridDefinition.slots.size();
        if (hasTile) {
            listener->OnMoveTile(selectedSide, fromIndex, toIndex);
            RefreshSlot(selectedSide, fromIndex);
            RefreshSlot(selectedSide, toIndex);
        }
        selectedPosition = slot->position;
    }
    // Cleared on refused drops too, so a paint holds back a single drop and the following one can
    // act again.
    didPaint = false;
}

void LevelEditorState::EditorDropUnit(const std::optional<EditorSlot>& slot) {
    if (CanDrop(slot)) {
        GameLogic* logic = GetGameLogic();
        if (logic != nullptr && logic->GetBoard(selectedSide).HasUnitInSlot(selectedPosition)) {
            // Both calls need the old position as their start, so the selection changes only after
            // them.
            listener->OnMoveItem(selectedSide, selectedPosition, slot->position);
            logic->EditorMoveItem(selectedSide, selectedPosition, slot->position);
        }
        selectedPosition = slot->position;
    }
    didPaint = false;
}

void LevelEditorState::RemoveUnit(const std::optional<EditorSlot>& slot) {
    if (slot) {
        RemoveUnitAt(slot->side, slot->position);
    }
}

void LevelEditorState::RemoveTile(const std::optional<EditorSlot>& slot) {
    if (slot) {
        RemoveTileAt(slot->side, slot->position);
    }
}

void LevelEditorState::RemoveSelectedUnit() {
    // Unlike RemoveUnit, which takes a slot, this one also asks for the editor to be switched on.
    if (_enabled && HasSelection()) {
        RemoveUnitAt(selectedSide, selectedPosition);
    }
}

void LevelEditorState::RemoveSelectedTile() {
    if (_enabled && HasSelection()) {
        RemoveTileAt(selectedSide, selectedPosition);
    }
}

void LevelEditorState::RemoveUnitAt(Side side, Vector2i position) {
    if (listener == nullptr) {
        return;
    }
    listener->OnRemoveUnit(side, position);
    if (GameLogic* logic = GetGameLogic()) {
        logic->EditorRemoveUnit(side, position);
    }
}

void LevelEditorState::RemoveTileAt(Side side, Vector2i position) {
    if (listener == nullptr) {
        return;
    }
    listener->OnRemoveTile(side, position);
    RefreshSlotAt(side, position);
}

void LevelEditorState::RefreshSlot(Side side, int slotIndex) {
    // Reverses SlotIndex: with a width of 7, index 16 gives column 16 % 7 = 2 and row 16 / 7 = 2.
    // Without a battle the width is 0, and the check below keeps the division from running.
    const int width = GridSize(side).x;
    if (width > 0 && slotIndex >= 0) {
        RefreshSlotAt(side, {slotIndex % width, slotIndex / width});
    }
}

void LevelEditorState::RefreshSlotAt(Side side, Vector2i position) {
    GameLogic* logic = GetGameLogic();
    if (logic == nullptr) {
        return;
    }
    if (UnitGridSlot* slot = logic->GetBoard(side).unitGrid.GetSlot(position)) {
        slot->EditorRefresh();
    }
}

// Waves and level

void LevelEditorState::Refresh() {
    if (listener != nullptr) {
        listener->OnRefresh();
    }
}

void LevelEditorState::PreviousWave() {
    if (listener != nullptr) {
        listener->OnPreviousWave();
    }
}

void LevelEditorState::NextWave() {
    if (listener != nullptr) {
        listener->OnNextWave();
    }
}

void LevelEditorState::SetBoardWave(int turn, bool reinforcement) {
    if (GameLogic* logic = GetGameLogic()) {
        logic->EditorSetBoardWave(turn, reinforcement);
    }
}

void LevelEditorState::StartLevel(const Level& level) {
    onStart = true;
    // Dropping the selection keeps copy, paste and drops idle until a slot is selected again.
    selectedPosition = kNoPosition;
    if (listener != nullptr) {
        listener->OnStartLevel(level);
    }
}

void LevelEditorState::Toggle() {
    _enabled = !_enabled;
    // The switch is shared by every state, while the mark for OnEnabled is set on this one alone,
    // and only when turning on; turning off leaves a mark that is still waiting.
    if (_enabled) {
        onEnabled = true;
    }
}

bool LevelEditorState::OnEnabled() {
    return std::exchange(onEnabled, false);
}

bool LevelEditorState::OnStart() {
    return std::exchange(onStart, false);
}

}  // namespace grix
