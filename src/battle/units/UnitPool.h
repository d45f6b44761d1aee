#pragma once

#include <memory>
#include <vector>

namespace grix {

class BehaviorFactory;
class Board;
class Unit;

/// Owns every unit of one board for the whole battle. A destroyed unit stays at its address and is handed out again
/// under a new id, so a pointer to a unit never dangles, but may come to mean another piece.
class UnitPool {
public:
    UnitPool(Board& board, Board& otherBoard, BehaviorFactory& behaviorFactory);
    ~UnitPool();

    /// Ticks the active units in the order in which their objects were made.
    void FixedUpdate();
    /// An inactive unit with the next id. It turns active with its first form.
    Unit& GetUnit();
    Unit* GetActiveUnit(int unitId) const;

private:
    Board& board;
    Board& otherBoard;
    BehaviorFactory& behaviorFactory;
    std::vector<std::unique_ptr<Unit>> pool;
    int unitIdCounter = 0;
};

}  // namespace grix
