#pragma once

#include <atomic>
#include <memory>

#include "core/logging/ConsoleLogAppender.h"
#include "core/logging/Logger.h"

namespace grix {

/// Prints the warnings and errors of a headless run and counts the errors.
class HeadlessLog : public ILogAppender {
public:
    void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType, std::string_view category,
             std::string_view topic) override;

    std::atomic<int> errors = 0;

private:
    ConsoleLogAppender console;
};

/// What the headless sub-commands set up before they play: the package's assets and content, and a log that counts
/// the errors. The log is taken down again at the end of the scope.
class HeadlessRun {
public:
    HeadlessRun(const char* name);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    /// False, with the reason printed, when the package has no content to play with.
    bool HasContent() const;
    int Errors() const { return log->errors; }

private:
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>();
    int sink = 0;
};

}  // namespace grix
