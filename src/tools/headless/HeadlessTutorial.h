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
    /// The level tutorial that the battle would show on screen, or null: none for the intro's battle, a treasure hunt,
    /// a level without one or one that the record has completed.
    static const Tutorial* Choose(const GameRoundValues& roundValues, const UserProgressionData* userProgressionData,
                                  const Settings& settings);
    /// The battle under the given level tutorial, or null for none or one that is not active on this level.
    static std::unique_ptr<HeadlessTutorial> ForLevel(const Tutorial* level, GameLogic& gameLogic,
                                                      const GameRoundValues& roundValues,
                                                      const TweakValues& tweakValues, const Settings& settings);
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

    /// The ticks that a due move whose cells no part shows is waited for before it is forgotten: without views, no
    /// move hint searches the board for it.
    static constexpr int kUnshownMoveTicks = 120;

private:
    /// The move due now, or none.
    const ForcedMove* DueMove() const;
    /// Forgets a due move that the board does not offer: a reinforcement with none left, or a move whose cells no part
    /// has shown for `kUnshownMoveTicks`.
    void ForgetUnshownMove();

    GameLogic& gameLogic;
    std::unique_ptr<GameViewSetup> viewSetup;
    std::unique_ptr<TutorialManager> manager;
    const ForcedMove* waitedFor = nullptr;
    int waitedTicks = 0;
};

}  // namespace grix
