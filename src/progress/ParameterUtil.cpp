/*
 * Looks up parameters by key and turns their text into strings, lists, bools, ints and colours.
 * The string and bool lookups go through GetParameter and so share its logging of a missing
 * required key, while the list, int and colour lookups read the map directly and log nothing.
 * ParseColor takes the text itself instead of a key, and throws where the others fall back.
 */
#include "progress/ParameterUtil.h"

#include <charconv>
#include <stdexcept>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "core/logging/GrixLogger.h"

namespace grix::ParameterUtil {

namespace {

/// Fills the colour pair by pair, and stops at the first that is not hexadecimal.
bool ReadColorPairs(std::string_view text, Color& color) {
    // Nine characters are the hash and four pairs, which keeps the reads below inside the text.
    // Any other length or start leaves color untouched.
    if (text.size() != 9 || !text.starts_with('#')) {
        return false;
    }

    const char* pair = text.data() + 1;
    for (float* component : {&color.a, &color.r, &color.g, &color.b}) {
        unsigned value = 0;
        // The end pointer shows whether both characters were hex digits: "1G" stops after one and
        // fails. With "#80FFxx00", a becomes 128/255 and r becomes 1, while g and b keep what they
        // had.
        if (std::from_chars(pair, pair + 2, value, 16).ptr != pair + 2) {
            return false;
        }
        *component = static_cast<float>(value) / 255.0f;
        pair += 2;
    }
    return true;
}

}  // namespace

std::optional<std::string> GetParameter(const Parameters& parameters, std::string_view key, bool required) {
    if (const std::string* value = parameters.Find(key)) {
        return *value;
    }
    if (required) {
        GrixLogger::LogError("Missing required parameter '{}'", key);
    }
    return std::nullopt;
}

bool TryGetParameter(const Parameters& parameters, std::string_view key, std::string& value, bool required) {
    const std::optional<std::string> found = GetParameter(parameters, key, required);
    // A miss overwrites value with an empty string, so the caller's earlier text does not survive.
    value = found.value_or("");
    return found.has_value();
}

std::optional<std::vector<std::string>> GetListParameter(const Parameters& parameters, std::string_view key,
                                                         bool defaultEmptyList, char delimiter) {
    std::vector<std::string> values;
    if (TryGetListParameter(parameters, key, values, delimiter) || defaultEmptyList) {
        return values;
    }
    return std::nullopt;
}

bool TryGetListParameter(const Parameters& parameters, std::string_view key, std::vector<std::string>& values,
                         char delimiter) {
    const std::string* value = parameters.Find(key);
    values = value != nullptr ? Split(*value, delimiter, SplitOptions::Trim) : std::vector<std::string>();
    return value != nullptr;
}

bool GetBoolParameter(const Parameters& parameters, std::string_view key, bool defaultValue, bool required) {
    const std::optional<std::string> value = GetParameter(parameters, key, required);
    if (!value) {
        return defaultValue;
    }
    if (EqualsIgnoreCase(*value, "true")) {
        return true;
    }
    if (EqualsIgnoreCase(*value, "false")) {
        return false;
    }
    // Text such as "1" or "yes" ends here; a missing key has already returned above.
    GrixLogger::LogError("Bool parameter not true/false '{}':{}", key, *value);
    return defaultValue;
}

int GetIntParameter(const Parameters& parameters, std::string_view key, int defaultValue) {
    return TryParse<int>(parameters.GetOr(key)).value_or(defaultValue);
}

Color GetColorParameter(const Parameters& parameters, std::string_view key, Color defaultColor) {
    ReadColorPairs(parameters.GetOr(key), defaultColor);
    return defaultColor;
}

Color ParseColor(std::string_view text) {
    Color color;
    if (!ReadColorPairs(text, color)) {
        throw std::invalid_argument(fmt::format("Not a colour: '{}'", text));
    }
    return color;
}

}  // namespace grix::ParameterUtil
