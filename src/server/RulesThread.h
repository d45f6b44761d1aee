#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace grix {

/// The one thread on which the rules and the database run, one request at a time. The game's logic is
/// single-threaded and raises process-wide events, so nothing else may touch it; waiting (long polls) happens on the
/// HTTP threads instead.
class RulesThread {
public:
    RulesThread();
    RulesThread(const RulesThread&) = delete;
    RulesThread& operator=(const RulesThread&) = delete;
    /// Finishes the work already queued.
    ~RulesThread();

    /// Runs the work on the rules thread and waits for its result; what it throws is thrown here.
    template <typename Work>
    auto Run(Work work) -> decltype(work()) {
        std::packaged_task<decltype(work())()> task(std::move(work));
        auto result = task.get_future();
        Post([&task] { task(); });
        return result.get();
    }

private:
    void Post(std::function<void()> job);
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread thread;
};

}  // namespace grix
