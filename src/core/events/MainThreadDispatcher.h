#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace grix {

/// Hands work from other threads to the main thread. Its owner calls Update once a frame.
class MainThreadDispatcher {
public:
    using Job = std::function<void()>;

    /// Any thread. A job that is dispatched while jobs run waits for the next update.
    void Dispatch(Job job);

    /// Runs the jobs in the order of their dispatch. When one throws, those after it wait for the next update.
    void Update();

private:
    std::mutex threadLock;
    std::vector<Job> pendingJobs;
    std::deque<Job> executeJobs;
};

}  // namespace grix
