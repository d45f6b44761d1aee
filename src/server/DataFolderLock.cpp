/*
 * Takes an exclusive flock on a file in the data folder without waiting, and holds it through the
 * open descriptor until destruction.
 */
#include "server/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

namespace grix {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / kFileName;
    // Without O_CLOEXEC, a program executed from this process would inherit the descriptor and
    // could keep the folder locked after this one ends.
    file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        throw std::runtime_error(
            fmt::format("The lock file {} cannot be opened: {}", path.string(), std::strerror(errno)));
    }
    // The lock goes with the process, so a back end that was killed leaves none behind.
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close may overwrite errno; the close is needed here because a throwing
        // constructor skips the destructor.
        const int reason = errno;
        close(file);
        file = -1;
        if (reason == EWOULDBLOCK) {
            throw std::runtime_error(
                fmt::format("Another back end already serves the data folder {}; stop it first", folder.string()));
        }
        throw std::runtime_error(
            fmt::format("The lock file {} cannot be locked: {}", path.string(), std::strerror(reason)));
    }
}

DataFolderLock::~DataFolderLock() {
    if (file >= 0) {
        // This releases the lock but leaves the file, whose mere existence blocks no later start.
        close(file);
    }
}

}  // namespace grix
