/*
 * Queues each piece of work under one mutex and lets worker threads take it in the order it came.
 * `Enqueue` adds a thread only when the waiting ones are fewer than the queued jobs and the room
 * allows it. A worker runs its job with the mutex released, and when it ends it moves its own
 * handle from `running` to `finished`. A later `Enqueue` or `Shutdown` joins it from there,
 * because a thread cannot join itself. `Shutdown` lets the queue run dry before the workers leave.
 */
#include "server/ConnectionPool.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "core/logging/ZTLogger.h"

namespace grix {

ConnectionPool::ConnectionPool(Settings settings) : settings(settings) {
    {
        const std::lock_guard lock(mutex);
        while (static_cast<int>(running.size()) < std::max(settings.idle, 1)) {
            if (!Grow()) {
                stopping = true;
                break;
            }
        }
    }
    // The destructor does not run when a constructor throws, so the threads already made are ended
    // and joined here; destroying a joinable std::thread would terminate the process.
    if (stopping) {
        Shutdown();
        throw std::runtime_error(
            fmt::format("The system gives no thread for the connections: only {} of {} could be made", refusedAt,
                        std::max(settings.idle, 1)));
    }
}

ConnectionPool::~ConnectionPool() {
    Shutdown();
}

void ConnectionPool::Enqueue(std::function<void()> work) {
    std::vector<std::thread> done;
    {
        const std::lock_guard lock(mutex);
        jobs.push_back(std::move(work));
        done = TakeEnded();
        // A thread told of a job may not have taken it yet: it still counts as waiting, and the jobs as queued.
        if (static_cast<size_t>(waiting) < jobs.size() && static_cast<int>(running.size()) < RoomLocked()) {
            Grow();
        }
    }
    wake.notify_one();
    for (std::thread& thread : done) {
        thread.join();
    }
}

void ConnectionPool::Shutdown() {
    std::unique_lock lock(mutex);
    stopping = true;
    wake.notify_all();
    // Each worker leaves `running` under the lock, so an empty map means that every handle not yet
    // joined is in `finished`. A second call finds both empty and returns at once.
    ended.wait(lock, [this] { return running.empty(); });
    std::vector<std::thread> done = TakeEnded();
    lock.unlock();
    for (std::thread& thread : done) {
        thread.join();
    }
}

int ConnectionPool::Threads() const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(running.size());
}

int ConnectionPool::Room() const {
    const std::lock_guard lock(mutex);
    return RoomLocked();
}

int ConnectionPool::RoomLocked() const {
    if (refusedAt > 0 && std::chrono::steady_clock::now() - refusedOn < settings.refusedFor) {
        return refusedAt;
    }
    return settings.most;
}

bool ConnectionPool::Grow() {
    try {
        std::thread thread([this] { Work(); });
        const std::thread::id id = thread.get_id();
        // The caller holds the mutex, so the new thread cannot enter its loop before its handle is
        // here for `Work` to find when it ends.
        running.emplace(id, std::move(thread));
        ++waiting;
        return true;
    } catch (const std::system_error& refused) {
        // Many back ends on one machine, or a machine short of memory: the connections share the threads there are.
        refusedAt = static_cast<int>(running.size());
        refusedOn = std::chrono::steady_clock::now();
        ZTLogger::LogWarning(
            "No more threads for connections: the system refused one past {} ({}); connections wait "
            "for one of those",
            refusedAt, refused.what());
        return false;
    }
}

std::vector<std::thread> ConnectionPool::TakeEnded() {
    std::vector<std::thread> done;
    done.swap(finished);
    return done;
}

void ConnectionPool::Work() {
    std::unique_lock lock(mutex);
    // Counted as waiting from its making, so that the connections queued meanwhile do not make more threads for it.
    while (true) {
        const bool woken = wake.wait_for(lock, settings.idleLife, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) {
            // With 8 idle threads, a ninth ends after a wait that timed out, while the last eight
            // start to wait again.
            const bool spare = !woken && static_cast<int>(running.size()) > settings.idle;
            if (stopping || spare) {
                --waiting;
                break;
            }
            continue;
        }
        --waiting;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        try {
            job();
        } catch (const std::exception& fault) {
            ZTLogger::LogError("A connection failed: {}", fault.what());
        }
        // Whatever the job holds is destroyed before the mutex is taken again.
        job = nullptr;
        lock.lock();
        ++waiting;
    }
    // Joined by the next connection, or at the shutdown.
    const auto own = running.find(std::this_thread::get_id());
    finished.push_back(std::move(own->second));
    running.erase(own);
    ended.notify_all();
}

}  // namespace grix
