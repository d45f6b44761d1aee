#include "core/logging/ConsoleLogAppender.h"

#include <cstdio>
#include <stdexcept>

#include "core/logging/FileLogAppender.h"
#include "engine/scene/EngineLog.h"

namespace grix {
namespace {

engine::LogSeverity SeverityOf(ZTLogType logType) {
    switch (logType) {
        case ZTLogType::Log:
            return engine::LogSeverity::Info;
        case ZTLogType::Warning:
            return engine::LogSeverity::Warning;
        case ZTLogType::Error:
        case ZTLogType::Assert:
        case ZTLogType::Exception:
            return engine::LogSeverity::Error;
    }
    throw std::out_of_range("logType");
}

}  // namespace

void ConsoleLogAppender::Log(std::string_view message, std::string_view, ZTLogType logType, std::string_view category,
                             std::string_view topic) {
    std::FILE* stream = SeverityOf(logType) == engine::LogSeverity::Error ? stderr : stdout;
    const std::string line = EngineLogAppender::Format(message, category, topic) + '\n';
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

void EngineLogAppender::Log(std::string_view message, std::string_view, ZTLogType logType, std::string_view category,
                            std::string_view topic) {
    engine::EngineLog::Write(SeverityOf(logType), Format(message, category, topic));
}

std::string EngineLogAppender::Format(std::string_view message, std::string_view category, std::string_view topic) {
    return (FileLogFormatter::GetCategoryString(category) + FileLogFormatter::GetCategoryString(topic)).append(message);
}

}  // namespace grix
