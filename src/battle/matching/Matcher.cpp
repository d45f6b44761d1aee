/*
 * Registers the match types that a battle has unlocked and applies what the finder reports to a
 * board. Each search is resolved in two passes over one list: every match is highlighted and run
 * through its type's `OnMatch`, and only then does the list go through `OnMatchSecondPass`. The
 * predictions are handed straight to the same finder, so they follow the same unlocks.
 */
#include "battle/matching/Matcher.h"

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameStats.h"
#include "battle/flow/ViewEvents.h"
#include "battle/matching/AttackMatchTypes.h"
#include "battle/matching/MergeMatchTypes.h"
#include "battle/matching/RowMatchTypes.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

void Highlight(const Match& match, UnitElement element, Side side) {
    const auto tiles = TileHighlightConfig::MakeList(match.coordsInvolved, match.matchType->kind == MatchKind::Fuse2X2);
    int unusedId = 0;
    ViewEvents::AddTileHighlight(element, tiles, side, false, unusedId);
}

}  // namespace

Matcher::Matcher(const UnitType* matchFiveUnit, const BattleUnlocks& battleUnlocks, bool newSunBurst) {
    // Five in a row also meets the rule for three, so this type must come before `MatchTypeRow`.
    // Without the unlock, such a row just becomes walls.
    if (battleUnlocks.colorBomb) {
        finder.AddMatchType<MatchTypeRow5>(matchFiveUnit, newSunBurst);
    }
    finder.AddMatchType<MatchTypeMerge2X2>();
    finder.AddMatchType<MatchTypeFuse2X2>();
    finder.AddMatchType<MatchTypeMergeWalls>();
    finder.AddMatchType<MatchTypeMergeColumn>();
    if (battleUnlocks.large) {
        finder.AddMatchType<MatchType2x2>();
    }
    if (battleUnlocks.TL) {
        finder.AddMatchType<MatchTypeTL>();
    }
    finder.AddMatchType<MatchTypeFuseColumn>();
    finder.AddMatchType<MatchTypeColumn>();
    if (battleUnlocks.wall) {
        finder.AddMatchType<MatchTypeRow>();
    }
}

MatchResult Matcher::TryMatch(Board& board, GameStats& gameStats) {
    // A copy, since whoever hears of a match may ask the finder something.
    const std::vector<Match> matches = finder.FindMatches(board.unitGrid, board.GetLatestActionColumn());
    // Reset only after the search has read it, so that a follow-up search without a new action
    // covers the whole board.
    board.ResetLatestActionColumn();

    MatchResult result{.didMatch = !matches.empty()};
    for (const Match& match : matches) {
        // Read before `OnMatch`, which may merge this unit away.
        const UnitElement element = Required(board.GetUnit(match.coordsInvolved.front())).GetElement();
        Highlight(match, element, board.side);
        if (board.side == Side::Player) {
            gameStats.RecordMatch(match, element);
        }
        // One column match and one wall merge give `didMatch` and a `manaMatches` of 1.
        if (match.matchType->kind != MatchKind::MergeWalls) {
            ++result.manaMatches;
        }
        match.matchType->OnMatch(match, board);
    }

    // Waits for all the first passes, so that a unit spawned here finds its cell on the settled
    // board.
    for (const Match& match : matches) {
        match.matchType->OnMatchSecondPass(match, board);
    }
    return result;
}

bool Matcher::WillMatchAfterMove(const Board& board, Vector2i from, Vector2i to) {
    return finder.WillMatchAfterMove(board.unitGrid, from, to);
}

bool Matcher::WillMatchAfterMove(MatchGrid& matchGrid, Vector2i from, Vector2i to) {
    return finder.WillMatchAfterMove(matchGrid, from, to);
}

bool Matcher::WillMatchAfterDelete(MatchGrid& matchGrid, Vector2i deleted) {
    return finder.WillMatchAfterDelete(matchGrid, deleted);
}

}  // namespace grix
