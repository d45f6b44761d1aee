/*
 * Checks Fix64 arithmetic, which stores a number as a 64-bit integer counting steps of 1/2^32.
 * Random operands are compared with 128-bit integers where the exact result fits, and with
 * ServerProduct and ServerQuotient where it may overflow. Those two functions work on raw values
 * and spell out the expected result bit by bit, including which limit an overflow gives. Fixed
 * seeds make a failing pair come up again on the next run. Named cases then cover the limits,
 * rounding, conversions and square roots.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "core/math/Fix64.h"

namespace grix {
namespace {

constexpr int kRandomCases = 1'000'000;

/// Raw values of every size and both signs.
int64_t RandomRaw(std::mt19937_64& random) {
    const auto bits = static_cast<int64_t>(random());
    // The remainder is taken first, so the shift is 0 to 63 bits. It keeps the sign and makes
    // small values as common as large ones, which plain random bits would hardly ever give.
    return bits >> random() % 64;
}

bool FitsRaw(__int128 value) {
    return value >= Fix64::MIN_VALUE && value <= Fix64::MAX_VALUE;
}

int64_t ServerProduct(int64_t a, int64_t b) {
    // Each operand is split into an unsigned low half and a signed high half. The four partial
    // products, each moved to its place, add up to the product shifted down by 32 bits.
    const uint64_t aLow = static_cast<uint32_t>(a);
    const uint64_t bLow = static_cast<uint32_t>(b);
    const int64_t highHigh = (a >> 32) * (b >> 32);

    auto sum = static_cast<int64_t>(aLow * bLow >> 32);
    bool carried = false;
    for (const uint64_t term : {aLow * (b >> 32), (a >> 32) * bLow, static_cast<uint64_t>(highHigh) << 32}) {
        // The expression yields the carry into the top bit, not a true signed overflow. Adding 1
        // to -1 sets it as well, so it counts below only when both operands are positive.
        carried = carried || (sum ^ term ^ (sum + term)) >> 63 != 0;
        sum += static_cast<int64_t>(term);
    }

    const bool sameSign = (a < 0) == (b < 0);
    const int64_t limit = sameSign ? Fix64::MAX_VALUE : Fix64::MIN_VALUE;
    if (sameSign ? sum < 0 || (carried && a > 0) : sum > 0) {
        return limit;
    }
    // The upper half of this product must be a mere sign extension, 0 or -1. For 2^20 times 2^20
    // it is 256 while the sum has wrapped to 0, so only this check notices.
    if (highHigh >> 32 != 0 && highHigh >> 32 != -1) {
        return limit;
    }
    // A negative number times something above 1 must move further from zero. For 65536 times
    // -65536 the sum wraps to 0, which is greater than -65536, and so the limit is returned.
    if (!sameSign && sum > std::min(a, b) && std::min(a, b) < -Fix64::ONE && std::max(a, b) > Fix64::ONE) {
        return limit;
    }
    return sum;
}

int64_t ServerQuotient(int64_t a, int64_t b) {
    uint64_t remainder = a < 0 ? -a : a;
    uint64_t divider = b < 0 ? -b : b;
    uint64_t quotient = 0;
    // There are 32 fraction bits and one more for rounding. Dividing 1 by 2 starts with 2^32 over
    // 2^33, collects the quotient 2^32 and halves it to 2^31, which is 0.5.
    int bitPos = 33;
    // Taking a factor of 16 out of the divider equals four binary places of the quotient, so fewer
    // are left to work out.
    for (; divider % 16 == 0 && bitPos >= 4; bitPos -= 4) {
        divider /= 16;
    }

    for (; remainder != 0 && bitPos >= 0; --bitPos) {
        for (; bitPos > 0 && remainder >> 63 == 0; --bitPos) {
            remainder *= 2;
        }
        const uint64_t digit = remainder / divider;
        // Bits of the digit that the shift by bitPos would push out mean the quotient is too
        // large.
        if ((digit & ~(~uint64_t{0} >> bitPos)) != 0) {
            return (a < 0) == (b < 0) ? Fix64::MAX_VALUE : Fix64::MIN_VALUE;
        }
        quotient += digit << bitPos;
        remainder = remainder % divider * 2;
    }
    // Rounding works on the magnitude and the sign comes last, so halves go away from zero: 5
    // becomes 3, and -5 becomes -3.
    return ((a < 0) == (b < 0) ? 1 : -1) * static_cast<int64_t>((quotient + 1) / 2);
}

TEST(Fix64, MultipliesLikeWideIntegersRoundedDown) {
    std::mt19937_64 random(1);
    for (int checked = 0; checked < kRandomCases;) {
        const int64_t a = RandomRaw(random);
        const int64_t b = RandomRaw(random);
        // Shifting a negative number right rounds down, so raw -1 times raw 1 gives -1 and not 0.
        const __int128 exact = static_cast<__int128>(a) * b >> 32;
        // Pairs that overflow are skipped without being counted, so a full million comparisons
        // take place.
        if (!FitsRaw(exact)) {
            continue;
        }

        ASSERT_EQ((Fix64::FromRaw(a) * Fix64::FromRaw(b)).RawValue(), static_cast<int64_t>(exact)) << a << " * " << b;
        ASSERT_EQ(Fix64::FastMul(Fix64::FromRaw(a), Fix64::FromRaw(b)).RawValue(), static_cast<int64_t>(exact));
        ++checked;
    }
}

TEST(Fix64, DividesLikeWideIntegersRoundedHalfAway) {
    std::mt19937_64 random(2);
    for (int checked = 0; checked < kRandomCases;) {
        const __int128 a = RandomRaw(random);
        const __int128 b = RandomRaw(random);
        if (b == 0) {
            continue;
        }
        // The extra bit gives the quotient in halves. A magnitude of up to 2^63 shifted by 33
        // still fits into 128 bits.
        const __int128 halves = ((a < 0 ? -a : a) << 33) / (b < 0 ? -b : b);
        const __int128 exact = ((a < 0) == (b < 0) ? 1 : -1) * ((halves + 1) >> 1);
        if (!FitsRaw(exact)) {
            continue;
        }

        const Fix64 x = Fix64::FromRaw(static_cast<int64_t>(a));
        const Fix64 y = Fix64::FromRaw(static_cast<int64_t>(b));
        ASSERT_EQ((x / y).RawValue(), static_cast<int64_t>(exact)) << x.RawValue() << " / " << y.RawValue();
        ++checked;
    }
}

TEST(Fix64, Saturates) {
    const Fix64 max = Fix64::MaxValue;
    const Fix64 min = Fix64::MinValue;
    // The lowest value has no positive counterpart, so negating it gives the highest. The last two
    // rows differ: FastAdd and FastAbs wrap around instead of stopping at the limit.
    const struct {
        Fix64 result;
        Fix64 expected;
    } cases[] = {
        {max + 1, max},
        {min - 1, min},
        {0 - min, max},
        {-min, max},
        {Fix64::Abs(min), max},
        {Fix64::Ceiling(max), max},
        {max * 2, max},
        {min * 2, min},
        {min * min, max},
        {min * -1, max},
        {Fix64(1 << 20) * (1 << 20), max},
        {Fix64(1 << 20) * -(1 << 20), min},
        {Fix64(65536) * -65536, min},
        {max / Fix64::OneTenth, max},
        {max / -Fix64::OneTenth, min},
        {Fix64::FastAdd(max, Fix64::FromRaw(1)), min},
        {Fix64::FastAbs(min), min},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(c.result.RawValue(), c.expected.RawValue()) << "case " << &c - cases;
    }
}

TEST(Fix64, OverflowsExactlyAsTheServerDoes) {
    std::mt19937_64 random(4);
    for (int i = 0; i < kRandomCases / 4; ++i) {
        const int64_t a = RandomRaw(random);
        const int64_t b = RandomRaw(random);

        // No pair is skipped for its size here, so overflowing products must match too.
        ASSERT_EQ((Fix64::FromRaw(a) * Fix64::FromRaw(b)).RawValue(), ServerProduct(a, b)) << a << " * " << b;
        if (b != 0) {
            ASSERT_EQ((Fix64::FromRaw(a) / Fix64::FromRaw(b)).RawValue(), ServerQuotient(a, b)) << a << " / " << b;
        }
    }
}

TEST(Fix64, NamedValuesAreTheirFractions) {
    EXPECT_EQ(Fix64::FromIntFraction(1, 100), Fix64::OnePercent);
    EXPECT_EQ(Fix64::FromIntFraction(1, 10), Fix64::OneTenth);
    EXPECT_EQ(Fix64::FromIntFraction(1, Fix64Constants::targetFps), Fix64Constants::fixedDeltaTime);
}

TEST(Fix64, ZeroDivisorThrowsButIsHarmlessInARemainder) {
    EXPECT_THROW(Fix64::One / 0, std::domain_error);
    EXPECT_EQ(Fix64(7) % 0, 7);
    // The remainder takes the sign of the dividend.
    EXPECT_EQ(Fix64(-7) % 2, -1);
    // The same division on plain 64-bit integers would overflow, so this pair needs its own
    // answer.
    EXPECT_EQ(Fix64::MinValue % Fix64::FromRaw(-1), 0);
}

TEST(Fix64, RoundsHalvesByMode) {
    const struct {
        double value;
        int toEven;
        int awayFromZero;
    } cases[] = {{2.5, 2, 3}, {-2.5, -2, -3}, {3.5, 4, 4}, {-0.5, 0, -1}, {0.5, 0, 1}, {0.4999, 0, 0}, {-1.6, -2, -2}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Fix64::RoundToInt(Fix64(c.value), MidpointRounding::ToEven), c.toEven);
        EXPECT_EQ(Fix64::RoundToInt(Fix64(c.value), MidpointRounding::AwayFromZero), c.awayFromZero);
    }
}

TEST(Fix64, ConvertsDownToIntegersAndTowardZeroFromReals) {
    // ToInt rounds down, unlike the conversion from a double: -0.1 is -429,496,729.6 steps and
    // loses its fraction toward zero.
    EXPECT_EQ(Fix64(-0.5).ToInt(), -1);
    EXPECT_EQ(Fix64::Floor(Fix64(-0.5)), -1);
    EXPECT_EQ(Fix64::Ceiling(Fix64::FromRaw(Fix64::ONE + 1)), 2);
    EXPECT_EQ(Fix64(-0.1).RawValue(), -429'496'729);
    EXPECT_EQ(Fix64(1e30), Fix64::MaxValue);
    EXPECT_EQ(Fix64(-1.25f).ToString(), "-1.25");
    EXPECT_EQ(Fix64(100).ToString(), "100");
}

TEST(Fix64, SquareRootIsWithinOneStep) {
    EXPECT_EQ(Fix64::Sqrt(0), 0);
    EXPECT_EQ(Fix64::Sqrt(4), 2);
    EXPECT_THROW(Fix64::Sqrt(Fix64::FromRaw(-1)), std::out_of_range);

    std::mt19937_64 random(3);
    for (int i = 0; i < 10'000; ++i) {
        // Abs is needed because a negative operand throws.
        const Fix64 x = Fix64::Abs(Fix64::FromRaw(RandomRaw(random)));
        ASSERT_NEAR(Fix64::Sqrt(x).ToDouble(), std::sqrt(x.ToDouble()), Fix64::Precision) << x.RawValue();
    }
}

}  // namespace
}  // namespace grix
