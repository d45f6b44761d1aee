/*
 * Runs a level's tutorial in a battle without views and tells the player's bot which action it
 * asks for. While the object lives, its TutorialManager validates the battle's actions.
 * FixedUpdate moves the tutorial on by one tick, closes what can be closed and gives up on moves
 * that cannot be made. DueMove matches the battle's turn and move count to the forced moves, and
 * the other queries build on it. The GameLogic must outlive the object, since the destructor still
 * calls it.
 */
#include "tools/headless/HeadlessTutorial.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/tutorials/ForcedMove.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/units/Unit.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/battle/tutorial/TutorialModalState.h"
#include "presentation/battle/tutorial/TutorialState.h"
#include "settings/Settings.h"

namespace grix {

const Tutorial* HeadlessTutorial::Choose(const GameRoundValues& roundValues,
                                         const UserProgressionData* userProgressionData, const Settings& settings) {
    // The intro's battle plays its own sequence, as on screen.
    if (roundValues.battleConfig && roundValues.battleConfig->isIntro) {
        return nullptr;
    }
    return TutorialManager::ChooseLevelTutorial(roundValues, userProgressionData, settings.IsShowCompletedTutorials());
}

std::unique_ptr<HeadlessTutorial> HeadlessTutorial::ForLevel(const Tutorial* level, GameLogic& gameLogic,
                                                             const GameRoundValues& roundValues,
                                                             const TweakValues& tweakValues, const Settings& settings) {
    if (level == nullptr) {
        return nullptr;
    }
    auto tutorial = std::make_unique<HeadlessTutorial>(level, gameLogic, roundValues, tweakValues, settings);
    // The constructor has already started the level and set the validator. When the tutorial is
    // not active, the local object is destroyed on return, and its destructor takes the validator
    // off the battle again.
    if (!tutorial->Manager().IsTutorialActiveOnCurrentLevel()) {
        return nullptr;
    }
    return tutorial;
}

HeadlessTutorial::HeadlessTutorial(const Tutorial* tutorial, GameLogic& gameLogic, const GameRoundValues& roundValues,
                                   const TweakValues& tweakValues, const Settings& settings)
    : gameLogic(gameLogic), viewSetup(std::make_unique<GameViewSetup>()) {
    // Without a player record, the dynamic tutorials that a record allows stay away; the level's tutorial is the
    // one that decides which actions pass.
    manager = std::make_unique<TutorialManager>(tutorial, gameLogic, roundValues, tweakValues, *viewSetup, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, gameLogic.gameStats, nullptr,
                                                nullptr, nullptr, nullptr, settings, nullptr);
    // The level starts before the manager becomes the validator, so no action is judged by a
    // manager that has not started.
    manager->LevelStart();
    gameLogic.SetActionValidator(manager.get());
}

HeadlessTutorial::~HeadlessTutorial() {
    // The battle holds a plain pointer to the manager, so it must let go before the manager is
    // destroyed.
    gameLogic.SetActionValidator(nullptr);
    manager->Destroy();
}

void HeadlessTutorial::FixedUpdate() {
    manager->FixedUpdate();
    TutorialState* level = manager->LevelTutorial();
    if (level == nullptr) {
        return;
    }
    // A frame's work: the markers find the cells of the moves that the shown part asks for.
    level->Update();
    TutorialModalState* shown = level->ActiveModal();
    if (shown != nullptr && shown->IsOpen() && shown->IsActive() && shown->HasCloseButton()) {
        shown->Close();
    }
    // Comes last, so that a move whose cells were found in this tick's update is not counted as
    // waited for.
    ForgetUnshownMove();
}

void HeadlessTutorial::ForgetUnshownMove() {
    const ForcedMove* due = DueMove();
    // Needs a check of its own: NextForcedAction gives an action for a reinforcement without
    // asking whether one is left, so the count of ticks below might never start for it.
    if (due != nullptr && due->type == ForcedMove::Type::Reinforce && !gameLogic.CanReinforce() &&
        gameLogic.AcceptsUserInput(Side::Player, false)) {
        // No reinforcement left to call: the board does not offer the move.
        manager->LevelTutorial()->ForgetForcedMove(*due);
        waitedFor = nullptr;
        waitedTicks = 0;
        return;
    }
    // Only ticks in a row count. One tick in which the battle takes no input, or in which the
    // action is known, starts the count again from zero.
    const bool waiting = due != nullptr && gameLogic.AcceptsUserInput(Side::Player, false) && !NextForcedAction();
    if (!waiting) {
        waitedFor = nullptr;
        waitedTicks = 0;
        return;
    }
    // Another due move starts at 1. With a limit of 120, ticks 1 to 120 wait and the 121st forgets
    // the move.
    waitedTicks = due == waitedFor ? waitedTicks + 1 : 1;
    waitedFor = due;
    if (waitedTicks > kUnshownMoveTicks) {
        manager->LevelTutorial()->ForgetForcedMove(*due);
        waitedFor = nullptr;
        waitedTicks = 0;
    }
}

const ForcedMove* HeadlessTutorial::DueMove() const {
    const TutorialState* level = manager->LevelTutorial();
    if (level == nullptr || level->IsDismissed()) {
        return nullptr;
    }
    // The battle counts finished turns and moves from 0, the forced moves from 1: at turn 0 with 2
    // moves used, the one for turn 1, move 3 is due.
    const int turn = gameLogic.GetTurn() + 1;
    const int move = gameLogic.GetMovesUsedThisTurn() + 1;
    const std::vector<ForcedMove>& moves = level->ForcedMoves();
    const auto due = std::ranges::find_if(
        moves, [turn, move](const ForcedMove& forced) { return forced.turn == turn && forced.move == move; });
    // Points into the tutorial's own list, so it should not be kept and followed later.
    // `waitedFor` is only ever compared, never followed.
    return due != moves.end() ? &*due : nullptr;
}

bool HeadlessTutorial::IsDemandingMove() const {
    // Also true while NextForcedAction has nothing to give, as when input is closed or the cells
    // are not yet shown. The bot must wait then and not play a move of its own.
    return DueMove() != nullptr;
}

std::optional<GameAction> HeadlessTutorial::NextForcedAction() const {
    const ForcedMove* move = DueMove();
    if (move == nullptr || !gameLogic.AcceptsUserInput(Side::Player, false)) {
        return std::nullopt;
    }
    // A move whose cells a search finds is known once its part shows it.
    if (move->dynamic || move->superDynamicMoves > 0) {
        TutorialModalState* shown = manager->LevelTutorial()->ActiveModal();
        const std::vector<ForcedMove*>* asked = shown != nullptr ? shown->GetForcedMoves() : nullptr;
        // Compared by address: the shown part must ask for this very move, as it may be showing
        // another one.
        if (asked == nullptr || !shown->IsShowingForcedMove() || std::ranges::find(*asked, move) == asked->end()) {
            return std::nullopt;
        }
    }
    const Board& board = gameLogic.GetBoard(Side::Player);
    const Unit* unit = board.GetUnit(move->fromPosition);
    switch (move->type) {
        case ForcedMove::Type::Move: {
            // A move takes two actions, and so two calls: the first selects the unit, and once the
            // board has it selected the next one drops it on the target. If a different unit is
            // selected, the right one is selected first.
            const Unit* selected = board.selection.selectedUnit;
            if (selected != nullptr && selected->GetPosition() == move->fromPosition) {
                return GameAction(Side::Player, GameActionType::Drop, move->toPosition, 0, UnitElement::NONE);
            }
            // With the cell empty there is nothing to select. The move then counts as waiting, and
            // ForgetUnshownMove drops it in the end.
            if (unit == nullptr) {
                return std::nullopt;
            }
            return GameAction(Side::Player, GameActionType::Select, move->fromPosition, unit->id, UnitElement::NONE);
        }
        case ForcedMove::Type::Delete:
            if (unit == nullptr) {
                return std::nullopt;
            }
            return GameAction(Side::Player, GameActionType::Delete, move->fromPosition, unit->id, UnitElement::NONE);
        case ForcedMove::Type::Reinforce:
            return GameAction(Side::Player, GameActionType::Reinforce, {}, 0, UnitElement::NONE);
        case ForcedMove::Type::EndTurn:
            return GameAction(Side::Player, GameActionType::EndTurn, {}, 0, UnitElement::NONE);
        default:
            return std::nullopt;
    }
}

}  // namespace grix
