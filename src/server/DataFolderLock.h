#pragma once

#include <filesystem>

namespace grix {

/// The lock that makes one back end the only one serving a data folder, held for as long as the object lives. Two back
/// ends on one database would each apply their own players' events over the other's.
class DataFolderLock {
public:
    /// The lock file's name in the data folder.
    static constexpr const char* kFileName = "grix-server.lock";

    /// Makes the folder where it is missing. Throws std::runtime_error when another back end holds the folder.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int file = -1;
};

}  // namespace grix
