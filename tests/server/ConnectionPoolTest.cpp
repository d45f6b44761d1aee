/*
 * Fills a connection pool with jobs that block until the test lets them go, so that the thread
 * count can be read while a known number of connections is open. The jobs, running on the pool's
 * threads, and the test share counters under one mutex and one condition variable. A test enqueues
 * first, waits for the open count, releases, then polls for the served total. The shutdown test
 * uses plain counting jobs instead, as nothing would release held ones.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "server/ConnectionPool.h"
#include "support/Within.h"

namespace grix {
namespace {

using namespace std::chrono_literals;

/// Connections that stay open until the test lets them go, as long polls do.
class HeldConnections {
public:
    std::function<void()> Connection() {
        return [this] {
            std::unique_lock lock(mutex);
            ++open;
            changed.notify_all();
            // Waiting gives the mutex up, so many jobs can be inside at once. The flag is not
            // cleared again, so a job that gets its thread after the release passes straight
            // through.
            changed.wait(lock, [this] { return released; });
            --open;
            ++served;
        };
    }

    /// Whether `count` are open at once within a while.
    bool Open(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return open == count; });
    }

    void Release() {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

    int Served() {
        const std::lock_guard lock(mutex);
        return served;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int open = 0;
    int served = 0;
    bool released = false;
};

TEST(ConnectionPool, HoldsItsIdleThreadsGrowsAsConnectionsStayOpenAndShrinksBackOnceTheyHaveGone) {
    ConnectionPool pool({.idle = 2, .most = 40, .idleLife = 100ms});
    EXPECT_EQ(pool.Threads(), 2);
    EXPECT_EQ(pool.Room(), 40);

    HeldConnections held;
    for (int index = 0; index < 30; ++index) {
        pool.Enqueue(held.Connection());
    }
    ASSERT_TRUE(held.Open(30)) << "each open connection has a thread of its own";
    EXPECT_EQ(pool.Threads(), 30);

    held.Release();
    EXPECT_TRUE(Within(10s, [&] { return held.Served() == 30; }));
    EXPECT_TRUE(Within(10s, [&] { return pool.Threads() == 2; })) << "the threads beyond the idle ones end";
}

TEST(ConnectionPool, ConnectionsPastItsBoundWaitForAThreadAndAreAllServed) {
    ConnectionPool pool({.idle = 1, .most = 4});
    HeldConnections held;
    for (int index = 0; index < 10; ++index) {
        pool.Enqueue(held.Connection());
    }
    // Four of the ten are open and six are queued. Those six can run once the release frees the
    // four threads.
    ASSERT_TRUE(held.Open(4));
    EXPECT_EQ(pool.Threads(), 4);
    held.Release();
    EXPECT_TRUE(Within(10s, [&] { return held.Served() == 10; }));
    EXPECT_EQ(pool.Threads(), 4);
}

TEST(ConnectionPool, AShutdownServesWhatWasQueuedAndEndsEveryThread) {
    std::atomic<int> served = 0;
    ConnectionPool pool({.idle = 2, .most = 2});
    for (int index = 0; index < 50; ++index) {
        pool.Enqueue([&] { ++served; });
    }
    pool.Shutdown();
    // Read at once, without polling: by the time Shutdown returns, all 50 jobs must have run and
    // both threads must be gone.
    EXPECT_EQ(served, 50);
    EXPECT_EQ(pool.Threads(), 0);
}

}  // namespace
}  // namespace grix
