#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grix {

class Archive;
class GameConfig;
class ServerDatabase;
class SharedRows;
struct PlayerStateDto;

/// The back end's own people: bot players and their guilds, made once from a fixed seed at the first start, so that a
/// player on one machine meets others. The same seed makes the same people, with the same names, levels, creatures,
/// guilds, bulletins, chat and past placements, in every run, sample and test.
///
/// A bot is a user without a secret (it can never log in), marked `is_bot`, with a whole player state that the
/// features read and change as any other player's, through `SharedRows::Player`. What the population adds beside the
/// player states lies in `shared_rows`, under the kinds below.
namespace ServerPopulation {

/// A small generator whose numbers are the same on every machine and with every standard library: what the
/// population is and does follows from its seeds alone.
class Draw {
public:
    explicit Draw(uint64_t seed) : state(seed) {}

    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    /// From 0 to below `count`; 0 for no count.
    int Below(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(count)); }
    /// From `low` to `high`, both included.
    int Between(int low, int high) { return high <= low ? low : low + Below(high - low + 1); }
    /// From 0 to below 1.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(int percent) { return Below(100) < percent; }
    /// One of them; the list must not be empty.
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(Below(static_cast<int>(from.size())))];
    }

private:
    uint64_t state;
};

/// What a bot is beside its player state, kind `kBot`, keyed by its user id: what it does on the clock follows from
/// its seed and its activity.
struct BotProfile {
    uint64_t seed = 0;
    std::string countryCode;
    /// How busy it is, from 1 (seldom seen) to 100 (always there).
    int activity = 0;
    /// The last moment up to which its actions on the clock have been applied, in the back end's milliseconds.
    int64_t actedUntilMs = 0;

    void Describe(Archive& archive);
};

/// The shared-row kinds of the population and of the features that keep other players' records, with what their
/// fields hold. Every feature that lists people or guilds reads these, and keeps them up to date when it changes them.
namespace Kinds {
/// A bot's `BotProfile`; key and user: the bot.
inline constexpr const char* kBot = "bot";
/// A guild: key the guild id, no group, no user; value a `GuildStateDto` without its members, which are
/// `kGuildMember` rows; score its activity in percent.
inline constexpr const char* kGuild = "guild";
/// A guild's member: key and user the member (one guild at a time), group the guild id, score when it joined; value
/// a `GuildMemberDto`.
inline constexpr const char* kGuildMember = "guild_member";
/// A line of a guild's chat: key the guild id, "/" and its number of 10 digits; group the guild id; user the one who
/// wrote it (none for the guild's own notices); score its number; value a `ChannelEventDto` as the channel pushes it.
inline constexpr const char* kChatLine = "chat_line";
/// A place on a leaderboard: key the board, "/" and the player's or guild's id; group the board; user the player
/// (none for a guild); score what the board ranks by; value a `LeaderboardEntry`.
inline constexpr const char* kLeaderboardEntry = "leaderboard_entry";
/// A player's own referral code: key the code, user its owner.
inline constexpr const char* kReferralCode = "referral_code";
/// A referral link: key the referred player, user the referred player, other user the one who referred it; value a
/// `ReferralPlayerInfoDto` of when.
inline constexpr const char* kReferral = "referral";
}  // namespace Kinds

/// The boards that the population fills, as `kLeaderboardEntry` groups.
namespace Boards {
/// Arena rating; score the rating.
inline constexpr const char* kPvpRating = "pvp_rating";
/// Trophy points gathered over arena seasons; score the points.
inline constexpr const char* kPvpTrophies = "pvp_trophies";
/// A guild-boss season's guilds, "guild_season/" and the season's number; score the progress (tier, set, damage).
inline constexpr const char* kGuildSeasonPrefix = "guild_season/";
std::string GuildSeason(int season);
}  // namespace Boards

/// A guild-boss season of the back end's clock: seasons of 14 days one after the other from Monday 1 January 2024,
/// 00:00 UTC, numbered from 0.
struct GuildSeason {
    int season = 0;
    int64_t startsOnMs = 0;
    int64_t endsOnMs = 0;
};
GuildSeason GuildSeasonAt(int64_t nowMs);

/// How a leaderboard entry shows its player or guild; filled from the player's state or the guild's record when the
/// entry is written, so that a page of 50 needs no other read.
struct LeaderboardEntry {
    std::string id;
    std::string displayName;
    std::string avatar;
    std::string titleId;
    std::vector<std::string> trophies;
    // A guild's.
    std::string guildTag;
    std::string guildIcon;
    std::string country;
    int tierReached = 0;
    int setReached = 0;
    int bossDamageDealtOnLastSet = 0;
    int crystalDamageDealtOnLastSet = 0;
    int numSetsOnTierReached = 0;
    std::string tierReachedVisualsId;
    int loopIndex = 0;

    void Describe(Archive& archive);
};

/// The authored material that the population is made from: the sample content's name list and its bot lines.
struct Material {
    std::vector<std::string> names;
    std::vector<std::string> guildNames;
    std::vector<std::string> guildTags;
    std::vector<std::string> countries;
    std::vector<std::string> bulletins;
    std::vector<std::string> chatLines;
    std::vector<std::string> greetings;
    std::vector<std::string> guildDescriptions;

    /// From the package's files: the name list and the English terms of the bot lines. Empty lists where the package
    /// lacks them; a population made from those has numbered names and no lines.
    static Material FromPackage();
};

struct Settings {
    uint64_t seed = 0x6772697870656f70ULL;
    /// Bots made at the first start.
    int bots = 500;
    /// Guilds made at the first start; the bots fill them.
    int guilds = 20;
};

/// The default number of bots of a back end, and the number of a load test's.
inline constexpr int kDefaultBots = 500;
inline constexpr int kLoadBots = 100000;

/// Makes the population when the database has none yet, at `nowMs` on the back end's clock: bots, guilds, their
/// bulletins and chat, the boards and last season's placements. Needs the content, whose units, levels, equipment and
/// campaign the bots are made of; without it nothing is made. Returns the number of bots made. In one transaction.
int SeedIfEmpty(ServerDatabase& database, const GameConfig* content, const Material& material, const Settings& settings,
                int64_t nowMs);

/// The population's guilds on the board of the guild-boss season of now, each as far as its members' strength and the
/// share of the raid's days gone by take it, at a pace of each guild's own for the season: their boss damage on the
/// back end's clock. A guild only ever climbs, and only while the raid's season is fought; one with a real player
/// among its members, or with a raid of its own, is left to what its members do. A season that has ended is never
/// rewritten: a guild that has no row of it yet gets its final standing.
void ProgressGuildSeason(SharedRows& rows);

/// The referral code that a seed gives: eight characters, three letters, two digits and three letters.
std::string ReferralCodeOf(uint64_t seed);

}  // namespace ServerPopulation

}  // namespace grix
