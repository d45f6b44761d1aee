#pragma once

#include <optional>
#include <string>
#include <vector>

namespace grix {

class Archive;

/// Bounds on a named number, such as a unit's "rank". Both ends are included.
struct FilterIntPropertyDto {
    std::string propertyName;
    std::optional<int> min;
    std::optional<int> max;

    void Describe(Archive& archive);
};

/// Selects content by tags and by bounds on its numbers.
struct FilterConfigDto {
    std::vector<std::string> tags;
    std::vector<FilterIntPropertyDto> ints;
    bool invert = false;

    void Describe(Archive& archive);
};

/// Asks for between `min` and `max` units that pass the filters. A `max` of 0 sets no limit.
struct LineupFilterConfigDto {
    int min = 0;
    int max = 0;
    std::vector<FilterConfigDto> filters;

    void Describe(Archive& archive);
};

/// A line-up filter that names its unit filter instead of holding it.
struct LineupFilterConfigSmallDto {
    int min = 0;
    int max = 0;
    std::string unitFilterId;

    void Describe(Archive& archive);
};

}  // namespace grix
