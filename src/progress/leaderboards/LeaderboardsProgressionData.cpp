/*
 * Stores the player's standing for each leaderboard id and answers questions about it. A full
 * state replaces an entry through UpdateLeaderboard, while later position updates change only
 * entries that already exist. Reads go through the entry to its main or named schedule and fall
 * back to -1, None or a dash when there is none. A separate cache decides when to ask the server
 * in the background for a final position, once for each cache id.
 */
#include "progress/leaderboards/LeaderboardsProgressionData.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "messages/responses/EncounterResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/leaderboards/LeaderboardTranslation.h"

namespace grix {

bool AutoRequestLeaderboardStateCache::ShouldBackgroundRequestLeaderboardToFetchLeaderboardReward(
    const UserProgressionData& root, const LeaderboardProgressionData* leaderboard) {
    // Before the first player state the stored schedules may be out of date, so nothing is
    // requested from them.
    if (leaderboard == nullptr || !root.DidGetPlayerStateOnce()) {
        return false;
    }

    const DateTime now = TimeManager::ServerTimeUtc();
    const TimeSpan grace = Required(root.GetGameConfig()).requestGracePeriodLong;
    for (const LeaderboardRewardScheduleData& schedule : leaderboard->leaderboardRewardSchedules) {
        // Due means that the final position is still open although its time plus the grace period
        // has passed. With availability at 12:00 and ten minutes of grace, the schedule is due
        // just after 12:10.
        const bool due = !schedule.finalPositionFixed && now > schedule.finalPositionAvailableOn + grace;
        // The insert must come last: it records the cache id and succeeds only the first time, so
        // testing it earlier would use up the one request of a schedule that is not due yet. The
        // method returns at the first hit, so with two due schedules of different cache ids the
        // first call is true for one, the second for the other, and the third is false.
        if (due && schedule.score >= 0 && requested.insert(schedule.GetCacheId(leaderboard->leaderboardId)).second) {
            return true;
        }
    }
    return false;
}

void LeaderboardsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboards);
}

const LeaderboardProgressionData* LeaderboardsProgressionData::GetLeaderboardProgression(std::string_view id) const {
    return leaderboards.Find(id);
}

void LeaderboardsProgressionData::UpdateLeaderboard(std::string_view id, const LeaderboardPlayerStateDto* state,
                                                    const GameConfig& gameConfig) {
    // No state means no news, so an existing entry is kept.
    if (state == nullptr) {
        return;
    }

    LeaderboardProgressionData updated{
        .leaderboardId = std::string(id),
        .period = ResponseDtoTranslator::GetPeriod(gameConfig, state->period),
        .leaderboardRewardSchedules = ResponseDtoTranslator::GetLeaderboardRewardSchedules(state->rewardSchedules),
    };
    // The whole entry is replaced, including positions and update times set by earlier position
    // updates.
    leaderboards.insert_or_assign(id, std::move(updated));
}

void LeaderboardsProgressionData::UpdateLeaderboards(
    const OrderedMap<std::string, LeaderboardParticipantDetailsDto>& participantDetails) {
    // The map is keyed by schedule id, and the leaderboard id is inside the details, so several
    // entries can belong to one leaderboard. Conversions that throw do so before the positions of
    // their own entry are written, but entries handled earlier stay updated.
    for (const auto& [scheduleId, details] : participantDetails) {
        const std::optional<DateTime> lastUpdated = StringExtension::ToDateTimeUtcFromUnixMs(details.lastUpdatedOn);
        LeaderboardProgressionData* leaderboard = GetLeaderboardProgression(details.leaderboardId);
        // A missing leaderboard is passed over silently here because UpdateLeaderboardPositions
        // below logs it. The period can be empty on a known leaderboard, as it is not saved and a
        // state may come without one.
        if (leaderboard != nullptr && leaderboard->period) {
            leaderboard->period->UpdatePeriodResult(
                ResponseDtoTranslator::GetPeriodResult(Content(), details.periodResult));
        }
        UpdateLeaderboardPositions(details.leaderboardId, scheduleId, details.score, details.rank,
                                   details.numParticipants, lastUpdated);
    }
}

void LeaderboardsProgressionData::UpdateLeaderboardPositions(std::string_view id, std::string_view scheduleId,
                                                             int64_t score, int64_t position, int64_t participants,
                                                             std::optional<DateTime> lastUpdated) {
    if (LeaderboardProgressionData* leaderboard = GetLeaderboardToUpdate(id)) {
        leaderboard->UpdatePositions(scheduleId, score, position, participants, lastUpdated);
    }
}

void LeaderboardsProgressionData::UpdateMainLeaderboardPositions(std::string_view id, int64_t score, int64_t position,
                                                                 int64_t participants,
                                                                 std::optional<DateTime> lastUpdated) {
    if (LeaderboardProgressionData* leaderboard = GetLeaderboardToUpdate(id)) {
        leaderboard->UpdatePositionsForMainLeaderboard(score, position, participants, lastUpdated);
    }
}

int LeaderboardsProgressionData::GetMainLeaderboardPosition(std::string_view id) const {
    const LeaderboardRewardScheduleData* schedule = GetMainSchedule(id);
    // -1 cannot be mistaken for a position, since 0 is already the first place.
    return schedule != nullptr ? static_cast<int>(schedule->position) : -1;
}

int LeaderboardsProgressionData::GetMainLeaderboardNumParticipants(std::string_view id) const {
    const LeaderboardRewardScheduleData* schedule = GetMainSchedule(id);
    return schedule != nullptr ? static_cast<int>(schedule->numParticipants) : -1;
}

std::string LeaderboardsProgressionData::GetVisibleDisplayPosition(std::string_view id) const {
    const int position = GetVisibleLeaderboardPosition(id);
    // Shown counting from 1: position 0 becomes "1", and a negative position, meaning none,
    // becomes a dash.
    return position < 0 ? "-" : std::to_string(position + 1);
}

bool LeaderboardsProgressionData::ShouldRefreshLeaderboard(std::string_view id, std::optional<TimeSpan> cacheDuration,
                                                           DateTime clientNow) const {
    const LeaderboardProgressionData* leaderboard = GetLeaderboardProgression(id);
    // An unknown leaderboard has to be fetched, so it counts as stale. A known one without a main
    // schedule does not, because ShouldRefresh is false for it.
    return leaderboard == nullptr || leaderboard->ShouldRefresh(cacheDuration, clientNow);
}

LeaderboardRewardState LeaderboardsProgressionData::GetLeaderboardRewardState(std::string_view id,
                                                                              std::string_view scheduleId) const {
    const LeaderboardProgressionData* leaderboard = GetLeaderboardProgression(id);
    // A missing leaderboard gives None without a log entry, while an unknown schedule id on a
    // known leaderboard is logged by the lookup.
    const auto* schedule = leaderboard != nullptr ? leaderboard->GetLeaderboardRewardScheduleData(scheduleId) : nullptr;
    return schedule != nullptr ? schedule->GetLeaderboardRewardState() : LeaderboardRewardState::None;
}

LeaderboardRewardState LeaderboardsProgressionData::GetMainLeaderboardRewardState(std::string_view id) const {
    const LeaderboardRewardScheduleData* schedule = GetMainSchedule(id);
    return schedule != nullptr ? schedule->GetLeaderboardRewardState() : LeaderboardRewardState::None;
}

// Used by the position updates, where a missing entry means that data is dropped and is therefore
// logged. Reads use GetLeaderboardProgression, for which an absent leaderboard is a normal answer.
LeaderboardProgressionData* LeaderboardsProgressionData::GetLeaderboardToUpdate(std::string_view id) {
    LeaderboardProgressionData* leaderboard = GetLeaderboardProgression(id);
    if (leaderboard == nullptr) {
        GrixLogger::LogError("No LeaderboardProgressionData to update with position data. LeaderboardId: {}", id);
    }
    return leaderboard;
}

// Null covers both an unknown leaderboard and one without a main schedule; only the second is
// logged, by the lookup.
const LeaderboardRewardScheduleData* LeaderboardsProgressionData::GetMainSchedule(std::string_view id) const {
    const LeaderboardProgressionData* leaderboard = GetLeaderboardProgression(id);
    return leaderboard != nullptr ? leaderboard->GetMainLeaderboardScheduleData() : nullptr;
}

}  // namespace grix
