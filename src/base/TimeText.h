#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// What DateTime and TimeSpan share in reading and writing text.
namespace grix::TimeText {

/// Walks a pattern, handing each run of one letter to `field`. Runs it has no text for, characters after a backslash
/// and text in single quotes are copied.
std::string ExpandPattern(std::string_view pattern,
                          const std::function<std::optional<std::string>(char letter, int count)>& field);

std::string Padded(int64_t value, int digits);

/// The first `digits` decimals of the second.
std::string Fraction(int64_t ticks, int digits);

/// Takes the pieces of a date or duration from the left. One mismatch fails the whole reading.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    /// Takes the character if it is next.
    bool Accept(char character);
    void Expect(char character);
    int Number(size_t minDigits, size_t maxDigits);

    /// The decimals of a second, in ticks.
    int64_t FractionTicks();

    bool AtEnd() const { return rest.empty(); }
    bool Succeeded() const { return !failed && AtEnd(); }

private:
    std::string_view TakeDigits(size_t maxDigits);

    std::string_view rest;
    bool failed = false;
};

}  // namespace grix::TimeText
