/*
 * Answers questions about a quest from its loaded content without changing it. A reward query
 * turns the hero level or the claim count into one tier value, then picks the last tier that value
 * reaches. Location and sequence queries follow links held by the config, so those must be set
 * first. Validate checks the quest itself and tells each objective whether the player gets to see
 * it.
 */
#include "content/quests/QuestConfig.h"

#include <algorithm>

#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {

// One matching location is enough; an empty list gives false.
bool QuestPresentationsConfig::IsVisibleIn(const std::vector<std::string>& displayLocations) const {
    return std::ranges::any_of(displayLocations,
                               [&](const std::string& location) { return presentations.contains(location); });
}

std::shared_ptr<const QuestConfig> QuestSequenceConfig::GetLastQuest() const {
    return GetLast(questConfigs);
}

int QuestConfig::GetRewardTierValue(int heroLevel, int timesClaimed) const {
    switch (rewardTierType) {
        case RewardTierType::HeroLevel:
            return heroLevel;
        case RewardTierType::TimesClaimed:
            return timesClaimed;
        default:
            return 1;
    }
}

// Stops at the first threshold above the value, so an unsorted list would end the search too
// early. With thresholds 1, 10 and 20, a value of 15 gives the reward of tier 10, and 0 gives
// null.
std::shared_ptr<const Reward> QuestConfig::GetRewardForTierValue(int value) const {
    std::shared_ptr<const Reward> reward;
    for (const RewardTier& tier : rewardTiers) {
        if (value < tier.threshold) {
            break;
        }
        reward = tier.reward;
    }
    return reward;
}

std::shared_ptr<const Reward> QuestConfig::GetReward(int heroLevel, int timesClaimed) const {
    return GetRewardForTierValue(GetRewardTierValue(heroLevel, timesClaimed));
}

bool QuestConfig::RewardRequiresOnline(int heroLevel, int timesClaimed) const {
    const std::shared_ptr<const Reward> reward = GetReward(heroLevel, timesClaimed);
    return reward != nullptr && reward->requiresOnline;
}

const LocationConfig* QuestConfig::GetClaimLocation() const {
    return claimLocation != nullptr ? claimLocation : startLocation;
}

// Only an explicit claim location counts, not the fallback to the start. The null check keeps a
// null argument from matching an absent claim location.
bool QuestConfig::IsEndQuestLocation(const LocationConfig* location) const {
    return claimLocation != nullptr && location == claimLocation;
}

// A campaign quest has a start location, so GetClaimLocation is not null here and a null argument
// never matches.
bool QuestConfig::IsCampaignQuestClaimableOnLocation(const LocationConfig* location) const {
    return IsCampaignQuest() && location == GetClaimLocation();
}

bool QuestConfig::IsDailyChestQuest() const {
    return std::ranges::any_of(objectives, &AQuestObjectiveConfig::As<DailyQuestsObjectiveConfig>);
}

bool QuestConfig::IsEncounterQuest() const {
    return std::ranges::any_of(objectives, &AQuestObjectiveConfig::IsLiveEventEncounterObjective);
}

bool QuestConfig::IsPartOfLadder() const {
    return sequence != nullptr && sequence->sequenceType == QuestSequenceType::Ladder;
}

bool QuestConfig::IsPartOfChain() const {
    return sequence != nullptr && sequence->sequenceType == QuestSequenceType::Chain;
}

bool QuestConfig::IsVisibleIn(const std::string& displayLocation) const {
    return GetPresentation(displayLocation) != nullptr;
}

const QuestPresentationConfig* QuestConfig::GetPresentation(const std::string& displayLocation) const {
    return presentations.presentations.Find(displayLocation);
}

// 0 is also the default priority of a presentation, so it does not tell whether the quest is shown
// there.
int QuestConfig::GetPresentationPriority(const std::string& displayLocation) const {
    const QuestPresentationConfig* presentation = GetPresentation(displayLocation);
    return presentation != nullptr ? presentation->priority : 0;
}

// Targets of 3 and 2 give 5 before the first claim and 15 after two claims, since each is
// multiplied by 3.
int QuestConfig::GetTargetValue(int timesClaimed) const {
    int targetValue = 0;
    for (const auto& objective : objectives) {
        targetValue += (timesClaimed + 1) * objective->targetValue;
    }
    return targetValue;
}

bool QuestConfig::HasProductLock() const {
    return availabilityLock && !availabilityLock->products.empty();
}

// Null does not prove that the sequence has ended: the next entry may be one whose id the content
// lacks.
std::shared_ptr<const QuestConfig> QuestConfig::GetNextInSequence() const {
    return sequence != nullptr ? Get(sequence->questConfigs, sequenceIndex + 1) : nullptr;
}

bool QuestConfig::Validate() const {
    if (objectives.empty()) {
        ZTLogger::LogError("Quest config with no objectives: {}", id);
        return false;
    }

    // Referral quests need neither go links nor presentations.
    const bool isVisibleQuest = !IsReferralQuest();
    for (const auto& objective : objectives) {
        if (!objective->Validate(id, isVisibleQuest)) {
            return false;
        }
    }

    // A campaign quest is shown on the world map.
    if (presentations.presentations.empty() && isVisibleQuest && !IsCampaignQuest()) {
        ZTLogger::LogError("Quest config with no presentations: {}", id);
        return false;
    }
    return true;
}

}  // namespace grix
