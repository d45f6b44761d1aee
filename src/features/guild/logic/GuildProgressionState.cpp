/*
 * Reads a guild message into a copy of the guild state and swaps the copy in once it is complete.
 * ApplyGuildState drives this, and FillGuildState does the reading in a fixed order: activity
 * before members, because each member collects its own entries, and members before boss data,
 * because contributions are matched to members. The boss readers take the guild state to search as
 * a parameter, so the same code serves both the copy being filled and the state held in the user's
 * progression. The challenge methods build their reward states from the message and the game
 * config alone.
 */
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/parser/RewardReaders.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/logic/GuildProgressionParser.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionDataParser.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildProgressionDataParser.h"
#include "progress/guild/GuildState.h"
#include "services/sync/GameStateSynchronizer.h"

// How a server guild message becomes the guild snapshot.

namespace grix {

namespace {

// Returns null for a null DTO. ownGuildState may be null as well: contributions are then still
// added, but without a member.
std::shared_ptr<CurrentGuildBossSet> ReadCurrentGuildBossSet(const CurrentGuildBossSetDto* dto,
                                                             const GameConfig& gameConfig,
                                                             const GuildState* ownGuildState) {
    if (dto == nullptr) {
        return nullptr;
    }
    auto set = std::make_shared<CurrentGuildBossSet>();
    set->tier = dto->tier;
    set->set = dto->set;
    set->setId = dto->setId;
    set->minBombDamage = dto->minBombDamage;
    set->maxBombDamage = dto->maxBombDamage;
    set->visualsId = dto->visualsId;
    // GetGuildBossSet replaces a null result of this call with an empty reward. Here the result is
    // stored as it comes, so rewardConfig can be null.
    set->rewardConfig = GameConfigParser::GetReward(gameConfig, dto->reward, "CurrentGuildBossSet");
    for (const GuildBossEncounterDto& encounterDto : dto->encounters) {
        GuildBossEncounterProgressionData encounter =
            GuildProgressionParser::GetGuildBossEncounter(encounterDto, gameConfig);
        // These three values are taken before the encounter is moved into the list, since reading
        // it afterwards would read a moved-from object. The contributions are copied, not moved,
        // so that the stored encounter keeps its own list.
        const bool boss = encounter.type == GuildBossEncounterType::Boss;
        const std::string encounterId = encounter.encounterId;
        const std::vector<GuildBossBattleContribution> contributions = encounter.battleContributions;
        set->encounters.push_back(std::move(encounter));
        for (const GuildBossBattleContribution& contribution : contributions) {
            // Stays null when there is no guild state to search, so the call below has to accept a
            // contribution without a member.
            const GuildMember* member =
                ownGuildState != nullptr ? ownGuildState->GetGuildMember(contribution.userId) : nullptr;
            // Runs for each contribution of each encounter, so the same user can come up more than
            // once in a set.
            set->AddOrUpdateBattleContribution(contribution.userId, member, contribution.damageDealt,
                                               contribution.contributionType, encounterId, boss, true);
        }
    }
    // Sorted once after both loops, because a later encounter can still add or change entries.
    set->SortBattleContributions();
    return set;
}

// The guild state is passed in rather than fetched here, so that FillGuildState can hand over the
// copy whose members it has just read.
std::shared_ptr<GuildBossProgressionData> ReadGuildBossGameMode(const GuildBossGameModeDto* dto,
                                                                const GameConfig& gameConfig,
                                                                const GuildState* ownGuildState) {
    if (dto == nullptr) {
        return nullptr;
    }
    auto guildBoss = std::make_shared<GuildBossProgressionData>();
    guildBoss->tiers = GuildProgressionParser::GetGuildBossTiers(dto->tiers, gameConfig);
    // The optional becomes a plain pointer that is only borrowed for the call. Without a current
    // set it is null, and currentSet ends up null too.
    guildBoss->currentSet =
        ReadCurrentGuildBossSet(dto->currentSet ? &*dto->currentSet : nullptr, gameConfig, ownGuildState);
    guildBoss->currentSeason = GuildProgressionParser::GetCurrentGuildBossSeasons(dto->season);
    guildBoss->lastSeasonResults = GuildProgressionParser::GetGuildBossSeasonsResults(dto->seasonResults);
    return guildBoss;
}

/// Every step of the fill; a time that is not a number throws from inside it.
void FillGuildState(GuildState& guildState, std::vector<BuffProgressionData>& buffs, const GuildStateDto& dto,
                    const GuildEventsStateDto& events, const GameConfig& gameConfig,
                    UserProgressionData& userProgressionData, const std::string& myUserId, bool ownGuild) {
    guildState.guildTag = dto.guildTag;
    guildState.guildName = dto.name;
    guildState.numNameChanges = dto.numNameChanges;
    guildState.guildDescription = dto.description;
    guildState.bulletin = GuildProgressionDataParser::ParseGuildBulletin(dto.bulletin);
    guildState.guildIcon = dto.icon;
    guildState.guildLanguage = dto.language;

    // The settings are required, as are the donations below: value() throws on an empty optional.
    const GuildSettingsDto& guildSettings = dto.guildSettings.value();
    // A challenge level that matches no enumerator becomes Medium.
    guildState.guildChallengeLevel =
        ParseEnum<GuildChallengeLevel>(guildSettings.guildChallengeLevel).value_or(GuildChallengeLevel::Medium);
    // Not read from the message: each fill sets the rank to 1 again, whatever the copied state
    // held.
    guildState.guildRank = 1;
    guildState.countryCode = dto.countryCode;
    guildState.totalDonated = dto.donations.value().totalDonated;
    guildState.maxNumMembers = guildSettings.maxNumMembers;

    guildState.guildChannelData.lastEventId = events.lastGuildEventId;
    guildState.guildChatChannelData.lastEventId = events.lastGuildChatEventId;
    guildState.guildBossChannelData.lastEventId = events.lastGuildBossEventId;
    guildState.guildChallengeChatChannelData.lastEventId = events.lastGuildChallengeChatEventId;

    guildState.activityScorePct = dto.activityScorePct;
    guildState.lastSeasonDungeonPlacement = dto.lastSeasonDungeonPlacement;
    // Has to come before ParseGuildMembers, which hands each member its entries from this list.
    // Read later, members would get the activity copied from the previous state.
    guildState.memberActivity = GuildProgressionDataParser::ParseGuildActivity(&dto.guildActivities);

    // The list starts empty, so a message without buffs, or with buffs that cannot be parsed, ends
    // in no buffs at all instead of keeping the earlier ones.
    buffs.clear();
    if (dto.buffs) {
        if (std::optional<BuffsProgressionData> parsed = GameStateSynchronizer::GetBuffs(&dto.buffs->buffs)) {
            buffs = std::move(parsed->buffs);
        }
    }

    GuildProgression::ParseGuildMembers(guildState, &dto.members, myUserId);
    guildState.minLevelCriteria = guildSettings.minLevelCriteria;
    // A null pointer resets the challenge state to its default, so rewards from an earlier message
    // do not linger.
    GuildProgression::ParseGuildChallengeGameModeState(gameConfig, &guildState,
                                                       dto.challengeGameMode ? &*dto.challengeGameMode : nullptr);

    // The absence is only logged. The boss reader below then returns null, which replaces the boss
    // data copied from the earlier state.
    if (!dto.guildBossGameMode) {
        GrixLogger::LogError("GUILD STATE DTO HAS EMPTY GUILDBOSSGAMEMODE");
    }
    if (!dto.challengeGameMode || dto.challengeGameMode->rewards.empty()) {
        // Logged, and the rest is read all the same: a guild without challenge rewards keeps its members and boss.
        GrixLogger::LogError("Guild state doesnt contain any rewards. It should always contain rewards.");
    }
    // Runs after ParseGuildMembers so that it meets the rebuilt member list and not the one copied
    // from the earlier state.
    guildState.UpdateMyGuildMember();
    // The contributions name the members of the player's own guild: those just read when this is it.
    const GuildState* ownGuildState = ownGuild ? &guildState : userProgressionData.guild.GetGuildState();
    guildState.guildBoss =
        ReadGuildBossGameMode(dto.guildBossGameMode ? &*dto.guildBossGameMode : nullptr, gameConfig, ownGuildState);
}

}  // namespace

void GuildProgression::ApplyGuildState(GuildState& guildState, const GuildStateDto& guildStateDto,
                                       const GuildEventsStateDto& guildEventsStateDto, const GameConfig& gameConfig,
                                       UserProgressionData& userProgressionData, const std::string& myUserId) {
    // Filled aside and taken over whole, so that a broken message leaves the snapshot that screens show intact.
    GuildState filled = guildState;
    // Collected outside the copy because buffs is reached through a pointer-like member. If the
    // copy shares that object with the live state, writing to it during the fill would show before
    // the fill has succeeded.
    std::vector<BuffProgressionData> buffs;
    // Compares addresses, so it has to use the caller's object: the address of the copy would
    // never match. When true, contributions are looked up among the members just read into the
    // copy, not among the older ones in the live state.
    const bool ownGuild = userProgressionData.guild.GetGuildState() == &guildState;
    try {
        FillGuildState(filled, buffs, guildStateDto, guildEventsStateDto, gameConfig, userProgressionData, myUserId,
                       ownGuild);
    } catch (const std::invalid_argument& exception) {
        GrixLogger::LogError("Guild state of {} not applied: {}", guildStateDto.guildId, exception.what());
        return;
    }
    guildState = std::move(filled);
    // Written after the move, which replaces the whole state including its buffs member. That
    // member is dereferenced without a check, so the guild state passed in must already have one.
    guildState.buffs->buffs = std::move(buffs);
}

// Replaces the member list instead of merging into it. A null pointer leaves the guild with no
// members, since clearing comes before the check. memberActivity must already be filled.
void GuildProgression::ParseGuildMembers(GuildState& guildState, const std::vector<GuildMemberDto>* members,
                                         const std::string& myUserId) {
    guildState.guildMembers.clear();
    if (members == nullptr) {
        return;
    }
    for (const GuildMemberDto& member : *members) {
        // Collects this member's entries by scanning the whole activity list, keeping its order.
        // With entries for users A, B, A, member A gets two, B gets one, and a member C gets an
        // empty list.
        std::vector<GuildMemberActivity> activity;
        for (const GuildMemberActivity& entry : guildState.memberActivity) {
            if (entry.userId == member.userId) {
                activity.push_back(entry);
            }
        }
        // A missing time becomes a default DateTime before the shift from UTC to client time, so
        // the member is still added.
        const DateTime lastActivityOn = TimeManager::ConvertToClientTime(
            StringExtension::ToDateTimeUtcFromUnixMs(member.lastActivityOn).value_or(DateTime()));
        // Missing donations count as 0, and an unknown role becomes Member. Comparing the user id
        // with myUserId marks the player's own entry.
        guildState.AddGuildMember(member.userId, member.displayName, member.avatarUnitId, member.level,
                                  GuildProgressionParser::GetMemberRole(member.role), member.totalDonated.value_or(0),
                                  member.userId == myUserId, lastActivityOn, member.seasonBuffContribution,
                                  member.guildChallengeOptIn, member.guildChallengeEligible, std::move(activity));
    }
}

void GuildProgression::ParseGuildChallengeGameModeState(const GameConfig& gameConfig, GuildState* guildState,
                                                        const GuildChallengeGameModeDto* dto) {
    if (guildState != nullptr) {
        guildState->guildChallengeGuildState = GetGuildChallengeGameModeState(gameConfig, dto);
    }
}

// For a null DTO the reward states keep their default. Otherwise the address of the DTO's own list
// is passed on, which is never null, so even an empty list gives a present but empty result.
GuildChallengeGuildState GuildProgression::GetGuildChallengeGameModeState(const GameConfig& gameConfig,
                                                                          const GuildChallengeGameModeDto* dto) {
    GuildChallengeGuildState state;
    if (dto != nullptr) {
        state.guildChallengeRewardStates = GetGuildChallengeRewards(gameConfig, &dto->rewards);
    }
    return state;
}

// Keeps two cases apart: a null pointer gives no list, while an empty list gives an empty vector.
// Order and count match the message.
std::optional<std::vector<std::shared_ptr<GuildChallengeRewardState>>> GuildProgression::GetGuildChallengeRewards(
    const GameConfig& gameConfig, const std::vector<GuildChallengeProgressionRewardDto>* rewards) {
    if (rewards == nullptr) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<GuildChallengeRewardState>> states;
    states.reserve(rewards->size());
    for (const GuildChallengeProgressionRewardDto& reward : *rewards) {
        states.push_back(CreateGuildChallengeReward(gameConfig, reward));
    }
    return states;
}

std::shared_ptr<GuildChallengeRewardState> GuildProgression::CreateGuildChallengeReward(
    const GameConfig& gameConfig, const GuildChallengeProgressionRewardDto& dto) {
    auto state = std::make_shared<GuildChallengeRewardState>();
    // The two scores are copied without being compared or capped, so 120 of 100 is stored just
    // like that.
    state->currentScore = dto.currentScore;
    state->scoreNeeded = dto.scoreNeeded;
    state->reward = GameConfigParser::GetReward(gameConfig, dto.reward, "GuildChallengeReward");
    state->participation = GuildChallengeProgressionDataParser::GetParticipation(dto.participation);
    state->challengeRewardConfigId = dto.challengeRewardConfigId;
    // Entries are appended in message order to a state created above, so nothing from an earlier
    // message can mix in.
    for (const GuildChallengeProgressionRewardEntryDto& entry : dto.unclaimedChallenges) {
        state->unclaimedChallengePoints.push_back(GetGuildChallengeProgressionRewardEntry(entry));
    }
    return state;
}

std::shared_ptr<GuildChallengeProgressionScoreEntry> GuildProgression::GetGuildChallengeProgressionRewardEntry(
    const GuildChallengeProgressionRewardEntryDto& dto) {
    auto entry = std::make_shared<GuildChallengeProgressionScoreEntry>();
    entry->participation = GuildChallengeProgressionDataParser::GetParticipation(dto.participation);
    entry->points = dto.points;
    entry->victory = dto.victory;
    entry->guildChallengeId = dto.guildChallengeId;
    entry->opponentGuildId = dto.opponentGuildId;
    return entry;
}

// For boss data read apart from a full guild state. Contributions are matched against the guild
// state already in the user's progression, whereas ApplyGuildState may use the copy it is filling.
std::shared_ptr<GuildBossProgressionData> GuildProgression::ParseGuildBossGameMode(
    const GuildBossGameModeDto* dto, const GameConfig& gameConfig, UserProgressionData& userProgressionData) {
    return ReadGuildBossGameMode(dto, gameConfig, userProgressionData.guild.GetGuildState());
}

std::shared_ptr<CurrentGuildBossSet> GuildProgression::GetCurrentGuildBossSet(
    const CurrentGuildBossSetDto* dto, const GameConfig& gameConfig, UserProgressionData& userProgressionData) {
    return ReadCurrentGuildBossSet(dto, gameConfig, userProgressionData.guild.GetGuildState());
}

}  // namespace grix
