#pragma once

#include <string>
#include <string_view>

#include "core/logging/Logger.h"

namespace grix {

/// Writes errors to the standard error stream and the rest to standard output, for programs without a screen.
class ConsoleLogAppender : public ILogAppender {
public:
    void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType, std::string_view category,
             std::string_view topic) override;
};

/// Writes to the engine's console.
class EngineLogAppender : public ILogAppender {
public:
    void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType, std::string_view category,
             std::string_view topic) override;

    /// "[category] [topic] message", less the tags that are empty.
    static std::string Format(std::string_view message, std::string_view category, std::string_view topic);
};

}  // namespace grix
