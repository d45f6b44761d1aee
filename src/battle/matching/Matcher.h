#pragma once

#include "battle/matching/MatchFinder.h"

namespace grix {

class GameStats;
struct BattleUnlocks;
struct UnitType;

/// The match rules of one battle: the match types that it has unlocked, in their order of priority, and the step that
/// applies them to a board. Owned by `GameLogic`.
class Matcher {
public:
    Matcher(const UnitType* matchFiveUnit, const BattleUnlocks& battleUnlocks, bool newSunBurst);

    MatchFinder& GetFinder() { return finder; }

    /// Searches around the board's latest action, or all of it when there was none, and applies what it finds.
    MatchResult TryMatch(Board& board, GameStats& gameStats);

    bool WillMatchAfterMove(const Board& board, Vector2i from, Vector2i to);
    bool WillMatchAfterMove(MatchGrid& matchGrid, Vector2i from, Vector2i to);
    bool WillMatchAfterDelete(MatchGrid& matchGrid, Vector2i deleted);

private:
    MatchFinder finder;
};

}  // namespace grix
