#pragma once

#include <vector>

#include "battle/definitions/BattleEnums.h"

namespace grix {

struct TweakValues;

/// The turn state machine of a battle: which step follows which, whose turn it is, and the waits in between.
/// `GameLogic` owns it and does the work of each step. All delays count logic ticks.
class GameState {
public:
    /// Recorded data compares the numbers, so they must not change.
    GRIX_NESTED_ENUM(State, Editor = 0, StartLevel = 1, StartTurn = 2, StartTurn2 = 3, Grow = 4, DelayDown = 5,
                     Spawn = 6, WaitForInput = 7, Attack = 8, EndSubTurn = 9, EndSubTurn2 = 10, EndTurn = 11,
                     VictorySequence = 12, DefeatSequence = 13, GameEnded = 14, Exit = 15, Delay = 16);

    struct StateTransition {
        State from;
        State to;
    };

    /// The order of the steps in one side's turn.
    class StateTransitions {
    public:
        void AddTransition(State from, State to);
        /// A step without a successor is followed by itself.
        State GetNextState(State from) const;

    private:
        std::vector<StateTransition> transitions;
    };

    /// With `enemyIsPlayer` the enemy's turn runs like the player's: it spawns before it moves.
    GameState(bool enemyIsPlayer, bool introReplay, const TweakValues& tweakValues, Side firstSideOfTurn);

    void Start(int delay, Side startSide);
    /// Enters the successor of the current step, and passes the turn on when that is `StartTurn`.
    void NextState(int delay);
    /// Enters `newState`; by way of `Delay` when there is a delay or the machine is paused.
    void Set(State newState, int delay);
    /// Holds the current step for a while.
    void Delay(int delay);

    void Victory();
    void Defeat();
    void EndGame();
    void SetEditor();
    /// Returns a lost battle to the start of the player's turn.
    void Revive();
    void Restart();
    void SetPaused(bool paused) { isPaused = paused; }

    /// Counts one tick, after the controller's work for it.
    void FixedUpdate();
    /// Whether the result has been reached.
    bool IsEnding() const;

    State state = State::StartLevel;
    /// Goes up when the starting side's turn ends.
    int turn = 0;
    /// Ticks spent in the current step.
    int frame = 0;
    /// The step that follows the running `Delay`.
    State nextState = State::StartLevel;
    Side turnSide = Side::Player;
    const Side firstSideOfTurn;

private:
    /// Ticks of the enemy's turn so far; a short turn is stretched so that it can be followed.
    int enemyTurnFrames = 0;
    int delayFrame = 0;
    StateTransitions playerTransitions;
    StateTransitions aiTransitions;
    bool enemyIsPlayer;
    bool introReplay;
    const TweakValues& tweakValues;
    bool isPaused = false;
};

}  // namespace grix
