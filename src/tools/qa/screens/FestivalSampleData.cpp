#include <memory>
#include <optional>
#include <string>

#include "core/time/TimeManager.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {
namespace {

constexpr const char* kFestivalConfig = "eventconfig_grix_main_event";
constexpr const char* kFestivalSchedule = "grix_event";
constexpr float kArrivalSeconds = 15;

std::shared_ptr<LiveEventProgressionData> HeldFestival(const UserProgressionData& player) {
    for (const std::shared_ptr<LiveEventProgressionData>& event : player.liveEvents.liveEvents) {
        if (event != nullptr && event->liveEventConfigId == kFestivalConfig && event->parentLiveEventId.empty() &&
            event->IsActive(TimeManager::ServerTimeUtc())) {
            return event;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<LiveEventProgressionData> RunningFestival(ScreenSampleContext& context) {
    const UserProgressionData& player = context.progression.userProgressionData;
    if (std::shared_ptr<LiveEventProgressionData> held = HeldFestival(player)) {
        return held;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    bool answered = false;
    context.progression.liveEventsProgression->Cheat_StartLiveEvent(
        "", kFestivalSchedule, now - TimeSpan::FromDays(2), now + TimeSpan::FromDays(12),
        [&answered](std::optional<CheatStartLiveEventResponseDto>, const MaybeError&) { answered = true; });
    // The back end tells the device of the new run on the player's channel, and the device fetches it.
    if (!QaClient::StepUntil([&answered, &player] { return answered && HeldFestival(player) != nullptr; },
                             kArrivalSeconds)) {
        return nullptr;
    }
    return HeldFestival(player);
}

}  // namespace grix::SampleData
