/*
 * Forwards developer lines and breadcrumbs to the debug log, and load sections to
 * PerformanceSnapshots.
 */
#include "core/logging/GrixLogger.h"

#include "core/logging/PerformanceSnapshot.h"

namespace grix::GrixLogger {

void LogDevDebug(std::string_view message) {
    LogDebug(message);
}

void LogDevDebug(const LogTags& tags, std::string_view message) {
    LogDebug(tags, message);
}

void AddBreadcrumb(std::string_view message) {
    AddBreadcrumb(LogTopic::General, message);
}

void AddBreadcrumb(LogTopic topic, std::string_view message) {
    // CrashlyticsAppender drops debug lines unless they have this category, so it is what gets a
    // breadcrumb into crash reports.
    LogDebug({CommonLogCategory::Breadcrumbs, topic}, message);
}

void BeginLoad(std::string_view message) {
    PerformanceSnapshots::Begin(message);
}

void EndLoad(std::string_view message) {
    PerformanceSnapshots::End(message);
}

}  // namespace grix::GrixLogger
