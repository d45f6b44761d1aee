/*
 * Turns a log message into one text entry and hands it to a file appender. Log passes its
 * arguments to the formatter given at construction, by default ToLogFormat, which joins the time,
 * type, tags and message. The two subclasses add only the choice of file appender, so switching
 * and formatting work the same in both.
 */
#include "core/logging/FileLogAppender.h"

#include <utility>

#include <fmt/format.h>

#include "core/time/TimeManager.h"

namespace grix {

std::string FileLogFormatter::ToLogFormat(std::string_view logMessage, std::string_view stackTrace, ZTLogType type,
                                          std::string_view category, std::string_view topic) {
    std::string entry = FormatDateTime(TimeManager::CurrentClientTimeUtcNoTimeTravel());
    // The time above leaves the debug offset out, so this tag is what shows that the game's clock
    // was shifted.
    if (TimeManager::DebugOffsetTicks() != 0) {
        entry += GetCategoryString("TT");
    }
    entry += GetTypeString(type);
    entry += GetCategoryString(category);
    entry += GetCategoryString(topic);
    entry += logMessage;
    // A trace that comes with another type is left out.
    if (type == ZTLogType::Exception) {
        entry += '\n';
        entry += stackTrace;
    }
    entry += '\n';
    return entry;
}

std::string FileLogFormatter::FormatDateTime(DateTime dateTime) {
    return dateTime.ToString("yyyy-MM-dd HH:mm:ss:fff ");
}

std::string FileLogFormatter::GetCategoryString(std::string_view category) {
    // The space belongs to the tag: "Guild" gives "[Guild] ", and an empty category leaves no gap.
    return category.empty() ? std::string() : fmt::format("[{}] ", category);
}

std::string_view FileLogFormatter::GetTypeString(ZTLogType logType) {
    switch (logType) {
        case ZTLogType::Error:
            return "[ERROR]: ";
        case ZTLogType::Assert:
            return "[ASSERT]: ";
        case ZTLogType::Warning:
            return "[WARNING]: ";
        case ZTLogType::Log:
            return "[LOG]: ";
        case ZTLogType::Exception:
            return "[EXCEPTION]: ";
    }
    return {};
}

FileLogAppender::FileLogAppender(std::shared_ptr<IFileAppender> fileAppender, Formatter toLogFormat)
    : fileAppender(std::move(fileAppender)), toLogFormat(std::move(toLogFormat)) {}

void FileLogAppender::Log(std::string_view logMessage, std::string_view stackTrace, ZTLogType type,
                          std::string_view category, std::string_view topic) {
    // Tested first, so a disabled appender does no formatting.
    if (enabled) {
        fileAppender->WriteToFile(toLogFormat(logMessage, stackTrace, type, category, topic));
    }
}

FileSizeLogAppender::FileSizeLogAppender(std::string_view logFilenamePrefix, const std::filesystem::path& logFilePath)
    : FileLogAppender(std::make_shared<FileSizeFileAppender>(std::string(logFilenamePrefix), logFilePath)) {}

SimpleFileLogAppender::SimpleFileLogAppender(const std::filesystem::path& filename, bool delete_)
    : FileLogAppender(std::make_shared<FileAppender>(filename, delete_)) {}

}  // namespace grix
