/*
 * Checks, case by case, how a starting health is scaled to the strength, growth and bonus of a
 * sudden death unit.
 */
#include <gtest/gtest.h>

#include "battle/modes/SuddenDeathUnitSpawner.h"

namespace grix {
namespace {

TEST(SuddenDeathUnitSpawner, ScalesTheDropFromTheLowerStartingHealth) {
    // 10 / 25 = 0.4 would round to 0, but the strength is held at 1 or more. 110 / 25 = 4.4 gives
    // 4.
    const struct {
        int startHp;
        int strength;
        int growth;
        int bonus;
    } cases[] = {
        {100, 4, 8, 4},
        {10, 1, 2, 1},
        {110, 4, 8, 4},
        // 62 / 25 = 2.48 rounds to 2 and twice it to 5, which the growth makes even.
        {62, 2, 4, 2},
        {0, 1, 2, 1},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.startHp);
        const SuddenDeathUnitSpawner::ScaledValues values = SuddenDeathUnitSpawner::ScaleFromStartHp(c.startHp);
        EXPECT_EQ(values.strength, c.strength);
        EXPECT_EQ(values.growth, c.growth);
        EXPECT_EQ(values.doubled / 2, c.bonus);
    }
}

}  // namespace
}  // namespace grix
