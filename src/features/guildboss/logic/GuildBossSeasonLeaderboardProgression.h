#pragma once

#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "base/Tracked.h"
#include "messages/state/GuildBossDtos.h"
#include "messages/state/LeaderboardDtos.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "sdk/web/RetryTracker.h"

namespace grix {

class GameConfig;
class Settings;
class UserProgression;
class UserProgressionData;

/// The guild boss season leaderboard of the player's guild: the last answer (leaderboards, season dates, season
/// rewards by position) for the leaderboard screens and the guild boss logic, asked for at most every 30 seconds or
/// every hour, with a growing wait after failures.
class GuildBossSeasonLeaderboardProgression : public Tracked {
public:
    GuildBossSeasonLeaderboardProgression(UserProgression& userProgression, const GameConfig& gameConfig,
                                          const Settings& settings);

    /// Held back while a request is on its way, while offline, while the retry wait runs or the cache is fresh.
    void RequestLeaderboards(bool longCache);
    void InvalidateCache() { lastResponse.reset(); }

    const std::vector<GuildSeasonLeaderboardDto>& GetLeaderboards() const { return guildBossLeaderboards; }
    const std::vector<GuildBossSeasonRewardConfig>& GetGuildBossSeasonRewards() const { return seasonRewards; }
    const std::optional<GuildSeasonDto>& GetCurrentSeasonDateInfo() const { return guildSeason; }
    bool IsWaitingForLeaderboard() const { return waitingForLeaderboard; }
    std::optional<DateTime> GetCurrentSeasonEndDate() const;
    /// -1 without a season.
    int GetCurrentSeasonNumber() const;
    /// -1 without a leaderboard.
    int GetCurrentLeaderboardPosition() const;

    static std::vector<GuildBossSeasonRewardConfig> GetGuildBossSeasonRewardConfigs(
        const std::vector<GuildBossSeasonRewardDto>& rewards, const GameConfig& gameConfig);
    /// Made up, for developers.
    static GuildSeasonLeaderboardDto GenerateLeaderboard(int season, bool oldSeason);

    /// After every answer, good or bad.
    Event<> onGetLeaderboard;

    UserProgressionData& userProgressionData;
    UserProgression& userProgression;
    const GameConfig& gameConfig;

private:
    bool UseCache(bool longCache);

    std::vector<GuildSeasonLeaderboardDto> guildBossLeaderboards;
    std::vector<GuildBossSeasonRewardConfig> seasonRewards;
    std::optional<GuildSeasonDto> guildSeason;
    TimeSpan longCacheDuration = TimeSpan::FromHours(1);
    TimeSpan shortCacheDuration = TimeSpan::FromSeconds(30);
    static inline const std::vector<int> retryIntervals = {0, 3, 5, 10, 30};
    RetryTracker retryTracker{retryIntervals};
    bool waitingForLeaderboard = false;
    std::optional<DateTime> lastResponse;
    bool lastResponseWasError = false;
    const Settings& settings;
    bool oneTimeGetLeaderboardWithoutCache = false;
};

}  // namespace grix
