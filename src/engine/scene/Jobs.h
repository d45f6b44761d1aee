#pragma once

#include <functional>

/// Work for the engine's background threads.
namespace grix::engine::Jobs {

enum class Priority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

/// Runs `work` on a worker thread, then `onDone` on the main thread at the start of a later frame. Waiting jobs are
/// taken by priority, then in order. What `work` throws is logged, and `onDone` still runs.
void Run(std::function<void()> work, std::function<void()> onDone = {}, Priority priority = Priority::Normal);

/// Calls `action` on the main thread at the start of the next frame. Any thread may ask.
void Post(std::function<void()> action);

/// Calls the `onDone` of the finished jobs, in the order the jobs were given. With `waitForAll` it first waits for
/// every job given so far. The frame loop does this.
void Deliver(bool waitForAll);

/// Waits for the running jobs and forgets every job, without calling back.
void Discard();

/// The worker threads: started ones (they start with the first jobs), the most there can be, and those running a job.
struct WorkerStats {
    int started = 0;
    int maximum = 0;
    int busy = 0;
};

WorkerStats Workers();

}  // namespace grix::engine::Jobs
