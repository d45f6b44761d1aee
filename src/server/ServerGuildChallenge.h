#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/channels/UserChannelEvents.h"
#include "messages/state/GuildChallengeDto.h"

namespace grix {

class Archive;
class GameConfig;
class LiveEventCatalogue;
struct GameConfigDto;
struct GuildChallengeConfigDto;
class SharedRows;
struct LiveEventConfigEntryDto;
struct LiveEventPlayerStateDto;
struct PlayerStateDto;

/// The guild challenges of the back end: two guilds' members defend three line-ups each and attack the other guild's,
/// in a preparation, a battle phase and an end on the back end's one clock. A challenge is a shared row that both
/// guilds' members read; each member is shown it as its own team against the other, the other's line-ups hidden until
/// the preparation is over.
namespace ServerGuildChallenge {

namespace Kinds {
/// A challenge, keyed by its id.
inline constexpr const char* kChallenge = "guild_challenge";
/// Which challenge a guild fights in a run: keyed by the run and the guild, grouped by the guild.
inline constexpr const char* kGuildEntry = "guild_challenge_guild";
/// A member's claims in a challenge: keyed by the challenge and the member.
inline constexpr const char* kMember = "guild_challenge_member";
/// A member's challenge chest: the points its guild's challenges earned for it, keyed by the member.
inline constexpr const char* kChest = "guild_challenge_chest";
}  // namespace Kinds

/// The live-event type of a challenge's run.
inline constexpr const char* kLiveEventType = "GuildChallenge";
inline constexpr const char* kConfigId = "eventconfig_guild_challenge";
inline constexpr int kLineups = 3;
inline constexpr int kUnitsPerLineup = 4;

/// One challenge as the back end keeps it: both teams whole, with every line-up.
struct Challenge {
    std::string challengeId;
    std::string liveEventId;
    int64_t preparationEndsMs = 0;
    int64_t startDuelEndsMs = 0;
    int64_t endsMs = 0;
    /// "team1" first.
    std::vector<GuildChallengeTeamDto> teams;
    std::vector<GuildChallengeWipeDto> wipes;
    /// Duels won by each team.
    std::vector<int> duelsWon;
    /// The most damage dealt to each encounter so far, by "team/bout/encounter".
    std::vector<std::string> bestDamageKeys;
    std::vector<int> bestDamage;
    std::string winner;
    bool ended = false;
    bool battlePhaseTold = false;
    bool useLowestDefensiveTier = false;
    /// The top of a member's own fortification, which each member starts at and a wipe of the other guild raises its
    /// members towards.
    int offensiveTop = 0;
    /// When the guilds were paired, for a pairing made after the preparation (0 otherwise): the bots' attempts are
    /// spread over the duels from then on, since none can fall before the pairing.
    int64_t matchedAfterPreparationMs = 0;

    void Describe(Archive& archive);
};

/// "team1" or "team2".
std::string TeamString(size_t team);
/// The channel that both guilds hear of a challenge's duels on.
std::string ChallengeChannel(const std::string& challengeId);
/// The channel that a guild's own members hear of their line-ups on; polled as a guild channel.
std::string TeamChannel(const std::string& guildId);

/// The two guilds' challenge in that run, from now to the ends given: line-ups from each opted-in member's own
/// creatures, replacing whatever either guild had in that run. Gives the challenge's id.
std::string Pair(SharedRows& rows, const GameConfig& content, const std::string& liveEventId,
                 const std::string& firstGuildId, const std::string& secondGuildId, int64_t preparationEndsMs,
                 int64_t startDuelEndsMs, int64_t endsMs, bool useLowestDefensiveTier);

/// The challenge of the guild in the run, matched at its first sight with another guild: one with real players
/// first, else the bot guild nearest in strength. None when no other guild can be matched.
std::optional<Challenge> Ensure(SharedRows& rows, const GameConfig& content, const LiveEventPlayerStateDto& liveEvent,
                                const std::string& guildId);

/// The member's runs of a challenge, from their start until a day after their end, each carrying its message as the
/// device reads it from a run: matched at its first sight and settled to now, an ended one with the member's reward
/// of its end by `config`, the game config that the back end hands out.
void KeepInRuns(SharedRows& rows, const GameConfig& content, const GameConfigDto* config, const std::string& guildId,
                const std::string& userId, PlayerStateDto& player);

/// The message that a member of the guild is shown, `player` its state; without the content's challenge rewards, an
/// ended challenge's reward is the one the member was shown before. Each member's `numAttempts` is the attempts that
/// its start cooldown holds at the moment, of which the device counts each team's attempts left.
GuildChallengeDto MessageFor(SharedRows& rows, const GuildChallengeConfigDto* config, const Challenge& challenge,
                             const std::string& guildId, const std::string& userId, const PlayerStateDto& player);

/// A developer's run of the challenge, for the dates it was started with, handed to the player and to every other
/// real member of its guild, who are told of it on their own channels: the guild's challenge in it is matched at its
/// first sight after its start. It takes the place of the runs of the challenge under way that they hold, which the
/// device would show first, as the earliest; a run that has ended keeps its result to claim.
void HandOutDevelopersRun(SharedRows& rows, const LiveEventConfigEntryDto& entry, const LiveEventPlayerStateDto& run,
                          const std::string& userId, PlayerStateDto& player);

/// A player who joins a guild takes the runs of the challenge under way that the guild's other real members hold and
/// it does not, a developer's run or a tournament's, in place of its own runs under way, as the members took them:
/// its device would show the earliest run, a run that its guild does not fight in. Whether any was handed.
bool HandOutGuildsRuns(SharedRows& rows, const LiveEventCatalogue& catalogue, const std::string& guildId,
                       const std::string& userId, PlayerStateDto& newcomer);

/// Every run that the player holds, to be fetched afresh: a device adds a fetched run beside those it holds and keeps
/// their records as they were, so the runs given way would stay under way on it, the earliest of them shown in place
/// of the new one, until its next full state.
NewLiveEventAvailableChannelEventDto EveryRunHeld(const PlayerStateDto& player);

/// A developer's challenge between two guilds, from the admin service's request: a run of the challenge's config
/// handed to every real member of both guilds, preparing for one phase and fighting for the others. Refuses, with
/// its reason, guilds that do not exist.
std::optional<std::string> AddTournament(SharedRows& rows, const GameConfig& content,
                                         const LiveEventCatalogue& catalogue, const std::string& tournamentId,
                                         const std::vector<std::string>& guildIds, int64_t startsOnMs, int64_t phaseMs,
                                         int numPlayPhases, bool useLowestDefensiveTier);

}  // namespace ServerGuildChallenge

}  // namespace grix
