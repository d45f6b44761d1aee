#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "base/Event.h"
#include "core/logging/Logger.h"
#include "engine/scene/EngineLog.h"

namespace grix {

/// Copies the engine's console into the log file for as long as it exists, and takes an exception there for a crash.
/// Owned by LogManager.
class EngineLogMessageReceivedHandler {
public:
    explicit EngineLogMessageReceivedHandler(std::shared_ptr<ILogAppender> fileLogger);
    ~EngineLogMessageReceivedHandler();
    EngineLogMessageReceivedHandler(const EngineLogMessageReceivedHandler&) = delete;
    EngineLogMessageReceivedHandler& operator=(const EngineLogMessageReceivedHandler&) = delete;

    /// The message and stack trace of the first crash; never in the editor. The copying ends with it, so that the log
    /// to be uploaded ends with the crash and not with its consequences.
    Event<const std::string&, const std::string&> onCrash;

private:
    void OnLogMessage(const engine::LogMessage& message);
    void CopyToFile(const engine::LogMessage& message) const;

    const std::shared_ptr<ILogAppender> fileLogger;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool shouldLog = true;
    int crashCount = 0;
    int sinkId = 0;
};

/// Engine messages that are harmless and come so often that they would push everything else out of the log files.
namespace LogToFileMessageFilter {

bool IsNoise(std::string_view message);

/// False for noise, which is then announced by onFilteredLogMessage. Main thread only.
bool ShouldLogMessageToFile(std::string_view message);

inline StaticEvent<std::string_view> onFilteredLogMessage;

}  // namespace LogToFileMessageFilter
}  // namespace grix
