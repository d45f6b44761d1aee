#include "base/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace grix {

namespace fs = std::filesystem;

AtomicFile::AtomicFile(fs::path path) : path(std::move(path)) {
    constexpr std::string_view kSuffix = ".tmp";
    std::string name = this->path.string().append(".XXXXXX").append(kSuffix);
    descriptor = mkostemps(name.data(), kSuffix.size(), O_CLOEXEC);
    if (descriptor < 0) {
        Fail("cannot create file");
    }
    temporaryPath = name;
}

AtomicFile::~AtomicFile() {
    close(descriptor);
    if (!temporaryPath.empty()) {
        unlink(temporaryPath.c_str());
    }
}

void AtomicFile::Save(const fs::path& path, std::string_view bytes) {
    AtomicFile file(path);
    file.Write(bytes);
    file.Commit();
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
    temporaryPath.clear();
}

void AtomicFile::Fail(const char* what) const {
    const std::error_code reason(errno, std::generic_category());
    throw fs::filesystem_error(what, path, reason);
}

}  // namespace grix
