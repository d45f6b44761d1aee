#pragma once

#include <string_view>

#include <fmt/format.h>

#include "core/logging/ZTLogger.h"

/// The game's logging front. Tags come first, then either a finished message or a fmt format with its arguments.
///
///     GrixLogger::LogError("Failed to get item: {}", itemId);
///     GrixLogger::LogWarning(error.message);
///     GrixLogger::LogDebug(LogCategory::Saving, "Saved {} bytes", size);
///     GrixLogger::LogError({CommonLogCategory::Network, LogTopic::Guild}, "No answer for {}", guildId);
///     GrixLogger::AddBreadcrumb(LogTopic::InGame, "Turn {}", turn);
namespace grix::GrixLogger {

using ZTLogger::LogDebug;
using ZTLogger::LogError;
using ZTLogger::LogWarning;

/// A debug line that only developers care about.
void LogDevDebug(std::string_view message);
void LogDevDebug(const LogTags& tags, std::string_view message);

template <LogArgument First, LogArgument... Rest>
void LogDevDebug(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogDebug(format, first, rest...);
}

/// A step on the trail that crash reports carry. Without a topic it is filed under General.
void AddBreadcrumb(std::string_view message);
void AddBreadcrumb(LogTopic topic, std::string_view message);

template <typename First, typename... Rest>
void AddBreadcrumb(LogTopic topic, fmt::format_string<const First&, const Rest&...> format, const First& first,
                   const Rest&... rest) {
    LogDebug(LogTags(CommonLogCategory::Breadcrumbs, topic), format, first, rest...);
}

template <LogArgument First, LogArgument... Rest>
void AddBreadcrumb(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    AddBreadcrumb(LogTopic::General, format, first, rest...);
}

/// Opens and closes a timed section, whose duration and memory use are logged. Sections nest; close each with the
/// message that opened it.
void BeginLoad(std::string_view message);
void EndLoad(std::string_view message);

}  // namespace grix::GrixLogger
