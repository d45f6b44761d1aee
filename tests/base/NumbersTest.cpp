/*
 * Checks parsing, formatting, rounding and clamping of numbers with fixed inputs. Parsing gives an
 * empty result for text that it cannot take whole, or throws in its strict form, while rounding
 * has a defined result even for NaN and values beyond the integer range.
 */
#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "base/Rounding.h"

namespace grix {
namespace {

TEST(Numbers, ParsesOnlyWholeTexts) {
    EXPECT_EQ(TryParse<int>(" +12 "), 12);
    EXPECT_EQ(TryParse<int64_t>("-9223372036854775808"), INT64_MIN);
    // Commas between digits are dropped, not read as decimal points: 1250.5 times 10 gives 12505,
    // and "0,5" below is 5.
    EXPECT_EQ(TryParse<double>("-1,250.5e1"), -12505.0);
    EXPECT_EQ(TryParse<float>("0,5"), 5.0f);
    EXPECT_EQ(TryParse<bool>("FALSE"), false);

    for (const char* text : {"", "+", "+-1", "1.0", "1,000", "12x", "2147483648"}) {
        EXPECT_FALSE(TryParse<int>(text)) << text;
    }
    for (const char* text : {"", ",5", "1.0,5", "nan", "inf", "1e999", "0x10"}) {
        EXPECT_FALSE(TryParse<double>(text)) << text;
    }
    EXPECT_THROW(Parse<int>("soon"), std::invalid_argument);
}

TEST(Numbers, FormatsByPattern) {
    // The double 1.005 lies slightly below its decimal text, yet must give 1.01, so halves are
    // judged on the decimal digits. A negative that rounds to zero loses its sign.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {12.34, "0.#", "12.3"},      {12.0, "0.#", "12"},  {1.005, "0.00", "1.01"},       {2.5, "F0", "3"},
        {9.96, "0.0", "10.0"},       {0.05, "0.#", "0.1"}, {0.004, "0.#", "0"},           {-0.04, "0.0", "0.0"},
        {-7, "00", "-07"},           {0.256, "0%", "26%"}, {1234567, "#,0", "1,234,567"}, {0.5, "#.#", ".5"},
        {999.999, "N2", "1,000.00"}, {0, "0%", "0%"}};

    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value;
    }
    EXPECT_EQ(FormatNumber(0.45f, "0.#"), "0.5");
    EXPECT_EQ(FormatNumber(INT64_MIN, "#,0", " "), "-9 223 372 036 854 775 808");
    EXPECT_EQ(FormatNumber(10, "X2"), "0A");
    EXPECT_THROW(FormatNumber(1, "what"), std::invalid_argument);
}

TEST(Numbers, EverydayTextHidesBinaryNoise) {
    EXPECT_EQ(NumberToString(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberToString(100.0f), "100");
    EXPECT_EQ(NumberToString(1.1f * 100), "110");
    EXPECT_EQ(NumberToString(1e15), "1E+15");
    EXPECT_EQ(NumberToString(-0.0), "0");
}

TEST(Rounding, IsDefinedForHalvesAndExtremes) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(RoundHalfAwayToInt(-2.5), -3);
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(TruncateToInt(2147483648.0f), INT32_MAX);
    EXPECT_EQ(TruncateToInt64(-1e30), INT64_MIN);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    // With crossed bounds the lower one is tested first: 3 is below 5 and gives 5, while 7 passes
    // it and is cut to 1.
    EXPECT_EQ(Clamp(3, 5, 1), 5);
    EXPECT_EQ(Clamp(7, 5, 1), 1);
}

}  // namespace
}  // namespace grix
