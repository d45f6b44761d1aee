/*
 * Answers battle pass questions from live event data, holding no state of its own. The quest
 * summary walks one event's quests and adds up what the completed ones would pay, while the level
 * lookup turns the current pass's score into a tier of its first lane. The VIP checks form a
 * chain: the unlock sequences depend on whether the lane counts as purchased, which in turn means
 * that no product is left to buy.
 */
#include "progress/quests/BattlePassProgressionData.h"

#include "content/ClientPropertiesUtils.h"
#include "content/loot/Reward.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"

namespace grix {

namespace {

// Shared by both sequences, which differ only in the client property that records that the
// sequence was shown. Once that flag is set, the purchase check is skipped.
bool ShouldShowVipUnlockSequence(const LiveEventProgressionData* liveEvent, LiveEventClientProperties property) {
    if (liveEvent == nullptr) {
        return false;
    }
    const bool shown =
        ClientPropertiesUtils::GetBoolValue(liveEvent->clientProperties, EnumName(property), false, false);
    return !shown && BattlePassProgressionData::IsVipProductPurchased(*liveEvent);
}

}  // namespace

BattlePassProgressionData::UnclaimedQuestRewards BattlePassProgressionData::GetAllUnclaimedQuestRewards(
    const LiveEventProgressionData& liveEvent, const UserProgressionData& userProgressionData) {
    UnclaimedQuestRewards unclaimed;
    if (!liveEvent.quests) {
        return unclaimed;
    }
    // Only points of this one id are summed; a reward's other points still reach the caller
    // through the reward list.
    const std::string pointsId = liveEvent.GetFirstScorePointsId();
    const QuestsProgressionData& quests = userProgressionData.quests;
    // Read once, so that every quest is judged at the same moment.
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const auto& [questId, quest] : liveEvent.quests->quests) {
        if (quest == nullptr || quests.GetState(*quest, serverNow) != QuestState::Completed) {
            continue;
        }
        unclaimed.unclaimedQuests += 1;
        std::shared_ptr<const Reward> reward = quests.GetReward(*quest, 0);
        if (reward != nullptr) {
            unclaimed.unclaimedBattlePoints += reward->points.GetOr(pointsId, 0);
        }
        // A null reward is pushed too, which keeps one list entry per counted quest.
        unclaimed.unclaimedRewards.push_back(std::move(reward));
    }
    return unclaimed;
}

int BattlePassProgressionData::GetHighestRewardLevelReached() const {
    const std::shared_ptr<LiveEventProgressionData> battlePass = Root().liveEvents.GetCurrentBattlePassEvent();
    if (battlePass == nullptr || battlePass->scoreRewardLanes.empty()) {
        return 0;
    }
    const int points = Root().scorePools.GetScore(battlePass->scorePoolId);
    // The level comes from the first lane alone, even when the event has several.
    return battlePass->scoreRewardLanes.front().GetTier(points);
}

std::shared_ptr<const Product> BattlePassProgressionData::GetPurchasableVipProduct(
    const LiveEventProgressionData& liveEvent) {
    // Finding the lane changes nothing.
    const ScoreRewardsProgressionData* vipLane =
        const_cast<LiveEventProgressionData&>(liveEvent).GetScoreRewardsForVip(true);
    // A missing VIP lane and one already available both give null, so callers can't tell the two
    // apart.
    if (vipLane == nullptr || liveEvent.IsRewardsAvailable(*vipLane)) {
        return nullptr;
    }
    return liveEvent.GetProductToUnlock(*vipLane);
}

// Inferred from there being nothing to buy, so an event without a VIP lane also returns true.
bool BattlePassProgressionData::IsVipProductPurchased(const LiveEventProgressionData& liveEvent) {
    return GetPurchasableVipProduct(liveEvent) == nullptr;
}

bool BattlePassProgressionData::ShouldShowVipUnlockSequenceForQuests(const LiveEventProgressionData* liveEvent) {
    return ShouldShowVipUnlockSequence(liveEvent, LiveEventClientProperties::BattlePassVipUnlockShownForQuests);
}

bool BattlePassProgressionData::ShouldShowVipUnlockSequenceForRewards(const LiveEventProgressionData* liveEvent) {
    return ShouldShowVipUnlockSequence(liveEvent, LiveEventClientProperties::BattlePassVipUnlockShownForRewards);
}

}  // namespace grix
