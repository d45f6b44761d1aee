#include "core/logging/FileAppender.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "core/files/ZTFileUtil.h"

namespace grix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLogExtension = ".log";
constexpr int64_t kNotNumbered = -1;

int64_t LogNumberOf(std::string_view fileName, std::string_view prefix) {
    const std::string number = Replace(Replace(fileName, prefix, ""), kLogExtension, "");
    if (number.size() != FileSizeFileAppender::kLogFormatNumbers) {
        return kNotNumbered;
    }
    return TryParse<int64_t>(number).value_or(0);
}

struct LogFolder {
    std::vector<fs::path> newestFirst;
    std::vector<fs::path> strays;
};

LogFolder ReadLogFolder(const fs::path& folder, std::string_view prefix) {
    LogFolder files;
    for (const fs::path& file : ZTFileUtil::ListFiles(folder)) {
        const bool numbered = LogNumberOf(file.filename().native(), prefix) != kNotNumbered;
        (numbered ? files.newestFirst : files.strays).push_back(file);
    }
    std::ranges::reverse(files.newestFirst);
    return files;
}

}  // namespace

FileAppender::FileAppender(fs::path filename, bool delete_) : filename(std::move(filename)) {
    ZTFileUtil::CreateDirectoryForFile(this->filename);
    if (delete_) {
        fs::remove(this->filename);
    }
}

void FileAppender::WriteToFile(std::string_view contents) {
    ZTFileUtil::CreateDirectoryForFile(filename);
    ZTFileUtil::AppendAllBytes(filename, contents);
}

FileSizeFileAppender::FileSizeFileAppender(std::string logFilenamePrefix, fs::path logFilePath)
    : logFilenamePrefix(std::move(logFilenamePrefix)), logFilePath(std::move(logFilePath)) {
    ZTFileUtil::CreateDirectoryIfNotExists(this->logFilePath);
    PurgeOldLogs();
    currentLogFullFilename = GetLatestLogFilePath();
}

void FileSizeFileAppender::WriteToFile(std::string_view contents) {
    const std::scoped_lock lock(mutex);
    const bool rotate = IsCurrentFileFull();
    if (rotate) {
        const int64_t nextNumber = ToLogNumber(currentLogFullFilename.filename().native()) + 1;
        currentLogFullFilename = logFilePath / ToLogFileFormat(logFilenamePrefix, nextNumber);
    }

    try {
        ZTFileUtil::AppendAllBytes(currentLogFullFilename, contents);
    } catch (const fs::filesystem_error&) {
        // The disk is full or the folder is gone, and there is nowhere left to say so.
    }

    if (rotate) {
        PurgeOldLogs();
    }
}

fs::path FileSizeFileAppender::GetLatestLogFilePath() const {
    return GetFullFilename(logFilePath, logFilenamePrefix);
}

fs::path FileSizeFileAppender::GetFullFilename(const fs::path& logFilePath, std::string_view logFilenamePrefix) {
    const std::vector<fs::path> files = ReadLogFolder(logFilePath, logFilenamePrefix).newestFirst;
    return files.empty() ? logFilePath / ToLogFileFormat(logFilenamePrefix, 0) : files.front();
}

std::string FileSizeFileAppender::ToLogFileFormat(std::string_view logFilenamePrefix, int64_t logNumber) {
    return fmt::format("{}{:0{}}{}", logFilenamePrefix, logNumber, kLogFormatNumbers, kLogExtension);
}

int64_t FileSizeFileAppender::ToLogNumber(std::string_view logFileName) const {
    return LogNumberOf(logFileName, logFilenamePrefix);
}

std::vector<fs::path> FileSizeFileAppender::GetOldLogFilePaths() const {
    auto [newestFirst, old] = ReadLogFolder(logFilePath, logFilenamePrefix);
    if (newestFirst.size() > kMaxAmountOfLogs) {
        old.insert(old.end(), newestFirst.begin() + kMaxAmountOfLogs, newestFirst.end());
    }
    return old;
}

void FileSizeFileAppender::PurgeOldLogs() const {
    for (const fs::path& file : GetOldLogFilePaths()) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
}

bool FileSizeFileAppender::IsCurrentFileFull() const {
    std::error_code missing;
    const uintmax_t size = fs::file_size(currentLogFullFilename, missing);
    return !missing && size > kLogMaxSizeKb * 1024;
}

}  // namespace grix
