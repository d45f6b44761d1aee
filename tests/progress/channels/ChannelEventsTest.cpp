/*
 * Checks the store of channel events and the set of long polling channels that are added and
 * removed at run time. ChannelEvents keeps a limited list ordered by id and raises an event for
 * each one handed to it, while its owner saves just the last seen id. The dynamic channels collect
 * additions and removals and announce them to subscribers on the next Update, so changes made
 * between two updates can cancel out.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Tracked.h"
#include "progress/channels/ChannelEventsProgressionData.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"

namespace grix {
namespace {

ChannelEvent Event(int64_t id, ChannelEventType type = ChannelEventType::Chat) {
    return {.type = type, .channelId = "guildchat", .channelEventId = id};
}

std::vector<int64_t> Ids(const ChannelEvents& events) {
    std::vector<int64_t> ids;
    for (const ChannelEvent& channelEvent : events.channelEvents) {
        ids.push_back(channelEvent.channelEventId);
    }
    return ids;
}

// Records the ids in the order they arrive, which can differ from the order in the store. It
// derives from Tracked, like the other subscribers here.
struct Listener : Tracked {
    void OnEvent(const ChannelEvent& channelEvent) { received.push_back(channelEvent.channelEventId); }
    std::vector<int64_t> received;
};

TEST(ChannelEvents, KeepsTheNewestInOrderAndEachOnce) {
    ChannelEvents events;
    Listener listener;
    // The last argument says whether events already stored are replayed to the new listener.
    events.RegisterOnChannelEventDelegate(&listener, &Listener::OnEvent, false);
    EXPECT_TRUE(events.AddOrUpdate(Event(5), true));
    EXPECT_TRUE(events.AddOrUpdate(Event(3), true));
    EXPECT_TRUE(events.AddOrUpdate(Event(4), true));
    // Added as 5, 3, 4 but stored by id.
    EXPECT_EQ(Ids(events), (std::vector<int64_t>{3, 4, 5}));

    // The id is known, so the result is false, but the stored event is replaced.
    EXPECT_FALSE(events.AddOrUpdate(Event(4, ChannelEventType::Donation), true));
    EXPECT_EQ(events.GetChannelEvent(4)->type, ChannelEventType::Donation);
    // With false as the second argument the stored event is left as it was.
    EXPECT_FALSE(events.AddOrUpdate(Event(4, ChannelEventType::Kick), false));
    EXPECT_EQ(events.GetChannelEvent(4)->type, ChannelEventType::Donation);
    // Listeners hear of every event handed in, even the last one, which changed nothing in the
    // store.
    EXPECT_EQ(listener.received, (std::vector<int64_t>{5, 3, 4, 4, 4}));

    // Registering again neither doubles the subscription nor loses it; with the past it replays in order.
    events.RegisterOnChannelEventDelegate(&listener, &Listener::OnEvent, true);
    EXPECT_EQ(listener.received, (std::vector<int64_t>{5, 3, 4, 4, 4, 3, 4, 5}));
    listener.received.clear();
    events.AddOrUpdate(Event(6), true);
    // One 6, not two: the second registration replaced the first.
    EXPECT_EQ(listener.received, std::vector<int64_t>{6});
    events.UnregisterOnChannelEventDelegate(&listener, &Listener::OnEvent);
    events.AddOrUpdate(Event(7), true);
    EXPECT_EQ(listener.received, std::vector<int64_t>{6});
}

TEST(ChannelEvents, AFullStoreDropsTheOldest) {
    ChannelEvents events;
    for (int64_t id = 1; id <= 100; ++id) {
        events.AddChannelEvent(Event(id));
    }
    EXPECT_TRUE(events.AddOrUpdate(Event(101), true));
    // The store holds 100 events, so adding 101 pushes out 1 and leaves 2 at the front.
    EXPECT_EQ(events.channelEvents.front().channelEventId, 2);
    EXPECT_EQ(events.channelEvents.size(), 100U);

    int raised = 0;
    const Tracked owner;
    events.onChannelEvent.Subscribe(&owner, [&raised] { ++raised; });
    // Id 0 is older than everything in the full store, so it is dropped at once. The call still
    // returns true and the event is still raised.
    EXPECT_TRUE(events.AddOrUpdate(Event(0), true));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(events.GetChannelEvent(0), nullptr);
}

TEST(ChannelEventsProgressionData, SavesOnlyWhatWasSeen) {
    ChannelEventsProgressionData channel;
    channel.lastSeenEventId = 7;
    channel.channelEvents.AddChannelEvent(Event(9));
    channel.waitingForEvents = false;
    // The last seen id itself counts as seen.
    EXPECT_TRUE(channel.IsSeenEvent(7));
    EXPECT_FALSE(channel.IsSeenEvent(8));
    // The stored events and the waiting flag are left out, so after a load the events have to be
    // fetched again.
    EXPECT_EQ(ToJson(channel), R"({"lastSeenEventId":7})");

    int resets = 0;
    const Tracked owner;
    channel.channelEvents.onResetChannelEvents.Subscribe(&owner, [&resets] { ++resets; });
    channel.Clear(true);
    EXPECT_EQ(channel.lastSeenEventId, 0);
    EXPECT_TRUE(channel.channelEvents.channelEvents.empty());
    // Waiting is switched on again, as for a channel that has not yet received anything.
    EXPECT_TRUE(channel.waitingForEvents);
    EXPECT_EQ(resets, 1);
}

// The day alone is not enough: the second case has the same day and month in another year. A
// missing timestamp matches nothing, not even another missing one.
TEST(ChannelEvent, IsSameDayComparesWholeDates) {
    const struct {
        std::optional<DateTime> first;
        std::optional<DateTime> second;
        bool sameDay;
    } cases[] = {
        {DateTime(2025, 3, 1, 8), DateTime(2025, 3, 1, 23), true},
        {DateTime(2025, 3, 1), DateTime(2026, 3, 1), false},
        {DateTime(2025, 3, 1), DateTime(2025, 3, 2), false},
        {DateTime(2025, 3, 1), std::nullopt, false},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        ChannelEvent first = Event(1);
        ChannelEvent second = Event(2);
        first.timestamp = c.first;
        second.timestamp = c.second;
        EXPECT_EQ(first.IsSameDay(second), c.sameDay);
    }
}

struct ChannelWatcher : Tracked {
    void OnAdded(const std::shared_ptr<ChannelEventsProgressionData>&,
                 const std::shared_ptr<LongPollingChannelData>& data, LongPollingChannelType) {
        added.push_back(data->channelId);
    }
    void OnRemoved(const std::shared_ptr<ChannelEventsProgressionData>&,
                   const std::shared_ptr<LongPollingChannelData>& data, LongPollingChannelType) {
        removed.push_back(data->channelId);
    }
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

TEST(DynamicLongPollingChannels, AnnouncesChannelsOnTheNextUpdate) {
    DynamicLongPollingChannelsProgressionData dynamic;
    ChannelWatcher watcher;
    dynamic.onChannelAdded.Subscribe(&watcher, &ChannelWatcher::OnAdded);
    dynamic.onChannelRemoved.Subscribe(&watcher, &ChannelWatcher::OnRemoved);
    // Each channel starts with 40 as its last event id, which is checked again further down.
    const auto channel = [](const std::string& id) {
        return std::make_shared<LongPollingChannelData>(LongPollingChannelData{id, 40});
    };

    dynamic.AddOrUpdateChannel(channel("challenge"), LongPollingChannelType::GuildChallenge, 50);
    dynamic.AddOrUpdateChannel(channel("brief"), LongPollingChannelType::Default, 10);
    // Removal only marks the channel. It stays present until Update, and removing an unknown id
    // does nothing.
    dynamic.RemoveChannel("brief");
    dynamic.RemoveChannel("unknown");
    EXPECT_TRUE(dynamic.HasChannel("brief"));
    dynamic.Update();
    // The brief channel was added and removed before anyone heard of it, so neither event is
    // raised for it.
    EXPECT_EQ(watcher.added, std::vector<std::string>{"challenge"});
    EXPECT_TRUE(watcher.removed.empty());
    EXPECT_FALSE(dynamic.HasChannel("brief"));
    EXPECT_EQ(dynamic.GetEvents("challenge")->channelEvents.maxChannelEvents, 50);
    EXPECT_EQ(dynamic.GetEvents("challenge")->channelType, LongPollingChannelType::GuildChallenge);

    // Tagged and added again before the update, it stays.
    dynamic.RemoveChannel("challenge");
    // Adding it again takes back the removal and brings the new limit of 60 to the existing
    // channel.
    dynamic.AddOrUpdateChannel(channel("challenge"), LongPollingChannelType::GuildChallenge, 60);
    dynamic.Update();
    EXPECT_TRUE(watcher.removed.empty());
    EXPECT_EQ(dynamic.GetLongPollingChannelData("challenge")->lastEventId, 40);
    EXPECT_EQ(dynamic.GetEvents("challenge")->channelEvents.maxChannelEvents, 60);

    dynamic.RemoveChannel("challenge");
    dynamic.Update();
    EXPECT_EQ(watcher.removed, std::vector<std::string>{"challenge"});
    // Still the first announcement alone: adding the channel a second time was an update, not a
    // new channel.
    EXPECT_EQ(watcher.added.size(), 1U);
    EXPECT_EQ(dynamic.GetEvents("challenge"), nullptr);
}

}  // namespace
}  // namespace grix
