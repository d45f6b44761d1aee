/*
 * Converts guild DTOs into progression records through free functions that keep no state between
 * calls. The tier functions nest: a list yields tiers, a tier yields sets, and a set looks up its
 * reward in the game config. GetGuildBossEncounter fills a record from plain fields and from the
 * contribution and buff helpers further down. Unknown enum text falls back to a fixed value, and
 * absent optional input gives an empty optional or a default record, so callers mostly need no
 * error path of their own. The role and social player functions at the end stand apart from the
 * boss data.
 */
#include "features/guild/logic/GuildProgressionParser.h"

#include <fmt/format.h>

#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/UnitReaders.h"
#include "core/time/DateTimeExtension.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/state/GuildBossDtos.h"
#include "progress/ParameterUtil.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix::GuildProgressionParser {

// Gives one record for each DTO in the same order, so an index into the message also fits the
// result. Nothing is dropped here, unlike in ToGuildBossBattleContributions.
std::vector<GuildBossTier> GetGuildBossTiers(const std::vector<GuildBossTierDto>& tiers, const GameConfig& gameConfig) {
    std::vector<GuildBossTier> result;
    result.reserve(tiers.size());
    for (const GuildBossTierDto& tier : tiers) {
        result.push_back(GetGuildBossTier(tier, gameConfig));
    }
    return result;
}

GuildBossTier GetGuildBossTier(const GuildBossTierDto& tier, const GameConfig& gameConfig) {
    return GuildBossTier{
        .tier = tier.tier, .visualsId = tier.visualsId, .sets = GetGuildBossSets(tier.sets, gameConfig)};
}

std::vector<GuildBossSetConfig> GetGuildBossSets(const std::vector<GuildBossSetDto>& sets,
                                                 const GameConfig& gameConfig) {
    std::vector<GuildBossSetConfig> result;
    result.reserve(sets.size());
    for (const GuildBossSetDto& set : sets) {
        result.push_back(GetGuildBossSet(set, gameConfig));
    }
    return result;
}

GuildBossSetConfig GetGuildBossSet(const GuildBossSetDto& set, const GameConfig& gameConfig) {
    std::shared_ptr<const Reward> reward = GameConfigParser::GetReward(gameConfig, set.reward, "GuildBossSet");
    if (reward == nullptr) {
        // Built through a non-const pointer because reward points to a const Reward and could not
        // be filled. Both nested optionals are engaged, so code that goes through chestReward to
        // loot finds an empty loot instead of a missing one.
        auto empty = std::make_shared<Reward>();
        empty->chestReward.emplace().loot.emplace();
        reward = std::move(empty);
        GameStateSynchronizer::OnGetSyncWarning(fmt::format("Missing reward in guild boss set: {}", set.set));
    }
    // The fallback above guarantees that reward is not null in the returned record.
    return GuildBossSetConfig{.set = set.set, .bossLevelId = set.bossLevelId, .reward = std::move(reward)};
}

std::optional<GuildSeason> GetCurrentGuildBossSeasons(const std::optional<GuildSeasonDto>& season) {
    if (!season) {
        return std::nullopt;
    }
    // The conversion yields an optional time for each of the four fields, and its result is passed
    // on without a check. An exception from it is not caught here and reaches the caller.
    return GuildSeason{
        .season = season->season,
        .startedOn = StringExtension::ToDateTimeUtcFromUnixMs(season->seasonStartedOn),
        .endsOn = StringExtension::ToDateTimeUtcFromUnixMs(season->seasonEndsOn),
        .nextSeasonStartsOn = StringExtension::ToDateTimeUtcFromUnixMs(season->nextSeasonStartsOn),
        .seasonTogglesOn = StringExtension::ToDateTimeUtcFromUnixMs(season->seasonTogglesOn),
        .boostedCreatures = ParameterUtil::GetListParameter(season->parameters, "BoostedCreatures", false),
    };
}

std::optional<SimpleGuildSeasonResults> GetGuildBossSeasonsResults(const std::vector<GuildSeasonResultsDto>& results) {
    if (results.empty()) {
        return std::nullopt;
    }
    // Calling front() on an empty vector is undefined, so the check above has to stay ahead of
    // this line.
    const GuildSeasonResultsDto& first = results.front();
    return SimpleGuildSeasonResults{
        .season = first.season,
        .finalTier = first.finalTier,
        .totalTiers = first.totalTiers,
        .finalSet = first.finalSet,
        .numSetsInTier = first.totalSetsInFinalTier,
        .bossLevelId = first.levelId,
        .finalTierVisualId = first.visualId,
        .positionInLeaderboard = first.positionInLeaderboard,
        .totalPositionsInLeaderboard = first.totalPositionsInLeaderboard,
    };
}

GuildBossEncounterProgressionData GetGuildBossEncounter(const GuildBossEncounterDto& encounter,
                                                        const GameConfig& gameConfig) {
    GuildBossEncounterProgressionData result;
    // Letter case does not matter, and a type that matches no enumerator counts as Boss.
    // ReadCurrentGuildBossSet derives its boss flag from this, so contributions to an encounter of
    // unknown type are added as boss contributions.
    result.type =
        ParseEnum<GuildBossEncounterType>(encounter.type, LetterCase::Ignore).value_or(GuildBossEncounterType::Boss);
    // The number becomes text, 7 becoming "7". It has to be set before the unit modifiers are
    // read, as their context string includes it.
    result.encounterId = std::to_string(encounter.encounterId);
    result.levelId = encounter.levelId;
    result.enemyHp = encounter.enemyHp;
    result.enemyHpLeft = encounter.enemyHpLeft;
    result.enemyLevel = encounter.enemyLevel;
    result.levelIncreasePerTurnPercent = encounter.levelIncreasePerTurnPercent;
    result.power = encounter.power;
    // Can be shorter than the list received, because contributions without a start time are left
    // out.
    result.battleContributions = ToGuildBossBattleContributions(encounter.battleContributions);
    result.buffConfigData = GetGuildBossBuffData(encounter.buffData);
    result.lineupFilters =
        GameConfigParser::GetLineupFilters(gameConfig, encounter.lineupRestrictions, "GuildBossEncounter");
    result.unitModifiers = GameConfigParser::GetUnitModifiers(gameConfig, encounter.unitModifiers,
                                                              "GuildBossEncounter: " + result.encounterId);
    return result;
}

// Absent buff data gives a default record, so the encounter holds a BuffConfigData either way.
BuffConfigData GetGuildBossBuffData(const std::optional<GuildBossBuffDataDto>& buffData) {
    if (!buffData) {
        return BuffConfigData{};
    }
    return BuffConfigData{.buffStepCount = buffData->buffStepCount,
                          .buffIncrement = buffData->buffIncrement,
                          .buffDataId = buffData->buffConfigId};
}

std::vector<GuildBossBattleContribution> ToGuildBossBattleContributions(
    const std::vector<GuildBossBattleContributionDto>& contributions) {
    std::vector<GuildBossBattleContribution> result;
    for (const GuildBossBattleContributionDto& contribution : contributions) {
        // Skipped entries leave no gap, so positions here need not match those in the message.
        if (std::optional<GuildBossBattleContribution> parsed = GetGuildBossBattleContribution(contribution)) {
            result.push_back(std::move(*parsed));
        }
    }
    return result;
}

std::optional<GuildBossBattleContribution> GetGuildBossBattleContribution(
    const GuildBossBattleContributionDto& contribution) {
    const std::optional<DateTime> startedOn = StringExtension::ToDateTimeUtcFromUnixMs(contribution.startedOn);
    if (!startedOn) {
        return std::nullopt;
    }
    // Only the start time is required. The completion time is handed on as converted, even when it
    // is empty, and an unknown damage type counts as Battle.
    return GuildBossBattleContribution{
        .userId = contribution.userId,
        .startedOn = *startedOn,
        .completedOn = StringExtension::ToDateTimeUtcFromUnixMs(contribution.completedOn),
        .damageDealt = contribution.damageDealt,
        .contributionType = ParseEnum<GuildBossBattleContributionType>(contribution.damageType, LetterCase::Ignore)
                                .value_or(GuildBossBattleContributionType::Battle),
        .reachedMaxTurnEncounters = contribution.reachedMaxTurnEncounters,
        .gameRoundId = contribution.gameRoundId,
    };
}

// The comparison respects letter case, unlike the enum parsing above: "Leader" gives Member.
GuildMemberRole GetMemberRole(std::string_view role) {
    if (role == "LEADER") {
        return GuildMemberRole::Leader;
    }
    if (role == "OFFICER") {
        return GuildMemberRole::Officer;
    }
    return GuildMemberRole::Member;
}

// Reverses GetMemberRole for the three known roles. Other text does not survive the round trip:
// "GUEST" is read as Member and written back as "MEMBER".
std::string GetMemberRoleString(GuildMemberRole role) {
    switch (role) {
        case GuildMemberRole::Member:
            return "MEMBER";
        case GuildMemberRole::Officer:
            return "OFFICER";
        case GuildMemberRole::Leader:
            return "LEADER";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast. Without a
    // default label, compilers can warn when a new role has no case.
    return {};
}

SocialPlayerDto GetSocialPlayer(const SocialUser& socialUser) {
    return SocialPlayerDto{.userId = socialUser.userId,
                           .displayName = socialUser.displayName,
                           .avatar = socialUser.avatarId,
                           .level = socialUser.heroLevel};
}

}  // namespace grix::GuildProgressionParser
