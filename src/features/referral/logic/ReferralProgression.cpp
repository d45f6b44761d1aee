/*
 * Keeps the player's referral record, made of a parent, a list of children and two counters, in
 * step with the server and the saved progress. Registering a code passes local checks, then a
 * server request, and the reply sets the parent, saves, turns the reward into a result and calls
 * back. Children arrive separately through a channel event. Changes to the parent or the children
 * are followed by an immediate save, while the counters are handed to the hero progression as
 * client properties. The cheats change the same record, some without waiting for the server.
 */
#include "features/referral/logic/ReferralProgression.h"

#include <algorithm>

#include "base/Bind.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/hero/logic/HeroProgression.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/common/RewardResultDto.h"
#include "messages/responses/AccountResponses.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserChannelEventProgression.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"

namespace grix {

namespace {

// Sequence number given to every faked child quest event, so repeated cheats all carry the same
// one.
constexpr int64_t kCheatChildQuestSeq = 9999;

}  // namespace

// The data members are references into the given progression, so an edit to the referral data is
// at once part of the record that the save calls write. The progression has to outlive this
// object.
ReferralProgression::ReferralProgression(UserProgression& userProgression, GameEventService& gameEventService)
    : userProgression(userProgression),
      gameServices(userProgression.gameServices),
      userProgressionData(userProgression.userProgressionData),
      referralProgressionData(userProgression.userProgressionData.referral),
      gameEventService(gameEventService) {}

// The callback gets either a reward and no error, or a null reward and an error. The two local
// refusals call it before this method returns; otherwise it runs when the server answers.
void ReferralProgression::RegisterInstallReferrer(const std::string& referralCode, RegisterCallback callback) {
    if (referralProgressionData.HasParent()) {
        CallIfSet(callback, nullptr, Error("NOT_ALLOWED", "already registered"));
        return;
    }
    if (!referralProgressionData.IsValidReferralCode(referralCode)) {
        CallIfSet(callback, nullptr, Error("NOT_ALLOWED", "invalid code"));
        return;
    }
    gameEventService.RegisterInstallReferrer(
        referralCode, Bind(this, [this, callback = std::move(callback)](
                                     std::optional<RegisterInstallReferrerResponseDto> response, MaybeError error) {
            // A reply without an error can still be empty. It then gets a substitute error, so
            // that the caller never mistakes a missing response for success.
            if (error || !response) {
                CallIfSet(callback, nullptr, error ? error : MaybeError(Error::FakeError()));
                return;
            }
            // The server's answer decides the parent: a reply that names no referring player
            // clears the local one.
            if (response->referringPlayer) {
                referralProgressionData.referralParent = ReferralPlayerInfo{
                    .userId = response->referringPlayer->userId,
                    .referredOn = DateTime::FromUnixMilliseconds(response->referringPlayer->referredOn)};
            } else {
                referralProgressionData.referralParent.reset();
            }
            userProgressionData.SaveNow(true);
            std::shared_ptr<RewardResult> reward = GetReferralReward(response->rewardResult);
            TrackRegisterReferral();
            CallIfSet(callback, std::move(reward), std::nullopt);
        }));
}

// Shared by the real registration and the cheat, so both rewards are parsed with the hero's
// current level and the same source label.
std::shared_ptr<RewardResult> ReferralProgression::GetReferralReward(
    const std::optional<RewardResultDto>& rewardResultDto) {
    return userProgressionData.loot.ParseRewardResult(rewardResultDto, nullptr, userProgressionData.hero.level,
                                                      "referral registration", false);
}

// Appends the child and saves. The size of this list is also the upper limit for the count of
// announced children.
void ReferralProgression::HandleNewInstallReferralRegistered(const NewInstallReferralRegisteredEventDto* newReferral) {
    if (newReferral == nullptr) {
        return;
    }
    referralProgressionData.referralChildren.push_back(ReferralPlayerInfo{
        .userId = newReferral->referralUserId, .referredOn = DateTime::FromUnixMilliseconds(newReferral->referredOn)});
    userProgressionData.SaveNow(true);
}

// An unchanged value returns early, so a screen may call this on each refresh without setting the
// client property again.
void ReferralProgression::SetNumChildrenSeen(int value) {
    if (value == referralProgressionData.numReferralChildrenShown) {
        return;
    }
    referralProgressionData.numReferralChildrenShown = value;
    userProgression.heroProgression->SetClientProperty(HeroClientProperties::NumReferralChildrenShown,
                                                       std::optional<int>(value));
}

// Adds to the count instead of replacing it: with 5 children and 2 announced, passing 2 gives 4.
void ReferralProgression::SetChildNotified(int num) {
    SetNumChildNotificationsShown(referralProgressionData.numReferralChildNotificationsShown + num);
}

void ReferralProgression::UnsetChildNotified() {
    SetNumChildNotificationsShown(referralProgressionData.numReferralChildNotificationsShown - 1);
}

// Caps the count at the number of children: with 3 children and 2 announced, adding 4 asks for 6
// and stores 3. The property is set from the stored field, so it carries the capped value.
void ReferralProgression::SetNumChildNotificationsShown(int value) {
    const int numChildren = static_cast<int>(referralProgressionData.referralChildren.size());
    referralProgressionData.numReferralChildNotificationsShown = std::min(value, numChildren);
    userProgression.heroProgression->SetClientProperty(
        HeroClientProperties::NumReferralChildNotificationsShown,
        std::optional<int>(referralProgressionData.numReferralChildNotificationsShown));
}

void ReferralProgression::TrackSubmitCode() {
    gameServices.gameTrackingServices->ftueTrackingService->TrackReferralAction(
        FtueTrackingService::ReferralActionType::SubmitCode);
}

void ReferralProgression::TrackSubmitCodeFailed() {
    gameServices.gameTrackingServices->ftueTrackingService->TrackReferralAction(
        FtueTrackingService::ReferralActionType::SubmitCodeFailed);
}

// Copying the code is reported to two services, the action tracking and the user acquisition
// tracking.
void ReferralProgression::TrackCopyOwnCode() {
    gameServices.gameTrackingServices->ftueTrackingService->TrackReferralAction(
        FtueTrackingService::ReferralActionType::CopyOwnCode);
    gameServices.userAcquisitionAlgorithmsTrackingService->TrackCopyReferralCode();
}

void ReferralProgression::TrackRegisterReferral() {
    gameServices.userAcquisitionAlgorithmsTrackingService->TrackRegisterReferral();
}

// Sets the parent locally without waiting for the server call, then rebuilds a reward from the
// content, as there is no response to take one from. The callback always reports success.
void ReferralProgression::Cheat_SetParent(const std::string& userId, RegisterCallback callback) {
    gameEventService.Cheat_SetInstallReferrer(userId, {});
    referralProgressionData.referralParent =
        ReferralPlayerInfo{.userId = userId, .referredOn = TimeManager::ServerTimeUtc()};
    userProgressionData.SaveNow(true);

    RewardResultDto rewardResultDto;
    const std::shared_ptr<const Reward>& reward = userProgression.gameConfig.registerReferralReward;
    if (reward != nullptr && reward->loot) {
        // Each item is granted at the lower bound of its loot range: an entry with a minimum of 5
        // gives exactly 5.
        for (const auto& [itemId, lootItem] : reward->loot->items) {
            rewardResultDto.otherItems.push_back(ItemAmountDto{.itemId = itemId, .amount = lootItem.min});
        }
    }
    rewardResultDto.lootState.emplace();
    CallIfSet(callback, GetReferralReward(rewardResultDto), std::nullopt);
}

void ReferralProgression::Cheat_ResetParent() {
    gameEventService.Cheat_RemoveInstallReferrer();
    referralProgressionData.referralParent.reset();
    userProgressionData.SaveNow(true);
}

// The mirror of the parent cheat: the user id goes in the second argument, where the other passes
// it in the first. The local list of children is left as it is.
void ReferralProgression::Cheat_AddChild(const std::string& userId) {
    gameEventService.Cheat_SetInstallReferrer({}, userId);
}

void ReferralProgression::Cheat_RemoveChild() {
    if (referralProgressionData.referralChildren.empty()) {
        return;
    }
    GrixLogger::LogWarning("Remove child cheat currently client-only, expect weirdness from now on");
    // Drops the entry at the front of the list and then lowers the announced count by one, so the
    // gap between them stays: 3 children with 2 announced become 2 with 1.
    referralProgressionData.referralChildren.erase(referralProgressionData.referralChildren.begin());
    UnsetChildNotified();
    userProgressionData.SaveNow(true);
}

// Wraps the quest id in the channel's own event format, with the payload as JSON text, and passes
// it to the channel event progression instead of touching quest state directly.
void ReferralProgression::Cheat_ProgressChildQuest(const std::string& userId, const QuestConfig& childQuest) {
    OtherPlayerQuestStateUpdateEventDto data;
    data.childUserId = userId;
    data.completedQuestIds = {childQuest.id};
    ChannelEventDto eventDto;
    eventDto.seq = kCheatChildQuestSeq;
    eventDto.type = "OtherPlayerQuestStateUpdate";
    eventDto.data.text = ToJson(data);
    userProgression.userChannelEventProgression->Cheat_HandleFakeChannelEvent(eventDto);
}

}  // namespace grix
