/*
 * Pins text helpers, memory sizes and whole percentages at their edges, such as empty or cut-off
 * input, the largest unit and ties in rounding.
 */
#include <gtest/gtest.h>

#include "core/math/Percentage.h"
#include "core/text/MemorySizeFormatter.h"
#include "core/text/StringExtension.h"

namespace grix {
namespace {

using namespace StringExtension;

TEST(StringExtension, ReshapesWords) {
    EXPECT_EQ(CamelCaseToSpace("MyFieldName"), "My field name");
    EXPECT_EQ(CamelCaseToSpace(""), "");
    EXPECT_EQ(ToTitleCase("hello BIG éclair"), "Hello Big Éclair");
    EXPECT_EQ(ToGuid("abc"), "98500190-d23c-b04f-d696-3f7d28e17f72");
    // The search starts at index 2 and wants the second dot: the dots stand at 1, 3 and 5, so it
    // passes 3 and returns 5.
    EXPECT_EQ(NthIndexOf("a.b.c.d", 2, '.', 2), 5);
    EXPECT_EQ(NthIndexOf("a.b", 0, '.', 2), -1);
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::string>("")));
    EXPECT_FALSE(IsNullOrEmpty(std::string("a")));
}

TEST(StringExtension, StripsAJsonFieldWithoutBreakingTheDocument) {
    EXPECT_EQ(StripJsonStringField(R"({"a":"1","key":"x\"y","b":2})", "key"), R"({"a":"1","b":2})");

    // These come back unchanged: in the first two a brace, not a comma, follows the field, the
    // third ends inside its string, and the last has no such field.
    for (const char* json : {R"({"key":"x"})", R"({"a":{"key":"x"},"b":2})", R"({"key":"x\)", R"({"a":1})"}) {
        EXPECT_EQ(StripJsonStringField(json, "key"), json);
    }
}

TEST(MemorySizeFormatter, StopsAtTheLargestUnit) {
    EXPECT_EQ(MemorySizeFormatter::GetReadableSize(1023), "1023 B");
    EXPECT_EQ(MemorySizeFormatter::GetReadableSize(1536), "1.5 kB");
    EXPECT_EQ(MemorySizeFormatter::GetReadableSize(1 << 20, "0.00"), "1.00 MB");
    EXPECT_EQ(MemorySizeFormatter::GetReadableSize(uint64_t{1} << 50), "1024 TB");
}

TEST(Percentage, RoundsHalvesUpWithoutOverflowing) {
    // The total comes first: 2 of 3 is 66.7, hence 67, and 1 of 8 is 12.5, hence 13. A total of 0
    // gives 0.
    EXPECT_EQ(Percentage::GetPercentage(3, 2), 67);
    EXPECT_EQ(Percentage::GetPercentage(8, 1), 13);
    EXPECT_EQ(Percentage::GetPercentage(0, 5), 0);
    EXPECT_EQ(Percentage::GetPercentage(2'000'000'000, 1'000'000'000), 50);
}

}  // namespace
}  // namespace grix
