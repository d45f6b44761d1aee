#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "core/logging/GrixCrashlytics.h"

namespace grix {

/// The desktop's crash reporter. It keeps the custom keys, the user id and the latest log lines, and writes a report
/// file for each non-fatal exception and, from a signal handler, for a fatal signal: the keys, the lines and the
/// stack. Reports go to "crashreports" in the cache folder. With collection off, nothing is written.
class LocalCrashReporter : public ICrashReporter {
public:
    static constexpr size_t maxBreadcrumbs = 200;

    explicit LocalCrashReporter(std::filesystem::path folder = DefaultFolder());
    ~LocalCrashReporter() override;

    LocalCrashReporter(const LocalCrashReporter&) = delete;
    LocalCrashReporter& operator=(const LocalCrashReporter&) = delete;

    static std::filesystem::path DefaultFolder();

    void Log(std::string_view message) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;
    void SetUserId(std::string_view userId) override;
    void LogException(const std::exception& exception) override;

    void SetCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const { return collectionEnabled; }

    /// Whether the report folder can be made and written; the start-up check of the reporter.
    bool CheckDependencies() const;

    /// From now on SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL write a report before the process ends. One
    /// reporter at a time holds the handlers.
    void InstallFatalSignalHandlers();
    void UninstallFatalSignalHandlers();

    const std::filesystem::path& Folder() const { return folder; }

private:
    std::string ContextText() const;
    void RefreshFatalContext();
    void WriteReport(std::string_view kind, std::string_view body) const;
    static void OnFatalSignal(int signal);

    const std::filesystem::path folder;
    mutable std::recursive_mutex mutex;
    std::map<std::string, std::string> customKeys;
    std::deque<std::string> breadcrumbs;
    std::string userId;
    std::atomic<bool> collectionEnabled = true;
    bool handlersInstalled = false;
};

}  // namespace grix
