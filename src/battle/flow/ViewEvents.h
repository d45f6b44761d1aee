#pragma once

#include <vector>

#include "base/Event.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/TileHighlightConfig.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class Board;
class ITileEffect;
class Unit;

GRIX_ENUM(Direction, Up, Down, Left, Right, None);
GRIX_ENUM(TargetType, MoveTarget, AttackTarget, ResurrectTarget);

/// Requests that only the presentation acts on. One bus for the whole process, so that rules deep in a battle can
/// raise them without carrying the battle along; a subscriber leaves when its battle ends.
namespace ViewEvents {

/// Seconds and strength.
inline StaticEvent<float, float> onRequestCameraShake;
/// A back line strikes back, and rumbles.
inline StaticEvent<> onBaselineRumble;
inline StaticEvent<Board&, bool> onSetBoardCanTakeDamage;
/// The arrow, whether it shows, the node it starts from, its offset and its scale.
inline StaticEvent<Direction, bool, Node*, Vector2, float> onSetMoveArrowEnabled;
/// Marks an area, given by its anchor and its size.
inline StaticEvent<TargetType, Vector2i, Vector2i, Side> onAddTarget;
inline StaticEvent<Vector2i, Side> onRemoveTarget;
/// The flag keeps the highlight until it is removed by the id, which the view writes.
inline StaticEvent<UnitElement, const std::vector<TileHighlightConfig>&, Side, bool, int&> onTileHighlightAdded;
/// The id, and the seconds before it goes.
inline StaticEvent<int, float> onTileHighlightRemoved;
inline StaticEvent<UnitElement, const std::vector<Vector2i>&, Side, float> onTileSuccess;
inline StaticEvent<bool> onGamePaused;
inline StaticEvent<Side, int> onTurnSideChanged;
inline StaticEvent<ITileEffect&, Unit&> onUnitEnteredTileEffect;
/// Another spell has taken a slot.
inline StaticEvent<> onHeroSpellChanged;

inline void ShakeCamera(float duration, float strength) {
    onRequestCameraShake(duration, strength);
}
inline void OnBaselineRumble() {
    onBaselineRumble();
}
inline void SetBoardCanTakeDamage(Board& board, bool canTakeDamage) {
    onSetBoardCanTakeDamage(board, canTakeDamage);
}
inline void SetMoveArrowEnabled(Direction direction, bool enabled, Node* origin, Vector2 offset, float scale) {
    onSetMoveArrowEnabled(direction, enabled, origin, offset, scale);
}
inline void AddTarget(TargetType type, Vector2i cell, Vector2i size, Side side) {
    onAddTarget(type, cell, size, side);
}
inline void RemoveTarget(Vector2i cell, Side side) {
    onRemoveTarget(cell, side);
}
inline void AddTileHighlight(UnitElement color, const std::vector<TileHighlightConfig>& tiles, Side side,
                             bool permanent, int& id) {
    onTileHighlightAdded(color, tiles, side, permanent, id);
}
inline void RemoveTileHighlight(int id, float delay) {
    onTileHighlightRemoved(id, delay);
}
inline void AddTileSuccess(UnitElement color, const std::vector<Vector2i>& cells, Side side, float delay) {
    onTileSuccess(color, cells, side, delay);
}
inline void GamePaused(bool paused) {
    onGamePaused(paused);
}
inline void TurnSideChanged(Side newSide, int turn) {
    onTurnSideChanged(newSide, turn);
}
inline void UnitEnteredTileEffect(ITileEffect& tileEffect, Unit& unit) {
    onUnitEnteredTileEffect(tileEffect, unit);
}
inline void HeroSpellChanged() {
    onHeroSpellChanged();
}

}  // namespace ViewEvents
}  // namespace grix
