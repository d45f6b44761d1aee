/*
 * Ranks players by score on boards kept as shared rows and works out the rewards their places
 * give. SetScore is the path by which a score enters: it first copies the places of schedules that
 * have come to stand, then writes the entry, updates the best place of the current period and
 * refreshes the standing in the player's state. StandingOf reads all of this back, taking a
 * schedule's place from the kept copies when there are some and from the live board otherwise.
 * Places count from 0 throughout, and the time is the one the shared rows give.
 */
#include "server/ServerLeaderboards.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Json.h"
#include "base/OrderedMap.h"
#include "messages/state/PlayerStateDto.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {

void ServerLeaderboards::Definition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboardId, rewardSchedules, period, bandsStartAtPosition);
}

void ServerLeaderboards::FinalPlaces::Describe(Archive& archive) {
    GRIX_FIELDS(archive, standsOn);
}

void ServerLeaderboards::PeriodRecord::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bestRanks, claimedThrough, endedEarly, endedEarlyOn);
}

namespace {

using namespace ServerLeaderboards;
namespace Kinds = ServerPopulation::Kinds;

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// The reward of the band of places that the best one falls in: the first whose last place it reaches, or, for bands
/// that start at their position, the last that starts at or above it.
std::optional<RewardConfigDto> BandReward(const Definition& definition, const int* best) {
    if (best == nullptr || !definition.period) {
        return std::nullopt;
    }
    const std::vector<PvpPositionRewardConfigDto>& bands = definition.period->rewards;
    if (definition.bandsStartAtPosition) {
        for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
            if (band->position <= *best) {
                return band->reward;
            }
        }
        return std::nullopt;
    }
    for (const PvpPositionRewardConfigDto& band : bands) {
        if (*best <= band.position) {
            return band.reward;
        }
    }
    return std::nullopt;
}

// Empty text counts as 0, meaning no date; other text that does not begin with a number makes
// stoll throw.
int64_t Millis(const std::string& text) {
    return text.empty() ? 0 : std::stoll(text);
}

// The row does not know its own place, so the caller counts it. The name, title and avatar are
// those stored with the entry, not looked up from the player.
PvpLeaderboardPlayerDto RowOf(const SharedRow& row, int64_t position) {
    const auto entry = FromJson<ServerPopulation::LeaderboardEntry>(row.value);
    return PvpLeaderboardPlayerDto{.userId = entry.id,
                                   .displayName = entry.displayName,
                                   .pvpTitleId = entry.titleId,
                                   .rating = static_cast<int>(row.score),
                                   .position = position,
                                   .avatarId = entry.avatar};
}

/// Whether the schedule's final places stand at `nowMs`.
bool Stands(const LeaderboardRewardScheduleDto& schedule, int64_t nowMs) {
    // A schedule without a date, or with 0, never stands, so its places are never copied.
    const int64_t standsOn = Millis(schedule.finalPositionAvailableOn);
    return standsOn > 0 && nowMs >= standsOn;
}

/// Whether the schedule's places have been kept for the moment they stand by now.
bool Kept(SharedRows& rows, const std::string& board, const LeaderboardRewardScheduleDto& schedule) {
    const std::optional<FinalPlaces> kept =
        rows.Read<FinalPlaces>(kFinalPlaces, EntryKey(board, schedule.rewardScheduleId));
    // The kept date is compared as text with the schedule's present one. A board defined anew with
    // another date therefore counts as not kept, and its places are copied again once that date
    // comes.
    return kept && kept->standsOn == schedule.finalPositionAvailableOn;
}

/// Keeps the places of each schedule of the board that have come to stand and are not kept yet, as the board holds
/// them now: before a score changes it, so that nothing that comes after a schedule's end moves its places. Until a
/// score comes, the board is as it stood at the end.
void KeepFinalPlaces(SharedRows& rows, const Definition& definition) {
    const std::string& board = definition.leaderboardId;
    const int64_t nowMs = rows.NowMs();
    for (const LeaderboardRewardScheduleDto& schedule : definition.rewardSchedules) {
        if (!Stands(schedule, nowMs) || Kept(rows, board, schedule)) {
            continue;
        }
        // For a board "b" and a schedule "s" the copies form the group "b/final/s", and the copy
        // for player "u1" has the key "b/final/s/u1". The marker that they are kept has the key
        // "b/s" under a kind of its own.
        const std::string group = FinalGroup(board, schedule.rewardScheduleId);
        // Places kept by other dates of a board defined anew since.
        for (const SharedRow& stale : rows.Group(Kinds::kLeaderboardEntry, group)) {
            rows.Remove(stale.kind, stale.key);
        }
        for (SharedRow entry : rows.Group(Kinds::kLeaderboardEntry, board)) {
            const auto shown = FromJson<ServerPopulation::LeaderboardEntry>(entry.value);
            // The new key is built from the id inside the entry, because the row's own key already
            // carries the board's prefix. PlaceOf builds the same key when it is given the final
            // group as its board. Score and user stay as they were, so the copies rank as the
            // entries did.
            entry.key = EntryKey(group, shown.id);
            entry.group = group;
            rows.Put(std::move(entry));
        }
        // The marker is written after the copies, and it is what makes Kept true: later scores
        // then skip this schedule and leave its copies alone. It is written for an empty board
        // too.
        rows.Put(SharedRow{.kind = kFinalPlaces,
                           .key = EntryKey(board, schedule.rewardScheduleId),
                           .value = ToJson(FinalPlaces{.standsOn = schedule.finalPositionAvailableOn})});
    }
}

}  // namespace

// The result is used in place of a board's id, so the copies are counted and ranked by the same
// calls as a live board.
std::string ServerLeaderboards::FinalGroup(std::string_view board, std::string_view scheduleId) {
    return fmt::format("{}/final/{}", board, scheduleId);
}

std::string ServerLeaderboards::EntryKey(std::string_view board, std::string_view id) {
    return fmt::format("{}/{}", board, id);
}

// A missing scheduler and a duration of 0 or less all come to a day, so the result is always
// positive and PeriodAt can divide by it.
int64_t ServerLeaderboards::PeriodLengthMs(const Definition& definition) {
    const int64_t duration =
        definition.period && definition.period->scheduler ? definition.period->scheduler->duration : 0;
    return duration > 0 ? duration : kDayMs;
}

// Periods count from 0 at the scheduler's start. With a start of 0 and a length of a day, the
// moment 200,000,000 is in period 2, since two days are 172,800,000. A moment before the start
// gives -1, tested apart because the division would round a small negative difference to 0.
int64_t ServerLeaderboards::PeriodAt(const Definition& definition, int64_t nowMs) {
    const int64_t start = definition.period && definition.period->scheduler ? definition.period->scheduler->start : 0;
    return nowMs < start ? -1 : (nowMs - start) / PeriodLengthMs(definition);
}

// The end is the first moment of the next period: with a start of 0 and a length of a day, period
// 2 ends at 259,200,000, which PeriodAt already counts as period 3.
int64_t ServerLeaderboards::PeriodEndMs(const Definition& definition, int64_t period) {
    const int64_t start = definition.period && definition.period->scheduler ? definition.period->scheduler->start : 0;
    return start + (period + 1) * PeriodLengthMs(definition);
}

std::optional<Definition> ServerLeaderboards::DefinitionOf(SharedRows& rows, const std::string& board) {
    return rows.Read<Definition>(kDefinition, board);
}

void ServerLeaderboards::Define(SharedRows& rows, const Definition& definition) {
    rows.Put(SharedRow{.kind = kDefinition, .key = definition.leaderboardId, .value = ToJson(definition)});
}

// The participants are counted even when the id has no entry. An empty rank is what tells such an
// id from one with a score of 0. The rank is the number of entries above its own, so the first
// place is 0; the key goes along with the score to set entries of equal score apart.
ServerLeaderboards::Place ServerLeaderboards::PlaceOf(SharedRows& rows, const std::string& board,
                                                      const std::string& id) {
    Place place{.participants = rows.Count(Kinds::kLeaderboardEntry, board)};
    if (const std::optional<SharedRow> entry = rows.Find(Kinds::kLeaderboardEntry, EntryKey(board, id))) {
        place.rank = rows.CountAbove(Kinds::kLeaderboardEntry, board, entry->score, entry->key);
        place.score = entry->score;
    }
    return place;
}

void ServerLeaderboards::SetScore(SharedRows& rows, const std::string& board, const std::string& userId,
                                  PlayerStateDto& player, int64_t score) {
    // The player must have its hero state here; it is read without a check, and KeepStanding
    // relies on it as well.
    const HeroPlayerStateDto& hero = *player.hero;
    const std::optional<Definition> definition = DefinitionOf(rows, board);
    if (definition) {
        // This has to come before the entry is written, or the new score would get into the final
        // places of a schedule that has already ended.
        KeepFinalPlaces(rows, *definition);
    }
    rows.Put(SharedRow{.kind = Kinds::kLeaderboardEntry,
                       .key = EntryKey(board, userId),
                       .group = board,
                       .userId = userId,
                       .score = score,
                       .value = ToJson(ServerPopulation::LeaderboardEntry{
                           .id = userId, .displayName = hero.name, .avatar = hero.avatar})});
    // A board without a definition only ranks: the entry is written, but no period is recorded and
    // the player's state is left as it was.
    if (!definition) {
        return;
    }
    if (definition->period) {
        // The best place held in the period of now, which its result rewards.
        const int64_t period = PeriodAt(*definition, rows.NowMs());
        // Read after the entry was written, so that the place is the one this score has earned.
        const Place place = PlaceOf(rows, board, userId);
        const std::string key = EntryKey(board, userId);
        PeriodRecord record = rows.Read<PeriodRecord>(kPeriodRecord, key).value_or(PeriodRecord{});
        // A period already claimed takes no more places, nor does the time before the first one.
        if (period >= 0 && period > record.claimedThrough && place.rank) {
            const std::string day = fmt::format("{}", period);
            int* best = record.bestRanks.Find(day);
            // A smaller number is a better place: with 7 recorded, a score that brings the player
            // to 4 records 4, and a later drop to 9 leaves it at 4. The record changes only when
            // this player's own score is set, not when others move it up or down.
            if (best == nullptr || *place.rank < *best) {
                record.bestRanks[day] = static_cast<int>(*place.rank);
            }
            rows.Put(SharedRow{.kind = kPeriodRecord, .key = key, .userId = userId, .value = ToJson(record)});
        }
    }
    // Comes last because the standing is built from the rows written above, the period record
    // among them.
    KeepStanding(rows, board, userId, player);
}

void ServerLeaderboards::KeepStanding(SharedRows& rows, const std::string& board, const std::string& userId,
                                      PlayerStateDto& player) {
    // The standing is built in full before the state is touched, and then replaces the board's
    // earlier one or is added, so that the state holds one standing for this board.
    LeaderboardPlayerStateDto standing = StandingOf(rows, board, userId);
    std::optional<LeaderboardsPlayerStateDto>& boards = player.hero->leaderboards;
    if (!boards) {
        boards.emplace();
    }
    const auto found = std::ranges::find(boards->leaderboards, board, &LeaderboardPlayerStateDto::leaderboardId);
    if (found != boards->leaderboards.end()) {
        *found = std::move(standing);
    } else {
        boards->leaderboards.push_back(std::move(standing));
    }
}

std::vector<PvpLeaderboardPlayerDto> ServerLeaderboards::Top(SharedRows& rows, const std::string& board, int top) {
    std::vector<PvpLeaderboardPlayerDto> players;
    // Counts the rows as they come, from 0, which holds because the ranking is read from its
    // beginning.
    int64_t position = 0;
    for (const SharedRow& row : rows.Ranked(Kinds::kLeaderboardEntry, board, 0, top)) {
        players.push_back(RowOf(row, position++));
    }
    return players;
}

PvpLeaderboardDto ServerLeaderboards::Page(SharedRows& rows, const std::string& board, const std::string& userId,
                                           int top, int around) {
    const Place place = PlaceOf(rows, board, userId);
    PvpLeaderboardDto page{
        .myRank = place.rank, .myPoints = static_cast<int>(place.score), .numParticipants = place.participants};
    page.topPlayersLocalGroup = Top(rows, board, top);
    page.topPlayersTopGroup = page.topPlayersLocalGroup;
    // Only a player below the top rows gets the local ones; with a `top` of 10 that starts at rank
    // 10, the eleventh place. The player's row is in the top rows otherwise.
    if (place.rank && *place.rank >= top) {
        const std::optional<SharedRow> own = rows.Find(Kinds::kLeaderboardEntry, EntryKey(board, userId));
        // Half above the player, down to the top rows, and the rest below.
        const int64_t before = std::min<int64_t>(around / 2, *place.rank - top);
        int64_t position = *place.rank - before;
        for (const SharedRow& row :
             rows.Around(Kinds::kLeaderboardEntry, board, own->score, own->key, before, around - before - 1)) {
            page.local.push_back(RowOf(row, position++));
        }
    }
    return page;
}

const LeaderboardRewardConfigDto* ServerLeaderboards::RewardFor(const std::vector<LeaderboardRewardConfigDto>& rewards,
                                                                int64_t rank, int64_t participants) {
    // StandingOf passes -1 for a player without a place, who must not match a reward.
    if (rank < 0) {
        return nullptr;
    }
    // The share is rounded up: rank 4 of 200 is the fifth place, 2.5 percent, and counts as 3, so
    // a reward for the top 2 percent is missed and one for the top 3 is reached. The test for
    // participants keeps the division from a zero.
    const int64_t percent =
        participants > 0 ? static_cast<int64_t>(std::ceil(100.0 * static_cast<double>(rank + 1) / participants)) : 0;
    // The first match wins, even if a later reward would fit more closely, so the order of the
    // list decides. Either of the two limits is enough when a reward has both.
    for (const LeaderboardRewardConfigDto& reward : rewards) {
        if ((reward.positionPercentage && *reward.positionPercentage >= percent) ||
            (reward.positionAbsolute && *reward.positionAbsolute >= rank)) {
            return &reward;
        }
    }
    return nullptr;
}

std::vector<PeriodResultDto> ServerLeaderboards::PeriodResults(SharedRows& rows, const Definition& definition,
                                                               const std::string& userId) {
    std::vector<PeriodResultDto> results;
    if (!definition.period) {
        return results;
    }
    const std::string key = EntryKey(definition.leaderboardId, userId);
    const PeriodRecord record = rows.Read<PeriodRecord>(kPeriodRecord, key).value_or(PeriodRecord{});
    const int64_t now = PeriodAt(definition, rows.NowMs());
    std::vector<int64_t> periods;
    for (const auto& [day, best] : record.bestRanks) {
        // The periods are kept as text but sorted as numbers, since as text "10" would come before
        // "9".
        periods.push_back(std::stoll(day));
    }
    // The period of now is the last result, open until it ends, whether or not the player has a place in it yet.
    if (now >= 0 && std::ranges::find(periods, now) == periods.end()) {
        periods.push_back(now);
    }
    std::ranges::sort(periods);
    for (const int64_t period : periods) {
        // Drops what was claimed, the current period too if the claim reaches that far, and any
        // period later than now, which a board defined anew with another start can leave in the
        // record.
        if (period <= record.claimedThrough || period > now) {
            continue;
        }
        const int* best = record.bestRanks.Find(fmt::format("{}", period));
        // The current period may have been added without a recorded place; it then shows -1 and
        // gets no reward.
        PeriodResultDto result{.season = static_cast<int>(period), .highestPosition = best != nullptr ? *best : -1};
        result.reward = BandReward(definition, best);
        const bool endedEarly = record.endedEarly == period;
        // The recorded moment replaces the computed end only for the one period that was ended
        // early; the others keep the scheduler's end.
        result.endTime = fmt::format("{}", endedEarly ? record.endedEarlyOn : PeriodEndMs(definition, period));
        results.push_back(std::move(result));
    }
    return results;
}

LeaderboardPlayerStateDto ServerLeaderboards::StandingOf(SharedRows& rows, const std::string& board,
                                                         const std::string& userId) {
    LeaderboardPlayerStateDto standing{.leaderboardId = board};
    const std::optional<Definition> definition = DefinitionOf(rows, board);
    if (!definition) {
        return standing;
    }
    const Place live = PlaceOf(rows, board, userId);
    const int64_t nowMs = rows.NowMs();
    // Each schedule is taken by value, because the loop fills in the player's own figures and the
    // definition is read again below.
    for (LeaderboardRewardScheduleDto schedule : definition->rewardSchedules) {
        // A schedule whose places stand holds the place of its end: kept once a score came after it, else the board's
        // own, which no score has moved since.
        const Place place = Stands(schedule, nowMs) && Kept(rows, board, schedule)
                                ? PlaceOf(rows, FinalGroup(board, schedule.rewardScheduleId), userId)
                                : live;
        // A player without an entry shows -1 for both rank and score, which keeps it apart from a
        // real score of 0. One who joined the board after the places were kept is such a player
        // for that schedule.
        schedule.rank = place.rank.value_or(-1);
        schedule.score = place.rank ? place.score : -1;
        schedule.numParticipants = place.participants;
        schedule.lastUpdatedOn = fmt::format("{}", nowMs);
        schedule.finalPositionFixed = nowMs >= Millis(schedule.finalPositionAvailableOn);
        // The nested keys give board "/" schedule "/" player, so each schedule is claimed apart
        // from the others.
        schedule.claimed = rows.Find(kClaim, EntryKey(EntryKey(board, schedule.rewardScheduleId), userId)).has_value();
        // Whatever reward the definition carried is cleared first, so that one shows only when the
        // place is final, not yet claimed and reached by one of the rewards.
        schedule.reward.reset();
        if (schedule.finalPositionFixed && !schedule.claimed) {
            if (const LeaderboardRewardConfigDto* reward =
                    RewardFor(schedule.rewards, schedule.rank, schedule.numParticipants)) {
                schedule.reward = reward->reward;
            }
        }
        standing.rewardSchedules.push_back(std::move(schedule));
    }
    if (definition->period) {
        standing.period = *definition->period;
        // The definition's period is copied first and its results then replaced with this
        // player's, as the definition is shared by all players of the board.
        standing.period->results = PeriodResults(rows, *definition, userId);
    }
    return standing;
}

}  // namespace grix
