#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/GrixCrashlytics.h"

namespace grix {

/// A report that a run left in the reporter's folder, to be sent at a later start.
struct SavedCrashReport {
    std::filesystem::path file;
    /// The report's own first line: the fatal signal or the exception.
    std::string summary;
    /// The stack as written, which tells one crash from another.
    std::string stack;
};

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

    /// The reports in the folder, oldest first, for sending. None while collection is off: the player has not allowed
    /// them to leave the device, so they wait for a start at which it is on.
    std::vector<SavedCrashReport> SavedReports() const;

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
