#pragma once

namespace grix {

class GameCommander;
class GameLogic;

/// The battle played from a directional pad or the arrow keys: a cursor moves over the player's board, one button
/// picks a unit up and drops it in the chosen column, one calls reinforcements and one deletes the unit under the
/// cursor. Each deflection of the pad moves the cursor once; it moves again only after the pad came back to rest.
class DPadInput {
public:
    enum class Dpad { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

    DPadInput(GameCommander& commander, GameLogic& gameLogic);

    /// Once a frame, while the level editor is off.
    void Update();
    /// A direction from an on-screen pad.
    void DpadControl(Dpad direction);

    int SelectedColumn() const { return selectedColumn; }
    int SelectedRow() const { return selectedRow; }
    bool IsSelected() const { return selected; }

private:
    void MoveColumn(int change);
    void MoveRow(int change);
    void PickUpOrDrop();
    void Reinforce();
    void Delete();
    void ResetRow();

    GameLogic& gameLogic;
    int selectedColumn = 0;
    int selectedRow = 0;
    /// A unit is picked up.
    bool selected = false;
    GameCommander& commander;
    /// The pad came back to rest since its last deflection.
    bool flag = true;
};

}  // namespace grix
