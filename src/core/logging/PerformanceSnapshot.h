#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grix {

/// One timed section. Ending it logs its duration and memory use: "[12.5 MB][+1.5 kB] Parse - done in 3ms".
class PerformanceSnapshot {
public:
    PerformanceSnapshot() = default;
    explicit PerformanceSnapshot(std::string_view message);

    void Start(std::string_view sectionMessage);

    /// Does nothing when no section is open.
    void End();

    /// Ends this section and starts another.
    void Next(std::string_view sectionMessage);

    /// Drops the section without a log line.
    void Reset();

    const std::optional<std::string>& Message() const { return message; }

private:
    std::optional<std::string> message;
    int64_t time = 0;
    int64_t size = 0;
};

/// The stack of nested sections behind GrixLogger::BeginLoad and EndLoad. Main thread only.
namespace PerformanceSnapshots {

void Begin(std::string_view message);

/// Closes the innermost section. If that was begun with another message it is dropped, and the line has no figures.
void End(std::string_view message);

/// Drops all open sections.
void Reset();

}  // namespace PerformanceSnapshots
}  // namespace grix
