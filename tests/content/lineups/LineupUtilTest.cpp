#include <gtest/gtest.h>

#include "content/lineups/LineupUtil.h"

namespace grix {
namespace {

TEST(LineupUtil, BlueSharesTheLastSlotButSortsFirst) {
    const struct {
        UnitElement element;
        int slot;
        int sortValue;
    } cases[] = {{UnitElement::RED, 0, 1},
                 {UnitElement::YELLOW, 1, 2},
                 {UnitElement::GREEN, 2, 3},
                 {UnitElement::PURPLE, 3, 4},
                 {UnitElement::BLUE, 3, 0}};

    for (const auto& c : cases) {
        EXPECT_EQ(LineupUtil::GetLineupIndex(c.element), c.slot);
        EXPECT_EQ(UnitElementExtensions::GetSortValue(c.element), c.sortValue);
    }
}

}  // namespace
}  // namespace grix
