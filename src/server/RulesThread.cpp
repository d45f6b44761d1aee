/*
 * Runs posted jobs one after another on a single thread and lets a caller go on only once the
 * group holding its job has ended. Post numbers a job and wakes Loop, which runs it and, when the
 * group is full or the queue is empty, commits; WaitForCommit sleeps until committedThrough
 * reaches that number. Because jobs run in number order, one counter tells which have ended, and
 * failures tells which of those were lost. The mutex guards the queue, the counters and failures,
 * and is not held while a job or hook runs.
 */
#include "server/RulesThread.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "core/logging/ZTLogger.h"

namespace grix {

RulesThread::RulesThread() {
    try {
        thread = std::thread([this] { Loop(); });
    } catch (const std::system_error& refused) {
        throw std::runtime_error(fmt::format("The system gives no thread for the rules: {}", refused.what()));
    }
}

RulesThread::~RulesThread() {
    {
        const std::lock_guard lock(mutex);
        // Set under the lock so that Loop cannot miss it between testing its condition and going
        // to sleep.
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void RulesThread::SetGroupCommit(std::function<void()> beginGroup, std::function<bool()> commitGroup) {
    begin = std::move(beginGroup);
    commit = std::move(commitGroup);
}

uint64_t RulesThread::Post(std::function<void()> job) {
    uint64_t number = 0;
    {
        const std::lock_guard lock(mutex);
        // Numbering and queueing share one lock, so the queue stays in number order. Numbers start
        // at 1, so the initial committedThrough of 0 covers no job.
        number = ++posted;
        jobs.emplace_back(number, std::move(job));
    }
    wake.notify_one();
    return number;
}

void RulesThread::WaitForCommit(uint64_t number) {
    std::unique_lock lock(mutex);
    committed.wait(lock, [&] { return committedThrough >= number; });
    // A failed group (5, 8) fails the callers of jobs 5, 6, 7 and 8 alike.
    const bool failed = std::ranges::any_of(failures, [&](const std::pair<uint64_t, uint64_t>& group) {
        return group.first <= number && number <= group.second;
    });
    if (failed) {
        throw std::runtime_error("The database could not keep what the request wrote");
    }
}

void RulesThread::Failed(uint64_t first, uint64_t last) {
    failures.emplace_back(first, last);
    if (failures.size() > kFailuresKept) {
        failures.pop_front();
    }
}

void RulesThread::Loop() {
    bool grouped = false;
    uint64_t first = 0;
    while (true) {
        std::pair<uint64_t, std::function<void()>> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // An empty queue here means stopping is set; jobs still queued at that point are run
            // first.
            if (jobs.empty()) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Only on this thread, so the hooks need no lock; a job may set them.
        if (!grouped && begin) {
            try {
                begin();
                grouped = true;
                first = job.first;
            } catch (const std::exception& fault) {
                // A database that cannot begin (a full disk, a damaged page) fails this request alone, unrun; the
                // next one tries again.
                ZTLogger::LogError("The database could not begin a group of requests: {}", fault.what());
                // Destroying the task breaks its promise, which ends the wait for the result in
                // Run.
                job.second = nullptr;
                {
                    const std::lock_guard lock(mutex);
                    committedThrough = job.first;
                    Failed(job.first, job.first);
                }
                committed.notify_all();
                continue;
            }
        }
        job.second();
        bool more = false;
        {
            const std::lock_guard lock(mutex);
            more = !jobs.empty();
        }
        // With first at 10, job 73 makes 73 - 10 + 1 = 64, so the group is committed even if more
        // jobs wait.
        if (grouped && more && job.first - first + 1 < static_cast<uint64_t>(kMostInAGroup)) {
            continue;
        }
        bool kept = true;
        // The job that sets the hooks ran without begin, so grouped is still false and commit is
        // not called for it.
        if (grouped && commit) {
            try {
                kept = commit();
            } catch (const std::exception& fault) {
                ZTLogger::LogError("The database could not keep a group of requests: {}", fault.what());
                kept = false;
            }
        }
        grouped = false;
        {
            const std::lock_guard lock(mutex);
            // The counter and the failure change under one lock, so no waiter sees its job covered
            // without the failure.
            committedThrough = job.first;
            if (!kept) {
                Failed(first, job.first);
            }
        }
        committed.notify_all();
    }
}

}  // namespace grix
