#pragma once

#include <memory>
#include <vector>

#include "progress/ProgressRecord.h"

namespace grix {

struct LiveEventProgressionData;
struct Product;
struct Reward;

/// Answers for the battle pass, a live event whose quests earn the points for a free and a VIP lane of rewards. It
/// keeps nothing itself: all is read from the live events and the quests.
struct BattlePassProgressionData : ProgressRecord {
    struct UnclaimedQuestRewards {
        std::vector<std::shared_ptr<const Reward>> unclaimedRewards;
        int unclaimedBattlePoints = 0;
        int unclaimedQuests = 0;
    };

    /// What claiming each of the event's completed quests would give.
    static UnclaimedQuestRewards GetAllUnclaimedQuestRewards(const LiveEventProgressionData& liveEvent,
                                                             const UserProgressionData& userProgressionData);

    /// In the current pass; 0 when there is none.
    int GetHighestRewardLevelReached() const;

    /// The product that opens the VIP lane; null once it is open.
    static std::shared_ptr<const Product> GetPurchasableVipProduct(const LiveEventProgressionData& liveEvent);
    static bool IsVipProductPurchased(const LiveEventProgressionData& liveEvent);

    // Each sequence plays once, after the VIP lane has opened.
    static bool ShouldShowVipUnlockSequenceForQuests(const LiveEventProgressionData* liveEvent);
    static bool ShouldShowVipUnlockSequenceForRewards(const LiveEventProgressionData* liveEvent);
};

}  // namespace grix
