/*
 * Checks that enums declared through the macros turn into names and back, with aliases, gaps and
 * flag combinations.
 */
#include <gtest/gtest.h>

#include "base/Enum.h"

namespace grix {
namespace {

// The values run -1, 0, 16, 17, 17, 18. Best shares Epic's number and prints as Epic, and default_
// prints without its underscore.
GRIX_ENUM(Grade, Poor = -1, Common, Rare = 0x10, Epic, Best = Epic, default_, );

struct Panel {
    GRIX_NESTED_FLAGS(Edge, None = 0, Left = 1 << 0, Top = 1 << 1, Right = (1 << 2), Sides = Left | Right);
};

TEST(Enum, KnowsTheNumbersThatTheCompilerGave) {
    const std::vector<Grade> all = {Grade::Poor, Grade::Common, Grade::Rare, Grade::Epic, Grade::Best, Grade::default_};

    EXPECT_EQ(EnumValues<Grade>(), all);
    EXPECT_EQ(fmt::format("{} {} {}", Grade::Best, Grade::default_, static_cast<Grade>(3)), "Epic default 3");
    EXPECT_EQ(ParseEnum<Grade>("rare"), std::nullopt);
    EXPECT_EQ(ParseEnum<Grade>("rare", LetterCase::Ignore), Grade::Rare);
    EXPECT_EQ(EnumFromNumber<Grade>(3), std::nullopt);
}

TEST(Enum, NamesCombinationsOfFlags) {
    using Edge = Panel::Edge;

    // Left and Right give 1 | 4 = 5, which has a name of its own.
    EXPECT_EQ(EnumName(Edge::Left | Edge::Right), "Sides");
    EXPECT_EQ(EnumName(Edge::Left | Edge::Top), "Left, Top");
    EXPECT_EQ(ParseEnum<Edge>("Top, Sides"), Edge::Left | Edge::Top | Edge::Right);
    // 8 is a bit that no flag uses.
    EXPECT_FALSE(IsDefined(static_cast<Edge>(8)));
}

}  // namespace
}  // namespace grix
