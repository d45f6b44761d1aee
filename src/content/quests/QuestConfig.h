#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/quests/QuestParametersConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/world/LockConfig.h"

namespace grix {

struct QuestConfigDto;

GRIX_ENUM(QuestType, Daily, Story, ReferralMilestone, ReferralReward, BattlePass);
GRIX_ENUM(QuestSequenceType, Ladder, Chain);
GRIX_ENUM(RewardTierType, HeroLevel, TimesClaimed);

struct QuestVisualizationConfig {
    OrderedMap<std::string, std::string> parameters;
};

struct QuestPresentationConfig {
    std::string displayLocation;
    std::optional<QuestVisualizationConfig> visualization;
    int priority = 0;
};

/// Where a quest is shown, by display location.
struct QuestPresentationsConfig {
    OrderedMap<std::string, QuestPresentationConfig> presentations;

    bool IsVisibleIn(const std::vector<std::string>& displayLocations) const;
};

/// Quests that follow one another. Owned by the content load.
struct QuestSequenceConfig {
    std::string id;
    QuestSequenceType sequenceType = QuestSequenceType::Ladder;

    /// An id that the content lacks leaves a null.
    std::vector<std::shared_ptr<const QuestConfig>> questConfigs;

    std::shared_ptr<const QuestConfig> GetLastQuest() const;
};

/// A quest as the content defines it; QuestInstanceConfig is one offered to the player. Everyone holds it as
/// `std::shared_ptr<const QuestConfig>`.
struct QuestConfig {
    std::string id;
    QuestType type = QuestType::Daily;
    std::vector<std::shared_ptr<const AQuestObjectiveConfig>> objectives;
    const QuestSequenceConfig* sequence = nullptr;
    int sequenceIndex = 0;
    bool repeatable = false;
    bool claimOnline = false;

    /// The client makes the instance; otherwise the server does.
    bool clientInstantiated = false;

    bool requiresGameStateToStart = false;
    std::optional<LockConfig> unlockCriteria;
    std::optional<LockConfig> availabilityLock;
    RewardTierType rewardTierType = RewardTierType::HeroLevel;

    /// By rising threshold.
    std::vector<RewardTier> rewardTiers;

    QuestParametersConfig parameters;
    QuestPresentationsConfig presentations;
    std::shared_ptr<const SchedulerConfig> scheduler;
    const LocationConfig* startLocation = nullptr;
    const LocationConfig* claimLocation = nullptr;

    /// Kept until the locks are resolved.
    std::shared_ptr<const QuestConfigDto> dto;

    int GetRewardTierValue(int heroLevel, int timesClaimed) const;

    /// The reward of the last tier reached; null below the first.
    std::shared_ptr<const Reward> GetRewardForTierValue(int value) const;
    std::shared_ptr<const Reward> GetReward(int heroLevel, int timesClaimed) const;
    bool RewardRequiresOnline(int heroLevel, int timesClaimed) const;

    /// `claimLocation`, or else `startLocation`.
    const LocationConfig* GetClaimLocation() const;
    bool IsEndQuestLocation(const LocationConfig* location) const;
    bool IsCampaignQuestClaimableOnLocation(const LocationConfig* location) const;

    bool IsDailyQuest() const { return type == QuestType::Daily; }
    bool IsBattlePassQuest() const { return type == QuestType::BattlePass; }
    bool IsReferralQuest() const { return type == QuestType::ReferralMilestone || type == QuestType::ReferralReward; }
    bool IsAutoClaimable() const { return type == QuestType::ReferralMilestone; }
    bool IsCampaignQuest() const { return type == QuestType::Story && startLocation != nullptr; }

    /// Whether it asks for the other daily quests.
    bool IsDailyChestQuest() const;

    /// Whether it asks for a live event's encounters.
    bool IsEncounterQuest() const;

    bool IsLadderQuest() const { return IsPartOfLadder(); }
    bool IsLadderQuestWithSharedState() const { return IsPartOfLadder() && !clientInstantiated; }
    bool IsPartOfLadder() const;
    bool IsPartOfChain() const;

    bool IsClientInstantiated() const { return clientInstantiated; }
    bool IsServerInstantiated() const { return !clientInstantiated; }
    bool RequiresOnlineClaim() const { return claimOnline; }
    bool RequiresGameStateToStart() const { return requiresGameStateToStart; }
    bool IsRepeatable() const { return repeatable; }

    bool IsVisibleIn(const std::string& displayLocation) const;
    const QuestPresentationConfig* GetPresentation(const std::string& displayLocation) const;
    int GetPresentationPriority(const std::string& displayLocation) const;
    const std::string& GetVisualId() const { return parameters.visualId; }

    /// The sum over the objectives. It grows with each claim of a repeatable quest.
    int GetTargetValue(int timesClaimed) const;

    bool HasProductLock() const;
    std::shared_ptr<const QuestConfig> GetNextInSequence() const;

    /// Empty when the quest is about no unit.
    const std::string& GetUnitId() const { return parameters.unitId; }

    /// Logs the first fault.
    bool Validate() const;
};

}  // namespace grix
