#pragma once

#include <memory>
#include <optional>

#include "battle/flow/GameAction.h"

namespace grix {

class GameLogic;
class GameViewSetup;
class Settings;
class TutorialManager;
struct ForcedMove;
struct Tutorial;
struct GameRoundValues;
struct TweakValues;
class UserProgressionData;

/// The in-battle tutorial of a battle played without views: the tutorial manager is the battle's action validator as
/// on screen, so that a battle is played and replayed under the forced moves of its level's tutorial. A part with a
/// close button is closed as soon as it shows, as a player who reads at once would; a part that asks for a move
/// closes when the move is made.
class HeadlessTutorial {
public:
    /// Null when the battle would show no level tutorial on screen: the intro's battle, a treasure hunt, a level
    /// without one or one that the record has completed.
    static std::unique_ptr<HeadlessTutorial> ForBattle(GameLogic& gameLogic, const GameRoundValues& roundValues,
                                                       const TweakValues& tweakValues,
                                                       const UserProgressionData* userProgressionData,
                                                       const Settings& settings);
    HeadlessTutorial(const Tutorial* tutorial, GameLogic& gameLogic, const GameRoundValues& roundValues,
                     const TweakValues& tweakValues, const Settings& settings);
    HeadlessTutorial(const HeadlessTutorial&) = delete;
    HeadlessTutorial& operator=(const HeadlessTutorial&) = delete;
    ~HeadlessTutorial();

    /// The tutorial's share of one logic tick, after the battle, the replay and the bots.
    void FixedUpdate();
    /// A forced move is due at the battle's turn and move, so the player's bot waits for the tutorial.
    bool IsDemandingMove() const;
    /// The next action of the move that is due, once its cells are known and the battle takes the player's input.
    std::optional<GameAction> NextForcedAction() const;

    TutorialManager& Manager() const { return *manager; }

private:
    /// The move due now, or none.
    const ForcedMove* DueMove() const;

    GameLogic& gameLogic;
    std::unique_ptr<GameViewSetup> viewSetup;
    std::unique_ptr<TutorialManager> manager;
};

}  // namespace grix
