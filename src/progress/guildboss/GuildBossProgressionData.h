#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "base/TimeSpan.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/units/UnitModifierConfig.h"
#include "messages/state/GuildBossDtos.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/guild/GuildMember.h"
#include "progress/guildboss/GuildBossCrystalState.h"

namespace grix {

struct Reward;
struct SchedulerConfig;

/// The player's own part of the guild boss, saved with the guild record: the bomb uses of the current slot and the
/// rewards that the server reported unclaimed.
struct GuildBossPlayerProgressionData {
    /// Null whenever it would hold only defaults.
    std::optional<CooldownState> bombCooldown;
    std::optional<GuildRewardDto> unclaimedBossReward;
    std::optional<GuildSeasonEndRewardDto> unclaimedSeasonEndReward;

    void Describe(Archive& archive);
    /// The three saved members; the numbering of bombs goes on.
    void Reset();

    CooldownState& GetOrAddBombCooldown();
    void ResetBombAttempts(const SchedulerConfig* scheduler, DateTime serverTime);
    /// Bombs still in flight count.
    int GetNumUsedBombs() const;
    void SetBombCooldown(int numActivations, int numRestarts, std::optional<DateTime> lastActivatedOnClientTime);

    // The answers to bombs and to reads of the player's guild state may arrive in another order than the server gave
    // them, since an answer that is lost is sent again later. The server takes events in the order that they were
    // sent, so a read counts every bomb sent before it and none after it.

    /// One more bomb in flight; returns its number, which counts the bombs sent in this run.
    int64_t ReserveBombAttempt();
    /// At the answer to bomb `bomb`: its reservation goes, unless a state read sent after it has counted it already.
    void RemoveReservedBombAttempt(int64_t bomb);
    /// The bomb counts of the answer to bomb `bomb`, unless a state read sent after it was applied first.
    void SetBombCooldownOfBomb(int64_t bomb, int numActivations, int numRestarts,
                               std::optional<DateTime> lastActivatedOnClientTime);
    /// What a read of the guild state sent now will have counted: the number of bombs sent before it.
    int64_t GetBombsSent() const { return bombsSent; }
    /// The bomb cooldown of the server's state (none: no bombs used), as read once `bombsSentBefore` bombs had been
    /// sent; without that number, as read after every bomb answered so far and before those still in flight, as a
    /// full player state is. The bombs that it counts are in flight no longer; the others keep their reservations.
    /// Counts older than those of a bomb answer already taken are not taken.
    void ApplyServerBombCooldown(std::optional<CooldownState> serverCooldown, std::optional<int64_t> bombsSentBefore);

private:
    void DropBombCooldownWhenDefault();
    /// Takes counts given at `place` in the server's order unless newer ones are held.
    bool TakeBombCountsAt(int64_t place);

    // Not saved. A reservation of an earlier run stays until the next state read, which counts its bomb.
    int64_t bombsSent = 0;
    /// The bombs of this run that hold a reservation, by number.
    std::vector<int64_t> bombsInFlight;
    /// Where the bomb counts held stand in the server's order: 2n just after bomb n, 2n + 1 after a read that
    /// followed bomb n.
    int64_t bombCountsPlace = 0;
};

/// How a crystal's buff steps, in the asset catalogue's terms.
struct BuffConfigData {
    int buffStepCount = 0;
    int buffIncrement = 0;
    /// A unit list for the yellow crystal, a spawner-modifier table for the blue one.
    std::string buffDataId;
};

GRIX_ENUM(GuildBossBattleContributionType, Battle, Bomb);

/// One battle or bomb against an encounter of the set.
struct GuildBossBattleContribution {
    static constexpr TimeSpan maxDurationOfBattle = TimeSpan::FromHours(1);

    std::string userId;
    DateTime startedOn;
    std::optional<DateTime> completedOn;
    int damageDealt = 0;
    GuildBossBattleContributionType contributionType = GuildBossBattleContributionType::Battle;
    bool reachedMaxTurnEncounters = false;
    std::string gameRoundId;

    /// A fight that is still running, as the raid screen shows it.
    bool IsActiveBattle(DateTime serverTime) const;
};

/// The boss or a crystal of the set, with what the guild has left of it.
struct GuildBossEncounterProgressionData {
    GuildBossEncounterType type = GuildBossEncounterType::Boss;
    std::string encounterId;
    std::string levelId;
    int enemyHp = 0;
    /// For the whole guild.
    int enemyHpLeft = 0;
    int levelIncreasePerTurnPercent = 0;
    int enemyLevel = 0;
    std::optional<LineupFiltersConfig> lineupFilters;
    std::vector<UnitModifierConfig> unitModifiers;
    BuffConfigData buffConfigData;
    std::vector<GuildBossBattleContribution> battleContributions;
    int power = 0;

    /// A battle has one entry, added when it starts and completed when it ends; bombs and entries without a round
    /// id are always new. A start heard after its battle's end changes nothing. Returns the damage that the battle's
    /// entry held already: the player's own device counts its battle as it ends, before the server's word of it.
    int AddOrUpdateBattleContributions(const GuildBossBattleContribution& contribution);
};

struct PlayerBattleContribution2 {
    int numBattles = 0;
    int numBombs = 0;
    int damageDealt = 0;
};

/// One player's totals in the current set.
struct PlayerBattleContribution {
    SocialUser socialUser;
    PlayerBattleContribution2 allCrystals;
    PlayerBattleContribution2 boss;
    /// By encounter id.
    OrderedMap<std::string, PlayerBattleContribution2> crystals;
};

using PlayerBattleContributions = std::vector<std::shared_ptr<PlayerBattleContribution>>;

/// The set that the guild fights now.
struct CurrentGuildBossSet {
    int tier = 0;
    int set = 0;
    /// Completions and events of another set are ignored.
    std::string setId;
    int minBombDamage = 0;
    int maxBombDamage = 0;
    std::string visualsId;
    std::shared_ptr<const Reward> rewardConfig;
    std::vector<GuildBossEncounterProgressionData> encounters;

    GuildBossEncounterProgressionData* GetEncounter(GuildBossEncounterType encounterType);
    const GuildBossEncounterProgressionData* GetEncounter(GuildBossEncounterType encounterType) const;
    GuildBossEncounterProgressionData* GetEncounter(const std::string& encounterId);
    std::shared_ptr<PlayerBattleContribution> GetPlayerBattleContribution(const std::string& userId) const;
    void AddOrUpdateBattleContribution(const std::string& userId, const GuildMember* guildMember, int damageDealt,
                                       GuildBossBattleContributionType contributionType, const std::string& encounterId,
                                       bool boss, bool countAsBattle);
    static void AddContribution(int damageDealt, GuildBossBattleContributionType contributionType, bool countAsBattle,
                                PlayerBattleContribution2& contribution);
    void SortBattleContributions();
    /// Every crystal shares the list of all contributors; an index past the list gives a new empty one.
    std::shared_ptr<const PlayerBattleContributions> GetBattleContributions(bool boss, int encounterIndex) const;
    bool HasAnyCrystals() const { return encounters.size() > 1; }

private:
    std::shared_ptr<PlayerBattleContributions> playerBattleContributions =
        std::make_shared<PlayerBattleContributions>();
    PlayerBattleContributions allCrystalBattleContributions;
    std::vector<std::shared_ptr<PlayerBattleContributions>> crystalBattleContributions;
    std::shared_ptr<PlayerBattleContributions> bossBattleContributions = std::make_shared<PlayerBattleContributions>();
};

struct GuildBossSetConfig {
    int set = 0;
    std::string bossLevelId;
    std::shared_ptr<const Reward> reward;
};

struct GuildBossTier {
    int tier = 0;
    std::string visualsId;
    std::vector<GuildBossSetConfig> sets;
};

/// A guild-boss season; the times are UTC.
struct GuildSeason {
    /// From 0.
    int season = 0;
    std::optional<DateTime> startedOn;
    std::optional<DateTime> endsOn;
    std::optional<DateTime> nextSeasonStartsOn;
    std::optional<DateTime> seasonTogglesOn;
    /// Null when the season's parameters lack them.
    std::optional<std::vector<std::string>> boostedCreatures;

    std::string GetSeasonNumber() const { return std::to_string(season + 1); }
    TimeSpan GetTimeUntilSeasonEnds(DateTime serverNow) const;
    TimeSpan GetTimeUntilNextSeasonStarts(DateTime serverNow) const;
};

/// How the guild finished the last season.
struct SimpleGuildSeasonResults {
    int season = 0;
    int finalTier = 0;
    int totalTiers = 0;
    int finalSet = 0;
    int numSetsInTier = 0;
    std::string bossLevelId;
    std::string finalTierVisualId;
    int positionInLeaderboard = 0;
    int totalPositionsInLeaderboard = 0;

    std::string GetSeasonNumber() const { return std::to_string(season + 1); }
};

/// An unclaimed season end as the player is shown it.
struct GuildSeasonResults {
    int season = 0;
    int finalTier = 0;
    int finalSet = 0;
    int numSetsInTier = 0;
    int newTier = 0;
    int newSet = 0;
    int numParticipatingGuilds = 0;
    int totalTiers = 0;
    int position = 0;
    int bossDamageDone = 0;
    int crystalDamageDone = 0;
    std::shared_ptr<const Reward> reward;
    std::string finalTierVisualId;

    std::string GetSeasonNumber() const { return std::to_string(season + 1); }
    std::string GetPosition() const { return std::to_string(position + 1); }
};

/// A set reward of a set that the guild has left behind.
struct OldGuildBossReward {
    std::string finalTierVisualId;
    std::string bossLevelId;
    std::shared_ptr<const Reward> rewardConfig;
};

/// A season reward by leaderboard position.
struct GuildBossSeasonRewardConfig {
    int position = 0;
    std::shared_ptr<const Reward> reward;
};

/// The guild's guild-boss state: season, tiers and the set being fought. Part of the guild snapshot, never saved.
struct GuildBossProgressionData {
    std::optional<GuildSeason> currentSeason;
    std::optional<SimpleGuildSeasonResults> lastSeasonResults;
    std::vector<GuildBossTier> tiers;
    std::shared_ptr<CurrentGuildBossSet> currentSet;
};

/// Counts the bombs and battles of a member in one scheduler day.
namespace BombAndAttemptsUsageCalculator {
int GetAttemptsUsedDaysAgo(int daysAgo, GuildMemberActivityType activityType, const GuildMember* guildMember,
                           const SchedulerConfig* schedulerConfig, DateTime utcNow);
}  // namespace BombAndAttemptsUsageCalculator

}  // namespace grix
