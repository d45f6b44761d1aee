#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace grix {

/// Threads that run queued work items, for the battle AI's move search. Destroying the pool drops what has not
/// started and waits for what has.
class WorkerPool {
public:
    /// A queued item. Cancelling one that has not started keeps it from running; one that has started is only asked
    /// to stop, and its work decides whether it does.
    struct WorkItem {
        std::atomic<bool> cancelled = false;
    };

    WorkerPool(std::string name, int minWorkers, int maxWorkers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::shared_ptr<WorkItem> Queue(std::function<void()> work);
    static void Cancel(WorkItem& item) { item.cancelled = true; }
    void Shutdown();

    /// The threads that the pool keeps.
    int ActiveThreads() const { return threadCount; }
    /// The threads running an item now.
    int InUseThreads() const { return inUse; }
    int MinWorkers() const { return minWorkers; }
    int MaxWorkers() const { return maxWorkers; }
    /// How many items may run at the same time.
    int Concurrency() const { return threadCount; }
    /// The debug lines of the counts.
    std::string Statistics() const;

private:
    struct Threads;

    std::string name;
    int minWorkers;
    int maxWorkers;
    int threadCount;
    std::atomic<int> inUse = 0;
    std::unique_ptr<Threads> threads;
};

}  // namespace grix
