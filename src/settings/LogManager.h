#pragma once

#include <memory>
#include <string_view>

#include "base/Tracked.h"
#include "core/logging/EngineLogMessageReceivedHandler.h"

namespace grix {

class FileLogAppender;
class LogFilter;
class Settings;

/// Builds the game's logging and ties it to the settings' switches. Made once, before anything else logs, and kept for
/// the run.
class LogManager : public Tracked {
public:
    static constexpr std::string_view kLogFilenamePrefix = "grixlog";

    /// With `logToEngine`, and always in the editor, lines go to the engine's console, and to the file by way of it.
    explicit LogManager(bool logToEngine);

    /// A category that is switched off loses only its debug lines. The crash reporter is never affected.
    void InitSettings(Settings& settings);

    EngineLogMessageReceivedHandler& EngineLogMessageHandler() { return engineLogMessageHandler; }

private:
    void SetLogEnabledForCategory(std::string_view category, bool enabled);
    void SetShouldLogToDisk(bool shouldLog);

    std::shared_ptr<FileLogAppender> fileSizeLogAppender;
    EngineLogMessageReceivedHandler engineLogMessageHandler;
    std::shared_ptr<FilteredLogAppender> logAppender;
    std::shared_ptr<LogFilter> settingsFilter;
};

}  // namespace grix
