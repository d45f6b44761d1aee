/*
 * Runs queued work on a fixed set of Boost.Asio threads. `Queue` pairs each piece of work with a
 * shared flag, which the worker reads just before it starts; `Shutdown` closes the pool for good.
 */
#include "battle/ai/WorkerPool.h"

#include <algorithm>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <fmt/format.h>

namespace grix {

// Defined here so that the header needs no Boost include.
struct WorkerPool::Threads {
    explicit Threads(int count) : pool(static_cast<size_t>(count)) {}
    boost::asio::thread_pool pool;
    bool stopped = false;
};

// The threads are made once and kept: a search wants all of them at once, every turn.
WorkerPool::WorkerPool(std::string name, int minWorkers, int maxWorkers)
    : name(std::move(name)),
      minWorkers(std::max(1, minWorkers)),
      maxWorkers(std::max(this->minWorkers, maxWorkers)),
      threadCount(this->minWorkers),
      threads(std::make_unique<Threads>(threadCount)) {}

WorkerPool::~WorkerPool() {
    Shutdown();
}

std::shared_ptr<WorkerPool::WorkItem> WorkerPool::Queue(std::function<void()> work) {
    auto item = std::make_shared<WorkItem>();
    // After the shutdown the item comes back already cancelled, and its work never runs.
    if (threads->stopped) {
        item->cancelled = true;
        return item;
    }
    boost::asio::post(threads->pool, [this, item, work = std::move(work)] {
        if (item->cancelled) {
            return;
        }
        ++inUse;
        work();
        --inUse;
    });
    return item;
}

void WorkerPool::Shutdown() {
    if (threads->stopped) {
        return;
    }
    threads->stopped = true;
    // Stopping first drops what is still queued; joining alone would run the whole queue to its
    // end.
    threads->pool.stop();
    threads->pool.join();
}

std::string WorkerPool::Statistics() const {
    return fmt::format("Worker pool {}\nactive threads:{}\nin use threads:{}\nmin/max:{}/{}\nconcurrency:{}", name,
                       ActiveThreads(), InUseThreads(), MinWorkers(), MaxWorkers(), Concurrency());
}

}  // namespace grix
