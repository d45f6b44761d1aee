/*
 * Passes battle pass claims on to the score reward, quest and live event logic and shapes the
 * answers for the callers. Direct lane claims end in ReportLaneClaim. The sweep of an ended season
 * runs in two callback steps, quests before lanes, gathers both in one shared list and ends in
 * FinishSweep, which fills the inbox, saves and reports. ClaimEvent is a separate call for after
 * the sweep; like the sweep, it refuses an event that is still active.
 */
#include "features/battlepass/logic/BattlePassProgression.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/liveevents/logic/ScoreRewardsLiveEventProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/rewards/RewardResultParser.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {

BattlePassProgression::BattlePassProgression(UserProgression& userProgression, const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      gameConfig(gameConfig) {}

void BattlePassProgression::ClaimAllClaimableRewards(LiveEventProgressionData& liveEvent, OnClaimed callback) {
    ClaimAllClaimableRewards(liveEvent, true, std::move(callback));
}

void BattlePassProgression::ClaimAllClaimableRewards(LiveEventProgressionData& liveEvent, bool addRewardResultsToInbox,
                                                     OnClaimed callback) {
    ClaimLanes(liveEvent, addRewardResultsToInbox,
               [callback = std::move(callback)](const RewardResults& results, const MaybeError& error) {
                   ReportLaneClaim(callback, results, error);
               });
}

// Shared by the direct claim and the sweep, which treat a partial failure differently: the direct
// claim hands on results and error together, while the sweep logs the error and turns it into its
// `complete` flag.
void BattlePassProgression::ClaimLanes(LiveEventProgressionData& liveEvent, bool addRewardResultsToInbox,
                                       OnLanesClaimed callback) {
    userProgression.liveEventsProgression->scoreRewards.ClaimAllClaimableRewards(
        liveEvent, addRewardResultsToInbox,
        Bind(this, [callback = std::move(callback)](const RewardResults& results, const MaybeError& error) {
            callback(results, error);
        }));
}

void BattlePassProgression::ClaimNextClaimableRewardTier(OnClaimed callback, LiveEventProgressionData& liveEvent) {
    userProgression.liveEventsProgression->scoreRewards.ClaimAllRewardsForNextClaimableRewardTier(
        liveEvent, Bind(this, [callback = std::move(callback)](const RewardResults& results, const MaybeError& error) {
            ReportLaneClaim(callback, results, error);
        }));
}

void BattlePassProgression::ReportLaneClaim(const OnClaimed& callback, const RewardResults& rewardResults,
                                            const MaybeError& error) {
    if (error) {
        GrixLogger::LogWarning("Failed to claim all unclaimed rewards: {}", error->Message());
    }
    // An error with no results gives no list; an error beside two results gives both the list of
    // two and the error. Without an error, an empty result still arrives as a list of size 0, so a
    // caller has to check for an empty list as well as a missing one.
    if (error && rewardResults.empty()) {
        CallIfSet(callback, std::nullopt, error);
        return;
    }
    CallIfSet(callback, rewardResults, error);
    GrixLogger::LogDebug("[Battle Pass] Claimed unclaimed rewards and got {} rewards", rewardResults.size());
}

void BattlePassProgression::ClaimAllQuestsAndRewards(const std::string& liveEventId, OnSwept callback) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    // For an unknown or still active event the callback runs right here, before this method
    // returns, so callers must have their own state ready before they call.
    if (liveEvent == nullptr || liveEvent->IsActive(TimeManager::ServerTimeUtc())) {
        CallIfSet(callback, std::nullopt, false);
        return;
    }

    // The callbacks may run after this method has returned, so the list lives on the heap and each
    // of them holds a share of it. The captured `liveEvent` keeps the event alive in the same way
    // until ClaimLanes needs it.
    auto results = std::make_shared<RewardResults>();
    userProgression.questsProgression->ClaimAllUnclaimedQuestsForLiveEvent(
        *liveEvent, false,
        QuestsProgression::OnClaimQuestsCompleted(
            this, [this, liveEvent, results, callback](const RewardResults& questResults, const MaybeError& error) {
                // The tiers that the lanes can hand out depend on the quests' points, so a quest
                // error ends the sweep before a lane is claimed.
                if (error) {
                    GrixLogger::LogWarning("Failed to claim all unclaimed quests: {}", error->Message());
                    CallIfSet(callback, std::nullopt, false);
                    return;
                }
                results->insert(results->end(), questResults.begin(), questResults.end());
                GrixLogger::LogDebug("[Battle Pass] Claimed unclaimed quests and got {} rewards", questResults.size());

                // The quests' points are in the score now, so the lanes include the tiers that they unlocked.
                ClaimLanes(*liveEvent, false,
                           [this, results, callback](const RewardResults& laneResults, const MaybeError& laneError) {
                               // A lane that failed leaves those of the others in the sweep.
                               if (laneError) {
                                   GrixLogger::LogWarning("Failed to claim all unclaimed rewards: {}",
                                                          laneError->Message());
                               }
                               results->insert(results->end(), laneResults.begin(), laneResults.end());
                               // With two quest results and three lane results beside one refused
                               // lane, the list holds five and `complete` is false.
                               FinishSweep(results, !laneError, callback);
                           });
            }));
}

void BattlePassProgression::FinishSweep(std::shared_ptr<RewardResults> results, bool complete,
                                        const OnSwept& callback) {
    // Merging changes the shared list in place, so the inbox and the caller both get the merged
    // form.
    RewardResultParser::MergeRewardResults(*results, true);
    // This is where the sweep's lane results enter the inbox: ClaimLanes was told not to add them,
    // and passing true there would enter them a second time.
    userProgressionData.inbox.AddRewardResults(*results, "ClaimAllQuestsAndRewards");
    // Saving comes before the callback, so whatever the caller starts next builds on progress that
    // was already handed to the save.
    userProgressionData.SaveNow();
    CallIfSet(callback, *results, complete);
}

void BattlePassProgression::Cheat_GrantVipPass(const std::string& liveEventId,
                                               std::function<void(bool granted)> callback) {
    userProgression.gameEventService.Cheat_GrantVipPass(
        liveEventId, Bind(this, [this, liveEventId, callback = std::move(callback)](
                                    const std::optional<ProductPlayerStateDto>& state, const MaybeError& error) {
            // The event is looked up again by its id when the answer arrives, as it may have gone
            // since the request; that case is reported as not granted.
            const std::shared_ptr<LiveEventProgressionData> liveEvent =
                userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
            if (error || !state || liveEvent == nullptr) {
                GrixLogger::LogWarning("[Battle Pass] The VIP pass of {} was not granted: {}", liveEventId,
                                       error ? error->Message() : std::string("no answer"));
                CallIfSet(callback, false);
                return;
            }
            // An event without a product record gets one here. GetOrAddState then yields the entry
            // for this product id, which the answer's state overwrites.
            LiveEventProductsProgressionData& products =
                liveEvent->products ? *liveEvent->products : liveEvent->products.emplace();
            products.GetOrAddState(state->productId) = ResponseDtoTranslator::GetProductState(*state);
            userProgressionData.SaveNow();
            CallIfSet(callback, true);
        }));
}

// There is no callback: a missing or still active event shows up only in the log. The claim popup
// calls this once a sweep has come back complete, since tiers of a failed lane are still to be
// claimed.
void BattlePassProgression::ClaimEvent(const std::string& liveEventId) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr) {
        GrixLogger::LogWarning("[Battle Pass] Missing BattlePass event with id {}", liveEventId);
        return;
    }
    if (liveEvent->IsActive(TimeManager::ServerTimeUtc())) {
        GrixLogger::LogWarning("[Battle Pass] Can't claim active live event");
        return;
    }
    GrixLogger::LogDebug("[Battle Pass] Attempting to claim live event {}..", liveEventId);
    // The callee gets a bare pointer; the local shared pointer keeps the event alive for the
    // length of this call.
    userProgression.liveEventsProgression->ClaimLiveEvent(liveEvent.get());
}

// Quests and rewards have separate properties, so having seen the unlock in one place does not
// mark it as seen in the other. A null event is ignored in both methods.
void BattlePassProgression::SetVipUnlockSequenceOnQuestsSeen(LiveEventProgressionData* liveEvent) {
    if (liveEvent != nullptr) {
        userProgression.liveEventsProgression->SetLiveEventProperty(
            liveEvent, LiveEventClientProperties::BattlePassVipUnlockShownForQuests, std::optional<bool>(true));
    }
}

void BattlePassProgression::SetVipUnlockSequenceOnRewardsSeen(LiveEventProgressionData* liveEvent) {
    if (liveEvent != nullptr) {
        userProgression.liveEventsProgression->SetLiveEventProperty(
            liveEvent, LiveEventClientProperties::BattlePassVipUnlockShownForRewards, std::optional<bool>(true));
    }
}

}  // namespace grix
