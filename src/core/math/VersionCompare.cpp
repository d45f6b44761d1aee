/*
 * Parses both texts into lists of numbers and compares the lists from the left, so that "1.10" is
 * newer than "1.9", where comparing the texts would say the opposite.
 */
#include "core/math/VersionCompare.h"

#include <optional>
#include <vector>

#include "base/Numbers.h"
#include "base/Strings.h"

namespace grix::VersionCompare {
namespace {

constexpr size_t kFewestNumbers = 2;
constexpr size_t kMostNumbers = 4;

std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& piece : Split(text, '.')) {
        const std::optional<int> number = TryParse<int>(piece);
        if (!number || *number < 0) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }

    if (numbers.size() < kFewestNumbers || numbers.size() > kMostNumbers) {
        return std::nullopt;
    }
    return numbers;
}

}  // namespace

bool IsVersionOrNewer(std::string_view currentVersion, std::string_view version) {
    const auto current = ParseVersion(currentVersion);
    const auto wanted = ParseVersion(version);
    // Equal versions pass. The first differing number decides, so {2, 0} beats {1, 9, 9}; the
    // length counts only when one list begins the other.
    return current && wanted && *current >= *wanted;
}

bool IsIosVersionOrNewer(std::string_view) {
    return false;
}

}  // namespace grix::VersionCompare
