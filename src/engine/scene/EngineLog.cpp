/*
 * Prints each message to the console and then hands it to the registered sinks, under one
 * process-wide lock that also covers changes to the sinks and the console switch. The functions
 * named after a severity all end in Write.
 */
#include "engine/scene/EngineLog.h"

#include <cstdio>
#include <map>
#include <mutex>

#include <fmt/format.h>

namespace grix::engine::EngineLog {
namespace {

struct LogState {
    // Recursive because a sink may log, or add and remove sinks, while Write holds the lock on the
    // same thread.
    std::recursive_mutex mutex;
    std::map<int, Sink> sinks;
    int nextSinkId = 1;
    bool consoleEnabled = true;
    bool insideSink = false;
};

// Never destroyed: objects log from their destructors until the process ends.
LogState& GetLogState() {
    static LogState* const state = std::make_unique<LogState>().release();
    return *state;
}

void Print(const LogMessage& message) {
    // Indexed by severity, so the order must match LogSeverity.
    static constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::FILE* stream = message.severity == LogSeverity::Info ? stdout : stderr;
    const std::string line = fmt::format("{}{}{}{}\n", kPrefixes[static_cast<int>(message.severity)], message.text,
                                         message.stackTrace.empty() ? "" : "\n", message.stackTrace);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

}  // namespace

void Write(LogSeverity severity, std::string_view text, std::string_view stackTrace) {
    const LogMessage message{severity, std::string(text), std::string(stackTrace)};
    LogState& state = GetLogState();
    const std::scoped_lock lock(state.mutex);
    if (state.consoleEnabled) {
        Print(message);
    }
    // Other threads wait at the lock, so this is true only when a sink has called back into Write;
    // returning here ends the recursion.
    if (state.insideSink) {
        return;
    }

    state.insideSink = true;
    // Looping over a copy lets a sink remove itself or add another; the change counts from the
    // next message.
    const auto sinks = state.sinks;
    for (const auto& [id, sink] : sinks) {
        // A std::exception from a sink goes through Write again, reaches the console only, and the
        // remaining sinks still get the message.
        Guarded("log sink", [&, &receive = sink] { receive(message); });
    }
    state.insideSink = false;
}

void Info(std::string_view text) {
    Write(LogSeverity::Info, text);
}

void Warning(std::string_view text) {
    Write(LogSeverity::Warning, text);
}

void Error(std::string_view text) {
    Write(LogSeverity::Error, text);
}

void Exception(const std::exception& exception, std::string_view where) {
    Write(LogSeverity::Exception,
          where.empty() ? exception.what() : fmt::format("{} (in {})", exception.what(), where));
}

int AddSink(Sink sink) {
    LogState& state = GetLogState();
    const std::scoped_lock lock(state.mutex);
    state.sinks.emplace(state.nextSinkId, std::move(sink));
    // Ids count up and are not reused, so a late RemoveSink cannot hit a newer sink.
    return state.nextSinkId++;
}

void RemoveSink(int id) {
    LogState& state = GetLogState();
    const std::scoped_lock lock(state.mutex);
    state.sinks.erase(id);
}

void SetConsoleEnabled(bool enabled) {
    LogState& state = GetLogState();
    const std::scoped_lock lock(state.mutex);
    state.consoleEnabled = enabled;
}

}  // namespace grix::engine::EngineLog
