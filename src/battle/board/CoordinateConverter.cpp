/*
 * Converts between three spaces: cells of one board, game coordinates shared by both boards, and
 * world positions for display. Player rows run upwards from y = 0, while enemy rows are mirrored
 * below it, behind a gap of boardSpacing2. Cells and game positions convert both ways in fixed
 * point. The step to world positions goes one way and uses floats.
 */
#include "battle/board/CoordinateConverter.h"

#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"

namespace grix {

namespace {

// Halves round away from zero, so 0.5 becomes 1 and -0.5 becomes -1. The result isn't clamped and
// may lie outside the board.
Vector2i NearestCell(Fix64 x, Fix64 y) {
    return {Fix64::RoundToInt(x, MidpointRounding::AwayFromZero), Fix64::RoundToInt(y, MidpointRounding::AwayFromZero)};
}

}  // namespace

CoordinateConverter::CoordinateConverter(const Board& playerBoard, const Board& enemyBoard)
    : playerBoard(&playerBoard), enemyBoard(&enemyBoard), tweakValues(&playerBoard.tweakValues) {
    const auto playerWidth = static_cast<float>(playerBoard.size().x);
    const auto playerHeight = static_cast<float>(playerBoard.size().y);
    const auto enemyHeight = static_cast<float>(enemyBoard.size().y);
    const float spacing = tweakValues->boardSpacing2.ToFloat();

    // The midpoint between the far rows of both boards. With width 7, heights of 6 and spacing 1,
    // x is 3 and y is 6 - 14 / 2 = -1, halfway between player row 5 at y = 5 and enemy row 5 at y
    // = -7.
    worldOrigoInGameCoords = {(playerWidth - 1) * 0.5f,
                              playerHeight - (spacing + playerHeight + enemyHeight + 1) * 0.5f};
}

// Accepts the boards in either order and sorts them by the side of the first.
CoordinateConverter CoordinateConverter::Between(const Board& board, const Board& otherBoard) {
    return board.side == Side::Player ? CoordinateConverter(board, otherBoard) : CoordinateConverter(otherBoard, board);
}

Fix64Vector2 CoordinateConverter::PlayerBoardToGame(Vector2i cell) {
    return {cell.x, cell.y};
}

Fix64Vector2 CoordinateConverter::EnemyBoardToGame(Vector2i cell, const TweakValues& tweakValues) {
    // With spacing 1, row 0 lies at y = -2 and row 5 at y = -7.
    return {cell.x, Fix64(-cell.y - 1) - tweakValues.boardSpacing2};
}

Fix64Vector2 CoordinateConverter::BoardToGame(Vector2i cell, Side side, const TweakValues& tweakValues) {
    return side == Side::Player ? PlayerBoardToGame(cell) : EnemyBoardToGame(cell, tweakValues);
}

Fix64Vector2 CoordinateConverter::BoardToGame(Vector2i cell, const Board& board) {
    return BoardToGame(cell, board.side, board.tweakValues);
}

Vector2i CoordinateConverter::GameToPlayerBoard(Fix64Vector2 position) {
    return NearestCell(position.x, position.y);
}

Vector2i CoordinateConverter::GameToEnemyBoard(Fix64Vector2 position, const TweakValues& tweakValues) {
    // Undoes EnemyBoardToGame: with spacing 1, y = -2 gives 2 - 1 - 1 = row 0.
    return NearestCell(position.x, -position.y - tweakValues.boardSpacing2 - 1);
}

Vector2i CoordinateConverter::GameToBoard(Fix64Vector2 position, Side side, const TweakValues& tweakValues) {
    return side == Side::Player ? GameToPlayerBoard(position) : GameToEnemyBoard(position, tweakValues);
}

Vector2i CoordinateConverter::GameToBoard(Fix64Vector2 position, const Board& board) {
    return GameToBoard(position, board.side, board.tweakValues);
}

Vector2i CoordinateConverter::GameToBoard(Fix64Vector2 position, const TweakValues& tweakValues) {
    return GameToBoard(position, GameToSide(position), tweakValues);
}

Side CoordinateConverter::GameToSide(Fix64Vector2 position) {
    // Everything below 0 belongs to the enemy, the gap included. With spacing 1, a point at y = -1
    // therefore converts to enemy row -1, outside the board.
    return position.y >= 0 ? Side::Player : Side::Enemy;
}

Fix64Vector2 CoordinateConverter::GetBaseLinePosition(Side side) const {
    const Board& board = side == Side::Player ? *playerBoard : *enemyBoard;
    const Fix64 lastRow = BoardToGame({0, board.size().y - 1}, board).y;
    // The x is the centre of the columns, 3 for a width of 7. boardOffset is added with its own
    // sign for either side.
    return {Fix64::FromIntFraction(board.size().x - 1, 2), lastRow + board.boardOffset};
}

bool CoordinateConverter::IsPastBaseLine(Fix64Vector2 position, Side side) const {
    const Fix64 baseLine = GetBaseLinePosition(side).y;
    // The boards extend in opposite directions, so the comparison flips. A position exactly on the
    // line isn't past it.
    return side == Side::Player ? position.y > baseLine : position.y < baseLine;
}

Vector3 CoordinateConverter::GameToWorld(Fix64Vector2 position) const {
    // The origin is subtracted only here. GameDistanceToWorld just scales, so it suits offsets,
    // not positions.
    return GameDistanceToWorld(Vector2(position.x.ToFloat(), position.y.ToFloat()) - worldOrigoInGameCoords);
}

Vector3 CoordinateConverter::BoardToWorld(Vector2i cell, Side side) const {
    return GameToWorld(BoardToGame(cell, side, *tweakValues));
}

Vector3 CoordinateConverter::GameDistanceToWorld(Vector2 distance) const {
    // The boards lie flat in the world: height stays 0, and a growing game y runs towards negative
    // z.
    return {distance.x * tweakValues->gridSpacingX, 0, -distance.y * tweakValues->gridSpacingY};
}

Vector3 CoordinateConverter::GameDistanceToWorld(Vector2i distance) const {
    return GameDistanceToWorld(Vector2(distance.x, distance.y));
}

}  // namespace grix
