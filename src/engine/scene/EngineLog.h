#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace grix::engine {

enum class LogSeverity { Info, Warning, Error, Exception };

struct LogMessage {
    LogSeverity severity = LogSeverity::Info;
    std::string text;
    std::string stackTrace;
};

/// The engine's console: the lowest log, below the game's own logger. May be written from any thread.
namespace EngineLog {

using Sink = std::function<void(const LogMessage&)>;

void Write(LogSeverity severity, std::string_view text, std::string_view stackTrace = {});
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
/// `where` says what was running, for example the component and its hook.
void Exception(const std::exception& exception, std::string_view where = {});

/// Sinks hear every line, on the thread that wrote it and one line at a time. A line written by a sink goes to the
/// console only. Returns the id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);

/// Whether lines are also printed to the standard streams (they are at first).
void SetConsoleEnabled(bool enabled);

/// Runs `action` and logs what it throws, so that one faulty callback cannot take the frame down.
template <class Action>
void Guarded(std::string_view where, Action&& action) {
    try {
        action();
    } catch (const std::exception& exception) {
        Exception(exception, where);
    }
}

}  // namespace EngineLog
}  // namespace grix::engine
