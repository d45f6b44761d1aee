/*
 * Drives the GameState machine by hand, without boards or units, and checks the order of its
 * steps, its turn count and its delays. NextState asks for the following step and FixedUpdate lets
 * one tick pass. While a delay runs or the machine is paused, it stays in State::Delay with the
 * step to come in nextState, and ticks carry it over. Tests that need a special situation write
 * the public fields directly.
 */
#include <gtest/gtest.h>

#include "battle/definitions/TweakValues.h"
#include "battle/flow/GameState.h"

namespace grix {
namespace {

using State = GameState::State;

/// Walks the machine through its steps without delays, and notes each turn as it begins.
std::vector<std::string> PlayTurns(GameState& machine, int count) {
    std::vector<std::string> turns;
    machine.Start(0, machine.firstSideOfTurn);
    machine.NextState(0);
    while (static_cast<int>(turns.size()) < count) {
        // The state is read before the machine moves on from StartTurn, so each turn is noted
        // once.
        if (machine.state == State::StartTurn) {
            turns.push_back(fmt::format("{} {}", EnumName(machine.turnSide), machine.turn));
        }
        machine.NextState(0);
        machine.FixedUpdate();
    }
    return turns;
}

TEST(GameState, CountsTheTurnWhenTheStartingSidesTurnEnds) {
    const TweakValues tweaks;
    GameState playerFirst(false, false, tweaks, Side::Player);
    EXPECT_EQ(PlayTurns(playerFirst, 4), (std::vector<std::string>{"Player 0", "Enemy 1", "Player 1", "Enemy 2"}));

    GameState enemyFirst(false, false, tweaks, Side::Enemy);
    EXPECT_EQ(PlayTurns(enemyFirst, 4), (std::vector<std::string>{"Enemy 0", "Player 1", "Enemy 1", "Player 2"}));
}

TEST(GameState, AnAiEnemySpawnsAfterItsAttacksAndEndsItsTurnApart) {
    const TweakValues tweaks;
    const auto stepsOfEnemyTurn = [&](bool enemyIsPlayer) {
        GameState machine(enemyIsPlayer, false, tweaks, Side::Enemy);
        machine.Start(0, Side::Enemy);
        std::vector<State> steps;
        // The loop ends when the side changes, so the last step listed is the StartTurn of the
        // player's turn.
        do {
            machine.NextState(0);
            steps.push_back(machine.state);
        } while (machine.turnSide == Side::Enemy);
        return steps;
    };

    // An enemy run by the game spawns after DelayDown and passes through EndTurn; one played by a
    // person spawns before its input and goes from EndSubTurn2 straight to the next turn.
    EXPECT_EQ(stepsOfEnemyTurn(false),
              (std::vector<State>{State::StartTurn, State::StartTurn2, State::WaitForInput, State::Attack, State::Grow,
                                  State::DelayDown, State::Spawn, State::EndSubTurn, State::EndSubTurn2, State::EndTurn,
                                  State::StartTurn}));
    EXPECT_EQ(
        stepsOfEnemyTurn(true),
        (std::vector<State>{State::StartTurn, State::StartTurn2, State::Spawn, State::WaitForInput, State::Attack,
                            State::Grow, State::DelayDown, State::EndSubTurn, State::EndSubTurn2, State::StartTurn}));
}

TEST(GameState, ADelayHoldsTheNextStepForItsTicksAndWhilePaused) {
    const TweakValues tweaks;
    GameState machine(false, false, tweaks, Side::Player);
    machine.Set(State::Grow, 3);
    EXPECT_EQ(machine.state, State::Delay);
    EXPECT_EQ(machine.nextState, State::Grow);

    int ticks = 0;
    while (machine.state == State::Delay) {
        machine.FixedUpdate();
        ++ticks;
    }
    EXPECT_EQ(ticks, 4) << "three ticks of waiting, and the switch";
    // The ticks spent waiting are not carried into the frame count of the new step.
    EXPECT_EQ(machine.frame, 1);

    machine.SetPaused(true);
    // Grow is followed by DelayDown, but a paused machine parks it behind State::Delay. Ten ticks
    // do not release it, and the first tick after the pause does.
    machine.NextState(0);
    EXPECT_EQ(machine.state, State::Delay) << "even without a delay";
    for (int tick = 0; tick < 10; ++tick) {
        machine.FixedUpdate();
    }
    EXPECT_EQ(machine.state, State::Delay);
    machine.SetPaused(false);
    machine.FixedUpdate();
    EXPECT_EQ(machine.state, State::DelayDown);
}

TEST(GameState, AShortEnemyTurnIsStretchedToItsLeastLength) {
    TweakValues tweaks;
    tweaks.minFramesInEnemyTurn = 10;
    GameState machine(false, false, tweaks, Side::Enemy);
    machine.Start(0, Side::Enemy);
    // From StartTurn to EndSubTurn the enemy takes eight steps with one tick each. That leaves 10
    // - 8 = 2 ticks to wait, and one more makes the switch.
    while (machine.state != State::EndSubTurn) {
        machine.NextState(0);
        machine.FixedUpdate();
    }

    machine.NextState(0);
    EXPECT_EQ(machine.state, State::Delay);
    int ticks = 0;
    while (machine.state == State::Delay) {
        machine.FixedUpdate();
        ++ticks;
    }
    EXPECT_EQ(machine.state, State::EndSubTurn2);
    EXPECT_EQ(ticks, 10 - 8 + 1) << "eight ticks had passed";
}

TEST(GameState, ReviveGivesThePlayerTheTurnWithoutCountingOne) {
    const TweakValues tweaks;
    GameState machine(false, false, tweaks, Side::Player);
    // The enemy's turn 4 is set up directly, so that a change of side or of count by Revive would
    // show.
    machine.turn = 4;
    machine.turnSide = Side::Enemy;
    machine.Defeat();
    EXPECT_TRUE(machine.IsEnding());

    machine.Revive();
    EXPECT_EQ(machine.state, State::StartTurn);
    EXPECT_EQ(machine.turnSide, Side::Player);
    EXPECT_EQ(machine.turn, 4);
    EXPECT_FALSE(machine.IsEnding());
}

}  // namespace
}  // namespace grix
