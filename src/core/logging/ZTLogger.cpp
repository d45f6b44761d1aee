/*
 * Keeps one shared logger behind a mutex and passes messages on to it. The short forms pick a log
 * type, the tagged Log splits its tags into category and topic, and all end in the four-argument
 * Log, which fetches the logger anew for each message.
 */
#include "core/logging/ZTLogger.h"

#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "core/logging/Logger.h"

namespace grix::ZTLogger {
namespace {

struct LoggerSlot {
    std::mutex mutex;
    std::shared_ptr<Logger> logger;
};

// Never destroyed: objects log from their destructors until the process ends.
LoggerSlot& GetSlot() {
    static LoggerSlot* const slot = std::make_unique<LoggerSlot>().release();
    return *slot;
}

}  // namespace

void SetLogger(std::shared_ptr<Logger> logger) {
    const std::scoped_lock lock(GetSlot().mutex);
    // The old logger moves into the parameter, which outlives the lock, so a destructor that logs
    // here does not wait for a mutex its own thread holds.
    GetSlot().logger.swap(logger);
}

std::shared_ptr<Logger> GetLogger() {
    const std::scoped_lock lock(GetSlot().mutex);
    return GetSlot().logger;
}

void Log(std::string_view message, ZTLogType logType, std::string_view category, std::string_view topic) {
    // The mutex is free again by now, and this copy keeps the logger alive if SetLogger replaces
    // it meanwhile.
    if (const std::shared_ptr<Logger> logger = GetLogger()) {
        logger->Log(message, logType, category, topic);
    }
}

void Log(std::string_view message, ZTLogType logType, const LogTags& tags) {
    Log(message, logType, tags.category, tags.topic);
}

void LogFormatted(ZTLogType logType, const LogTags& tags, fmt::string_view format, fmt::format_args arguments) {
    Log(fmt::vformat(format, arguments), logType, tags);
}

void LogDebug(std::string_view message) {
    Log(message, ZTLogType::Log);
}

void LogDebug(const LogTags& tags, std::string_view message) {
    Log(message, ZTLogType::Log, tags);
}

void LogWarning(std::string_view message) {
    Log(message, ZTLogType::Warning);
}

void LogWarning(const LogTags& tags, std::string_view message) {
    Log(message, ZTLogType::Warning, tags);
}

void LogError(std::string_view message) {
    Log(message, ZTLogType::Error);
}

void LogError(const LogTags& tags, std::string_view message) {
    Log(message, ZTLogType::Error, tags);
}

}  // namespace grix::ZTLogger
