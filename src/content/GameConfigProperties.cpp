/*
 * Looks values up by key in the config's text properties and its lists of ints and strings. The
 * getters for text properties go through GetProperty and hand the result to a GameConfigParser
 * reader, while GetIntProperty reads the int lists instead. A missing value that was required is
 * logged as an error, but the lookup still returns. The plain list getters give pointers into the
 * config's own tables, and the OrEmpty forms give copies.
 */
#include "content/GameConfig.h"
#include "content/parser/TextReaders.h"
#include "core/logging/GrixLogger.h"

namespace grix {

std::optional<std::string> GameConfig::GetProperty(std::string_view key, bool required) const {
    if (const std::string* text = stringProperties.Find(key)) {
        return *text;
    }
    if (required) {
        GrixLogger::LogError("Missing required property '{}'", key);
    }
    return std::nullopt;
}

// `defaultValue` counts only when `required` is false. A missing required key is logged and gives
// an empty string, whatever default was passed.
std::string GameConfig::GetProperty(std::string_view key, bool required, std::string_view defaultValue) const {
    return GetProperty(key, required).value_or(required ? std::string() : std::string(defaultValue));
}

// Takes the first entry of the list with this id, so a list of 7 and 9 gives 7. An empty list
// counts as missing.
int GameConfig::GetIntProperty(std::string_view propertyId, int defaultValue, bool required) const {
    const std::vector<int>* list = listsOfInts.Find(propertyId);
    if (list != nullptr && !list->empty()) {
        return list->front();
    }
    if (required) {
        GrixLogger::LogError("Failed to get required int property: {}", propertyId);
    }
    return defaultValue;
}

int GameConfig::GetPropertyAsInt(std::string_view propertyName, bool required, int defaultValue) const {
    return GameConfigParser::GetInt(GetProperty(propertyName, required), defaultValue);
}

int64_t GameConfig::GetPropertyAsLong(std::string_view propertyName, bool required, int defaultValue) const {
    return GameConfigParser::GetLong(GetProperty(propertyName, required), defaultValue);
}

// Always asks for the property as required, so a missing one is logged even though a default is
// given.
float GameConfig::GetPropertyAsFloat(std::string_view property, float defaultValue) const {
    return GameConfigParser::GetFloat(GetProperty(property, true), defaultValue);
}

bool GameConfig::GetPropertyAsBool(std::string_view propertyName, bool required, bool defaultValue) const {
    return GameConfigParser::GetBool(GetProperty(propertyName, required), defaultValue);
}

// An empty `tableId` means that no list was named: it gives null without an error, even when
// `required` is true.
const std::vector<std::string>* GameConfig::GetListOfStrings(std::string_view tableId, bool required) const {
    const std::vector<std::string>* list = listsOfStrings.Find(tableId);
    if (list == nullptr && required && !tableId.empty()) {
        GrixLogger::LogError("Failed to get listOfString '{}'", tableId);
    }
    return list;
}

const std::vector<int>* GameConfig::GetListOfInts(std::string_view tableId, bool required) const {
    const std::vector<int>* list = listsOfInts.Find(tableId);
    if (list == nullptr && required && !tableId.empty()) {
        GrixLogger::LogError("Failed to get listOfInts '{}'", tableId);
    }
    return list;
}

std::vector<std::string> GameConfig::GetListOfStringsOrEmpty(std::string_view tableId, bool required) const {
    const std::vector<std::string>* list = GetListOfStrings(tableId, required);
    return list == nullptr ? std::vector<std::string>() : *list;
}

std::vector<int> GameConfig::GetListOfIntsOrEmpty(std::string_view tableId, bool required) const {
    const std::vector<int>* list = GetListOfInts(tableId, required);
    return list == nullptr ? std::vector<int>() : *list;
}

std::optional<std::vector<std::vector<int>>> GameConfig::GetListOfListsOfInts(std::string_view tableId) const {
    if (const auto* table = listsOfListsOfInts.Find(tableId)) {
        return *table;
    }
    // A flat list is accepted as a table of one row, so 1, 2, 3 becomes one row of three. An
    // absent table with a non-empty id logs two errors, one in GetListOfInts and one below.
    if (const std::vector<int>* row = GetListOfInts(tableId, true)) {
        return std::vector<std::vector<int>>{*row};
    }
    GrixLogger::LogError("Failed to get lists of lists of ints: {}", tableId);
    return std::nullopt;
}

}  // namespace grix
