/*
 * Checks how UnicodeRangeSelection decides which typed characters may stay. IsValid returns the
 * character, or 0 to drop it, according to the selected ranges and the filter flags, and
 * GetFilteredString does the same for a whole string.
 */
#include <gtest/gtest.h>

#include "content/catalogue/UnicodeRangeSelection.h"

namespace grix {
namespace {

using Filter = UnicodeRangeSelection::Filter;

// SetRanges comes first because it creates the selection entries that the loop then switches on;
// they start unselected.
UnicodeRangeSelection Ranges(bool selectLatin = true) {
    UnicodeRangeSelection ranges;
    ranges.SetRanges({{.category = "Latin", .range = {32, 126}},
                      {.category = "Cyrillic", .range = {0x400, 0x4FF}},
                      {.category = "Controls", .range = {10, 13}},
                      {.category = "Surrogates", .range = {0xD800, 0xDFFF}}});
    ranges.latinCategory = "Latin";
    for (UnicodeRangeSelection::Selection& entry : ranges.selection) {
        entry.selected = selectLatin || entry.category != "Latin";
    }
    return ranges;
}

TEST(UnicodeRangeSelection, StripsLatinPunctuationButKeepsOtherRanges) {
    UnicodeRangeSelection ranges = Ranges();
    // The newline lies in the selected Controls range, so it is the flag that drops it. The last
    // case, U+3042, lies in no range.
    const Filter name = Filter::StripNewLines | Filter::StripNonAlphaNumericFromLatin;
    const std::pair<char16_t, char16_t> cases[] = {
        {u'a', u'a'}, {u'7', u'7'}, {u' ', u' '}, {u'!', 0}, {u'@', 0}, {u'Ж', u'Ж'}, {u'\n', 0}, {u'\u3042', 0},
    };
    for (const auto& [typed, inserted] : cases) {
        EXPECT_EQ(ranges.IsValid(typed, name), inserted) << static_cast<int>(typed);
    }
    EXPECT_EQ(ranges.IsValid(u' ', Filter::StripSpaces), 0);
    EXPECT_EQ(ranges.IsValid(u'\n', Filter::NoFilter), u'\n');
}

TEST(UnicodeRangeSelection, FiltersWholeStrings) {
    UnicodeRangeSelection ranges = Ranges();
    std::string result;
    EXPECT_TRUE(ranges.GetFilteredString("ab\ncd", Filter::StripNewLines, result));
    EXPECT_EQ(result, "abcd");
    EXPECT_FALSE(ranges.GetFilteredString("abcd", Filter::StripNewLines, result));
    EXPECT_EQ(result, "abcd");
    // The emoji is two UTF-16 units, and both pass through the Surrogates range. The return value
    // tells whether something was removed.
    EXPECT_FALSE(ranges.GetFilteredString("a\U0001F600", Filter::NoFilter, result));
    EXPECT_EQ(result, "a\U0001F600");

    // No entry has been selected here, so the whole text is filtered out.
    UnicodeRangeSelection none;
    none.SetRanges({{.category = "Latin", .range = {32, 126}}});
    EXPECT_TRUE(none.GetFilteredString("abc", Filter::NoFilter, result));
    EXPECT_EQ(result, "");
}

TEST(UnicodeRangeSelection, KeepsItsSelectionInStepWithItsRanges) {
    UnicodeRangeSelection ranges = Ranges(false);
    EXPECT_EQ(ranges.selection.size(), 4u);
    // An entry whose category has no range is purged, which brings the count from 5 back to 4.
    ranges.selection.push_back({.selected = true, .category = "Gone"});
    ranges.PurgeOldSelections();
    EXPECT_EQ(ranges.selection.size(), 4u);
    EXPECT_TRUE(ranges.ValidCategory("Cyrillic"));
    EXPECT_FALSE(ranges.ValidCategory("Gone"));
    // Without a selected Latin range, Latin punctuation is no special case, and falls outside every range.
    EXPECT_EQ(ranges.IsValid(u'!', Filter::StripNonAlphaNumericFromLatin), 0);
    EXPECT_EQ(ranges.IsValid(u'Ж', Filter::StripNonAlphaNumericFromLatin), u'Ж');
}

}  // namespace
}  // namespace grix
