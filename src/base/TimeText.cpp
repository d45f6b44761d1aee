/*
 * Expands date and duration patterns into text and reads numbers back out of it. ExpandPattern
 * leaves the meaning of letters to its callback. Reader eats a view from the left and gathers
 * mismatches in one flag that is not cleared, so a caller can take the pieces first and ask
 * Succeeded once at the end.
 */
#include "base/TimeText.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/TimeSpan.h"

namespace grix::TimeText {
namespace {

constexpr int kFractionDigits = 7;

}  // namespace

std::string ExpandPattern(std::string_view pattern,
                          const std::function<std::optional<std::string>(char letter, int count)>& field) {
    std::string text;
    size_t position = 0;
    while (position < pattern.size()) {
        const char character = pattern[position];
        if (character == '\\') {
            // A backslash at the very end copies nothing, since substr at the end is empty, and
            // the step of two ends the loop.
            text += pattern.substr(position + 1, 1);
            position += 2;
        } else if (character == '\'') {
            // Without a closing quote the rest of the pattern is copied as it stands.
            const size_t end = std::min(pattern.find('\'', position + 1), pattern.size());
            text += pattern.substr(position + 1, end - position - 1);
            position = end + 1;
        } else {
            // A run is handed over whole: "yyyy" calls field('y', 4) once.
            const size_t count = std::min(pattern.find_first_not_of(character, position), pattern.size()) - position;
            text += field(character, static_cast<int>(count)).value_or(std::string(count, character));
            position += count;
        }
    }
    return text;
}

std::string Padded(int64_t value, int digits) {
    return fmt::format("{:0{}}", value, digits);
}

std::string Fraction(int64_t ticks, int digits) {
    std::string text = Padded(ticks % TimeSpan::kTicksPerSecond, kFractionDigits);
    // Cuts without rounding: a remainder of 1234567 ticks gives "123" for three digits. More than
    // seven digits are filled with zeros.
    text.resize(digits, '0');
    return text;
}

bool Reader::Accept(char character) {
    if (!rest.starts_with(character)) {
        return false;
    }
    rest.remove_prefix(1);
    return true;
}

void Reader::Expect(char character) {
    failed |= !Accept(character);
}

int Reader::Number(size_t minDigits, size_t maxDigits) {
    const std::string_view digits = TakeDigits(maxDigits);
    failed |= digits.size() < minDigits;

    int value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
    }
    return value;
}

int64_t Reader::FractionTicks() {
    const std::string_view digits = TakeDigits(rest.size());
    failed |= digits.empty();

    int64_t ticks = 0;
    int64_t weight = TimeSpan::kTicksPerSecond;
    for (const char digit : digits) {
        // The first digit weighs a tenth of a second. Once the weight has been divided down to 0,
        // further digits are still taken but add nothing.
        weight /= 10;
        ticks += (digit - '0') * weight;
    }
    return ticks;
}

std::string_view Reader::TakeDigits(size_t maxDigits) {
    // "1234" with a limit of 2 yields "12" and leaves "34" for the next call.
    const std::string_view digits = rest.substr(0, std::min(rest.find_first_not_of("0123456789"), maxDigits));
    rest.remove_prefix(digits.size());
    return digits;
}

}  // namespace grix::TimeText
