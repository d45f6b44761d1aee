#pragma once

#include <initializer_list>

#include "battle/matching/MatchGrid.h"

namespace grix {

/// Decides whether two cells may belong to one match. Every cell of a match is tested against its first.
class MatchRules {
public:
    constexpr MatchRules(std::initializer_list<UnitForm> originForms, std::initializer_list<UnitForm> secondaryForms,
                         bool sameElement)
        : originForms(ToBits(originForms)), secondaryForms(ToBits(secondaryForms)), sameElement(sameElement) {}
    constexpr MatchRules(UnitForm originForm, UnitForm secondaryForm, bool sameElement)
        : MatchRules({originForm}, {secondaryForm}, sameElement) {}

    /// Whether a match may start at this cell.
    bool CanStart(const MatchUnit& origin) const { return IsAvailable(origin, originForms); }

    bool CanMatch(const MatchUnit& origin, const MatchUnit& secondary) const {
        return CanStart(origin) && IsAvailable(secondary, secondaryForms) &&
               (!sameElement || origin.element == secondary.element);
    }

private:
    static constexpr unsigned BitOf(UnitForm form) { return 1U << ToInt(form); }

    static constexpr unsigned ToBits(std::initializer_list<UnitForm> forms) {
        unsigned bits = 0;
        for (const UnitForm form : forms) {
            bits |= BitOf(form);
        }
        return bits;
    }

    static bool IsAvailable(const MatchUnit& cell, unsigned forms) {
        return cell.canMatch && !cell.used && (BitOf(cell.form) & forms) != 0;
    }

    /// One bit for each form.
    unsigned originForms;
    unsigned secondaryForms;
    bool sameElement;
};

}  // namespace grix
