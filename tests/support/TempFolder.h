#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/TemporaryFolder.h"

namespace grix {

/// A temporary folder for the files of a test.
class TempFolder : public TemporaryFolder {
public:
    /// Writes a file, making the folders on its way, and returns its full path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

    /// The bytes of a file; throws when there is none.
    std::string Read(const std::filesystem::path& name) const;
};

}  // namespace grix
