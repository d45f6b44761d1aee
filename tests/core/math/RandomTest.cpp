/*
 * Checks the random numbers against std::mt19937, draw by draw. Both generators start from the
 * same seed, so a single draw too many or too few shifts every later value and shows up as a
 * difference.
 */
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "core/math/GlobalRandom.h"
#include "core/math/IntBasedMersenneTwister.h"

namespace grix {
namespace {

TEST(IntBasedMersenneTwister, AgreesWithTheStandardGenerator) {
    for (const int seed : {0, 5489, -1, std::numeric_limits<int>::min()}) {
        IntBasedMersenneTwister twister(seed);
        std::mt19937 reference(static_cast<uint32_t>(seed));
        for (int i = 0; i < 2000; ++i) {
            // A bound that is a power of two takes the top bits, here three of 32. Other bounds
            // use the remainder of a 31-bit number.
            ASSERT_EQ(twister.Next(8), static_cast<int>(reference() >> 29));
            ASSERT_EQ(twister.Next(-3, 7), -3 + static_cast<int>((reference() >> 1) % 10));
        }
    }
}

TEST(IntBasedMersenneTwister, RejectsDrawsFromThePartialBlock) {
    // Only one whole block of this size fits into 31 bits, so about half of the draws are thrown away.
    constexpr int kBound = (1 << 30) + 1;
    IntBasedMersenneTwister twister(7);
    std::mt19937 reference(7);

    for (int i = 0; i < 200; ++i) {
        // Starting at the bound makes the loop draw at least once.
        int expected = kBound;
        while (expected >= kBound) {
            expected = static_cast<int>(reference() >> 1);
        }
        ASSERT_EQ(twister.Next(kBound), expected);
    }
}

TEST(IntBasedMersenneTwister, DegenerateRangesDrawExactlyOnce) {
    IntBasedMersenneTwister twister(7);
    EXPECT_EQ(twister.Next(0), 0);
    EXPECT_EQ(twister.Next(1), 0);
    EXPECT_EQ(twister.Next(5, 5), 5);
    twister.Next(-2'000'000'000);

    // Ranges wider than an int wrap around as 32-bit numbers do.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // The width wraps to -1 here and to 1 in the next line, and both give the lower end.
    EXPECT_EQ(twister.Next(kMin, kMax), kMin);
    EXPECT_EQ(twister.Next(kMax, kMin), kMax);

    std::mt19937 reference(7);
    // Four calls above and these two make six draws, even where the result was already certain.
    reference.discard(6);
    EXPECT_EQ(twister.genrand_int32(), reference());
}

TEST(GlobalRandom, RepeatsAfterInitialize) {
    IntBasedMersenneTwister twister(42);
    // A separate twister with the same seed predicts what the shared generator returns.
    GlobalRandom::Initialize(42);

    EXPECT_EQ(GlobalRandom::Next(1000), twister.Next(1000));
    EXPECT_EQ(GlobalRandom::Next(-50, 50), twister.Next(-50, 50));
}

}  // namespace
}  // namespace grix
