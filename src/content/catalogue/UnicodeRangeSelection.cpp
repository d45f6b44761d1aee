/*
 * Decides which characters of typed text are kept, one UTF-16 unit at a time, and filters whole
 * UTF-8 strings with the same test. The designers' ranges and selection are resolved by category
 * into two caches, the allowed ranges and the Latin range. The first check fills the caches; after
 * a later change to the ranges, the selection or the Latin category, `UpdateValidRanges` has to
 * run before the checks follow it. The editing methods keep the selection in step with the
 * categories but leave the caches alone.
 */
#include "content/catalogue/UnicodeRangeSelection.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Utf8.h"

namespace grix {

void UnicodeRangeSelection::SerializedRange::Describe(Archive& archive) {
    GRIX_FIELDS(archive, category, range);
}

void UnicodeRangeSelection::Selection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, selected, category);
}

void UnicodeRangeSelection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ranges, selection, latinCategory);
}

const UnicodeRangeSelection::SerializedRange* UnicodeRangeSelection::FindRange(std::string_view category) const {
    const auto found = std::ranges::find(ranges, category, &SerializedRange::category);
    // An entry with fewer than two numbers counts as missing, which is what lets the callers read
    // `range[0]` and `range[1]` unchecked.
    return found != ranges.end() && found->range.size() >= 2 ? &*found : nullptr;
}

void UnicodeRangeSelection::UpdateValidRanges() {
    validRanges.clear();
    for (const Selection& entry : selection) {
        if (!entry.selected) {
            continue;
        }
        if (const SerializedRange* range = FindRange(entry.category)) {
            validRanges.push_back({.low = range->range[0], .high = range->range[1]});
        }
    }
    // Both caches come from the same selection, so they are rebuilt together.
    UpdateLatinRange();
}

void UnicodeRangeSelection::UpdateLatinRange() {
    // Cleared first, so that deselecting the Latin category also ends the Latin rule in `IsValid`.
    latinRange.reset();
    const auto entry = std::ranges::find_if(selection, [this](const Selection& candidate) {
        return candidate.selected && candidate.category == latinCategory;
    });
    if (entry != selection.end()) {
        if (const SerializedRange* range = FindRange(latinCategory)) {
            latinRange = Range{.low = range->range[0], .high = range->range[1]};
        }
    }
}

bool UnicodeRangeSelection::CharIsInValidRange(char16_t c) {
    // Empty stands for not yet built. When no usable range is selected the cache stays empty, is
    // rebuilt on each call, and every character is refused.
    if (validRanges.empty()) {
        UpdateValidRanges();
    }
    return std::ranges::any_of(validRanges, [c](const Range& range) { return range.low <= c && c <= range.high; });
}

char16_t UnicodeRangeSelection::IsValid(char16_t c, Filter filter) {
    if (HasFlag(filter, Filter::StripNewLines) && (c == u'\n' || c == u'\r')) {
        return 0;
    }
    if (!CharIsInValidRange(c)) {
        return 0;
    }
    if (HasFlag(filter, Filter::StripSpaces) && c == u' ') {
        return 0;
    }
    // Applies inside the Latin range alone. If that is 0x20 to 0x7E, 'a' and '7' pass and '-'
    // gives 0, while a letter of another allowed range never gets here.
    if (HasFlag(filter, Filter::StripNonAlphaNumericFromLatin) && latinRange && latinRange->low <= c &&
        c <= latinRange->high && !Utf8::IsLetter(c) && !Utf8::IsDigit(c)) {
        // A space is neither letter nor digit but separates words, so it stays; `StripSpaces` has
        // already refused it above if it was asked for.
        return c == u' ' ? u' ' : 0;
    }
    return c;
}

bool UnicodeRangeSelection::GetFilteredString(std::string_view input, Filter filter, std::string& result) {
    result.clear();
    bool removed = false;
    // There is no step in the loop header: `Utf8::Next` moves `offset` past the character that it
    // reads.
    for (size_t offset = 0; offset < input.size();) {
        const char32_t codePoint = Utf8::Next(input, offset);
        bool keep = false;
        if (codePoint > 0xFFFF) {
            // Splits the code point into its surrogate pair, as `IsValid` takes single units. For
            // 0x1F600, `bits` is 0xF600, which gives 0xD83D and 0xDE00, and the ranges must allow
            // both.
            const char32_t bits = codePoint - 0x10000;
            const auto high = static_cast<char16_t>(0xD800 + (bits >> 10));
            const auto low = static_cast<char16_t>(0xDC00 + (bits & 0x3FF));
            keep = IsValid(high, filter) != 0 && IsValid(low, filter) != 0;
        } else {
            keep = IsValid(static_cast<char16_t>(codePoint), filter) != 0;
        }
        if (keep) {
            Utf8::Append(result, codePoint);
        } else {
            removed = true;
        }
    }
    return removed;
}

// Selections of categories that are gone stay until `PurgeOldSelections`; those that remain keep
// their flag.
void UnicodeRangeSelection::SetRanges(const std::vector<SerializedRange>& newRanges) {
    ranges = newRanges;
    AddMissingCategories();
}

void UnicodeRangeSelection::AddMissingCategories() {
    for (const SerializedRange& range : ranges) {
        if (std::ranges::find(selection, range.category, &Selection::category) == selection.end()) {
            selection.push_back({.selected = false, .category = range.category});
        }
    }
}

void UnicodeRangeSelection::PurgeOldSelections() {
    std::erase_if(selection, [this](const Selection& entry) { return !ValidCategory(entry.category); });
}

// Asks only whether the category is listed, not whether its range has both bounds as `FindRange`
// does.
bool UnicodeRangeSelection::ValidCategory(std::string_view category) const {
    return std::ranges::find(ranges, category, &SerializedRange::category) != ranges.end();
}

}  // namespace grix
