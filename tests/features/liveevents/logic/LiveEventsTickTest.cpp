#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// The whole facade over loopback; the tick is the live-event logic's frame update.
class LiveEventsTick : public testing::Test {
protected:
    LiveEventsTick() { engine::DeviceClock::Set(kNow); }

    std::shared_ptr<LiveEventProgressionData> AddEvent(const std::string& id, LiveEventType type, TimeSlot slot) {
        auto liveEvent = std::make_shared<LiveEventProgressionData>();
        liveEvent->liveEventId = id;
        liveEvent->type = type;
        liveEvent->activeTimeSlot = slot;
        liveEvent->visibleUntil = kNow + TimeSpan::FromDays(30);
        testProgression.Player().liveEvents.liveEvents.push_back(liveEvent);
        liveEvent->OnLoad(testProgression.Player());
        return liveEvent;
    }

    int Queued(const std::string& type) const {
        int queued = 0;
        for (const std::string& sent : testProgression.SentTypes()) {
            queued += sent == type ? 1 : 0;
        }
        return queued;
    }

    TestProgression testProgression;
};

TEST_F(LiveEventsTick, ASeasonWhoseSlotHasBegunIsStartedOnceWhenTheServerSaysSo) {
    testProgression.services.backEnd.SetResponseData("START_LIVE_EVENT_2",
                                                     R"({"status":"Started","startedOn":"1903867200000"})");
    UserProgression& progression = testProgression.Make();
    auto season =
        AddEvent("season", LiveEventType::Season, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(3)});

    progression.liveEventsProgression->Update();
    progression.liveEventsProgression->Update();
    EXPECT_TRUE(season->starting);
    EXPECT_EQ(Queued("START_LIVE_EVENT_2"), 1) << "once, whatever the ticks";
    ASSERT_TRUE(testProgression.services.Run([&] { return season->started; }));
    EXPECT_EQ(season->startedOn, kNow);
    progression.liveEventsProgression->Update();
    EXPECT_EQ(Queued("START_LIVE_EVENT_2"), 0);
}

TEST_F(LiveEventsTick, ASeasonThatTheServerDoesNotStartIsDropped) {
    testProgression.services.backEnd.SetResponseData("START_LIVE_EVENT_2", R"({"status":"Expired"})");
    UserProgression& progression = testProgression.Make();
    AddEvent("season", LiveEventType::Season, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(3)});

    progression.liveEventsProgression->Update();
    ASSERT_TRUE(testProgression.services.Run([&] { return testProgression.Player().liveEvents.liveEvents.empty(); }));
}

TEST_F(LiveEventsTick, AnEventThatIsNotASeasonOrHasNotBegunIsNeverStarted) {
    UserProgression& progression = testProgression.Make();
    auto later =
        AddEvent("later", LiveEventType::Season, {kNow + TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(1)});
    auto rainbow =
        AddEvent("rainbow", LiveEventType::Rainbow, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(1)});
    progression.liveEventsProgression->Update();
    EXPECT_FALSE(later->starting);
    EXPECT_FALSE(rainbow->starting);
    EXPECT_EQ(Queued("START_LIVE_EVENT_2"), 0);
}

}  // namespace
}  // namespace grix
