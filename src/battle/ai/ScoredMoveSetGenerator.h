#pragma once

#include <array>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "battle/ai/AiScoresWrapper.h"
#include "battle/ai/ScoredMoveSet.h"
#include "battle/matching/MatchFinder.h"
#include "battle/matching/MatchGrid.h"
#include "core/math/IntBasedMersenneTwister.h"

namespace grix {

class Board;
class GameLogic;
class UnitGrid;

/// The spell slots that the battle refused this turn, so that the AI stops proposing them until the next one.
struct RefusedSpells {
    int turn = -1;
    std::array<bool, 2> slots{};

    void Refuse(int slot, int currentTurn);
    bool IsRefused(int slot, int currentTurn) const;
};

/// What a search reads of the battle, copied on the battle's thread. Searches on other threads read only this, never
/// the live boards, which go on changing, and may be gone, while they run.
struct AiSearchPosition {
    explicit AiSearchPosition(const UnitGrid& unitGrid) : grid(unitGrid) {}

    /// The grid of the side that the AI plays.
    MatchGrid grid;
    /// Per column of the other side: the attack delay of the first unit charging there, front first, or -1.
    std::vector<int> enemyColumnAttackDelays;
    int reinforcements = 0;

    /// The controller and its configuration exist, and the battle runs.
    bool spellsPossible = false;
    /// Whether each of the two default spells of the side on turn can be cast now.
    std::array<bool, 2> canCast{};
    int mana = 0;
    int maxMana = 0;
    int hp = 0;
    int shield = 0;
    int maxHp = 0;
    bool treasureCaves = false;
    /// -1 in a battle without a turn limit.
    int turnsLeft = -1;
    /// A unit of the other side is charging and can be hit.
    bool enemyHasSunSpearTarget = false;
};

/// The battle AI's search for one side: it tries every action open to the side on a copy of its grid, lets the matches
/// that follow resolve there, and scores them with the tuned points of each kind of match, looking at most two
/// actions ahead. One per search thread; it never changes the battle.
class ScoredMoveSetGenerator {
public:
    static constexpr int kSpellScore = 10000;

    /// Must be made on the battle's thread.
    ScoredMoveSetGenerator(const AiConfig* aiConfig, Board& board, GameLogic& gameLogic, bool onlyColumns,
                           bool allowReinforce, bool disableWalls, bool useUnitScoreOverrides, int seed,
                           bool introHint);
    ScoredMoveSetGenerator(const ScoredMoveSetGenerator&) = delete;
    ScoredMoveSetGenerator& operator=(const ScoredMoveSetGenerator&) = delete;

    /// Copies what a search needs. On the battle's thread only.
    AiSearchPosition TakePosition(const RefusedSpells& refusedSpells = {}) const;

    /// One search of the live battle, on the battle's thread. `loadDivider` is the number of slices the candidates
    /// are shared among (below 2: none), `loadIndex` this search's slice.
    std::optional<ScoredMoveSet> CalculateBestMoveSet(int maxMoves, int loadDivider, int loadIndex);
    /// The same on a copied position; safe on any thread.
    std::optional<ScoredMoveSet> CalculateBestMoveSet(const AiSearchPosition& position, int maxMoves, int loadDivider,
                                                      int loadIndex);
    std::optional<ScoredMoveSet> CalculateBestMoveSetAtOnce(int maxMoves) {
        return CalculateBestMoveSet(maxMoves, 0, 0);
    }

    void SetAllowSunBurst(bool allow) { finder.SetMatchTypeEnabled(MatchKind::Row5, allow); }

    /// The better of two sets, with this generator's draw to break a full tie.
    std::optional<ScoredMoveSet> PickBest(const std::optional<ScoredMoveSet>& a,
                                          const std::optional<ScoredMoveSet>& b) {
        return PickBest(a, b, &random);
    }
    /// Without a random source a full tie goes to `a`.
    static std::optional<ScoredMoveSet> PickBest(const std::optional<ScoredMoveSet>& a,
                                                 const std::optional<ScoredMoveSet>& b,
                                                 IntBasedMersenneTwister* random);

    const AiScoresWrapper& GetScores() const { return scores; }

private:
    /// A work grid and the candidate lists of one level of the search.
    struct Level {
        explicit Level(const MatchGrid& base) : work(base) {
            pickups.reserve(8);
            drops.reserve(8);
        }
        MatchGrid work;
        std::vector<Vector2i> pickups;
        std::vector<Vector2i> drops;
    };

    struct Resolved {
        int score = 0;
        int prepScore = 0;
        int unmatchedScore = 0;
    };

    /// Candidate numbers of a slice, both ends included.
    struct SliceRange {
        int first = 1;
        int last = 0;
        bool sliced = false;
        bool Contains(int number) const { return !sliced || (number >= first && number <= last); }
    };

    std::optional<ScoredMoveSet> TrySpell(const AiSearchPosition& position, int loadDivider);
    Resolved Resolve(MatchGrid& grid, int actionColumn, const AiSearchPosition& position);
    std::optional<ScoredMoveSet> ScoreActionsRecursive(const MatchGrid& baseGrid, const ScoredMoveSet& baseMoveset,
                                                       int depth, int movesLeftInTurn, int loadDivider, int loadIndex,
                                                       const AiSearchPosition& position);
    /// Scores the move or withdrawal that has just been tried on the level's work grid, and looks one action further.
    ScoredMoveSet ScoreAndLookAhead(Level& level, const ScoredMoveSet& baseMoveset, const PossibleMove& move,
                                    int actionColumn, int depth, int movesLeftInTurn, const AiSearchPosition& position);
    std::optional<ScoredMoveSet> ScoreReinforcement(Level& level, const MatchGrid& baseGrid,
                                                    const ScoredMoveSet& baseMoveset, int movesLeftInTurn,
                                                    const AiSearchPosition& position);
    static bool ShouldPrune(const ScoredMoveSet& moveset, const ScoredMoveSet& baseMoveset, const MatchGrid& grid);
    Level& GetLevel(int depth, const MatchGrid& baseGrid);

    Board& board;
    Board& enemyBoard;
    GameLogic& gameLogic;
    AiScoresWrapper scores;
    bool allowReinforce;
    /// Whether withdrawals compete with the other candidates; otherwise they are tried only when nothing else is.
    bool allowDelete = false;
    MatchGrid matchGridBase;
    MatchFinder finder;
    MatchFinder prepFinder;
    MatchFinder unmatchedFinder;
    IntBasedMersenneTwister random;
    std::vector<std::unique_ptr<Level>> levels;
};

}  // namespace grix
