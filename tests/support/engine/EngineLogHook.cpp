/*
 * Passes the engine's log lines to TestLog while a test runs, with the engine's own console output
 * off.
 */
#include "engine/scene/EngineLog.h"
#include "support/TestHook.h"
#include "support/TestLog.h"

namespace grix {
namespace {

int sinkId = 0;

void RecordEngineLine(const engine::LogMessage& message) {
    // Error is the starting level, so a severity other than Info or Warning counts as an error.
    TestLog::Level level = TestLog::Level::Error;
    if (message.severity == engine::LogSeverity::Info) {
        level = TestLog::Level::Info;
    } else if (message.severity == engine::LogSeverity::Warning) {
        level = TestLog::Level::Warning;
    }
    TestLog::Record(level, message.text);
}

void Listen() {
    engine::EngineLog::SetConsoleEnabled(false);
    // The id is kept because StopListening needs it to remove this same sink.
    sinkId = engine::EngineLog::AddSink(RecordEngineLine);
}

void StopListening() {
    engine::EngineLog::RemoveSink(sinkId);
}

const TestHook listenToEngine({.before = Listen, .after = StopListening, .order = TestHook::kSurroundings});

}  // namespace
}  // namespace grix
