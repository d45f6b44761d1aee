/*
 * Checks how enum values are read from text, one by one through a table of cases and then as a
 * list.
 */
#include <gmock/gmock.h>

#include "core/collections/EnumUtil.h"

namespace grix {
namespace {

GRIX_ENUM(Fruit, Apple = 1, Pear = 2, Plum = 8);

TEST(EnumUtil, ParsesNamesNumbersAndCombinations) {
    // Names joined by a comma combine their bits, so Apple and Plum give 1 | 8 = 9, whereas a lone
    // number such as 77 needs no declared name.
    const struct {
        const char* text;
        bool ignoreCase;
        int expected;
    } cases[] = {{" Pear ", false, 2},      {"pear", true, 2},        {"pear", false, -1}, {"+77", false, 77},
                 {"Apple, Plum", false, 9}, {"Apple,Fig", false, -1}, {"", false, -1},     {"Apple,", false, -1},
                 {"1,2", false, -1},        {"3000000000", false, -1}};

    // The fallback -1 marks a text that could not be parsed.
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt(EnumUtil::Parse(c.text, c.ignoreCase, Fruit{-1})), c.expected) << c.text;
    }
}

TEST(EnumUtil, ListSkipsUnknownNames) {
    const std::vector<std::string> names{"Plum", "Fig", "Apple"};
    EXPECT_THAT(EnumUtil::ParseList<Fruit>(names), testing::ElementsAre(Fruit::Plum, Fruit::Apple));
}

}  // namespace
}  // namespace grix
