/*
 * Checks how often and in what order callbacks run when they pass through the dispatcher's queue,
 * the global named events and a ZtEvent. Each listener adds to a plain counter or string, so one
 * total at the end shows which calls arrived. Tally and Counter derive from Tracked and serve as
 * targets. The named events are static, so that test takes its listeners off again before it ends.
 */
#include <thread>

#include <gtest/gtest.h>

#include "core/events/GlobalEvents.h"
#include "core/events/MainThreadDispatcher.h"
#include "core/events/ZtEvent.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(MainThreadDispatcher, RunsEachJobOnceEvenWhenOneThrows) {
    MainThreadDispatcher dispatcher;
    std::string ran;
    // Joining at once puts this job first in the queue although another thread sent it, which
    // makes the order of the letters certain.
    std::jthread([&] { dispatcher.Dispatch([&] { ran += 'a'; }); }).join();
    dispatcher.Dispatch(nullptr);
    dispatcher.Dispatch([] { throw std::runtime_error("failed"); });
    // A job queued by a running job waits for the next Update, so 'c' is still missing after 'b'
    // has run.
    dispatcher.Dispatch([&] {
        ran += 'b';
        dispatcher.Dispatch([&] { ran += 'c'; });
    });

    // The exception leaves Update after 'a' has run. The jobs behind the throwing one stay queued,
    // and the second Update continues with 'b' without repeating anything.
    EXPECT_THROW(dispatcher.Update(), std::runtime_error);
    dispatcher.Update();
    EXPECT_EQ(ran, "ab");
    dispatcher.Update();
    EXPECT_EQ(ran, "abc");
}

struct Tally : Tracked {
    void Add(int amount) { total += amount; }
    void AddTwice(int amount) { total += 2 * amount; }

    int total = 0;
};

struct Counter : Tracked {
    void Count() { ++calls; }

    int calls = 0;
};

TEST(GlobalEvents, NamedListenersCountTheDoNothingHandlerAndPairTheirAddsAndRemoves) {
    EXPECT_EQ(GlobalEvents::NumOnGameStateSyncedListeners(), 1u) << "only the do-nothing handler";
    Counter counter;
    GlobalEvents::AddOnGameStateSyncedListener(&counter, &Counter::Count);
    GlobalEvents::AddOnGameStateSyncedListener(&counter, &Counter::Count);
    EXPECT_EQ(GlobalEvents::NumOnGameStateSyncedListeners(), 3u);
    GlobalEvents::GameStateSynced();
    EXPECT_EQ(counter.calls, 2) << "added twice, called twice";

    GlobalEvents::RemoveOnGameStateSyncedListener(&counter, &Counter::Count);
    GlobalEvents::GameStateSynced();
    EXPECT_EQ(counter.calls, 3) << "removed once, still called once a raise";
    GlobalEvents::RemoveOnGameStateSyncedListener(&counter, &Counter::Count);
    GlobalEvents::RemoveOnGameStateSyncedListener(&counter, &Counter::Count);
    EXPECT_EQ(GlobalEvents::NumOnGameStateSyncedListeners(), 1u) << "removing what is not there changes nothing";

    int redDots = 0;
    int units = 0;
    GlobalEvents::AddOnRequestRedDotUpdateListener(&counter, [&redDots] { ++redDots; });
    GlobalEvents::AddOnUnitAddedListener(&counter, [&units] { ++units; });
    GlobalEvents::OnAddItem(nullptr, 3, true);
    GlobalEvents::UnitAdded();
    EXPECT_EQ(redDots, 1) << "an added item only asks the badges to look again";
    EXPECT_EQ(units, 1);
    // This lambda is a different one from the lambda that was added. The counts still return to 1,
    // so the target object alone is enough to find these listeners.
    GlobalEvents::RemoveOnRequestRedDotUpdateListener(&counter, [] {});
    GlobalEvents::RemoveOnUnitAddedListener(&counter, [] {});
    EXPECT_EQ(GlobalEvents::NumOnRequestRedDotUpdateListeners(), 1u);
    EXPECT_EQ(GlobalEvents::NumOnUnitAddedListeners(), 1u);
    EXPECT_EQ(GlobalEvents::NumOnUnitRemovedListeners(), 1u);
    EXPECT_EQ(GlobalEvents::NumOnTimeTravelListeners(), 1u);
    EXPECT_EQ(GlobalEvents::NumOnPauseReplayListeners(), 1u);
}

TEST(ZtEvent, TellsListenersApartByObjectAndMethod) {
    TestLog::ExpectError("already registered to callback");
    TestLog::ExpectError("Trying to unregister an unknown listener");
    ZtEvent<int> event;
    Tally first;
    Tally second;

    event.Register({&first, &Tally::Add});
    event.Register({&first, &Tally::Add});
    event.Register({&first, &Tally::AddTwice});
    event.Register({&second, &Tally::Add});
    // The repeated Add is refused, so first gets 1 + 2 = 3 and second gets 1. After first is taken
    // out, 10 reaches only second, which ends at 11.
    event.Invoke(1);
    event.Unregister(&first);
    event.Unregister({&first, &Tally::Add}, true);
    event.Invoke(10);

    EXPECT_EQ(first.total, 3);
    EXPECT_EQ(second.total, 11);
}

TEST(ZtEvent, ReportsListenersWithoutALivingTarget) {
    TestLog::ExpectError("Found null listener NULL.");
    TestLog::ExpectError("Found no alive listener");
    ZtEvent<int> event;
    event.Register(+[](int) {});
    {
        // The target dies at the end of this scope without being unregistered, so Invoke meets a
        // listener whose object is gone.
        Tally gone;
        event.Register({&gone, &Tally::Add});
    }

    event.Invoke(1);
    event.ValidateListeners(true);
}

}  // namespace
}  // namespace grix
