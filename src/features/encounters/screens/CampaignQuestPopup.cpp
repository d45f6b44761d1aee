/*
 * Shows the popup for a campaign quest's chest on a location and carries the claim through to its
 * end. TryShowChestPopup opens it, OnOpen sends the claim, and then either the claim's answer
 * (OnClaimed) or the closing of the popup (OnClosed) comes first. The shared flag isClaimingQuest
 * settles that race: whichever comes first clears it, and the other then leaves the chest and the
 * claimed callback alone.
 */
#include "features/encounters/screens/CampaignQuestPopup.h"

#include <memory>

#include "content/catalogue/Chest.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "core/text/LocalizationUtil.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/QuestObjectiveLocalizationExtension.h"
#include "features/store/screens/PurchasePopup.h"
#include "platform/tracking/FtueTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"

namespace grix::CampaignQuestPopup {
namespace {

// True from the tap that sends a claim until its answer arrives or the popup is closed. There is
// one flag for the whole program, so it covers one popup at a time.
bool isClaimingQuest = false;

/// What opens the chest: the story quest behind it, by its name, and how far the player has come with it.
std::string ChestCondition(const QuestInstanceConfig& quest, const QuestsProgressionData& quests, bool ready) {
    // A quest without a localized name is described by its first objective instead; if that has no
    // description either, the name stays empty.
    std::string name = LocalizationUtil::GetString(quest.config->parameters.name);
    if (name.empty() && !quest.config->objectives.empty() && quest.config->objectives.front() != nullptr) {
        name = QuestObjectiveLocalizationExtension::GetDescription(*quest.config->objectives.front()).value_or("");
    }
    if (ready) {
        return LocalizationUtil::GetString2("worldmap/campaign_chest_ready").Replace("quest", name).ToString();
    }
    // A count of one says nothing that the quest's name does not.
    const int target = quests.GetProgressTarget(quest);
    // With a target of 1 the text names just the quest; with a target of 5 and 2 done it also gets
    // the progress 2 and the target 5.
    if (target <= 1) {
        return LocalizationUtil::GetString2("worldmap/campaign_chest_opens_once").Replace("quest", name).ToString();
    }
    return LocalizationUtil::GetString2("worldmap/campaign_chest_opens_when")
        .Replace("quest", name)
        .Replace("progress", quests.GetProgressValue(quest, true))
        .Replace("target", target)
        .ToString();
}

/// Everything that the popup's callbacks need after the tap that opened it.
struct ChestPopup {
    QuestInstancePtr quest;
    std::shared_ptr<const Reward> reward;
    std::function<void()> onQuestClaimed;
    // The three raw pointers are not owned, so what they point to must outlive the popup and a
    // claim still under way. The services may be null; the other two are dereferenced unchecked.
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    GameServices* gameServices = nullptr;
    // A copy, since the blueprint is loaded when the popup closes, long after the caller's string
    // may be gone.
    std::string assetBundleGroup;
};

void OnClaimed(const std::shared_ptr<ChestPopup>& shown, const MaybeError& error) {
    // The popup was closed while the claim ran: its chest was shown then.
    if (!isClaimingQuest) {
        return;
    }
    // Cleared before the popup is sent back below, so that an OnClosed run by that closing sees no
    // claim under way and does not show the chest a second time.
    isClaimingQuest = false;
    PurchasePopup* popup = shown->menuSystems->GetPurchasePopup(false);
    if (popup != nullptr) {
        popup->SetIsClaimingReward(false);
    }
    // A refused claim leaves the popup open and the quest unclaimed.
    if (error) {
        return;
    }
    if (FtueTrackingService* tracking = FtueTrackingOf(shown->gameServices)) {
        tracking->TrackWorldChestOpened(shown->quest->questId);
    }
    if (popup != nullptr) {
        popup->Back(true);
    }
    if (shown->onQuestClaimed) {
        shown->onQuestClaimed();
    }
}

void OnOpen(const std::shared_ptr<ChestPopup>& shown) {
    if (FtueTrackingService* tracking = FtueTrackingOf(shown->gameServices)) {
        tracking->TrackWorldChestTryOpen(shown->quest->questId);
    }
    if (PurchasePopup* popup = shown->menuSystems->GetPurchasePopup(false)) {
        popup->SetIsClaimingReward(true);
    }
    // Set before ClaimQuest, because an answer that arrives within the call would otherwise find
    // the flag false and be dropped by OnClaimed.
    isClaimingQuest = true;
    shown->userProgression->questsProgression->ClaimQuest(
        shown->quest, true,
        [shown](const std::shared_ptr<RewardResult>& /*rewardResult*/, const MaybeError& error) {
            OnClaimed(shown, error);
        },
        false);
}

// Runs for every closing. Without a claim under way there is nothing to do beyond tracking; with
// one, this takes over showing the chest from OnClaimed.
void OnClosed(const std::shared_ptr<ChestPopup>& shown) {
    if (FtueTrackingService* tracking = FtueTrackingOf(shown->gameServices)) {
        // Tracked before the flag is cleared below, so the event tells whether the popup was
        // closed in the middle of a claim.
        tracking->TrackWorldChestDialogClosed(shown->quest->questId, isClaimingQuest);
    }
    if (!isClaimingQuest) {
        return;
    }
    // The claim goes on without the popup: the chest shows by itself, and its answer then does nothing.
    isClaimingQuest = false;
    DelayedRewardPopup* delayed = shown->menuSystems->GetDelayedChestPopup();
    if (delayed == nullptr) {
        return;
    }
    // A missing reward, chest or blueprint reference ends in a null blueprint, and the delayed
    // popup is shown all the same.
    const Chest* chest = shown->reward != nullptr ? RewardExtension::GetChestVisuals(*shown->reward) : nullptr;
    const Node* chestBlueprint = chest != nullptr && chest->blueprintReference.HasReference()
                                     ? chest->LoadBlueprint(shown->assetBundleGroup)
                                     : nullptr;
    // The claimed callback waits for the delayed popup here, in place of the call that OnClaimed
    // makes when the popup is still open.
    delayed->Show(
        [shown] {
            if (shown->onQuestClaimed) {
                shown->onQuestClaimed();
            }
        },
        chestBlueprint);
}

}  // namespace

bool IsClaimingQuest() {
    return isClaimingQuest;
}

void TryShowChestPopup(const LocationConfig& location, std::function<void()> onQuestClaimed,
                       UserProgression& userProgression, MenuSystems& menuSystems, GameServices* gameServices,
                       const std::string& assetBundleGroup) {
    // Each new attempt starts without a claim, even when no quest matches and no popup opens.
    isClaimingQuest = false;
    const QuestsProgressionData& quests = userProgression.userProgressionData.quests;
    for (const QuestInstancePtr& quest : quests.GetActiveQuests()) {
        if (quest == nullptr || quest->config == nullptr ||
            !quest->config->IsCampaignQuestClaimableOnLocation(&location)) {
            continue;
        }
        // Decides the tracking, the popup's two readiness arguments and the condition text alike,
        // so they cannot disagree. An unfinished quest still gets its popup, with the text saying
        // what opens the chest.
        const bool ready = quests.IsQuestStartedAndObjectivesCompleted(*quest);
        if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
            tracking->TrackWorldChestDialogOpened(quest->questId, ready);
        }
        PurchasePopup* popup = menuSystems.GetPurchasePopup();
        if (popup == nullptr) {
            return;
        }
        // Shared by the tap and close callbacks and by the claim's answer, so it lives on after
        // this function returns and after the popup closes.
        auto shown = std::make_shared<ChestPopup>(ChestPopup{.quest = quest,
                                                             .reward = quests.GetReward(*quest, 0),
                                                             .onQuestClaimed = onQuestClaimed,
                                                             .userProgression = &userProgression,
                                                             .menuSystems = &menuSystems,
                                                             .gameServices = gameServices,
                                                             .assetBundleGroup = assetBundleGroup});
        popup->Show(
            shown->reward, PurchaseContext::Store, [shown](int /*amount*/) { OnOpen(shown); }, !ready,
            [shown] { OnClosed(shown); }, ready, "", false);
        popup->ShowCondition(ChestCondition(*quest, quests, ready));
    }
}

}  // namespace grix::CampaignQuestPopup
