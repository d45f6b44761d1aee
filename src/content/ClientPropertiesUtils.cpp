/*
 * Turns typed values into property text and back. The readers share one lookup, which reports a
 * missing required key, and they return the default whether or not the key was required, so a
 * caller can't tell a default from a stored value.
 */
#include "content/ClientPropertiesUtils.h"

#include "content/parser/TextReaders.h"
#include "core/logging/ZTLogger.h"

namespace grix::ClientPropertiesUtils {
namespace {

const std::string* Find(const Properties& dictionary, const std::string& key, bool required,
                        std::string_view missingMessage) {
    const std::string* text = dictionary.Find(key);
    // Only an absent key counts as missing. An empty text is found like any other and is not
    // logged.
    if (text == nullptr && required) {
        ZTLogger::LogError("{}{}", missingMessage, key);
    }
    return text;
}

}  // namespace

Properties GetPropertiesToSet(const std::string& property, const std::string& value) {
    return {{property, value}};
}

std::optional<std::string> GetValue(std::optional<bool> value) {
    if (!value) {
        // Lets a caller tell an unset value from false, which gives the text "false".
        return std::nullopt;
    }
    return *value ? "true" : "false";
}

std::optional<std::string> GetValue(std::optional<int> value) {
    if (!value) {
        return std::nullopt;
    }
    return std::to_string(*value);
}

int GetIntValue(const Properties& dictionary, const std::string& key, int defaultValue, bool required) {
    const std::string* text = Find(dictionary, key, required, "Failed to get required int value: ");
    return text != nullptr ? GameConfigParser::GetInt(*text, defaultValue) : defaultValue;
}

bool GetBoolValue(const Properties& dictionary, const std::string& key, bool defaultValue, bool required) {
    const std::string* text = Find(dictionary, key, required, "Failed to get required bool value: ");
    return text != nullptr ? GameConfigParser::GetBool(*text, defaultValue) : defaultValue;
}

std::string GetValue(const Properties& dictionary, const std::string& key, const std::string& defaultValue,
                     bool required) {
    const std::string* text = Find(dictionary, key, required, "Failed to get required string value: ");
    // Nothing is parsed here, so the default serves only for a missing key; an empty stored text
    // comes back empty.
    return text != nullptr ? *text : defaultValue;
}

}  // namespace grix::ClientPropertiesUtils
