#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventQuestsProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "server/LiveEventBoards.h"
#include "server/LiveEventCatalogue.h"
#include "server/ServerLiveEvents.h"
#include "services/sync/GameStateSynchronizer.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {

namespace {

/// The points of each tier of the packaged season.
constexpr int kPointsPerTier = 100;
/// Five tiers reached, a little way into the sixth.
constexpr int kPoints = 5 * kPointsPerTier + 40;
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
    // Without a back end, and for a season that has ended, the season is made on the device from the back end's own
    // config in the package, read as the client reads a served season. The ended one is the season before the
    // current one, moved to have ended an hour ago, so that it stays in sight.
    const std::optional<std::string> text =
        engine::Resources::ReadText(std::string("Server/LiveEvents/") + ServerLiveEvents::kSeasonConfigId);
    if (!text) {
        throw std::runtime_error("the package has no battle-pass season config");
    }
    const auto entry = FromJson<LiveEventConfigEntryDto>(*text, {.source = ServerLiveEvents::kSeasonConfigId});
    if (entry.schedules.empty()) {
        throw std::runtime_error("the battle-pass season config has no schedule");
    }
    const LiveEventCatalogue catalogue({entry});
    const LiveEventConfigEntryDto& season = catalogue.Entries().front();
    const LiveEventScheduleConfigDto& schedule = season.schedules.front();
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    constexpr int64_t kHourMs = 60LL * 60 * 1000;
    std::optional<LiveEventCatalogue::ScheduledRun> run = LiveEventCatalogue::RunInSight(season, schedule, nowMs);
    if (run && ended) {
        const int64_t length = run->endsOnMs - run->startsOnMs;
        run = LiveEventCatalogue::RunInSight(season, schedule, run->startsOnMs - 1);
        if (run) {
            run->endsOnMs = nowMs - kHourMs;
            run->startsOnMs = run->endsOnMs - length;
        }
    }
    if (!run) {
        throw std::runtime_error("the battle-pass season config has no season at this time");
    }
    LiveEventPlayerStateDto served =
        catalogue.MakeRun(season, &schedule, run->liveEventId, run->startsOnMs, run->endsOnMs, run->scorePool);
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
    std::shared_ptr<LiveEventProgressionData> made =
        GameStateSynchronizer::GetLiveEventProgressionData(&served, context.content, player, nullptr);
    if (made == nullptr) {
        throw std::runtime_error("the sample battle pass did not read as a live event");
    }
    made->OnLoad(player);
    if (!player.liveEvents.Add(made, &context.progression.universe)) {
        throw std::runtime_error("the sample battle pass did not bind to the content");
    }
    PlayQuests(*made);
    Score(context, *made);
    return made;
}

std::shared_ptr<LiveEventProgressionData> CatalogueEvent(ScreenSampleContext& context, const std::string& configId,
                                                         int64_t startsOnMs, int64_t endsOnMs) {
    UserProgressionData& player = context.progression.userProgressionData;
    // One held already is answered before its config is read: a screen shown again costs only its own work.
    const std::string liveEventId = configId + "_sample";
    if (std::shared_ptr<LiveEventProgressionData> held = player.liveEvents.GetLiveEvent(liveEventId, false)) {
        return held;
    }
    const std::optional<std::string> text = engine::Resources::ReadText("Server/LiveEvents/" + configId);
    if (!text) {
        throw std::runtime_error("the package has no live-event config " + configId);
    }
    const LiveEventCatalogue catalogue({FromJson<LiveEventConfigEntryDto>(*text, {.source = configId})});
    const LiveEventConfigEntryDto& entry = catalogue.Entries().front();
    const std::string scorePool = entry.schedules.empty() || entry.schedules.front().scorePoolsInTurn.empty()
                                      ? std::string()
                                      : entry.schedules.front().scorePoolsInTurn.front();
    LiveEventPlayerStateDto served = catalogue.MakeRun(entry, nullptr, liveEventId, startsOnMs, endsOnMs, scorePool);
    served.started = true;
    served.startedOn = served.startsOn;
    std::shared_ptr<LiveEventProgressionData> made =
        GameStateSynchronizer::GetLiveEventProgressionData(&served, context.content, player, nullptr);
    if (made == nullptr) {
        throw std::runtime_error("the sample event " + configId + " did not read as a live event");
    }
    made->OnLoad(player);
    if (!player.liveEvents.Add(made, &context.progression.universe)) {
        throw std::runtime_error("the sample event " + configId + " did not bind to the content");
    }
    // Its children, such as a festival's phases, join after it as the client reads them.
    for (const LiveEventPlayerStateDto& servedChild : served.childEvents) {
        std::shared_ptr<LiveEventProgressionData> child =
            GameStateSynchronizer::GetLiveEventProgressionData(&servedChild, context.content, player, nullptr);
        if (child == nullptr) {
            throw std::runtime_error("a child of the sample event " + configId + " did not read as a live event");
        }
        child->parentLiveEventId = made->liveEventId;
        child->OnLoad(player);
        if (!player.liveEvents.Add(child, &context.progression.universe)) {
            throw std::runtime_error("a child of the sample event " + configId + " did not bind to the content");
        }
    }
    // The board that its config gives it, such as a festival's, as the back end tells a player who has no place on
    // it yet: its phases' and its final rewards by place, and the daily bands.
    if (entry.leaderboard) {
        const ServerLeaderboards::Definition board = LiveEventBoards::DefinitionOf(served, *entry.leaderboard);
        LeaderboardPlayerStateDto standing{.leaderboardId = board.leaderboardId, .period = board.period};
        for (LeaderboardRewardScheduleDto schedule : board.rewardSchedules) {
            schedule.rank = -1;
            schedule.score = -1;
            standing.rewardSchedules.push_back(std::move(schedule));
        }
        player.leaderboards.leaderboards.insert_or_assign(
            board.leaderboardId, GameStateSynchronizer::GetLeaderboardProgressionData(standing, context.content));
    }
    return made;
}

}  // namespace grix::SampleData
