/*
 * Checks the text helpers: splitting, joining, case changes and comparison beyond ASCII, UTF-8
 * measuring and cutting, fresh identifiers, and descriptions of stack traces and exceptions. Bytes
 * that are not valid UTF-8 run through several cases, because the helpers must take them without
 * failing.
 */
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Guid.h"
#include "base/StackTrace.h"
#include "base/Strings.h"
#include "base/Utf8.h"

namespace grix {
namespace {

using Pieces = std::vector<std::string>;

TEST(Strings, SplitsJoinsAndReplaces) {
    EXPECT_EQ(Split("", ','), Pieces{""});
    EXPECT_EQ(Split("a,,b,", ','), (Pieces{"a", "", "b", ""}));
    // Pieces are trimmed before empty ones are removed, so the lone space between the two
    // separators vanishes.
    EXPECT_EQ(Split("a :: ::b", "::", SplitOptions::TrimAndRemoveEmpty), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitAny("a;b,,c", ",;", SplitOptions::RemoveEmpty), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(Join(Pieces{"", "b"}, ", "), ", b");
    EXPECT_EQ(Join(std::vector{1, 2}, "+", [](int number) { return number * 2; }), "2+4");
    // Replaced text is not searched again, or this would never end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Strings, ChangesCaseBeyondAscii) {
    EXPECT_EQ(ToUpper("åäö \xFF"), "ÅÄÖ \xFF");
    EXPECT_EQ(Capitalize("élan Vital"), "Élan Vital");
    EXPECT_EQ(Capitalize(""), "");
    EXPECT_TRUE(EqualsIgnoreCase("Привет", "пРИВЕТ"));
    EXPECT_LT(CompareIgnoreCase("apple", "Banana"), 0);
}

TEST(Strings, ComparesIgnoringCaseAsUpperCaseCopiesCompare) {
    // ASCII is compared in place; the order must stay that of the upper-case copies, which put '_' after the letters.
    const std::vector<std::pair<std::string_view, std::string_view>> pairs{
        {"Fire", "fIRE"}, {"fire", "fir"}, {"", "a"},  {"", ""},   {"_a", "A"},      {"a_", "aB"}, {"Zeta", "alpha"},
        {"Tag1", "TAG2"}, {"\x7F", "~"},   {"ı", "I"}, {"é", "E"}, {"Élan", "élan"}, {"ß", "SS"},  {"a\xFF", "A\xFF"},
    };
    // Only the sign of a comparison carries meaning, so it is reduced to -1, 0 or 1 before two
    // results are compared.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const auto& [a, b] : pairs) {
        const int expected = sign(ToUpper(a).compare(ToUpper(b)));
        EXPECT_EQ(sign(CompareIgnoreCase(a, b)), expected) << a << " / " << b;
        EXPECT_EQ(sign(CompareIgnoreCase(b, a)), -expected) << b << " / " << a;
        EXPECT_EQ(EqualsIgnoreCase(a, b), expected == 0) << a << " / " << b;
    }
    EXPECT_TRUE(EqualsIgnoreCase("ı", "I"));
    // These two differ only in the bit 0x20, as the cases of an ASCII letter do, so folding by
    // that bit alone would wrongly make them equal.
    EXPECT_FALSE(EqualsIgnoreCase("_", "\x7F"));
}

TEST(Utf8, CountsUtf16UnitsAndCutsBetweenCodePoints) {
    EXPECT_EQ(Utf8::Length("aé🐺"), 4);
    // The wolf takes two UTF-16 units, so the whole text measures 1 + 1 + 2 = 4. A limit of 3
    // would split that pair, so the wolf is dropped whole.
    EXPECT_EQ(Utf8::Truncate("aé🐺", 3), "aé");
    EXPECT_EQ(Utf8::Truncate("aé🐺", 4), "aé🐺");
    EXPECT_EQ(Utf8::Truncate("abc", -1), "");
    // The result is the byte offset where the cut-off sequence starts, after the two valid
    // letters.
    EXPECT_EQ(Utf8::FindInvalid("ab\xF0\x9F"), 2u);
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("a\xC0🐺")), "a\uFFFD🐺");
}

TEST(Guid, IsFreshEachTime) {
    EXPECT_EQ(NewGuid().size(), 36u);
    EXPECT_NE(NewGuid(), NewGuid());
}

TEST(StackTrace, DescribesWhereAndWhat) {
    EXPECT_FALSE(CaptureStackTrace().empty());
    EXPECT_EQ(DescribeException(std::out_of_range("no such unit")), "std::out_of_range: no such unit");
}

}  // namespace
}  // namespace grix
