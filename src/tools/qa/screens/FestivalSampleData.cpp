#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bind.h"
#include "core/time/TimeManager.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "sdk/web/Error.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {
namespace {

constexpr const char* kFestivalConfig = "eventconfig_grix_main_event";
constexpr const char* kFestivalSchedule = "grix_event";
constexpr const char* kBossArenaConfig = "eventconfig_boss_arena";
constexpr const char* kBossArenaSchedule = "boss_arena_weekly";
constexpr const char* kBountyMobsConfig = "eventconfig_bounty_event";
constexpr const char* kBountyMobsSchedule = "bounty_event_weekly";
constexpr const char* kTreasureCavesEventConfig = "eventconfig_treasure_caves";
constexpr const char* kTreasureCavesEventSchedule = "treasure_caves_fortnightly";
constexpr const char* kRainbowEventConfig = "eventconfig_rainbow";
constexpr const char* kRainbowEventSchedule = "rainbow_weekly";
constexpr const char* kTreasureHuntConfig = "eventconfig_treasurehunt_rare_w1_0120";
constexpr const char* kTreasureHuntSchedule = "treasure_hunt_weekly";
constexpr const char* kSeasonalAnnouncementConfig = "eventconfig_seasonal_popup";
constexpr const char* kSeasonalAnnouncementSchedule = "seasonal_popup_monthly";
constexpr float kArrivalSeconds = 15;
/// How much longer ago than asked a held run may have begun and still be the one asked for: the samples of one client
/// ask for the same run one after another, minutes apart, and each finds the run that the first one started.
constexpr TimeSpan kSameRunWithin = TimeSpan::FromHours(1);

/// How much later than asked a run may have begun and still be the one asked for: the device's clock, on which its
/// start was counted, may since have been set a little back to the back end's time.
constexpr TimeSpan kStartLeeway = TimeSpan::FromMinutes(1);

/// The run of the config that the device holds and that runs now; with `begunFor`, only one that began that long ago,
/// or up to `kSameRunWithin` longer: a run of the schedule that began since, as the calendar's own run of the day, is
/// not as far into its phases as asked.
std::shared_ptr<LiveEventProgressionData> HeldEvent(const UserProgressionData& player, std::string_view configId,
                                                    std::optional<TimeSpan> begunFor) {
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<LiveEventProgressionData>& event : player.liveEvents.liveEvents) {
        if (event == nullptr || event->liveEventConfigId != configId || !event->parentLiveEventId.empty() ||
            !event->IsActive(now)) {
            continue;
        }
        if (!begunFor || (event->activeTimeSlot && event->activeTimeSlot->start >= now - *begunFor - kSameRunWithin &&
                          event->activeTimeSlot->start <= now - *begunFor + kStartLeeway)) {
            return event;
        }
    }
    return nullptr;
}

/// A run of the schedule that began `begunFor` ago and ends `leftFor` from now, started by the developers' cheat,
/// unless the device holds one that runs (with `heldAsAsked`, one that began as long ago). Without a schedule, the
/// config itself is started, as a config that no schedule runs is.
std::shared_ptr<LiveEventProgressionData> RunningEvent(ScreenSampleContext& context, std::string_view configId,
                                                       const std::string& scheduleId, TimeSpan begunFor,
                                                       TimeSpan leftFor, bool heldAsAsked = false) {
    const UserProgressionData& player = context.progression.userProgressionData;
    if (std::shared_ptr<LiveEventProgressionData> held =
            HeldEvent(player, configId, heldAsAsked ? std::optional(begunFor) : std::nullopt)) {
        return held;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // Shared with the answer, which may come after the wait below has given up on it.
    const auto answered = std::make_shared<bool>(false);
    LiveEventsProgression* liveEvents = context.progression.liveEventsProgression.get();
    context.progression.liveEventsProgression->Cheat_StartLiveEvent(
        scheduleId.empty() ? std::string(configId) : "", scheduleId, now - begunFor, now + leftFor,
        Bind(liveEvents,
             [answered, liveEvents](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError&) {
                 *answered = true;
                 // The device asks for the run at once rather than waiting for the back end's word on the
                 // player's channel, which a sample's client, polling no channel, never hears.
                 if (answer && !answer->liveEventId.empty()) {
                     liveEvents->NewLiveEventsAvailable({answer->liveEventId}, false, {});
                 }
             }));
    // The device fetches the new run; one that it held before and that does not serve may stand beside it.
    if (!QaClient::StepUntil([answered, &player, configId,
                              begunFor] { return *answered && HeldEvent(player, configId, begunFor) != nullptr; },
                             kArrivalSeconds)) {
        return nullptr;
    }
    return HeldEvent(player, configId, begunFor);
}

}  // namespace

std::shared_ptr<LiveEventProgressionData> RunningFestival(ScreenSampleContext& context) {
    // The festival's phases follow one another from its start: a run that began days before has left its first phase,
    // whose bosses the samples and the walks fight, behind.
    const TimeSpan begunFor = TimeSpan::FromDays(2);
    return RunningEvent(context, kFestivalConfig, kFestivalSchedule, begunFor, TimeSpan::FromDays(12), true);
}

std::shared_ptr<LiveEventProgressionData> RunningBossArena(ScreenSampleContext& context) {
    return RunningEvent(context, kBossArenaConfig, kBossArenaSchedule, TimeSpan::FromHours(12),
                        TimeSpan::FromHours(60));
}

std::shared_ptr<LiveEventProgressionData> RunningBountyMobs(ScreenSampleContext& context) {
    return RunningEvent(context, kBountyMobsConfig, kBountyMobsSchedule, TimeSpan::FromDays(1), TimeSpan::FromDays(2));
}

std::shared_ptr<LiveEventProgressionData> RunningTreasureCavesEvent(ScreenSampleContext& context) {
    return RunningEvent(context, kTreasureCavesEventConfig, kTreasureCavesEventSchedule, TimeSpan::FromDays(1),
                        TimeSpan::FromDays(2));
}

std::shared_ptr<LiveEventProgressionData> RunningRainbowEvent(ScreenSampleContext& context) {
    return RunningEvent(context, kRainbowEventConfig, kRainbowEventSchedule, TimeSpan::FromHours(1),
                        TimeSpan::FromHours(47));
}

std::shared_ptr<LiveEventProgressionData> RunningTreasureHunt(ScreenSampleContext& context) {
    return RunningEvent(context, kTreasureHuntConfig, kTreasureHuntSchedule, TimeSpan::FromHours(1),
                        TimeSpan::FromHours(47));
}

std::shared_ptr<LiveEventProgressionData> RunningUnscheduledEvent(ScreenSampleContext& context,
                                                                  const std::string& configId) {
    return RunningEvent(context, configId, "", TimeSpan::FromHours(1), TimeSpan::FromHours(47));
}

std::shared_ptr<LiveEventProgressionData> RunningSeasonalAnnouncement(ScreenSampleContext& context) {
    return RunningEvent(context, kSeasonalAnnouncementConfig, kSeasonalAnnouncementSchedule, TimeSpan::FromDays(1),
                        TimeSpan::FromDays(6));
}

bool ReachFestivalMilestone(ScreenSampleContext& context, const std::shared_ptr<LiveEventProgressionData>& festival) {
    if (festival == nullptr || festival->scoreRewardLanes.empty()) {
        return false;
    }
    const ScoreRewardsProgressionData& lane = festival->scoreRewardLanes.front();
    if (lane.HasClaimableRewards()) {
        return true;
    }
    if (lane.tiers.empty()) {
        return false;
    }
    const int needed = lane.tiers.front().totalScore - festival->GetEventScore();
    context.progression.liveEventsProgression->Cheat_UpdateEventScore(festival->liveEventId, std::max(needed, 1));
    IClientAPI* api = context.progression.liveEventsProgression->clientApi;
    return lane.HasClaimableRewards() &&
           QaClient::StepUntil([api] { return api == nullptr || api->GetGameEventQueueSize() == 0; }, kArrivalSeconds);
}

}  // namespace grix::SampleData
