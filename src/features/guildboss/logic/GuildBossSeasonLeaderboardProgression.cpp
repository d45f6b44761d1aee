/*
 * Keeps the guild's latest season leaderboard answer in memory and decides when a new one may be
 * asked for. RequestLeaderboards is the way in: it passes the connection and waiting checks, then
 * either the retry wait after a failure or UseCache after a success. The answer fills the boards,
 * season and rewards, which the getters read without starting a request. InvalidateCache forgets
 * only the time of the last answer, so the old data stays readable until the next one arrives.
 * onGetLeaderboard fires last, when the new state is complete.
 */
#include "features/guildboss/logic/GuildBossSeasonLeaderboardProgression.h"

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/parser/RewardReaders.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "settings/Settings.h"

namespace grix {

GuildBossSeasonLeaderboardProgression::GuildBossSeasonLeaderboardProgression(UserProgression& userProgression,
                                                                             const GameConfig& gameConfig,
                                                                             const Settings& settings)
    : userProgressionData(userProgression.userProgressionData),
      userProgression(userProgression),
      gameConfig(gameConfig),
      settings(settings) {
    // Joining or leaving changes which guild the kept boards belong to, so the next request must
    // reach the server whatever the age of the last answer.
    userProgression.guildProgression->onJoinGuild.Subscribe(this,
                                                            &GuildBossSeasonLeaderboardProgression::InvalidateCache);
    userProgression.guildProgression->onLeaveGuild.Subscribe(this,
                                                             &GuildBossSeasonLeaderboardProgression::InvalidateCache);
    // A blow of any member may move the guild on the season's board: the place kept from before it is stale.
    GuildBossProgression::onBossEncounterStateUpdated.Subscribe(this, [this](const GuildState&) { InvalidateCache(); });
}

// True when the last answer may still serve. The call is not a pure question: it can use up the
// one bypass of the cache, so ask it only when a request will follow on false.
bool GuildBossSeasonLeaderboardProgression::UseCache(bool longCache) {
    if (!lastResponse) {
        return false;
    }
    if (guildSeason && !oneTimeGetLeaderboardWithoutCache) {
        // A season without a toggle time never bypasses the cache.
        const std::optional<DateTime> togglesOn =
            StringExtension::ToDateTimeUtcFromUnixMs(guildSeason->seasonTogglesOn);
        // The toggle time is compared with the server's clock, while the age of the answer below
        // is measured on the client's clock at both ends. Mixing the two would shift the cache
        // time by the clock difference.
        if (togglesOn && *togglesOn < TimeManager::ServerTimeUtc()) {
            // Set before returning, because otherwise every call after the toggle time would skip
            // the cache.
            oneTimeGetLeaderboardWithoutCache = true;
            return false;
        }
    }
    // The comparison is strict: with the 30 second cache, an answer from 12:00:00 serves at
    // 12:00:29 but no longer at 12:00:30.
    return *lastResponse + (longCache ? longCacheDuration : shortCacheDuration) > TimeManager::CurrentClientTimeUtc();
}

void GuildBossSeasonLeaderboardProgression::RequestLeaderboards(bool longCache) {
    if (waitingForLeaderboard || !userProgression.gameServices.IsConnected()) {
        return;
    }
    // After a failure only the retry wait counts. A failure leaves lastResponse as it was, so an
    // earlier success could otherwise still look fresh and hold back the retry. For the same
    // reason InvalidateCache does not shorten that wait.
    if (lastResponseWasError ? retryTracker.WaitForRetry() : UseCache(longCache)) {
        return;
    }
    waitingForLeaderboard = true;
    userProgression.gameServices.playerEventService.GetGuildSeasonLeaderboard(
        userProgressionData.guild.guildId,
        Bind(this, [this](std::optional<GetGuildSeasonLeaderboardResponseDto> answer, const MaybeError& error) {
            // The boards go even when the request failed, so the position then reads -1, while the
            // season and the rewards of an earlier answer stay.
            guildBossLeaderboards.clear();
            waitingForLeaderboard = false;
            lastResponseWasError = error.has_value();
            if (error) {
                retryTracker.TriggerWaitForRetry();
            } else {
                retryTracker.ResetRetryCount();
                if (answer && answer->leaderboard) {
                    // The real board must come first, since GetCurrentLeaderboardPosition reads
                    // the front one; the generated boards are added behind it.
                    guildBossLeaderboards.push_back(*answer->leaderboard);
                    // An empty list does not wipe the rewards already known.
                    if (!answer->seasonRewards.empty()) {
                        seasonRewards = GetGuildBossSeasonRewardConfigs(answer->seasonRewards, gameConfig);
                    }
                    if (answer->season) {
                        guildSeason = answer->season;
                    }
                    if (settings.GetFeatureToggle(FeatureToggle::FakeOldSeasons)) {
                        guildBossLeaderboards.push_back(GenerateLeaderboard(0, true));
                        guildBossLeaderboards.push_back(GenerateLeaderboard(1, true));
                        guildBossLeaderboards.push_back(GenerateLeaderboard(2, false));
                    }
                }
                // Also set when the answer held no leaderboard, so an empty result is cached as
                // long as a full one.
                lastResponse = TimeManager::CurrentClientTimeUtc();
            }
            // The waiting flag is already down here, so a listener may call RequestLeaderboards
            // itself; the cache and retry checks still apply.
            onGetLeaderboard();
        }));
}

std::optional<DateTime> GuildBossSeasonLeaderboardProgression::GetCurrentSeasonEndDate() const {
    // A season without an end text gives no date, and is not passed to the parser.
    if (!guildSeason || guildSeason->seasonEndsOn.empty()) {
        return std::nullopt;
    }
    return StringExtension::ToDateTimeUtcFromUnixMs(guildSeason->seasonEndsOn);
}

int GuildBossSeasonLeaderboardProgression::GetCurrentSeasonNumber() const {
    return guildSeason ? guildSeason->season : -1;
}

int GuildBossSeasonLeaderboardProgression::GetCurrentLeaderboardPosition() const {
    return guildBossLeaderboards.empty() ? -1 : guildBossLeaderboards.front().guildPosition;
}

// Gives one config per reward in the same order, with the position taken over unchanged.
std::vector<GuildBossSeasonRewardConfig> GuildBossSeasonLeaderboardProgression::GetGuildBossSeasonRewardConfigs(
    const std::vector<GuildBossSeasonRewardDto>& rewards, const GameConfig& gameConfig) {
    std::vector<GuildBossSeasonRewardConfig> configs;
    configs.reserve(rewards.size());
    for (const GuildBossSeasonRewardDto& reward : rewards) {
        configs.push_back({.position = reward.position,
                           .reward = GameConfigParser::GetReward(gameConfig, reward.reward,
                                                                 "Guild boss season reward (leaderboard)")});
    }
    return configs;
}

GuildSeasonLeaderboardDto GuildBossSeasonLeaderboardProgression::GenerateLeaderboard(int /*season*/, bool oldSeason) {
    GuildSeasonLeaderboardDto leaderboard;
    leaderboard.guildPosition = 20;
    // An old season gets 5 top guilds and no local ones; the current one gets 20, plus local
    // places 100 to 104. Top positions count from 0 while the names count from 1, so position 0 is
    // "Guild 1".
    const int numTop = oldSeason ? 5 : 20;
    for (int i = 0; i < numTop; ++i) {
        GuildSeasonLeaderboardGuildDto& guild = leaderboard.top.emplace_back();
        guild.position = i;
        guild.guildName = fmt::format("Guild {}", i + 1);
    }
    if (!oldSeason) {
        for (int position = 100; position <= 104; ++position) {
            GuildSeasonLeaderboardGuildDto& guild = leaderboard.local.emplace_back();
            guild.position = position;
            guild.guildName = fmt::format("Guild {}", position);
        }
    }
    return leaderboard;
}

}  // namespace grix
