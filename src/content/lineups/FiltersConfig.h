#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

/// Named whole numbers that a filter can test beside the tags, such as a unit's "rank".
using FilterProperties = OrderedMap<std::string, int>;

/// An inclusive range for one named property. A range with neither bound matches nothing.
struct FilterIntProperty {
    std::string property;
    std::optional<int> min;
    std::optional<int> max;

    bool MatchValue(int value) const;
    bool Match(std::string_view otherProperty, int value) const;
    bool IsSame(const FilterIntProperty& other) const;
    std::string ToString() const;

    void Describe(Archive& archive);
};

/// Alternatives: any one of the tags or ranges satisfies the filter; an inverted filter wants none of them.
struct FilterConfig {
    std::vector<std::string> tags;
    std::vector<FilterIntProperty> ints;
    bool invert = false;

    /// The position of the first own tag that is among `otherTags`, or -1. A list is compared ignoring case, a set
    /// exactly.
    int MatchTags(const std::vector<std::string>& otherTags) const;
    int MatchTags(const OrderedSet<std::string>& otherTags) const;

    /// The position of the first own range that one of the properties satisfies, or -1.
    int MatchProperties(const FilterProperties* properties) const;

    bool Match(const std::vector<std::string>& otherTags, const FilterProperties* properties = nullptr) const;
    bool Match(const OrderedSet<std::string>& otherTags, const FilterProperties* properties = nullptr) const;

    /// For a thing without tags. With no properties either it never matches, not even an inverted filter.
    bool Match(std::nullopt_t, const FilterProperties* properties) const;

    /// For a thing with a single property. Allocates nothing.
    bool Match(const std::vector<std::string>& otherTags, std::string_view property, int value) const;

    /// How well the tags fit, smaller being better; -1 when they fail the filter.
    int Sort(const std::vector<std::string>& otherTags) const;

    /// Order and repeats do not count.
    bool IsIdentical(const FilterConfig& other) const;
    std::string ToString() const;

    void Describe(Archive& archive);
};

/// How content picks things by their tags: every one of the filters must be satisfied. Held by value; a thing without
/// filters holds no FiltersConfig at all.
struct FiltersConfig {
    std::vector<FilterConfig> filters;

    bool Match(const std::vector<std::string>& tags, const FilterProperties* properties = nullptr) const;
    bool Match(const OrderedSet<std::string>& tags, const FilterProperties* properties = nullptr) const;
    bool Match(std::nullopt_t, const FilterProperties* properties) const;

    /// An ordering key, smaller being better: the sum of the matching tags' positions, or the largest int for tags
    /// that fail a filter.
    int Sort(const std::vector<std::string>& tags) const;

    /// Order and repeats do not count.
    bool IsIdentical(const FiltersConfig& other) const;
    std::string ToString() const;

    /// Whether every filter of `filters2` has an identical one in `filters1`.
    static bool ContainsAll(const std::vector<FilterConfig>& filters1, const std::vector<FilterConfig>& filters2);
    static bool Contains(const std::vector<FilterConfig>& filters, const FilterConfig& filter);

    void Describe(Archive& archive);
};

}  // namespace grix
