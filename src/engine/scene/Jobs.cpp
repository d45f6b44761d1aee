/*
 * Runs work on a few background threads and calls back on the thread that calls Deliver. One list,
 * guarded by one mutex, holds each job as it goes from Waiting through Running to Finished.
 * Deliver takes out finished jobs, and Discard empties the list once none is running.
 */
#include "engine/scene/Jobs.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine::Jobs {
namespace {

constexpr int kWorkerCount = 3;

class JobQueue {
public:
    // The workers hash and download. The TLS library under both frees the state of each thread as it ends, until its
    // own clean-up at exit; set up before this queue, it cleans up after the workers are joined.
    JobQueue() { StartHttpLibrary(); }

    void Add(std::function<void()> work, std::function<void()> onDone, Priority priority) {
        const std::scoped_lock lock(mutex);
        jobs.push_back({std::move(work), std::move(onDone), priority});
        if (workers.size() < kWorkerCount) {
            workers.emplace_back([this](std::stop_token stop) { Work(stop); });
        }
        // Workers and the waits in Deliver and Discard share this condition, so waking a single
        // thread could wake the wrong one.
        changed.notify_all();
    }

    void Post(std::function<void()> action) {
        const std::scoped_lock lock(mutex);
        // Finished from the start, so no worker takes it and no waiting thread needs waking.
        jobs.push_back({.onDone = std::move(action), .stage = Stage::Finished});
    }

    void Deliver(bool waitForAll) {
        // Jobs are called back, and destroyed, outside the lock and on this thread.
        std::list<Job> finished;
        {
            std::unique_lock lock(mutex);
            if (waitForAll) {
                // Work that a running job adds is waited for too; jobs added by the callbacks
                // below are left for a later call.
                changed.wait(lock, [&] { return !Has(Stage::Waiting) && !Has(Stage::Running); });
            }
            for (auto job = jobs.begin(); job != jobs.end();) {
                // Stepped on first, because splice moves the current node into the other list.
                const auto current = job++;
                if (current->stage == Stage::Finished) {
                    finished.splice(finished.end(), jobs, current);
                }
            }
        }
        for (const Job& job : finished) {
            if (job.onDone) {
                EngineLog::Guarded("the callback of a background job", job.onDone);
            }
        }
    }

    void Discard() {
        // Declared before the lock, so the jobs are destroyed after the mutex is released.
        std::list<Job> discarded;
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !Has(Stage::Running); });
        discarded.swap(jobs);
    }

    WorkerStats Stats() {
        const std::scoped_lock lock(mutex);
        const auto busy = std::ranges::count(jobs, Stage::Running, &Job::stage);
        return {.started = static_cast<int>(workers.size()), .maximum = kWorkerCount, .busy = static_cast<int>(busy)};
    }

private:
    enum class Stage { Waiting, Running, Finished };

    struct Job {
        std::function<void()> work;
        std::function<void()> onDone;
        Priority priority = Priority::Normal;
        Stage stage = Stage::Waiting;
    };

    bool Has(Stage stage) const { return std::ranges::find(jobs, stage, &Job::stage) != jobs.end(); }

    Job& MostUrgent() {
        const auto urgency = [](const Job& job) {
            return job.stage == Stage::Waiting ? static_cast<int>(job.priority) : -1;
        };
        // Jobs not waiting rank -1, below Low at 0. The first of equals wins: Normal, High, High
        // gives the second job. The caller holds the lock and has made sure that a job is waiting.
        return *std::ranges::max_element(jobs, {}, urgency);
    }

    void Work(const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        // Once a stop is requested, the jobs still waiting are left undone.
        while (changed.wait(lock, stop, [&] { return Has(Stage::Waiting); }) && !stop.stop_requested()) {
            // The reference outlasts the unlocked stretch: list nodes do not move, and a running
            // job is not taken out.
            Job& job = MostUrgent();
            job.stage = Stage::Running;
            lock.unlock();
            EngineLog::Guarded("a background job", job.work);
            lock.lock();
            job.stage = Stage::Finished;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable_any changed;
    std::list<Job> jobs;
    // Last, so that the threads are joined before the rest goes.
    std::vector<std::jthread> workers;
};

JobQueue& GetJobQueue() {
    static JobQueue queue;
    return queue;
}

}  // namespace

void Run(std::function<void()> work, std::function<void()> onDone, Priority priority) {
    GetJobQueue().Add(std::move(work), std::move(onDone), priority);
}

void Post(std::function<void()> action) {
    GetJobQueue().Post(std::move(action));
}

void Deliver(bool waitForAll) {
    GetJobQueue().Deliver(waitForAll);
}

void Discard() {
    GetJobQueue().Discard();
}

WorkerStats Workers() {
    return GetJobQueue().Stats();
}

}  // namespace grix::engine::Jobs
