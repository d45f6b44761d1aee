#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/channels/GuildChannelEvents.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/GuildBossDtos.h"

namespace grix {

class Archive;
class SharedRows;
struct PlayerStateDto;

/// The guild boss raid as this back end runs it: each guild fights its way through the tiers of the raid's data
/// (`assets/content/guildboss/raid.json`), a set at a time, its boss and five crystals sharing the hit points that
/// every member's battles and bombs take away. A guild's raid is one shared row, made as it is first asked for; a
/// season of the guild-boss boards is fought for its first days, then stands until the next begins, and its end hands
/// each member the reward of the guild's place. What the members do is told on the guild's "guildboss" channel, and
/// what a member gains on its own channel.
namespace ServerGuildBoss {

/// A guild's raid: key the guild, value a `Raid`.
inline constexpr const char* kRaidKind = "guild_boss_raid";
/// The shared rows that mark a player handed a season's end reward, keyed by season and player: one a season, whatever
/// guilds the player was in.
inline constexpr const char* kSeasonRewardKind = "guild_boss_season_reward";
/// The channel, as a member's client names it; told under `ServerBots::GuildChannel`.
inline constexpr const char* kChannel = "guildboss";

/// One crystal of every set, as the raid's data gives it.
struct CrystalConfig {
    /// The name of a `GuildBossEncounterType` other than "Boss".
    std::string type;
    std::string levelId;
    int enemyHp = 0;
    int enemyLevel = 0;
    int power = 0;
    int buffStepCount = 0;
    int buffIncrement = 0;
    std::string buffConfigId;

    void Describe(Archive& archive);
};

/// How the boss of each set grows from the first set of a tier to its last.
struct BossStepConfig {
    int enemyHp = 0;
    int enemyLevel = 0;
    int power = 0;

    void Describe(Archive& archive);
};

struct BossConfig {
    int enemyHp = 0;
    int enemyLevel = 0;
    int power = 0;
    int levelIncreasePerTurnPercent = 0;
    BossStepConfig setStep;

    void Describe(Archive& archive);
};

struct SetConfig {
    std::string bossLevelId;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// A dungeon: its look, how much stronger its encounters are than the data's (percent of hit points, levels added),
/// and its sets.
struct TierConfig {
    std::string visualsId;
    int hpScale = 100;
    int levelBonus = 0;
    std::vector<SetConfig> sets;

    void Describe(Archive& archive);
};

struct BombConfig {
    int minDamage = 0;
    int maxDamage = 0;

    void Describe(Archive& archive);
};

/// The raid's data, read once from the package.
struct RaidConfig {
    /// How many days of each 14-day season the raid is fought; it then stands until the next season.
    int activeDays = 13;
    BossConfig boss;
    std::vector<CrystalConfig> crystals;
    BombConfig bomb;
    std::vector<TierConfig> tiers;
    /// By the last place of each band, bands in ascending order.
    std::vector<GuildBossSeasonRewardDto> seasonRewards;

    void Describe(Archive& archive);
};
const RaidConfig& Config();

/// A season of the raid on the back end's clock: the season of the guild-boss boards, fought from its start for the
/// data's active days.
struct Season {
    int season = 0;
    int64_t startsOnMs = 0;
    int64_t endsOnMs = 0;
    int64_t nextStartsOnMs = 0;
};
Season SeasonAt(int64_t nowMs);
bool IsActive(const Season& season, int64_t nowMs);
/// The season that a guild's state names: the one being fought, or once it has ended the next, which starts later.
GuildSeasonDto SeasonDtoAt(int64_t nowMs);

/// A guild's raid as stored.
struct Raid {
    std::string guildId;
    int season = 0;
    int tier = 0;
    int set = 0;
    /// How often the guild has gone through every tier this season.
    int loop = 0;
    /// The current set's encounters, the boss first.
    std::vector<GuildBossEncounterDto> encounters;
    /// The damage done to the current set, for the season's board.
    int bossDamage = 0;
    int crystalDamage = 0;
    /// The season has ended and its rewards were handed out.
    bool seasonClosed = false;
    std::optional<GuildSeasonResultsDto> lastResults;

    std::string SetId() const;
    void Describe(Archive& archive);
};

/// Where a player's guild-boss record is kept in its state: its bomb cooldown and the rewards that wait for it.
HeroGuildStateDto& HeroGuildState(PlayerStateDto& player);

/// The players' states that the raid may change besides the rows, where the members' rewards go: the event's own
/// player is held by its event, the others are loaded through the rows.
struct Players {
    const std::string* ownUserId = nullptr;
    PlayerStateDto* own = nullptr;

    PlayerStateDto* Of(SharedRows& rows, const std::string& userId) const;
};

/// The guild's raid as of now: made at its first request, a season that ended closed with its members' rewards, and
/// a new season started afresh. Stored when it changed.
Raid Current(SharedRows& rows, const std::string& guildId, const Players& players);
void Store(SharedRows& rows, const Raid& raid);

/// A raid at the start of a set, its encounters whole.
void StartSet(Raid& raid, int tier, int set);
/// What a guild's state shows of the raid at that time.
GuildBossGameModeDto ModeOf(const Raid& raid, int64_t nowMs);
/// What a guild's state shows of its raid, as of now (see `Current`).
GuildBossGameModeDto GameModeOf(SharedRows& rows, const std::string& guildId, const Players& players);

/// One blow at an encounter of the raid's current set.
struct Hit {
    /// Who dealt it; none for a cheat.
    std::optional<SocialPlayerDto> user;
    /// Of the current set.
    int encounterId = 0;
    int damage = 0;
    /// "Battle" or "Bomb".
    std::string damageType = "Battle";
    bool maxTurnsReached = false;
    std::string gameRoundId;
};

/// A member began a battle against the encounter: kept among its fights and told.
void BattleStarted(SharedRows& rows, Raid& raid, const SocialPlayerDto& user, int encounterId,
                   const std::string& gameRoundId);
/// Takes the blow's damage from the encounter, at most what it has left, and tells it; an encounter brought down is
/// told too, and a boss brought down hands every member the set's reward and moves the raid on to the next set.
/// Returns the damage taken. The raid is stored.
int Strike(SharedRows& rows, Raid& raid, const Hit& hit, const Players& players);
/// The encounter set to these hit points, as a developer asks; the same as a blow when they fall.
void SetHp(SharedRows& rows, Raid& raid, int encounterId, int hp, const Players& players);
/// The raid moved to the set, fresh, as a developer asks.
void MoveTo(SharedRows& rows, Raid& raid, int tier, int set, const Players& players);

}  // namespace ServerGuildBoss

}  // namespace grix
