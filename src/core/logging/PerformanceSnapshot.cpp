/*
 * Measures how long a section takes and how memory use changes, and logs the result under
 * Performance. Begin pushes a snapshot on a stack and End pops the innermost. The stack has no
 * lock, so calls must not overlap between threads.
 */
#include "core/logging/PerformanceSnapshot.h"

#include <utility>
#include <vector>

#include "core/logging/ZTLogger.h"
#include "core/text/MemorySizeFormatter.h"
#include "core/time/TimeManager.h"
#include "engine/device/Memory.h"

namespace grix {
namespace {

constexpr size_t kMaxOpenSections = 32;

std::vector<PerformanceSnapshot> snapshots;

int64_t NowInMilliseconds() {
    // The clock without time travel, so a debug offset changed during a section does not distort
    // its duration.
    return TimeManager::CurrentClientTimeUtcNoTimeTravel().ToUnixMilliseconds();
}

}  // namespace

PerformanceSnapshot::PerformanceSnapshot(std::string_view message) {
    Start(message);
}

void PerformanceSnapshot::Start(std::string_view sectionMessage) {
    message = sectionMessage;
    size = engine::Memory::UsedBytes();
    time = NowInMilliseconds();
}

void PerformanceSnapshot::End() {
    // Without a message nothing was started, or Reset has already run, so a second End logs
    // nothing.
    if (!message) {
        return;
    }

    // Read before the memory, while Start reads it after, so neither memory query counts in the
    // duration.
    const int64_t elapsed = NowInMilliseconds() - time;
    const int64_t used = engine::Memory::UsedBytes();
    const std::string growth = used < size ? "-" : "+" + MemorySizeFormatter::GetReadableSize(used - size);
    ZTLogger::LogDebug(CommonLogCategory::Performance, "[{}][{}] {} - done in {}ms",
                       MemorySizeFormatter::GetReadableSize(used), growth, *message, elapsed);
    Reset();
}

void PerformanceSnapshot::Next(std::string_view sectionMessage) {
    End();
    Start(sectionMessage);
}

void PerformanceSnapshot::Reset() {
    *this = {};
}

void PerformanceSnapshots::Begin(std::string_view message) {
    if (snapshots.size() >= kMaxOpenSections) {
        ZTLogger::LogError("Failed to add Begin snapshot {}", message);
        return;
    }
    snapshots.emplace_back(message);
}

void PerformanceSnapshots::End(std::string_view message) {
    PerformanceSnapshot innermost;
    if (!snapshots.empty()) {
        innermost = std::move(snapshots.back());
        snapshots.pop_back();
    }

    // With A and then B open, End("A") pops B, logs only "A - done" and leaves A open.
    if (innermost.Message() == message) {
        innermost.End();
    } else {
        ZTLogger::LogDebug(CommonLogCategory::Performance, "{} - done", message);
    }
}

void PerformanceSnapshots::Reset() {
    snapshots.clear();
}

}  // namespace grix
