/*
 * Checks single ownership by counting live objects: a move hands the object over and empties the
 * source, and an empty holder throws when used.
 */
#include <gtest/gtest.h>

#include "base/Owned.h"

namespace grix {
namespace {

// The count is held by reference, so it can still be read after the object is gone.
struct Counted {
    explicit Counted(int& alive, int value) : alive(alive), value(value) { ++alive; }
    ~Counted() { --alive; }
    int& alive;
    int value;
};

TEST(Owned, DestroysItsObjectOnceWhereverItMoves) {
    int alive = 0;
    {
        Owned<Counted> first = MakeOwned<Counted>(alive, 7);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(first->value, 7);

        Owned<Counted> second = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ((*second).value, 7);

        Owned<Counted> third = MakeOwned<Counted>(alive, 8);
        // The move destroys the 8 that third held, so the count falls from 2 to 1.
        third = std::move(second);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(third->value, 7);
    }
    EXPECT_EQ(alive, 0);
}

TEST(Owned, ResetEmptiesAndAnEmptyHolderRefusesUse) {
    int alive = 0;
    Owned<Counted> owned = MakeOwned<Counted>(alive, 1);
    owned.Reset();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(owned.get(), nullptr);
    // A second reset must do nothing; destroying again would take the count to -1.
    owned.Reset();
    EXPECT_THROW((void)owned->value, RequirementError);
    EXPECT_THROW((void)*owned, RequirementError);
}

}  // namespace
}  // namespace grix
