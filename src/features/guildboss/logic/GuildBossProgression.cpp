/*
 * Applies the guild boss channel events to the stored guild state in strict id order, builds the
 * encounters that the player can fight from that state, answers questions about the season, and
 * claims the set and season rewards. An event updates an encounter's HP and contributions first,
 * then the set's contribution table, and then listeners are told. Encounters are read from the
 * current set of the same guild state, so they reflect the events applied so far. A claim keeps a
 * flag up from request to answer, and only a successful answer clears the stored reward. The fake
 * flags let the season and reward queries answer with sample data instead of the stored state.
 */
#include "features/guildboss/logic/GuildBossProgression.h"

#include <charconv>

#include "base/Bind.h"
#include "base/Enum.h"
#include "base/Rounding.h"
#include "battle/definitions/UnitStatModifier.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Universe.h"
#include "content/lineups/LineupRestriction.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildProgressionDataParser.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/units/TeamGenerator.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"

namespace grix {

namespace {

using Type = GuildBossEncounterType;

// Built with the aliasing constructor on an empty owner, so the pointer is non-null but counts no
// references and never deletes the store. The store must therefore outlive every holder of the
// pointer.
std::shared_ptr<ChannelEventsProgressionData> Unowned(ChannelEventsProgressionData& store) {
    return std::shared_ptr<ChannelEventsProgressionData>(std::shared_ptr<void>(), &store);
}

// Accepts the text only if the whole of it is a number that fits an int: "12" gives 12, while
// "12a", an empty text, a leading space or an overflowing number give nullopt. The end check is
// what turns away "12a", since from_chars stops at the letter without reporting a problem.
std::optional<int> ParseIndex(const std::string& text) {
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

GuildBossProgression::GuildBossProgression(UserProgressionData& userProgressionData, UserProgression& userProgression,
                                           GameServices& gameServices, const GameConfig& gameConfig,
                                           const Settings& settings)
    : bombProgression(userProgressionData, userProgression, gameServices, gameConfig),
      leaderboardProgression(userProgression, gameConfig, settings),
      userProgressionData(userProgressionData),
      userProgression(userProgression),
      gameServices(gameServices),
      gameConfig(gameConfig) {
    ChannelEventsProgressionData& store = userProgressionData.guild.guildBossEvents;
    // The store is a member of the user's progression data, so the channel gets a pointer that
    // does not own it.
    userProgression.channelEventProgression->AddChannel(Unowned(store));
    store.channelEvents.RegisterOnChannelEventDelegate(this, &GuildBossProgression::OnGuildBossEvent, false);
    // Listeners refresh once after a batch of events instead of after each one.
    store.channelEvents.onAllChannelEventsProcessed.Subscribe(this, [this] { onRefreshGuildBossState(); });

    // A guild boss battle cut short by leaving the app counts as lost, which the map tells the player. The record
    // holds only a start that the back end confirmed, so the loss is news however its answer goes.
    StartedEncounterProgressionData& started = userProgressionData.gameRound.guildBoss;
    if (!started.gameRoundId.empty()) {
        GrixLogger::LogDebug("Cleaning out Guild boss encounter for gameRoundId: {}", started.gameRoundId);
        userProgression.encounterProgression->FailEncounterSilently(started.locationId, started.gameRoundId);
        userProgressionData.gameRound.cutShortLocationId = started.locationId;
        // The reset comes last because started is a reference into gameRound, and the lines above
        // still read its ids.
        userProgressionData.gameRound.Reset();
    }
}

// Matching ignores case, and a text that names no known type counts as a battle. Such a hit still
// reaches the contribution table, but does not log bomb activity for the member.
GuildBossBattleContributionType GuildBossProgression::GetDamageType(const std::string& damageType) {
    return ParseEnum<GuildBossBattleContributionType>(damageType, LetterCase::Ignore)
        .value_or(GuildBossBattleContributionType::Battle);
}

// Only marks the guild state as needing a refresh. Callers go on with the state they have and get
// no answer from here.
void GuildBossProgression::RequestGuildStateRefresh() {
    userProgression.guildProgression->SetRefreshNeeded();
}

// Channel events

void GuildBossProgression::OnGuildBossEvent(const ChannelEvent& channelEvent) {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildState == nullptr) {
        return;
    }
    // A reference into the guild state, so the assignment below moves the stored position. With
    // last at 41, event 42 is applied, 41 and older are passed over without a trace, and 43 is
    // only logged and leaves the position at 41.
    int64_t& last = guildState->guildBossChannelData.lastEventId;
    if (channelEvent.channelEventId == last + 1) {
        ApplyGuildBossEvent(channelEvent, *guildState);
        GrixLogger::LogDebug("Applied guild boss event {} of type: {}", channelEvent.channelEventId,
                             EnumName(channelEvent.type));
        // The position moves even when ApplyGuildBossEvent had nothing to do, as with an event
        // without data or of an unhandled type. Otherwise the id after it would count as too new
        // and no later event would be applied.
        last = channelEvent.channelEventId;
    } else if (channelEvent.channelEventId > last + 1) {
        GrixLogger::LogDebug("Too new guild boss event {} expected {}", channelEvent.channelEventId, last + 1);
    }
}

// The type decides which DTO the data is cast to, without a runtime check, so type and data must
// belong together. An event without data changes nothing.
void GuildBossProgression::ApplyGuildBossEvent(const ChannelEvent& channelEvent, GuildState& guildState) {
    if (channelEvent.data == nullptr) {
        return;
    }
    const DateTime time = channelEvent.GetActivityOn();
    // Stays null when there is no guild boss or no set. The cases below then find no encounter,
    // but still update the member's activity.
    CurrentGuildBossSet* currentSet =
        guildState.guildBoss != nullptr ? guildState.guildBoss->currentSet.get() : nullptr;
    switch (channelEvent.type) {
        case ChannelEventType::EncounterKilled: {
            const auto& data = static_cast<const BossEncounterKilledGuildEventDto&>(*channelEvent.data);
            // The kill itself changes nothing here. When the boss falls and no claimable reward is
            // known on this device yet, a guild state refresh is requested. The comparison with
            // "Boss" is case-sensitive.
            if (data.guildBossEncounterType == "Boss" && !userProgressionData.guild.CanClaimBossReward()) {
                RequestGuildStateRefresh();
            }
            break;
        }
        case ChannelEventType::EncounterCompleted: {
            const auto& data = static_cast<const BossEncounterCompletedGuildEventDto&>(*channelEvent.data);
            // An encounter is looked up only if the event names the current set, so a late event
            // from an earlier set cannot change the HP of the encounter with the same id in this
            // one.
            GuildBossEncounterProgressionData* encounter = currentSet != nullptr && data.setId == currentSet->setId
                                                               ? currentSet->GetEncounter(data.encounterId)
                                                               : nullptr;
            if (encounter != nullptr) {
                // A negative HP means that the event brings no usable figure: the stored HP stays
                // and listeners are not called, though the contribution is still recorded.
                const bool hpTaken = data.currentHp >= 0;
                if (hpTaken) {
                    encounter->enemyHpLeft = data.currentHp;
                }
                if (data.user) {
                    GuildBossBattleContribution contribution{
                        .userId = data.user->userId,
                        .startedOn = time,
                        .completedOn = time,
                        .damageDealt = data.damageDealt,
                        .contributionType = GetDamageType(data.damageType),
                        .reachedMaxTurnEncounters = data.maxTurnsReached,
                        .gameRoundId = data.gameRoundId,
                    };
                    // The player's own battle was counted by this device as it ended: the table takes what the
                    // server's figure adds to that.
                    const int counted = encounter->AddOrUpdateBattleContributions(contribution);
                    // The encounter keeps the full figure and only this copy is reduced. If 300
                    // was already counted and the server reports 500, the table gets 200 more and
                    // ends at 500, not 800.
                    GuildBossBattleContribution uncounted = contribution;
                    uncounted.damageDealt -= counted;
                    AddBattleContribution(uncounted, data.encounterId, encounter->type == Type::Boss, false);
                    if (contribution.contributionType == GuildBossBattleContributionType::Bomb) {
                        AddActivityToMember(contribution.userId, time, GuildMemberActivityType::GUILD_BOSS_BOMB);
                    }
                }
                // Raised after the contributions are stored, so that listeners who read the table
                // see the new damage along with the new HP.
                if (hpTaken) {
                    InvokeOnBossEncounterStateUpdated(guildState);
                }
            }
            // Runs even if the event's set or encounter was not found, because the member was
            // active all the same. The pointer leads into the event's data, and is null when the
            // event names no user.
            GuildProgressionDataParser::UpdateMemberActivity(data.user ? &*data.user : nullptr, guildState, time);
            break;
        }
        case ChannelEventType::EncounterStarted: {
            const auto& data = static_cast<const BossEncounterStartedGuildEventDto&>(*channelEvent.data);
            GuildBossEncounterProgressionData* encounter = currentSet != nullptr && data.setId == currentSet->setId
                                                               ? currentSet->GetEncounter(data.encounterId)
                                                               : nullptr;
            if (encounter != nullptr) {
                if (data.user) {
                    // A start carries no damage and leaves completedOn unset.
                    GuildBossBattleContribution contribution{
                        .userId = data.user->userId,
                        .startedOn = time,
                        .damageDealt = 0,
                        .contributionType = GuildBossBattleContributionType::Battle,
                        .reachedMaxTurnEncounters = false,
                        .gameRoundId = data.gameRoundId,
                    };
                    encounter->AddOrUpdateBattleContributions(contribution);
                    // The last argument marks a start. The completed event passes false for the
                    // same table, which is how the set can tell an attempt from its result.
                    AddBattleContribution(contribution, data.encounterId, encounter->type == Type::Boss, true);
                    AddActivityToMember(contribution.userId, time, GuildMemberActivityType::GUILD_BOSS_ENCOUNTER);
                }
                // Raised for any encounter that was found, with or without a user, whereas a
                // completed event raises it only when it brought an HP figure.
                InvokeOnBossEncounterStateUpdated(guildState);
            }
            GuildProgressionDataParser::UpdateMemberActivity(data.user ? &*data.user : nullptr, guildState, time);
            break;
        }
        default:
            break;
    }
}

// Feeds the stored events through OnGuildBossEvent again, to bring a guild state up to date with
// events that are already on the device.
void GuildBossProgression::ApplyGuildBossEventsToGuildState() {
    if (userProgressionData.guild.GetGuildState() == nullptr) {
        return;
    }
    // Applying may store nothing new, but walk a copy all the same.
    const std::vector<ChannelEvent> events = userProgressionData.guild.guildBossEvents.channelEvents.channelEvents;
    // Events that the state already holds drop out by their id, so walking the whole store counts
    // nothing twice. The order matters: with the last id at 41, stored events 42 and 43 both
    // apply, but 43 before 42 would apply only 42.
    for (const ChannelEvent& event : events) {
        OnGuildBossEvent(event);
    }
    onRefreshGuildBossState();
}

void GuildBossProgression::AddBattleContribution(const GuildBossBattleContribution& contribution,
                                                 const std::string& encounterId, bool boss, bool isStart) {
    // Works on the current set, not on one passed in, so callers must first check that the event
    // belongs to that set. Without a set or guild state the contribution is dropped.
    CurrentGuildBossSet* currentSet = userProgressionData.guild.GetCurrentGuildBossSet();
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (currentSet == nullptr || guildState == nullptr) {
        return;
    }
    const GuildMember* member = guildState->GetGuildMember(contribution.userId);
    currentSet->AddOrUpdateBattleContribution(contribution.userId, member, contribution.damageDealt,
                                              contribution.contributionType, encounterId, boss, isStart);
    // Sorted after each change, so GetBattleContributions can hand out the table as it stands.
    currentSet->SortBattleContributions();
}

// Gives null without a current set, so callers must check before reading.
std::shared_ptr<const PlayerBattleContributions> GuildBossProgression::GetBattleContributions(
    bool boss, int encounterIndex) const {
    const CurrentGuildBossSet* currentSet = userProgressionData.guild.GetCurrentGuildBossSet();
    return currentSet != nullptr ? currentSet->GetBattleContributions(boss, encounterIndex) : nullptr;
}

void GuildBossProgression::AddActivityToMember(const std::string& userId, DateTime time, GuildMemberActivityType type) {
    if (GuildState* guildState = userProgressionData.guild.GetGuildState()) {
        guildState->AddActivityToMember({.userId = userId, .createdOn = time, .activityType = type});
    }
}

// Encounters

std::string GuildBossProgression::GetError(const GuildProgressionData& guild) {
    // Checks from the outside in, since each step reads through the one before. "Unknown reason"
    // is left for the case where all of these exist, for example when the set has no encounter of
    // the wanted type.
    const GuildState* guildState = guild.GetGuildState();
    if (guildState == nullptr) {
        return "guildState = null";
    }
    if (guildState->guildBoss == nullptr) {
        return "guildState.guildBoss = null";
    }
    if (guildState->guildBoss->currentSet == nullptr) {
        return "guildState.guildBoss.currentSet = null";
    }
    if (!guildState->guildBoss->currentSeason) {
        return "guildState.guildBoss.currentSeason = null";
    }
    return "Unknown reason";
}

// Weakens an encounter for a team below its power, by at most 60 percent of the level. For level
// 50, power 1000 and a team of 500, the ratio is 0.5, the share 0.3 and the cut 15, which leaves
// level 35. A team of 0 gets level 20. A team at or above the power meets the full level.
int GuildBossProgression::GetReducedEnemyLevel(int enemyLevel, int teamPower, int power) {
    if (teamPower >= power) {
        return enemyLevel;
    }
    const float ratio = static_cast<float>(teamPower) / static_cast<float>(power);
    const float share = (1.0f - ratio) * 60.0f / 100.0f;
    const float cut = share * static_cast<float>(enemyLevel);
    // The cut is rounded, not the resulting level, and an exact half goes to the even neighbour.
    return enemyLevel - static_cast<int>(RoundHalfEven(static_cast<double>(cut)));
}

// Gives null when the current set has no encounter of this type, and reports the reason that
// GetError finds. Callers must be ready for null.
std::shared_ptr<Encounter> GuildBossProgression::CreateEncounter(const Universe& universe,
                                                                 GuildBossEncounterType encounterType) {
    const GuildProgressionData& guild = userProgressionData.guild;
    const GuildBossEncounterProgressionData* data =
        guild.HasGuildState() ? guild.GetCurrentGuildBossEncounter(encounterType) : nullptr;
    if (data == nullptr) {
        GrixCrashlytics::TrackError("Failed to create GuildBoss Encounter", GetError(guild));
        return nullptr;
    }
    int enemyLevel = data->enemyLevel;
    // The boss has the same level for every player. The other encounters are eased to the
    // strongest team that this player can field under the encounter's own lineup filters, so units
    // that the filters bar do not push the level up.
    if (encounterType != Type::Boss) {
        const int teamPower = TeamGenerator::GetStrongestTeamPowerWithRestrictions(
            userProgressionData, data->lineupFilters ? &*data->lineupFilters : nullptr, gameConfig,
            GameMode::GuildBoss);
        enemyLevel = GetReducedEnemyLevel(enemyLevel, teamPower, data->power);
    }
    // The encounter id is text but the location wants an index. An id that is not a plain number
    // falls back to index 0.
    const std::optional<int> index = ParseIndex(data->encounterId);
    auto encounter = std::make_shared<Encounter>(gameConfig.standardLocations.guildBoss,
                                                 universe.GetLevel(data->levelId, false), index.value_or(0));
    encounter->enemyLevel = enemyLevel;
    // This is the full HP. What is left after the guild's earlier hits travels separately, as
    // currentHp in the guild boss part set below.
    encounter->enemyMaxHp = data->enemyHp;
    encounter->simpleLineupRestriction = LineupRestriction::Create(data->lineupFilters, "GuildBoss");
    encounter->lineupRestriction = data->lineupFilters;
    encounter->unitModifiers = data->unitModifiers;
    encounter->playerUnitStatModifiers = UnitStatModifierFactory::GetUnitStatModifiers(data->unitModifiers);
    encounter->guildBoss = GetGuildBossEncounter(*data);
    encounter->hasAutoPick = encounterType != Type::Boss;
    encounter->power = data->power;
    return encounter;
}

// Gives 0, meaning no rise per turn, when the current set has no encounter of this type.
int GuildBossProgression::GetEncounterLevelIncrease(GuildBossEncounterType encounterType) const {
    const GuildBossEncounterProgressionData* data =
        userProgressionData.guild.GetCurrentGuildBossEncounter(encounterType);
    return data != nullptr ? data->levelIncreasePerTurnPercent : 0;
}

// Expects data to be an encounter of the current set: the set id, the tier and the level increase
// are read from the current set and not from data.
std::shared_ptr<GuildBossEncounter> GuildBossProgression::GetGuildBossEncounter(
    const GuildBossEncounterProgressionData& data) const {
    auto fight = std::make_shared<GuildBossEncounter>();
    const CurrentGuildBossSet* currentSet = userProgressionData.guild.GetCurrentGuildBossSet();
    fight->currentHp = data.enemyHpLeft;
    fight->setId = currentSet != nullptr ? currentSet->setId : std::string();
    fight->currentTier = userProgressionData.guild.GetCurrentGuildBossTier();
    fight->encounterType = data.type;
    fight->battleConfig->encounterLevelIncreasePerTurnPercent = GetEncounterLevelIncrease(data.type);
    const GuildBossBuffProgression& buffs = *userProgression.guildBossBuffProgression;
    // The two kinds use the buffs in opposite ways. A side encounter shows the strength of the one
    // buff tied to its own type, next to the maximum, while the boss fight gathers the buffs from
    // all the coloured types.
    if (data.type != Type::Boss) {
        fight->crystalBuffStrength = buffs.GetIntBuffFrom(data.type);
        fight->maxCrystalBuffStrength = buffs.GetMaxIntBuffFrom(data.type);
    } else {
        fight->guildBossSetReward = currentSet != nullptr ? currentSet->rewardConfig : nullptr;
        fight->battleConfig->strengthBuffStrength = buffs.GetIntBuffFrom(Type::Red);
        fight->battleConfig->absorbBuffStrength = buffs.GetIntBuffFrom(Type::Purple);
        // The reduction is what is missing from the full Green strength. With a maximum of 5 and a
        // current strength of 2 it is 3, and at full strength no turns are taken off.
        fight->battleConfig->maxTurnsReduction =
            buffs.GetMaxIntBuffFrom(Type::Green) - buffs.GetIntBuffFrom(Type::Green);
        fight->spawnPointBuffStrength = buffs.GetIntBuffFrom(Type::Blue);
        fight->weakSpotBuffStrength = buffs.GetIntBuffFrom(Type::Yellow);
        // Without a spawn point buff an empty list is set.
        fight->battleConfig->SetSpawnPointModifiers(buffs.GetSpawnPointBuff().value_or(std::vector<SpawnerModifier>()));
        fight->battleConfig->SetWeakspotReplacement(buffs.GetWeakspotReplacement());
        if (const GuildState* guildState = userProgressionData.guild.GetGuildState()) {
            fight->crystalStates = guildState->GetCrystalState();
        }
    }
    return fight;
}

// Seasons

bool GuildBossProgression::HasActiveSeason(DateTime serverNow) const {
    // Both ends are inclusive, and a season that lacks either date is never active.
    const GuildProgressionData& guild = userProgressionData.guild;
    if (fakeNoActiveSeason || !guild.HasGuildState()) {
        return false;
    }
    const GuildSeason& season = *guild.GetGuildState()->guildBoss->currentSeason;
    return season.startedOn && season.endsOn && *season.startedOn <= serverNow && serverNow <= *season.endsOn;
}

bool GuildBossProgression::HasActiveSeasonStarted(DateTime serverNow) const {
    const GuildProgressionData& guild = userProgressionData.guild;
    // Differs from HasActiveSeason in two ways: it stays true after the season has ended, and the
    // start is exclusive, so at the exact start time only HasActiveSeason is true. With both fake
    // flags set it goes by the stored season.
    if ((fakeNoActiveSeason && !fakeNoSeasonResult) || !guild.HasGuildState()) {
        return false;
    }
    const GuildSeason& season = *guild.GetGuildState()->guildBoss->currentSeason;
    return season.startedOn && season.endsOn && *season.startedOn < serverNow;
}

int GuildBossProgression::GetSeasonNumber() const {
    const GuildProgressionData& guild = userProgressionData.guild;
    // Gives -1 without a guild state.
    return guild.HasGuildState() ? guild.GetGuildState()->guildBoss->currentSeason->season : -1;
}

std::optional<SimpleGuildSeasonResults> GuildBossProgression::GetLastSeasonResults() const {
    // The fake flags work together: fakeNoActiveSeason alone gives the sample results, and with
    // fakeNoSeasonResult there are none, as for a guild without a past season.
    if (fakeNoActiveSeason) {
        if (fakeNoSeasonResult) {
            return std::nullopt;
        }
        return SimpleGuildSeasonResults{.season = 3,
                                        .finalTier = 3,
                                        .totalTiers = 4,
                                        .finalSet = 2,
                                        .numSetsInTier = 4,
                                        .bossLevelId = "level_guildboss_main_01_001_v2",
                                        .finalTierVisualId = "guild_boss_dungeon_2",
                                        .positionInLeaderboard = 149,
                                        .totalPositionsInLeaderboard = 1000};
    }
    const GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildState == nullptr || guildState->guildBoss == nullptr) {
        return std::nullopt;
    }
    return guildState->guildBoss->lastSeasonResults;
}

int GuildBossProgression::GetLastSeasonPosition() const {
    const std::optional<SimpleGuildSeasonResults> results = GetLastSeasonResults();
    // Folds a missing result and any negative position into -1, so callers have one value to test.
    return results && results->positionInLeaderboard >= 0 ? results->positionInLeaderboard : -1;
}

bool GuildBossProgression::HasSeasonResultsForLastSeason() const {
    const std::optional<SimpleGuildSeasonResults> results = GetLastSeasonResults();
    if (!results) {
        return false;
    }
    // The sample results would not pass the date and season number checks below, which use the
    // stored season, so they are accepted here.
    if (fakeNoActiveSeason && !fakeNoSeasonResult) {
        return true;
    }
    const GuildProgressionData& guild = userProgressionData.guild;
    if (!guild.HasGuildState()) {
        return false;
    }
    const GuildSeason& season = *guild.GetGuildState()->guildBoss->currentSeason;
    if (!season.endsOn || !season.seasonTogglesOn) {
        return false;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // The results count only until the current season toggles on, only while that season has not
    // ended, and only if they come from the season right before it. For season 7, results of
    // season 6 pass and those of season 5 do not.
    return *season.seasonTogglesOn > now && *season.endsOn >= now && results->season + 1 == season.season;
}

const std::vector<GuildBossSeasonRewardConfig>& GuildBossProgression::GetGuildBossSeasonRewards() const {
    return leaderboardProgression.GetGuildBossSeasonRewards();
}

int GuildBossProgression::GetCurrentOrEndedLeaderboardPosition() const {
    // Until the current season has started the last season's final position is shown. Once it has
    // started the live leaderboard is used, also after the season's end, because
    // HasActiveSeasonStarted ignores the end date.
    if (!HasActiveSeasonStarted(TimeManager::ServerTimeUtc())) {
        const std::optional<SimpleGuildSeasonResults> results = GetLastSeasonResults();
        return results ? results->positionInLeaderboard : -1;
    }
    return leaderboardProgression.GetCurrentLeaderboardPosition();
}

int GuildBossProgression::GetCurrentGuildBossSeasonRewardIndex() const {
    const int position = leaderboardProgression.GetCurrentLeaderboardPosition();
    const std::vector<GuildBossSeasonRewardConfig>& rewards = GetGuildBossSeasonRewards();
    if (position < 0) {
        return -1;
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Each entry's position is the last place of its band, and the band starts after the entry
        // before it, so the rewards must be sorted by rising position. With entries at 1, 10 and
        // 100, place 10 gives index 1, place 11 gives index 2, and place 101 falls through to -1.
        if (position <= rewards[i].position && (i == 0 || position > rewards[i - 1].position)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string GuildBossProgression::GetCurrentGuildBossTierVisualId() const {
    const DateTime now = TimeManager::ServerTimeUtc();
    // During an active season the current tier alone decides. A missing tier list or an index
    // outside it gives an empty id and does not fall back to past results.
    if (HasActiveSeason(now)) {
        const std::vector<GuildBossTier>* tiers = userProgressionData.guild.GetTiers();
        const int tier = userProgressionData.guild.GetCurrentGuildBossTier();
        return tiers != nullptr && tier >= 0 && tier < static_cast<int>(tiers->size()) ? (*tiers)[tier].visualsId
                                                                                       : std::string();
    }
    // Both checks are needed, since GetClaimableOldBossReward returns any stored unclaimed reward,
    // whether or not it may be claimed as an old one. A reward still to be claimed goes before the
    // last season's results.
    if (const std::optional<OldGuildBossReward> old = GetClaimableOldBossReward(); old && CanClaimOldBossReward()) {
        return old->finalTierVisualId;
    }
    const std::optional<SimpleGuildSeasonResults> results = GetLastSeasonResults();
    return results ? results->finalTierVisualId : std::string();
}

// Rewards

bool GuildBossProgression::ClaimBossReward(OnClaimGuildBossReward callback) {
    // Only one claim runs at a time. Here and in the refusal below, false means that the callback
    // will not be called.
    if (isClaimingBossReward) {
        return false;
    }
    GuildProgressionData& guild = userProgressionData.guild;
    // The stored reward is tested as well because it is dereferenced next. A refusal suggests that
    // the local state is out of date, so a refresh is requested.
    if (!guild.CanClaimBossReward() || !guild.guildBoss.unclaimedBossReward) {
        RequestGuildStateRefresh();
        return false;
    }
    // Copied out and resolved before the request, so that the answer does not depend on the stored
    // entry still being there.
    const GuildRewardDto unclaimed = *guild.guildBoss.unclaimedBossReward;
    const std::shared_ptr<const Reward> reward =
        GameConfigParser::GetReward(gameConfig, unclaimed.reward, "GuildBossProgression.ClaimBossReward");
    isClaimingBossReward = true;
    gameServices.gameEventService.ClaimGuildBossReward(
        unclaimed.setId,
        Bind(this, [this, reward, callback = std::move(callback)](std::optional<ClaimGuildBossRewardResponseDto> answer,
                                                                  const MaybeError& error) {
            // Cleared before anything else and on failure too, so that a new claim can be made,
            // even from within the callback.
            isClaimingBossReward = false;
            if (error) {
                if (callback) {
                    callback(false, nullptr);
                }
                return;
            }
            std::shared_ptr<RewardResult> result = userProgressionData.inbox.AddRewardResult(
                answer ? answer->rewardResult : std::nullopt, reward.get(), "guild boss set reward", true);
            // Removed only after a successful answer, so a failed claim can be tried again, and
            // before the save, so that the saved data no longer offers the reward.
            userProgressionData.guild.guildBoss.unclaimedBossReward.reset();
            userProgressionData.SaveNow(true);
            if (const GuildState* guildState = userProgressionData.guild.GetGuildState()) {
                // Comes after the entry is cleared, so listeners no longer find a reward to claim.
                InvokeOnBossEncounterStateUpdated(*guildState);
            }
            if (callback) {
                callback(true, result);
            }
        }));
    // Means that the claim was started, not that it succeeded. The outcome comes through the
    // callback.
    return true;
}

bool GuildBossProgression::CanClaimOldBossReward() const {
    return fakeCanClaimOldBoss || userProgressionData.guild.CanClaimOldBossReward();
}

// Serves only the fake reward and season data.
std::shared_ptr<const Reward> GuildBossProgression::GetSampleChestReward() const {
    auto reward = std::make_shared<Reward>();
    ChestReward& chest = reward->chestReward.emplace();
    chest.chest = gameConfig.GetChest("chest_0030_w1_silver");
    chest.rewardSize = 2;
    return reward;
}

std::optional<OldGuildBossReward> GuildBossProgression::GetClaimableOldBossReward() const {
    if (fakeCanClaimOldBoss) {
        return OldGuildBossReward{.finalTierVisualId = "guild_boss_dungeon_1",
                                  .bossLevelId = "level_guildboss_main_01_004",
                                  .rewardConfig = GetSampleChestReward()};
    }
    const std::optional<GuildRewardDto>& unclaimed = userProgressionData.guild.guildBoss.unclaimedBossReward;
    if (!unclaimed) {
        return std::nullopt;
    }
    const std::optional<SimpleGuildSeasonResults> results = GetLastSeasonResults();
    // The stored reward does not say which tier or boss it came from, so these are taken from the
    // last season's results, with a fixed tier and level when there are none.
    return OldGuildBossReward{
        .finalTierVisualId = results ? results->finalTierVisualId : "guild_boss_dungeon_1",
        .bossLevelId = results ? results->bossLevelId : "level_guildboss_main_01_004",
        .rewardConfig = GameConfigParser::GetReward(gameConfig, unclaimed->reward, "GetClaimableOldBossReward"),
    };
}

bool GuildBossProgression::HasUnclaimedSeasonReset() const {
    const std::optional<GuildSeasonEndRewardDto>& unclaimed =
        userProgressionData.guild.guildBoss.unclaimedSeasonEndReward;
    // An entry without a reward does not count as something to claim.
    return fakeSeasonReset || (unclaimed && unclaimed->reward);
}

std::optional<GuildSeasonResults> GuildBossProgression::GetUnclaimedSeasonResults() const {
    if (fakeSeasonReset) {
        return GuildSeasonResults{.season = 10,
                                  .finalTier = 3,
                                  .finalSet = 2,
                                  .numSetsInTier = 4,
                                  .newTier = 0,
                                  .newSet = 0,
                                  .numParticipatingGuilds = 1000,
                                  .totalTiers = 4,
                                  .position = 25,
                                  .bossDamageDone = 2345,
                                  .crystalDamageDone = 123,
                                  .reward = GetSampleChestReward(),
                                  .finalTierVisualId = "guild_boss_dungeon_2"};
    }
    const std::optional<GuildSeasonEndRewardDto>& unclaimed =
        userProgressionData.guild.guildBoss.unclaimedSeasonEndReward;
    if (!unclaimed) {
        return std::nullopt;
    }
    // The tier and set fields beginning with final describe where the guild ended, and newTier and
    // newSet where it is placed afterwards.
    return GuildSeasonResults{
        .season = unclaimed->season,
        .finalTier = unclaimed->finalTierIndex,
        .finalSet = unclaimed->finalSetIndex,
        .numSetsInTier = unclaimed->totalSetsInFinalTier,
        .newTier = unclaimed->newTier,
        .newSet = unclaimed->newSet,
        .numParticipatingGuilds = unclaimed->numParticipatingGuilds,
        .totalTiers = unclaimed->totalTiers,
        .position = unclaimed->finalPosition,
        .bossDamageDone = unclaimed->finalSetBossDamageDealt,
        .crystalDamageDone = unclaimed->finalSetCrystalDamageDealt,
        .reward = GameConfigParser::GetReward(gameConfig, unclaimed->reward, "GetUnclaimedSeasonResults"),
        .finalTierVisualId = unclaimed->visualId,
    };
}

void GuildBossProgression::ClaimSeasonReset(OnClaimGuildBossReward callback) {
    // A second call during a running claim returns without calling its callback, whereas a call
    // with nothing to claim answers false at once.
    if (isClaimingSeasonEndReward) {
        return;
    }
    const std::optional<GuildSeasonEndRewardDto>& unclaimed =
        userProgressionData.guild.guildBoss.unclaimedSeasonEndReward;
    if (!unclaimed) {
        GrixLogger::LogWarning("Tried to claim guild boss season reward, but had none");
        if (callback) {
            callback(false, nullptr);
        }
        return;
    }
    isClaimingSeasonEndReward = true;
    // Resolved now and captured by value. The reference unclaimed points into the data that the
    // answer clears, so it must not be used in the lambda.
    const std::shared_ptr<const Reward> reward =
        GameConfigParser::GetReward(gameConfig, unclaimed->reward, "ClaimSeasonReset");
    gameServices.gameEventService.ClaimGuildBossSeasonReward(
        Bind(this, [this, reward, callback = std::move(callback)](
                       std::optional<ClaimGuildBossSeasonEndRewardResponseDto> answer, const MaybeError& error) {
            isClaimingSeasonEndReward = false;
            if (error) {
                if (callback) {
                    callback(false, nullptr);
                }
                return;
            }
            std::shared_ptr<RewardResult> result = userProgressionData.inbox.AddRewardResult(
                answer ? answer->rewardResult : std::nullopt, reward.get(), "guild boss season end reward", true);
            // As with the boss reward, the entry goes only on success and before the save, so an
            // error leaves it to be claimed again.
            userProgressionData.guild.guildBoss.unclaimedSeasonEndReward.reset();
            userProgressionData.SaveNow(true);
            if (callback) {
                callback(true, result);
            }
        }));
}

// Developer tools

void GuildBossProgression::Cheat_SetGuildBossState(int tierIndex, int setIndex) {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildState == nullptr || guildState->guildBoss == nullptr) {
        return;
    }
    auto set = std::make_shared<CurrentGuildBossSet>();
    set->tier = tierIndex;
    set->set = setIndex;
    guildState->guildBoss->currentSet = set;
    userProgressionData.SaveNow(true);
    // The refresh is requested only once the server has answered, since an earlier one could bring
    // back the old state. It follows an error as well, which then undoes the local change.
    gameServices.gameEventService.Cheat_SetGuildBossData(
        userProgressionData.guild.guildId, tierIndex, setIndex,
        Bind(this, [this](const MaybeError& /*error*/) { RequestGuildStateRefresh(); }));
}

void GuildBossProgression::Cheat_SetBossEncounterHp(GuildBossEncounterType encounterType, int percent, bool sync,
                                                    EmptyEventCallback callback) {
    GuildProgressionData& guild = userProgressionData.guild;
    if (!guild.HasGuildState()) {
        if (callback) {
            callback(Error("NOT_ALLOWED", "No guild state"));
        }
        return;
    }
    GuildBossEncounterProgressionData* encounter = guild.GetCurrentGuildBossEncounter(encounterType);
    if (encounter == nullptr) {
        if (callback) {
            callback(Error("NOT_ALLOWED", "No guild boss encounter found"));
        }
        return;
    }
    // Multiplied in 64 bits because the product can exceed an int: 30 percent of 100,000,000
    // passes through 3,000,000,000 before the division gives 30,000,000. The result is at least 1,
    // so 1 percent of 50, which truncates to 0, becomes 1 and the encounter is not left dead.
    const int hp = std::max(static_cast<int>(static_cast<int64_t>(percent) * encounter->enemyHp / 100), 1);
    if (!sync) {
        return;
    }
    // Set and saved on the device without waiting for the server. An error reaches the callback
    // but does not restore the earlier HP.
    encounter->enemyHpLeft = hp;
    gameServices.gameEventService.Cheat_SetGuildBossEncounterData(guild.guildId, guild.GetCurrentGuildBossSet()->setId,
                                                                  encounter->encounterId, hp,
                                                                  [callback](const MaybeError& error) {
                                                                      if (callback) {
                                                                          callback(error);
                                                                      }
                                                                  });
    userProgressionData.SaveNow(true);
}

}  // namespace grix
