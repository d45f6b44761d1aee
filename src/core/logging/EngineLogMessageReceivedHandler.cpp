#include "core/logging/EngineLogMessageReceivedHandler.h"

#include <algorithm>
#include <utility>

#include "base/Strings.h"
#include "core/logging/GrixCrashlytics.h"
#include "engine/device/EditorMode.h"

namespace grix {
namespace {

constexpr std::string_view kIgnoreLogMessages[] = {"an effect is played with COLOR FULLY TRANSPARENT: ScaleContainer"};
constexpr std::string_view kIgnoreLogMessagesContains[] = {" cannot start a routine: ", "has no vertex colors."};

// Thrown while the process is already going down, so not worth a report.
constexpr std::string_view kShutdownMessage = "InvalidOperationException: The process already finished.";

ZTLogType ToLogType(engine::LogSeverity severity) {
    switch (severity) {
        case engine::LogSeverity::Warning:
            return ZTLogType::Warning;
        case engine::LogSeverity::Error:
            return ZTLogType::Error;
        case engine::LogSeverity::Exception:
            return ZTLogType::Exception;
        case engine::LogSeverity::Info:
            break;
    }
    return ZTLogType::Log;
}

}  // namespace

EngineLogMessageReceivedHandler::EngineLogMessageReceivedHandler(std::shared_ptr<ILogAppender> fileLogger)
    : fileLogger(std::move(fileLogger)) {
    sinkId = engine::EngineLog::AddSink([this](const engine::LogMessage& message) { OnLogMessage(message); });
}

EngineLogMessageReceivedHandler::~EngineLogMessageReceivedHandler() {
    engine::EngineLog::RemoveSink(sinkId);
}

void EngineLogMessageReceivedHandler::OnLogMessage(const engine::LogMessage& message) {
    // A worker's line is copied too, but events belong to the main thread, and a failed job is not a crash.
    if (std::this_thread::get_id() != mainThread) {
        if (shouldLog && !LogToFileMessageFilter::IsNoise(message.text)) {
            CopyToFile(message);
        }
        return;
    }

    const bool isCrash = message.severity == engine::LogSeverity::Exception;
    if (isCrash) {
        GrixCrashlytics::SetCustomKey("CrashNumber", std::to_string(crashCount++));
    }
    if (!shouldLog) {
        return;
    }

    if (LogToFileMessageFilter::ShouldLogMessageToFile(message.text)) {
        CopyToFile(message);
    }
    if (!isCrash || engine::EditorMode::IsEnabled()) {
        return;
    }

    shouldLog = false;
    if (!ContainsText(message.text, kShutdownMessage)) {
        onCrash(message.text, message.stackTrace);
    }
}

void EngineLogMessageReceivedHandler::CopyToFile(const engine::LogMessage& message) const {
    fileLogger->Log(message.text, message.stackTrace, ToLogType(message.severity), {}, {});
}

bool LogToFileMessageFilter::IsNoise(std::string_view message) {
    using std::ranges::any_of;
    return any_of(kIgnoreLogMessages, [&](std::string_view text) { return message == text; }) ||
           any_of(kIgnoreLogMessagesContains, [&](std::string_view text) { return ContainsText(message, text); });
}

bool LogToFileMessageFilter::ShouldLogMessageToFile(std::string_view message) {
    if (IsNoise(message)) {
        onFilteredLogMessage(message);
        return false;
    }
    return true;
}

}  // namespace grix
