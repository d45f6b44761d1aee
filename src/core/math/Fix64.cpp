#include "core/math/Fix64.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "base/Archive.h"

namespace grix {
namespace {

constexpr uint64_t kFractionMask = Fix64::ONE - 1;
constexpr uint64_t kHalf = Fix64::ONE / 2;

/// The four products of two raw values that are each split into a signed high and an unsigned low half.
struct PartialProducts {
    PartialProducts(int64_t a, int64_t b) {
        const int64_t aLow = a & kFractionMask;
        const int64_t bLow = b & kFractionMask;
        const int64_t aHigh = a >> Fix64::FRACTIONAL_PLACES;
        const int64_t bHigh = b >> Fix64::FRACTIONAL_PLACES;

        lowLowCarry = static_cast<uint64_t>(aLow) * static_cast<uint64_t>(bLow) >> Fix64::FRACTIONAL_PLACES;
        lowHigh = aLow * bHigh;
        highLow = aHigh * bLow;
        highHigh = aHigh * bHigh;
    }

    int64_t lowLowCarry;
    int64_t lowHigh;
    int64_t highLow;
    int64_t highHigh;
};

/// Adds with wrapping, and sets (never clears) `overflow` when a carry went into the sign bit.
int64_t AddOverflowHelper(int64_t x, int64_t y, bool& overflow) {
    const int64_t sum = x + y;
    overflow |= (x ^ y ^ sum) < 0;
    return sum;
}

uint64_t Magnitude(int64_t raw) {
    return raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
}

/// Works out the binary digits of a square root from `bit` down, leaving in `rest` what they do not account for.
void AddRootDigits(uint64_t& rest, uint64_t& root, uint64_t bit) {
    for (; bit != 0; bit >>= 2) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
}

}  // namespace

std::string Fix64::ToString() const {
    // A long double holds all 64 bits.
    std::string text = fmt::format("{:.10f}", static_cast<long double>(rawValue) / ONE);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

void Fix64::DescribeValue(Archive& archive) {
    double value = ToDouble();
    archive.Value(value);
    if (archive.IsReading()) {
        *this = Fix64(value);
    }
}

// The overflow tests are not exact, and must stay as they are: the server repeats them.
Fix64 operator*(Fix64 x, Fix64 y) {
    const int64_t a = x.rawValue;
    const int64_t b = y.rawValue;
    const PartialProducts products(a, b);

    bool overflow = false;
    int64_t sum = AddOverflowHelper(products.lowLowCarry, products.lowHigh, overflow);
    sum = AddOverflowHelper(sum, products.highLow, overflow);
    sum = AddOverflowHelper(sum, products.highHigh << Fix64::FRACTIONAL_PLACES, overflow);

    const int64_t topCarry = products.highHigh >> Fix64::FRACTIONAL_PLACES;
    const bool lostTopBits = topCarry != 0 && topCarry != -1;

    const bool sameSign = (a ^ b) >= 0;
    if (sameSign) {
        return sum < 0 || (overflow && a > 0) || lostTopBits ? Fix64::MaxValue : Fix64::FromRaw(sum);
    }

    const auto [negative, positive] = std::minmax(a, b);
    const bool shrankInsteadOfGrowing = sum > negative && negative < -Fix64::ONE && positive > Fix64::ONE;
    return sum > 0 || lostTopBits || shrankInsteadOfGrowing ? Fix64::MinValue : Fix64::FromRaw(sum);
}

Fix64 Fix64::FastMul(Fix64 x, Fix64 y) {
    const PartialProducts products(x.rawValue, y.rawValue);
    return FromRaw(products.lowLowCarry + products.lowHigh + products.highLow +
                   (products.highHigh << FRACTIONAL_PLACES));
}

Fix64 operator/(Fix64 x, Fix64 y) {
    if (y.rawValue == 0) {
        throw std::domain_error("Attempted to divide by zero.");
    }

    const bool sameSign = (x.rawValue ^ y.rawValue) >= 0;
    uint64_t remainder = Magnitude(x.rawValue);
    uint64_t divider = Magnitude(y.rawValue);
    uint64_t quotient = 0;

    // One place more than the number has, to round by.
    int bitPos = Fix64::FRACTIONAL_PLACES + 1;
    while ((divider & 0xF) == 0 && bitPos >= 4) {
        divider >>= 4;
        bitPos -= 4;
    }

    while (remainder != 0 && bitPos >= 0) {
        const int shift = std::min(std::countl_zero(remainder), bitPos);
        remainder <<= shift;
        bitPos -= shift;

        const uint64_t digit = remainder / divider;
        remainder %= divider;
        if (std::countl_zero(digit) < bitPos) {
            return sameSign ? Fix64::MaxValue : Fix64::MinValue;
        }

        quotient += digit << bitPos;
        remainder <<= 1;
        --bitPos;
    }

    const auto magnitude = static_cast<int64_t>((quotient + 1) >> 1);
    return Fix64::FromRaw(sameSign ? magnitude : -magnitude);
}

Fix64 Fix64::Round(Fix64 x, MidpointRounding midpointRounding) {
    const uint64_t fraction = x.rawValue & kFractionMask;
    const Fix64 below = Floor(x);
    if (fraction != kHalf) {
        return fraction < kHalf ? below : below + One;
    }

    const bool down = midpointRounding == MidpointRounding::ToEven ? below.ToInt() % 2 == 0 : below < Zero;
    return down ? below : below + One;
}

Fix64 Fix64::Sqrt(Fix64 x) {
    if (x < Zero) {
        throw std::out_of_range("Negative value passed to Sqrt (parameter x)");
    }

    // Two passes, so that no step needs more than 64 bits: first the root of the raw value, then 16 more digits.
    uint64_t rest = x.rawValue;
    uint64_t root = 0;
    uint64_t bit = uint64_t{1} << (NUM_BITS - 2);
    while (bit > rest) {
        bit >>= 2;
    }
    AddRootDigits(rest, root, bit);

    if (rest > kFractionMask) {
        // Too large to shift, so the next digit, which must be 1, is taken by hand.
        rest = ((rest - root) << FRACTIONAL_PLACES) - kHalf;
        root = (root << FRACTIONAL_PLACES) + kHalf;
    } else {
        rest <<= FRACTIONAL_PLACES;
        root <<= FRACTIONAL_PLACES;
    }
    AddRootDigits(rest, root, uint64_t{1} << (FRACTIONAL_PLACES - 2));

    return FromRaw(static_cast<int64_t>(rest > root ? root + 1 : root));
}

}  // namespace grix
