#pragma once

#include <memory>
#include <string_view>

#include <fmt/core.h>

#include "core/logging/LogTags.h"

namespace grix {

class Logger;

/// Holds the one Logger. The core library and the client SDK log through this front, the game through GrixLogger,
/// which shows the calls. Until a logger is set every message is dropped. Any thread may log.
namespace ZTLogger {

void SetLogger(std::shared_ptr<Logger> logger);
std::shared_ptr<Logger> GetLogger();

void Log(std::string_view message, ZTLogType logType, std::string_view category, std::string_view topic);
void Log(std::string_view message, ZTLogType logType, const LogTags& tags = {});

/// Formats out of line, which keeps the thousands of call sites small.
void LogFormatted(ZTLogType logType, const LogTags& tags, fmt::string_view format, fmt::format_args arguments);

void LogDebug(std::string_view message);
void LogDebug(const LogTags& tags, std::string_view message);

template <LogArgument First, LogArgument... Rest>
void LogDebug(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogFormatted(ZTLogType::Log, {}, format, fmt::make_format_args(first, rest...));
}

template <typename First, typename... Rest>
void LogDebug(const LogTags& tags, fmt::format_string<const First&, const Rest&...> format, const First& first,
              const Rest&... rest) {
    LogFormatted(ZTLogType::Log, tags, format, fmt::make_format_args(first, rest...));
}

void LogWarning(std::string_view message);
void LogWarning(const LogTags& tags, std::string_view message);

template <LogArgument First, LogArgument... Rest>
void LogWarning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogFormatted(ZTLogType::Warning, {}, format, fmt::make_format_args(first, rest...));
}

template <typename First, typename... Rest>
void LogWarning(const LogTags& tags, fmt::format_string<const First&, const Rest&...> format, const First& first,
                const Rest&... rest) {
    LogFormatted(ZTLogType::Warning, tags, format, fmt::make_format_args(first, rest...));
}

void LogError(std::string_view message);
void LogError(const LogTags& tags, std::string_view message);

template <LogArgument First, LogArgument... Rest>
void LogError(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogFormatted(ZTLogType::Error, {}, format, fmt::make_format_args(first, rest...));
}

template <typename First, typename... Rest>
void LogError(const LogTags& tags, fmt::format_string<const First&, const Rest&...> format, const First& first,
              const Rest&... rest) {
    LogFormatted(ZTLogType::Error, tags, format, fmt::make_format_args(first, rest...));
}

}  // namespace ZTLogger
}  // namespace grix
