/*
 * Builds a player who owns two of three units and checks which neighbours the background strip
 * reports for each column of the top row. In these cases the side and upper flags follow from
 * whether a column exists there, while b, bl and br ask for an owned unit in the same, previous
 * and next column.
 */
#include <gtest/gtest.h>

#include "content/units/UnitTypeConfig.h"
#include "features/units/screens/CreaturePage.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

TEST(CreaturePage, TheBackgroundStripJoinsTheCollectedUnitsOfTheTopRow) {
    TestProgression progression;
    const UnitTypeConfig& fox = progression.Test().AddUnit("unit_fox", UnitElement::RED);
    const UnitTypeConfig& owl = progression.Test().AddUnit("unit_owl", UnitElement::YELLOW);
    const UnitTypeConfig& newt = progression.Test().AddUnit("unit_newt", UnitElement::PURPLE);
    progression.Player().units.AddUnit(&fox, false, false);
    progression.Player().units.AddUnit(&owl, false, false);
    // The green column is empty; the purple one's first unit is not owned.
    const CreaturePage::UnitList topRow{&fox, &owl, nullptr, &newt};
    const UserProgressionData& player = progression.Player();

    const auto first = CreaturePage::StripNeighbours(player, topRow, 0, 4);
    EXPECT_TRUE(first.self && first.r && first.tr);
    EXPECT_FALSE(first.l || first.tl || first.bl) << "nothing left of the first tile";
    EXPECT_TRUE(first.b && first.br);

    const auto beforeTheGap = CreaturePage::StripNeighbours(player, topRow, 1, 4);
    EXPECT_TRUE(beforeTheGap.bl && beforeTheGap.b);
    EXPECT_FALSE(beforeTheGap.br) << "the empty column";

    // Column 2 holds nullptr, yet l and r are set because columns 1 and 3 exist. The owl in column
    // 1 sets bl, and br stays clear since the newt in column 3 is not owned.
    const auto overTheGap = CreaturePage::StripNeighbours(player, topRow, 2, 4);
    EXPECT_TRUE(overTheGap.l && overTheGap.r && overTheGap.bl);
    EXPECT_FALSE(overTheGap.b || overTheGap.br);

    const auto last = CreaturePage::StripNeighbours(player, topRow, 3, 4);
    EXPECT_FALSE(last.r || last.tr || last.br) << "nothing right of the last tile";
    EXPECT_FALSE(last.b) << "a unit not owned";
}

}  // namespace
}  // namespace grix
