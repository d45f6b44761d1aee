#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers to and from text, the same in every locale.
//
//     TryParse<int>(" -12 ")                 // -12
//     TryParse<float>("1,250.5").value_or(0) // 1250.5
//     Parse<int64_t>("soon")                 // throws std::invalid_argument
//     FormatNumber(12.34, "0.#")             // "12.3"
//     FormatNumber(1234567, "#,0")           // "1,234,567"
//     NumberToString(0.1f + 0.2f)            // "0.3"

namespace grix {

/// For int, unsigned, int64_t, uint64_t, float, double and bool. White space around the value and a leading sign are
/// allowed; a real number may also have commas between its whole digits and an exponent. A bool is "true" or "false"
/// in any case. Anything else, a value out of range, an infinity and NaN give nothing.
template <typename T>
std::optional<T> TryParse(std::string_view text);

/// As TryParse, but throws std::invalid_argument, quoting the text.
template <typename T>
T Parse(std::string_view text);

/// Formats by a pattern; halves round away from zero, and a result of zero has no sign.
/// - A picture: '0' is a digit that is always shown, '#' one shown when needed, ',' asks for groups of three and a
///   closing '%' multiplies by 100. "0.00", "0.#", "00", "#,0", "0%".
/// - A letter and a digit count: "F2" (decimals), "N0" (decimals, grouped), "D3" (padded), "X2" or "x2" (hexadecimal).
/// Throws std::invalid_argument for any other pattern.
std::string FormatNumber(double value, std::string_view pattern, std::string_view groupSeparator = ",");
std::string FormatNumber(float value, std::string_view pattern, std::string_view groupSeparator = ",");
std::string FormatNumber(int64_t value, std::string_view pattern, std::string_view groupSeparator = ",");

std::string FormatNumber(std::integral auto value, std::string_view pattern, std::string_view groupSeparator = ",") {
    return FormatNumber(static_cast<int64_t>(value), pattern, groupSeparator);
}

/// The everyday text of a real number: at most 7 significant digits for a float and 15 for a double, no trailing
/// zeros, and an exponent ("1E+15", "1E-05") only when very large or small. It hides the noise that fmt's "{}" shows.
std::string NumberToString(float value);
std::string NumberToString(double value);

}  // namespace grix
