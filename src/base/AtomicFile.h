#pragma once

#include <filesystem>
#include <string_view>

namespace grix {

/// Replaces a file so that a crash or a full disk leaves either the old bytes or all of the new: they go to a
/// temporary name, and Commit flushes and renames that. Without a Commit the old file stays.
///
/// Only its owner may read the file, since saves hold session ids. Failures throw std::filesystem::filesystem_error.
class AtomicFile {
public:
    /// The folder must exist.
    explicit AtomicFile(std::filesystem::path path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// The whole replacement in one call.
    static void Save(const std::filesystem::path& path, std::string_view bytes);

    /// Deletes, in the folder and below, the temporary files of this class that a process killed in mid-write left
    /// behind: those of its names that are no write of this process under way. Returns how many went; a missing
    /// folder has none. For a folder that only this process writes to.
    static int RemoveLeftovers(const std::filesystem::path& folder);

    void Write(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail(const char* what) const;

    std::filesystem::path path;
    std::filesystem::path temporaryPath;
    int descriptor = -1;
};

}  // namespace grix
