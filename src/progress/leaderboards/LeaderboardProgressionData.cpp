/*
 * Holds a player's standing on one leaderboard as a list of reward schedules, one of which can be
 * flagged as the main one. Updates and refresh checks first look up a schedule, by flag or by id,
 * and a failed lookup logs and leaves nothing changed. The lastUpdated of the main schedule
 * decides whether the standing is stale. Rewards stay in the server's form until a caller asks for
 * them with a game config.
 */
#include "progress/leaderboards/LeaderboardProgressionData.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "core/logging/GrixLogger.h"
#include "progress/leaderboards/LeaderboardTranslation.h"

namespace grix {

void LeaderboardRewardScheduleData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardScheduleId, position, score, numParticipants, positionRewards, claimableReward,
                finalPositionFixed, claimed, finalPositionAvailableOn, endsOn, mainSchedule);
}

// The id is the leaderboard id followed directly by the milliseconds, so "cup" and 5000 give
// "cup5000". The schedule id is not part of it: two schedules of one leaderboard whose final
// positions come out at the same moment share a cache id, and a moved moment gives a new one.
std::string LeaderboardRewardScheduleData::GetCacheId(std::string_view leaderboardId) const {
    return fmt::format("{}{}", leaderboardId, finalPositionAvailableOn.ToUnixMilliseconds());
}

// Claimed is tested first because a claimed schedule can also have its final position fixed. None
// is not returned here; callers use it when there is no schedule.
LeaderboardRewardState LeaderboardRewardScheduleData::GetLeaderboardRewardState() const {
    if (claimed) {
        return LeaderboardRewardState::Claimed;
    }
    return finalPositionFixed ? LeaderboardRewardState::Claimable : LeaderboardRewardState::Active;
}

std::vector<LeaderboardRewardConfig> LeaderboardRewardScheduleData::GetLeaderboardRewardConfigs(
    const GameConfig& gameConfig) const {
    return ResponseDtoTranslator::GetLeaderboardRewardConfigs(
        positionRewards, gameConfig, "Get LeaderboardReward configs for rewardScheduleId: " + rewardScheduleId);
}

void LeaderboardProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboardId, leaderboardRewardSchedules);
}

LeaderboardRewardScheduleData* LeaderboardProgressionData::GetMainLeaderboardScheduleData() {
    // as_const picks the const overload; without it this method would call itself forever. Casting
    // const away is valid because this object is not const here.
    return const_cast<LeaderboardRewardScheduleData*>(std::as_const(*this).GetMainLeaderboardScheduleData());
}

const LeaderboardRewardScheduleData* LeaderboardProgressionData::GetMainLeaderboardScheduleData() const {
    for (const LeaderboardRewardScheduleData& schedule : leaderboardRewardSchedules) {
        if (schedule.mainSchedule) {
            return &schedule;
        }
    }
    // An empty list has already been reported as a warning by the check itself, so a miss logs
    // either that warning or this error, not both.
    if (HasSchedulesOrWarn()) {
        GrixLogger::LogError("Could not find main leaderboard schedule for leaderboard with id: {}", leaderboardId);
    }
    return nullptr;
}

LeaderboardRewardScheduleData* LeaderboardProgressionData::GetLeaderboardRewardScheduleData(
    std::string_view scheduleId) {
    return const_cast<LeaderboardRewardScheduleData*>(
        std::as_const(*this).GetLeaderboardRewardScheduleData(scheduleId));
}

const LeaderboardRewardScheduleData* LeaderboardProgressionData::GetLeaderboardRewardScheduleData(
    std::string_view scheduleId) const {
    for (const LeaderboardRewardScheduleData& schedule : leaderboardRewardSchedules) {
        if (schedule.rewardScheduleId == scheduleId) {
            return &schedule;
        }
    }
    if (HasSchedulesOrWarn()) {
        GrixLogger::LogError("Could not find leaderboard schedule {} for leaderboard with id: {}", scheduleId,
                             leaderboardId);
    }
    return nullptr;
}

void LeaderboardProgressionData::UpdatePositionsForMainLeaderboard(int64_t score, int64_t position,
                                                                   int64_t participants,
                                                                   std::optional<DateTime> lastUpdated) {
    // A missing main schedule arrives as null and is ignored there, after the lookup has logged
    // it.
    DoUpdatePositionForLeaderboard(score, position, participants, lastUpdated, GetMainLeaderboardScheduleData());
}

void LeaderboardProgressionData::UpdatePositions(std::string_view scheduleId, int64_t score, int64_t position,
                                                 int64_t participants, std::optional<DateTime> lastUpdated) {
    DoUpdatePositionForLeaderboard(score, position, participants, lastUpdated,
                                   GetLeaderboardRewardScheduleData(scheduleId));
}

// Without a main schedule this is false, as there is nothing to bring up to date. With one, a
// missing cacheDuration or lastUpdated means stale, and both tests must stay ahead of the sum that
// dereferences them. The comparison is strict: updated at 12:00 with five minutes of cache, it
// turns stale just after 12:05.
bool LeaderboardProgressionData::ShouldRefresh(std::optional<TimeSpan> cacheDuration, DateTime clientNow) const {
    const LeaderboardRewardScheduleData* schedule = GetMainLeaderboardScheduleData();
    return schedule != nullptr &&
           (!cacheDuration || !schedule->lastUpdated || *schedule->lastUpdated + *cacheDuration < clientNow);
}

void LeaderboardProgressionData::SetNeedsRefresh() {
    if (LeaderboardRewardScheduleData* schedule = GetMainLeaderboardScheduleData()) {
        // Only the main schedule is cleared, since it is the one that ShouldRefresh reads.
        schedule->lastUpdated.reset();
    }
}

int LeaderboardProgressionData::GetRewardIndexForPosition(int64_t position, int64_t participants,
                                                          const std::vector<LeaderboardRewardConfig>& rewards,
                                                          int& percent) {
    // Positions count from 0, so position 4 is place 5; among 200 participants that is 2.5
    // percent, rounded up to 3. The division is done in double to keep the fraction that the
    // rounding needs. Below one participant the percent is 0, which avoids dividing by zero.
    const double place = static_cast<double>(position) + 1;
    percent = participants < 1 ? 0 : CeilToInt(place * 100 / static_cast<double>(participants));

    // The first match wins, so the order of the list matters: with a 10 percent reward ahead of a
    // 1 percent one, a player in the top 1 percent gets the index of the 10 percent reward.
    const auto covering = std::ranges::find_if(rewards, [&](const LeaderboardRewardConfig& reward) {
        return (reward.positionPercentage && *reward.positionPercentage >= percent) ||
               (reward.positionAbsolute && *reward.positionAbsolute >= position);
    });
    return covering != rewards.end() ? static_cast<int>(covering - rewards.begin()) : -1;
}

bool LeaderboardProgressionData::HasSchedulesOrWarn() const {
    if (leaderboardRewardSchedules.empty()) {
        GrixLogger::LogWarning("Leaderboard has empty rewardSchedule data. Leaderboard id: {}", leaderboardId);
    }
    return !leaderboardRewardSchedules.empty();
}

void LeaderboardProgressionData::DoUpdatePositionForLeaderboard(int64_t score, int64_t position, int64_t participants,
                                                                std::optional<DateTime> lastUpdated,
                                                                LeaderboardRewardScheduleData* schedule) {
    if (schedule == nullptr) {
        return;
    }
    schedule->score = score;
    schedule->position = position;
    schedule->numParticipants = participants;
    // Overwritten even when empty, in which case the next ShouldRefresh reports the main schedule
    // as stale.
    schedule->lastUpdated = lastUpdated;
}

}  // namespace grix
