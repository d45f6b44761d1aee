/*
 * Steps a battle through its turns by means of two transition tables, one for a player and one for
 * the AI. `NextState` looks up the successor, does the bookkeeping of the turn and hands over to
 * `Set`, which enters the step at once or parks it behind `Delay`. `FixedUpdate` counts the ticks
 * and releases a parked step when its time is up.
 */
#include "battle/flow/GameState.h"

#include <algorithm>

#include "battle/definitions/TweakValues.h"
#include "battle/flow/TutorialEvents.h"

namespace grix {

void GameState::StateTransitions::AddTransition(State from, State to) {
    transitions.push_back({from, to});
}

GameState::State GameState::StateTransitions::GetNextState(State from) const {
    for (const StateTransition& transition : transitions) {
        if (transition.from == from) {
            return transition.to;
        }
    }
    return from;
}

// The tables differ in where `Spawn` stands: a player spawns before the input, the AI after its
// attack has settled. Only the AI's turn passes through `EndTurn`.
GameState::GameState(bool enemyIsPlayer, bool introReplay, const TweakValues& tweakValues, Side firstSideOfTurn)
    : firstSideOfTurn(firstSideOfTurn),
      enemyIsPlayer(enemyIsPlayer),
      introReplay(introReplay),
      tweakValues(tweakValues) {
    playerTransitions.AddTransition(State::StartLevel, State::StartTurn);
    playerTransitions.AddTransition(State::StartTurn, State::StartTurn2);
    playerTransitions.AddTransition(State::StartTurn2, State::Spawn);
    playerTransitions.AddTransition(State::Spawn, State::WaitForInput);
    playerTransitions.AddTransition(State::WaitForInput, State::Attack);
    playerTransitions.AddTransition(State::Attack, State::Grow);
    playerTransitions.AddTransition(State::Grow, State::DelayDown);
    playerTransitions.AddTransition(State::DelayDown, State::EndSubTurn);
    playerTransitions.AddTransition(State::EndSubTurn, State::EndSubTurn2);
    playerTransitions.AddTransition(State::EndSubTurn2, State::StartTurn);

    aiTransitions.AddTransition(State::StartLevel, State::StartTurn);
    aiTransitions.AddTransition(State::StartTurn, State::StartTurn2);
    aiTransitions.AddTransition(State::StartTurn2, State::WaitForInput);
    aiTransitions.AddTransition(State::WaitForInput, State::Attack);
    aiTransitions.AddTransition(State::Attack, State::Grow);
    aiTransitions.AddTransition(State::Grow, State::DelayDown);
    aiTransitions.AddTransition(State::DelayDown, State::Spawn);
    aiTransitions.AddTransition(State::Spawn, State::EndSubTurn);
    aiTransitions.AddTransition(State::EndSubTurn, State::EndSubTurn2);
    aiTransitions.AddTransition(State::EndSubTurn2, State::EndTurn);
    aiTransitions.AddTransition(State::EndTurn, State::StartTurn);

    state = State::StartLevel;
}

void GameState::Start(int delay, Side startSide) {
    turnSide = startSide;
    turn = 0;
    Set(State::StartLevel, delay);
}

void GameState::NextState(int delay) {
    const StateTransitions& transitions = turnSide == Side::Player || enemyIsPlayer ? playerTransitions : aiTransitions;
    const State next = transitions.GetNextState(state);

    // The step out of `StartLevel` also leads to `StartTurn`, but must not pass the turn on: the
    // side given to `Start` plays first.
    if (state != State::StartLevel) {
        if (next == State::EndSubTurn2) {
            if (turnSide == Side::Enemy) {
                const int minFrames =
                    introReplay ? tweakValues.minFramesInEnemyTurnForIntroSequence : tweakValues.minFramesInEnemyTurn;
                // With a minimum of 60 frames, 45 already spent and a delay of 5, the wait becomes
                // 15. Past the minimum the difference is negative and the given delay stands.
                delay = std::max(delay, minFrames - enemyTurnFrames);
            }
            enemyTurnFrames = 0;
        }
        if (next == State::WaitForInput && turnSide == Side::Player) {
            TutorialEvents::PlayerInputEnabled();
        }
        if (next == State::StartTurn) {
            // Compared before the side changes, so it is the side that has just finished. If the
            // player starts, `turn` goes from 0 to 1 after the player's turn and stays 1 through
            // the enemy's.
            if (turnSide == firstSideOfTurn) {
                turn += 1;
            }
            turnSide = turnSide == Side::Player ? Side::Enemy : Side::Player;
        }
    }

    Set(next, delay);
}

void GameState::Set(State newState, int delay) {
    // While paused, even a step without a delay is parked, and `FixedUpdate` does not release it
    // until the pause ends.
    if (delay > 0 || isPaused) {
        state = State::Delay;
        delayFrame = delay;
        nextState = newState;
    } else {
        state = newState;
    }
    frame = 0;
}

void GameState::Delay(int delay) {
    if (delay > 0 || isPaused) {
        nextState = state;
        state = State::Delay;
        delayFrame = delay;
    }
    // Without a delay the step stays the same, but its tick count starts over.
    frame = 0;
}

void GameState::Victory() {
    Set(State::VictorySequence, 0);
}

void GameState::Defeat() {
    Set(State::DefeatSequence, 0);
}

void GameState::EndGame() {
    Set(State::GameEnded, 0);
}

void GameState::SetEditor() {
    Set(State::Editor, 0);
}

// Goes through `Set` rather than `NextState`, so neither the side nor the turn count moves on;
// `turn` keeps its value.
void GameState::Revive() {
    turnSide = Side::Player;
    Set(State::StartTurn, 0);
}

void GameState::Restart() {
    state = State::StartLevel;
    turnSide = Side::Player;
}

void GameState::FixedUpdate() {
    if (turnSide == Side::Enemy) {
        enemyTurnFrames += 1;
    }
    // `frame` is tested before it is raised: a delay of 3 ends on the fourth update, and the step
    // that follows begins with `frame` at 1.
    if (state == State::Delay && frame >= delayFrame && !isPaused) {
        state = nextState;
        frame = 0;
    }
    frame += 1;
}

// Looks at the current step only, so an ending still parked behind `Delay` does not count yet.
bool GameState::IsEnding() const {
    return state == State::VictorySequence || state == State::DefeatSequence || state == State::GameEnded ||
           state == State::Exit;
}

}  // namespace grix
