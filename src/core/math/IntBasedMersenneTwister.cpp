#include "core/math/IntBasedMersenneTwister.h"

namespace grix {

int IntBasedMersenneTwister::Next(int n) {
    const bool zeroOrPowerOfTwo = (n & (n - 1)) == 0;
    if (zeroOrPowerOfTwo) {
        return static_cast<int>(int64_t{NextNonNegative()} * n >> 31);
    }

    // A draw from the last, partial block of n numbers would favour the low results, and shows as an overflow.
    // A negative n has no such block, and a large one would never pass the test.
    while (true) {
        const int draw = NextNonNegative();
        const int value = draw % n;
        if (n < 0 || draw - value + (n - 1) >= 0) {
            return value;
        }
    }
}

int IntBasedMersenneTwister::Next(int minInclusive, int maxExclusive) {
    return minInclusive + Next(maxExclusive - minInclusive);
}

}  // namespace grix
