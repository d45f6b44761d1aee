/*
 * Writes one file and turns a failure into a warning and false, so the caller has no file error to
 * catch.
 */
#include "core/files/SaveFileUtil.h"

#include "core/files/ZTFileUtil.h"
#include "core/logging/ZTLogger.h"

namespace grix::SaveFileUtil {

bool SaveFile(const std::filesystem::path& filename, std::string_view data) {
    try {
        ZTFileUtil::CreateDirectoryForFile(filename);
        ZTFileUtil::WriteAllBytes(filename, data);
    } catch (const std::exception& error) {
        ZTLogger::LogWarning("Error saving file {}: {}", filename.string(), error.what());
        return false;
    }

    ZTLogger::LogDebug("Saved file: {0} with byte count: {1}", filename.string(), data.size());
    return true;
}

}  // namespace grix::SaveFileUtil
