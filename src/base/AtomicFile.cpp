#include "base/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace grix {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kRandomPart = ".XXXXXX";

/// The temporary files of this process's writes under way, which are never leftovers.
std::mutex ownMutex;
std::set<fs::path>& Own() {
    static std::set<fs::path> own;
    return own;
}

/// Whether the name is one of the temporary names made below: NAME, a dot, six letters or digits, and the suffix.
bool IsTemporaryName(std::string_view name) {
    const size_t stem = kRandomPart.size() + kSuffix.size();
    if (name.size() <= stem || !name.ends_with(kSuffix) || name[name.size() - stem] != '.') {
        return false;
    }
    for (const char c : name.substr(name.size() - stem + 1, kRandomPart.size() - 1)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

AtomicFile::AtomicFile(fs::path path) : path(std::move(path)) {
    std::string name = this->path.string().append(kRandomPart).append(kSuffix);
    descriptor = mkostemps(name.data(), kSuffix.size(), O_CLOEXEC);
    if (descriptor < 0) {
        Fail("cannot create file");
    }
    temporaryPath = name;
    const std::lock_guard lock(ownMutex);
    Own().insert(temporaryPath);
}

AtomicFile::~AtomicFile() {
    close(descriptor);
    if (!temporaryPath.empty()) {
        unlink(temporaryPath.c_str());
        const std::lock_guard lock(ownMutex);
        Own().erase(temporaryPath);
    }
}

void AtomicFile::Save(const fs::path& path, std::string_view bytes) {
    AtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

int AtomicFile::RemoveLeftovers(const fs::path& folder) {
    int removed = 0;
    std::error_code error;
    const std::lock_guard lock(ownMutex);
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code unknown;
        if (entry->is_regular_file(unknown) && IsTemporaryName(entry->path().filename().native()) &&
            !Own().contains(entry->path()) && fs::remove(entry->path(), unknown)) {
            ++removed;
        }
    }
    return removed;
}

void AtomicFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count >= 0) {
            bytes.remove_prefix(count);
        } else if (errno != EINTR) {
            Fail("cannot write file");
        }
    }
}

void AtomicFile::Commit() {
    if (fsync(descriptor) != 0) {
        Fail("cannot flush file");
    }
    fs::rename(temporaryPath, path);
    const std::lock_guard lock(ownMutex);
    Own().erase(temporaryPath);
    temporaryPath.clear();
}

void AtomicFile::Fail(const char* what) const {
    const std::error_code reason(errno, std::generic_category());
    throw fs::filesystem_error(what, path, reason);
}

}  // namespace grix
