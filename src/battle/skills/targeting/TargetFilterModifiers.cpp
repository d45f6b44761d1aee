/*
 * Narrows a list of candidate cells in place, by the unit on a cell or by its row or column.
 * Conditions on units mostly go through KeepUnits, which leaves empty cells alone, so a list may
 * still hold cells without a unit afterwards. The row, column, wall-skipping and buff modifiers
 * remove cells by their own rules. Since each modifier sees only what earlier ones left, those
 * that first look for something among the candidates depend on the order in which they are
 * applied. The caster may be null, and each modifier that uses it has its own fallback.
 */
#include "battle/skills/targeting/TargetFilterModifiers.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/skills/targeting/CellAreas.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

/// Drops the cells whose unit is not accepted. Cells without a unit stay.
template <class Predicate>
void KeepUnits(const Board& board, CellList& filtered, Predicate accepts) {
    std::erase_if(filtered, [&](Vector2i cell) {
        const Unit* unit = board.GetUnit(cell);
        return unit != nullptr && !accepts(*unit);
    });
}

bool HasTauntingUnit(Vector2i pos, const Board& targetBoard) {
    const Unit* unit = targetBoard.GetUnit(pos);
    return unit != nullptr && unit->IsTaunting();
}

// A wall tagged Weakspot is not skippable: it stays a candidate, and a row with one in the
// caster's columns is not skipped.
bool IsSkippableWall(const Unit* unit) {
    return unit != nullptr && unit->IsWall() && !unit->HasTag(UnitTags::Weakspot);
}

bool HoldsOnlySkippableWalls(const Board& board, const CellList& cells) {
    std::vector<Unit*> units = Map(cells, [&](Vector2i cell) { return board.GetUnit(cell); });
    RemoveEmptyEntries(units);
    // The check for emptiness matters because all_of holds for an empty list, which would turn a
    // row without units into a row of walls. Gaps between walls do not count against the row.
    return !units.empty() && std::ranges::all_of(units, IsSkippableWall);
}

// The position must be the unit's cell with the lowest x and y, as its full size is laid out from
// there.
void RemoveUnitFromFilter(const Unit& unit, Vector2i position, CellList& filtered) {
    for (const Vector2i cell : CellAreas::Of(position, unit.size())) {
        RemoveFirst(filtered, cell);
    }
}

}  // namespace

void OnlyFormsFilterModifier::Filter(Board& board, CellList& filtered, Unit*, const SkillProperties&,
                                     const CellList&) const {
    // Listing Base as the only form also demands a stable unit. Base together with another form
    // does not, and an empty list drops every unit.
    const bool mustBeStable = forms.size() == 1 && forms.front() == UnitForm::Base;
    KeepUnits(board, filtered, [&](const Unit& unit) {
        return Contains(forms, unit.RequireState().form) && (!mustBeStable || unit.IsStable());
    });
}

void OnlyFormsFilterModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, forms);
}

void RemoveWallsFilterModifier::Filter(Board& board, CellList& filtered, Unit*, const SkillProperties&,
                                       const CellList&) const {
    const auto isCharging = [&](Vector2i cell) {
        const Unit* unit = board.GetUnit(cell);
        return unit != nullptr && unit->IsChargingAttack();
    };
    // The charging unit must be among the candidates; one elsewhere on the board does not cause
    // walls to be dropped.
    if (!onlyIfAttackingExists || std::ranges::any_of(filtered, isCharging)) {
        KeepUnits(board, filtered, [](const Unit& unit) { return !unit.IsWall(); });
    }
}

void RowsOnlyFilterModifier::Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties&,
                                    const CellList& previouslyTargeted) const {
    const int height = board.size().y;
    const auto dropIf = [&](auto isDropped) {
        std::erase_if(filtered, [&](Vector2i cell) {
            // Taunters are spared by every row condition below, but not by the shift at the end.
            return isDropped(cell) && !(dontFilterTaunters && HasTauntingUnit(cell, board));
        });
    };

    if (!rows.empty()) {
        dropIf([&](Vector2i cell) { return !Contains(rows, cell.y); });
    }
    if (unitSizeFirstRows) {
        // Without a caster only row 0 stays; a caster two cells high keeps rows 0 and 1.
        const int sourceHeight = source != nullptr ? source->size().y : 1;
        dropIf([&](Vector2i cell) { return cell.y >= sourceHeight; });
    }
    // With a height of 6 and removeLastRows 2 this matches rows 4 and 5. If the remaining
    // candidates are all in those rows the step is skipped, so it never empties the list.
    const auto isInLastRows = [&](Vector2i cell) { return height - cell.y <= removeLastRows; };
    if (removeLastRows > 0 && !std::ranges::all_of(filtered, isInLastRows)) {
        dropIf(isInLastRows);
    }
    if (lastRow) {
        dropIf([&](Vector2i cell) { return cell.y < height - 1; });
    }

    // Shifting comes last, so the conditions above judge the rows before the move. The comparison
    // with earlier targets has to follow it, as it concerns the shifted cells; without an offset
    // it is not made here.
    if (offsetTargetsRow != 0) {
        for (Vector2i& cell : filtered) {
            cell.y += offsetTargetsRow;
        }
        std::erase_if(filtered, [&](Vector2i cell) { return Contains(previouslyTargeted, cell); });
    }
}

void RowsOnlyFilterModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rows, removeLastRows, unitSizeFirstRows, lastRow, offsetTargetsRow, dontFilterTaunters);
}

void RowsOnlyFilterModifier::Expose(ObjectPopulator& populator) {
    GRIX_FIELDS(populator, rows);
}

void SameColumnFilterModifier::Filter(Board&, CellList& filtered, Unit* source, const SkillProperties&,
                                      const CellList&) const {
    // Without a caster there are no columns to compare, and the list stays unchanged, inverted or
    // not.
    if (source == nullptr) {
        return;
    }

    const int firstColumn = source->GetPosition().x;
    std::erase_if(filtered, [&](Vector2i cell) {
        const bool inSourceColumns = cell.x >= firstColumn && cell.x < firstColumn + source->size().x;
        // A caster at x 2 with width 2 covers columns 2 and 3. Normally the cells outside them are
        // erased; with inverted, the cells inside.
        return inSourceColumns == inverted;
    });
}

void SameColumnFilterModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, inverted);
}

void SkipWallFilterModifier::Filter(Board& board, CellList& filtered, Unit* source, const SkillProperties&,
                                    const CellList&) const {
    if (source != nullptr) {
        SkipWalls(board, filtered, source->GetPosition(), source->size().x, nofWallsToSkip);
    }
}

void SkipWallFilterModifier::SkipWalls(const Board& targetBoard, CellList& filtered, Vector2i sourcePos,
                                       int sourceSizeX, int nofWallsToSkip) {
    int skipped = 0;
    // The count only rises from 0, so 0 skips nothing and a negative number is never reached,
    // which skips every row of walls.
    for (int y = 0; y < targetBoard.size().y && skipped != nofWallsToSkip; ++y) {
        // Only the caster's columns decide whether the row is skipped, but the loop below then
        // removes skippable walls across the full width of the board. Other units in the row
        // remain.
        if (!HoldsOnlySkippableWalls(targetBoard, CellAreas::Of({sourcePos.x, y}, {sourceSizeX, 1}))) {
            continue;
        }

        bool removedAny = false;
        for (const Vector2i cell : CellAreas::Of({0, y}, {targetBoard.size().x, 1})) {
            const Unit* unit = targetBoard.GetUnit(cell);
            if (IsSkippableWall(unit) && Contains(filtered, cell)) {
                // Takes out all of the wall's cells, including those in rows further back. A wall
                // two rows deep is thus gone from the list when its second row is reached and is
                // not counted twice.
                RemoveUnitFromFilter(*unit, cell, filtered);
                removedAny = true;
            }
        }
        // A row whose walls were not candidates does not use up the count.
        if (removedAny) {
            ++skipped;
        }
    }
}

void TargetStatsFilterModifier::Filter(Board& board, CellList& filtered, Unit*, const SkillProperties&,
                                       const CellList&) const {
    if (hasWait) {
        KeepUnits(board, filtered, [](const Unit& unit) { return unit.GetAttackDelay() >= 1; });
    }
}

void TargetStatsFilterModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, hasWait);
}

void UnitBuffsFilterModifier::Filter(Board& board, CellList& filtered, Unit*, const SkillProperties&,
                                     const CellList&) const {
    std::erase_if(filtered, [&](Vector2i cell) {
        const Unit* unit = board.GetUnit(cell);
        // Empty cells are judged too: their null unit is passed on to UnitCalculator. With neither
        // a group nor an id set, hasBuff is false throughout, so exclude keeps the whole list and
        // its absence clears it.
        const bool hasBuff = (buffGroup != BuffGroup::None && UnitCalculator::HasAnyBuffOfGroup(unit, buffGroup)) ||
                             (!specificBuffId.empty() && UnitCalculator::HasBuff(unit, specificBuffId));
        return hasBuff == exclude;
    });
}

void UnitBuffsFilterModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffGroup, specificBuffId, exclude);
}

void UnitElementFilterModifier::Filter(Board& board, CellList& filtered, Unit* source,
                                       const SkillProperties& properties, const CellList&) const {
    const UnitElement targetElement = GetTargetElement(board, source, properties);
    KeepUnits(board, filtered, [&](const Unit& unit) {
        // One shared element is enough. With onlyEthereal, a unit that is not ethereal never
        // matches, so excluding an element then spares the solid units of that element.
        const bool matches =
            (unit.GetElement() & targetElement) != UnitElement::NONE && (!onlyEthereal || unit.IsEthereal());
        return matches == (inclusion == IncludeExclude::Include);
    });
}

UnitElement UnitElementFilterModifier::GetTargetElement(const Board& board, const Unit* source,
                                                        const SkillProperties& properties) const {
    // The caster's element wins if both flags are set. With neither, the element comes from the
    // cast's properties or from the modifier's own field.
    if (!sameAsSourceElement && !sameAsUnitInFront) {
        return fromSkillProperties ? properties.targetElement : element;
    }

    const Unit* model = source;
    if (source != nullptr && !sameAsSourceElement) {
        model = board.GetUnit(source->GetPosition() + Vector2i::Down);
    }
    // NONE overlaps with no element, so when there is no unit to copy from, Include drops every
    // unit and Exclude keeps them all.
    return model != nullptr ? model->GetElement() : UnitElement::NONE;
}

bool UnitTagsFilterModifier::TagsOk(UnitTags unitTags) const {
    // In the strict case it is the unit's tags that are looked up in `tags`, not the other way
    // round. In the loose case one common tag suffices, and a unit without tags fails.
    return allUnitFlagsMustMatch ? HasFlag(tags, unitTags) : (unitTags & tags) != UnitTags::None;
}

void UnitTagsFilterModifier::Filter(Board& board, CellList& filtered, Unit*, const SkillProperties&,
                                    const CellList&) const {
    KeepUnits(board, filtered, [this](const Unit& unit) { return TagsOk(unit.RequireState().tags); });
}

void UnmatchedUnitFilterModifier::Filter(Board& board, CellList& filtered, Unit*, const SkillProperties&,
                                         const CellList&) const {
    // Goes by the charging state alone: any unit not charging an attack counts as unmatched.
    KeepUnits(board, filtered, [](const Unit& unit) { return !unit.IsChargingAttack(); });
}

void WallsOnlyFilterModifier::Filter(Board& board, CellList& filtered, Unit*, const SkillProperties&,
                                     const CellList&) const {
    KeepUnits(board, filtered, [this](const Unit& unit) {
        // The unit's type is required only when playerOnly is set. An entry in skipList rules out
        // a wall even if it meets the other conditions.
        return unit.IsWall() && (!playerOnly || Required(unit.type).player) && !Contains(skipList, unit.type);
    });
}

void WallsOnlyFilterModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerOnly, skipList);
}

void WallsOnlyFilterModifier::Expose(ObjectPopulator& populator) {
    GRIX_FIELDS(populator, playerOnly, skipList);
}

void UnitTagsWrapper::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitTags);
}

}  // namespace grix
