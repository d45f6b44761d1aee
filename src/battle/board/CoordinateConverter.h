#pragma once

#include "battle/definitions/BattleEnums.h"
#include "core/math/Fix64Vector2.h"
#include "core/math/Vector2i.h"
#include "engine/math/Vector.h"

namespace grix {

class Board;
struct TweakValues;

/// Converts between the three coordinate systems of a battle:
/// - board cells, of which each side has its own, with row 0 facing the opponent;
/// - game coordinates, one fixed-point plane on which the player's cells keep their numbers and the enemy's board is
///   mirrored below 0;
/// - world positions, the presentation's space, centred on the middle of the battlefield.
/// Cheap to make: whoever needs one makes its own.
class CoordinateConverter {
public:
    CoordinateConverter(const Board& playerBoard, const Board& enemyBoard);
    /// The converter of the battle that two opposing boards belong to, given in either order.
    static CoordinateConverter Between(const Board& board, const Board& otherBoard);

    static Fix64Vector2 PlayerBoardToGame(Vector2i cell);
    static Fix64Vector2 EnemyBoardToGame(Vector2i cell, const TweakValues& tweakValues);
    static Fix64Vector2 BoardToGame(Vector2i cell, Side side, const TweakValues& tweakValues);
    static Fix64Vector2 BoardToGame(Vector2i cell, const Board& board);

    /// The nearest cell, halves rounding away from zero. A position in front of a board has a negative row.
    static Vector2i GameToPlayerBoard(Fix64Vector2 position);
    static Vector2i GameToEnemyBoard(Fix64Vector2 position, const TweakValues& tweakValues);
    static Vector2i GameToBoard(Fix64Vector2 position, Side side, const TweakValues& tweakValues);
    static Vector2i GameToBoard(Fix64Vector2 position, const Board& board);
    /// The cell on whichever side the position lies.
    static Vector2i GameToBoard(Fix64Vector2 position, const TweakValues& tweakValues);
    static Side GameToSide(Fix64Vector2 position);

    /// The middle of a side's back line.
    Fix64Vector2 GetBaseLinePosition(Side side) const;
    bool IsPastBaseLine(Fix64Vector2 position, Side side) const;

    Vector3 GameToWorld(Fix64Vector2 position) const;
    Vector3 BoardToWorld(Vector2i cell, Side side) const;
    Vector3 GameDistanceToWorld(Vector2 distance) const;
    Vector3 GameDistanceToWorld(Vector2i distance) const;

private:
    const Board* playerBoard;
    const Board* enemyBoard;
    const TweakValues* tweakValues;
    Vector2 worldOrigoInGameCoords;
};

}  // namespace grix
