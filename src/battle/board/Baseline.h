#pragma once

#include <span>

#include "base/Tracked.h"

namespace grix {

class Board;
class Unit;
struct DamageProperties;

/// The back line behind a board's last row, which takes the hits that get through. Owned and driven by its board;
/// the level's `BaselineDefinition` decides which kind it is.
class Baseline : public Tracked {
public:
    explicit Baseline(Board& board) : board(board) {}
    virtual ~Baseline() = default;

    virtual void OnHit(DamageProperties& damageProperties) = 0;
    /// Runs before the units' own start of turn.
    virtual void OnStepStartTurn() {}
    /// Runs before the units' own end of turn.
    virtual void OnStepEndTurn() {}
    virtual void OnGameEnded() {}
    virtual void OnGameRevived() {}
    virtual void FixedUpdate() {}
    virtual void Destroy() {}
    /// The units that the view draws a link to.
    virtual std::span<Unit* const> GetLinkedUnits() { return {}; }

    bool takesDamage = true;
    /// Whether skills may aim at the back line.
    bool targetable = true;
    Board& board;
};

}  // namespace grix
