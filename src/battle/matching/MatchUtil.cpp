/*
 * Shared steps of the match types: measuring lines on a match grid, and applying a found match
 * either to the live units of a board or to the plain cells of a grid. On a board, buffs move to
 * the unit at the origin before the others merge into it, so that cell must hold a unit. On a
 * grid, only cells are rewritten, and no buffs or strength are involved.
 */
#include "battle/matching/MatchUtil.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr int kMinMergeLength = 2;

// Keeps one buff for each id, given a list that started empty. A better one takes the place of the
// old, so the order of the ids stays that of their first appearance.
void KeepBestOfId(std::vector<IBuff*>& kept, IBuff& buff) {
    bool idIsKnown = false;
    for (IBuff*& other : kept) {
        if (other->id != buff.id) {
            continue;
        }
        idIsKnown = true;
        if (buff.Compare(*other)) {
            other = &buff;
        }
    }

    if (!idIsKnown) {
        kept.push_back(&buff);
    }
}

}  // namespace

// `start` only supplies the unit to compare with; counting begins at `first`, which may lie
// elsewhere, and gives 0 if that cell fails. The edge of the grid ends the loop, since cells
// outside match nothing, so `step` must not be zero.
int MatchUtil::CountLine(const MatchGrid& grid, const MatchRules& rules, Vector2i start, Vector2i first,
                         Vector2i step) {
    const MatchUnit& origin = grid.GetUnit(start);
    int length = 0;
    while (rules.CanMatch(origin, grid.GetUnit(first + step * length))) {
        ++length;
    }
    return length;
}

Match MatchUtil::MakeLine(Vector2i start, Vector2i step, int length) {
    Match match{.origin = start};
    match.coordsInvolved.reserve(length);
    for (int i = 0; i < length; ++i) {
        match.coordsInvolved.push_back(start + step * i);
    }
    return match;
}

// The start is also tested as the first cell of its own line. Its form must therefore be among
// both the origin and the secondary forms, or the length is 0.
std::optional<Match> MatchUtil::FindLine(const MatchGrid& grid, const MatchRules& rules, Vector2i start, Vector2i step,
                                         int minLength) {
    const int length = CountLine(grid, rules, start, start, step);
    if (length < minLength) {
        return std::nullopt;
    }
    return MakeLine(start, step, length);
}

std::optional<Match> MatchUtil::FindMerge(const MatchGrid& grid, Vector2i start, const MatchRules& rules) {
    return FindLine(grid, rules, start, Vector2i::Up, kMinMergeLength);
}

// The first cell in the action column, or else the middle one. For columns 2, 3 and 4, an action
// in 4 gives index 2, and a search of the whole grid gives 3 / 2 = 1. For no cells it gives 0,
// which is no valid index.
int MatchUtil::GetIndexOfLatestAction(std::span<const Vector2i> coords, int latestActionColumn) {
    const auto found = std::ranges::find(coords, latestActionColumn, &Vector2i::x);
    return static_cast<int>(found != coords.end() ? found - coords.begin() : std::ssize(coords) / 2);
}

Unit& MatchUtil::GetOriginUnit(const Match& match, const Board& board) {
    return Required(board.GetUnit(match.origin), "a unit stands at the origin of a match");
}

std::vector<Unit*> MatchUtil::GetUnits(const Match& match, const Board& board) {
    std::vector<Unit*> units;
    for (const Vector2i cell : match.coordsInvolved) {
        if (Unit* unit = board.GetUnit(cell)) {
            units.push_back(unit);
        }
    }
    return units;
}

int MatchUtil::GetStrengthOfAttackingUnits(const Match& match, const Board& board) {
    int strength = 0;
    for (const Unit* unit : GetUnits(match, board)) {
        if (unit->IsChargingAttack()) {
            strength += unit->GetStrength();
        }
    }
    return strength;
}

void MatchUtil::MergeToPointOfOrigin(const Match& match, Board& board, const MergeOptions& options) {
    // Has to come first, while the units to be merged still have their buffs.
    TransferBuffs(match, board);

    Unit& origin = GetOriginUnit(match, board);
    for (Unit* unit : GetUnits(match, board)) {
        // With `replace`, the origin goes through `MergeInto` like the rest, and neither changes
        // form nor fuses.
        if (unit != &origin || options.replace) {
            unit->MergeInto(origin, options.offset);
        } else if (options.intoForm != UnitForm::Invalid) {
            origin.MatchInto(options.intoForm, options.strengthBonus);
        } else {
            origin.FuseInto();
        }
    }
}

void MatchUtil::TransferBuffs(const Match& match, Board& board) {
    Unit& origin = GetOriginUnit(match, board);
    std::vector<IBuff*> kept;

    for (Unit* unit : GetUnits(match, board)) {
        // The origin's own buffs are neither told of the match nor compared with the incoming ones
        // here.
        if (unit == &origin) {
            continue;
        }
        // Loops over a copy, so that a buff may alter its unit's list when it is told.
        for (IBuff* buff : std::vector(unit->GetBuffs())) {
            buff->OnParentUnitMatched();
            KeepBestOfId(kept, *buff);
        }
        // Without telling them that they are removed: they live on in the origin.
        unit->buffs.clear();
    }

    origin.TransferBuffs(kept);
}

void MatchUtil::Fuse(const Match& match, Board& board) {
    Unit& origin = GetOriginUnit(match, board);
    // Added once, however many units fuse, and before the attack is triggered.
    origin.AddStrength(origin.GetUnitStats().fuseBonus, {.ignoreStrengthCeiling = true});
    MergeToPointOfOrigin(match, board);
    origin.Attack(AttackTrigger::OnFuse);
}

void MatchUtil::ChangeToForm(const Match& match, Board& board, UnitForm form) {
    // Cell by cell, since the skills of one unit's new form may change the board for the next.
    for (const Vector2i cell : match.coordsInvolved) {
        if (Unit* unit = board.GetUnit(cell)) {
            unit->SetForm(form, unit->RequireState().level);
        }
    }
}

// The form is set first because the sort order is worked out from it. The footprint stays as it
// was.
void MatchUtil::ChangeToForm(const Match& match, MatchGrid& grid, UnitForm form) {
    for (const Vector2i cell : match.coordsInvolved) {
        grid.At(cell).form = form;
        grid.At(cell).UpdateSortOrder();
    }
}

void MatchUtil::DeleteToPointOfOrigin(const Match& match, MatchGrid& grid, UnitForm intoForm) {
    for (const Vector2i cell : match.coordsInvolved) {
        if (cell != match.origin) {
            grid.Remove(cell);
        }
    }

    // Only after the other cells are removed. Once a large unit is written at (2, 0), its cell (3,
    // 1) points back to that anchor, and removing it would clear the whole new unit. Without a
    // form, the origin stays unchanged.
    if (intoForm != UnitForm::Invalid) {
        MatchUnit origin = grid.GetUnit(match.origin);
        origin.form = intoForm;
        origin.footprint = UnitCalculator::GetSize(nullptr, intoForm);
        grid.SetUnit(match.origin, origin);
    }
}

}  // namespace grix
