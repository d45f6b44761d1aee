#pragma once

#include <filesystem>

namespace grix {

/// A fresh, empty folder that is removed with everything in it when the object goes.
class TemporaryFolder {
public:
    /// Throws std::system_error when the folder cannot be made.
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace grix
