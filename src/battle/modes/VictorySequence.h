#pragma once

#include <vector>

#include "base/Enum.h"

namespace grix {

class Board;
class Unit;

/// The outro of a won battle: the player's units throw themselves at the enemy row by row, the enemy's back line
/// falls, the camera finds the hero, and a boss outro may follow. `GameLogic` makes one for the player's board on the
/// first tick of its `VictorySequence` step, steps it each tick and drops it once it is done.
class VictorySequence {
public:
    GRIX_NESTED_ENUM(State, Init = 0, Attacks = 1, KamikazeAttacks = 2, Zoom = 3, Wait = 4, InitOutro = 5, Outro = 6,
                     Done = 7);

    /// Seconds between two units leaving their row, and from leaving to the hit.
    static constexpr float kKamikazeInterval = 0.05f;
    static constexpr float kKamikazeFlightTime = 0.5f;

    VictorySequence(Board& board, bool fastWin, bool showOutro);

    void FixedUpdate();
    bool IsDone() const { return state == State::Done; }
    /// Whether the boss outro should start now.
    bool ShouldInitOutro() const { return state == State::InitOutro; }
    void EndOutro() { state = State::Done; }
    /// Whether the enemy's back line is to fall once the running skills have ended.
    bool ShouldDestroyBaselineWhenAttacksAreFinished() const { return shouldDestroyBaselineWhenAttacksAreFinished; }
    void BaselineDestroyed() { shouldDestroyBaselineWhenAttacksAreFinished = false; }
    void Destroy() {}

    State GetState() const { return state; }

private:
    struct QueuedItem {
        Unit* unit = nullptr;
        /// Seconds left.
        float time = 0;
    };

    void AdvanceQueue(float frameTime);
    /// False once every row is empty.
    bool KamikazeStep();
    void Attack(Unit& unit);

    Board& board;
    float timer = 0;
    State state = State::Init;
    /// By grid row, the units still to attack; built on the first kamikaze step.
    std::vector<std::vector<Unit*>> rowItems;
    std::vector<QueuedItem> queued;
    int row = 0;
    bool shouldDestroyBaselineWhenAttacksAreFinished = false;
    bool fastWin;
    bool showOutro;
};

}  // namespace grix
