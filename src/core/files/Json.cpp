/*
 * Holds the parts of the JSON front that need no template: it logs failures, writes text to disk,
 * and turns plain field names into patterns for JsonStripper.
 */
#include "core/files/Json.h"

#include "base/JsonValue.h"
#include "core/files/JsonStripper.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

/// The names are taken literally: a dot or a star in one means nothing special.
std::vector<JsonStripper::Pattern> ExactPatterns(const std::vector<std::string>& fields) {
    std::vector<JsonStripper::Pattern> patterns;
    for (const std::string& field : fields) {
        // One step of the default type ExactMatch: "a.b" stays a single name, where
        // JsonStripper::CreateFilters would split it into two steps.
        patterns.push_back({{.filter = field}});
    }
    return patterns;
}

}  // namespace

void Json::LogReadFailure(std::string_view logHint, const std::exception& error) {
    ZTLogger::LogError("Failed to deserialize object {} because: {}", logHint, error.what());
}

// Only file system errors become false; any other exception goes on to the caller.
bool Json::WriteToDisk(const std::filesystem::path& fullFilePath, std::string_view json) {
    try {
        ZTFileUtil::WriteAllBytes(fullFilePath, json);
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        ZTLogger::LogError("Failed to write to file {}, disk full?", fullFilePath.string());
        return false;
    }
}

std::string Json::GetStrippedJson(std::string_view json, const std::vector<std::string>& fields) {
    return JsonStripper::ApplyFilters(json, ExactPatterns(fields), false);
}

JsonValue& JsonNodeExtension::RemoveFields(JsonValue& token, const std::vector<std::string>& fields) {
    JsonStripper::RemoveFields(token, ExactPatterns(fields));
    return token;
}

// Numbers and booleans are never empty, so 0 and false give false. So does a list that holds
// nothing but null.
bool JsonExtensions::IsNullOrEmpty(const JsonValue* token) {
    return token == nullptr || token->IsNull() || (token->IsText() && token->AsText().empty()) ||
           (token->IsList() && token->AsList().empty()) || (token->IsObject() && token->AsObject().empty());
}

}  // namespace grix
