#pragma once

#include <cstdint>

namespace grix::Percentage {

/// The whole percentage, halves rounded up; 0 of a total of 0.
constexpr int GetPercentage(int total, int partOfTotal) {
    // In 64 bits, since a boss's hit points times 200 do not fit in 32.
    return total == 0 ? 0 : static_cast<int>((total + int64_t{200} * partOfTotal) / (int64_t{2} * total));
}

/// Infinite or NaN for a total of 0.
constexpr double GetPercentageD(double total, double partOfTotal) {
    return partOfTotal / total * 100;
}

}  // namespace grix::Percentage
