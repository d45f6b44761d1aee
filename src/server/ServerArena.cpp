#include "server/ServerArena.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitTypeConfig.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitTranslation.h"
#include "server/BattleReports.h"
#include "server/ServerLeaderboards.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

namespace Rows = ServerPopulation::Kinds;
namespace Boards = ServerPopulation::Boards;
using ServerLeaderboards::EntryKey;

constexpr int64_t kHourMs = 3'600'000;
constexpr int64_t kDayMs = 24 * kHourMs;
constexpr int64_t kSeasonMs = 14 * kDayMs;
/// Monday 1 January 2024, 00:00 UTC.
constexpr int64_t kFirstSeasonStartMs = 1'704'067'200'000;
constexpr int kUnranked = std::numeric_limits<int32_t>::max();
/// How many seasons' results a player keeps.
constexpr size_t kKeptSeasonResults = 5;

/// Each league's size and moves, from the lowest up, and what the best place of a day in it pays. A place above
/// `promotedAbove` climbs a league at the season's end, one below `demotedBelow` drops one. The bots of a season fill
/// each league from the arena's rating board, the best in the highest; the ideal sizes add up to the population's 500
/// bots, so that every league has its group and its opponents.
struct LeagueShape {
    int idealSize = 0;
    int promotedAbove = 0;
    int demotedBelow = 0;
    /// The arena medals of the day's bands, band by band as `kDailyBandStarts` begins them.
    std::array<int, 4> dailyMedals{};
    /// What the content's ids of the league's own end-of-season places start with; a place that the content does not
    /// hold under it is the one every league shares.
    const char* endPlacesPrefix = "";
};
constexpr LeagueShape kLeagueShapes[] = {
    {.idealSize = 170, .promotedAbove = 30, .demotedBelow = kUnranked, .dailyMedals = {50, 30, 20, 10}},
    {.idealSize = 120, .promotedAbove = 20, .demotedBelow = 100, .dailyMedals = {50, 30, 20, 10}},
    {.idealSize = 90, .promotedAbove = 15, .demotedBelow = 75, .dailyMedals = {50, 30, 20, 10}},
    {.idealSize = 60,
     .promotedAbove = 10,
     .demotedBelow = 50,
     .dailyMedals = {60, 36, 24, 12},
     .endPlacesPrefix = "high_"},
    {.idealSize = 35,
     .promotedAbove = 5,
     .demotedBelow = 28,
     .dailyMedals = {75, 45, 30, 15},
     .endPlacesPrefix = "high_"},
    {.idealSize = 25,
     .promotedAbove = 0,
     .demotedBelow = 20,
     .dailyMedals = {100, 60, 40, 20},
     .endPlacesPrefix = "legend_"},
};
constexpr int kMaxLeagues = static_cast<int>(std::size(kLeagueShapes));

/// The end-of-season places of every league, by the content's ids (after the league's prefix): the first three, and
/// every other place, whose band is sent as ending at the league's last place (its ideal size, or the players that
/// stand in it when more), which the device shows as the band's range.
struct EndPlace {
    const char* id;
    int lastPosition;
};
constexpr int kEveryOtherPlace = -1;
constexpr EndPlace kEndPlaces[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"4", kEveryOtherPlace}};

/// The first place of each band of a day's result; a day pays the last band that starts at or above its best place.
/// The client reads a band's position as its first place, as it shows the places of each band and the reward in
/// force, so the back end pays by the same reading.
constexpr int kDailyBandStarts[] = {0, 1, 5, 20};
static_assert(std::size(kDailyBandStarts) == std::tuple_size_v<decltype(LeagueShape::dailyMedals)>);
constexpr const char* kDailyRewardItem = "currency_pvp";

const PvpSeasonConfig* SeasonConfigOf(const GameConfig& content) {
    if (!content.pvpGameMode || !content.pvpGameMode->pvpGameModeConfig ||
        content.pvpGameMode->pvpGameModeConfig->seasonConfigs.empty()) {
        return nullptr;
    }
    return &content.pvpGameMode->pvpGameModeConfig->seasonConfigs.front();
}

int LeagueCount(const PvpSeasonConfig& config) {
    return std::min(static_cast<int>(config.leagues.size()), kMaxLeagues);
}

/// The season's leagues as the state sends them, with the players that stand in each of its boards now.
std::vector<PvpLeagueDto> Leagues(SharedRows& rows, const PvpSeasonConfig& config, int season) {
    std::vector<PvpLeagueDto> leagues;
    for (int index = 0; index < LeagueCount(config); ++index) {
        const LeagueShape& shape = kLeagueShapes[index];
        const int64_t players = rows.Count(Rows::kLeaderboardEntry, ServerArena::LeagueBoard(season, index));
        const int lastPlace =
            static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(shape.idealSize, players) - 1, 0, kUnranked - 1));
        PvpLeagueDto& league = leagues.emplace_back();
        league.leagueVisualId = fmt::format("league_{}", index);
        league.overPositionPromoted = index + 1 < LeagueCount(config) ? shape.promotedAbove : 0;
        league.underPositionDemoted = index > 0 ? shape.demotedBelow : kUnranked;
        league.idealSize = shape.idealSize;
        for (const EndPlace& place : kEndPlaces) {
            std::string id = fmt::format("{}{}", shape.endPlacesPrefix, place.id);
            if (config.leagueSeasonEndPositions.Find(id) == nullptr) {
                id = place.id;
            }
            if (config.leagueSeasonEndPositions.Find(id) == nullptr) {
                continue;
            }
            const int before =
                league.leagueSeasonEndPositions.empty() ? -1 : league.leagueSeasonEndPositions.back().position;
            const int position =
                place.lastPosition == kEveryOtherPlace ? std::max(lastPlace, before + 1) : place.lastPosition;
            league.leagueSeasonEndPositions.push_back({.pvpLeagueSeasonEndPositionId = id, .position = position});
        }
    }
    return leagues;
}

/// The score at which each tier ends; the last tier never ends.
std::vector<int> TierEnds(const PvpSeasonConfig& config, int league) {
    std::vector<int> ends;
    if (league < 0 || league >= static_cast<int>(config.leagues.size())) {
        return ends;
    }
    int end = 0;
    for (const PvpTierConfigDto& tier : config.leagues[static_cast<size_t>(league)].tiers) {
        end += tier.scoreDelta;
        ends.push_back(end);
    }
    return ends;
}

int TierOf(const std::vector<int>& ends, int score) {
    int tier = 0;
    while (tier + 1 < static_cast<int>(ends.size()) && score >= ends[static_cast<size_t>(tier)]) {
        ++tier;
    }
    return tier;
}

/// Where the second-last tier ends, which is where the top tier starts.
int TopTierStart(const std::vector<int>& ends) {
    return ends.size() >= 2 ? ends[ends.size() - 2] : 0;
}

/// The arena's days with the bands of the league's medals; a league beyond the table pays as the highest.
ServerLeaderboards::Definition DailyDefinition(int league) {
    const LeagueShape& shape = kLeagueShapes[static_cast<size_t>(std::clamp(league, 0, kMaxLeagues - 1))];
    PeriodStateDto period{.scheduler = SimpleSchedulerConfigDto{.start = 0, .duration = kDayMs}};
    for (size_t band = 0; band < std::size(kDailyBandStarts); ++band) {
        RewardConfigDto reward;
        reward.items[kDailyRewardItem] = LootItemDto{.min = shape.dailyMedals[band]};
        period.rewards.push_back({.position = kDailyBandStarts[band], .reward = reward});
    }
    return {.leaderboardId = ServerArena::kDailyBoard, .period = period, .bandsStartAtPosition = true};
}

std::string SeasonText(int64_t ms) {
    return fmt::format("{}", ms);
}

PvpSeasonStateDto SeasonStateOf(const ServerArena::Season& season, const PvpSeasonConfig& config, int topTierStart) {
    return {.season = season.season,
            .topTierStartRating = topTierStart,
            .seasonStartedOn = SeasonText(season.startsOnMs),
            .seasonEndOn = SeasonText(season.endsOnMs),
            .nextSeasonStartsOn = SeasonText(season.nextStartsOnMs),
            .pvpSeasonConfigId = config.pvpSeasonConfigId};
}

void PutEntry(SharedRows& rows, const std::string& board, const std::string& userId, const PlayerStateDto& player,
              int64_t score, std::vector<std::string> trophies = {}) {
    const HeroPlayerStateDto& hero = *player.hero;
    const auto& modes = hero.progress ? hero.progress->gameModes : std::nullopt;
    rows.Put(SharedRow{.kind = Rows::kLeaderboardEntry,
                       .key = EntryKey(board, userId),
                       .group = board,
                       .userId = userId,
                       .score = score,
                       .value = ToJson(ServerPopulation::LeaderboardEntry{
                           .id = userId,
                           .displayName = hero.name,
                           .avatar = hero.avatar,
                           .titleId = modes && modes->pvp ? modes->pvp->titleId : std::string(),
                           .trophies = std::move(trophies)})});
}

/// How many bots each league of the season takes, from the lowest up: its ideal size, and for a population too small
/// to fill them all, its share of the bots there are, at least one each while they last, so that no league stands
/// empty of opponents.
std::vector<int64_t> BotsPerLeague(int leagueCount, int64_t bots) {
    std::vector<int64_t> sizes;
    int64_t ideal = 0;
    for (int league = 0; league < leagueCount; ++league) {
        sizes.push_back(kLeagueShapes[league].idealSize);
        ideal += kLeagueShapes[league].idealSize;
    }
    if (bots >= ideal || ideal == 0) {
        return sizes;
    }
    int64_t placed = 0;
    for (int64_t& size : sizes) {
        size = std::max<int64_t>(1, size * bots / ideal);
        placed += size;
    }
    // What the rounding left goes to the lowest leagues, the largest; what the least of one each took too many
    // comes off the highest first.
    for (size_t league = 0; placed < bots; league = (league + 1) % sizes.size()) {
        ++sizes[league];
        ++placed;
    }
    for (size_t league = sizes.size(); placed > bots && league-- > 0;) {
        const int64_t taken = std::min(sizes[league], placed - bots);
        sizes[league] -= taken;
        placed -= taken;
    }
    return sizes;
}

/// The bots of the season's leagues, placed once for the season from the arena's rating board: the best of them in
/// the highest league, each league filled to its size.
void SeedBots(SharedRows& rows, const PvpSeasonConfig& config, int season) {
    const std::string marker = fmt::format("{}", season);
    if (rows.Find(ServerArena::Kinds::kSeasonSeeded, marker)) {
        return;
    }
    rows.Put(SharedRow{.kind = ServerArena::Kinds::kSeasonSeeded, .key = marker});
    const std::vector<int64_t> sizes = BotsPerLeague(LeagueCount(config), rows.Count(Rows::kBot, ""));
    int league = LeagueCount(config) - 1;
    int64_t placed = 0;
    int64_t offset = 0;
    constexpr int64_t kPage = 200;
    // A league that gets no bot at all (a population smaller than the leagues) is passed over.
    while (league >= 0 && sizes[static_cast<size_t>(league)] == 0) {
        --league;
    }
    while (league >= 0) {
        const std::vector<SharedRow> page = rows.Ranked(Rows::kLeaderboardEntry, Boards::kPvpRating, offset, kPage);
        if (page.empty()) {
            break;
        }
        offset += static_cast<int64_t>(page.size());
        for (const SharedRow& row : page) {
            if (league < 0) {
                break;
            }
            if (!rows.IsBot(row.userId)) {
                continue;
            }
            const std::string board = ServerArena::LeagueBoard(season, league);
            rows.Put(SharedRow{.kind = Rows::kLeaderboardEntry,
                               .key = EntryKey(board, row.userId),
                               .group = board,
                               .userId = row.userId,
                               .score = row.score,
                               .value = row.value});
            if (++placed >= sizes[static_cast<size_t>(league)]) {
                placed = 0;
                --league;
                while (league >= 0 && sizes[static_cast<size_t>(league)] == 0) {
                    --league;
                }
            }
        }
    }
}

/// The end-of-season place that a final rank falls in: the first band that reaches it, and the last, every other place,
/// for a rank past it (a player who joined the league after the bands were sent). None for a league without places.
const PvpLeagueSeasonEndPositionConfig* EndPlaceOf(const PvpLeagueDto& league, int64_t rank,
                                                   const PvpSeasonConfig& config) {
    if (league.leagueSeasonEndPositions.empty()) {
        return nullptr;
    }
    const auto reached =
        std::ranges::find_if(league.leagueSeasonEndPositions,
                             [rank](const PvpLeagueSeasonEndPosition& place) { return rank <= place.position; });
    const PvpLeagueSeasonEndPosition& place =
        reached != league.leagueSeasonEndPositions.end() ? *reached : league.leagueSeasonEndPositions.back();
    return config.leagueSeasonEndPositions.Find(place.pvpLeagueSeasonEndPositionId);
}

/// The season the player played is over: its result, with the place's trophy, title and reward and the league
/// move, stands unclaimed; the player starts the season of now with its rating halfway back to the start.
void CloseSeason(SharedRows& rows, const PvpSeasonConfig& config, const std::string& userId, PlayerStateDto& player,
                 PvpStateDto& pvp, int seasonNow) {
    const int played = pvp.season->season;
    const int leagueCount = LeagueCount(config);
    const int league = std::clamp(pvp.leagueIndex, 0, std::max(leagueCount - 1, 0));
    const std::string board = ServerArena::LeagueBoard(played, league);
    const ServerLeaderboards::Place place = ServerLeaderboards::PlaceOf(rows, board, userId);
    const int64_t rank = place.rank.value_or(std::max<int64_t>(place.participants, 0));
    const std::vector<PvpLeagueDto> leagues = Leagues(rows, config, played);

    PvpSeasonResultDto result{.season = played,
                              .finalRating = pvp.rating,
                              .finalTier = TierOf(TierEnds(config, league), pvp.score),
                              .finalPoints = pvp.score,
                              .finalPosition = rank,
                              .numPlayers = place.participants,
                              .finalLeagueIndex = league};
    int newLeague = league;
    if (league < static_cast<int>(leagues.size())) {
        const PvpLeagueDto& shape = leagues[static_cast<size_t>(league)];
        if (rank < shape.overPositionPromoted) {
            newLeague = std::min(league + 1, leagueCount - 1);
        } else if (rank > shape.underPositionDemoted) {
            newLeague = std::max(league - 1, 0);
        }
        const PvpLeagueSeasonEndPositionConfig* endPlace = EndPlaceOf(shape, rank, config);
        if (endPlace != nullptr) {
            result.trophyId = endPlace->trophyVisualId;
            if (!endPlace->titleId.empty()) {
                result.titleUpgraded = endPlace->titleId != pvp.titleId;
                result.finalTitleId = endPlace->titleId;
                pvp.titleId = endPlace->titleId;
            }
            if (endPlace->reward) {
                result.seasonReward = PvpSeasonEndReward{.reward = endPlace->reward};
            }
            if (endPlace->trophyPoints > 0) {
                const ServerLeaderboards::Place trophies =
                    ServerLeaderboards::PlaceOf(rows, Boards::kPvpTrophies, userId);
                std::vector<std::string> shown;
                if (const auto entry = rows.Read<ServerPopulation::LeaderboardEntry>(
                        Rows::kLeaderboardEntry, EntryKey(Boards::kPvpTrophies, userId))) {
                    shown = entry->trophies;
                }
                if (!result.trophyId.empty()) {
                    shown.insert(shown.begin(), result.trophyId);
                }
                PutEntry(rows, Boards::kPvpTrophies, userId, player, trophies.score + endPlace->trophyPoints,
                         std::move(shown));
            }
        }
    }
    result.newLeagueIndex = newLeague;
    const int newRating = pvp.rating > ServerArena::kStartRating
                              ? ServerArena::kStartRating + (pvp.rating - ServerArena::kStartRating) / 2
                              : pvp.rating;
    result.newRating = newRating;

    pvp.seasonResults.push_back(std::move(result));
    if (pvp.seasonResults.size() > kKeptSeasonResults) {
        pvp.seasonResults.erase(pvp.seasonResults.begin());
    }
    pvp.rating = newRating;
    pvp.score = 0;
    pvp.tierReward.reset();
    pvp.leagueIndex = newLeague;
    pvp.season->season = seasonNow;
    rows.Remove(ServerArena::Kinds::kOffer, userId);
}

}  // namespace

void ServerArena::OfferedDuel::Describe(Archive& archive) {
    GRIX_FIELDS(archive, opponentId, opponentRating, ratingGain, ratingLoss, reducedRatingLoss, hp);
}

void ServerArena::EarlierSet::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterSetId, duels);
}

void ServerArena::Offer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterSetId, season, duels, gameRoundId, startedIndex, earlier, refreshBought);
}

bool ServerArena::Offer::Choose(const std::string& setId) {
    if (setId == encounterSetId) {
        return true;
    }
    const auto found = std::ranges::find(earlier, setId, &EarlierSet::encounterSetId);
    if (found == earlier.end()) {
        return false;
    }
    encounterSetId = found->encounterSetId;
    duels = found->duels;
    earlier.clear();
    return true;
}

ServerArena::Season ServerArena::SeasonNumbered(int season) {
    const int64_t start = kFirstSeasonStartMs + static_cast<int64_t>(std::max(season, 1) - 1) * kSeasonMs;
    return {.season = std::max(season, 1),
            .startsOnMs = start,
            .endsOnMs = start + kSeasonMs - kHourMs,
            .nextStartsOnMs = start + kSeasonMs};
}

ServerArena::Season ServerArena::SeasonAt(int64_t nowMs) {
    if (nowMs < kFirstSeasonStartMs) {
        return SeasonNumbered(1);
    }
    return SeasonNumbered(static_cast<int>((nowMs - kFirstSeasonStartMs) / kSeasonMs) + 1);
}

bool ServerArena::SeasonIsEnding(int64_t nowMs) {
    const Season season = SeasonAt(nowMs);
    return nowMs >= season.endsOnMs;
}

std::string ServerArena::LeagueBoard(int season, int league) {
    return fmt::format("pvp_league/{}/{}", season, league);
}

std::optional<int> ServerArena::LeagueOf(SharedRows& rows, int season, const std::string& userId) {
    for (int league = 0; league < kMaxLeagues; ++league) {
        if (rows.Find(Rows::kLeaderboardEntry, EntryKey(LeagueBoard(season, league), userId))) {
            return league;
        }
    }
    return std::nullopt;
}

std::string ServerArena::TopLeagueBoard(const GameConfig& content, int season) {
    const PvpSeasonConfig* config = SeasonConfigOf(content);
    if (config == nullptr || LeagueCount(*config) == 0) {
        return {};
    }
    return LeagueBoard(season, LeagueCount(*config) - 1);
}

ServerArena::OfferedDuel ServerArena::RatingChanges(int rating, int opponentRating) {
    constexpr double kFactor = 32;
    constexpr int kLeast = 5;
    constexpr int kMost = 40;
    const double expected = 1.0 / (1.0 + std::pow(10.0, (opponentRating - rating) / 400.0));
    const int gain = std::clamp(static_cast<int>(std::lround(kFactor * (1.0 - expected))), kLeast, kMost);
    const int loss = std::clamp(static_cast<int>(std::lround(kFactor * expected)), kLeast, kMost);
    return {.opponentRating = opponentRating,
            .ratingGain = gain,
            .ratingLoss = -loss,
            .reducedRatingLoss = -std::max(1, loss / 2)};
}

PvpStateDto* ServerArena::StandingOf(PlayerStateDto& player) {
    if (!player.hero || !player.hero->progress || !player.hero->progress->gameModes ||
        !player.hero->progress->gameModes->pvp || !player.hero->progress->gameModes->pvp->season) {
        return nullptr;
    }
    return &*player.hero->progress->gameModes->pvp;
}

std::vector<PeriodResultDto> ServerArena::DailyResults(SharedRows& rows, const std::string& userId, int leagueIndex) {
    std::vector<PeriodResultDto> results =
        ServerLeaderboards::PeriodResults(rows, DailyDefinition(leagueIndex), userId);
    for (PeriodResultDto& result : results) {
        result.leagueIndex = leagueIndex;
    }
    return results;
}

PeriodStateDto ServerArena::DailyPeriods(SharedRows& rows, const std::string& userId, int leagueIndex) {
    PeriodStateDto periods = *DailyDefinition(leagueIndex).period;
    periods.results = DailyResults(rows, userId, leagueIndex);
    return periods;
}

void ServerArena::Rerank(SharedRows& rows, const GameConfig& content, const std::string& userId,
                         PlayerStateDto& player) {
    PvpStateDto* pvp = StandingOf(player);
    const PvpSeasonConfig* config = SeasonConfigOf(content);
    if (pvp == nullptr || config == nullptr) {
        return;
    }
    const std::string board = LeagueBoard(pvp->season->season, pvp->leagueIndex);
    // A league move leaves the boards of the other leagues of the season.
    for (int league = 0; league < LeagueCount(*config); ++league) {
        if (league != pvp->leagueIndex) {
            rows.Remove(Rows::kLeaderboardEntry, EntryKey(LeagueBoard(pvp->season->season, league), userId));
        }
    }
    PutEntry(rows, board, userId, player, pvp->rating);
    rows.Put(
        SharedRow{.kind = Kinds::kDefender, .key = userId, .group = board, .userId = userId, .score = pvp->rating});
    ServerPlayers::Touch(rows, userId, player);

    const ServerLeaderboards::Place place = ServerLeaderboards::PlaceOf(rows, board, userId);
    pvp->group = board;
    pvp->actualGroupSize = static_cast<int>(place.participants);
    pvp->playerPosition = place.rank ? std::optional<int>(static_cast<int>(*place.rank)) : std::nullopt;

    // The best place of the day, which the day's result rewards.
    const ServerLeaderboards::Definition daily = DailyDefinition(pvp->leagueIndex);
    const int64_t day = ServerLeaderboards::PeriodAt(daily, rows.NowMs());
    const std::string key = EntryKey(kDailyBoard, userId);
    auto record = rows.Read<ServerLeaderboards::PeriodRecord>(ServerLeaderboards::kPeriodRecord, key)
                      .value_or(ServerLeaderboards::PeriodRecord{});
    if (place.rank && day > record.claimedThrough) {
        const std::string dayKey = fmt::format("{}", day);
        int* best = record.bestRanks.Find(dayKey);
        if (best == nullptr || *place.rank < *best) {
            record.bestRanks[dayKey] = static_cast<int>(*place.rank);
            rows.Put(SharedRow{
                .kind = ServerLeaderboards::kPeriodRecord, .key = key, .userId = userId, .value = ToJson(record)});
        }
    }
    pvp->period = DailyPeriods(rows, userId, pvp->leagueIndex);
}

PvpStateDto* ServerArena::Keep(SharedRows& rows, const GameConfig& content, const std::string& userId,
                               PlayerStateDto& player) {
    const PvpSeasonConfig* config = SeasonConfigOf(content);
    if (config == nullptr || LeagueCount(*config) == 0 || !player.hero) {
        return nullptr;
    }
    HeroPlayerStateDto& hero = *player.hero;
    if (!hero.progress) {
        hero.progress.emplace();
    }
    if (!hero.progress->gameModes) {
        hero.progress->gameModes.emplace();
    }
    std::optional<PvpStateDto>& stored = hero.progress->gameModes->pvp;
    if (!stored) {
        stored.emplace();
    }
    PvpStateDto& pvp = *stored;
    const Season now = SeasonAt(rows.NowMs());
    if (!pvp.season || pvp.season->pvpSeasonConfigId.empty()) {
        pvp.rating = std::max(pvp.rating, kStartRating);
        pvp.score = 0;
        pvp.leagueIndex = 0;
        pvp.season = PvpSeasonStateDto{.season = now.season};
    } else if (pvp.season->season < now.season) {
        CloseSeason(rows, *config, userId, player, pvp, now.season);
    }
    pvp.leagueIndex = std::clamp(pvp.leagueIndex, 0, LeagueCount(*config) - 1);
    SeedBots(rows, *config, now.season);

    const std::vector<int> ends = TierEnds(*config, pvp.leagueIndex);
    pvp.season = SeasonStateOf(now, *config, TopTierStart(ends));
    pvp.pvpLeagues = Leagues(rows, *config, now.season);
    pvp.leaguesVersion = config->pvpSeasonConfigId;
    PvpStatsDto& stats = pvp.pvpStats ? *pvp.pvpStats : pvp.pvpStats.emplace();
    stats.highestRating = std::max(stats.highestRating, pvp.rating);
    stats.highestLeague = std::max(stats.highestLeague, pvp.leagueIndex);
    pvp.pvpEncounters.clear();
    Rerank(rows, content, userId, player);
    return &pvp;
}

std::optional<PvpOpponentDto> ServerArena::Defence(SharedRows& rows, const std::string& userId,
                                                   const PlayerStateDto& player, const std::string& board) {
    const HeroPlayerStateDto& hero = *player.hero;
    if (!hero.progress || !hero.progress->gameModes || !hero.progress->gameModes->gameModeLineups || !hero.units) {
        return std::nullopt;
    }
    const auto& lineups = *hero.progress->gameModes->gameModeLineups;
    const LineupDto* lineup = nullptr;
    for (const GameMode mode : {GameMode::Pvp, GameMode::Campaign}) {
        if (const auto found = lineups.find(GameModeLineups::GetLineupId(mode));
            found != lineups.end() && found->second.unitLineup) {
            lineup = &found->second;
            break;
        }
    }
    if (lineup == nullptr) {
        return std::nullopt;
    }
    const UnitLineupDto& slots = *lineup->unitLineup;
    UnitsDto units;
    for (const std::string* unitId : {&slots.RED, &slots.YELLOW, &slots.GREEN, &slots.PURPLE, &slots.BLUE}) {
        if (unitId->empty()) {
            continue;
        }
        const auto owned = std::ranges::find(hero.units->units, *unitId, &UnitPlayerStateDto::unitId);
        if (owned != hero.units->units.end()) {
            units.units.push_back(*owned);
        }
    }
    constexpr size_t kDefenders = 4;
    if (units.units.size() != kDefenders) {
        return std::nullopt;
    }
    SpellsDto spells;
    for (const auto& [slot, spellId] : lineup->spellsPerSlot) {
        const HeroSpellStateDto* owned = hero.spells ? hero.spells->spells.Find(spellId) : nullptr;
        if (owned != nullptr) {
            spells.spells.push_back(SpellPlayerStateDto{.spellId = spellId, .level = owned->level});
        }
    }
    const auto& modes = hero.progress->gameModes;
    const PvpStateDto* pvp = modes->pvp ? &*modes->pvp : nullptr;
    PvpOpponentDto opponent{.userId = userId,
                            .displayName = hero.name,
                            .avatar = hero.avatar,
                            .pvpTitleId = pvp != nullptr ? pvp->titleId : std::string(),
                            .rating = pvp != nullptr ? pvp->rating : 0,
                            .level = hero.level,
                            .lineup = *lineup,
                            .units = std::move(units),
                            .spells = std::move(spells)};
    opponent.position = ServerLeaderboards::PlaceOf(rows, board, userId).rank.value_or(0);
    if (hero.equipment) {
        opponent.equipment = EquipmentDto{.equipmentItems = hero.equipment->equipmentItems,
                                          .totalEquipmentLevel = hero.equipment->totalEquipmentLevel};
    }
    return opponent;
}

int ServerArena::Strength(const GameConfig& content, const PvpOpponentDto& defence) {
    if (!defence.units) {
        return 0;
    }
    std::vector<UnitConfig> lineup;
    for (const UnitPlayerStateDto& unit : defence.units->units) {
        if (const UnitTypeConfig* type = content.GetUnit(unit.unitId, false)) {
            const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(unit);
            lineup.push_back(UnitConfigFactory::CreateFromProgression(*type, &info, content, {}, {}, {}, true));
        }
    }
    const int equipmentLevel = defence.equipment ? defence.equipment->totalEquipmentLevel : 0;
    return UnitCalculator::GetTeamPowerWithEquipment(lineup, defence.level, equipmentLevel, content);
}

int ServerArena::Health(const GameConfig& content, const PvpOpponentDto& defence) {
    return BattleReports::Health(content, defence.units ? defence.units->units : std::vector<UnitPlayerStateDto>(),
                                 defence.level, defence.equipment ? defence.equipment->totalEquipmentLevel : 0,
                                 defence.buffIds);
}

bool ServerArena::IsFairMatch(int ownStrength, int opponentStrength) {
    if (ownStrength <= 0) {
        return true;
    }
    const int64_t own = ownStrength;
    const int64_t other = opponentStrength;
    return other * kFairStrengthDivisor <= own * kFairStrengthFactor &&
           other * kFairStrengthFactor >= own * kFairStrengthDivisor;
}

namespace {

/// One defence that the arena may offer, with how strong it fights.
struct Candidate {
    std::string userId;
    PvpOpponentDto defence;
    int strength = 0;
};

/// Gathers the defences that an offer is made from, each player once, the offering player never.
class Candidates {
public:
    Candidates(SharedRows& rows, const GameConfig& content, const std::string& userId, std::string board)
        : rows(rows), content(content), board(std::move(board)) {
        seen.push_back(userId);
    }

    /// The player's defence, when it is not the offering player's nor seen before and holds four units.
    std::optional<Candidate> Take(const std::string& userId) {
        if (std::ranges::find(seen, userId) != seen.end()) {
            return std::nullopt;
        }
        seen.push_back(userId);
        return Look(userId);
    }

    /// The defence of a player of the board, whether or not it was seen.
    std::optional<Candidate> Look(const std::string& userId) {
        const PlayerStateDto* other = rows.View(userId);
        if (other == nullptr || !other->hero) {
            return std::nullopt;
        }
        std::optional<PvpOpponentDto> defence = ServerArena::Defence(rows, userId, *other, board);
        if (!defence) {
            return std::nullopt;
        }
        const int strength = ServerArena::Strength(content, *defence);
        return Candidate{.userId = userId, .defence = std::move(*defence), .strength = strength};
    }

private:
    SharedRows& rows;
    const GameConfig& content;
    std::string board;
    std::vector<std::string> seen;
};

/// The place on the arena's rating board whose defence is about as strong as `strength`: ratings follow strength
/// (both grow with a player's level), so halving the board by the strength found at its middle comes near it in a
/// few looks however long the board is.
int64_t PlaceOfStrength(SharedRows& rows, Candidates& candidates, int strength) {
    int64_t low = 0;
    int64_t high = rows.Count(Rows::kLeaderboardEntry, Boards::kPvpRating);
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        const std::vector<SharedRow> row = rows.Ranked(Rows::kLeaderboardEntry, Boards::kPvpRating, middle, 1);
        if (row.empty()) {
            break;
        }
        const std::optional<Candidate> found = candidates.Look(row.front().userId);

        // A player without a defence tells nothing of the strength there: the half below is searched, as ratings
        // fall towards those who have not set a line-up.
        if (found && found->strength < strength) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

}  // namespace

namespace {

/// The opponents who stand aside after a bought refresh: those of the set on offer, and those of the sets beside it.
struct Aside {
    std::vector<std::string> newest;
    std::vector<std::string> older;

    /// 0 for an opponent who does not stand aside, 1 for one of an older set, 2 for one of the set on offer.
    int RankOf(const std::string& opponentId) const {
        if (std::ranges::find(newest, opponentId) != newest.end()) {
            return 2;
        }
        return std::ranges::find(older, opponentId) != older.end() ? 1 : 0;
    }
    bool Empty() const { return newest.empty() && older.empty(); }
};

Aside AsideOf(const ServerArena::Offer& offer) {
    Aside aside;
    for (const ServerArena::OfferedDuel& duel : offer.duels) {
        aside.newest.push_back(duel.opponentId);
    }
    for (const ServerArena::EarlierSet& set : offer.earlier) {
        for (const ServerArena::OfferedDuel& duel : set.duels) {
            if (aside.RankOf(duel.opponentId) == 0) {
                aside.older.push_back(duel.opponentId);
            }
        }
    }
    return aside;
}

/// A set of duels chosen, as the device is sent it and as the offer keeps it.
struct ChosenSet {
    std::vector<PvpEncounterDto> encounters;
    std::vector<ServerArena::OfferedDuel> duels;
};

ChosenSet ChooseDuels(SharedRows& rows, const GameConfig& content, const std::string& userId,
                      const PlayerStateDto& player, const PvpStateDto& pvp, const Aside& aside) {
    const std::string board = ServerArena::LeagueBoard(pvp.season->season, pvp.leagueIndex);
    constexpr size_t kDuels = 2;
    constexpr int64_t kAround = 8;
    ChosenSet chosen;
    std::vector<PvpEncounterDto>& encounters = chosen.encounters;
    Candidates candidates(rows, content, userId, board);
    const std::optional<PvpOpponentDto> own = ServerArena::Defence(rows, userId, player, board);
    const int ownStrength = own ? ServerArena::Strength(content, *own) : 0;
    // Those seen that were too strong or too weak, the nearest in strength offered when too few others fit.
    std::vector<Candidate> unfit;

    const auto offerOf = [&](Candidate candidate) {
        if (encounters.size() >= kDuels) {
            return;
        }
        // A bot from beyond the league holds no place in it: the place that its rating would hold is someone
        // else's on the league's board, and two such bots would share it.
        if (!rows.Find(Rows::kLeaderboardEntry, EntryKey(board, candidate.userId))) {
            candidate.defence.position = kUnranked;
        }
        ServerArena::OfferedDuel duel = ServerArena::RatingChanges(pvp.rating, candidate.defence.rating);
        duel.opponentId = candidate.userId;
        duel.hp = ServerArena::Health(content, candidate.defence);
        encounters.push_back(PvpEncounterDto{.ratingGain = duel.ratingGain,
                                             .ratingLoss = duel.ratingLoss,
                                             .reducedRatingLoss = duel.reducedRatingLoss,
                                             .opponent = std::move(candidate.defence)});
        chosen.duels.push_back(std::move(duel));
    };
    // The opponent just beaten stands aside, offered only when no other is left, so that the next set brings
    // someone new.
    const std::optional<SharedRow> beaten = rows.Find(ServerArena::Kinds::kBeaten, userId);
    std::optional<Candidate> beatenAside;
    // After a bought refresh, those offered before that fit, by their rank aside, in the order found.
    std::vector<std::pair<int, Candidate>> setAside;
    const auto consider = [&](const std::string& opponentId) {
        std::optional<Candidate> candidate = candidates.Take(opponentId);
        if (!candidate) {
            return false;
        }
        if (beaten && beaten->otherUserId == opponentId) {
            beatenAside = std::move(candidate);
            return false;
        }
        if (!ServerArena::IsFairMatch(ownStrength, candidate->strength)) {
            unfit.push_back(std::move(*candidate));
            return false;
        }
        if (const int rank = aside.RankOf(opponentId); rank > 0) {
            setAside.emplace_back(rank, std::move(*candidate));
            return false;
        }
        offerOf(std::move(*candidate));
        return true;
    };
    const auto aroundOf = [&](const std::string& group, int64_t score, const std::string& key, int64_t reach) {
        const std::vector<SharedRow> around = rows.Around(Rows::kLeaderboardEntry, group, score, key, reach, reach);
        const auto at = std::ranges::find(around, key, &SharedRow::key);
        const auto middle = at != around.end() ? at - around.begin() : static_cast<std::ptrdiff_t>(around.size() / 2);
        // The one above first, then the one below, outwards.
        for (std::ptrdiff_t step = 0; step <= static_cast<std::ptrdiff_t>(around.size()) && encounters.size() < kDuels;
             ++step) {
            for (const std::ptrdiff_t index : {middle - step, middle + step}) {
                if (index >= 0 && index < static_cast<std::ptrdiff_t>(around.size())) {
                    consider(around[static_cast<size_t>(index)].userId);
                }
            }
        }
    };

    // The other real players of the league first, the nearest in rating among them that fits.
    std::vector<SharedRow> defenders = rows.Group(ServerArena::Kinds::kDefender, board);
    std::ranges::stable_sort(defenders, {}, [&](const SharedRow& row) { return std::abs(row.score - pvp.rating); });
    for (const SharedRow& defender : defenders) {
        if (defender.userId != userId && consider(defender.userId)) {
            break;
        }
    }
    // Then whoever stands nearest on the league's board.
    aroundOf(board, pvp.rating, EntryKey(board, userId), kAround);
    // A league of players far stronger or weaker (a developer's league, a player who fell behind its league) has
    // none near the player's strength: the arena's board has them, wherever their ratings stand.
    const int64_t arenaSize = rows.Count(Rows::kLeaderboardEntry, Boards::kPvpRating);
    std::optional<SharedRow> nearestInStrength;
    const auto aroundInStrength = [&](int64_t reach) {
        if (encounters.size() >= kDuels || ownStrength <= 0 || arenaSize <= 0) {
            return;
        }
        if (!nearestInStrength) {
            // The first place weaker than the player, or the weakest of all.
            const int64_t place = std::min(PlaceOfStrength(rows, candidates, ownStrength), arenaSize - 1);
            const std::vector<SharedRow> there = rows.Ranked(Rows::kLeaderboardEntry, Boards::kPvpRating, place, 1);
            if (there.empty()) {
                return;
            }
            nearestInStrength = there.front();
        }
        aroundOf(Boards::kPvpRating, nearestInStrength->score, nearestInStrength->key, reach);
    };
    aroundInStrength(kAround);
    // With those offered before standing aside, the search reaches farther on both boards while too few others fit.
    for (const int64_t reach : {kAround * 4, kAround * 16}) {
        if (aside.Empty() || encounters.size() >= kDuels) {
            break;
        }
        aroundOf(board, pvp.rating, EntryKey(board, userId), reach);
        aroundInStrength(reach);
    }
    // Those offered before come back before anyone unfit, those of the older sets first.
    std::ranges::stable_sort(setAside, {}, &std::pair<int, Candidate>::first);
    for (auto& [rank, candidate] : setAside) {
        offerOf(std::move(candidate));
    }
    // Fewer fit than an offer holds: the nearest in strength of the others.
    std::ranges::stable_sort(unfit, {}, [&](const Candidate& candidate) {
        return std::abs(static_cast<int64_t>(candidate.strength) - ownStrength);
    });
    for (Candidate& candidate : unfit) {
        offerOf(std::move(candidate));
    }
    if (beatenAside) {
        offerOf(std::move(*beatenAside));
    }
    return chosen;
}

}  // namespace

std::vector<PvpEncounterDto> ServerArena::MakeOffer(SharedRows& rows, const GameConfig& content,
                                                    const std::string& userId, PlayerStateDto& player,
                                                    const std::string& encounterSetId) {
    PvpStateDto* pvp = StandingOf(player);
    if (pvp == nullptr) {
        return {};
    }
    const int season = pvp->season->season;
    Offer offer{.encounterSetId = encounterSetId, .season = season};
    Aside aside;
    if (std::optional<Offer> before = rows.Read<Offer>(Kinds::kOffer, userId); before && before->season == season) {
        if (before->refreshBought) {
            aside = AsideOf(*before);
        }
        // The sets offered before this one stand beside it until a battle begins from one of them.
        if (before->gameRoundId.empty()) {
            offer.earlier.push_back({.encounterSetId = before->encounterSetId, .duels = std::move(before->duels)});
            for (EarlierSet& set : before->earlier) {
                if (offer.earlier.size() >= kKeptEarlierSets) {
                    break;
                }
                offer.earlier.push_back(std::move(set));
            }
        }
    }
    ChosenSet chosen = ChooseDuels(rows, content, userId, player, *pvp, aside);
    offer.duels = std::move(chosen.duels);
    rows.Put(SharedRow{.kind = Kinds::kOffer, .key = userId, .userId = userId, .value = ToJson(offer)});
    pvp->encounterSetId = encounterSetId;
    return std::move(chosen.encounters);
}

bool ServerArena::BuyRefresh(SharedRows& rows, const GameConfig& content, const std::string& userId,
                             PlayerStateDto& player) {
    const PvpStateDto* pvp = Keep(rows, content, userId, player);
    if (pvp == nullptr || SeasonIsEnding(rows.NowMs())) {
        return false;
    }
    std::optional<Offer> offer = rows.Read<Offer>(Kinds::kOffer, userId);
    if (!offer || offer->season != pvp->season->season) {
        // Nothing offered this season yet: the next set is new whatever it holds.
        return !ChooseDuels(rows, content, userId, player, *pvp, {}).encounters.empty();
    }
    const Aside aside = AsideOf(*offer);
    const ChosenSet next = ChooseDuels(rows, content, userId, player, *pvp, aside);
    const bool brings =
        std::ranges::any_of(next.duels, [&](const OfferedDuel& duel) { return aside.RankOf(duel.opponentId) != 2; });
    if (!brings) {
        return false;
    }
    offer->refreshBought = true;
    rows.Put(SharedRow{.kind = Kinds::kOffer, .key = userId, .userId = userId, .value = ToJson(*offer)});
    return true;
}

}  // namespace grix
