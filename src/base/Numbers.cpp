/*
 * Reads and writes numbers without consulting the locale. TryParse trims the text, drops group
 * commas from real numbers and accepts a value only if all the text is used up; Parse turns a
 * failure into an exception. FormatNumber reads the pattern into a Picture and the value into a
 * Decimal, and FormatDecimal rounds and lays out the digits. Hexadecimal patterns and non-finite
 * values bypass that path, and NumberToString leaves the digits to fmt.
 */
#include "base/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Strings.h"

namespace grix {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr size_t kGroupSize = 3;

// Commas go only between the first digit and the point or exponent: "-1,250.5" becomes "-1250.5".
// One before the first digit or among the decimals stays, and makes the parse fail later.
std::string WithoutGroupSeparators(std::string_view text) {
    const size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    const size_t firstDigit = std::min(text.find_first_of("0123456789"), wholeEnd);

    std::string plain(text.substr(0, firstDigit));
    plain += Replace(text.substr(firstDigit, wholeEnd - firstDigit), ",", "");
    plain += text.substr(wholeEnd);
    return plain;
}

template <typename T>
std::optional<T> ReadWholeText(std::string_view text) {
    // from_chars takes a minus but no plus, so one plus is removed here. "+-5" keeps its plus and
    // is rejected, rather than read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }

    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stopping early is a failure too, so "12px" gives nothing instead of 12.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

struct Picture {
    int minWholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    bool percent = false;
};

[[noreturn]] void ThrowBadPattern(std::string_view pattern) {
    throw std::invalid_argument(fmt::format("Not a number format: \"{}\"", pattern));
}

/// The count after the letter of a pattern such as "F2".
int DigitCount(std::string_view pattern, int defaultCount) {
    constexpr size_t kMaxLength = 3;
    const std::optional<int> count = pattern.size() == 1 ? defaultCount : ReadWholeText<int>(pattern.substr(1));
    // At most two digits may follow the letter, which keeps the count at 99 or less.
    if (!count || *count < 0 || pattern.size() > kMaxLength) {
        ThrowBadPattern(pattern);
    }
    return *count;
}

Picture ReadPicture(std::string_view pattern) {
    Picture picture;
    if (pattern.starts_with('F') || pattern.starts_with('N')) {
        picture.minDecimals = DigitCount(pattern, 2);
        picture.maxDecimals = picture.minDecimals;
        picture.grouped = pattern.starts_with('N');
        return picture;
    }
    if (pattern.starts_with('D')) {
        picture.minWholeDigits = std::max(1, DigitCount(pattern, 1));
        return picture;
    }

    picture.percent = pattern.ends_with('%');
    const std::string_view digits = pattern.substr(0, pattern.size() - (picture.percent ? 1 : 0));
    if (digits.empty() || digits.find_first_not_of("0#,.") != std::string_view::npos) {
        ThrowBadPattern(pattern);
    }

    const std::string_view whole = digits.substr(0, digits.find('.'));
    // Without a point `whole` is all of the text, and min keeps the start within it, as substr
    // throws beyond the end. "0" thus has no decimals.
    const std::string_view decimals = digits.substr(std::min(whole.size() + 1, digits.size()));
    // "#,##0.0#" gives at least one whole digit, one to two decimals, and groups.
    picture.minWholeDigits = static_cast<int>(std::ranges::count(whole, '0'));
    picture.minDecimals = static_cast<int>(std::ranges::count(decimals, '0'));
    picture.maxDecimals = static_cast<int>(decimals.size());
    picture.grouped = ContainsText(whole, ",");
    return picture;
}

/// A number as decimal digits, so that 1.005 rounds the way it reads and not the way it is stored.
struct Decimal {
    bool negative = false;
    std::string digits;

    /// How many digits stand before the point; may lie outside `digits` on either side.
    int point = 0;

    // Positions outside the digits read as zero. 0.05 has digits "5…" and point -1, so its first
    // two decimals, at -1 and 0, read "05".
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    std::string Digits(int begin, int end) const {
        std::string text;
        for (int index = begin; index < end; ++index) {
            text += DigitAt(index);
        }
        return text;
    }

    // Cuts the digits after `decimals` places and rounds up if the first one dropped is 5 or more.
    // The sign is kept apart, so this rounds away from zero.
    void RoundHalfAway(int decimals) {
        const int kept = point + decimals;
        const bool up = DigitAt(kept) >= '5';
        digits = Digits(0, kept);
        if (!up) {
            return;
        }

        // Trailing nines carry over: 1.995 to two places keeps "199", which becomes "2", and the
        // lost places read as zeros again.
        const size_t last = digits.find_last_not_of('9');
        if (last == std::string::npos) {
            // With nothing but nines, or no digit at all, the carry makes a new leading digit:
            // 9.99 to one place becomes "1" with the point at 2, that is 10.0.
            digits = "1";
            ++point;
        } else {
            digits.resize(last + 1);
            ++digits.back();
        }
    }
};

// Scientific notation yields the significant digits and the exponent at once. 1.005 gives
// "100500000000000" and exponent 0, so the point is 1, and at two places the 5 rounds it to 1.01.
Decimal ToDecimal(double value, int significantDigits) {
    const std::string text = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
    const size_t exponentAt = text.find('e');
    return {value < 0, Replace(text.substr(0, exponentAt), ".", ""), Parse<int>(text.substr(exponentAt + 1)) + 1};
}

// Works from the right, so the positions still to come don't shift: "1234567" becomes "1234,567",
// then "1,234,567".
std::string Grouped(std::string digits, std::string_view separator) {
    for (size_t end = digits.size(); end > kGroupSize; end -= kGroupSize) {
        digits.insert(end - kGroupSize, separator);
    }
    return digits;
}

std::string FormatDecimal(Decimal number, const Picture& picture, std::string_view groupSeparator) {
    // Moving the point multiplies by 100 exactly. It must precede the rounding: 0.256 as "0%" is
    // 26%.
    if (picture.percent) {
        number.point += 2;
    }
    number.RoundHalfAway(picture.maxDecimals);

    // Both parts are first stripped of needless zeros, then padded to the minimum the picture asks
    // for. 12.5 as "000.00" goes from "12" and "5" to "012.50".
    std::string whole = TrimStart(number.Digits(0, number.point), "0");
    std::string decimals = TrimEnd(number.Digits(number.point, number.point + picture.maxDecimals), "0");
    // Judged after rounding and before padding, so that -0.4 as "0" gives "0" and not "-0".
    const bool isZero = whole.empty() && decimals.empty();
    whole = fmt::format("{:0>{}}", whole, picture.minWholeDigits);
    decimals = fmt::format("{:0<{}}", decimals, picture.minDecimals);

    std::string text = number.negative && !isZero ? "-" : "";
    text += picture.grouped ? Grouped(whole, groupSeparator) : whole;
    if (!decimals.empty()) {
        text += '.' + decimals;
    }
    if (picture.percent) {
        text += '%';
    }
    return text;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string FormatReal(double value, int significantDigits, std::string_view pattern, std::string_view separator) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return FormatDecimal(ToDecimal(value, significantDigits), ReadPicture(pattern), separator);
}

std::string GeneralText(double value, int significantDigits) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    // Negative zero equals zero too, so it loses its sign here.
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, significantDigits);
}

}  // namespace

template <typename T>
std::optional<T> TryParse(std::string_view text) {
    text = TrimView(text);
    if constexpr (std::same_as<T, bool>) {
        const bool isTrue = EqualsIgnoreCase(text, "true");
        return isTrue || EqualsIgnoreCase(text, "false") ? std::optional(isTrue) : std::nullopt;
    } else if constexpr (std::floating_point<T>) {
        // from_chars also accepts the words for infinity and NaN, hence the check for a finite
        // value.
        const std::optional<T> value = ReadWholeText<T>(WithoutGroupSeparators(text));
        return value && std::isfinite(*value) ? value : std::nullopt;
    } else {
        return ReadWholeText<T>(text);
    }
}

template <typename T>
T Parse(std::string_view text) {
    const std::optional<T> value = TryParse<T>(text);
    if (!value) {
        const std::string_view kind = std::same_as<T, bool> ? "true or false" : "a number";
        throw std::invalid_argument(fmt::format("Cannot parse \"{}\" as {}", text, kind));
    }
    return *value;
}

#define GRIX_PARSEABLE(Type)                                 \
    template std::optional<Type> TryParse(std::string_view); \
    template Type Parse(std::string_view)

// The templates are defined in this file, so a type can be parsed elsewhere only if it is listed
// here.
GRIX_PARSEABLE(bool);
GRIX_PARSEABLE(int);
GRIX_PARSEABLE(unsigned);
GRIX_PARSEABLE(int64_t);
GRIX_PARSEABLE(uint64_t);
GRIX_PARSEABLE(float);
GRIX_PARSEABLE(double);

#undef GRIX_PARSEABLE

std::string FormatNumber(double value, std::string_view pattern, std::string_view groupSeparator) {
    return FormatReal(value, kDoubleDigits, pattern, groupSeparator);
}

std::string FormatNumber(float value, std::string_view pattern, std::string_view groupSeparator) {
    return FormatReal(value, kFloatDigits, pattern, groupSeparator);
}

std::string FormatNumber(int64_t value, std::string_view pattern, std::string_view groupSeparator) {
    if (pattern.starts_with('X') || pattern.starts_with('x')) {
        // A negative value shows its 64-bit two's complement: -1 as "x" gives sixteen f's.
        const std::string text = fmt::format("{:0>{}x}", static_cast<uint64_t>(value), DigitCount(pattern, 1));
        return pattern.starts_with('X') ? ToUpper(text) : text;
    }

    // The digits come from the integer's own text, so none are lost to a double. Dropping the sign
    // there also avoids negating the lowest int64_t, which would overflow.
    const std::string digits = RemovePrefix(fmt::to_string(value), "-");
    return FormatDecimal({value < 0, digits, static_cast<int>(digits.size())}, ReadPicture(pattern), groupSeparator);
}

// Widening to double is exact, but shows digits a float cannot vouch for; seven significant ones
// cut them off.
std::string NumberToString(float value) {
    return GeneralText(value, kFloatDigits);
}

std::string NumberToString(double value) {
    return GeneralText(value, kDoubleDigits);
}

}  // namespace grix
