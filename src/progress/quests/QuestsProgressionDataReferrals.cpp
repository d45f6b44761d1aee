// The quests that count what the players whom this player referred have completed.

#include <algorithm>

#include "content/GameConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"

namespace grix {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

// Looks up without creating, so callers must expect null for a quest that no referred player has
// touched.
const OtherPlayerQuestProgress* QuestsProgressionData::GetOtherPlayerQuestProgress(
    const QuestConfig& questConfig) const {
    return otherPlayerQuests.Find(questConfig.id);
}

OtherPlayerQuestProgress& QuestsProgressionData::GetOrCreateOtherPlayerQuestProgress(const QuestConfig& questConfig) {
    // The index operator adds an empty record on first use, so this is for writing; readers take
    // the const lookup above and leave the map as it is.
    return otherPlayerQuests[questConfig.id];
}

void QuestsProgressionData::AddOtherPlayerQuestProgress(const std::string& questConfigId,
                                                        OtherPlayerQuestProgress questProgress) {
    // An existing record for the quest is replaced as a whole; its player lists are not merged
    // with the new ones.
    otherPlayerQuests.insert_or_assign(questConfigId, std::move(questProgress));
}

void QuestsProgressionData::HandleOtherPlayerQuestStateUpdate(const std::string& childId,
                                                              const std::vector<std::string>& completedQuests,
                                                              const std::vector<std::string>& ignoredQuests) {
    if (childId.empty()) {
        return;
    }
    // Both calls below fill this one list and are told not to save, so a single save covers the
    // whole update. Each pair is in the list once, so an objective touched by both calls is still
    // notified once, and only after the save.
    ParentObjectives updated;
    AddIgnoredQuestsForOtherPlayer(childId, ignoredQuests, false, updated);
    AddCompletedQuestsForOtherPlayer(childId, completedQuests, false, updated);
    Root().SaveNow(true);
    GrixLogger::LogDevDebug("Got other player progress update for player {} for {} updated quests", childId,
                            updated.size());
    for (const auto& [questConfig, objective] : updated) {
        questsProgressUpdater.NotifyQuestProgress(*questConfig, *objective);
    }
}

void QuestsProgressionData::AddIgnoredQuestsForOtherPlayer(const std::string& childId,
                                                           const std::vector<std::string>& ignoredQuests, bool save,
                                                           ParentObjectives& updatedParentQuests) {
    AddOtherPlayerToQuests(&OtherPlayerQuestProgress::playersIgnored, childId, ignoredQuests, save,
                           updatedParentQuests);
}

void QuestsProgressionData::AddCompletedQuestsForOtherPlayer(const std::string& childId,
                                                             const std::vector<std::string>& completedQuests, bool save,
                                                             ParentObjectives& updatedParentQuests) {
    AddOtherPlayerToQuests(&OtherPlayerQuestProgress::playersCompleted, childId, completedQuests, save,
                           updatedParentQuests);
}

// The member pointer picks the list to fill, so ignored and completed players share one loop. Ids
// without a config are skipped. New pairs are added to updatedParentQuests, which is not cleared,
// so that several calls can build up one result.
void QuestsProgressionData::AddOtherPlayerToQuests(std::vector<std::string> OtherPlayerQuestProgress::* players,
                                                   const std::string& childId,
                                                   const std::vector<std::string>& questConfigIds, bool save,
                                                   ParentObjectives& updatedParentQuests) {
    for (const std::string& questConfigId : questConfigIds) {
        const std::shared_ptr<const QuestConfig> config = GetQuestConfig(questConfigId);
        if (config == nullptr) {
            continue;
        }
        std::vector<std::string>& list = GetOrCreateOtherPlayerQuestProgress(*config).*players;
        // Each player is in a list once. A repeated update therefore adds nothing and causes no
        // further notification.
        if (Contains(list, childId)) {
            continue;
        }
        // New players must go at the end: HasClaimedOtherPlayerQuestForPlayer compares the
        // position in the completed list with the number of claims. Sorting the list or removing
        // from it would change which players count as claimed.
        list.push_back(childId);
        FindQuestsCompletedByOtherPlayerQuest(*config, updatedParentQuests);
    }
    if (save) {
        Root().SaveNow(true);
    }
}

// Goes from a child quest up to its parents. Nothing links back to them, so every objective of
// every quest is scanned, and the child is matched by id, not by pointer.
void QuestsProgressionData::FindQuestsCompletedByOtherPlayerQuest(const QuestConfig& childQuest,
                                                                  ParentObjectives& result) const {
    for (const std::shared_ptr<const QuestConfig>& quest : Content().allQuests) {
        for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : quest->objectives) {
            const auto* otherPlayers =
                objective != nullptr ? objective->As<OtherPlayersQuestObjectiveConfig>() : nullptr;
            if (otherPlayers == nullptr || otherPlayers->completedQuest == nullptr ||
                otherPlayers->completedQuest->id != childQuest.id) {
                continue;
            }
            // The pair holds raw pointers into the content, so the result must not outlive it.
            const std::pair pair(quest.get(), objective.get());
            if (std::ranges::find(result, pair) == result.end()) {
                result.push_back(pair);
            }
        }
    }
}

// The opposite direction, from a parent down to the quests it counts. Each config is fetched by
// id, and those the content does not have are left out. Two objectives on the same quest list it
// twice, which does not matter to FindUnclaimedContributingPlayers, as it stops at the first
// match.
void QuestsProgressionData::FindQuestsContributingToOtherPlayerQuest(
    const QuestConfig& parentQuest, std::vector<std::shared_ptr<const QuestConfig>>& result) const {
    for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : parentQuest.objectives) {
        const auto* otherPlayers = objective != nullptr ? objective->As<OtherPlayersQuestObjectiveConfig>() : nullptr;
        if (otherPlayers == nullptr || otherPlayers->completedQuest == nullptr) {
            continue;
        }
        if (std::shared_ptr<const QuestConfig> config = Content().GetQuest(otherPlayers->completedQuest->id)) {
            result.push_back(std::move(config));
        }
    }
}

bool QuestsProgressionData::HasOtherPlayerCompleted(const std::string& userId, const QuestConfig& questConfig) const {
    const OtherPlayerQuestProgress* record = GetOtherPlayerQuestProgress(questConfig);
    return record != nullptr && Contains(record->playersCompleted, userId);
}

bool QuestsProgressionData::IsOtherPlayerIgnored(const std::string& userId, const QuestConfig& questConfig) const {
    const OtherPlayerQuestProgress* record = GetOtherPlayerQuestProgress(questConfig);
    return record != nullptr && Contains(record->playersIgnored, userId);
}

bool QuestsProgressionData::HasClaimedOtherPlayerQuestForPlayer(const std::string& userId,
                                                                const QuestConfig& parentQuest) const {
    // Without an instance of the parent there are no claims to count, so no player is used up.
    const QuestInstancePtr parent = GetQuestInstance(&parentQuest, {});
    if (parent == nullptr) {
        return false;
    }
    const int timesClaimed = GetTimesClaimed(parent.get());
    for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : parentQuest.objectives) {
        const auto* otherPlayers = objective != nullptr ? objective->As<OtherPlayersQuestObjectiveConfig>() : nullptr;
        if (otherPlayers == nullptr || otherPlayers->completedQuest == nullptr) {
            continue;
        }
        const OtherPlayerQuestProgress* record = GetOtherPlayerQuestProgress(*otherPlayers->completedQuest);
        const int position = record != nullptr ? record->GetCompletedIndex(userId) : -1;
        // Each claim is taken to use up one completion, in the order in which the players
        // finished. With A, B and C completed and two claims, A (0) and B (1) count as claimed and
        // C (2) does not. A position of -1 means that the player has not completed the quest.
        if (position >= 0 && position < timesClaimed) {
            return true;
        }
    }
    return false;
}

// Adds to the result without clearing it. A referred player goes in when one contributing quest is
// completed and no claim has used that player up yet; one match is enough, hence the break.
void QuestsProgressionData::FindUnclaimedContributingPlayers(const QuestConfig& parentQuest,
                                                             OrderedSet<std::string>& result) const {
    std::vector<std::shared_ptr<const QuestConfig>> contributing;
    FindQuestsContributingToOtherPlayerQuest(parentQuest, contributing);
    for (const ReferralPlayerInfo& child : Root().referral.referralChildren) {
        for (const std::shared_ptr<const QuestConfig>& config : contributing) {
            if (HasOtherPlayerCompleted(child.userId, *config) &&
                !HasClaimedOtherPlayerQuestForPlayer(child.userId, parentQuest)) {
                result.insert(child.userId);
                break;
            }
        }
    }
}

}  // namespace grix
