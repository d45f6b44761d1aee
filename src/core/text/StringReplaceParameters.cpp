/*
 * Answers placeholder names from two maps, one of texts and one of numbers with their shown form,
 * or from a chain of such sets. Plain adds refuse a second entry in the same map, while the
 * replacing variants overwrite it. An unknown name yields no value rather than an error, which is
 * what lets a chain move on to its next set.
 */
#include "core/text/StringReplaceParameters.h"

#include <stdexcept>

#include <fmt/format.h>

namespace grix {
namespace {

template <typename Map>
void AddNew(Map& parameters, std::string_view key, typename Map::mapped_type value) {
    // On a clash emplace leaves the stored value as it was. The test covers one map, so the same
    // name may still be added once as a text and once as a number.
    if (!parameters.emplace(key, std::move(value)).second) {
        throw std::logic_error(fmt::format("The text parameter \"{}\" is given twice", key));
    }
}

/// The first answer of any set to `question`.
template <typename Value>
std::optional<Value> FirstAnswer(CompositeStringReplaceParameters::Sets sets, std::string_view parameterName,
                                 std::optional<Value> (IStringReplaceParameters::*question)(std::string_view) const) {
    // The call through the member pointer is virtual, so a set may itself be a composite. An empty
    // string is an answer too and ends the search.
    for (const IStringReplaceParameters* set : sets) {
        if (set == nullptr) {
            continue;
        }
        if (std::optional<Value> answer = (set->*question)(parameterName)) {
            return answer;
        }
    }
    return std::nullopt;
}

}  // namespace

void StringReplaceParameters::AddParameter(std::string_view key, std::string_view value) {
    AddNew(stringParameters, key, std::string(value));
}

void StringReplaceParameters::AddParameter(std::string_view key, int value) {
    AddParameter(key, value, fmt::to_string(value));
}

void StringReplaceParameters::AddParameter(std::string_view key, int value, std::string_view stringValue) {
    AddNew(numericParameters, key, {value, std::string(stringValue)});
}

// Merges map by map and throws at the first name that the same map already holds; the entries
// copied before it stay.
void StringReplaceParameters::AddParameters(const StringReplaceParameters& other) {
    for (const auto& [key, value] : other.stringParameters) {
        AddNew(stringParameters, key, value);
    }
    for (const auto& [key, value] : other.numericParameters) {
        AddNew(numericParameters, key, value);
    }
}

void StringReplaceParameters::AddOrReplaceParameter(std::string_view key, std::string_view value) {
    stringParameters[std::string(key)] = value;
}

// Leaves a text of the same name in place, and that text is still what is shown: after "many" and
// then 3 for one name, the value is "many" and the number is 3.
void StringReplaceParameters::AddOrReplaceParameter(std::string_view key, int value) {
    numericParameters[std::string(key)] = {value, fmt::to_string(value)};
}

void StringReplaceParameters::Clear() {
    stringParameters.clear();
    numericParameters.clear();
}

std::optional<std::string> StringReplaceParameters::GetParameterValue(std::string_view parameterName) const {
    // Texts are asked first, which gives them precedence over a number's shown form.
    if (const auto text = stringParameters.find(parameterName); text != stringParameters.end()) {
        return text->second;
    }
    if (const auto number = numericParameters.find(parameterName); number != numericParameters.end()) {
        return number->second.stringValue;
    }
    return std::nullopt;
}

std::optional<int> StringReplaceParameters::GetNumericParameterValue(std::string_view parameterName) const {
    const auto number = numericParameters.find(parameterName);
    return number == numericParameters.end() ? std::nullopt : std::optional(number->second.value);
}

// A null `second` is stored like any other entry and passed over at lookup. The sets must outlive
// this object.
CompositeStringReplaceParameters::CompositeStringReplaceParameters(const IStringReplaceParameters* first,
                                                                   const IStringReplaceParameters* second)
    : paramsCollection{first, second} {}

// Copies the pointers, so the span's own array may go away afterwards, but not the sets.
CompositeStringReplaceParameters::CompositeStringReplaceParameters(Sets sets)
    : paramsCollection(sets.begin(), sets.end()) {}

CompositeStringReplaceParameters::CompositeStringReplaceParameters(const IStringReplaceParameters* first, Sets rest)
    : paramsCollection{first} {
    paramsCollection.insert(paramsCollection.end(), rest.begin(), rest.end());
}

std::optional<std::string> CompositeStringReplaceParameters::GetParameterValue(std::string_view parameterName) const {
    return FirstAnswer(paramsCollection, parameterName, &IStringReplaceParameters::GetParameterValue);
}

// Asked apart from the text, so the two answers may come from different sets: if the first set has
// a name only as a text and the second has it as a number, the text comes from the first and the
// number from the second.
std::optional<int> CompositeStringReplaceParameters::GetNumericParameterValue(std::string_view parameterName) const {
    return FirstAnswer(paramsCollection, parameterName, &IStringReplaceParameters::GetNumericParameterValue);
}

}  // namespace grix
