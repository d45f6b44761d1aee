/*
 * Turns the candidate cells that the filters leave into the cells that a cast really hits, with
 * one targeter per way of choosing. Most of them lay out an area around the source, or around a
 * drawn or picked unit, and walk its cells in order. On the way small gatekeepers drop repeats of
 * a unit or of the back line, whose row index equals the board's height. Both the order of the
 * result and the number of random draws are part of the outcome, so steps should not be swapped
 * lightly.
 */
#include "battle/skills/targeting/SkillTargeters.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/targeting/CellAreas.h"
#include "battle/skills/targeting/TargetFilterModifiers.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

using CellAreas::GetSpanStart;

/// No unit with an attack delay above this is ever picked.
constexpr int kLongestAttackDelay = 1000;
// KeepClosest starts its search from this value, so cells further away than this would all be
// dropped.
constexpr int kLongestDistance = 99;

/// Lets each unit through once.
class OncePerUnit {
public:
    // Make a new one for each pass over the cells, as it remembers every unit that it has let
    // through.
    OncePerUnit(const Board& board, bool canMultiHitUnit) : board(board), canMultiHitUnit(canMultiHitUnit) {}

    /// False for a cell whose unit has been admitted before.
    bool Admit(Vector2i cell) {
        const Unit* unit = board.GetUnit(cell);
        // Empty cells pass each time and are not remembered.
        if (canMultiHitUnit || unit == nullptr) {
            return true;
        }
        if (Contains(targetedUnits, unit)) {
            return false;
        }
        targetedUnits.push_back(unit);
        return true;
    }

private:
    const Board& board;
    const bool canMultiHitUnit;
    std::vector<const Unit*> targetedUnits;
};

/// Lets one cell of the back line through.
class OncePerBaseline {
public:
    explicit OncePerBaseline(const Board& board) : baselineRow(board.size().y) {}

    // Asking has a side effect: the first cell of the back line uses up the only admission.
    // Callers therefore have to test whatever else could reject the cell beforehand.
    bool Admit(Vector2i cell) { return cell.y < baselineRow || !std::exchange(met, true); }

private:
    const int baselineRow;
    bool met = false;
};

/// The cells of `area` that are candidates, in the area's order and each unit once.
CellList PickCandidates(const CellList& area, const CellList& filtered, const Board& board, bool canMultiHitUnit) {
    OncePerUnit units(board, canMultiHitUnit);
    CellList result;
    for (const Vector2i cell : area) {
        // The order matters. If the unit were asked for first, a cell outside the candidates would
        // use up its admission, and its proper cell later in the area would be refused.
        if (Contains(filtered, cell) && units.Admit(cell)) {
            result.push_back(cell);
        }
    }
    return result;
}

Vector2i GetUnitCenter(const Unit& unit) {
    // Even sizes round towards the anchor: a width of 3 adds 1 to the column, a width of 2 adds
    // nothing.
    return unit.GetPosition() + Vector2i((unit.size().x - 1) / 2, (unit.size().y - 1) / 2);
}

/// A hit on a large unit lands in its middle column.
Vector2i AimAtUnitCenter(const Board& board, Vector2i cell) {
    const Unit* unit = board.GetUnit(cell);
    // The row stays that of the cell. A unit of width 3 anchored in column 1 is hit in column 2,
    // whichever of its columns was touched.
    return unit != nullptr ? Vector2i(GetUnitCenter(*unit).x, cell.y) : cell;
}

/// The cells that a cast sweeps from `sourcePos` onward, a line of `size` at a time.
CellList GetCellsInDirection(const Board& board, Vector2i sourcePos, Vector2i size, BoardDirection direction,
                             int firstStep) {
    // Forward is rising game y, in which the enemy's rows fall.
    const Vector2i forward = board.side == Side::Player ? Vector2i::Up : Vector2i::Down;
    const bool sideways = direction == BoardDirection::Left || direction == BoardDirection::Right;
    // The line lies across the way: a sideways sweep moves a column of size.y cells, the others
    // move a row of size.x cells.
    const Vector2i line = sideways ? Vector2i(1, size.y) : Vector2i(size.x, 1);

    Vector2i step;
    switch (direction) {
        case BoardDirection::Forward:
            step = forward;
            break;
        case BoardDirection::Back:
            step = forward * -1;
            break;
        case BoardDirection::Left:
            step = Vector2i::Left;
            break;
        case BoardDirection::Right:
            step = Vector2i::Right;
            break;
        default:
            // A step of zero would never reach an edge, and the sweep below would not end.
            return {};
    }

    const auto isPastTheEdge = [&](Vector2i cell) {
        return (step.x < 0 && cell.x < 0) || (step.x > 0 && cell.x >= board.size().x) || (step.y < 0 && cell.y < 0) ||
               (step.y > 0 && cell.y > board.size().y);
    };
    CellList cells;
    for (Vector2i start = sourcePos + step * firstStep; !isPastTheEdge(start); start += step) {
        AddRange(cells, CellAreas::Of(start, line));
    }
    return cells;
}

/// Drops the anchors from which an area of `size` would stick out of the grid, where the one before them will do.
void TrimEdges(CellList& filtered, Vector2i gridSize, Vector2i size) {
    // On a grid of 5 columns a width of 2 checks column 4 alone: an area from there would cover
    // column 5, so the anchor goes if column 3 of that row is listed as well. A width of 1 checks
    // nothing. Cells of the back line stay, since rows end below gridSize.y.
    for (int x = gridSize.x - size.x + 1; x < gridSize.x; ++x) {
        for (int y = 0; y < gridSize.y; ++y) {
            if (Contains(filtered, Vector2i(x - 1, y))) {
                RemoveFirst(filtered, {x, y});
            }
        }
    }
    for (int y = gridSize.y - size.y + 1; y < gridSize.y; ++y) {
        for (int x = 0; x < gridSize.x; ++x) {
            if (Contains(filtered, Vector2i(x, y - 1))) {
                RemoveFirst(filtered, {x, y});
            }
        }
    }
}

/// Leaves one entry for each thing that should have a chance of being drawn.
void ThinOutCandidates(CellList& filtered, const Board& board, Vector2i size, bool sameSide, bool tileBased) {
    OncePerUnit units(board, tileBased);
    for (int index = 0; index < std::ssize(filtered); ++index) {
        const Vector2i cell = filtered[index];
        const bool opposingBaseline = !sameSide && cell.y >= board.size().y;
        // The whole opposing back line is left with its middle cell, column 2 of 5, so that it has
        // one chance in the draw and not one per column. Elsewhere a large unit keeps its first
        // listed cell, or all of them if `tileBased` is set.
        const bool keep = opposingBaseline ? cell.x == board.size().x / 2 : units.Admit(cell);
        if (!keep) {
            // Stepping back makes the loop look next at the entry that has moved into the gap.
            RemoveAndReturnAt(filtered, index--);
        }

        // Trimming in the midst of the scan can shift entries past it. Replays depend on the outcome.
        TrimEdges(filtered, board.size(), size);
    }
}

/// The cells between `target` and the nearest edge of a source of that size; a diagonal step counts as one.
int GetDistance(Vector2i source, Vector2i target, Vector2i sourceSize) {
    // The source's size counts only towards the higher side, as its position is its lowest cell.
    // From column 2 with a width of 2, column 5 is 5 - 2 - 2 + 1 = 2 away, while column 0 is 2 - 0
    // = 2 away.
    const int dx = source.x >= target.x ? source.x - target.x : target.x - source.x - sourceSize.x + 1;
    const int dy = source.y >= target.y ? source.y - target.y : target.y - source.y - sourceSize.y + 1;
    return std::max(dx, dy);
}

void KeepClosest(CellList& filtered, const Board& board, Vector2i sourcePos) {
    const Unit* sourceUnit = board.GetUnit(sourcePos);
    const Vector2i sourceSize = sourceUnit != nullptr ? sourceUnit->size() : Vector2i::One;

    int closest = kLongestDistance;
    for (const Vector2i cell : filtered) {
        closest = std::min(closest, GetDistance(sourcePos, cell, sourceSize));
    }
    // Everything at the shortest distance stays, so ties are left to the random draw.
    std::erase_if(filtered, [&](Vector2i cell) { return GetDistance(sourcePos, cell, sourceSize) > closest; });
}

/// The anchor of the area around `center`, pushed back onto the grid. One on the back line still reaches it.
Vector2i PlaceArea(Vector2i center, Vector2i size, Vector2i gridSize) {
    const auto place = [](int middle, int length, int gridLength) {
        const int start = GetSpanStart(middle, length);
        // At most one of the two corrections applies to an area that fits the grid. With length 3
        // on 5 columns, a middle of 4 starts at 3, sticks out by 1 and is moved to 2; a middle of
        // 0 starts at -1 and is moved to 0.
        return start - std::min(start, 0) - std::max(start + length - gridLength, 0);
    };
    // A centre on the back line is first pushed fully onto the grid and then moved up by one row.
    // With 5 rows and a height of 2 that gives rows 4 and 5, the latter being the back line.
    const int towardsBaseline = center.y == gridSize.y ? 1 : 0;
    return {place(center.x, size.x, gridSize.x), place(center.y, size.y, gridSize.y) + towardsBaseline};
}

/// Each unit once, in order of first appearance.
std::vector<const Unit*> GetUnitsOn(const Board& board, const CellList& cells) {
    std::vector<const Unit*> units;
    for (const Vector2i cell : cells) {
        if (const Unit* unit = board.GetUnit(cell)) {
            AddUnique(units, unit);
        }
    }
    return units;
}

const Unit* GetUnitWithShortestAttackDelay(const std::vector<const Unit*>& units, IRandomIntGenerator& random) {
    int shortest = kLongestAttackDelay;
    std::vector<const Unit*> soonest;
    for (const Unit* unit : units) {
        if (unit->GetAttackDelay() < shortest) {
            shortest = unit->GetAttackDelay();
            // A shorter delay discards all the ties collected so far.
            soonest = {unit};
        } else if (unit->GetAttackDelay() == shortest && !soonest.empty()) {
            // The list is empty until some delay has beaten the starting value, so a unit with a
            // delay of exactly 1000 is not picked either.
            soonest.push_back(unit);
        }
    }
    return soonest.empty() ? nullptr : soonest.at(random.Next(static_cast<int>(soonest.size())));
}

const Unit* GetStrongestUnit(const std::vector<const Unit*>& units) {
    // This first unit is the answer when none has more than 0 left after the subtraction. On a tie
    // the earlier unit wins as well, since a later one has to be strictly higher.
    const Unit* strongest = Get(units, 0);
    int highest = 0;
    for (const Unit* unit : units) {
        // Damage already noted on a unit lowers its rank: strength 5 with 4 noted counts as 1 and
        // loses to a plain 3. Immortal units keep their full strength here.
        const int incoming = Required(unit->type).data.immortal
                                 ? 0
                                 : unit->customData.ints.GetOr(DealDamageSkillBehavior::flagWithDamageKey);
        if (unit->GetStrength() - incoming > highest) {
            highest = unit->GetStrength() - incoming;
            strongest = unit;
        }
    }
    return strongest;
}

/// The area that is anchored where the unit is; nothing without a unit.
CellList GetAreaAtUnit(const Board& board, const Unit* picked, const TargetSize& targetSize) {
    if (picked == nullptr) {
        return {};
    }
    // The area is not checked against the candidates again, so it can take in neighbours that the
    // filters left out.
    const CellList area = CellAreas::Of(picked->GetPosition(), targetSize.size);
    if (targetSize.canMultiHitUnit) {
        return area;
    }

    CellList result;
    bool baselineListed = false;
    for (const Vector2i cell : area) {
        const bool onBaseline = cell.y >= board.size().y;
        const Unit* unit = board.GetUnit(cell);
        if ((onBaseline && baselineListed) || (unit != nullptr && Contains(result, GetUnitCenter(*unit)))) {
            continue;
        }
        result.push_back(AimAtUnitCenter(board, cell));
        baselineListed |= onBaseline;
    }
    return result;
}

}  // namespace

// Collects the cells around the source, clipped to the grid, so the back line is never among them.
// The whole area is reported in `targetedArea`, also where nothing can be hit, and only the
// candidates in it are returned.
CellList AdjacentTargeter::GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                                      SkillProperties& properties, CellList& targetedArea) const {
    Vector2i start = sourcePos;
    Vector2i extension;
    if (adjacentToUnitAtStartPos) {
        if (const Unit* unit = board.GetUnit(sourcePos)) {
            start = unit->GetPosition();
            // Only the part beyond the first cell, as the bounds below count the anchor
            // themselves. A 2x1 unit extends the area by one column on the higher side.
            extension = unit->size() - 1;
        }
    } else if (properties.source != nullptr) {
        extension.x = useSkillSourceSizeX ? properties.source->size().x - 1 : 0;
        extension.y = useSkillSourceSizeY ? properties.source->size().y - 1 : 0;
    }

    const std::optional<UnitAbilityStats>& stats = properties.skillStats;
    // Without stats there is no evolve to read, and the fixed radius takes over on that axis.
    const Vector2i radius(evolveRadiusX && stats ? stats->evolve : radiusX,
                          evolveRadiusY && stats ? stats->evolve : radiusY);
    const Vector2i first = start - targetSize.size - radius + 1;
    const Vector2i last = start + targetSize.size + extension + radius - 1;
    const CellList sourceArea = CellAreas::Of(start, targetSize.size);

    CellList area;
    for (int x = std::max(0, first.x); x <= std::min(board.size().x - 1, last.x); ++x) {
        for (int y = std::max(0, first.y); y <= std::min(board.size().y - 1, last.y); ++y) {
            if (includeSource || !Contains(sourceArea, Vector2i(x, y))) {
                area.emplace_back(x, y);
            }
        }
    }
    AddRange(targetedArea, area);
    return PickCandidates(area, filtered, board, targetSize.canMultiHitUnit);
}

void AdjacentTargeter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, includeSource, radiusX, radiusY, evolveRadiusX, evolveRadiusY, adjacentToUnitAtStartPos,
                useSkillSourceSizeX, useSkillSourceSizeY);
}

CellList AllTargeter::GetTargets(Board& board, CellList filtered, Vector2i, const TargetSize&, SkillProperties&,
                                 CellList& targetedArea) const {
    AddRange(targetedArea, filtered);

    // The list serves as area and as filter, so this does no more than drop repeated units. It
    // goes by the targeter's own canMultiHitUnit; the one in the target size is ignored.
    CellList result = PickCandidates(filtered, filtered, board, canMultiHitUnit);
    // A shuffle from the back: each round swaps a random entry of the first `count` into the last
    // of those places. It draws from the game's generator once less than there are entries, and
    // not at all for a single one.
    for (int count = static_cast<int>(result.size()); count > 1; --count) {
        std::swap(result.at(board.GetGameRandom().Next(count)), result.at(count - 1));
    }
    return result;
}

void AllTargeter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canMultiHitUnit);
}

CellList DirectionalTargeter::GetTargets(Board& board, CellList filtered, Vector2i sourcePos,
                                         const TargetSize& targetSize, SkillProperties& properties, CellList&) const {
    const CellList path =
        GetCellsInDirection(board, sourcePos, targetSize.size, properties.direction, includeSource ? 0 : 1);
    return PickCandidates(path, filtered, board, targetSize.canMultiHitUnit);
}

CellList FirstSlotTargeter::GetTargets(Board& board, CellList filtered, Vector2i sourcePos,
                                       const TargetSize& targetSize, SkillProperties&, CellList&) const {
    int column = sourcePos.x;
    if (farRight) {
        column = board.size().x - 1;
    } else if (farLeft) {
        column = 0;
    }

    // The span may stick out of the grid near an edge; such cells drop out below unless they are
    // candidates.
    const CellList area = CellAreas::Of({GetSpanStart(column, targetSize.size.x), 0}, targetSize.size);
    return PickCandidates(area, filtered, board, targetSize.canMultiHitUnit);
}

// Finds the frontmost candidate row within the width of the cast and lays the target area from
// there. All columns share that one row, even those whose own first candidate is further back.
CellList FirstTargeter::GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                                   SkillProperties&, CellList&) const {
    const int firstColumn = GetSpanStart(sourcePos.x, targetSize.size.x);

    std::optional<int> firstRow;
    for (int x = firstColumn; x < firstColumn + targetSize.size.x; ++x) {
        // Takes the first entry listed for the column, which is the frontmost only as long as the
        // list runs front to back within each column.
        const auto found = std::ranges::find(filtered, x, &Vector2i::x);
        if (found != filtered.end()) {
            firstRow = std::min(firstRow.value_or(board.size().y), found->y);
        }
    }
    if (!firstRow) {
        return {};
    }

    OncePerBaseline baseline(board);
    OncePerUnit units(board, targetSize.canMultiHitUnit);
    CellList result;
    for (const Vector2i cell : CellAreas::Of({firstColumn, *firstRow}, targetSize.size)) {
        if (!baseline.Admit(cell) || !units.Admit(cell)) {
            continue;
        }

        const Unit* unit = board.GetUnit(cell);
        // The unit is represented by its anchor cell, which can lie outside the area. Where a unit
        // may be hit several times, the cells have to stay distinct.
        const Vector2i target = unit != nullptr && !targetSize.canMultiHitUnit ? unit->GetPosition() : cell;
        // Either cell will do, because the unit has already used its admission on this one and
        // gets no second chance through another of its cells.
        if (Contains(filtered, cell) || Contains(filtered, target)) {
            result.push_back(target);
        }
    }
    return result;
}

CellList ForwardColumnTargeter::GetTargets(Board& board, CellList filtered, Vector2i sourcePos,
                                           const TargetSize& targetSize, SkillProperties& properties, CellList&) const {
    const int width = targetSize.size.x;

    CellList area;
    for (int y = 0; y <= board.size().y; ++y) {
        // Added row by row, as a single call for the whole area would list it column by column.
        // The result thus runs from the front to the back line, which is included.
        AddRange(area, CellAreas::Of({GetSpanStart(sourcePos.x, width), y}, {width, 1}));
    }
    CellList result = PickCandidates(area, filtered, board, targetSize.canMultiHitUnit);

    // Walls are skipped only for sources of sufficient rank, and only with stats, as evolve is
    // passed on from them.
    if (skipEvolveWalls && minUnitRankForSpecialTargeting <= properties.sourceUnitRank && properties.skillStats) {
        const int sourceWidth = properties.source != nullptr ? properties.source->size().x : 1;
        SkipWallFilterModifier::SkipWalls(board, result, sourcePos, sourceWidth, properties.skillStats->evolve);
    }
    return result;
}

void ForwardColumnTargeter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, skipEvolveWalls, minUnitRankForSpecialTargeting);
}

// Draws one candidate and hits the area around it. The list is thinned before the draw so that
// large units and the back line do not get extra chances, and narrowed to the closest only after
// that.
CellList RandomTargeter::GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                                    SkillProperties& properties, CellList&) const {
    // Without a source the cast counts as coming from the other side, which reduces the back line
    // to one candidate.
    const bool sameSide = properties.source != nullptr && properties.source->GetSide() == board.side;
    ThinOutCandidates(filtered, board, targetSize.size, sameSide, tileBased);
    if (prioritizeClosest) {
        KeepClosest(filtered, board, sourcePos);
    }
    // Leaves before the draw, which needs at least one entry to choose from.
    if (filtered.empty()) {
        return {};
    }

    const Vector2i drawn = filtered.at(board.GetGameRandom().Next(static_cast<int>(filtered.size())));
    const CellList area = CellAreas::Of(PlaceArea(drawn, targetSize.size, board.size()), targetSize.size);
    if (targetSize.canMultiHitUnit) {
        return area;
    }

    OncePerBaseline baseline(board);
    OncePerUnit units(board, false);
    CellList result;
    for (const Vector2i cell : area) {
        // Only the drawn cell is known to be a candidate; its neighbours in the area are not. The
        // back line is therefore checked again here, and before the gatekeepers, whose answers use
        // up an admission.
        const bool targetable = cell.y < board.size().y || board.BaselineIsTargetable();
        if (targetable && baseline.Admit(cell) && units.Admit(cell)) {
            result.push_back(AimAtUnitCenter(board, cell));
        }
    }
    return result;
}

void RandomTargeter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tileBased, prioritizeClosest);
}

CellList SelfIncludingUnitTargeter::GetTargets(Board& board, CellList, Vector2i sourcePos, const TargetSize&,
                                               SkillProperties&, CellList&) const {
    const Unit* unit = board.GetUnit(sourcePos);
    // The candidates are ignored, and the source position is taken as the unit's anchor.
    return CellAreas::Of(sourcePos, unit != nullptr ? unit->size() : Vector2i::One);
}

CellList SelfTargeter::GetTargets(Board& board, CellList filtered, Vector2i sourcePos, const TargetSize& targetSize,
                                  SkillProperties&, CellList&) const {
    CellList result = {sourcePos};
    if (useSize) {
        OncePerBaseline baseline(board);
        OncePerUnit units(board, targetSize.canMultiHitUnit);
        // Only the columns are centred. A size of 3x2 at column 2, row 1 covers columns 1 to 3 and
        // rows 1 to 2.
        const Vector2i anchor(GetSpanStart(sourcePos.x, targetSize.size.x), sourcePos.y);
        for (const Vector2i cell : CellAreas::Of(anchor, targetSize.size)) {
            if (baseline.Admit(cell) && units.Admit(cell)) {
                // The source's own cell is in the list from the start, and would otherwise appear
                // twice.
                AddUnique(result, cell);
            }
        }
    }

    if (useFilter) {
        // Comes last, so that it covers the source's own cell too; the result can end up empty.
        std::erase_if(result, [&](Vector2i cell) { return !Contains(filtered, cell); });
    }
    return result;
}

void SelfTargeter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, useFilter, useSize);
}

CellList ShortestAttackDelayTargeter::GetTargets(Board& board, CellList filtered, Vector2i,
                                                 const TargetSize& targetSize, SkillProperties&, CellList&) const {
    // Candidates without a unit play no part in the choice. If no unit qualifies the result is
    // empty, and nothing is drawn from the generator.
    const Unit* unit = GetUnitWithShortestAttackDelay(GetUnitsOn(board, filtered), board.GetGameRandom());
    return GetAreaAtUnit(board, unit, targetSize);
}

CellList StrongestTargeter::GetTargets(Board& board, CellList filtered, Vector2i, const TargetSize& targetSize,
                                       SkillProperties&, CellList&) const {
    // Unlike the choice by attack delay this one draws nothing, as ties go to the unit that the
    // candidates list first.
    return GetAreaAtUnit(board, GetStrongestUnit(GetUnitsOn(board, filtered)), targetSize);
}

}  // namespace grix
