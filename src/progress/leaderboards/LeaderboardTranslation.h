#pragma once

#include "progress/leaderboards/LeaderboardProgressionData.h"

/// The server's records of leaderboards and periods, turned into the client's. An absent record gives nothing.
/// A time that is no number throws, as does a period result without its end.
namespace grix::ResponseDtoTranslator {

/// Logs a record that does not have exactly one kind of position.
LeaderboardRewardConfig GetLeaderboardRewardConfig(const LeaderboardRewardConfigDto& dto, const GameConfig& gameConfig,
                                                   std::string_view logHint);
std::vector<LeaderboardRewardConfig> GetLeaderboardRewardConfigs(const std::vector<LeaderboardRewardConfigDto>& dtos,
                                                                 const GameConfig& gameConfig,
                                                                 std::string_view logHint);
/// Earliest end first.
std::vector<LeaderboardRewardScheduleData> GetLeaderboardRewardSchedules(
    const std::vector<LeaderboardRewardScheduleDto>& dtos);

void ApplyPeriodState(const GameConfig& gameConfig, PeriodProgressionData& period,
                      const std::optional<PeriodStateDto>& dto);
std::optional<PeriodProgressionData> GetPeriod(const GameConfig& gameConfig, const std::optional<PeriodStateDto>& dto);
std::optional<PeriodResultProgressionData> GetPeriodResult(const GameConfig& gameConfig,
                                                           const std::optional<PeriodResultDto>& dto);
std::vector<PeriodResultProgressionData> GetPeriodResults(const GameConfig& gameConfig,
                                                          const std::vector<PeriodResultDto>& dtos);
PositionRewardProgressionData GetPeriodReward(const GameConfig& gameConfig, const PvpPositionRewardConfigDto& dto);
std::vector<PositionRewardProgressionData> GetPeriodRewards(const GameConfig& gameConfig,
                                                            const std::vector<PvpPositionRewardConfigDto>& dtos);

}  // namespace grix::ResponseDtoTranslator
