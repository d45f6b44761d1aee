#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "core/time/TimeManager.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventQuestsProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "server/ServerLiveEvents.h"
#include "services/sync/GameStateSynchronizer.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {

namespace {

/// Five tiers reached, a little way into the sixth.
constexpr int kPoints = 5 * ServerLiveEvents::kPointsPerTier + 40;
/// The ended season's own name, so that the samples tell it from the season of the moment.
constexpr const char* kEndedSeasonName = "battlepass/season_0_name";
/// How many of the season's quests the player has claimed before.
constexpr int kClaimedQuests = 11;

/// The season's quests as the samples show them: the first done and waiting for its claim, the other under way.
void PlayQuests(LiveEventProgressionData& season) {
    int played = 3;
    for (const auto& [stateId, progress] : season.quests->states) {
        if (!progress->started && season.activeTimeSlot) {
            progress->Start(season.activeTimeSlot->start);
        }
        progress->AddProgress(0, played - progress->GetProgress(0));
        played = 4;
    }
}

/// Five tiers reached, a little way into the sixth.
void Score(ScreenSampleContext& context, LiveEventProgressionData& season) {
    const int before = context.progression.userProgressionData.scorePools.GetScore(season.scorePoolId);
    context.progression.userProgressionData.scorePools.ContributeScore(kPoints - before, season.scorePoolId,
                                                                       season.liveEventId);
    for (ScoreRewardsProgressionData& lane : season.scoreRewardLanes) {
        lane.ScoreUpdated(before, kPoints);
    }
}

}  // namespace

std::shared_ptr<LiveEventProgressionData> BattlePass(ScreenSampleContext& context, bool ended) {
    UserProgressionData& player = context.progression.userProgressionData;
    // Far enough on for the pass.
    SampleData::RaiseHeroLevel(context, context.content.locks->battlePass.minHeroLevel);
    if (!ended) {
        // The season of the moment comes from the back end; the sample plays it on from there.
        if (std::shared_ptr<LiveEventProgressionData> served = player.liveEvents.GetCurrentBattlePassEvent();
            served != nullptr && served->quests) {
            if (player.scorePools.GetScore(served->scorePoolId) < kPoints) {
                PlayQuests(*served);
                Score(context, *served);
            }
            return served;
        }
    }
    // Without a back end, and for a season that has ended, the season is made on the device by the back end's own
    // builder. The ended one is the season before the current one, which ended an hour ago and stays in sight.
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    constexpr int64_t kHourMs = 60LL * 60 * 1000;
    constexpr int64_t kSeasonMs = ServerLiveEvents::kSeasonDays * 24 * kHourMs;
    LiveEventPlayerStateDto served =
        ended ? ServerLiveEvents::SeasonOfSlot(ServerLiveEvents::SlotOf(nowMs) - 1, nowMs - kHourMs - kSeasonMs)
              : ServerLiveEvents::Season(nowMs);
    if (std::shared_ptr<LiveEventProgressionData> existing =
            player.liveEvents.GetLiveEvent(served.liveEventId, false)) {
        return existing;
    }
    if (ended) {
        served.name = kEndedSeasonName;
    }
    served.started = true;
    served.startedOn = served.startsOn;
    served.config->quests->numClaimedQuests = kClaimedQuests;
    std::shared_ptr<LiveEventProgressionData> season =
        GameStateSynchronizer::GetLiveEventProgressionData(&served, context.content, player, nullptr);
    if (season == nullptr) {
        throw std::runtime_error("the sample battle pass did not read as a live event");
    }
    season->OnLoad(player);
    if (!player.liveEvents.Add(season, &context.progression.universe)) {
        throw std::runtime_error("the sample battle pass did not bind to the content");
    }
    PlayQuests(*season);
    Score(context, *season);
    return season;
}

}  // namespace grix::SampleData
