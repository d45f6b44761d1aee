/*
 * Runs a guild's boss raid as one shared row that is loaded, changed in memory and written back.
 * `Current` comes first: it creates the raid or brings it up to the present season, and the `Raid`
 * it returns is what `BattleStarted`, `Strike`, `SetHp` and `MoveTo` then change and store. A blow
 * that empties the boss goes through `CompleteSet`, which hands out rewards and calls `StartSet`
 * for the next set. `Score` copies the guild's progress to the season's board, from which
 * `CloseSeason` later reads the final place. Hit points, sets and rewards all derive from the data
 * that `Config` loads once.
 */
#include "server/ServerGuildBoss.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "engine/assets/Assets.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "server/ServerBots.h"
#include "server/ServerChannels.h"
#include "server/ServerLeaderboards.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {

// The fields named in each `Describe` are the ones its struct exchanges with JSON. `ReadConfig`
// fills the config structs this way, so a new setting needs its name here as well as in the
// struct.
void ServerGuildBoss::CrystalConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, levelId, enemyHp, enemyLevel, power, buffStepCount, buffIncrement, buffConfigId);
}

void ServerGuildBoss::BossStepConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enemyHp, enemyLevel, power);
}

void ServerGuildBoss::BossConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enemyHp, enemyLevel, power, levelIncreasePerTurnPercent, setStep);
}

void ServerGuildBoss::SetConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bossLevelId, reward);
}

void ServerGuildBoss::TierConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, visualsId, hpScale, levelBonus, sets);
}

void ServerGuildBoss::BombConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minDamage, maxDamage);
}

void ServerGuildBoss::RaidConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, activeDays, boss, crystals, bomb, tiers, seasonRewards);
}

// `Store` writes these fields into the guild's row and `Current` reads them back. Progress kept in
// a field that is not listed here would not last from one request to the next.
void ServerGuildBoss::Raid::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, season, tier, set, loop, encounters, bossDamage, crystalDamage, seasonClosed,
                lastResults);
}

namespace {

using namespace ServerGuildBoss;
namespace Kinds = ServerPopulation::Kinds;

// The 64-bit type carries over to `activeDays * kDayMs`; in 32 bits that product would overflow
// from 25 days on (2,160,000,000).
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr const char* kRaidFile = "content/guildboss/raid.json";
/// The user channel events that tell a member to fetch its guild's or its own record again.
constexpr const char* kNewSet = "NewGuildBossSetAvailable";
constexpr const char* kNewReward = "NewGuildBossRewardAvailable";
constexpr const char* kNewSeason = "NewGuildBossSeasonAvailable";
constexpr const char* kNewSeasonReward = "NewGuildBossSeasonRewardAvailable";

// Gives a number as decimal text, the form in which the messages carry times. Tier, set and
// encounter numbers pass through it too wherever a message holds them as strings.
std::string Ms(int64_t ms) {
    return fmt::format("{}", ms);
}

RaidConfig ReadConfig() {
    const std::shared_ptr<const std::string> text = engine::Assets::ReadFile(kRaidFile);
    // Without the file the raid runs on defaults: there are no tiers, so `TierOf` gives null and
    // each set starts with no encounters. Code that uses a tier has to allow for that null.
    if (text == nullptr) {
        return RaidConfig{};
    }
    return FromJson<RaidConfig>(*text, {.source = kRaidFile, .strict = true});
}

/// The tier of the data, the last standing in for those past it.
const TierConfig* TierOf(int tier) {
    const std::vector<TierConfig>& tiers = Config().tiers;
    // Needed before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound. The pointer returned below leads into the static config, so it stays valid while the
    // raid itself changes.
    if (tiers.empty()) {
        return nullptr;
    }
    return &tiers[static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(tiers.size()) - 1))];
}

// Applies the tier's percentage, multiplying in 64 bits before the division and dropping the
// fraction: 333 at an `hpScale` of 150 gives 499. Power is scaled by the same percentage as hit
// points.
int Scaled(int value, const TierConfig& tier) {
    return static_cast<int>(static_cast<int64_t>(value) * tier.hpScale / 100);
}

/// The encounters of a set, fresh: the boss, whose strength grows along the tier, then the crystals.
std::vector<GuildBossEncounterDto> EncountersOf(int tierIndex, int setIndex) {
    std::vector<GuildBossEncounterDto> encounters;
    const TierConfig* tier = TierOf(tierIndex);
    if (tier == nullptr || tier->sets.empty()) {
        return encounters;
    }
    const RaidConfig& config = Config();
    // The clamp only chooses which set's level is used; the growth below multiplies by `setIndex`
    // as it was passed in.
    const SetConfig& set = tier->sets[static_cast<size_t>(std::clamp(setIndex, 0, int(tier->sets.size()) - 1))];
    // The steps are added first and the tier's percentage is taken of the sum. With 1000 hit
    // points, a step of 200 and a scale of 150, set 2 has (1000 + 2 * 200) * 150 / 100 = 2100.
    const int bossHp = Scaled(config.boss.enemyHp + setIndex * config.boss.setStep.enemyHp, *tier);
    encounters.push_back(GuildBossEncounterDto{
        .type = "Boss",
        .encounterId = 0,
        .levelId = set.bossLevelId,
        .enemyHp = bossHp,
        .enemyHpLeft = bossHp,
        .levelIncreasePerTurnPercent = config.boss.levelIncreasePerTurnPercent,
        .power = Scaled(config.boss.power + setIndex * config.boss.setStep.power, *tier),
        .enemyLevel = config.boss.enemyLevel + setIndex * config.boss.setStep.enemyLevel + tier->levelBonus,
    });
    // The boss holds id 0, so crystals count from 1 in the order of the data. Hits and battle
    // starts name an encounter by this id. Crystals take the tier's scale and level bonus but do
    // not grow from set to set.
    int encounterId = 1;
    for (const CrystalConfig& crystal : config.crystals) {
        const int hp = Scaled(crystal.enemyHp, *tier);
        encounters.push_back(GuildBossEncounterDto{
            .type = crystal.type,
            .encounterId = encounterId++,
            .levelId = crystal.levelId,
            .enemyHp = hp,
            .enemyHpLeft = hp,
            .power = Scaled(crystal.power, *tier),
            .enemyLevel = crystal.enemyLevel + tier->levelBonus,
            .buffData = GuildBossBuffDataDto{.buffStepCount = crystal.buffStepCount,
                                             .buffIncrement = crystal.buffIncrement,
                                             .buffConfigId = crystal.buffConfigId},
        });
    }
    return encounters;
}

}  // namespace

// Replaces the encounters and clears the damage totals together, since both describe the current
// set only. Season and loop are left to the caller. Pointers got from `EncounterOf` before this
// call are no longer valid after it.
void ServerGuildBoss::StartSet(Raid& raid, int tier, int set) {
    raid.tier = tier;
    raid.set = set;
    raid.encounters = EncountersOf(tier, set);
    raid.bossDamage = 0;
    raid.crystalDamage = 0;
}

namespace {

/// The members of the guild that are real players: the bots have no client to tell or reward to hold.
std::vector<std::string> RealMembers(SharedRows& rows, const std::string& guildId) {
    std::vector<std::string> members;
    for (const SharedRow& row : rows.Group(Kinds::kGuildMember, guildId)) {
        if (!rows.IsBot(row.userId)) {
            members.push_back(row.userId);
        }
    }
    return members;
}

// Sends one message to each real member's own channel, whereas `TellChannel` sends a single one to
// the channel the guild shares.
void TellMembers(SharedRows& rows, const std::string& guildId, const std::string& type, const std::string& data) {
    for (const std::string& member : RealMembers(rows, guildId)) {
        rows.Tell(ServerChannels::UserChannel(member), type, data);
    }
}

/// The guild's progress on the season's board: tiers first, then sets, then the share of the set's hit points taken.
int64_t ProgressOf(const Raid& raid) {
    const TierConfig* tier = TierOf(raid.tier);
    const int setsInTier = tier != nullptr ? static_cast<int>(tier->sets.size()) : 1;
    int64_t totalHp = 0;
    for (const GuildBossEncounterDto& encounter : raid.encounters) {
        totalHp += encounter.enemyHp;
    }
    const int64_t done = raid.bossDamage + raid.crystalDamage;
    // The share is in thousandths and stops at 999, so damage within a set never counts as much as
    // one more set. 250 damage out of 1000 hit points gives 250; a set without hit points gives 0
    // instead of a division by zero.
    const int64_t share = totalHp > 0 ? std::min<int64_t>(999, done * 1000 / totalHp) : 0;
    // Counts the sets passed this season. With 3 tiers of 5 sets, loop 1, tier 2 and set 3 make 1
    // * 3 * 5 + 2 * 5 + 3 = 28, so the score is 28000 plus the share.
    const int64_t sets = static_cast<int64_t>(raid.loop) * int64_t(Config().tiers.size()) * setsInTier +
                         static_cast<int64_t>(raid.tier) * setsInTier + raid.set;
    return sets * 1000 + share;
}

void Score(SharedRows& rows, const Raid& raid) {
    const std::optional<GuildStateDto> guild = rows.Read<GuildStateDto>(Kinds::kGuild, raid.guildId);
    // The entry shows the guild's name, tag, icon and country, so a guild whose record cannot be
    // read gets no entry.
    if (!guild) {
        return;
    }
    const TierConfig* tier = TierOf(raid.tier);
    const std::string board = ServerPopulation::Boards::GuildSeason(raid.season);
    const ServerPopulation::LeaderboardEntry entry{
        .id = raid.guildId,
        .displayName = guild->name,
        .guildTag = guild->guildTag,
        .guildIcon = guild->icon,
        .country = guild->countryCode,
        .tierReached = raid.tier,
        .setReached = raid.set,
        .bossDamageDealtOnLastSet = raid.bossDamage,
        .crystalDamageDealtOnLastSet = raid.crystalDamage,
        .numSetsOnTierReached = tier != nullptr ? static_cast<int>(tier->sets.size()) : 0,
        .tierReachedVisualsId = tier != nullptr ? tier->visualsId : "",
        .loopIndex = raid.loop,
    };
    // The key joins board and guild, which gives a guild one entry a season. The group is the
    // board alone, and `CloseSeason` counts the participating guilds by it.
    rows.Put(SharedRow{.kind = Kinds::kLeaderboardEntry,
                       .key = board + "/" + raid.guildId,
                       .group = board,
                       .score = ProgressOf(raid),
                       .value = ToJson(entry)});
}

/// The reward of a place on the season's board: the first band whose last place it reaches.
std::optional<RewardConfigDto> SeasonRewardOf(int64_t place) {
    // Relies on the bands being in ascending order. With bands ending at places 1, 10 and 100,
    // place 7 passes over the first and takes the second, while place 101 gets nothing.
    for (const GuildBossSeasonRewardDto& band : Config().seasonRewards) {
        if (place <= band.position) {
            return band.reward;
        }
    }
    return std::nullopt;
}

/// The season's end for the guild: its results kept, and each member handed the reward of the guild's place.
void CloseSeason(SharedRows& rows, Raid& raid, const Players& players) {
    const std::string board = ServerPopulation::Boards::GuildSeason(raid.season);
    // The board has to hold the guild's final score before its place and the number of guilds are
    // read below.
    Score(rows, raid);
    const ServerLeaderboards::Place place = ServerLeaderboards::PlaceOf(rows, board, raid.guildId);
    const int position = place.rank ? static_cast<int>(*place.rank) : 0;
    const int guilds = static_cast<int>(rows.Count(Kinds::kLeaderboardEntry, board));
    const TierConfig* tier = TierOf(raid.tier);
    const int setsInTier = tier != nullptr ? static_cast<int>(tier->sets.size()) : 0;
    const std::string bossLevelId = raid.encounters.empty() ? "" : raid.encounters.front().levelId;
    // Set before the reward is built, which takes its `visualId` from here. The results outlive
    // the move to a new season, so `ModeOf` can go on showing them.
    raid.lastResults = GuildSeasonResultsDto{
        .season = raid.season,
        .finalTier = raid.tier,
        .totalTiers = static_cast<int>(Config().tiers.size()),
        .finalSet = raid.set,
        .totalSetsInFinalTier = setsInTier,
        .levelId = bossLevelId,
        .visualId = tier != nullptr ? tier->visualsId : "",
        .positionInLeaderboard = position,
        .totalPositionsInLeaderboard = guilds,
    };
    const GuildSeasonEndRewardDto reward{
        .season = raid.season,
        .finalTierIndex = raid.tier,
        .finalSetIndex = raid.set,
        .newSeason = raid.season + 1,
        .newTier = 0,
        .newSet = 0,
        .numParticipatingGuilds = guilds,
        .totalTiers = static_cast<int>(Config().tiers.size()),
        .totalSetsInFinalTier = setsInTier,
        .visualId = raid.lastResults->visualId,
        .finalPosition = position,
        .finalSetBossDamageDealt = raid.bossDamage,
        .finalSetCrystalDamageDealt = raid.crystalDamage,
        .reward = SeasonRewardOf(position),
    };
    for (const std::string& member : RealMembers(rows, raid.guildId)) {
        // A member who was handed the season's reward in another guild, which it has left since, is not handed it
        // again.
        const std::string rewarded = fmt::format("{}/{}", raid.season, member);
        if (rows.Find(kSeasonRewardKind, rewarded)) {
            continue;
        }
        if (PlayerStateDto* player = players.Of(rows, member)) {
            // The mark is made only for a member whose state was found, beside the reward itself,
            // so a mark stands for a reward that was really added.
            rows.Put(SharedRow{.kind = kSeasonRewardKind, .key = rewarded, .userId = member, .value = "{}"});
            HeroGuildState(*player).guildSeasonEndRewards.push_back(reward);
            rows.Tell(ServerChannels::UserChannel(member), kNewSeasonReward, "{}");
        }
    }
    // Keeps later calls of `Current` from closing the same season again during the days before the
    // next one. It lasts only because `Current` stores the raid afterwards.
    raid.seasonClosed = true;
}

/// Every member is handed the beaten set's reward, and the raid goes on to the next set, or the next tier, or round
/// again through the tiers after the last.
void CompleteSet(SharedRows& rows, Raid& raid, const Players& players) {
    // The tier and the set id are taken while the raid still stands on the beaten set; the reward
    // must name that set and not the one started below.
    const TierConfig* tier = TierOf(raid.tier);
    const std::string setId = raid.SetId();
    // `TierOf` clamps the tier but not the set. A stored set number beyond those in the data gives
    // no reward here and moves on to the next tier below.
    if (tier != nullptr && raid.set < std::ssize(tier->sets)) {
        const GuildRewardDto reward{.guildId = raid.guildId,
                                    .setId = setId,
                                    .tierIndex = Ms(raid.tier),
                                    .setIndex = Ms(raid.set),
                                    .reward = tier->sets[static_cast<size_t>(raid.set)].reward};
        for (const std::string& member : RealMembers(rows, raid.guildId)) {
            if (PlayerStateDto* player = players.Of(rows, member)) {
                HeroGuildState(*player).guildRewards.push_back(reward);
                rows.Tell(ServerChannels::UserChannel(member), kNewReward, "{}");
            }
        }
    }
    int nextTier = raid.tier;
    int nextSet = raid.set + 1;
    // With 3 tiers of 5 sets, tier 1 set 4 leads to tier 2 set 0. Tier 2 set 4 leads to tier 3,
    // which the next check turns into tier 0 of the following loop.
    if (tier == nullptr || nextSet >= std::ssize(tier->sets)) {
        nextSet = 0;
        ++nextTier;
    }
    if (nextTier >= std::ssize(Config().tiers)) {
        nextTier = 0;
        ++raid.loop;
    }
    // Must come before the members are told, because the `SetId` in that message is built from the
    // new tier, set and loop.
    StartSet(raid, nextTier, nextSet);
    TellMembers(rows, raid.guildId, kNewSet, ToJson(NewGuildBossSetAvailableChannelEventDto{.setId = raid.SetId()}));
}

// Gives a pointer into the raid's own list, so changes through it are changes to the raid, or null
// for an id that the current set does not have.
GuildBossEncounterDto* EncounterOf(Raid& raid, int encounterId) {
    const auto found = std::ranges::find(raid.encounters, encounterId, &GuildBossEncounterDto::encounterId);
    return found != raid.encounters.end() ? &*found : nullptr;
}

void TellChannel(SharedRows& rows, const Raid& raid, const std::string& type, const std::string& data) {
    rows.Tell(ServerBots::GuildChannel(kChannel, raid.guildId), type, data);
}

}  // namespace

const ServerGuildBoss::RaidConfig& ServerGuildBoss::Config() {
    // Read at the first call and kept for the life of the process, so a changed file counts only
    // after a restart. This is also why references and pointers into the config can be held
    // freely.
    static const RaidConfig config = ReadConfig();
    return config;
}

ServerGuildBoss::Season ServerGuildBoss::SeasonAt(int64_t nowMs) {
    const ServerPopulation::GuildSeason season = ServerPopulation::GuildSeasonAt(nowMs);
    const int64_t active =
        std::clamp<int64_t>(Config().activeDays * kDayMs, kDayMs, season.endsOnMs - season.startsOnMs);
    return Season{.season = season.season,
                  .startsOnMs = season.startsOnMs,
                  .endsOnMs = season.startsOnMs + active,
                  .nextStartsOnMs = season.endsOnMs};
}

bool ServerGuildBoss::IsActive(const Season& season, int64_t nowMs) {
    // The last millisecond still counts as active. `Current` uses the matching test, `nowMs >
    // endsOnMs`, to decide that a season is over; the two must change together.
    return season.startsOnMs <= nowMs && nowMs <= season.endsOnMs;
}

GuildSeasonDto ServerGuildBoss::SeasonDtoAt(int64_t nowMs) {
    const Season now = SeasonAt(nowMs);
    // The toggle time is the next moment at which this answer changes: the end of the fighting
    // while a season is active, the start of the next one during the pause.
    if (IsActive(now, nowMs)) {
        // Last season's results show until this one's end.
        return GuildSeasonDto{.season = now.season,
                              .seasonStartedOn = Ms(now.startsOnMs),
                              .seasonEndsOn = Ms(now.endsOnMs),
                              .nextSeasonStartsOn = Ms(now.nextStartsOnMs),
                              .seasonTogglesOn = Ms(now.endsOnMs)};
    }
    // Between seasons the guild is shown the next one, which has not started, beside the results of the one that ended.
    const Season next = SeasonAt(now.nextStartsOnMs);
    return GuildSeasonDto{.season = next.season,
                          .seasonStartedOn = Ms(next.startsOnMs),
                          .seasonEndsOn = Ms(next.endsOnMs),
                          .nextSeasonStartsOn = Ms(next.startsOnMs),
                          .seasonTogglesOn = Ms(next.startsOnMs)};
}

std::string ServerGuildBoss::Raid::SetId() const {
    // Season 7, loop 0, tier 2, set 3 gives "7-0-2-3". The loop belongs in it because a guild that
    // goes round again meets the same tier and set numbers in the same season.
    return fmt::format("{}-{}-{}-{}", season, loop, tier, set);
}

PlayerStateDto* ServerGuildBoss::Players::Of(SharedRows& rows, const std::string& userId) const {
    // The event's own player is looked for first, so that a reward goes into the state the event
    // is holding. When the id matches, `own` is returned even if it is null, and callers skip a
    // null player.
    if (ownUserId != nullptr && *ownUserId == userId) {
        return own;
    }
    return rows.Player(userId);
}

// Creates the missing levels between the hero and the guild record, so callers can append rewards
// to a player who never had one. The reference leads into the player's state, and only a missing
// hero is refused.
HeroGuildStateDto& ServerGuildBoss::HeroGuildState(PlayerStateDto& player) {
    if (!player.hero) {
        throw std::invalid_argument("A player state without a hero holds no guild-boss record");
    }
    auto& progress = player.hero->progress ? *player.hero->progress : player.hero->progress.emplace();
    auto& modes = progress.gameModes ? *progress.gameModes : progress.gameModes.emplace();
    return modes.guild ? *modes.guild : modes.guild.emplace();
}

ServerGuildBoss::Raid ServerGuildBoss::Current(SharedRows& rows, const std::string& guildId, const Players& players) {
    const int64_t nowMs = rows.NowMs();
    const Season now = SeasonAt(nowMs);
    std::optional<Raid> stored = rows.Read<Raid>(kRaidKind, guildId);
    if (!stored) {
        // A guild that first asks between two seasons fought none of the one that ended: it has no place to be
        // rewarded for and waits for the next.
        Raid raid{.guildId = guildId, .season = now.season, .seasonClosed = !IsActive(now, nowMs)};
        // The season has to be set on the raid already, as `StartSet` does not touch it. The raid
        // is stored at once so that later requests find this same one.
        StartSet(raid, 0, 0);
        Store(rows, raid);
        return raid;
    }
    Raid raid = std::move(*stored);
    bool changed = false;
    const bool ended = raid.season < now.season || (raid.season == now.season && nowMs > now.endsOnMs);
    // Closing comes before the season number moves on, because the board, the place and the
    // rewards all belong to the old season. During the pause only this step runs; the raid then
    // keeps its season until the next begins.
    if (ended && !raid.seasonClosed) {
        CloseSeason(rows, raid, players);
        changed = true;
    }
    // Jumps straight to the present season. A raid stored in season 4 and next asked for in season
    // 7 is closed for 4 and starts afresh in 7, with nothing done for 5 and 6.
    if (raid.season < now.season) {
        raid.season = now.season;
        raid.loop = 0;
        raid.seasonClosed = false;
        StartSet(raid, 0, 0);
        TellMembers(rows, guildId, kNewSeason,
                    ToJson(NewGuildBossSeasonAvailableChannelEventDto{.season = now.season}));
        changed = true;
    }
    if (changed) {
        Store(rows, raid);
    }
    return raid;
}

void ServerGuildBoss::Store(SharedRows& rows, const Raid& raid) {
    rows.Put(SharedRow{.kind = kRaidKind, .key = raid.guildId, .value = ToJson(raid)});
}

// Asking for the state can change it: `Current` may create the raid, hand out season rewards or
// start a season before anything is shown.
GuildBossGameModeDto ServerGuildBoss::GameModeOf(SharedRows& rows, const std::string& guildId, const Players& players) {
    return ModeOf(Current(rows, guildId, players), rows.NowMs());
}

// Builds the view from the raid and the config without changing either. Tiers and sets are
// numbered by their place in the data, the same numbers that `raid.tier` and `raid.set` hold.
GuildBossGameModeDto ServerGuildBoss::ModeOf(const Raid& raid, int64_t nowMs) {
    GuildBossGameModeDto mode;
    mode.season = SeasonDtoAt(nowMs);
    if (raid.lastResults) {
        mode.seasonResults.push_back(*raid.lastResults);
    }
    int tierIndex = 0;
    for (const TierConfig& tier : Config().tiers) {
        GuildBossTierDto shown{.tier = tierIndex++, .visualsId = tier.visualsId};
        int setIndex = 0;
        for (const SetConfig& set : tier.sets) {
            shown.sets.push_back(
                GuildBossSetDto{.set = setIndex++, .bossLevelId = set.bossLevelId, .reward = set.reward});
        }
        mode.tiers.push_back(std::move(shown));
    }
    const TierConfig* tier = TierOf(raid.tier);
    mode.currentSet = CurrentGuildBossSetDto{
        .tier = raid.tier,
        .set = raid.set,
        .setId = raid.SetId(),
        .minBombDamage = Config().bomb.minDamage,
        .maxBombDamage = Config().bomb.maxDamage,
        .visualsId = tier != nullptr ? tier->visualsId : "",
        .reward =
            tier != nullptr && raid.set < std::ssize(tier->sets) ? tier->sets[size_t(raid.set)].reward : std::nullopt,
        .encounters = raid.encounters,
    };
    return mode;
}

void ServerGuildBoss::BattleStarted(SharedRows& rows, Raid& raid, const SocialPlayerDto& user, int encounterId,
                                    const std::string& gameRoundId) {
    GuildBossEncounterDto* encounter = EncounterOf(raid, encounterId);
    if (encounter == nullptr) {
        return;
    }
    // The game round id is what `Strike` later searches for to complete this entry instead of
    // adding a second one.
    encounter->battleContributions.push_back(GuildBossBattleContributionDto{
        .userId = user.userId, .startedOn = Ms(rows.NowMs()), .damageType = "Battle", .gameRoundId = gameRoundId});
    BossEncounterStartedGuildEventDto told;
    told.user = user;
    told.setId = raid.SetId();
    told.encounterId = Ms(encounterId);
    told.gameRoundId = gameRoundId;
    TellChannel(rows, raid, "GuildBossEncounterStarted", ToJson(told));
    Store(rows, raid);
}

int ServerGuildBoss::Strike(SharedRows& rows, Raid& raid, const Hit& hit, const Players& players) {
    GuildBossEncounterDto* encounter = EncounterOf(raid, hit.encounterId);
    if (encounter == nullptr) {
        return 0;
    }
    const int before = encounter->enemyHpLeft;
    // Negative damage counts as 0, and a blow never takes more than is left: 300 against 120
    // remaining takes 120. The totals, the fight's entry, the message and the return value all use
    // this figure.
    const int taken = std::clamp(hit.damage, 0, std::max(0, before));
    encounter->enemyHpLeft = before - taken;
    (encounter->type == "Boss" ? raid.bossDamage : raid.crystalDamage) += taken;

    // A battle has one entry, made as it began; a bomb, or a battle whose start this back end never saw, adds one.
    const std::string userId = hit.user ? hit.user->userId : "";
    auto& fights = encounter->battleContributions;
    auto fight = hit.damageType == "Battle" && !hit.gameRoundId.empty()
                     ? std::ranges::find(fights, hit.gameRoundId, &GuildBossBattleContributionDto::gameRoundId)
                     : fights.end();
    // A blow without a user, such as the one `SetHp` makes, adds no entry but still lowers the hit
    // points and is still told.
    if (fight == fights.end() && !userId.empty()) {
        fights.push_back(GuildBossBattleContributionDto{.userId = userId,
                                                        .startedOn = Ms(rows.NowMs()),
                                                        .damageType = hit.damageType,
                                                        .gameRoundId = hit.gameRoundId});
        fight = std::prev(fights.end());
    }
    if (fight != fights.end()) {
        fight->completedOn = Ms(rows.NowMs());
        fight->damageDealt = taken;
        fight->reachedMaxTurnEncounters = hit.maxTurnsReached;
    }

    const std::string setId = raid.SetId();
    BossEncounterCompletedGuildEventDto told;
    told.user = hit.user;
    told.setId = setId;
    told.encounterId = Ms(encounter->encounterId);
    told.guildBossEncounterType = encounter->type;
    told.enemyHp = Ms(encounter->enemyHp);
    told.levelId = encounter->levelId;
    told.damageDealt = taken;
    told.currentHp = encounter->enemyHpLeft;
    told.damageType = hit.damageType;
    told.maxTurnsReached = hit.maxTurnsReached;
    told.gameRoundId = hit.gameRoundId;
    TellChannel(rows, raid, "GuildBossEncounterCompleted", ToJson(told));

    // Asking that it had hit points before makes the kill happen once. A later blow on a fallen
    // encounter takes 0 and is told as completed, without a second kill or reward.
    if (before > 0 && encounter->enemyHpLeft == 0) {
        BossEncounterKilledGuildEventDto killed;
        killed.setId = setId;
        killed.encounterId = told.encounterId;
        killed.guildBossEncounterType = encounter->type;
        killed.levelId = encounter->levelId;
        TellChannel(rows, raid, "GuildBossEncounterKilled", ToJson(killed));
        // Only the boss decides the set; crystals still standing are dropped with the old
        // encounters. `CompleteSet` replaces the list that `encounter` points into, so the pointer
        // must not be used after this block.
        if (encounter->type == "Boss") {
            Score(rows, raid);
            CompleteSet(rows, raid, players);
        }
    }
    // After a beaten boss this scores the new set, with its damage back at 0. Storing comes last
    // so that the row holds the blow and any move to another set together.
    Score(rows, raid);
    Store(rows, raid);
    return taken;
}

void ServerGuildBoss::SetHp(SharedRows& rows, Raid& raid, int encounterId, int hp, const Players& players) {
    GuildBossEncounterDto* encounter = EncounterOf(raid, encounterId);
    if (encounter == nullptr) {
        return;
    }
    hp = std::clamp(hp, 0, encounter->enemyHp);
    // Lowering goes through `Strike`, so setting 0 on a living boss completes the set with its
    // rewards. With 500 left and 200 asked for, the blow is 300. Raising the points, or leaving
    // them as they are, only stores the raid and tells nobody.
    if (hp < encounter->enemyHpLeft) {
        Strike(rows, raid, Hit{.encounterId = encounterId, .damage = encounter->enemyHpLeft - hp}, players);
        return;
    }
    encounter->enemyHpLeft = hp;
    Store(rows, raid);
}

void ServerGuildBoss::MoveTo(SharedRows& rows, Raid& raid, int tier, int set, const Players&) {
    const int tiers = static_cast<int>(Config().tiers.size());
    // The inner `max` keeps the upper bound at 0 when the data has no tiers, as the set's bound
    // does below for a tier without sets. The loop and season stay as they are, and the set left
    // behind hands out no reward.
    const int clampedTier = std::clamp(tier, 0, std::max(0, tiers - 1));
    const TierConfig* config = TierOf(clampedTier);
    const int sets = config != nullptr ? static_cast<int>(config->sets.size()) : 1;
    StartSet(raid, clampedTier, std::clamp(set, 0, std::max(0, sets - 1)));
    Score(rows, raid);
    Store(rows, raid);
    TellMembers(rows, raid.guildId, kNewSet, ToJson(NewGuildBossSetAvailableChannelEventDto{.setId = raid.SetId()}));
}

}  // namespace grix
