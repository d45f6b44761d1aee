#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/events/GlobalEvents.h"
#include "engine/device/DeviceClock.h"
#include "features/channels/logic/ChannelPoller.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/UserChannelEventProgressionData.h"
#include "progression/UserChannelEventProgression.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// A whole player state whose channel position is `lastEvent`.
std::string StateNaming(int64_t lastEvent) {
    return fmt::format(R"({{"timestamp": "1903000000000", "hero": {{"lastUserChannelEventId": {}, )"
                       R"("gameConfigState": {{"gameConfigVersion": "v1"}}}}}})",
                       lastEvent);
}

/// A player at channel position 4 whose game applies the whole states that its back end sends, and one user event, 5:
/// a new offer, which the game asks the back end for.
class UserChannelEvents : public testing::Test {
protected:
    /// The back end's next whole state names `stateHolds`; while it is under way the channel delivers event 5. The
    /// channel then delivers what follows the position that the game polls from, as the channel's server does.
    void DeliverWhileAStateIsUnderWay(int64_t stateHolds) {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        UserProgression& facade = progression.Make();
        TestGameServices& services = progression.services;
        ClientAPI& sdk = services.client.Api();
        UserChannelEventProgression& user = *facade.userChannelEventProgression;
        ChannelPoller& poller = *facade.channelPoller;
        Tracked listener;
        GlobalEvents::onGameStateSynced.Subscribe(&listener, [&] { requestsAtTheState = Requests(); });
        const auto frame = [&] {
            user.Update();
            return sdk.GetSyncStatus() != SyncStatus::Synchronizing && sdk.GetGameEventQueueSize() == 0;
        };
        const std::string offer =
            R"({"events":{"user":[{"seq":5,"type":"NewOfferAvailable","data":{"productIds":["offer_a"]}}]}})";
        const auto poll = [&] {
            if (poller.GetChannelSequence(UserChannelEventProgression::channelId) < 5) {
                poller.OnChannelPollingDataReceived(offer, std::nullopt);
            }
        };

        // The event comes while the answer with the state is on its way, before the game applies it.
        bool deliverWithTheState = false;
        services.client.Synchronizer().applyState = [&](const std::string& state) {
            if (std::exchange(deliverWithTheState, false)) {
                EXPECT_EQ(sdk.GetSyncStatus(), SyncStatus::Synchronizing);
                poll();
            }
            return services.synchronizer.SetProgression(state);
        };

        services.backEnd.SetPlayerState(StateNaming(4));
        ASSERT_TRUE(services.Run([&] { return frame() && sdk.IsConnected() && Record().lastUserChannelEventId == 4; }));
        services.backEnd.SetPlayerState(StateNaming(stateHolds));
        deliverWithTheState = true;
        sdk.SyncGameStateFromServer();
        ASSERT_TRUE(services.Run([&] { return frame() && !deliverWithTheState; }));
        poll();
        ASSERT_TRUE(services.Run(frame));
        GlobalEvents::onGameStateSynced.Unsubscribe(&listener);
        sequence = poller.GetChannelSequence(UserChannelEventProgression::channelId);
        held = user.HeldEvents().size();
    }

    /// The requests for the offer, sent or queued.
    int Requests() const {
        const std::vector<std::string> queued = progression.SentTypes();
        return progression.services.backEnd.TimesApplied("GET_PRODUCTS_2") +
               static_cast<int>(std::ranges::count(queued, std::string("GET_PRODUCTS_2")));
    }

    const UserChannelEventProgressionData& Record() { return progression.Player().userChannelEventProgressionData; }

    TestProgression progression;
    int requestsAtTheState = -1;
    int64_t sequence = 0;
    size_t held = 0;
};

// An event that the channel delivers after the state was built and before it is applied is newer than the state:
// applied at once, it would be undone by the state, whose position then has the channel deliver it again.
TEST_F(UserChannelEvents, AnEventNewerThanAWholeStateUnderWayIsAppliedOnceAfterIt) {
    DeliverWhileAStateIsUnderWay(4);
    EXPECT_EQ(requestsAtTheState, 0) << "nothing applied before the state";
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(Record().lastUserChannelEventId, 5);
    EXPECT_EQ(sequence, 5);
    EXPECT_EQ(held, 0u);
}

// A state names the last channel event that it holds: one that it holds is not applied again.
TEST_F(UserChannelEvents, AnEventThatAWholeStateUnderWayHoldsIsNotApplied) {
    DeliverWhileAStateIsUnderWay(5);
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(Record().lastUserChannelEventId, 5);
    EXPECT_EQ(sequence, 5);
    EXPECT_EQ(held, 0u);
}

}  // namespace
}  // namespace grix
