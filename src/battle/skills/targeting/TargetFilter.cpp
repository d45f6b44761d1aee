/*
 * Works out how large a skill's area is and which cells of a board it may be aimed at. A one-shot
 * CandidateSearch first settles which cells and units belong to the caster and, for flame seekers,
 * surveys the board and picks a goal. It then scans column by column, listing either an accepted
 * cell or the anchors of areas that would cover it. Later passes only shrink that list, in a fixed
 * order: fire spread, taunt, disabled tile effects, stunned units. They read the survey and the
 * taunter flag, so these must be filled in first.
 */
#include <algorithm>

#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/definitions/skills/SkillTargeting.h"
#include "battle/skills/targeting/CellAreas.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

/// Further than any two cells are apart.
constexpr int kFarAway = 99;

// Any tile effect of type Damage counts as fire; a cell without a slot does not burn.
bool IsOnFire(const Board& board, Vector2i cell) {
    const UnitGridSlot* slot = board.unitGrid.GetSlot(cell);
    return slot != nullptr && slot->HasTileEffectOfType(TileEffectType::Damage);
}

/// What a flame-seeking skill wants to know of the board.
struct FlameSurvey {
    CellList tilesOnFire;
    CellList tilesWithMatchedUnits;
    bool attackingUnitExists = false;
};

FlameSurvey GetTilesOnFireAndTilesWithUnits(const Board& board) {
    FlameSurvey survey;
    for (const Vector2i cell : CellAreas::Of(Vector2i::Zero, board.size())) {
        if (IsOnFire(board, cell)) {
            survey.tilesOnFire.push_back(cell);
        }

        const Unit* unit = board.GetUnit(cell);
        // Only matched units that are not dying count, so attackingUnitExists stays false when the
        // sole charging unit is unmatched.
        if (unit != nullptr && !unit->IsDying() && unit->IsMatched()) {
            survey.tilesWithMatchedUnits.push_back(cell);
            survey.attackingUnitExists |= unit->IsChargingAttack();
        }
    }
    return survey;
}

/// One run of a filter over a board.
class CandidateSearch {
public:
    CandidateSearch(const TargetFilter& filter, Board& board, const CellList& previouslyTargeted,
                    const SkillProperties& properties, Vector2i size)
        : filter(filter), board(board), previouslyTargeted(previouslyTargeted), properties(properties), size(size) {}

    CellList Run() {
        FindSourceArea();
        if (filter.flameSeeking) {
            survey = GetTilesOnFireAndTilesWithUnits(board);
            seeking = ChooseWhatToSeek();
        }

        ScanBoard();
        if (IsMultiCell() && !survey.tilesOnFire.empty()) {
            KeepAreasThatSpreadFire();
        }
        // The flag is set only when a taunter's own cell was listed, so this pass cannot leave the
        // list empty. Cells listed for fire never set it, which means fire takes precedence over
        // taunt.
        if (taunterListed && filter.isDrawnToTaunt) {
            KeepTaunters();
        }
        if (!filter.canHitTileThatDisablesTileEffects) {
            DropCellsWithoutTileEffects();
        }
        if (filter.prioritizeStunned) {
            PreferStunned();
        }
        // Moves the result out of the member, so a search can be run only once.
        return std::move(filtered);
    }

private:
    enum class Seeking { Anything, Fire, Units };

    bool IsMultiCell() const { return size.x > 1 || size.y > 1; }

    /// A source on the other board has a negative row here. One in the front row has no area either.
    void FindSourceArea() {
        const Vector2i start = CoordinateConverter::GameToBoard(properties.startPosition, board);
        if (start.y >= 1) {
            sourceCells = CellAreas::Of(start, size);
        }

        sourceUnits = Map(sourceCells, [this](Vector2i cell) -> const Unit* { return board.GetUnit(cell); });
        sourceUnits.push_back(properties.source);
        // Null entries must go: Accepts looks up the unit of each cell in this list, and a null
        // would make every empty cell pass for the caster's own when canHitSelf is off.
        RemoveEmptyEntries(sourceUnits);
    }

    Seeking ChooseWhatToSeek() {
        if (survey.tilesOnFire.empty()) {
            return survey.tilesWithMatchedUnits.empty() ? Seeking::Anything : Seeking::Units;
        }
        // Only a single-cell skill with both a fire and a charging matched unit on the board gets
        // the even draw. No random number is used up in the other cases.
        if (!IsMultiCell() && survey.attackingUnitExists) {
            return board.GetGameRandom().Next(2) == 0 ? Seeking::Fire : Seeking::Units;
        }
        return Seeking::Fire;
    }

    void ScanBoard() {
        for (int x = 0; x < board.size().x; ++x) {
            for (int y = 0; y < board.size().y; ++y) {
                const Unit* unit = board.GetUnit(x, y);
                if (Accepts({x, y}, unit)) {
                    List({x, y}, unit);
                }
            }
            // Baseline cells skip Accepts and follow the rows of their column, whatever the skill
            // is seeking.
            if (filter.canHitBaseline) {
                filtered.push_back(board.GetBaselinePosition(x));
            }
        }
    }

    bool Accepts(Vector2i cell, const Unit* unit) const {
        if (filter.unique && WasTargeted(cell, unit)) {
            return false;
        }
        if (!filter.canHitSelf && (Contains(sourceCells, cell) || Contains(sourceUnits, unit))) {
            return false;
        }
        // A dying unit passes here and is treated like an empty tile, so whether its cell is
        // accepted depends on canHitEmptyTile.
        if (unit != nullptr && !filter.canHitUnit && !unit->IsDying()) {
            return false;
        }
        // With canHitEmptyTile set, AcceptsUnit is not consulted, so the wall, frozen, ethereal,
        // stun and similar conditions have no effect.
        if (!filter.canHitEmptyTile && (unit == nullptr || !AcceptsUnit(*unit))) {
            return false;
        }
        return filter.mustHitTileEffects.empty() ||
               std::ranges::any_of(filter.mustHitTileEffects, [&](TileEffectType type) {
                   return board.unitGrid.GetSlot(cell)->HasTileEffectOfType(type);
               });
    }

    bool WasTargeted(Vector2i cell, const Unit* unit) const {
        // Where empty tiles are allowed, only the cell itself counts as used. Otherwise one
        // earlier hit on any cell of a large unit rules out the whole unit.
        if (unit == nullptr || filter.canHitEmptyTile) {
            return Contains(previouslyTargeted, cell);
        }
        return unit->IsStandingOnAny(previouslyTargeted);
    }

    bool AcceptsUnit(const Unit& unit) const {
        const bool leaving = unit.IsDying() || unit.IsAttackingAndWillDieAfter() || unit.IsMerging();
        // The state is tested for presence first, because the checks below read through it as
        // well.
        if (leaving || !unit.unitState || !unit.unitState->canBeTargeted) {
            return false;
        }

        if (filter.mustHitStunnable) {
            const bool worthStunning = unit.IsStunnable() && !unit.CheckFlag(Unit::UnitFlags::MarkedForStun);
            // A taunter gets past the stun condition when the filter is drawn to taunt; otherwise
            // KeepTaunters would never see it.
            if (!worthStunning && !(filter.isDrawnToTaunt && unit.IsTaunting())) {
                return false;
            }
        }
        return (!filter.mustHitAttacking || unit.IsChargingAttack()) && (filter.canHitEthereal || !unit.IsEthereal()) &&
               (filter.canHitInvulnerable || !unit.unitState->doesNotTakeDamage) &&
               (filter.canHitWall || !unit.IsWall()) && (filter.canHitFrozen || !unit.IsFrozen());
    }

    void List(Vector2i cell, const Unit* unit) {
        if (seeking == Seeking::Fire) {
            if (IsOnFire(board, cell)) {
                // A single-cell area on a burning cell has no unburnt part, so without allowFire
                // here such a skill would find no target at all.
                AddTargetsThatCauseOverlap(cell, !IsMultiCell());
            }
            return;
        }

        if (seeking == Seeking::Units) {
            // Once a matched unit is charging, units that are not charging no longer attract the
            // skill.
            if (unit == nullptr || unit->IsDying() || (survey.attackingUnitExists && !unit->IsChargingAttack())) {
                return;
            }
            AddTargetsThatCauseOverlap(cell, true);
        }
        taunterListed |= unit != nullptr && unit->IsTaunting();
        AddUnique(filtered, cell);
    }

    /// Lists the anchors of all areas that cover `target`; without `allowFire`, those that are not all aflame already.
    void AddTargetsThatCauseOverlap(Vector2i target, bool allowFire) {
        // For a 2x2 area and target (3,2) the anchors run from (2,1) to (3,2). Anchors with a
        // negative coordinate are skipped. The anchors are not put through Accepts themselves, and
        // neighbouring targets share some, hence AddUnique.
        for (const Vector2i anchor : CellAreas::Of(target - size + 1, size)) {
            if (anchor.x >= 0 && anchor.y >= 0 && (allowFire || HasUnburntCell(anchor))) {
                AddUnique(filtered, anchor);
            }
        }
    }

    bool HasUnburntCell(Vector2i anchor) const {
        return std::ranges::any_of(CellAreas::Of(anchor, size),
                                   [this](Vector2i cell) { return board.Contains(cell) && !IsOnFire(board, cell); });
    }

    /// Keeps the areas that come closer to a matched unit than the fire has come so far.
    void KeepAreasThatSpreadFire() {
        CellList unburntUnits = survey.tilesWithMatchedUnits;
        std::erase_if(unburntUnits, [this](Vector2i cell) { return Contains(survey.tilesOnFire, cell); });
        // When every matched unit already burns there is nothing left to spread to, and all areas
        // stay.
        if (unburntUnits.empty()) {
            return;
        }

        // Say the only matched unit is at (2,4) and the only fire at (2,1), so the distance is 3.
        // A 2x2 area anchored at (2,1) reaches row 2, at distance 2, and stays; one anchored at
        // (2,0) reaches only row 1, at distance 3, and is dropped.
        const int fireDistance = GetShortestDistance(unburntUnits, survey.tilesOnFire);
        std::erase_if(filtered, [&](Vector2i anchor) {
            return GetShortestDistance(CellAreas::Of(anchor, size), survey.tilesWithMatchedUnits) >= fireDistance;
        });
    }

    static int GetShortestDistance(const CellList& first, const CellList& second) {
        int shortest = kFarAway;
        for (const Vector2i from : first) {
            for (const Vector2i to : second) {
                shortest = std::min(shortest, CellAreas::GetManhattanDistance(from, to));
            }
        }
        return shortest;
    }

    void KeepTaunters() {
        std::erase_if(filtered, [this](Vector2i cell) {
            const Unit* unit = board.GetUnit(cell);
            return unit == nullptr || !unit->IsTaunting();
        });
    }

    void DropCellsWithoutTileEffects() {
        std::erase_if(filtered,
                      [this](Vector2i cell) { return board.unitGrid.GetSlot(cell)->definition.tileEffectsDisabled; });
    }

    void PreferStunned() {
        const auto isStunned = [this](Vector2i cell) {
            const Unit* unit = board.GetUnit(cell);
            return unit != nullptr && unit->IsStunned();
        };
        // Without a stunned candidate the list stays as it is. With one, only cells holding other
        // units are dropped; empty cells remain.
        if (std::ranges::any_of(filtered, isStunned)) {
            std::erase_if(filtered, [&](Vector2i cell) { return board.HasUnitInSlot(cell) && !isStunned(cell); });
        }
    }

    // References to the caller's objects, which must outlive the search.
    const TargetFilter& filter;
    Board& board;
    const CellList& previouslyTargeted;
    const SkillProperties& properties;
    const Vector2i size;

    CellList sourceCells;
    /// The caster, and whoever stands where the cast starts.
    std::vector<const Unit*> sourceUnits;
    /// Empty unless the filter seeks flames.
    FlameSurvey survey;
    Seeking seeking = Seeking::Anything;
    bool taunterListed = false;
    CellList filtered;
};

}  // namespace

TargetSize TargetSize::GetSize(const Unit* attackingUnit, const std::optional<UnitAbilityStats>& skillStats) const {
    const Vector2i unitSize = attackingUnit != nullptr ? attackingUnit->size() : Vector2i::One;

    TargetSize grown;
    grown.canMultiHitUnit = canMultiHitUnit;
    // A size of 0 stands for the unit's own size, unless evolve supplies the growth. With size.x
    // 0, growWithEvolve.x 1 and evolve 3 the width is 3; starting from a unit of width 2 would
    // give 5.
    grown.size.x = size.x > 0 || growWithEvolve.x >= 1 ? size.x : unitSize.x;
    grown.size.y = size.y > 0 || growWithEvolve.y >= 1 ? size.y : unitSize.y;
    // Counts only what the unit has beyond one cell: a factor of 1 adds 2 for a unit three cells
    // wide and nothing for a 1x1 unit or a missing one.
    grown.size += extraGrowWithUnit * (unitSize - 1);
    if (skillStats) {
        grown.size += growWithEvolve * skillStats->evolve;
    }
    return grown;
}

CellList TargetFilter::Filter(Board& targetBoard, const CellList& previouslyTargeted, const SkillProperties& properties,
                              const TargetSize& size) const {
    return CandidateSearch(*this, targetBoard, previouslyTargeted, properties, size.size).Run();
}

}  // namespace grix
