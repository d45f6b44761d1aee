#pragma once

#include <optional>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/definitions/levels/Wave.h"
#include "core/math/Vector2i.h"

namespace grix {

class GameLogic;
class GameViews;
struct Level;

/// What an outside level-editing tool does with the level while the editor runs. The battle itself is changed by
/// the editor state.
class LevelEditorStateListener {
public:
    virtual ~LevelEditorStateListener() = default;

    virtual void OnPaintTile(Side side, int fromIndex, int toIndex) = 0;
    virtual WaveItem OnPaintUnit(Side side, Vector2i position, bool usingUnitType, int selectedItemIndex) = 0;
    virtual void OnRemoveUnit(Side side, Vector2i position) = 0;
    virtual void OnRemoveTile(Side side, Vector2i position) = 0;
    virtual void OnMoveItem(Side side, Vector2i from, Vector2i to) = 0;
    virtual void OnMoveTile(Side side, int fromIndex, int toIndex) = 0;
    virtual void OnPreviousWave() = 0;
    virtual void OnNextWave() = 0;
    virtual void OnStartLevel(const Level& level) = 0;
    virtual void OnRefresh() = 0;
    /// Answers the item now in place.
    virtual WaveItem SetItem(Side side, int selectedItemIndex, const WaveItem& waveItem) = 0;
    /// An item without a unit type for none.
    virtual WaveItem GetItem(Side side, int selectedItemIndex) = 0;
    virtual void SetTile(Side side, int selectedItemIndex, const GridSlotDefinition& tile) = 0;
    /// None when the tool has no tile there.
    virtual std::optional<GridSlotDefinition> GetTile(Side side, int selectedItemIndex) = 0;
};

/// A cell of one side's board, as the battle's views find it under the pointer.
struct EditorSlot {
    Side side = Side::Enemy;
    Vector2i position;

    bool operator==(const EditorSlot&) const = default;
};

/// The level editor inside a running battle: while it is on, the board's input selects, moves, paints, copies, pastes
/// and removes the tiles and units of either side, and steps through the level's waves. The level itself is changed
/// by the listener; the running battle through the battle logic's editor operations. Every operation that lacks what
/// it needs (a listener, a selection, a slot, a clipboard entry) does nothing.
///
/// The battle scene's input resolves the scene node under the pointer to a slot through its views (the player board
/// first) and hands that slot, or none, to the pointer operations.
class LevelEditorState {
public:
    static constexpr Vector2i kNoPosition{-1, -1};

    /// Shared by every state of the run. While it is on, a battle shows its waves as they are designed and does not
    /// play them.
    static inline bool _enabled = false;

    LevelEditorState() = default;
    explicit LevelEditorState(GameLogic& gameLogic) { SetGameLogic(gameLogic); }

    /// Held weakly: once the battle logic is gone, the state has none.
    void SetGameLogic(GameLogic& gameLogic);
    GameLogic* GetGameLogic() const;

    // Selection and navigation

    void Left();
    void Right();
    /// Towards the enemy's back: from the player's front row it crosses to the enemy's.
    void Up();
    /// Towards the player's back: from the enemy's front row it crosses to the player's.
    void Down();
    void EditorSelect(const std::optional<EditorSlot>& slot);
    void EditorOver(const std::optional<EditorSlot>& slot);
    bool IsSelectionPosition(Side side, Vector2i position) const;
    bool IsHoverPosition(Side side, Vector2i position) const;
    /// 0 without a selection.
    int GetSelectedSlotIndex() const;

    // Clipboard

    void CopyTile();
    void CopyUnit();
    void PasteTile();
    void PasteUnit();

    // Editing with the pointer

    void PaintUnit(const std::optional<EditorSlot>& slot, bool usingUnitType);
    void PaintTile(const std::optional<EditorSlot>& slot);
    void EditorDropTile(const std::optional<EditorSlot>& slot);
    void EditorDropUnit(const std::optional<EditorSlot>& slot);
    void RemoveUnit(const std::optional<EditorSlot>& slot);
    void RemoveTile(const std::optional<EditorSlot>& slot);
    void RemoveSelectedUnit();
    void RemoveSelectedTile();
    void RefreshSlot(Side side, int slotIndex);

    // Waves and level

    void Refresh();
    void PreviousWave();
    void NextWave();
    void SetBoardWave(int turn, bool reinforcement);
    /// The battle scene calls it each time a level starts.
    void StartLevel(const Level& level);
    void Toggle();
    /// Answers the flag and clears it.
    bool OnEnabled();
    bool OnStart();

    Side selectedSide = Side::Enemy;
    Vector2i selectedPosition = kNoPosition;
    Side hoverSide = Side::Enemy;
    Vector2i hoverPosition;
    bool onEnabled = false;
    bool onStart = true;
    bool didPaint = false;
    std::optional<GridSlotDefinition> copyTile;
    std::optional<WaveItem> copyItem;
    /// The battle's views, which the battle scene uses to find the board slot of a scene node.
    GameViews* gameViews = nullptr;
    /// The outside tool; may be absent.
    LevelEditorStateListener* listener = nullptr;

private:
    bool HasSelection() const { return selectedPosition != kNoPosition; }
    /// The size of that side's unit grid; (0, 0) without a battle.
    Vector2i GridSize(Side side) const;
    int SlotIndex(Side side, Vector2i position) const { return position.x + position.y * GridSize(side).x; }
    void RefreshSlotAt(Side side, Vector2i position);
    void RemoveUnitAt(Side side, Vector2i position);
    void RemoveTileAt(Side side, Vector2i position);
    /// Whether a drop on the slot may act: another slot of the selected side, no paint since the last drop, and a
    /// listener.
    bool CanDrop(const std::optional<EditorSlot>& slot) const;

    GameLogic* gameLogic = nullptr;
    LifeToken gameLogicLife;
};

}  // namespace grix
