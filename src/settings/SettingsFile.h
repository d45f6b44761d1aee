#pragma once

#include <string_view>

#include "core/files/Json.h"
#include "engine/device/EditorMode.h"

/// How the small settings files are written.
namespace grix::SettingsFile {

/// A full disk loses this write only, and is no reason to stop the player: the next one writes everything again.
void Write(std::string_view filename, std::string_view json);

/// Without the defaults, and indented in the editor.
template <class Record>
void Save(std::string_view filename, const Record& record) {
    Write(filename, Json::SerializeIgnoreDefaults(record, engine::EditorMode::IsEnabled()));
}

}  // namespace grix::SettingsFile
