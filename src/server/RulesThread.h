#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace grix {

/// The one thread on which the rules and the database run, one request at a time. The game's logic is
/// single-threaded and raises process-wide events, so nothing else may touch it; waiting (long polls) happens on the
/// HTTP threads instead.
///
/// With a group commit set, the requests that arrive while others run share one transaction: it begins before the
/// first of them and is committed once no request waits (or after `kMostInAGroup`), and each caller gets its result
/// only once the commit has kept what its request wrote. A request's own transaction is then a savepoint within it.
/// Many clients thus cost one write to the disk between them, and no caller hears of what a crash could still undo.
class RulesThread {
public:
    static constexpr int kMostInAGroup = 64;

    RulesThread();
    RulesThread(const RulesThread&) = delete;
    RulesThread& operator=(const RulesThread&) = delete;
    /// Finishes the work already queued.
    ~RulesThread();

    /// `begin` opens the shared transaction, `commit` ends it and says whether what it held was kept. Set once, from a
    /// request on this thread, before any request that is to share one. Neither ends the thread when it throws: a
    /// group that cannot begin fails the request that it was to hold, unrun, and one whose commit throws was not kept;
    /// the callers hear so, and the next request tries afresh.
    void SetGroupCommit(std::function<void()> begin, std::function<bool()> commit);

    /// Runs the work on the rules thread and waits for its result, and for the commit of what it wrote; what it throws
    /// is thrown here, and so is a commit that failed (std::runtime_error), which the caller answers or logs: nothing
    /// of it ends the process.
    template <typename Work>
    auto Run(Work work) -> decltype(work()) {
        // Held by the job alone: a job that is dropped unrun (its group could not begin) leaves its result broken,
        // and the failure of its commit is what the caller hears.
        auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
        auto result = task->get_future();
        const uint64_t number = Post([task] { (*task)(); });
        result.wait();
        WaitForCommit(number);
        return result.get();
    }

private:
    uint64_t Post(std::function<void()> job);
    void WaitForCommit(uint64_t number);
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable committed;
    std::deque<std::pair<uint64_t, std::function<void()>>> jobs;
    uint64_t posted = 0;
    /// Marks the jobs from `first` to `last` as not kept. Under the lock.
    void Failed(uint64_t first, uint64_t last);

    /// The jobs up to this one are committed, or failed.
    uint64_t committedThrough = 0;
    /// The latest groups whose commit failed, first and last job, oldest first: a caller may wake only after later
    /// groups have been committed, or have failed too.
    std::deque<std::pair<uint64_t, uint64_t>> failures;
    static constexpr size_t kFailuresKept = 4096;
    bool stopping = false;
    std::function<void()> begin;
    std::function<bool()> commit;
    std::thread thread;
};

}  // namespace grix
