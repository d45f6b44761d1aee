/*
 * Splits patterns into steps, parses the text and walks the tree from the top, deleting each
 * member whose chain of names completes a pattern. Progress is counted per pattern and handed down
 * as a copy, so a match in one branch does not affect its siblings. GetStrippedJson takes patterns
 * as text and ApplyFilters takes them ready-made; both end in RemoveFields.
 */
#include "core/files/JsonStripper.h"

#include "base/JsonValue.h"
#include "base/Strings.h"

namespace grix::JsonStripper {
namespace {

JsonFilter CreateFilter(std::string_view step) {
    JsonFilter filter{.filter = Replace(step, "*", "")};
    // "*id" becomes EndsWith "id", "debug*" becomes StartsWith "debug" and "*a*" becomes Contains
    // "a". A lone "*" both starts and ends with the star, so it is Contains too.
    if (step.starts_with('*')) {
        filter.type = step.ends_with('*') ? JsonFilter::Type::Contains : JsonFilter::Type::EndsWith;
    } else if (step.ends_with('*')) {
        filter.type = JsonFilter::Type::StartsWith;
    }
    return filter;
}

/// `steps` holds how far each pattern has matched on the way down to `token`.
void Strip(JsonValue& token, const std::vector<Pattern>& filters, const std::vector<size_t>& steps) {
    if (token.IsList()) {
        // Items have no names, so a list passes the progress on unchanged.
        for (JsonValue& item : token.AsList()) {
            Strip(item, filters, steps);
        }
    }
    if (!token.IsObject()) {
        return;
    }

    std::vector<std::string> doomed;
    for (auto& [name, value] : token.AsObject()) {
        std::vector<size_t> stepsBelow = steps;
        bool remove = false;
        for (size_t index = 0; index < filters.size() && !remove; ++index) {
            const Pattern& pattern = filters[index];
            if (!pattern.empty() && Match(pattern[steps[index]], name)) {
                // With "user.*id", the member "user" raises the count to 1 and a "guid" at any
                // depth below raises it to 2, the size of the pattern, so "guid" goes. A doomed
                // member is not entered, which keeps the count a valid index into the pattern.
                remove = ++stepsBelow[index] == pattern.size();
            }
        }

        if (remove) {
            doomed.push_back(name);
        } else {
            Strip(value, filters, stepsBelow);
        }
    }

    // Done after the loop, since erasing a member during it could invalidate the iteration.
    for (const std::string& name : doomed) {
        token.AsObject().erase(name);
    }
}

}  // namespace

std::string GetStrippedJson(std::string_view json, const std::vector<std::string>& stripPatterns, bool formatting) {
    return ApplyFilters(json, CreateFilters(stripPatterns), formatting);
}

std::string ApplyFilters(std::string_view json, const std::vector<Pattern>& filters, bool formatting) {
    if (TrimView(json).empty()) {
        return {};
    }

    try {
        JsonValue tree = JsonValue::Parse(json);
        RemoveFields(tree, filters);
        // The document null gives an empty text, as blank input does.
        return tree.IsNull() ? std::string() : ToJson(tree, {.indent = formatting});
    } catch (const ArchiveError&) {
        return std::string(json);
    }
}

std::vector<Pattern> CreateFilters(const std::vector<std::string>& stripPatterns) {
    std::vector<Pattern> patterns;
    for (const std::string& text : stripPatterns) {
        Pattern& pattern = patterns.emplace_back();
        for (const std::string& step : Split(text, '.')) {
            pattern.push_back(CreateFilter(step));
        }
    }
    return patterns;
}

void RemoveFields(JsonValue& token, const std::vector<Pattern>& filters) {
    Strip(token, filters, std::vector<size_t>(filters.size()));
}

bool Match(const JsonFilter& filter, std::string_view propertyName) {
    switch (filter.type) {
        case JsonFilter::Type::StartsWith:
            return propertyName.starts_with(filter.filter);
        case JsonFilter::Type::EndsWith:
            return propertyName.ends_with(filter.filter);
        case JsonFilter::Type::Contains:
            return ContainsText(propertyName, filter.filter);
        case JsonFilter::Type::ExactMatch:
            break;
    }
    return propertyName == filter.filter;
}

}  // namespace grix::JsonStripper
