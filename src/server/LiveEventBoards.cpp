/*
 * Turns a live event's run and its catalogue config into a shared leaderboard and keeps the
 * player's score and standing on it. The board's definition lives in the shared rows, is built
 * from the run's dates and the config's rewards, and is written before a standing or score is put
 * on the board. Keep goes through the player's runs, Redefine writes one run's definition anew,
 * and PutScore records a score and reports the places it gives. Once all reward schedules have
 * reached their final positions, PutScore leaves the board as it is.
 */
#include "server/LiveEventBoards.h"

#include <algorithm>
#include <optional>

#include "messages/state/PlayerStateDto.h"
#include "server/GameEventHandlers.h"
#include "server/LiveEventCatalogue.h"
#include "server/ServerLeaderboards.h"
#include "server/ServerLiveEvents.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// The end of the schedule: that of the child it names, else the run's.
std::string ScheduleEnd(const LiveEventPlayerStateDto& run, const LiveEventBoardScheduleConfigDto& schedule) {
    if (schedule.endsWithChild.empty()) {
        return run.endsOn;
    }
    // A child's id is the run's id, an underscore and the name in the schedule: run "a" with "b"
    // looks for "a_b".
    const std::string childId = run.liveEventId + "_" + schedule.endsWithChild;
    const auto child = std::ranges::find(run.childEvents, childId, &LiveEventPlayerStateDto::liveEventId);
    // A run without that child falls back to its own end, so the schedule still gets a date.
    return child != run.childEvents.end() ? child->endsOn : run.endsOn;
}

}  // namespace

// Only builds the value from its arguments; storing it is left to DefineOnce or Redefine.
ServerLeaderboards::Definition LiveEventBoards::DefinitionOf(const LiveEventPlayerStateDto& run,
                                                             const LiveEventBoardConfigDto& config) {
    ServerLeaderboards::Definition definition{.leaderboardId = LiveEventBoards::BoardOf(run),
                                              .bandsStartAtPosition = true};
    for (const LiveEventBoardScheduleConfigDto& schedule : config.rewardSchedules) {
        const std::string endsOn = ScheduleEnd(run, schedule);
        // Both dates are the same, so a schedule's places become final the moment it ends. Stands
        // and PutScore compare the clock with finalPositionAvailableOn.
        definition.rewardSchedules.push_back(LeaderboardRewardScheduleDto{.rewardScheduleId = schedule.rewardScheduleId,
                                                                          .mainSchedule = schedule.mainSchedule,
                                                                          .finalPositionAvailableOn = endsOn,
                                                                          .endsOn = endsOn,
                                                                          .rewards = schedule.rewards});
    }
    if (!config.dailyRewards.empty()) {
        // The days count from the run's start.
        definition.period =
            PeriodStateDto{.scheduler = SimpleSchedulerConfigDto{.start = ServerLiveEvents::ReadMs(run.startsOn),
                                                                 .end = ServerLiveEvents::ReadMs(run.endsOn),
                                                                 .duration = kDayMs},
                           .rewards = config.dailyRewards};
    }
    return definition;
}

namespace {

/// The run's board config, or null when its config gives it none.
const LiveEventBoardConfigDto* BoardConfigOf(const LiveEventCatalogue& catalogue, const LiveEventPlayerStateDto& run) {
    // The result points into the catalogue's entry and is not a copy, so it must not outlive that
    // entry.
    const LiveEventConfigEntryDto* entry = catalogue.Find(run.liveEventConfigId);
    return entry != nullptr && entry->leaderboard ? &*entry->leaderboard : nullptr;
}

// The first run to reach a board sets its dates and rewards; later calls leave a stored definition
// alone, even if their run or config differs.
void DefineOnce(SharedRows& rows, const LiveEventPlayerStateDto& run, const LiveEventBoardConfigDto& config) {
    if (!ServerLeaderboards::DefinitionOf(rows, LiveEventBoards::BoardOf(run))) {
        ServerLeaderboards::Define(rows, LiveEventBoards::DefinitionOf(run, config));
    }
}

}  // namespace

// Runs whose configs name the same leaderboardId share one board. Without a config, or with an
// empty id there, the event's own id names the board.
std::string LiveEventBoards::BoardOf(const LiveEventPlayerStateDto& liveEvent) {
    return liveEvent.config && !liveEvent.config->leaderboardId.empty() ? liveEvent.config->leaderboardId
                                                                        : liveEvent.liveEventId;
}

void LiveEventBoards::Keep(SharedRows& rows, const LiveEventCatalogue& catalogue, const std::string& userId,
                           PlayerStateDto& player) {
    if (!player.hero || !player.hero->liveEvents) {
        return;
    }
    // A copy: keeping the standing writes into the player's state.
    const std::vector<LiveEventPlayerStateDto> runs = player.hero->liveEvents->liveEvents;
    for (const LiveEventPlayerStateDto& run : runs) {
        if (const LiveEventBoardConfigDto* config = BoardConfigOf(catalogue, run)) {
            // The definition goes in first, so the standing is kept on a board that already has
            // one.
            DefineOnce(rows, run, *config);
            ServerLeaderboards::KeepStanding(rows, BoardOf(run), userId, player);
        }
    }
}

// Unlike DefineOnce, this writes the definition even when the board has one, so changed dates or
// rewards reach it. An event the player lacks, or one without a board config, changes nothing.
void LiveEventBoards::Redefine(SharedRows& rows, const LiveEventCatalogue& catalogue, const std::string& userId,
                               PlayerStateDto& player, const std::string& liveEventId) {
    const LiveEventPlayerStateDto* run = ServerLiveEvents::Find(player, liveEventId);
    const LiveEventBoardConfigDto* config = run != nullptr ? BoardConfigOf(catalogue, *run) : nullptr;
    if (config == nullptr) {
        return;
    }
    // The id is taken before KeepStanding writes into the player's state, where the run was found;
    // the run is not read after that call.
    const std::string board = BoardOf(*run);
    ServerLeaderboards::Define(rows, DefinitionOf(*run, *config));
    ServerLeaderboards::KeepStanding(rows, board, userId, player);
}

// True once the last schedule is final: with dates at 1000 and 2000, 1500 gives false and 2000
// gives true. The check for empty is needed because all_of holds for an empty list, which would
// close a board without schedules.
bool LiveEventBoards::Stands(const ServerLeaderboards::Definition& definition, int64_t nowMs) {
    return !definition.rewardSchedules.empty() &&
           std::ranges::all_of(definition.rewardSchedules, [nowMs](const LeaderboardRewardScheduleDto& schedule) {
               // A time of zero or less counts as no date, so one such schedule keeps the whole
               // board open.
               const int64_t standsOn = ServerLiveEvents::ReadMs(schedule.finalPositionAvailableOn);
               return standsOn > 0 && nowMs >= standsOn;
           });
}

// The result maps reward schedule ids to the player's place. It is empty when there is no board
// config, no shared rows, no rank, or no schedule still running.
OrderedMap<std::string, LeaderboardParticipantDetailsDto> LiveEventBoards::PutScore(
    GameEventContext& context, const LiveEventPlayerStateDto& liveEvent) {
    OrderedMap<std::string, LeaderboardParticipantDetailsDto> places;
    const LiveEventBoardConfigDto* config =
        context.liveEvents != nullptr ? BoardConfigOf(*context.liveEvents, liveEvent) : nullptr;
    if (config == nullptr || context.shared == nullptr) {
        return places;
    }
    DefineOnce(*context.shared, liveEvent, *config);
    const std::string board = BoardOf(liveEvent);
    // The stored definition decides, not one built from this run, because another run may have
    // defined the board with other dates.
    const std::optional<ServerLeaderboards::Definition> definition =
        ServerLeaderboards::DefinitionOf(*context.shared, board);
    const int64_t nowMs = context.shared->NowMs();
    if (definition && Stands(*definition, nowMs)) {
        return places;
    }
    // The score is computed here from the player and the run, so both must already hold the
    // battle's result.
    ServerLeaderboards::SetScore(*context.shared, board, context.userId, context.player,
                                 ServerLiveEvents::Score(context.player, liveEvent));
    const ServerLeaderboards::Place place = ServerLeaderboards::PlaceOf(*context.shared, board, context.userId);
    // The score stays written even when no place can be reported.
    if (!place.rank || !definition) {
        return places;
    }
    // A schedule whose places stand keeps its final place; the battle moves those of the schedules still running.
    for (const LeaderboardRewardScheduleDto& schedule : definition->rewardSchedules) {
        // Uses the same test and the same nowMs as Stands. At 1500, a schedule final at 1000 is
        // skipped while one final at 2000 gets the new place.
        const int64_t standsOn = ServerLiveEvents::ReadMs(schedule.finalPositionAvailableOn);
        if (standsOn > 0 && nowMs >= standsOn) {
            continue;
        }
        places.insert_or_assign(schedule.rewardScheduleId,
                                LeaderboardParticipantDetailsDto{.rank = *place.rank,
                                                                 .score = static_cast<int>(place.score),
                                                                 .numParticipants = place.participants,
                                                                 .leaderboardId = board});
    }
    return places;
}

}  // namespace grix
