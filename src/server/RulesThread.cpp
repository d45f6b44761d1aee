#include "server/RulesThread.h"

#include <system_error>

#include <fmt/format.h>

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
        number = ++posted;
        jobs.emplace_back(number, std::move(job));
    }
    wake.notify_one();
    return number;
}

void RulesThread::WaitForCommit(uint64_t number) {
    std::unique_lock lock(mutex);
    committed.wait(lock, [&] { return committedThrough >= number; });
    if (number >= failedFrom && number <= failedThrough) {
        throw std::runtime_error("The database could not keep what the request wrote");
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
            if (jobs.empty()) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Only on this thread, so the hooks need no lock; a job may set them.
        if (!grouped && begin) {
            begin();
            grouped = true;
            first = job.first;
        }
        job.second();
        bool more = false;
        {
            const std::lock_guard lock(mutex);
            more = !jobs.empty();
        }
        if (grouped && more && job.first - first + 1 < static_cast<uint64_t>(kMostInAGroup)) {
            continue;
        }
        const bool kept = !grouped || !commit || commit();
        grouped = false;
        {
            const std::lock_guard lock(mutex);
            committedThrough = job.first;
            if (!kept) {
                failedFrom = first;
                failedThrough = job.first;
            }
        }
        committed.notify_all();
    }
}

}  // namespace grix
