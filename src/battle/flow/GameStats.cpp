/*
 * Tallies matches, discards and damage, both for the whole battle and per unit element. Damage
 * arrives through the event subscribed to in the constructor, while matches, discards and ticks
 * are reported by direct calls. The per-element records are reached through `GetUnitStats`, which
 * returns a reference, so that callers add to the stored record itself.
 */
#include "battle/flow/GameStats.h"

#include <typeinfo>

#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/matching/AttackMatchTypes.h"
#include "battle/matching/Match.h"
#include "battle/matching/MergeMatchTypes.h"
#include "battle/matching/RowMatchTypes.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/DamageProperties.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// Whether the match is of exactly that type, not of one derived from it.
template <class Type>
bool Is(const MatchType& matchType) {
    return typeid(matchType) == typeid(Type);
}

bool IsLineupElement(UnitElement element) {
    return element == UnitElement::RED || element == UnitElement::GREEN || element == UnitElement::YELLOW ||
           element == UnitElement::PURPLE;
}

}  // namespace

GameStats::GameStats(GameEvents& gameEvents) {
    gameEvents.onUnitDamaged.Subscribe(this, &GameStats::OnUnitDamaged);
    Reset();
}

void GameStats::Reset() {
    playerStats = {};
    enemyStats = {};
    numMatches = 0;
    numDiscarded = 0;
    numMoves = 0;
    numReinforcements = 0;
    numSpells = 0;
    numWalls = 0;
    numColumnMatches = 0;
    numMerges = 0;
    num2x2Matches = 0;
    num2x2Merges = 0;
    numColorBombs = 0;
    numTlMatches = 0;
    numSpamInputs = 0;
    numMoveWrongTutorials = 0;
    numInvalidDropsInTutorial = 0;
    numInvalidDropsOnFullColumn = 0;
    numCancelledMoves = 0;
    numInvalidReinforce = 0;
    red = {};
    green = {};
    yellow = {};
    purple = {};
    other = {};
}

void GameStats::RecordMatch(const Match& match, UnitElement element) {
    // A match without a type is counted nowhere, not even in `numMatches`.
    if (match.matchType == nullptr) {
        return;
    }
    const MatchType& type = *match.matchType;
    const bool wallMerge = Is<MatchTypeMergeWalls>(type);
    const bool row = Is<MatchTypeRow>(type);
    const bool column = Is<MatchTypeColumn>(type);
    // Since types are compared exactly, a match raises at most one of the counters by kind. A
    // `MatchTypeRow5` raises `numMatches` and `numColorBombs`, but not `numWalls`.
    const bool merge = Is<MatchTypeFuseColumn>(type) || Is<MatchTypeMergeColumn>(type);
    const bool big = Is<MatchType2x2>(type);
    const bool bigMerge = Is<MatchTypeFuse2X2>(type) || Is<MatchTypeMerge2X2>(type);
    const bool tl = Is<MatchTypeTL>(type);

    numMatches += wallMerge ? 0 : 1;
    numWalls += row ? 1 : 0;
    numColumnMatches += column ? 1 : 0;
    numMerges += merge ? 1 : 0;
    num2x2Matches += big ? 1 : 0;
    num2x2Merges += bigMerge ? 1 : 0;
    numColorBombs += Is<MatchTypeRow5>(type) ? 1 : 0;
    numTlMatches += tl ? 1 : 0;

    // The totals above include every element; the records below are kept for the four line-up
    // colours only.
    if (!IsLineupElement(element)) {
        return;
    }
    GameUnitStats& stats = GetUnitStats(element);
    stats.wallsCreated += row ? 1 : 0;
    // Red counts columns and TL matches here, the other colours every match but wall merges. A
    // `MatchTypeRow` in green therefore raises both `wallsCreated` and this counter, in red only
    // `wallsCreated`.
    if (element == UnitElement::RED) {
        stats.unitsMatchedColumnAndTL += column || tl ? 1 : 0;
    } else {
        stats.unitsMatchedColumnAndTL += wallMerge ? 0 : 1;
    }
    stats.unitsMerged += merge ? 1 : 0;
    stats.bigUnitsMatched += big ? 1 : 0;
    stats.bigUnitsMerged += bigMerge ? 1 : 0;
}

void GameStats::RecordDiscard(UnitElement element) {
    numDiscarded += 1;
    if (IsLineupElement(element)) {
        GetUnitStats(element).unitsDiscarded += 1;
    }
}

void GameStats::OnUnitDamaged(Unit& unit, const AttackResult& attackResult, const DamageProperties& damageProperties) {
    // Damage to a player's unit is booked under the element of the unit hit, damage to an enemy
    // under the element of its source. Absorbed damage counts only as dealt: 10 damage, 5 blocked
    // and 3 absorbed make 15 taken or 18 dealt.
    if (unit.GetSide() == Side::Player) {
        GetUnitStats(unit.GetElement()).damageTaken += attackResult.damage + attackResult.blockedDamage;
    } else {
        GetUnitStats(damageProperties.source.unitElement).damageDealt +=
            attackResult.damage + attackResult.blockedDamage + attackResult.absorbedDamage;
    }
}

GameUnitStats& GameStats::GetUnitStats(UnitElement element) {
    return ByUnitElement(element, red, green, yellow, purple, other);
}

void GameStats::FixedUpdate(Side turnSide) {
    if (turnSide == Side::Player) {
        // Player ticks keep this at zero, so each enemy turn starts afresh; 90 enemy ticks make
        // about 1.5 seconds.
        secondsSpentInCurrentEnemyTurn = 0;
    } else {
        // The length of a logic tick: the rules never read a clock.
        secondsSpentInCurrentEnemyTurn += 1.0f / 60.0f;
    }
}

}  // namespace grix
