#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grix {

class JsonValue;

/// Removes members from JSON before it is logged or sent. A pattern is a chain of member names joined by dots, each
/// anywhere below the one before; the last names the members that go. A name may begin or end with a star.
///
///     JsonStripper::GetStrippedJson(text, {"user.*id", "debug*"});
namespace JsonStripper {

/// One step of a pattern.
struct JsonFilter {
    enum class Type { ExactMatch, StartsWith, EndsWith, Contains };

    std::string filter;
    Type type = Type::ExactMatch;
};

using Pattern = std::vector<JsonFilter>;

/// What is not JSON comes back as it is. `formatting` asks for indentation.
std::string GetStrippedJson(std::string_view json, const std::vector<std::string>& stripPatterns,
                            bool formatting = false);

/// GetStrippedJson with patterns that are already taken apart.
std::string ApplyFilters(std::string_view json, const std::vector<Pattern>& filters, bool formatting);

std::vector<Pattern> CreateFilters(const std::vector<std::string>& stripPatterns);
void RemoveFields(JsonValue& token, const std::vector<Pattern>& filters);
bool Match(const JsonFilter& filter, std::string_view propertyName);

}  // namespace JsonStripper
}  // namespace grix
