#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace grix {

/// A fresh, empty folder that is removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

    /// Writes a file, making the folders on its way, and returns its full path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

    /// The bytes of a file; throws when there is none.
    std::string Read(const std::filesystem::path& name) const;

private:
    std::filesystem::path path;
};

}  // namespace grix
