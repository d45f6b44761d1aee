#pragma once

#include <optional>

namespace grix {

class Archive;

/// A count of battles against the count that makes full participation. Held by value.
struct Participation {
    int current = 0;
    int max = 0;

    /// Truncated, in single precision as the server computes it; 0 when `max` is 0.
    static int GetPercentage(int current, int max);
    int GetPercentage() const { return GetPercentage(current, max); }
    void Add(const std::optional<Participation>& participation);

    bool operator==(const Participation&) const = default;
    void Describe(Archive& archive);
};

}  // namespace grix
