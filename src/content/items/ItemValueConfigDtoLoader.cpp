/*
 * Reads the built-in item worths from a text asset, parses them as JSON and derives the lookup
 * tables, so that a caller gets either a table ready for use or nothing.
 */
#include "content/items/ItemValueConfigDtoLoader.h"

#include "base/Json.h"
#include "core/assets/TextAssetLoader.h"
#include "core/logging/GrixLogger.h"

namespace grix {

std::optional<ItemValueConfigDto> ItemValueConfigDtoLoader::Load() {
    const std::optional<std::string> text = TextAssetLoader::Load(filename);
    if (!text) {
        return std::nullopt;
    }
    try {
        auto itemValues = FromJson<ItemValueConfigDto>(*text, {.source = filename});
        // Inside the try block because it throws when a setting has too many values; that ends in
        // the same log line and empty result as a parsing error.
        itemValues.Init();
        return itemValues;
    } catch (const std::exception& error) {
        GrixLogger::LogError("Failed to load item values {}", error.what());
        return std::nullopt;
    }
}

}  // namespace grix
