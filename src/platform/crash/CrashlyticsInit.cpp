/*
 * Starts the crash reporter in two steps. Init begins the folder check and the handler
 * installation on a worker thread, which raises a flag on success; Update sees the flag and passes
 * the reporter to GrixCrashlytics. The flag, the thread and the reporter live in one Start object,
 * and the wrapper functions reach the same reporter through Reporter.
 */
#include "platform/crash/CrashlyticsInit.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/EditorMode.h"
#include "platform/crash/LocalCrashReporter.h"

namespace grix {
namespace {

// The mutex guards reporter and initializeTriggered; firebaseInitialized is atomic because the
// worker sets it while Update reads it without the lock.
struct Start {
    std::mutex mutex;
    std::shared_ptr<LocalCrashReporter> reporter;
    std::thread check;
    bool initializeTriggered = false;
    std::atomic<bool> firebaseInitialized = false;
};

Start& GetStart() {
    static Start* const start = new Start();  // Never destroyed: the check may still run when the process exits.
    return *start;
}

}  // namespace

std::shared_ptr<LocalCrashReporter> CrashlyticsInit::Reporter() {
    Start& start = GetStart();
    const std::scoped_lock lock(start.mutex);
    // Made by whichever call comes first, so keys set through the wrapper before Init land in the
    // same reporter.
    if (start.reporter == nullptr) {
        start.reporter = std::make_shared<LocalCrashReporter>();
    }
    return start.reporter;
}

void CrashlyticsInit::Init() {
    if (engine::EditorMode::IsEnabled()) {
        return;
    }
    Start& start = GetStart();
    {
        // Released before Reporter() below, which locks the same non-recursive mutex.
        const std::scoped_lock lock(start.mutex);
        if (start.initializeTriggered) {
            return;
        }
        start.initializeTriggered = true;
    }

    std::shared_ptr<LocalCrashReporter> reporter = Reporter();
    start.check = std::thread([reporter] {
        if (!reporter->CheckDependencies()) {
            GrixLogger::LogError("Could not resolve all crash reporter dependencies: the folder {} is not writable",
                                 reporter->Folder().string());
            // initializeTriggered stays set, so a failed check is not tried again before a Reset.
            return;
        }
        reporter->InstallFatalSignalHandlers();
        GetStart().firebaseInitialized = true;
    });
}

void CrashlyticsInit::Update() {
    if (GetStart().firebaseInitialized) {
        GrixCrashlytics::Init(Reporter());
    }
}

void CrashlyticsInit::WaitForCheck() {
    Start& start = GetStart();
    if (start.check.joinable()) {
        start.check.join();
    }
}

void CrashlyticsInit::Reset() {
    // Joined first: a worker still running could set firebaseInitialized after it is cleared
    // below, and the next Init would assign to a joinable std::thread, which terminates the
    // process.
    WaitForCheck();
    Start& start = GetStart();
    const std::scoped_lock lock(start.mutex);
    start.initializeTriggered = false;
    start.firebaseInitialized = false;
    start.reporter.reset();
}

void CrashlyticsWrapper::IsCrashlyticsCollectionEnabled(bool enabled) {
    CrashlyticsInit::Reporter()->SetCollectionEnabled(enabled);
}

void CrashlyticsWrapper::LogException(const std::exception& exception) {
    CrashlyticsInit::Reporter()->LogException(exception);
}

void CrashlyticsWrapper::Log(std::string_view message) {
    if (engine::EditorMode::IsEnabled()) {
        return;
    }
    CrashlyticsInit::Reporter()->Log(message);
}

void CrashlyticsWrapper::SetCustomKey(std::string_view key, std::string_view value) {
    CrashlyticsInit::Reporter()->SetCustomKey(key, value);
}

void CrashlyticsWrapper::SetUserId(std::string_view userId) {
    CrashlyticsInit::Reporter()->SetUserId(userId);
}

}  // namespace grix
