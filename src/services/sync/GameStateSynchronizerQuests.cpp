/*
 * Fills the local progression data with the server's quests, ftue steps, inbox, reward schedules,
 * experiments, score pools and leaderboards. The main Apply methods share one scheme: the local
 * section is reset, then refilled through helpers that translate the message objects into their
 * local form. Whatever is needed from the old section has to be read before its reset, as the
 * inbox does with its unsynced data and the score pools with their check. Score pools,
 * contributors and leaderboards sent twice raise an exception. GetQuestInstanceConfig stands
 * apart: it returns a quest's configuration and stores nothing.
 */
#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/world/LockConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/common/RewardResultDto.h"
#include "messages/state/LeaderboardDtos.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "messages/state/RewardSchedulesPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/inbox/InboxDataParser.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/quests/OtherPlayerQuestProgress.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/rewards/RewardResultParser.h"
#include "progress/schedules/RewardScheduleProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/small/ExperimentProgressionData.h"
#include "sdk/ExperimentsDto.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "services/sync/ScorePoolValidator.h"

namespace grix {

namespace {

// Objectives judged from the player's record, whose state holds no counter: referred players' completions
// ("OtherPlayers") come in the quests' own section of them, `otherPlayerQuests`.
constexpr std::string_view kObjectivesOfTheRecord[] = {"AttunementLevel", "Collection", "HeroLevel",
                                                       "LevelAbility",    "SpellLevel", "CompleteAllDailyQuests",
                                                       "OtherPlayers"};

// The text holds Unix time in milliseconds, so "86400000" is the start of 2 January 1970 in UTC.
// The result may be without a value, and it is not moved to the client clock; that is a separate
// step through TimeManager.
std::optional<DateTime> ReadServerTime(std::string_view text) {
    return StringExtension::ToDateTimeUtcFromUnixMs(text);
}

}  // namespace

// The two sections use different keys: a quest's own progress is stored under its quest id, the
// progress of other players under the id of the quest config.
void GameStateSynchronizer::ApplyQuestDataFromServer(const QuestsPlayerStateDto& quests) {
    QuestsProgressionData& local = userProgressionData.quests;
    local.Reset(false);
    for (const QuestPlayerStateDto& quest : quests.quests) {
        local.SetProgress(quest.questId, GetQuestProgressionData(&quest));
    }
    for (const auto& [questConfigId, otherPlayers] : quests.otherPlayerQuests) {
        local.AddOtherPlayerQuestProgress(questConfigId,
                                          ResponseDtoTranslator::GetOtherPlayerQuestProgress(otherPlayers));
    }
}

// Translates one quest's state. A status other than ACTIVE or CLAIMED leaves both started and
// claimed false. A null quest gives a null pointer, not an empty progress.
std::shared_ptr<QuestProgressionData> GameStateSynchronizer::GetQuestProgressionData(const QuestPlayerStateDto* quest) {
    if (quest == nullptr) {
        return nullptr;
    }
    auto progress = std::make_shared<QuestProgressionData>();
    const bool active = quest->questStatus == "ACTIVE";
    progress->started = active;
    progress->claimed = quest->questStatus == "CLAIMED";
    // A start time that was sent is used whatever the status. If there is none, an active quest
    // takes its creation time instead, and a quest that is not active stays without a start time.
    if (!quest->startedOn.empty()) {
        progress->startedOn = ReadServerTime(quest->startedOn);
    } else if (active) {
        progress->startedOn = ReadServerTime(quest->createdOn);
    }
    progress->timesClaimed = quest->timesClaimed;
    progress->claimedOn = TimeManager::ConvertToClientTime(ReadServerTime(quest->claimedOn));
    // Objectives are read for active quests only, so a claimed quest has an empty list even if the
    // message still carries counters.
    if (active) {
        progress->objectivesProgress = GetQuestObjectivesProgress(quest->objectives);
    }
    return progress;
}

// Yields exactly one entry for each objective, in the order of the message. An objective of an
// unknown type gets an entry too, so the positions in both lists agree.
std::vector<QuestObjectiveProgress> GameStateSynchronizer::GetQuestObjectivesProgress(
    const std::vector<QuestObjectivePlayerStateDto>& objectives) {
    std::vector<QuestObjectiveProgress> progress;
    progress.reserve(objectives.size());
    for (const QuestObjectivePlayerStateDto& objective : objectives) {
        progress.push_back(GetQuestObjectiveProgress(objective));
    }
    return progress;
}

// The type names which of the message's counters holds the progress; the other counters are not
// read. An objective of type RaidLocations with raidCount 3 gives progress 3, whatever
// playedLocations says. A new type with a counter needs its own branch here.
QuestObjectiveProgress GameStateSynchronizer::GetQuestObjectiveProgress(const QuestObjectivePlayerStateDto& objective) {
    QuestObjectiveProgress progress;
    progress.liveEventIds = objective.liveEventIds;
    const std::string& type = objective.type;
    if (type == "PlayLocations") {
        progress.progress = objective.playedLocations;
    } else if (type == "RaidLocations") {
        progress.progress = objective.raidCount;
    } else if (type == "PurchaseProducts") {
        progress.progress = objective.purchasedProducts;
    } else if (type == "CrusadeSacrifice") {
        progress.progress = objective.numSacrificed;
    } else if (type == "CrusadeRescue") {
        progress.progress = objective.numRescued;
    } else if (type == "ObtainRewards") {
        progress.progress = objective.obtainedRewards;
    } else if (type == "LevelDamage") {
        progress.progress = objective.damageAmount;
    } else if (type == "UseSpells") {
        progress.progress = objective.usedSpells;
    } else if (type == "ObtainAttunementXp") {
        progress.progress = objective.attunementXp;
    } else if (type == "ObtainItems") {
        progress.progressById = objective.obtainedItems;
    } else if (type == "ConsumeItems") {
        progress.progressById = objective.consumedItems;
    } else if (type == "SlotOrUpgradeUnit") {
        // Two flags become a count of one: either of them is enough for 1, and both together still
        // give 1, not 2.
        progress.progress = objective.slotted || objective.upgraded ? 1 : 0;
    } else if (std::ranges::find(kObjectivesOfTheRecord, type) == std::end(kObjectivesOfTheRecord)) {
        GrixLogger::LogWarning("Unrecognized quest objective type: {}", type);
    }
    return progress;
}

// Joins a quest's state with its config. Three ids are kept apart: questConfigId finds the config,
// questStateId is the id exactly as the server sent it, and questId names this instance and may
// carry a suffix. The gameConfig parameter hides the member of the same name, so the lookup uses
// the config passed in.
std::shared_ptr<QuestInstanceConfig> GameStateSynchronizer::GetQuestInstanceConfig(const QuestPlayerStateDto* quest,
                                                                                   const GameConfig& gameConfig) {
    if (quest == nullptr) {
        return nullptr;
    }
    // Without a config id the quest id doubles as one. That fits quests that exist once, where the
    // two are the same.
    const std::string configId = !quest->questConfigId.empty() ? quest->questConfigId : quest->questId;
    std::shared_ptr<const QuestConfig> config = gameConfig.GetQuest(configId);
    std::string instanceId = quest->questId;
    if (config != nullptr) {
        // A quest instantiated by the server should have an id of its own. If it equals the config
        // id, this is logged and the instance is still built.
        if (config->IsServerInstantiated() && quest->questId == configId) {
            GrixLogger::LogWarning("Got QuestPlayerStateDto with no quest id for server-instantiated quest {}",
                                   configId);
        }
        if (config->IsLadderQuestWithSharedState()) {
            // The suffix is the position counted from 1 and padded to two digits: quest q with
            // sequenceIndex 0 becomes q_01, and with 11 it becomes q_12. It keeps ladder steps
            // that share one state id apart.
            instanceId = fmt::format("{}_{:02}", quest->questId, config->sequenceIndex + 1);
        }
    } else {
        // An unknown config does not drop the quest. The instance is returned with a null config,
        // so users of it have to test for that.
        GrixLogger::LogWarning("Got QuestPlayerStateDto for unknown quest config {}", configId);
    }
    auto instance = std::make_shared<QuestInstanceConfig>();
    instance->questId = instanceId;
    instance->questConfigId = configId;
    instance->questStateId = quest->questId;
    instance->questGroupInstanceId = quest->questGroupInstanceId;
    instance->availabilityLock = GetLockInstanceConfig(quest->availabilityLockCompletedQuestIds);
    instance->startsOn = ReadServerTime(quest->startsOn);
    instance->endsOn = ReadServerTime(quest->endsOn);
    // The pointer is moved away here, so config must not be read after this line.
    instance->config = std::move(config);
    return instance;
}

std::optional<LockInstanceConfig> GameStateSynchronizer::GetLockInstanceConfig(
    const std::vector<std::string>& completedQuestIds) {
    // An empty list means that there is no lock at all, not a lock without conditions.
    if (completedQuestIds.empty()) {
        return std::nullopt;
    }
    return LockInstanceConfig{.completedQuestIds = completedQuestIds};
}

// The reset comes before the null test, so a missing state leaves the section in its reset form
// instead of keeping the old steps.
void GameStateSynchronizer::ApplyFtueFromServer(const FtuePlayerStateDto* ftue) {
    userProgressionData.ftue.Reset(false);
    if (ftue != nullptr) {
        ApplyCompletedSteps(ftue->completedSteps);
    }
}

// Only adds steps and clears none; ApplyFtueFromServer does the reset beforehand.
void GameStateSynchronizer::ApplyCompletedSteps(const std::vector<std::string>& completedSteps) {
    for (const std::string& step : completedSteps) {
        userProgressionData.ftue.SetStepCompleted(step);
    }
}

void GameStateSynchronizer::ApplyInboxFromServer(const InboxPlayerStateDto* inbox, bool canKeepLocalXp) {
    InboxProgressionData& local = userProgressionData.inbox;
    // Taken by value before the reset, so that it does not depend on what ResetForSync does to the
    // inbox.
    const InboxProgressionData::UnsyncedDataById unsynced = local.GetUnsyncedData();
    local.ResetForSync(canKeepLocalXp);
    if (inbox == nullptr) {
        return;
    }
    // The pointer passed here is never null, so a result always comes back, though its list may be
    // empty.
    if (const auto results = GetInboxRewardResults(&inbox->items)) {
        for (const std::shared_ptr<RewardResult>& result : *results) {
            local.AddNewInboxItem(result);
        }
    }
    // The saved data is kept by id, so it goes back after the items have been added and not
    // before.
    local.SetUnsyncedData(unsynced);
}

// Translates the items and merges the results. No value means that there was no list, while an
// empty vector means that the list gave no results.
std::optional<std::vector<std::shared_ptr<RewardResult>>> GameStateSynchronizer::GetInboxRewardResults(
    const std::vector<InboxItemDto>* items) const {
    if (items == nullptr) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<RewardResult>> results;
    for (const InboxItemDto& item : *items) {
        // An item for which the parser returns null is left out, so the results can be fewer than
        // the items.
        if (std::shared_ptr<RewardResult> result =
                InboxDataParser::ToInboxItemData(item, gameConfig, userProgressionData)) {
            results.push_back(std::move(result));
        }
    }
    // Merging works on the collected vector itself, so it has to wait until the loop has gathered
    // all results.
    RewardResultParser::MergeRewardResults(results, true);
    return results;
}

// The reset drops schedules that the server no longer sends. Subscriptions are added at the end
// from a list of their own.
void GameStateSynchronizer::ApplyRewardSchedulesFromServer(const RewardSchedulesPlayerStateDto& schedules) {
    RewardSchedulesProgressionData& local = userProgressionData.rewardSchedules;
    local.Reset(false);
    for (const RewardScheduleDto& schedule : schedules.rewardSchedules) {
        ApplyRewardSchedule(local, schedule);
    }
    local.AddSubscriptions(schedules.subscriptions);
}

void GameStateSynchronizer::ApplyRewardSchedule(RewardSchedulesProgressionData& schedules,
                                                const RewardScheduleDto& schedule) {
    // A schedule is registered even if it has no usable period; it then goes in with an empty one.
    schedules.GetOrAddRewardScheduleProgressionData(
        schedule.rewardScheduleId, GetRewardSchedulePeriod(schedule.period ? &*schedule.period : nullptr));
}

std::optional<RewardSchedulePeriodProgressionData> GameStateSynchronizer::GetRewardSchedulePeriod(
    const RewardPeriodDto* period) {
    // A period counts only if it has rewards and a start time. The test for an empty start time is
    // needed because the parsed time is dereferenced below.
    if (period == nullptr || period->rewards.empty() || period->startTime.empty()) {
        return std::nullopt;
    }
    RewardSchedulePeriodProgressionData result;
    result.numClaimedRewards = period->numClaimedRewards;
    result.schedulerId = period->schedulerId;
    result.rewardScheduleTier = period->rewardScheduleTier;
    result.rewardConfigDtos = period->rewards;
    result.startTime = TimeManager::ConvertToClientTime(*ReadServerTime(period->startTime));
    const std::optional<DateTime> lastClaimed = ReadServerTime(period->lastClaimedOn);
    // A period never claimed gets DateTime::MinValue, which lies before any real time, so the
    // field always holds a value that can be compared. This marker is not converted to the client
    // clock.
    result.lastClaimedTime = lastClaimed ? TimeManager::ConvertToClientTime(*lastClaimed) : DateTime::MinValue();
    return result;
}

void GameStateSynchronizer::ApplyExperimentDataFromServer(const ExperimentsDto& experiments) {
    ExperimentProgressionData& local = userProgressionData.experiment;
    local.Reset();
    // Experiments are appended in the order sent, with no test for repeated ids.
    for (const ExperimentDto& experiment : experiments.experiments) {
        local.experiments.push_back({.experimentId = experiment.experimentId,
                                     .groupIndex = experiment.groupIndex,
                                     .acknowledged = experiment.acknowledged});
    }
}

void GameStateSynchronizer::ApplyScorePoolsFromServer(const ScorePoolsDto* scorePools, bool check) {
    ScorePoolsProgressionData& local = userProgressionData.scorePools;
    // The check must come before the reset, since it compares the message with the pools still
    // held. A mismatch raises the warning, and the server's pools replace the local ones
    // regardless.
    if (check && !ScorePoolValidator::Validate(local, scorePools)) {
        OnGetSyncWarning(scorePoolDiscrepancyWarning);
    }
    local.Reset();
    // Without a message the pools stay reset, so the player then has none.
    if (scorePools == nullptr) {
        return;
    }
    for (const ScorePoolDto& pool : scorePools->scorePools) {
        ScorePoolProgressionData added;
        added.scorePoolId = pool.scorePoolId;
        added.scorePoolConfig = gameConfig.GetScorePoolConfig(pool.scorePoolId);
        added.contributors = GetScorePoolContributors(pool.contributors);
        // The key is read from the message and not from added, whose contents are moved in the
        // same call. A repeated id throws after the reset, so the pools read up to then remain in
        // place.
        if (!local.scorePools.emplace(pool.scorePoolId, std::move(added)).second) {
            throw std::invalid_argument("The score pool " + pool.scorePoolId + " is sent twice");
        }
    }
}

// Builds a map by contributor id that keeps the entries of each contributor together. A repeated
// id throws here, before the pool it belongs to has been stored.
OrderedMap<std::string, ScorePoolContributor> GameStateSynchronizer::GetScorePoolContributors(
    const std::vector<ScorePoolContributorDto>& contributors) {
    OrderedMap<std::string, ScorePoolContributor> result;
    for (const ScorePoolContributorDto& contributor : contributors) {
        ScorePoolContributor added{.scoreContributorId = contributor.scoreContributorId,
                                   .entries = GetScoreEntries(contributor.entries)};
        if (!result.emplace(contributor.scoreContributorId, std::move(added)).second) {
            throw std::invalid_argument("The score contributor " + contributor.scoreContributorId + " is sent twice");
        }
    }
    return result;
}

// Takes over only the score of each entry. Order and equal scores are kept, so 50, 20, 50 stays
// three entries.
std::vector<ScoreEntry> GameStateSynchronizer::GetScoreEntries(const std::vector<ScoreEntryDto>& entries) {
    std::vector<ScoreEntry> result;
    result.reserve(entries.size());
    for (const ScoreEntryDto& entry : entries) {
        result.push_back(ScoreEntry{.score = entry.score});
    }
    return result;
}

void GameStateSynchronizer::ApplyLeaderboards(const LeaderboardsPlayerStateDto& leaderboards) {
    LeaderboardsProgressionData& local = userProgressionData.leaderboards;
    local.Reset();
    for (const LeaderboardPlayerStateDto& leaderboard : leaderboards.leaderboards) {
        // The arguments are built before emplace looks for the id, so a repeated leaderboard is
        // translated in full and then rejected with the exception.
        if (!local.leaderboards
                 .emplace(leaderboard.leaderboardId, GetLeaderboardProgressionData(leaderboard, gameConfig))
                 .second) {
            throw std::invalid_argument("The leaderboard " + leaderboard.leaderboardId + " is sent twice");
        }
    }
}

// The period is resolved against the config passed in, since the parameter hides the member of the
// same name; ApplyLeaderboards passes that member.
LeaderboardProgressionData GameStateSynchronizer::GetLeaderboardProgressionData(
    const LeaderboardPlayerStateDto& leaderboard, const GameConfig& gameConfig) {
    return LeaderboardProgressionData{
        .leaderboardId = leaderboard.leaderboardId,
        .period = ResponseDtoTranslator::GetPeriod(gameConfig, leaderboard.period),
        .leaderboardRewardSchedules = ResponseDtoTranslator::GetLeaderboardRewardSchedules(leaderboard.rewardSchedules),
    };
}

}  // namespace grix
