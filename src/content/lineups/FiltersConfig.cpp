/*
 * Matches things by their tags and whole-number properties, and ranks them. Inside one filter a
 * single matching tag or range is enough, and the invert flag turns the outcome round; a list of
 * filters demands that every one of them matches. An empty list of filters therefore lets
 * everything through, while one filter without tags or ranges matches nothing unless inverted.
 * Sorting uses tags alone, and the identity checks treat lists as sets.
 */
#include "content/lineups/FiltersConfig.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "base/Archive.h"
#include "base/Strings.h"

namespace grix {
namespace {

template <typename T, typename Predicate>
int FindIndex(const std::vector<T>& list, Predicate predicate) {
    const auto found = std::ranges::find_if(list, predicate);
    // Callers use the position as well as the sign, so -1 stands for no match and 0 is a hit on
    // the first element.
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

/// Whether each list holds every element of the other.
template <typename T, typename Same>
bool HaveSameElements(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    // Order and repeats do not count, and the sizes are not compared: a, a, b has the same
    // elements as b, a.
    const auto containsAll = [&](const std::vector<T>& list, const std::vector<T>& elements) {
        return std::ranges::all_of(elements, [&](const T& element) {
            // Goes through std::invoke because the comparison may be a pointer to a member
            // function, as it is for the ranges.
            return std::ranges::any_of(list, [&](const T& own) { return std::invoke(same, own, element); });
        });
    };
    return containsAll(a, b) && containsAll(b, a);
}

}  // namespace

bool FilterIntProperty::MatchValue(int value) const {
    // A range without limits matches no value, where the test below would let every value through.
    if (!min && !max) {
        return false;
    }
    // Both limits are inclusive and a missing one is open: with only a minimum of 3, the values 3
    // and 100 match and 2 does not.
    return (!min || value >= *min) && (!max || value <= *max);
}

bool FilterIntProperty::Match(std::string_view otherProperty, int value) const {
    return property == otherProperty && MatchValue(value);
}

bool FilterIntProperty::IsSame(const FilterIntProperty& other) const {
    return property == other.property && min == other.min && max == other.max;
}

std::string FilterIntProperty::ToString() const {
    std::string text = property;
    if (min) {
        text += fmt::format(" min: {}", *min);
    }
    if (max) {
        text += fmt::format(" max: {}", *max);
    }
    return text;
}

void FilterIntProperty::Describe(Archive& archive) {
    GRIX_FIELDS(archive, property, min, max);
}

int FilterConfig::MatchTags(const std::vector<std::string>& otherTags) const {
    // Gives the position in the filter's own tags, not in the other list. The order of the
    // filter's tags is thus the ranking that the sort uses. Case is ignored.
    return FindIndex(tags, [&](const std::string& tag) {
        return std::ranges::any_of(otherTags, [&](const std::string& other) { return EqualsIgnoreCase(tag, other); });
    });
}

int FilterConfig::MatchTags(const OrderedSet<std::string>& otherTags) const {
    // The same position, but the set does the comparing with its own lookup.
    return FindIndex(tags, [&](const std::string& tag) { return otherTags.contains(tag); });
}

int FilterConfig::MatchProperties(const FilterProperties* properties) const {
    if (properties == nullptr) {
        return -1;
    }
    return FindIndex(ints, [&](const FilterIntProperty& range) {
        // A property that the thing lacks is no hit, even for a range that would include 0.
        const int* value = properties->Find(range.property);
        return value != nullptr && range.MatchValue(*value);
    });
}

bool FilterConfig::Match(const std::vector<std::string>& otherTags, const FilterProperties* properties) const {
    const bool hit = MatchTags(otherTags) >= 0 || MatchProperties(properties) >= 0;
    // Unequal means that exactly one of the two is true: a hit without invert, or no hit with it.
    // An inverted filter therefore rejects a thing on any single matching tag or range.
    return hit != invert;
}

bool FilterConfig::Match(const OrderedSet<std::string>& otherTags, const FilterProperties* properties) const {
    const bool hit = MatchTags(otherTags) >= 0 || MatchProperties(properties) >= 0;
    return hit != invert;
}

bool FilterConfig::Match(std::nullopt_t, const FilterProperties* properties) const {
    // Without properties there is nothing to judge, so the result is false even for an inverted
    // filter. With them, the tags count as an empty list, and an inverted filter that has only
    // tags passes.
    return properties != nullptr && Match(std::vector<std::string>(), properties);
}

bool FilterConfig::Match(const std::vector<std::string>& otherTags, std::string_view property, int value) const {
    // Tests one named value directly, so the caller needs no table of properties. Ranges for other
    // properties do not match.
    const auto holdsValue = [&](const FilterIntProperty& range) { return range.Match(property, value); };
    const bool hit = MatchTags(otherTags) >= 0 || std::ranges::any_of(ints, holdsValue);
    return hit != invert;
}

int FilterConfig::Sort(const std::vector<std::string>& otherTags) const {
    const int index = MatchTags(otherTags);
    // An inverted filter has no matching tag to rank by: things it lets through all get 0, and
    // things with one of its tags get -1. Ranges play no part in either case.
    if (invert) {
        return index < 0 ? 0 : -1;
    }
    return index;
}

bool FilterConfig::IsIdentical(const FilterConfig& other) const {
    // Tags are compared exactly here, unlike in matching against a list, so two filters that
    // differ only in the case of a tag are not identical.
    return invert == other.invert && HaveSameElements(tags, other.tags, std::equal_to()) &&
           HaveSameElements(ints, other.ints, &FilterIntProperty::IsSame);
}

std::string FilterConfig::ToString() const {
    return (invert ? "!" : "") + Join(tags, " || ") + Join(ints, " || ", std::mem_fn(&FilterIntProperty::ToString));
}

void FilterConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tags, ints, invert);
}

bool FiltersConfig::Match(const std::vector<std::string>& tags, const FilterProperties* properties) const {
    return std::ranges::all_of(filters, [&](const FilterConfig& filter) { return filter.Match(tags, properties); });
}

bool FiltersConfig::Match(const OrderedSet<std::string>& tags, const FilterProperties* properties) const {
    return std::ranges::all_of(filters, [&](const FilterConfig& filter) { return filter.Match(tags, properties); });
}

bool FiltersConfig::Match(std::nullopt_t, const FilterProperties* properties) const {
    // Null properties fail each filter, so only an empty list of filters matches then.
    return std::ranges::all_of(filters,
                               [&](const FilterConfig& filter) { return filter.Match(std::nullopt, properties); });
}

int FiltersConfig::Sort(const std::vector<std::string>& tags) const {
    int key = 0;
    for (const FilterConfig& filter : filters) {
        const int rank = filter.Sort(tags);
        if (rank < 0) {
            // One filter without a rank sends the thing to the very end, whatever the others gave.
            return std::numeric_limits<int>::max();
        }
        // Lower keys come first. With filters a, b, c and x, y, a thing tagged c and x gets 2 + 0
        // = 2, and one tagged a and y gets 0 + 1 = 1 and goes before it. Things with equal sums
        // tie.
        key += rank;
    }
    return key;
}

bool FiltersConfig::IsIdentical(const FiltersConfig& other) const {
    // Checked in both directions, since one list may hold all filters of the other and more
    // besides. Order and repeated filters make no difference.
    return ContainsAll(filters, other.filters) && ContainsAll(other.filters, filters);
}

std::string FiltersConfig::ToString() const {
    return Join(filters, " && ", std::mem_fn(&FilterConfig::ToString));
}

bool FiltersConfig::ContainsAll(const std::vector<FilterConfig>& filters1, const std::vector<FilterConfig>& filters2) {
    return std::ranges::all_of(filters2, [&](const FilterConfig& filter) { return Contains(filters1, filter); });
}

bool FiltersConfig::Contains(const std::vector<FilterConfig>& filters, const FilterConfig& filter) {
    return std::ranges::any_of(filters, [&](const FilterConfig& own) { return own.IsIdentical(filter); });
}

void FiltersConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, filters);
}

}  // namespace grix
