/*
 * Moves the waiting jobs out under the lock, then runs them without it, so a job may call Dispatch
 * itself without a deadlock.
 */
#include "core/events/MainThreadDispatcher.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/Bind.h"

namespace grix {

void MainThreadDispatcher::Dispatch(Job job) {
    const std::scoped_lock lock(threadLock);
    pendingJobs.push_back(std::move(job));
}

void MainThreadDispatcher::Update() {
    {
        const std::scoped_lock lock(threadLock);
        std::ranges::move(pendingJobs, std::back_inserter(executeJobs));
        pendingJobs.clear();
    }

    while (!executeJobs.empty()) {
        // Taken off the queue before it runs, so a job that throws is not run again.
        const Job job = std::move(executeJobs.front());
        executeJobs.pop_front();
        CallIfSet(job);
    }
}

}  // namespace grix
