#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "core/logging/FileAppender.h"
#include "core/logging/Logger.h"

namespace grix {

/// The layout of a log file's entries: "2024-03-14 15:09:26:535 [WARNING]: [Network] [Guild] No answer". The time is
/// the device's, in UTC; "[TT] " follows it during time travel, and an exception is followed by its stack trace.
namespace FileLogFormatter {

std::string ToLogFormat(std::string_view logMessage, std::string_view stackTrace, ZTLogType type,
                        std::string_view category, std::string_view topic);

std::string FormatDateTime(DateTime dateTime);

/// Empty for an empty category.
std::string GetCategoryString(std::string_view category);
std::string_view GetTypeString(ZTLogType logType);

}  // namespace FileLogFormatter

/// Turns log messages into the entries of a file.
class FileLogAppender : public ILogAppender {
public:
    using Formatter = std::function<decltype(FileLogFormatter::ToLogFormat)>;

    explicit FileLogAppender(std::shared_ptr<IFileAppender> fileAppender,
                             Formatter toLogFormat = FileLogFormatter::ToLogFormat);

    void Log(std::string_view logMessage, std::string_view stackTrace, ZTLogType type, std::string_view category,
             std::string_view topic) override;

    std::atomic<bool> enabled = true;

private:
    const std::shared_ptr<IFileAppender> fileAppender;
    const Formatter toLogFormat;
};

/// Logs to rotating files.
class FileSizeLogAppender : public FileLogAppender {
public:
    FileSizeLogAppender(std::string_view logFilenamePrefix, const std::filesystem::path& logFilePath);
};

/// Logs to one file, which `delete_` empties first.
class SimpleFileLogAppender : public FileLogAppender {
public:
    SimpleFileLogAppender(const std::filesystem::path& filename, bool delete_);
};

}  // namespace grix
