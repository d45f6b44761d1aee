/*
 * Builds progress types from server records, parsing Unix millisecond times and resolving rewards
 * through the game config. GetPeriod is the entry for periods and pulls in their rewards and
 * results. Schedules take a separate path: they keep their position rewards as received, and
 * GetLeaderboardRewardConfigs resolves those later. The functions keep no state between calls.
 */
#include "progress/leaderboards/LeaderboardTranslation.h"

#include <algorithm>
#include <stdexcept>

#include "content/parser/RewardReaders.h"
#include "content/parser/ScheduleReaders.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"

namespace grix::ResponseDtoTranslator {

using GameConfigParser::GetReward;
using StringExtension::ToDateTimeUtcFromUnixMs;

LeaderboardRewardConfig GetLeaderboardRewardConfig(const LeaderboardRewardConfigDto& dto, const GameConfig& gameConfig,
                                                   std::string_view logHint) {
    // Both cases are only logged, and the config is still built. With both values set, either one
    // can make GetRewardIndexForPosition pick the reward; with neither, it is never picked.
    if (dto.positionAbsolute && dto.positionPercentage) {
        GrixLogger::LogError(
            "Value set for both positionAbsolute and positionPercentage in LeaderboardRewardConfig for: {}", logHint);
    } else if (!dto.positionAbsolute && !dto.positionPercentage) {
        GrixLogger::LogError(
            "Value not set for neither positionAbsolute nor positionPercentage in LeaderboardRewardConfig for: {}",
            logHint);
    }
    return {dto.positionAbsolute, dto.positionPercentage, GetReward(gameConfig, dto.reward, logHint)};
}

std::vector<LeaderboardRewardConfig> GetLeaderboardRewardConfigs(const std::vector<LeaderboardRewardConfigDto>& dtos,
                                                                 const GameConfig& gameConfig,
                                                                 std::string_view logHint) {
    // One config comes out for each record in the same order, which GetRewardIndexForPosition
    // relies on to find the first match.
    return Map(dtos, [&](const auto& dto) { return GetLeaderboardRewardConfig(dto, gameConfig, logHint); });
}

std::vector<LeaderboardRewardScheduleData> GetLeaderboardRewardSchedules(
    const std::vector<LeaderboardRewardScheduleDto>& dtos) {
    auto schedules = Map(dtos, [](const LeaderboardRewardScheduleDto& dto) {
        // The rank is taken over unchanged, so it has to count from 0 like position. Missing end
        // times fall back to a default DateTime, whereas lastUpdated stays empty so that
        // ShouldRefresh can tell that no time is known.
        return LeaderboardRewardScheduleData{
            .rewardScheduleId = dto.rewardScheduleId,
            .position = dto.rank,
            .score = dto.score,
            .numParticipants = dto.numParticipants,
            .positionRewards = dto.rewards,
            .claimableReward = dto.reward,
            .finalPositionFixed = dto.finalPositionFixed,
            .claimed = dto.claimed,
            .finalPositionAvailableOn = ToDateTimeUtcFromUnixMs(dto.finalPositionAvailableOn).value_or(DateTime()),
            .endsOn = ToDateTimeUtcFromUnixMs(dto.endsOn).value_or(DateTime()),
            .mainSchedule = dto.mainSchedule,
            .lastUpdated = ToDateTimeUtcFromUnixMs(dto.lastUpdatedOn),
        };
    });
    // The stable sort keeps the server's order among schedules that end at the same time. Lookups
    // return the first match, so this order decides which schedule is found if several are flagged
    // as main.
    std::ranges::stable_sort(schedules, {}, &LeaderboardRewardScheduleData::endsOn);
    return schedules;
}

void ApplyPeriodState(const GameConfig& gameConfig, PeriodProgressionData& period,
                      const std::optional<PeriodStateDto>& dto) {
    // An absent record leaves the period as it was; a present one replaces it whole, with no
    // merging. GetPeriod is empty only for an absent record, so under this check the dereference
    // has a value.
    if (dto) {
        period = *GetPeriod(gameConfig, dto);
    }
}

std::optional<PeriodProgressionData> GetPeriod(const GameConfig& gameConfig, const std::optional<PeriodStateDto>& dto) {
    if (!dto) {
        return std::nullopt;
    }
    return PeriodProgressionData{
        .scheduler = GameConfigParser::GetScheduler(dto->scheduler),
        .positionRewards = GetPeriodRewards(gameConfig, dto->rewards),
        .results = GetPeriodResults(gameConfig, dto->results),
        .rewardsStartTime = ToDateTimeUtcFromUnixMs(dto->positionRewardStartTime),
    };
}

std::optional<PeriodResultProgressionData> GetPeriodResult(const GameConfig& gameConfig,
                                                           const std::optional<PeriodResultDto>& dto) {
    if (!dto) {
        return std::nullopt;
    }

    // Unlike the times of a schedule, the end of a result has no fallback, so a missing one stops
    // the conversion.
    const std::optional<DateTime> endTime = ToDateTimeUtcFromUnixMs(dto->endTime);
    if (!endTime) {
        throw std::invalid_argument("A period result has no endTime");
    }
    return PeriodResultProgressionData{dto->season, dto->leagueIndex, dto->highestPosition,
                                       GetReward(gameConfig, dto->reward, "PeriodResult"), *endTime};
}

std::vector<PeriodResultProgressionData> GetPeriodResults(const GameConfig& gameConfig,
                                                          const std::vector<PeriodResultDto>& dtos) {
    // Each element is present when it is passed on, so GetPeriodResult returns a value or throws.
    // One result without an end therefore aborts the whole list, and with it the GetPeriod call
    // that asked for it.
    return Map(dtos, [&](const PeriodResultDto& dto) { return *GetPeriodResult(gameConfig, dto); });
}

PositionRewardProgressionData GetPeriodReward(const GameConfig& gameConfig, const PvpPositionRewardConfigDto& dto) {
    return {dto.position, GetReward(gameConfig, dto.reward, "PeriodReward")};
}

std::vector<PositionRewardProgressionData> GetPeriodRewards(const GameConfig& gameConfig,
                                                            const std::vector<PvpPositionRewardConfigDto>& dtos) {
    return Map(dtos, [&](const auto& dto) { return GetPeriodReward(gameConfig, dto); });
}

}  // namespace grix::ResponseDtoTranslator
