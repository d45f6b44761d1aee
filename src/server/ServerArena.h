#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/state/PvpStateDto.h"

namespace grix {

class Archive;
class GameConfig;
class SharedRows;
struct PlayerStateDto;

/// The asynchronous arena of the back end: seasons on its one clock, leagues of bots and real players ranked by
/// rating, each player's standing in its league, the daily results and the defences that others fight. What a player
/// sees of it is kept in its state's `progress.gameModes.pvp`, which the client's full state reads.
namespace ServerArena {

/// Arena seasons of 14 days one after the other from Monday 1 January 2024, 00:00 UTC, numbered from 1; each ends an
/// hour before the next starts, and the pause between is the season's ending.
struct Season {
    int season = 0;
    int64_t startsOnMs = 0;
    int64_t endsOnMs = 0;
    int64_t nextStartsOnMs = 0;
};
Season SeasonAt(int64_t nowMs);
Season SeasonNumbered(int season);

/// The rating that a player enters the arena with.
inline constexpr int kStartRating = 400;

/// The shared-row kinds of the arena.
namespace Kinds {
/// A real player's defence in a league: key the player, group the league's board, user the player.
inline constexpr const char* kDefender = "pvp_defender";
/// The duels on offer to a player: key and user the player; value an `Offer`.
inline constexpr const char* kOffer = "pvp_offer";
/// The opponent whom the player beat in its last duel, offered again only when no other is left: key and user the
/// player, other user the opponent.
inline constexpr const char* kBeaten = "pvp_beaten";
/// The bots of a season's leagues have been placed: key the season's number.
inline constexpr const char* kSeasonSeeded = "pvp_season";
}  // namespace Kinds

/// The league board of a season: "pvp_league/" season "/" league; score the rating.
std::string LeagueBoard(int season, int league);
/// The league of the season on whose board the player or bot stands; none while it stands on none.
std::optional<int> LeagueOf(SharedRows& rows, int season, const std::string& userId);
/// The board of the season's highest league, the legend league, whose top the arena's leaderboard shows above every
/// league; empty for a package without an arena.
std::string TopLeagueBoard(const GameConfig& content, int season);
/// The board whose periods are the arena's days; its results reward the best place held in the league that day.
inline constexpr const char* kDailyBoard = "pvp_daily";

/// One duel on offer: whose defence, and what a win and a loss move.
struct OfferedDuel {
    std::string opponentId;
    int opponentRating = 0;
    int ratingGain = 0;
    int ratingLoss = 0;
    int reducedRatingLoss = 0;
    /// The opponent's health as the duel's device counts it from the defence offered; 0 in a set offered before the
    /// back end kept it.
    int hp = 0;

    void Describe(Archive& archive);
};

/// A set of duels that was offered before the newest, and stands until a battle begins from one of them.
struct EarlierSet {
    std::string encounterSetId;
    std::vector<OfferedDuel> duels;

    void Describe(Archive& archive);
};

/// The duels on offer to a player as one set, and the battle begun from it; a set serves one battle. The sets offered
/// just before it in the season stand beside it until that battle begins (`kKeptEarlierSets` of them), so that a
/// device whose answer crossed a newer request still starts the duels that it shows.
struct Offer {
    std::string encounterSetId;
    int season = 0;
    std::vector<OfferedDuel> duels;
    std::string gameRoundId;
    int startedIndex = -1;
    std::vector<EarlierSet> earlier;
    /// A refresh of the set was bought: the next set leaves out the opponents of this one and of those beside it.
    bool refreshBought = false;

    /// Makes the set of that id the one on offer, the newest or one that still stands beside it; false for none.
    bool Choose(const std::string& setId);

    void Describe(Archive& archive);
};
inline constexpr size_t kKeptEarlierSets = 3;

/// What a win gains and a loss costs against an opponent of that rating, by the expected result of the two ratings.
OfferedDuel RatingChanges(int rating, int opponentRating);

/// Brings the player's arena standing up to the back end's time and writes it into the state: its first season, a
/// season that has ended closed with its result and its league move, its place in its league, the day's best place
/// and the daily results. Does nothing for a package without an arena. Returns the player's arena state.
PvpStateDto* Keep(SharedRows& rows, const GameConfig& content, const std::string& userId, PlayerStateDto& player);

/// The arena state of a player's stored standing; null when it has none.
PvpStateDto* StandingOf(PlayerStateDto& player);

/// The player's rating, score or league changed: its board rows, the day's best place and the state follow.
void Rerank(SharedRows& rows, const GameConfig& content, const std::string& userId, PlayerStateDto& player);

/// Whether the season of now is in its ending, when no duel is fought.
bool SeasonIsEnding(int64_t nowMs);

/// Another player's defence as a duel shows it: its line-up of the arena (or of the campaign) with those units, its
/// spells, equipment, rating, title and its place on the board. None unless the line-up holds exactly four owned
/// units.
std::optional<PvpOpponentDto> Defence(SharedRows& rows, const std::string& userId, const PlayerStateDto& player,
                                      const std::string& board);

/// How strong a defence fights: the team power of its units with its hero's level and equipment, as a duel's card
/// shows it.
int Strength(const GameConfig& content, const PvpOpponentDto& defence);

/// The health of a defence's hero as the device that fights it counts it.
int Health(const GameConfig& content, const PvpOpponentDto& defence);

/// A duel is offered only against a defence at most half as strong again as the player's own, and at least two
/// thirds as strong: far beyond that neither side can end the duel, which the arena gives no turn limit.
inline constexpr int kFairStrengthFactor = 3;
inline constexpr int kFairStrengthDivisor = 2;
/// Whether a defence of `opponentStrength` makes a fair duel for a player of `ownStrength`; any does for a player
/// without a defence of its own to judge by.
bool IsFairMatch(int ownStrength, int opponentStrength);

/// The duels on offer to the player now, two in all, each with exactly four units and as strong as the player's own
/// defence within a fair match: the nearest other real player of its league, then whoever stands nearest above and
/// below it on its league board, and when its league has too few that fit, the bots of the arena's rating board
/// nearest the player's strength; when even they are too few, the nearest in strength of the others. Kept as the
/// player's `Offer`. After a bought refresh, the opponents of the sets offered before stand aside, and the search
/// reaches farther on the boards for others, so that the new set brings someone new while the arena holds anyone;
/// those set aside come back only when too few others fit, those of the older sets first.
std::vector<PvpEncounterDto> MakeOffer(SharedRows& rows, const GameConfig& content, const std::string& userId,
                                       PlayerStateDto& player, const std::string& encounterSetId);

/// A refresh of the duels on offer, bought now: true when the next set would bring at least one opponent who is not in
/// the set on offer, and the offer is marked so that it does; false, with nothing changed, when the arena holds no one
/// else to offer (or the season is ending), and the refresh is not to be charged.
bool BuyRefresh(SharedRows& rows, const GameConfig& content, const std::string& userId, PlayerStateDto& player);

/// The period results of the arena's days not yet claimed, oldest first, with the league they were held in.
std::vector<PeriodResultDto> DailyResults(SharedRows& rows, const std::string& userId, int leagueIndex);
PeriodStateDto DailyPeriods(SharedRows& rows, const std::string& userId, int leagueIndex);

}  // namespace ServerArena

}  // namespace grix
