#pragma once

#include <filesystem>
#include <string_view>

namespace grix {

/// The app's two private folders. Both exist once they have been asked for.
namespace PathHelper {

/// For what must survive: progress, settings, downloaded content.
std::filesystem::path GetPersistentDataPath();

/// For what may be thrown away.
std::filesystem::path GetCacheDataPath();

/// Finds out by making a file there.
bool IsDirectoryWritable(const std::filesystem::path& path);

/// Makes a folder inside an existing one. Returns whether it is there and writable.
bool CreateDataPath(const std::filesystem::path& path);

}  // namespace PathHelper

namespace FilePaths {

std::filesystem::path LogsPath();
std::filesystem::path CrashLogsPath();

}  // namespace FilePaths

/// Maps the name of a file to its full path.
class IFullFilenameResolver {
public:
    virtual ~IFullFilenameResolver() = default;

    virtual std::filesystem::path GetFullFilename(std::string_view filename) const = 0;
    virtual std::filesystem::path GetFullFilenameCacheFolder(std::string_view filename) const = 0;
};

/// Resolves names in the app's folders. Some names hold an id that the server sent, so one that leads out of both
/// folders throws std::invalid_argument.
class EngineFullFilenameResolver : public IFullFilenameResolver {
public:
    std::filesystem::path GetFullFilename(std::string_view filename) const override;
    std::filesystem::path GetFullFilenameCacheFolder(std::string_view filename) const override;
};

}  // namespace grix
