/*
 * Runs a client against a back end in the same process through the end of a season, then asks for
 * further full syncs and searches the log for a mismatch. Most steps change the state and then
 * wait for the client's event queue to drain, so that the next one starts from rest. The findings
 * are kept in locals that outlive the client, and the checks run after the client is gone.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/TestLog.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

// A battle-pass season with points in its pool ends and is claimed, as its end-of-season popup claims it: the client
// lets it go with its pool, and the full states that follow find the two sides agreeing on the pool.
TEST(SeasonEndSync, TheFullStatesAfterAnEndedSeasonIsClaimedAgreeOnItsPool) {
    TestGrixServer backEnd;
    bool started = false;
    bool found = false;
    bool claimed = false;
    int syncs = 0;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        GameEventQueueProcesser* queue = started ? &client.Root().clientApi->GetGameEventQueueProcessor() : nullptr;
        // Waits until nothing is queued, being sent or due as a full sync, and gives false if that
        // takes longer than 30 seconds. It reads queue, which is null unless the client started,
        // so it may run only once found is true.
        const auto settled = [&] {
            return QaClient::StepUntil(
                [&] { return queue->QueuedEvents().empty() && !queue->IsSending() && !queue->IsFullSyncDue(); }, 30);
        };
        std::shared_ptr<LiveEventProgressionData> season;
        if (started) {
            LiveEventsProgressionData& events = client.Root().userProgressionData->liveEvents;
            found = QaClient::StepUntil(
                [&] {
                    for (const std::shared_ptr<LiveEventProgressionData>& event : events.liveEvents) {
                        if (event->type == LiveEventType::Season && event->started && event->activeTimeSlot) {
                            season = event;
                        }
                    }
                    return season != nullptr;
                },
                30);
        }
        if (found && settled()) {
            const std::string seasonId = season->liveEventId;
            LiveEventsProgression& progression = *client.Progression().liveEventsProgression;
            progression.Cheat_UpdateEventScore(seasonId, 50);
            settled();
            // Both sides share the process's clock: the season ends for both.
            engine::DeviceClock::Set(season->activeTimeSlot->end + TimeSpan::FromHours(2));
            // The id and the slot's end have been read by now. From here the event is looked up by
            // its id, since a kept pointer would not show whether the client still lists it.
            season.reset();
            queue->SyncGameState();
            settled();
            LiveEventsProgressionData& events = client.Root().userProgressionData->liveEvents;
            if (const std::shared_ptr<LiveEventProgressionData> ended = events.GetLiveEvent(seasonId, false)) {
                progression.ClaimLiveEvent(ended.get());
            }
            claimed = events.GetLiveEvent(seasonId, false) == nullptr;
            settled();
            // Counts only the syncs that settled: if the second one times out, the loop breaks
            // before the increment, syncs stays 1 and the check for 2 fails.
            for (; syncs < 2; ++syncs) {
                queue->SyncGameState();
                if (!settled()) {
                    break;
                }
            }
        }
    }
    ASSERT_TRUE(started);
    ASSERT_TRUE(found);
    EXPECT_TRUE(claimed) << "the client lets the ended season go as it claims it";
    EXPECT_EQ(syncs, 2);
    EXPECT_FALSE(TestLog::Contains("client is missing for"));
}

}  // namespace
}  // namespace grix
