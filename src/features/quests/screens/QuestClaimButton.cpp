/*
 * Runs one quest claim from the tap to the refreshed views. Init wires the button to its owner and
 * Show gives it a quest. ClaimQuest then asks the owner, notes the inbox and starts the claim,
 * whose answer arrives in ClaimCompletedCallback. On success the gain is shown either on the loot
 * screen or as items flying to the top bar, and both ways end in CompleteClaim. The button stays
 * blocked from the start of the claim until a scheduled step after its end.
 */
#include "features/quests/screens/QuestClaimButton.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/rewards/RewardsNotification.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

void QuestClaimButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, onlineButton, chainAmount, chainAmountText, claimHighlight);
    GRIX_METHODS(archive, OnClaim);
}

// Must run before Show or a claim, since both use what is stored here. The menus, progression and
// sound player are kept as plain pointers, so they have to outlive their use by this button.
void QuestClaimButton::Init(const MenuReference& menuReference, OnClaimCompleted completed, BoolVoidFunction begin,
                            bool rewardNotification, float refreshDelay, Node* sourceTransform) {
    userProgression = menuReference.userProgression;
    universe = menuReference.universe;
    menuSystems = menuReference.menuSystems;
    soundPlayer = menuReference.soundPlayer;
    onClaimCompleted = std::move(completed);
    onClaimBegin = std::move(begin);
    showRewardNotification = rewardNotification;
    refreshAfterClaimDelay = refreshDelay;
    itemSourceTransform = sourceTransform;
    onlineButton->Init(menuSystems != nullptr ? menuSystems->services.gameEventService : nullptr);
    onlineButton->OnClick([this] { ClaimQuest(false); });
}

// Also resets what an earlier claim or tutorial left behind: spinner, blocked button and
// highlight. The chain badge shows only if the ladder reports more to claim, so a count of 3 then
// reads "x3".
void QuestClaimButton::Show(const QuestInstancePtr& quest) {
    questInstanceConfig = quest;
    if (chainAmountText && chainAmount && quest != nullptr && userProgression != nullptr) {
        bool hasMoreToClaim = false;
        const int count =
            userProgression->userProgressionData.questsDataView.GetNumClaimableInLadder(*quest, hasMoreToClaim);
        chainAmount->SetActive(hasMoreToClaim);
        chainAmountText->SetText("x" + std::to_string(count));
    } else if (chainAmount) {
        chainAmount->SetActive(false);
    }
    onlineButton->SetInteractable(true);
    onlineButton->EnableSpinner(false);
    if (claimHighlight) {
        claimHighlight->SetActive(false);
    }
}

void QuestClaimButton::ClaimQuest(bool isCheat) {
    // The owner can refuse here, before anything has changed, so the button stays as it was and
    // can be tapped again.
    if (onClaimBegin && !onClaimBegin()) {
        return;
    }
    if (questInstanceConfig == nullptr || userProgression == nullptr) {
        // The owner has already agreed to begin, so it still gets its completion call, with a null
        // result.
        CompleteClaim(nullptr);
        return;
    }
    onlineButton->EnableSpinner(true);
    // Blocks a second tap while the claim is under way. The failure path and CompleteClaim each
    // schedule the step that unblocks it.
    onlineButton->SetInteractable(false);
    UserProgressionData& data = userProgression->userProgressionData;
    const std::shared_ptr<const Reward> reward = data.quests.GetReward(*questInstanceConfig, 0);
    // A reward with chest visuals is claimed with the delayed flag set.
    const bool addDelayedReward = reward != nullptr && RewardExtension::GetChestVisuals(*reward) != nullptr;
    // Must be filled before the claim starts, or the claim's own entry would count as old. With a
    // and b noted here and a, b and c present afterwards, c is the one to present.
    inboxItemsBeforeClaim.clear();
    for (const InboxItemData& item : data.inbox.items) {
        inboxItemsBeforeClaim.insert(item.inboxItemId);
    }
    userProgression->questsProgression->ClaimQuest(
        questInstanceConfig, addDelayedReward,
        QuestsProgression::OnClaimQuestCompleted(
            this, [this](const std::shared_ptr<RewardResult>& result,
                         const MaybeError& error) { ClaimCompletedCallback(result, error); }),
        isCheat);
}

// A failure shows a notice, refreshes the quest, reports a null result to the owner and lets the
// player try again after the delay. It leaves a running claim tutorial in place, so a later
// successful claim can still finish it.
void QuestClaimButton::ClaimCompletedCallback(const std::shared_ptr<RewardResult>& rewardResult,
                                              const MaybeError& error) {
    onlineButton->EnableSpinner(false);
    if (error) {
        if (menuSystems != nullptr) {
            if (NotificationView* notifications = menuSystems->NotificationView()) {
                notifications->ShowNotification(LocalizationUtil::GetString(kClaimFailedTerm), kClaimFailedSeconds,
                                                true, true);
            }
        }
        if (questInstanceConfig != nullptr && menuSystems != nullptr) {
            menuSystems->states.questOverviewMenuState.RefreshQuest(questInstanceConfig);
        }
        if (onClaimCompleted) {
            onClaimCompleted(nullptr, questInstanceConfig);
        }
        Schedule(refreshAfterClaimDelay, Bind(this, [this] { onlineButton->SetInteractable(true); }));
        return;
    }
    ShowRewards(rewardResult);
}

Vector3 QuestClaimButton::SourcePosition() {
    Node* source = itemSourceTransform.Get();
    return source != nullptr ? source->Position() : GetNode().Position();
}

// Picks what deserves the loot screen: first a new inbox result, then the claim's own result if it
// holds equipment or a gem or the quest's config asks for the opening sequence. Anything else
// flies straight to the top bar.
void QuestClaimButton::ShowRewards(const std::shared_ptr<RewardResult>& rewardResult) {
    if (soundPlayer != nullptr) {
        soundPlayer->PlayClaimQuestSoundEvent();
    }
    RewardsNotification* notification = nullptr;
    if (showRewardNotification && menuSystems != nullptr) {
        notification = menuSystems->GetRewardsNotification(true);
        if (notification != nullptr) {
            notification->Show(rewardResult.get(), &GetNode().GetRect());
        }
    }
    // Without a source of their own, the flying rewards start at the notification, or else at this button.
    if (itemSourceTransform.Get() == nullptr && notification != nullptr) {
        itemSourceTransform = notification->rewardsRoot.Get();
    }

    // Only a result that this claim put into the inbox is presented: the inbox may hold older rewards of others.
    std::shared_ptr<RewardResult> toPresent;
    if (userProgression != nullptr) {
        const std::vector<InboxItemData>& items = userProgression->userProgressionData.inbox.items;
        // Searches from the end, so the last listed of several new entries wins. Entries with no
        // result or an empty one are passed over.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (!inboxItemsBeforeClaim.contains(item->inboxItemId) && item->rewardResult != nullptr &&
                item->rewardResult->HasAnyContent()) {
                toPresent = item->rewardResult;
                break;
            }
        }
    }
    if (toPresent == nullptr && rewardResult != nullptr) {
        const std::vector<ItemAmountConfig>& items = rewardResult->everything.items;
        // One matching item is enough, and then the whole result is presented, not just that item.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (item->item != nullptr && (item->item->IsEquipment() || item->item->gem)) {
                toPresent = rewardResult;
                break;
            }
        }
        const QuestConfig* config = questInstanceConfig != nullptr ? questInstanceConfig->config.get() : nullptr;
        if (toPresent == nullptr && config != nullptr && config->parameters.showLootOpeningSequence) {
            toPresent = rewardResult;
        }
    }
    if (toPresent == nullptr || menuSystems == nullptr) {
        ShowTopBarRewards(rewardResult);
        CompleteClaim(rewardResult);
        return;
    }
    // The open modals are remembered before the loot screen comes up, so that closing it can bring
    // them back.
    menuSystems->modalManager.StoreSnapshot();
    WorldLootPresenter::Show(
        *menuSystems, toPresent,
        Bind(this,
             [this] {
                 menuSystems->modalManager.RestoreSnapShot();
                 WorldLootPresenter::Hide(*menuSystems);
                 // This path skips ShowTopBarRewards, so the XP is sent here, once the loot screen
                 // is done.
                 ShowXpReward();
                 // The result was already presented, so the owner gets null. A null result
                 // therefore does not by itself mean that the claim failed.
                 CompleteClaim(nullptr);
             }),
        [] {}, true, false, ModalGroup::SlideUps);
}

// The XP is shown even when the result is null or empty, because it comes from the quest's reward
// and not from the result.
void QuestClaimButton::ShowTopBarRewards(const std::shared_ptr<RewardResult>& rewardResult) {
    TopBar* topBar = menuSystems != nullptr ? MenuOf(menuSystems->topBar, false) : nullptr;
    if (rewardResult != nullptr && !rewardResult->IsEmpty() && topBar != nullptr) {
        for (const ItemAmountConfig& item : rewardResult->everything.items) {
            if (item.item != nullptr && item.item->asset != nullptr) {
                topBar->TriggerReward(*item.item->asset, 1, SourcePosition(), true, {}, {}, {}, false, 0);
            }
        }
    }
    ShowXpReward();
    if (topBar != nullptr) {
        // Comes after the items and the XP, so that both are triggered before the context is
        // reset.
        topBar->ResetContext();
    }
}

// Reads the amount from the quest's configured reward: with 40 XP the standard XP item flies with
// amount 40, and with 0 nothing flies.
void QuestClaimButton::ShowXpReward() {
    if (questInstanceConfig == nullptr || userProgression == nullptr || universe == nullptr) {
        return;
    }
    const std::shared_ptr<const Reward> reward =
        userProgression->userProgressionData.quests.GetReward(*questInstanceConfig, 0);
    TopBar* topBar = menuSystems != nullptr ? MenuOf(menuSystems->topBar, false) : nullptr;
    const Item* xpItem = universe->standardItems != nullptr ? universe->standardItems->xpItem : nullptr;
    if (reward != nullptr && reward->xp > 0 && topBar != nullptr && xpItem != nullptr) {
        topBar->TriggerReward(*xpItem, reward->xp, SourcePosition(), true, {}, {}, {}, false, 0);
    }
}

// Refreshes the quest's views before telling the owner, then finishes a tutorial, and only after
// the delay accepts taps again.
void QuestClaimButton::CompleteClaim(const std::shared_ptr<RewardResult>& rewardResult) {
    if (questInstanceConfig != nullptr && menuSystems != nullptr) {
        menuSystems->states.questOverviewMenuState.RefreshQuest(questInstanceConfig);
    }
    if (onClaimCompleted) {
        onClaimCompleted(rewardResult, questInstanceConfig);
    }
    // The action is taken out and the shared slot cleared before the call, so it runs once and may
    // itself set a new action without losing it. The explicit null is needed because a moved-from
    // std::function has no specified content.
    if (std::function<void()> tutorial = std::move(onClaimTutorialComplete)) {
        onClaimTutorialComplete = nullptr;
        tutorial();
    }
    Schedule(refreshAfterClaimDelay, Bind(this, [this] { onlineButton->SetInteractable(true); }));
}

// The action sits in a slot shared by all claim buttons, so the next claim completed on any of
// them runs it, and a second call here replaces it. The highlight stays on until the next Show.
void QuestClaimButton::ShowTutorialHighlight(std::function<void()> onTutorialComplete) {
    onClaimTutorialComplete = std::move(onTutorialComplete);
    if (claimHighlight) {
        claimHighlight->SetActive(true);
    }
}

}  // namespace grix
