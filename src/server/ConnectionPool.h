#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace grix {

/// The threads that serve the back end's connections, each connection holding one while it is open (a long poll
/// too). A few wait from the start; more are made as connections arrive, up to a bound, and those that then stay idle
/// for a while end again, so that an idle back end holds a handful of threads and a busy one as many as it needs.
/// When the system refuses a thread, the connections wait for one of those there are, and `Room` says that no more
/// can be had for a while. Owned by `LocalServer`; the HTTP library hands it each connection that it accepts.
class ConnectionPool {
public:
    struct Settings {
        /// The threads made at the start, which never end before the pool does.
        int idle = 8;
        /// The most threads at once; a connection past it waits for a thread to come free.
        int most = 1024;
        /// How long a thread beyond the idle ones waits for a connection before it ends.
        std::chrono::milliseconds idleLife{10000};
        /// How long after the system refused a thread the pool takes what it has for all it can have.
        std::chrono::milliseconds refusedFor{30000};
    };

    /// Makes the idle threads; throws std::runtime_error with the system's reason when it cannot.
    explicit ConnectionPool(Settings settings);
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;
    /// Shuts down.
    ~ConnectionPool();

    /// Runs the work on a thread of the pool: an idle one, or one made for it, or, with none to be had, the first that
    /// comes free.
    void Enqueue(std::function<void()> work);
    /// Runs the work queued and ends every thread; nothing may be queued after it.
    void Shutdown();

    /// The threads of the pool now.
    int Threads() const;
    /// The most threads that the pool can hold now: its bound, or those it had when the system last refused one, for
    /// a while after that.
    int Room() const;

private:
    void Work();
    /// Makes one more thread, under the lock; false when the system refuses it.
    bool Grow();
    int RoomLocked() const;
    /// The threads that have ended, to be joined outside the lock.
    std::vector<std::thread> TakeEnded();

    const Settings settings;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<std::function<void()>> jobs;
    std::map<std::thread::id, std::thread> running;
    std::vector<std::thread> finished;
    int waiting = 0;
    bool stopping = false;
    /// Those there were when the system last refused one more, and when.
    int refusedAt = 0;
    std::chrono::steady_clock::time_point refusedOn;
};

}  // namespace grix
