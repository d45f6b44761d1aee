/*
 * Checks that GrixRandom counts its draws, repeats them from a copied state and logs them when
 * asked.
 */
#include <gtest/gtest.h>

#include "battle/flow/GrixRandom.h"

namespace grix {
namespace {

TEST(GrixRandom, DrawsEvenOverARangeOfNoneOrOne) {
    GrixRandom random(7);

    // Neither range leaves a choice, yet both calls count, which keeps the sequence in step
    // whatever the range.
    EXPECT_EQ(random.Next(4, 4), 4);
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(random.GetCount(), 2);
    EXPECT_EQ(random.GetRandomLog(), "");
}

TEST(GrixRandom, AnEarlierCopyTakesDrawsBack) {
    GrixRandom random(7);
    const GrixRandom before = random;
    const int first = random.Next(1'000'000);

    random = before;

    EXPECT_EQ(random.GetCount(), 0);
    EXPECT_EQ(random.Next(1'000'000), first);
}

TEST(GrixRandom, CanLogEachDraw) {
    GrixRandom random(7, true);
    random.Next(5, 6);

    EXPECT_TRUE(random.GetRandomLog().starts_with("GrixRandom created with seed 7,1 5 "));
}

}  // namespace
}  // namespace grix
