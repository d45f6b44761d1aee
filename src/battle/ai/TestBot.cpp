/*
 * Plays a simple, partly random game: it prefers a move that makes a match, then a withdrawal that
 * makes one, then reinforcements or a random move. Each StepCalculate gathers the options from the
 * live board and decides on one action in the same call. A move takes two calls, a Select and then
 * a Drop, and is remembered between them so that the second call does not choose afresh.
 */
#include "battle/ai/TestBot.h"

#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"
#include "battle/matching/MatchGrid.h"
#include "battle/matching/Matcher.h"
#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"
#include "core/math/GlobalRandom.h"

namespace grix {

namespace {

constexpr int kReinforceWhenMoreThan = 2;

int RandomIndex(size_t count) {
    return GlobalRandom::Next(0, static_cast<int>(count));
}

}  // namespace

TestBot::TestBot(Board& board, Matcher& matcher, GameLogic& gameLogic)
    : board(board), matchGrid(std::make_unique<MatchGrid>(board.unitGrid)), matcher(matcher), gameLogic(gameLogic) {}

TestBot::~TestBot() = default;

bool TestBot::StepCalculate() {
    FindPossibleMoves();
    action = DecideAction();
    return true;
}

GameAction TestBot::Act(GameActionType type, Vector2i target, int value) const {
    return GameAction(board.side, type, target, value, UnitElement::NONE);
}

void TestBot::FindPossibleMoves() {
    std::vector<Unit*> candidates;
    for (int x = 0; x < board.size().x; ++x) {
        Unit* unit = board.GetLastUnitInColumn(x, false);
        if (unit != nullptr && unit->IsSelectable()) {
            candidates.push_back(unit);
        }
    }

    possibleMoves.clear();
    matchingMoves.clear();
    matchGrid->Refresh(board.unitGrid);

    // Units are tried in random order until one has a matching move. The list of possible moves is
    // therefore complete only when no match turned up, which is the one case where DecideAction
    // draws from it.
    while (!candidates.empty() && matchingMoves.empty()) {
        const auto picked = candidates.begin() + RandomIndex(candidates.size());
        Unit* unit = *picked;
        candidates.erase(picked);
        const Vector2i from = unit->GetPosition();
        for (int x = 0; x < board.size().x; ++x) {
            if (x == from.x) {
                continue;
            }
            const std::optional<Vector2i> slot = board.GetFirstEmptySlotInColumnThatCanFitUnit(x, unit, false);
            if (!slot) {
                continue;
            }
            possibleMoves.push_back({unit, *slot});
            if (matcher.WillMatchAfterMove(*matchGrid, from, *slot)) {
                matchingMoves.push_back({unit, *slot});
                break;
            }
        }
    }

    if (!matchingMoves.empty()) {
        return;
    }
    // Reached only without a matching move. The early return above can leave old withdrawals in
    // the list, but DecideAction reads them only when there is no matching move, and then they
    // have been rebuilt here.
    matchingDeletes.clear();
    std::vector<Unit*> units = board.unitGrid.GetAllUnitsSnapshot();
    while (!units.empty()) {
        const auto picked = units.begin() + RandomIndex(units.size());
        Unit* unit = *picked;
        units.erase(picked);
        if (matcher.WillMatchAfterDelete(*matchGrid, unit->GetPosition()) && unit->CanBeDeleted()) {
            matchingDeletes.push_back(unit);
            break;
        }
        // Brings the grid back to the board's state, so that the next unit is tested on the board
        // as it stands.
        matchGrid->Refresh(board.unitGrid);
    }
}

std::optional<GameAction> TestBot::DecideAction() {
    // Without any match, three or more reinforcements are called at once. With one or two, a
    // random move goes first, and they are called only if no move exists.
    if (!currentMove) {
        if (!matchingMoves.empty()) {
            currentMove = matchingMoves.front();
        } else if (!matchingDeletes.empty()) {
            const Unit& unit = *matchingDeletes.front();
            return Act(GameActionType::Delete, unit.GetPosition(), unit.id);
        } else if (gameLogic.GetNumberOfReinforcements(board.side) > kReinforceWhenMoreThan) {
            return Act(GameActionType::Reinforce, {0, 0}, 0);
        } else if (!possibleMoves.empty()) {
            currentMove = possibleMoves[static_cast<size_t>(RandomIndex(possibleMoves.size()))];
        } else if (gameLogic.GetNumberOfReinforcements(board.side) <= 0) {
            // A full board without a move: a creature sent away makes room for the reinforcements, as a player
            // does.
            for (const Unit* unit : board.unitGrid.GetAllUnitsSnapshot()) {
                if (unit->CanBeDeleted()) {
                    return Act(GameActionType::Delete, unit->GetPosition(), unit->id);
                }
            }
            GrixLogger::LogError("WHAT, no possible moves? BOT FAILING, ARRGHT VRRSZPLSRRSZZZzzzt..!");
            return std::nullopt;
        } else {
            return Act(GameActionType::Reinforce, {0, 0}, 0);
        }
    }

    if (!didPickup) {
        didPickup = true;
        return Act(GameActionType::Select, currentMove->unit->GetPosition(), currentMove->unit->id);
    }
    // The target was fixed before the Select. It is copied first because the reset destroys the
    // move; clearing both fields lets the next call choose a new one.
    const Vector2i target = currentMove->target;
    didPickup = false;
    currentMove.reset();
    return Act(GameActionType::Drop, target, 0);
}

}  // namespace grix
