/*
 * Turns file names into full paths and finds out whether folders can be used. Both resolver
 * methods go through Resolve, which normalises the path before it tests it, so a name may contain
 * ".." as long as the result stays in one of the folders.
 */
#include "core/files/PathHelper.h"

#include <stdexcept>

#include <fmt/format.h>

#include "base/Guid.h"
#include "core/files/ZTFileUtil.h"
#include "engine/device/AppFolders.h"
#include "engine/scene/EngineLog.h"

namespace grix {
namespace {

namespace fs = std::filesystem;

// Compares whole parts of the path as text, without asking the disk: seen from "/data/app",
// "/data/app2/x" is "../app2/x" and so outside. `path` must already be normalised.
bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

fs::path Resolve(const fs::path& folder, std::string_view filename) {
    // An absolute `filename` replaces `folder` here, so a full path inside either app folder is
    // accepted too. SaveLoad::LoadCache depends on that.
    const fs::path path = (folder / filename).lexically_normal();
    const bool isOurs = IsInside(path, folder) || IsInside(path, PathHelper::GetPersistentDataPath()) ||
                        IsInside(path, PathHelper::GetCacheDataPath());
    // System calls end a path at a zero character, so the file opened would not be the one
    // checked.
    if (!isOurs || filename.find('\0') != std::string_view::npos) {
        throw std::invalid_argument(fmt::format("The file name \"{}\" leads out of the app's folders", filename));
    }
    return path;
}

}  // namespace

fs::path PathHelper::GetPersistentDataPath() {
    return engine::AppFolders::Persistent();
}

fs::path PathHelper::GetCacheDataPath() {
    return engine::AppFolders::Cache();
}

bool PathHelper::IsDirectoryWritable(const fs::path& path) {
    try {
        // A new name each time, so the probe neither meets nor deletes an existing file.
        const fs::path probe = path / NewGuid();
        ZTFileUtil::AppendAllBytes(probe, {});
        return fs::remove(probe);
    } catch (const fs::filesystem_error&) {
        return false;
    }
}

bool PathHelper::CreateDataPath(const fs::path& path) {
    try {
        // "a/b/" has no file name, and its parent_path is "a/b". Without this step the check below
        // would look at the folder itself instead of at "a".
        const fs::path folder = path.has_filename() ? path : path.parent_path();
        if (!fs::is_directory(fs::absolute(folder).parent_path())) {
            return false;
        }
        if (!fs::is_directory(folder)) {
            engine::EngineLog::Info("creating directory: " + path.string());
            fs::create_directory(folder);
        }
    } catch (const fs::filesystem_error& error) {
        engine::EngineLog::Error(error.what());
        return false;
    }

    if (!IsDirectoryWritable(path)) {
        engine::EngineLog::Warning("persistent data path not writable: " + path.string());
        return false;
    }
    return true;
}

fs::path FilePaths::LogsPath() {
    return PathHelper::GetCacheDataPath() / "logs";
}

fs::path FilePaths::CrashLogsPath() {
    return PathHelper::GetCacheDataPath() / "crashlogs";
}

fs::path EngineFullFilenameResolver::GetFullFilename(std::string_view filename) const {
    return Resolve(PathHelper::GetPersistentDataPath(), filename);
}

fs::path EngineFullFilenameResolver::GetFullFilenameCacheFolder(std::string_view filename) const {
    return Resolve(PathHelper::GetCacheDataPath(), filename);
}

}  // namespace grix
