#include <thread>

#include <gtest/gtest.h>

#include "core/events/MainThreadDispatcher.h"
#include "core/events/ZtEvent.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(MainThreadDispatcher, RunsEachJobOnceEvenWhenOneThrows) {
    MainThreadDispatcher dispatcher;
    std::string ran;
    std::jthread([&] { dispatcher.Dispatch([&] { ran += 'a'; }); }).join();
    dispatcher.Dispatch(nullptr);
    dispatcher.Dispatch([] { throw std::runtime_error("failed"); });
    dispatcher.Dispatch([&] {
        ran += 'b';
        dispatcher.Dispatch([&] { ran += 'c'; });
    });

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
        Tally gone;
        event.Register({&gone, &Tally::Add});
    }

    event.Invoke(1);
    event.ValidateListeners(true);
}

}  // namespace
}  // namespace grix
