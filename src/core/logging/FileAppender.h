#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

/// Where log entries are stored. No file stays open between entries, so a crash loses nothing. Any thread.
class IFileAppender {
public:
    virtual ~IFileAppender() = default;

    /// `contents` is one whole entry.
    virtual void WriteToFile(std::string_view contents) = 0;
};

/// One plain file. Errors reach the caller.
class FileAppender : public IFileAppender {
public:
    FileAppender(std::filesystem::path filename, bool delete_);

    void WriteToFile(std::string_view contents) override;

private:
    const std::filesystem::path filename;
};

/// Numbered files in a folder of their own: a full file starts the next number, the newest three are kept, and
/// anything else in the folder is deleted. A restart goes on with the newest file. An entry that cannot be written is
/// dropped.
class FileSizeFileAppender : public IFileAppender {
public:
    static constexpr uintmax_t kLogMaxSizeKb = 2048;
    static constexpr size_t kMaxAmountOfLogs = 3;
    static constexpr size_t kLogFormatNumbers = 12;

    FileSizeFileAppender(std::string logFilenamePrefix, std::filesystem::path logFilePath);

    void WriteToFile(std::string_view contents) override;
    std::filesystem::path GetLatestLogFilePath() const;

    /// The newest numbered file of the folder, or the file of number 0 when there is none.
    static std::filesystem::path GetFullFilename(const std::filesystem::path& logFilePath,
                                                 std::string_view logFilenamePrefix);
    static std::string ToLogFileFormat(std::string_view logFilenamePrefix, int64_t logNumber);

    /// -1 for a name that is not a numbered file's.
    int64_t ToLogNumber(std::string_view logFileName) const;

    std::vector<std::filesystem::path> GetOldLogFilePaths() const;

    /// Deletes the old files, but for those that will not go.
    void PurgeOldLogs() const;

private:
    bool IsCurrentFileFull() const;

    const std::string logFilenamePrefix;
    const std::filesystem::path logFilePath;
    std::mutex mutex;
    std::filesystem::path currentLogFullFilename;
};

}  // namespace grix
