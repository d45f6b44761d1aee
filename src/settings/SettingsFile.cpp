#include "settings/SettingsFile.h"

#include <filesystem>

#include "core/files/SaveLoad.h"

namespace grix::SettingsFile {

void Write(std::string_view filename, std::string_view json) {
    try {
        SaveLoad::SaveString(filename, json);
    } catch (const std::filesystem::filesystem_error&) {
        // The settings hold for this run all the same.
    }
}

}  // namespace grix::SettingsFile
