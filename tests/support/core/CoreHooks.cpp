#include <memory>

#include "core/logging/Logger.h"
#include "core/logging/ZTLogger.h"
#include "support/TestHook.h"
#include "support/TestLog.h"

namespace grix {
namespace {

class TestLogAppender : public ILogAppender {
    void Log(std::string_view message, std::string_view, ZTLogType logType, std::string_view,
             std::string_view) override {
        TestLog::Level level = TestLog::Level::Error;
        if (logType == ZTLogType::Log) {
            level = TestLog::Level::Info;
        } else if (logType == ZTLogType::Warning) {
            level = TestLog::Level::Warning;
        }
        TestLog::Record(level, message);
    }
};

void SetTestLogger() {
    ZTLogger::SetLogger(std::make_shared<Logger>(std::make_shared<TestLogAppender>(), "Test"));
}

// A test that sets a logger of its own takes over the judging of its lines.
const TestHook listenToGame({.before = SetTestLogger, .order = TestHook::kSurroundings});

}  // namespace
}  // namespace grix
