/*
 * Passes log lines, custom keys, the user id and exceptions to a crash reporter. Until Init
 * supplies one, the first three are stored in a single CrashFront, and Init replays them. Its
 * mutex guards that state and is held during each call to the reporter. CrashlyticsAppender is the
 * way in from the logger: it picks and tags messages, then calls CrashlyticsLog.
 */
#include "core/logging/GrixCrashlytics.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/StackTrace.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/EditorMode.h"
#include "engine/scene/Time.h"

namespace grix {
namespace {

// If the reporter never starts, the lines would pile up all run. The newest say most about a crash.
constexpr size_t kMaxDelayedLogs = 1000;

// The mutex is recursive so that a reporter that logs while being called can come back through
// CrashlyticsLog on the same thread. A key set twice keeps its last value, and keys are replayed
// in sorted order, not in the order set.
struct CrashFront {
    std::recursive_mutex mutex;
    std::shared_ptr<ICrashReporter> reporter;
    std::deque<std::string> delayedLogs;
    std::map<std::string, std::string> delayedKeys;
    std::optional<std::string> delayedUserId;
};

// Never destroyed: objects log from their destructors until the process ends.
CrashFront& GetFront() {
    static CrashFront* const front = std::make_unique<CrashFront>().release();
    return *front;
}

// The returned copy keeps the reporter alive after the lock is gone, even if Reset runs meanwhile.
std::shared_ptr<ICrashReporter> GetReporter() {
    const std::scoped_lock lock(GetFront().mutex);
    return GetFront().reporter;
}

}  // namespace

void GrixCrashlytics::Init(std::shared_ptr<ICrashReporter> reporter) {
    if (GetReporter() != nullptr) {
        return;
    }
    GrixLogger::LogDebug("GrixCrashlytics Init()");

    CrashFront& front = GetFront();
    const std::scoped_lock lock(front.mutex);
    // Set before the replay, so a line logged during it goes straight to the reporter. Each
    // exchange empties the member first, so nothing can change the container being walked.
    front.reporter = std::move(reporter);
    for (const std::string& line : std::exchange(front.delayedLogs, {})) {
        front.reporter->Log("Delayed: " + line);
    }
    for (const auto& [key, value] : std::exchange(front.delayedKeys, {})) {
        front.reporter->SetCustomKey(key, value);
    }
    if (const std::optional<std::string> userId = std::exchange(front.delayedUserId, std::nullopt)) {
        front.reporter->SetUserId(*userId);
    }
}

void GrixCrashlytics::TrackError(std::string_view errorName) {
    TrackException(std::runtime_error(std::string(errorName)));
}

void GrixCrashlytics::TrackError(std::string_view errorName, std::string_view errorReason) {
    TrackError(fmt::format("{} - {}", errorName, errorReason));
}

void GrixCrashlytics::TrackException(const std::exception& exception) {
    // Before Init the exception gets no further than this line, as it is not held back the way log
    // lines are.
    GrixLogger::LogError(DescribeException(exception));

    if (const std::shared_ptr<ICrashReporter> reporter = GetReporter()) {
        GrixLogger::AddBreadcrumb(exception.what());
        const std::scoped_lock lock(GetFront().mutex);
        reporter->LogException(exception);
    }
}

void GrixCrashlytics::CrashlyticsLog(std::string_view message) {
    CrashFront& front = GetFront();
    const std::scoped_lock lock(front.mutex);
    if (front.reporter != nullptr) {
        front.reporter->Log(message);
    } else if (!engine::EditorMode::IsEnabled()) {
        // At 1000 lines the oldest goes before the new one comes, so the count stays at 1000. In
        // the editor no lines are held back.
        if (front.delayedLogs.size() == kMaxDelayedLogs) {
            front.delayedLogs.pop_front();
        }
        front.delayedLogs.emplace_back(message);
    }
}

void GrixCrashlytics::SetCustomKey(std::string_view key, std::string_view value) {
    if (key.empty()) {
        return;
    }

    CrashFront& front = GetFront();
    const std::scoped_lock lock(front.mutex);
    if (front.reporter != nullptr) {
        front.reporter->SetCustomKey(key, value);
    } else if (!engine::EditorMode::IsEnabled()) {
        front.delayedKeys[std::string(key)] = value;
    }
}

void GrixCrashlytics::SetUserId(std::string_view identifier) {
    CrashFront& front = GetFront();
    const std::scoped_lock lock(front.mutex);
    if (front.reporter != nullptr) {
        front.reporter->SetUserId(identifier);
    } else {
        // Held back in the editor too, unlike lines and keys.
        front.delayedUserId = identifier;
    }
}

void GrixCrashlytics::Reset() {
    CrashFront& front = GetFront();
    const std::scoped_lock lock(front.mutex);
    front.reporter.reset();
    front.delayedLogs.clear();
    front.delayedKeys.clear();
    front.delayedUserId.reset();
}

void CrashlyticsAppender::Log(std::string_view message, std::string_view, ZTLogType logType, std::string_view category,
                              std::string_view topic) {
    const bool isBreadcrumb = category == breadcrumbsCategory;
    if (logType == ZTLogType::Log && !isBreadcrumb) {
        return;
    }

    // The debug type and the breadcrumb category are left out of the tags: a breadcrumb under
    // Guild in frame 1520 becomes "[1520][Guild] message".
    std::string tags = fmt::format("[{}]", engine::Time::FrameCount());
    if (logType != ZTLogType::Log) {
        tags += fmt::format("[{}]", logType);
    }
    if (!isBreadcrumb && !category.empty()) {
        tags += fmt::format("[{}]", category);
    }
    if (!topic.empty()) {
        tags += fmt::format("[{}]", topic);
    }
    GrixCrashlytics::CrashlyticsLog(fmt::format("{} {}", tags, message));
}

}  // namespace grix
