#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/state/LeaderboardDtos.h"

namespace grix {

class Archive;
class SharedRows;
struct PlayerStateDto;

/// The back end's leaderboards: places ranked by score among every player of the back end, bots and real players,
/// kept as shared rows ("leaderboard_entry", see `ServerPopulation::Kinds`), and what a board gives: the reward
/// schedules of its final standings and the results of its periods, which each player claims once.
namespace ServerLeaderboards {

/// What a board gives, kind "leaderboard" keyed by its id: the feature that opens a board (a live event with a
/// ranking) defines it with `Define`. A board without one ranks and gives nothing.
struct Definition {
    std::string leaderboardId;
    /// Each schedule's id, whether it is the main one, when it ends (`endsOn`) and when its final places stand
    /// (`finalPositionAvailableOn`), both in milliseconds since 1970 UTC as text, and its rewards by place.
    std::vector<LeaderboardRewardScheduleDto> rewardSchedules;
    /// Periods of the board's scheduler (its `duration` in milliseconds, a day when none), each of whose results
    /// gives the reward of the best place that the player held in it.
    std::optional<PeriodStateDto> period;
    /// The period's bands start at their `position`, as the device reads them, rather than end there.
    bool bandsStartAtPosition = false;

    void Describe(Archive& archive);
};

/// The shared-row kinds of the boards beside their entries.
/// A board's `Definition`: key the board.
inline constexpr const char* kDefinition = "leaderboard";
/// A player's claim of a schedule's reward: key board "/" schedule "/" player, user the player.
inline constexpr const char* kClaim = "leaderboard_claim";
/// A player's best place in each period of a board and what it has claimed: key board "/" player, user the player;
/// value a `PeriodRecord`.
inline constexpr const char* kPeriodRecord = "leaderboard_period";

/// The places of a schedule as they stood when they came to stand, which a score that comes later (a battle begun
/// before the schedule's end and ended after it, or one of a later schedule of the board: a festival's next phase)
/// moves no more: key board "/" schedule, no user, value a `FinalPlaces`. The places themselves are copies of the
/// board's entries in the group `FinalGroup`, each about its player as the entry is, so that a name change shows on
/// them too and a player who leaves takes them along.
inline constexpr const char* kFinalPlaces = "leaderboard_final";

struct FinalPlaces {
    /// The moment the schedule's places stand by which they were kept: a board defined anew with other dates keeps
    /// them anew.
    std::string standsOn;

    void Describe(Archive& archive);
};

/// The group of a schedule's kept places.
std::string FinalGroup(std::string_view board, std::string_view scheduleId);

struct PeriodRecord {
    /// The best place (from 0) in each period, by the period's number as text.
    OrderedMap<std::string, int> bestRanks;
    /// The periods up to this one have been claimed.
    int64_t claimedThrough = -1;
    /// A period that a developer's cheat ended early, and when.
    int64_t endedEarly = -1;
    int64_t endedEarlyOn = 0;

    void Describe(Archive& archive);
};

std::string EntryKey(std::string_view board, std::string_view id);
std::optional<Definition> DefinitionOf(SharedRows& rows, const std::string& board);
/// A board's periods: how long each is, which one the moment falls in (-1 before the first) and when one ends.
int64_t PeriodLengthMs(const Definition& definition);
int64_t PeriodAt(const Definition& definition, int64_t nowMs);
int64_t PeriodEndMs(const Definition& definition, int64_t period);
/// The player's results of the board's periods not yet claimed, oldest first: those that ended, then the one of now
/// while it runs.
std::vector<PeriodResultDto> PeriodResults(SharedRows& rows, const Definition& definition, const std::string& userId);
/// The board's standing of now, kept in the player's state, which the client's full state reads.
void KeepStanding(SharedRows& rows, const std::string& board, const std::string& userId, PlayerStateDto& player);

/// Where a player or a guild stands on a board.
struct Place {
    /// From 0; none when it has no entry.
    std::optional<int64_t> rank;
    int64_t score = 0;
    int64_t participants = 0;
};

void Define(SharedRows& rows, const Definition& definition);

/// Sets the player's score on the board, its entry showing the player as it now is, and keeps the board's standing in
/// the player's state, with the best place of the period of now. The places of each schedule that have come to stand
/// are kept first, as the board held them until this score (`kFinalPlaces`).
void SetScore(SharedRows& rows, const std::string& board, const std::string& userId, PlayerStateDto& player,
              int64_t score);

Place PlaceOf(SharedRows& rows, const std::string& board, const std::string& id);

/// A page of the board for the player: its place, the top `top` rows and, when it stands below them, the `around`
/// rows around it.
PvpLeaderboardDto Page(SharedRows& rows, const std::string& board, const std::string& userId, int top, int around);
/// The top `top` rows of the board, with their places from 0.
std::vector<PvpLeaderboardPlayerDto> Top(SharedRows& rows, const std::string& board, int top);

/// The player's standing on the board and what its schedules and periods give, as of the back end's time: what
/// "GET_LEADERBOARD_STATE" answers and the player's state keeps. A schedule whose places stand gives the player's
/// final place, as the board stood at the schedule's end, and the reward of that place.
LeaderboardPlayerStateDto StandingOf(SharedRows& rows, const std::string& board, const std::string& userId);

/// The reward of the place among that many, by the first of the rewards (in their order) whose absolute place or top
/// percent the place reaches; none when none does.
const LeaderboardRewardConfigDto* RewardFor(const std::vector<LeaderboardRewardConfigDto>& rewards, int64_t rank,
                                            int64_t participants);

}  // namespace ServerLeaderboards

}  // namespace grix
