/*
 * Checks how events and bound callbacks treat order, removal and the end of a receiver's life,
 * with Tally objects whose totals show which calls arrived.
 */
#include <functional>

#include <gtest/gtest.h>

#include "base/Bind.h"
#include "base/Event.h"

namespace grix {
namespace {

struct Tally : Tracked {
    void Add(int amount) { total += amount; }
    void Double() { total *= 2; }

    int total = 0;
};

TEST(Event, CallsInOrderAndRemovesByOwnerAndMethod) {
    Event<int> event;
    Tally first;
    Tally second;
    event.Subscribe(&first, &Tally::Add);
    event.Subscribe(&first, &Tally::Double);
    event.Subscribe(&second, &Tally::Add);

    // first adds 1 and doubles to 2. Once its Add is gone, the second raise only doubles it to 4,
    // while second gets 1 + 10 = 11.
    event(1);
    event.Unsubscribe(&first, &Tally::Add);
    event(10);

    EXPECT_EQ(first.total, 4);
    EXPECT_EQ(second.total, 11);
}

TEST(Event, RaisesOverASnapshotButSkipsTheDestroyed) {
    auto event = std::make_unique<Event<int>>();
    Tally meddler;
    Tally removed;
    Tally added;
    auto destroyed = std::make_unique<Tally>();
    // Subscribed first, so its changes happen before the others have their turn. removed still
    // gets its call and added gets none, and even the event itself may go while it is being
    // raised.
    event->Subscribe(&meddler, [&] {
        event->Unsubscribe(&removed);
        event->Subscribe(&added, &Tally::Add);
        destroyed.reset();
        event.reset();
    });
    event->Subscribe(destroyed.get(), [] { ADD_FAILURE() << "called after its owner's end"; });
    event->Subscribe(&removed, &Tally::Add);

    (*event)(1);

    EXPECT_EQ(removed.total, 1);
    EXPECT_EQ(added.total, 0);
}

TEST(Event, StaticEventsCanBeReset) {
    static StaticEvent<> event;
    Tally tally;
    event.Subscribe(&tally, &Tally::Double);

    StaticEvents::Reset();

    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Bind, DoesNothingOnceTheReceiverIsGone) {
    auto tally = std::make_unique<Tally>();
    int lambdaCalls = 0;
    const std::function<void(int)> method = Bind(tally.get(), &Tally::Add);
    const std::function<void()> lambda = Bind(tally.get(), [&] { ++lambdaCalls; });

    method(2);
    lambda();
    EXPECT_EQ(tally->total, 2);

    tally.reset();
    // Both callbacks outlive the Tally, so calling them now must neither touch it nor run the
    // lambda.
    method(2);
    lambda();
    EXPECT_EQ(lambdaCalls, 1);
}

}  // namespace
}  // namespace grix
