/*
 * Searches one side's grid for the best short sequence of actions. TakePosition copies what is
 * needed from the live boards; CalculateBestMoveSet first considers a spell and otherwise tries
 * moves, a reinforcement and withdrawals on work grids. Each tried action is played out by Resolve
 * until no match remains, an action that improves something may be followed by a second one, and
 * PickBest keeps the better set. The base grid, the finders, the levels and the random source are
 * members that each search reuses, so one generator can run only one search at a time.
 */
#include "battle/ai/ScoredMoveSetGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/matching/AttackMatchTypes.h"
#include "battle/matching/MergeMatchTypes.h"
#include "battle/matching/PrepMatchTypes.h"
#include "battle/matching/RowMatchTypes.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

namespace {

// RefusedSpells::slots and AiSearchPosition::canCast hold two entries each, and this bound guards
// the indexing into them, so the three must change together.
constexpr int kSpellSlots = 2;
constexpr int kLowHealthPercent = 20;
constexpr int kSpellRollPercent = 90;
constexpr int kSpellRollPass = 20;

bool IsTreasureCaves(const GameLogic& gameLogic) {
    return gameLogic.battleConfig && gameLogic.battleConfig->gameMode == GameMode::DwarvenDwellings;
}

/// 32-bit float to int, truncated toward zero; out of range it gives the smallest int, as the designed tables expect.
int TruncateScore(float value) {
    // The bound 2147483648 is a power of two and so exact as a float, while the largest int is
    // not. Casting a NaN or a value outside the int range is undefined in C++, hence the test
    // before the cast. 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value) || value >= 2147483648.0F || value < -2147483648.0F) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

void RefusedSpells::Refuse(int slot, int currentTurn) {
    if (slot < 0 || slot >= kSpellSlots) {
        return;
    }
    if (turn != currentTurn) {
        slots = {};
        turn = currentTurn;
    }
    slots[static_cast<size_t>(slot)] = true;
}

bool RefusedSpells::IsRefused(int slot, int currentTurn) const {
    return turn == currentTurn && slot >= 0 && slot < kSpellSlots && slots[static_cast<size_t>(slot)];
}

ScoredMoveSetGenerator::ScoredMoveSetGenerator(const AiConfig* aiConfig, Board& board, GameLogic& gameLogic,
                                               bool onlyColumns, bool allowReinforce, bool disableWalls,
                                               bool useUnitScoreOverrides, int seed, bool introHint)
    : board(board),
      enemyBoard(gameLogic.GetBoard(board.side == Side::Player ? Side::Enemy : Side::Player)),
      gameLogic(gameLogic),
      scores(aiConfig, IsTreasureCaves(gameLogic)),
      allowReinforce(allowReinforce),
      matchGridBase(board.unitGrid),
      random(seed) {
    if (gameLogic.battleConfig) {
        const BattleConfig& config = *gameLogic.battleConfig;
        const auto& lineup = board.side == Side::Player ? config.playerUnitTypes : config.opponentUnitTypes;
        for (const UnitTypeConfig* type : lineup) {
            if (type == nullptr) {
                continue;
            }
            const bool always = type->visuals != nullptr && type->visuals->alwaysUseAiScores;
            if (useUnitScoreOverrides || always) {
                scores.AddElementScores(type->element, type->aiScores);
            }
        }
    }

    // Only the kinds of match that the battle's matcher makes: a shape of a locked kind stands on the board, and a
    // search that resolved it would plan its moves on a grid that the board never shows.
    const BattleUnlocks unlocked = gameLogic.battleConfig ? gameLogic.battleConfig->battleUnlocks : BattleUnlocks{};

    // The order is the priority: earlier types claim their cells first.
    if (!onlyColumns && !introHint) {
        if (unlocked.colorBomb) {
            finder.AddMatchType<MatchTypeRow5>(nullptr, gameLogic.gameConfig.sunBurstUpdateEnabled);
        }
        finder.AddMatchType<MatchTypeMerge2X2>();
        finder.AddMatchType<MatchTypeFuse2X2>();
        finder.AddMatchType<MatchTypeMergeWalls>();
        finder.AddMatchType<MatchTypeMergeColumn>();
        if (unlocked.TL) {
            finder.AddMatchType<MatchTypeTL>();
        }
        if (unlocked.large) {
            finder.AddMatchType<MatchType2x2>();
        }
        finder.AddMatchType<MatchTypeFuseColumn>();
        prepFinder.AddMatchType<MatchTypePrepFuse2x2>();
        prepFinder.AddMatchType<MatchTypePrepFuseColumn>();
        prepFinder.AddMatchType<MatchTypePrep2x2>();
        prepFinder.AddMatchType<MatchTypePrepColumn>();
        unmatchedFinder.AddMatchType<MatchTypeBaseAdjacentToMatchedOfSameElement>();
    } else if (introHint) {
        // The hint of a player who has the sunburst shows its row of five, as the sunburst's practice teaches it.
        if (unlocked.colorBomb) {
            finder.AddMatchType<MatchTypeRow5>(nullptr, gameLogic.gameConfig.sunBurstUpdateEnabled);
        }
        prepFinder.AddMatchType<MatchTypePrepFuseColumn>();
        prepFinder.AddMatchType<MatchTypePrepColumn>();
    }
    finder.AddMatchType<MatchTypeColumn>();
    if (!onlyColumns && !disableWalls && unlocked.wall) {
        finder.AddMatchType<MatchTypeRow>();
    }
}

AiSearchPosition ScoredMoveSetGenerator::TakePosition(const RefusedSpells& refusedSpells) const {
    AiSearchPosition position(board.unitGrid);
    position.reinforcements = gameLogic.battleConfig ? gameLogic.GetNumberOfReinforcements(board.side) : 0;

    const Vector2i enemySize = enemyBoard.size();
    // -1 marks a column where nothing charges. The scan starts at y = 0 and stops at the first
    // charging unit, so another one behind it does not count. std::max keeps a negative width from
    // turning into a huge size.
    position.enemyColumnAttackDelays.assign(static_cast<size_t>(std::max(0, enemySize.x)), -1);
    for (int x = 0; x < enemySize.x; ++x) {
        for (int y = 0; y < enemySize.y; ++y) {
            const Unit* unit = enemyBoard.GetUnit(x, y);
            if (unit != nullptr && unit->IsChargingAttack()) {
                position.enemyColumnAttackDelays[static_cast<size_t>(x)] = unit->GetAttackDelay();
                break;
            }
        }
    }

    position.spellsPossible = gameLogic.battleConfig != nullptr && gameLogic.IsGameRunning();
    if (!position.spellsPossible) {
        return position;
    }
    const int turn = gameLogic.GetTurn();
    for (int slot = 0; slot < kSpellSlots; ++slot) {
        position.canCast[static_cast<size_t>(slot)] =
            gameLogic.CanCastSpell(slot, false) && !refusedSpells.IsRefused(slot, turn);
    }
    // Mana and health come from the board of the side on turn, which need not be the board that
    // this generator searches.
    const Board& turnBoard = gameLogic.GetBoard(gameLogic.GetTurnSide());
    position.mana = turnBoard.GetMana();
    position.maxMana = turnBoard.GetMaxMana();
    position.hp = turnBoard.GetHp();
    position.shield = turnBoard.GetShield();
    position.maxHp = turnBoard.GetMaxHp();
    position.treasureCaves = IsTreasureCaves(gameLogic);
    position.turnsLeft = gameLogic.GetNumTurnsLeft();
    position.enemyHasSunSpearTarget = std::ranges::any_of(enemyBoard.unitGrid.GetAllUnits(), [](const Unit* unit) {
        return unit->IsChargingAttack() && !unit->IsEthereal();
    });
    return position;
}

std::optional<ScoredMoveSet> ScoredMoveSetGenerator::CalculateBestMoveSet(int maxMoves, int loadDivider,
                                                                          int loadIndex) {
    const AiSearchPosition position = TakePosition();
    return CalculateBestMoveSet(position, maxMoves, loadDivider, loadIndex);
}

std::optional<ScoredMoveSet> ScoredMoveSetGenerator::CalculateBestMoveSet(const AiSearchPosition& position,
                                                                          int maxMoves, int loadDivider,
                                                                          int loadIndex) {
    matchGridBase.Refresh(position.grid);
    if (std::optional<ScoredMoveSet> spell = TrySpell(position, loadDivider)) {
        return spell;
    }

    // Also applies whatever matches stand on the grid already.
    const Resolved standing = Resolve(matchGridBase, MatchFinder::kWholeGrid, position);
    // The base holds the points of standing matches but no moves. Every candidate starts from it,
    // so these points are common to the sets built below and do not alter their ranking.
    const ScoredMoveSet base{
        .score = standing.score, .prepScore = standing.prepScore, .unmatchedScore = standing.unmatchedScore};
    // ScoreAndLookAhead goes further only below depth 1, so starting at 1 tries a single action.
    // With maxMoves of 2 the search starts at 0 and tries two; a value of 3 goes no deeper.
    const int depth = maxMoves < 2 ? 1 : 0;
    return ScoreActionsRecursive(matchGridBase, base, depth, maxMoves, loadDivider, loadIndex, position);
}

std::optional<ScoredMoveSet> ScoredMoveSetGenerator::TrySpell(const AiSearchPosition& position, int loadDivider) {
    if (!position.spellsPossible) {
        return std::nullopt;
    }

    int slot = 0;
    // The lower bound keeps -1, a battle without a turn limit, from counting as the end. In the
    // last turns, as in treasure caves, slot 0 is taken without a roll.
    const bool lastTurns = position.turnsLeft >= 0 && position.turnsLeft <= 1;
    if (!position.treasureCaves && !lastTurns) {
        // Integer division rounds down: 150 hp plus 59 shield of 1000 gives 20 and still counts as
        // low. A maxHp of 0 skips the division and counts as low too.
        const int healthPercent = position.maxHp == 0 ? 0 : (position.hp + position.shield) * 100 / position.maxHp;
        if (healthPercent <= kLowHealthPercent && position.canCast[1]) {
            slot = 1;
        } else if (position.mana >= position.maxMana - 1) {
            slot = position.enemyHasSunSpearTarget ? 0 : 1;
        } else {
            // With many slices each one rarely passes, so that the chance of a spell from any of them stays the same.
            const int bound = (loadDivider * kSpellRollPercent / 100) * 100;
            // Draws up to 20 pass. With ten slices the bound is 10 * 90 / 100 = 9, times 100 =
            // 900, so a slice passes about 21 times in 900.
            if (random.Next(bound) > kSpellRollPass) {
                return std::nullopt;
            }
            if (position.canCast[1]) {
                slot = random.Next(2);
            }
        }
    }

    // The chosen slot is final: if it cannot be cast, the other one is not tried and the search
    // goes on to the moves.
    if (!position.canCast[static_cast<size_t>(slot)]) {
        return std::nullopt;
    }
    return ScoredMoveSet{.moves = {PossibleMove::MakeSpell(slot)}, .score = kSpellScore};
}

// Plays the grid out in place, so the caller must pass one that it can afford to lose. Match
// points add up over the whole chain, while preparation and unmatched points come from the settled
// grid alone.
ScoredMoveSetGenerator::Resolved ScoredMoveSetGenerator::Resolve(MatchGrid& grid, int actionColumn,
                                                                 const AiSearchPosition& position) {
    Resolved resolved;

    if (actionColumn >= 0) {
        // A movable top unit without an element counts as a sunburst set off on the unit beneath
        // it, unless that is a wall or the top unit stands at y = 0. Five units of the lower one's
        // element at 30 points each add 150. Only points are added here; the grid stays as it is.
        const std::optional<Vector2i> top = grid.GetLastMovableUnitInColumn(actionColumn);
        if (top && grid.GetUnit(*top).element == UnitElement::NONE && top->y > 0) {
            const MatchUnit& below = grid.GetUnit(top->x, top->y - 1);
            if (below.form != UnitForm::Wall) {
                resolved.score += grid.GetNumUnitsOfElement(below.element) *
                                  scores.GetScore(AiScoreReason::ActivateSunBurstPerUnit, below.element);
            }
        }
    }

    int column = actionColumn;
    // Candidates are tried on a grid whose standing matches are already resolved, so the first
    // pass looks only at the action's column. QuickMatch and Sort can change other columns, so
    // later passes take the whole grid.
    while (true) {
        const std::vector<Match>& matches = finder.FindMatches(grid, column);
        if (matches.empty()) {
            break;
        }
        // Every match of a pass is scored before the first is applied, because scoring reads the
        // grid that QuickMatch changes.
        for (const Match& match : matches) {
            resolved.score += scores.GetMatchScore(match, position.enemyColumnAttackDelays, grid);
        }
        for (const Match& match : matches) {
            match.matchType->QuickMatch(match, grid);
        }
        grid.Sort();
        column = MatchFinder::kWholeGrid;
    }

    for (const Match& match : prepFinder.FindMatches(grid, MatchFinder::kWholeGrid)) {
        resolved.prepScore += scores.GetMatchScore(match, position.enemyColumnAttackDelays, grid);
    }
    for (const Match& match : unmatchedFinder.FindMatches(grid, MatchFinder::kWholeGrid)) {
        resolved.unmatchedScore += scores.GetMatchScore(match, position.enemyColumnAttackDelays, grid);
    }
    return resolved;
}

// Levels are made on first use and kept for later searches. They sit behind unique_ptr because a
// deeper call may grow the vector while its caller still holds a reference to its own Level, whose
// work grid is the deeper call's base.
ScoredMoveSetGenerator::Level& ScoredMoveSetGenerator::GetLevel(int depth, const MatchGrid& baseGrid) {
    while (static_cast<int>(levels.size()) <= depth) {
        levels.push_back(std::make_unique<Level>(baseGrid));
    }
    return *levels[static_cast<size_t>(depth)];
}

std::optional<ScoredMoveSet> ScoredMoveSetGenerator::ScoreActionsRecursive(const MatchGrid& baseGrid,
                                                                           const ScoredMoveSet& baseMoveset, int depth,
                                                                           int movesLeftInTurn, int loadDivider,
                                                                           int loadIndex,
                                                                           const AiSearchPosition& position) {
    Level& level = GetLevel(depth, baseGrid);
    level.work.Refresh(baseGrid);
    level.pickups.clear();
    level.drops.clear();
    level.work.GetAllPossibleMoves(level.pickups, level.drops);
    const std::vector<Vector2i> deletables = level.work.GetDeletables();

    const int movePairs = static_cast<int>(level.pickups.size() * level.drops.size());
    SliceRange range;
    // Candidates are numbered from 1: the pairs, one reinforcement, then the withdrawals. With 12
    // pairs, 5 deletables and 4 slices the total is 18 and each slice gets 4, so the first covers
    // 1 to 4 and the last, with the remainder of 2, covers 13 to 18.
    if (loadDivider >= 2) {
        const int total = movePairs + 1 + static_cast<int>(deletables.size());
        const int per = std::max(1, total / loadDivider);
        range = {.first = loadIndex * per + 1, .last = loadIndex * per + per, .sliced = true};
        if (loadIndex == loadDivider - 1) {
            range.last += total % loadDivider;
        }
    }

    std::optional<ScoredMoveSet> best;
    int number = 0;
    // The lists are the level's own, and a deeper level has its own: they stay put while the loop recurses.
    for (const Vector2i pickup : level.pickups) {
        for (const Vector2i drop : level.drops) {
            // Pairs skipped below still use up a number, so that slices working on the same
            // position agree on the numbering.
            ++number;
            if (range.sliced && number > range.last) {
                return best;
            }
            if (!range.Contains(number) || pickup.x == drop.x || !level.work.CanMove(pickup, drop)) {
                continue;
            }
            level.work.Refresh(baseGrid);
            level.work.Swap(pickup, drop);
            best = PickBest(best, ScoreAndLookAhead(level, baseMoveset, PossibleMove::MakeMove(pickup, drop), drop.x,
                                                    depth, movesLeftInTurn, position));
        }
    }
    if (range.sliced && range.last <= movePairs) {
        return best;
    }

    // The reinforcement uses its number even when it is not scored, which keeps the withdrawals on
    // the numbers that the total was computed with.
    ++number;
    if (position.reinforcements > 0 && allowReinforce) {
        best = PickBest(best, ScoreReinforcement(level, baseGrid, baseMoveset, movesLeftInTurn, position));
    }

    if (allowDelete || !best) {
        for (const Vector2i cell : deletables) {
            ++number;
            if (!range.Contains(number)) {
                continue;
            }
            level.work.Refresh(baseGrid);
            level.work.Remove(cell);
            level.work.Sort();
            best = PickBest(best, ScoreAndLookAhead(level, baseMoveset, PossibleMove::MakeDelete(cell), cell.x, depth,
                                                    movesLeftInTurn, position));
        }
    }
    return best;
}

ScoredMoveSet ScoredMoveSetGenerator::ScoreAndLookAhead(Level& level, const ScoredMoveSet& baseMoveset,
                                                        const PossibleMove& move, int actionColumn, int depth,
                                                        int movesLeftInTurn, const AiSearchPosition& position) {
    const Resolved resolved = Resolve(level.work, actionColumn, position);
    // Match points accumulate over the sequence, but the other two describe the grid after the
    // latest action and replace the earlier values. A base of 100, a move worth 50 and a next one
    // worth 30 give 180, with the preparation points of the final grid only.
    ScoredMoveSet set = baseMoveset;
    set.score += resolved.score;
    set.prepScore = resolved.prepScore;
    set.unmatchedScore = resolved.unmatchedScore;
    set.moves.push_back(move);

    if (depth < 1 && !ShouldPrune(set, baseMoveset, level.work)) {
        std::optional<ScoredMoveSet> sub =
            ScoreActionsRecursive(level.work, set, depth + 1, movesLeftInTurn - 1, 0, 0, position);
        // The shorter set always takes part, so the result has a value. The longer sequence needs
        // a higher total to win, since PickBest prefers fewer moves when totals are equal.
        return *PickBest(sub, set);
    }
    return set;
}

std::optional<ScoredMoveSet> ScoredMoveSetGenerator::ScoreReinforcement(Level& level, const MatchGrid& baseGrid,
                                                                        const ScoredMoveSet& baseMoveset,
                                                                        int movesLeftInTurn,
                                                                        const AiSearchPosition& position) {
    level.work.Refresh(baseGrid);
    const Resolved resolved = Resolve(level.work, MatchFinder::kWholeGrid, position);

    bool sunBurstReady = false;
    // A sunburst on top of a column adds value only if an action is left after the reinforcement
    // to use it.
    if (movesLeftInTurn >= 2) {
        for (int x = 0; x < level.work.size().x && !sunBurstReady; ++x) {
            const std::optional<Vector2i> top = level.work.GetLastMovableUnitInColumn(x);
            sunBurstReady = top && level.work.GetUnit(*top).element == UnitElement::NONE;
        }
    }

    const auto score = [&](AiScoreReason reason) {
        return static_cast<float>(scores.GetScore(reason, UnitElement::NONE));
    };
    // With 40 preparation points at 50 percent, a reinforcement score of 30 and no sunburst, one
    // unit is worth 20 + 15 = 35, and four units 140.
    const float perUnit =
        static_cast<float>(resolved.prepScore) * score(AiScoreReason::ReinforceWithPreparedPercent) / 100.0F +
        score(AiScoreReason::Reinforce) * 0.5F + (sunBurstReady ? score(AiScoreReason::ReinforceWithSunBurst) : 0.0F);
    const float value = perUnit * static_cast<float>(position.reinforcements);

    ScoredMoveSet set = baseMoveset;
    set.score += TruncateScore(value);
    set.prepScore = 0;
    set.moves.push_back(PossibleMove::MakeReinforce());
    return set;
}

// Stops the look-ahead after an action that raised none of the three scores. A withdrawal whose
// cell stays empty is the exception, since it leaves room for a next action even without points.
// The action must already be in the set, as back() needs an element.
bool ScoredMoveSetGenerator::ShouldPrune(const ScoredMoveSet& moveset, const ScoredMoveSet& baseMoveset,
                                         const MatchGrid& grid) {
    if (moveset.score > baseMoveset.score || moveset.prepScore > baseMoveset.prepScore ||
        moveset.unmatchedScore > baseMoveset.unmatchedScore) {
        return false;
    }
    const PossibleMove& last = moveset.moves.back();
    if (last.delete_ && !grid.GetUnit(last.pos).occupied) {
        return false;
    }
    return true;
}

std::optional<ScoredMoveSet> ScoredMoveSetGenerator::PickBest(const std::optional<ScoredMoveSet>& a,
                                                              const std::optional<ScoredMoveSet>& b,
                                                              IntBasedMersenneTwister* random) {
    if (!a) {
        return b;
    }
    if (!b) {
        return a;
    }
    // Preparation points are not in the total; they decide only between sets of equal total and
    // length. A single move with 90 match and 10 unmatched points beats two moves with 100 and 0.
    const int totalA = a->score + a->unmatchedScore;
    const int totalB = b->score + b->unmatchedScore;
    if (totalA != totalB) {
        return totalA > totalB ? a : b;
    }
    if (a->moves.size() != b->moves.size()) {
        return a->moves.size() < b->moves.size() ? a : b;
    }
    if (a->prepScore != b->prepScore) {
        return a->prepScore > b->prepScore ? a : b;
    }
    if (random == nullptr) {
        return a;
    }
    return random->NextNonNegative() % 2 == 1 ? a : b;
}

}  // namespace grix
