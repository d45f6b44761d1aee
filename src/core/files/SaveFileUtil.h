#pragma once

#include <filesystem>
#include <string_view>

namespace grix::SaveFileUtil {

/// Writes bytes to a full path, making its folder. A failure is logged as a warning and gives false.
bool SaveFile(const std::filesystem::path& filename, std::string_view data);

}  // namespace grix::SaveFileUtil

namespace grix::NativeBackup {

/// Keeps a file out of the system's cloud backup, where the system has a mark for that. Linux has none.
inline void DisableBackup(const std::filesystem::path&) {}

}  // namespace grix::NativeBackup
