#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

namespace grix {

class JsonValue;

/// The front for messages, saves and settings: the same settings for every document, and a log line for every one
/// that cannot be read. Any thread.
///
///     const auto response = Json::DeserializeObject<LoginResponseDto>(body, "login");
///     const std::string text = Json::SerializeIgnoreDefaults(request);
namespace Json {

void LogReadFailure(std::string_view logHint, const std::exception& error);
bool WriteToDisk(const std::filesystem::path& fullFilePath, std::string_view json);

/// A failure is logged under `logHint`, and the ArchiveError then goes on to the caller.
template <class T>
T DeserializeObject(std::string_view json, std::string_view logHint, const ArchiveContext& context = {}) {
    try {
        return FromJson<T>(json, {.source = logHint, .context = context});
    } catch (const std::exception& error) {
        LogReadFailure(logHint, error);
        throw;
    }
}

/// `format` asks for indentation.
template <class T>
std::string SerializeObject(const T& data, bool format = false) {
    return ToJson(data, {.indent = format});
}

template <class T>
std::string SerializeIgnoreDefaults(const T& data, bool format = false) {
    return ToJson(data, {.omitDefaults = true, .indent = format});
}

/// When the file cannot be written this logs an error, leaves the old file as it was and returns false.
template <class T>
[[nodiscard]] bool SerializeToDiskIgnoreDefaults(const std::filesystem::path& fullFilePath, const T& data) {
    return WriteToDisk(fullFilePath, SerializeIgnoreDefaults(data));
}

/// The text, compact, without the members of those names at any depth. What is not JSON comes back as it is.
std::string GetStrippedJson(std::string_view json, const std::vector<std::string>& fields);

}  // namespace Json

namespace JsonNodeExtension {

/// Removes the members of those names at any depth, and returns `token`.
JsonValue& RemoveFields(JsonValue& token, const std::vector<std::string>& fields);

}  // namespace JsonNodeExtension

namespace JsonExtensions {

/// True for no value at all, null, and an empty text, list or object.
bool IsNullOrEmpty(const JsonValue* token);

}  // namespace JsonExtensions
}  // namespace grix
