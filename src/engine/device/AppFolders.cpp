/*
 * Finds each folder from its override if one is set, and otherwise from the environment or the
 * program's own place. The writable folders are worked out at every call, so a new override counts
 * from the next one, while the package folder is kept once found. One mutex guards both overrides.
 */
#include "engine/device/AppFolders.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>

namespace grix::engine::AppFolders {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppName = "grix";

std::mutex mutex;
fs::path dataFolder;
fs::path packageFolder;

/// Empty when the variable is not set, or holds a relative path, which XDG says to ignore.
fs::path FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && fs::path(value).is_absolute() ? value : fs::path();
}

fs::path Home() {
    if (fs::path home = FolderFromEnvironment("HOME"); !home.empty()) {
        return home;
    }
    // The result points into storage that later calls may overwrite, so the folder is copied into
    // a path at once.
    if (const passwd* user = getpwuid(getuid())) {
        return user->pw_dir;
    }
    throw std::runtime_error("There is no home folder: set HOME or pass --data-dir.");
}

fs::path WritableFolder(const char* nameInDataFolder, const char* xdgVariable, const char* xdgDefault) {
    const std::lock_guard lock(mutex);
    fs::path folder = dataFolder / nameInDataFolder;
    // With the data folder /tmp/a, saves go to /tmp/a/persistent. Without one, and with
    // XDG_DATA_HOME unset, they go to .local/share/grix in the home folder.
    if (dataFolder.empty()) {
        const fs::path root = FolderFromEnvironment(xdgVariable);
        folder = (root.empty() ? Home() / xdgDefault : root) / kAppName;
    }

    // A failure shows when something is written, to a caller that can say what was lost.
    std::error_code ignored;
    // True only when the folder was newly made, so the permissions of an existing one are left as
    // they are.
    if (fs::create_directories(folder, ignored)) {
        fs::permissions(folder, fs::perms::owner_all, ignored);
    }
    return folder;
}

}  // namespace

fs::path Persistent() {
    return WritableFolder("persistent", "XDG_DATA_HOME", ".local/share");
}

fs::path Cache() {
    return WritableFolder("cache", "XDG_CACHE_HOME", ".cache");
}

fs::path Package() {
    const std::lock_guard lock(mutex);
    if (packageFolder.empty()) {
        // A program at /opt/game/bin/grix gives /opt/game/package.
        packageFolder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "package";
    }
    return packageFolder;
}

void SetDataFolder(const fs::path& folder) {
    const std::lock_guard lock(mutex);
    // Made absolute now, so a later change of the working directory does not move it. Empty stays
    // empty, as the mark for no override.
    dataFolder = folder.empty() ? folder : fs::absolute(folder);
}

void SetPackageFolder(const fs::path& folder) {
    const std::lock_guard lock(mutex);
    packageFolder = folder.empty() ? folder : fs::absolute(folder);
}

}  // namespace grix::engine::AppFolders
