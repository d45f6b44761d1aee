/*
 * Checks how donations that one player makes close together in the guild chat fold into a single
 * amount. Small builders make events that share a channel and, by default, one morning. Merge
 * looks an event up by id, hands it over with the whole store, and returns the sum along with the
 * ids of the older donations it absorbed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "features/guild/screens/GuildChat.h"
#include "messages/channels/ChannelEventDto.h"
#include "progress/channels/ChannelEvent.h"

namespace grix {
namespace {

const DateTime kMorning(2030, 5, 1, 9, 0, 0);

ChannelEvent Event(int64_t id, ChannelEventType type, const std::string& userId, const std::string& content,
                   DateTime at = kMorning) {
    ChannelEvent event;
    event.type = type;
    event.channelId = "guild";
    event.channelEventId = id;
    event.timestamp = at;
    // A donation carries its amount as text in the content, so 100 travels as "100". The payload
    // is built as a BasicGuildEventDto for every event type, which the static_cast in Merge relies
    // on.
    event.data = std::make_shared<const BasicGuildEventDto>(SocialPlayerDto{.userId = userId}, std::nullopt, content);
    return event;
}

ChannelEvent Donation(int64_t id, const std::string& userId, int amount, DateTime at = kMorning) {
    return Event(id, ChannelEventType::Donation, userId, std::to_string(amount), at);
}

struct Merged {
    int amount = 0;
    std::vector<int64_t> removed;
};

/// The donation with the id, merged with those before it in the store.
Merged Merge(const std::vector<ChannelEvent>& store, int64_t id) {
    // The id has to be in the store, because the iterator is dereferenced without a check against
    // the end.
    const auto donation = std::ranges::find(store, id, &ChannelEvent::channelEventId);
    Merged merged;
    merged.amount = GuildDonationsEventsMerger::MergeEvents(
        store, *donation, *static_cast<const BasicGuildEventDto*>(donation->data.get()), merged.removed);
    return merged;
}

TEST(GuildDonationsEventsMerger, OnePlayersDonationsOfADayMergeFromTheDonationBackward) {
    const std::vector<ChannelEvent> store = {Donation(1, "ann", 100), Donation(2, "ann", 200),
                                             Event(3, ChannelEventType::Join, "bo", ""), Donation(4, "ann", 300),
                                             // Later than the donation merged at 4: no part of its run.
                                             Donation(5, "ann", 400)};

    // From id 4 the walk adds 300, passes over the join at 3, then adds 200 and 100. The removed
    // ids come nearest first, and 4 itself stays out of them.
    const Merged third = Merge(store, 4);
    EXPECT_EQ(third.amount, 600);
    EXPECT_EQ(third.removed, (std::vector<int64_t>{2, 1}));
}

TEST(GuildDonationsEventsMerger, ARunEndsAtThreeOtherEventsAnotherPlayerOrAnotherDay) {
    // Two chats between donations still give 100 + 300 = 400, while a third one ends the run at
    // 300. The amount "x" counts as 0, yet the donation before it is still absorbed, giving 100.
    const struct {
        const char* what;
        std::vector<ChannelEvent> store;
        int amount;
        std::vector<int64_t> removed;
    } cases[] = {
        {"three other events between",
         {Donation(1, "ann", 100), Event(2, ChannelEventType::Chat, "bo", "hi"),
          Event(3, ChannelEventType::Chat, "bo", "hi"), Event(4, ChannelEventType::Chat, "bo", "hi"),
          Donation(5, "ann", 300)},
         300,
         {}},
        {"two other events between",
         {Donation(1, "ann", 100), Event(2, ChannelEventType::Chat, "bo", "hi"),
          Event(3, ChannelEventType::Chat, "bo", "hi"), Donation(4, "ann", 300)},
         400,
         {1}},
        {"another player's donation", {Donation(1, "bo", 100), Donation(2, "ann", 300)}, 300, {}},
        {"the day before", {Donation(1, "ann", 100, kMorning.AddDays(-1)), Donation(2, "ann", 300)}, 300, {}},
        {"an amount that is no number",
         {Donation(1, "ann", 100), Event(2, ChannelEventType::Donation, "ann", "x")},
         100,
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last event of each store is the one merged, so a new case must end with a donation.
        const Merged merged = Merge(c.store, c.store.back().channelEventId);
        EXPECT_EQ(merged.amount, c.amount);
        EXPECT_EQ(merged.removed, c.removed);
    }
}

}  // namespace
}  // namespace grix
