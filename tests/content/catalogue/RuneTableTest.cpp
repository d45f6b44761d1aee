/*
 * Checks that RuneTable answers a rank or slot outside its table with null or an empty list
 * instead of failing.
 */
#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/catalogue/RuneTable.h"

namespace grix {
namespace {

TEST(RuneTable, GivesNothingOutsideItsRanksAndSlots) {
    Item fire;
    Item water;
    RuneTable table;
    table.ranks = {{.gems = {&fire, &water}}, {.gems = {}}};

    EXPECT_EQ(table.GetRunesInCurrentRank(0).size(), 2u);
    EXPECT_EQ(table.GetRune(0, 1), &water);
    // The last pair names a rank that exists but holds no gems.
    for (const auto [rank, slot] : {std::pair{-1, 0}, {2, 0}, {0, 2}, {0, -1}, {1, 0}}) {
        EXPECT_EQ(table.GetRune(rank, slot), nullptr) << rank << ", " << slot;
    }
    EXPECT_TRUE(table.GetRunesInCurrentRank(-1).empty());
    EXPECT_EQ(&table.GetRunesInCurrentRank(-1), &table.GetRunesInCurrentRank(2)) << "one shared empty list";
}

}  // namespace
}  // namespace grix
