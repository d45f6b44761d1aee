#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"

/// Typed access to text-to-text properties: those that the client keeps on the server for the hero and for live events,
/// and the parameters of quests and recipes.
namespace grix::ClientPropertiesUtils {

using Properties = OrderedMap<std::string, std::string>;

Properties GetPropertiesToSet(const std::string& property, const std::string& value);

/// The enumerator's name is the key.
template <NamedEnum Property>
Properties GetPropertiesToSet(Property property, const std::string& value) {
    return GetPropertiesToSet(EnumName(property), value);
}

template <NamedEnum Property>
std::vector<std::string> GetPropertiesToRemove(Property property) {
    return {EnumName(property)};
}

// A value as it is stored; no value gives no text.
std::optional<std::string> GetValue(std::optional<bool> value);
std::optional<std::string> GetValue(std::optional<int> value);

// The default stands in for a missing key, which is logged when `required`, and for a text that does not parse.
int GetIntValue(const Properties& dictionary, const std::string& key, int defaultValue, bool required);
bool GetBoolValue(const Properties& dictionary, const std::string& key, bool defaultValue, bool required);
std::string GetValue(const Properties& dictionary, const std::string& key, const std::string& defaultValue,
                     bool required);

}  // namespace grix::ClientPropertiesUtils
