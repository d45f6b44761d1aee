// Leaderboards: pages of the boards of every player and guild, the player's standing on them and the claims of what
// their schedules and periods give.

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/PvpStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerArena.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerLeaderboards.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

namespace Kinds = ServerPopulation::Kinds;
namespace Boards = ServerPopulation::Boards;
using ServerLeaderboards::EntryKey;

/// The rows of a page: the top ones, and the ones around a player who stands below them.
constexpr int kTop = 10;
constexpr int kAround = 50;
/// The trophy board shows more of its top.
constexpr int kTrophyTop = 50;
constexpr int kTrophyAround = 20;
/// The guild-boss season board, and the winners shown of each earlier season.
constexpr int kGuildAround = 10;
constexpr int kWinners = 3;
constexpr int kPastSeasonsShown = 3;
/// The top players whose line-ups come with the arena's page.
constexpr int kTopOpponents = 3;

GameEventOutcome GetLeaderboard(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetLeaderboardRequestDto>(event.eventData.text);
    if (request.leaderboardId.empty()) {
        return GameEventRefusals::BadRequest("No leaderboard is named");
    }
    return GameEventOutcome::Success(
        ToJson(GetLeaderboardResponseDto{.leaderboard = ServerLeaderboards::Page(*context.shared, request.leaderboardId,
                                                                                 context.userId, kTop, kAround)}));
}

GameEventOutcome GetPvpLeaderboard(GameEventContext& context, const GameEvent& /*event*/) {
    SharedRows& rows = *context.shared;
    ServerPlayers::Touch(rows, context.userId, context.player);
    // The arena ranks a player within its league's board of the season, where its duels place it; a package
    // without an arena has only the rating board.
    const PvpStateDto* standing = context.content != nullptr
                                      ? ServerArena::Keep(rows, *context.content, context.userId, context.player)
                                      : nullptr;
    const std::string board = standing != nullptr && !standing->group.empty() ? standing->group : Boards::kPvpRating;
    PvpLeaderboardDto page = ServerLeaderboards::Page(rows, board, context.userId, kTop, kAround);
    // Above every league's card the arena shows the top of the highest, the legend league, whichever the player's is.
    if (standing != nullptr && standing->season) {
        const std::string topBoard = ServerArena::TopLeagueBoard(*context.content, standing->season->season);
        if (!topBoard.empty() && topBoard != board) {
            page.topPlayersTopGroup = ServerLeaderboards::Top(rows, topBoard, kTop);
        }
    }
    for (const PvpLeaderboardPlayerDto& row : page.topPlayersTopGroup) {
        if (static_cast<int>(page.topPlayersOpponentData.size()) >= kTopOpponents) {
            break;
        }
        const PlayerStateDto* player = row.userId == context.userId ? &context.player : rows.View(row.userId);
        if (player == nullptr) {
            continue;
        }
        const PlayerInfoResponseDto profile = ServerPlayers::Profile(rows, *context.content, row.userId, *player);
        page.topPlayersOpponentData.push_back(PvpOpponentDto{.userId = row.userId,
                                                             .displayName = row.displayName,
                                                             .avatar = row.avatarId,
                                                             .pvpTitleId = row.pvpTitleId,
                                                             .rating = row.rating,
                                                             .level = profile.heroInfo->level,
                                                             .lineup = profile.heroInfo->lineup,
                                                             .units = profile.heroInfo->units,
                                                             .position = row.position,
                                                             .equipment = profile.heroInfo->equipment});
    }
    return GameEventOutcome::Success(ToJson(GetPvpLeaderboardResponseDto{.leaderboard = std::move(page)}));
}

PvpTrophyLeaderboardPlayerDto TrophyRow(const SharedRow& row, int64_t position) {
    const auto entry = FromJson<ServerPopulation::LeaderboardEntry>(row.value);
    return PvpTrophyLeaderboardPlayerDto{.userId = entry.id,
                                         .displayName = entry.displayName,
                                         .pvpTitleId = entry.titleId,
                                         .pvpTotalPoints = static_cast<int>(row.score),
                                         .position = position,
                                         .avatarId = entry.avatar,
                                         .pvpTrophies = entry.trophies};
}

/// A player of the arena whose season has ended since its last arena event: its standing is brought up to the back
/// end's time, which closes that season and adds its trophy points, so that the hall of fame shows them. A player who
/// has never stood in the arena is not entered by looking at it.
void CloseAnEndedSeason(GameEventContext& context) {
    const HeroPlayerStateDto* hero = context.player.hero ? &*context.player.hero : nullptr;
    const bool inTheArena = hero != nullptr && hero->progress && hero->progress->gameModes &&
                            hero->progress->gameModes->pvp && hero->progress->gameModes->pvp->season &&
                            !hero->progress->gameModes->pvp->season->pvpSeasonConfigId.empty();
    if (context.content != nullptr && inTheArena) {
        ServerArena::Keep(*context.shared, *context.content, context.userId, context.player);
    }
}

GameEventOutcome GetPvpTrophyLeaderboard(GameEventContext& context, const GameEvent& /*event*/) {
    SharedRows& rows = *context.shared;
    CloseAnEndedSeason(context);
    const ServerLeaderboards::Place place = ServerLeaderboards::PlaceOf(rows, Boards::kPvpTrophies, context.userId);
    PvpTrophyLeaderboardDto board{.myRank = place.rank};
    int64_t position = 0;
    for (const SharedRow& row : rows.Ranked(Kinds::kLeaderboardEntry, Boards::kPvpTrophies, 0, kTrophyTop)) {
        board.top.push_back(TrophyRow(row, position++));
    }
    if (place.rank && *place.rank >= kTrophyTop) {
        const std::optional<SharedRow> own =
            rows.Find(Kinds::kLeaderboardEntry, EntryKey(Boards::kPvpTrophies, context.userId));
        const int64_t before = std::min<int64_t>(kTrophyAround / 2, *place.rank - kTrophyTop);
        position = *place.rank - before;
        for (const SharedRow& row : rows.Around(Kinds::kLeaderboardEntry, Boards::kPvpTrophies, own->score, own->key,
                                                before, kTrophyAround - before - 1)) {
            board.local.push_back(TrophyRow(row, position++));
        }
    }
    return GameEventOutcome::Success(ToJson(GetPvpTrophyLeaderboardResponseDto{.leaderboard = std::move(board)}));
}

GuildSeasonLeaderboardGuildDto GuildRow(const SharedRow& row, int position) {
    const auto entry = FromJson<ServerPopulation::LeaderboardEntry>(row.value);
    return GuildSeasonLeaderboardGuildDto{.guildId = entry.id,
                                          .guildName = entry.displayName,
                                          .guildTag = entry.guildTag,
                                          .guildIcon = entry.guildIcon,
                                          .country = entry.country,
                                          .position = position,
                                          .tierReached = entry.tierReached,
                                          .setReached = entry.setReached,
                                          .bossDamageDealtOnLastSet = entry.bossDamageDealtOnLastSet,
                                          .crystalDamageDealtOnLastSet = entry.crystalDamageDealtOnLastSet,
                                          .numSetsOnTierReached = entry.numSetsOnTierReached,
                                          .tierReachedVisualsId = entry.tierReachedVisualsId,
                                          .loopIndex = entry.loopIndex};
}

/// The guild-boss season of now: its top guilds, those around the guild asked about, and the winners of the seasons
/// before, with the season's dates. The population's guilds climb as the season goes by. Between the raid's seasons
/// the board is the next season's, not begun, as the guild's state names it: the season that ended leads the seasons
/// before, and the guild's place and the guilds around it are those of its end.
GameEventOutcome GetGuildSeasonLeaderboard(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetGuildSeasonLeaderboardRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    ServerPopulation::ProgressGuildSeason(rows);
    const int64_t nowMs = rows.NowMs();
    const bool between = !ServerGuildBoss::IsActive(ServerGuildBoss::SeasonAt(nowMs), nowMs);
    const int boardSeason = ServerPopulation::GuildSeasonAt(nowMs).season;
    const int shown = between ? boardSeason + 1 : boardSeason;
    const std::string board = Boards::GuildSeason(shown);
    const std::string placedOn = Boards::GuildSeason(boardSeason);

    GuildSeasonLeaderboardDto leaderboard{.guildId = request.guildId, .guildPosition = -1};
    int position = 0;
    for (const SharedRow& row : rows.Ranked(Kinds::kLeaderboardEntry, board, 0, kTop)) {
        leaderboard.top.push_back(GuildRow(row, position++));
    }
    const ServerLeaderboards::Place place = request.guildId.empty()
                                                ? ServerLeaderboards::Place{}
                                                : ServerLeaderboards::PlaceOf(rows, placedOn, request.guildId);
    if (place.rank) {
        leaderboard.guildPosition = static_cast<int>(*place.rank);
        position = static_cast<int>(std::max<int64_t>(0, *place.rank - kGuildAround / 2));
        for (const SharedRow& row : rows.Ranked(Kinds::kLeaderboardEntry, placedOn, position, kGuildAround)) {
            leaderboard.local.push_back(GuildRow(row, position++));
        }
    }
    for (int back = 1; back <= kPastSeasonsShown && shown - back >= 0; ++back) {
        std::vector<GuildSeasonLeaderboardGuildDto> winners;
        position = 0;
        for (const SharedRow& row :
             rows.Ranked(Kinds::kLeaderboardEntry, Boards::GuildSeason(shown - back), 0, kWinners)) {
            winners.push_back(GuildRow(row, position++));
        }
        if (winners.empty()) {
            break;
        }
        leaderboard.previousWinners.push_back(std::move(winners));
    }
    // The raid's season, with the rewards of its places.
    GetGuildSeasonLeaderboardResponseDto answer{.leaderboard = std::move(leaderboard),
                                                .season = ServerGuildBoss::SeasonDtoAt(nowMs),
                                                .seasonRewards = ServerGuildBoss::Config().seasonRewards};
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome GetLeaderboardState(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetLeaderboardStateRequestDto>(event.eventData.text);
    if (request.leaderboardId.empty()) {
        return GameEventRefusals::BadRequest("No leaderboard is named");
    }
    ServerLeaderboards::KeepStanding(*context.shared, request.leaderboardId, context.userId, context.player);
    return GameEventOutcome::Success(ToJson(GetLeaderboardStateResponseDto{
        .leaderboard = ServerLeaderboards::StandingOf(*context.shared, request.leaderboardId, context.userId)}));
}

RewardResultDto GrantConfig(GameEventContext& context, const GameEvent& event, const RewardConfigDto& config,
                            const std::string& hint) {
    const std::shared_ptr<const Reward> reward = GameConfigParser::GetReward(*context.content, config, hint);
    RewardResultDto result = reward != nullptr
                                 ? PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, hint))
                                 : RewardResultDto{};
    result.eventId = event.eventId;
    return result;
}

/// A schedule's reward for the player's final place, once its places stand, and once only. A player who has no
/// place, or whose place earns nothing, claims nothing and has claimed.
GameEventOutcome ClaimLeaderboardReward(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimLeaderboardRewardRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    const LeaderboardPlayerStateDto standing =
        ServerLeaderboards::StandingOf(rows, request.leaderboardId, context.userId);
    const auto schedule = std::ranges::find(standing.rewardSchedules, request.rewardScheduleId,
                                            &LeaderboardRewardScheduleDto::rewardScheduleId);
    if (schedule == standing.rewardSchedules.end()) {
        return GameEventRefusals::BadRequest(
            fmt::format("The leaderboard {} has no schedule {}", request.leaderboardId, request.rewardScheduleId));
    }
    if (!schedule->finalPositionFixed) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("The places of {} do not stand yet", request.rewardScheduleId));
    }
    if (schedule->claimed) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} has been claimed already", request.rewardScheduleId));
    }
    ClaimLeaderboardRewardResponseDto answer;
    if (schedule->reward) {
        answer.rewardResult = GrantConfig(context, event, *schedule->reward,
                                          fmt::format("{} {}", request.leaderboardId, request.rewardScheduleId));
    }
    rows.Put(SharedRow{.kind = ServerLeaderboards::kClaim,
                       .key = EntryKey(EntryKey(request.leaderboardId, request.rewardScheduleId), context.userId),
                       .userId = context.userId});
    ServerLeaderboards::KeepStanding(rows, request.leaderboardId, context.userId, context.player);
    return GameEventOutcome::Success(ToJson(answer));
}

/// The oldest result of the board's periods, once it has ended, with the reward of the best place held in it.
GameEventOutcome ClaimPeriodResult(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<ClaimPeriodResultRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    const std::optional<ServerLeaderboards::Definition> definition =
        ServerLeaderboards::DefinitionOf(rows, request.leaderboardId);
    if (!definition || !definition->period) {
        return GameEventRefusals::BadRequest(fmt::format("The leaderboard {} has no periods", request.leaderboardId));
    }
    std::vector<PeriodResultDto> results = ServerLeaderboards::PeriodResults(rows, *definition, context.userId);
    const std::string key = EntryKey(request.leaderboardId, context.userId);
    auto record = rows.Read<ServerLeaderboards::PeriodRecord>(ServerLeaderboards::kPeriodRecord, key)
                      .value_or(ServerLeaderboards::PeriodRecord{});
    if (results.empty() || std::stoll(results.front().endTime) > rows.NowMs()) {
        // The period of now is served whether or not the player has a place in it, and a period that ends without
        // one leaves the results: the device that was told of it while it ran claims it once it has ended. Every
        // period before now is then one without a place, which pays nothing: they are claimed together, and the answer
        // brings the device's results in line, where a refusal would leave it offering that claim for ever.
        const int64_t lastEnded = ServerLeaderboards::PeriodAt(*definition, rows.NowMs()) - 1;
        if (lastEnded <= record.claimedThrough) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No period result has ended to claim");
        }
        record.claimedThrough = lastEnded;
        rows.Put(SharedRow{
            .kind = ServerLeaderboards::kPeriodRecord, .key = key, .userId = context.userId, .value = ToJson(record)});
        ClaimPeriodResultResponseDto nothing;
        nothing.periodResults = ServerLeaderboards::PeriodResults(rows, *definition, context.userId);
        ServerLeaderboards::KeepStanding(rows, request.leaderboardId, context.userId, context.player);
        return GameEventOutcome::Success(ToJson(nothing));
    }
    const PeriodResultDto claimed = results.front();
    ClaimPeriodResultResponseDto answer;
    if (claimed.reward) {
        answer.rewardResult = GrantConfig(context, event, *claimed.reward,
                                          fmt::format("{} period {}", request.leaderboardId, claimed.season));
    }
    record.claimedThrough = claimed.season;
    rows.Put(SharedRow{
        .kind = ServerLeaderboards::kPeriodRecord, .key = key, .userId = context.userId, .value = ToJson(record)});
    answer.periodResults = ServerLeaderboards::PeriodResults(rows, *definition, context.userId);
    ServerLeaderboards::KeepStanding(rows, request.leaderboardId, context.userId, context.player);
    return GameEventOutcome::Success(ToJson(answer));
}

/// A developer's cheat: the board's period of now ends at once for the player, so that its result can be claimed.
GameEventOutcome CheatSetPeriodEndTime(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetPeriodEndTimeRequestDto>(event.eventData.text);
    SharedRows& rows = *context.shared;
    const std::optional<ServerLeaderboards::Definition> definition =
        ServerLeaderboards::DefinitionOf(rows, request.leaderboardId);
    if (!definition || !definition->period) {
        return GameEventRefusals::BadRequest(fmt::format("The leaderboard {} has no periods", request.leaderboardId));
    }
    const std::string key = EntryKey(request.leaderboardId, context.userId);
    auto record = rows.Read<ServerLeaderboards::PeriodRecord>(ServerLeaderboards::kPeriodRecord, key)
                      .value_or(ServerLeaderboards::PeriodRecord{});
    record.endedEarly = ServerLeaderboards::PeriodAt(*definition, rows.NowMs());
    record.endedEarlyOn = rows.NowMs();
    rows.Put(SharedRow{
        .kind = ServerLeaderboards::kPeriodRecord, .key = key, .userId = context.userId, .value = ToJson(record)});
    ServerLeaderboards::KeepStanding(rows, request.leaderboardId, context.userId, context.player);
    return GameEventOutcome::Success();
}

}  // namespace

void AddLeaderboardHandlers(GameEventHandlers& handlers) {
    handlers.AddPlayerEvents({
        {"GET_LEADERBOARD_2", GetLeaderboard},
        {"GET_PVP_LEADERBOARD_2", GetPvpLeaderboard},
        {"GET_PVP_TROPHY_LEADERBOARD", GetPvpTrophyLeaderboard},
        {"GET_GUILD_SEASON_LEADERBOARD_2", GetGuildSeasonLeaderboard},
    });
    handlers.AddNeedingConfig({
        {"GET_LEADERBOARD_STATE", GetLeaderboardState},
        {"CLAIM_LEADERBOARD_REWARD", ClaimLeaderboardReward},
        {"CLAIM_PERIOD_RESULT", ClaimPeriodResult},
    });
    handlers.AddCheats({{"CHEAT__SET_PERIOD_RESULT_ENDTIME", CheatSetPeriodEndTime}});
}

}  // namespace grix
