/*
 * Load reads the optional secrets file into a map, and Get consults the environment first and that
 * map second.
 */
#include "settings/BuildSecrets.h"

#include <cstdlib>
#include <string_view>

#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"

namespace grix {

BuildSecrets BuildSecrets::Load() {
    constexpr std::string_view kFilename = "secrets.json";

    BuildSecrets secrets;
    // No file is a normal case: the map stays empty and Get relies on the environment alone.
    if (!SaveLoad::Exists(kFilename)) {
        return secrets;
    }

    try {
        ReadJson(SaveLoad::LoadOrGetDefaultString(kFilename, "{}"), secrets.fromFile);
    } catch (const ArchiveError&) {
        // Without the reader's message, which may quote the file.
        GrixLogger::LogError("{} is not a JSON object of texts", kFilename);
    }
    return secrets;
}

std::string BuildSecrets::Get(const std::string& name) const {
    // A variable that is set but empty still counts as found, so it hides an entry of the same
    // name in the file.
    if (const char* value = std::getenv(name.c_str())) {
        return value;
    }
    const std::string* value = fromFile.Find(name);
    return value == nullptr ? std::string() : *value;
}

}  // namespace grix
