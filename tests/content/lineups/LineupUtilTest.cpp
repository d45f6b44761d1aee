/*
 * Checks how elements map to lineup slots and sort positions, and how per-slot values are written.
 */
#include <vector>

#include <gtest/gtest.h>

#include "content/lineups/LineupUtil.h"

namespace grix {
namespace {

TEST(LineupUtil, BlueSharesTheLastSlotButSortsFirst) {
    // Five elements share four slots: purple and blue both use slot 3. Their sort values still
    // differ, so sorting can't be derived from the slot.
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

TEST(LineupUtil, ASlotsValueIsSetInAListThatGrowsToHoldItAndItsChangeIsReturned) {
    std::vector<int> values;
    // The gap before slot 2 is filled with zeros, and a new slot counts as having held 0, so the
    // change is 5. Replacing 5 by 3 returns -2. A negative slot changes nothing and returns 0.
    EXPECT_EQ(LineupUtil::SetSlotValue(values, 2, 5), 5);
    EXPECT_EQ(values, (std::vector<int>{0, 0, 5}));
    EXPECT_EQ(LineupUtil::SetSlotValue(values, 2, 3), -2) << "the change from the value before";
    EXPECT_EQ(LineupUtil::SetSlotValue(values, 0, 4), 4);
    EXPECT_EQ(values, (std::vector<int>{4, 0, 3}));
    EXPECT_EQ(LineupUtil::SetSlotValue(values, -1, 9), 0) << "no slot";
    EXPECT_EQ(values, (std::vector<int>{4, 0, 3}));
}

}  // namespace
}  // namespace grix
