/*
 * Fills a popup with the rewards of completed quests and the players behind them, claims those
 * quests on a press, and sends the claimed items to the top bar before it closes. Init has to run
 * before Show, which stores the quests that the later steps read. A press starts one chain of
 * claims per quest; the chains share pendingQuests and claimedResults, and the chain that brings
 * the count to zero moves on to the closing routine. That routine announces the rewards to the top
 * bar, waits for the end of the frame, triggers them, and closes after kCloseDelaySeconds.
 */
#include "features/referral/screens/ReferralRewardPopup.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {
namespace {

/// The first item of a result, with its picture; none for a result without one.
const ItemAmountConfig* FirstItem(const RewardResult& result) {
    // The pointer leads into the result's own list, so it is good only while the result lives and
    // that list is unchanged. Items after the first are not looked at, so a result with three
    // items gives the top bar one.
    const std::vector<ItemAmountConfig>& items = result.everything.items;
    if (items.empty() || items.front().item == nullptr || items.front().item->asset == nullptr) {
        return nullptr;
    }
    return &items.front();
}

}  // namespace

void ReferralRewardPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, modal, rewardsContainer, playerElements, additionalPlayers, additionalPlayersText, claimButton,
                debugInfoText);
    GRIX_METHODS(archive, OnClaimButton, Close);
}

void ReferralRewardPopup::Init(const MenuReference& menuReference) {
    universe = menuReference.universe;
    userProgression = menuReference.userProgression;
    userProgressionData = userProgression != nullptr ? &userProgression->userProgressionData : nullptr;
    menuSystems = menuReference.menuSystems;
    menuSetup = menuReference.menuSetup;
    gameConfig = menuReference.gameConfig;
    soundPlayer = menuReference.soundPlayer;
    soundSetup = menuReference.soundSetup;
    if (userProgression != nullptr) {
        claimButton->Init(&userProgression->gameServices.gameEventService);
    }
    claimButton->OnClick(Bind(this, [this] { OnClaimButton(); }));
}

// The quests are stored first because PopulateRewards and UpdateDebugInfo read the member.
// Clearing isClaiming here is what lets a popup that has already claimed once be used again;
// nothing else in the claim path resets it.
void ReferralRewardPopup::Show(ClaimableQuests claimable, std::vector<std::string> players) {
    quests = std::move(claimable);
    isClaiming = false;
    PopulateRewards();
    PopulateFriends(players);
    claimButton->SetInteractable(true);
    claimButton->EnableSpinner(false);
    modal->UnHideModal();
    UpdateDebugInfo();
    if (soundPlayer != nullptr) {
        soundPlayer->OnEventPopup();
    }
}

std::vector<std::pair<const ItemConfig*, int>> ReferralRewardPopup::GetRewards() const {
    UIUtils::GuaranteedItems items;
    for (const auto& [quest, times] : quests) {
        for (int claim = 0; claim < times; ++claim) {
            // The claim index goes along with the quest, so a quest with times 3 is asked for
            // claims 0, 1 and 2, and each may have a reward of its own. A claim without a reward
            // adds nothing.
            const std::shared_ptr<const Reward> reward = userProgressionData->quests.GetReward(*quest, claim);
            if (reward != nullptr) {
                UIUtils::GetLootPreview(reward.get(), items);
            }
        }
    }
    return {items.begin(), items.end()};
}

void ReferralRewardPopup::PopulateRewards() {
    // Icons of an earlier Show are removed first; otherwise they would stand beside the new ones.
    RenderUtil::DestroyChildren(rewardsContainer.Get());
    const std::string group(kAssetBundleGroup);
    for (const auto& [item, amount] : GetRewards()) {
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), rewardsContainer.Get());
        if (icon != nullptr && item != nullptr) {
            icon->Init(item->ToItemVisuals(), *menuSetup, group, amount);
        }
    }
}

// Row n shows player n, and rows without a player are switched off. The names of players beyond
// the last row are not asked for here; those players only count towards the summary text.
void ReferralRewardPopup::PopulateFriends(const std::vector<std::string>& players) {
    const std::string trackingId = modal->trackingId;
    for (size_t row = 0; row < playerElements.size(); ++row) {
        PlayerInfoElement* element = playerElements[row].Get();
        if (element == nullptr) {
            continue;
        }
        element->GetNode().SetActive(players.size() > row);
        if (players.size() > row) {
            // Asked for, so that the refresh below brings the name of a player not yet known.
            userProgressionData->playerProfiles.GetDisplayName(players[row]);
            element->Setup(universe, *userProgressionData, *menuSystems, trackingId);
            element->SetPlayer(players[row]);
        }
    }
    // Both sizes become int before the subtraction, as unsigned sizes would wrap round when there
    // are fewer players than rows. With 5 players and 3 rows the text says 2; with 2 players and 3
    // rows the result is -1, raised to 0, and the summary is hidden.
    const int beyond = std::max(0, static_cast<int>(players.size()) - static_cast<int>(playerElements.size()));
    additionalPlayers->SetActive(beyond > 0);
    if (beyond > 0) {
        additionalPlayersText->SetText(
            LocalizationUtil::GetString2("term:referral/reward_many_players").Replace("num", beyond).ToString());
    }
    userProgression->playerProfiles->RequestAndRefreshPlayerProfiles();
}

void ReferralRewardPopup::OnClaimButton() {
    ClaimRewards(quests);
}

void ReferralRewardPopup::ClaimRewards(const ClaimableQuests& claimable) {
    // A second press while claims are under way, or while the popup is waiting to close, does
    // nothing, so no quest is claimed twice from one Show.
    if (isClaiming) {
        return;
    }
    isClaiming = true;
    claimButton->SetInteractable(false);
    claimButton->EnableSpinner(true);
    // The full count is set before the first claim starts. Claims can be answered at once, so
    // counting up inside the loop could reach zero after the first quest and finish too early.
    pendingQuests = static_cast<int>(claimable.size());
    claimedResults.clear();
    // With no quests no chain would ever bring the count to zero, so the end is called directly.
    if (pendingQuests == 0) {
        OnQuestClaimsDone();
        return;
    }
    // Each quest's claims follow one another; the quests go side by side.
    for (const auto& [quest, times] : ClaimableQuests(claimable)) {
        ClaimQuestTimes(quest, times);
    }
}

// Makes one claim and calls itself from the answer with one fewer, until times is 0 and the quest
// is finished. With quests A twice and B once, pendingQuests starts at 2, A runs through 2, 1, 0
// and takes it to 1, B runs through 1, 0 and takes it to 0, whichever ends first.
void ReferralRewardPopup::ClaimQuestTimes(const QuestInstancePtr& quest, int times) {
    if (times <= 0) {
        if (--pendingQuests == 0) {
            OnQuestClaimsDone();
        }
        return;
    }
    // A claim refused before it starts is answered at once, with its error: the next claim follows all the same.
    userProgression->questsProgression->ClaimQuest(
        quest, false,
        QuestsProgression::OnClaimQuestCompleted(
            this,
            [this, quest, times](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                // A failed claim leaves no result but still uses up one of the times, so the chain
                // ends and the popup closes even when every claim fails.
                if (!error && result != nullptr) {
                    claimedResults.push_back(result);
                }
                ClaimQuestTimes(quest, times - 1);
            }),
        false);
}

void ReferralRewardPopup::OnQuestClaimsDone() {
    claimButton->EnableSpinner(false);
    ShowRewardsAndClose();
}

void ReferralRewardPopup::ShowRewardsAndClose() {
    const RewardResults combined = GetCombinedRewards(claimedResults, *gameConfig);
    // The lambda captures nothing and takes the popup and the results as parameters, which are
    // copied into the coroutine's frame; captures would be gone after the first wait, since the
    // lambda itself is a temporary. The popup may be destroyed during a wait, so the reference is
    // checked after each one.
    StartRoutine(
        [](Ref<ReferralRewardPopup> popup, RewardResults results) -> Routine {
            popup->HideClaimedRewardsFromTopBar(results);
            co_await Wait::EndOfFrame();
            if (!popup) {
                co_return;
            }
            if (popup->soundPlayer != nullptr) {
                popup->soundPlayer->PlayClaimQuestSoundEvent();
            }
            popup->ShowClaimedRewards(results);
            co_await Wait::Seconds(kCloseDelaySeconds);
            if (popup) {
                popup->Close();
            }
        }(Ref<ReferralRewardPopup>(this), combined),
        "ShowRewardsAndClose");
}

ReferralRewardPopup::RewardResults ReferralRewardPopup::GetCombinedRewards(const RewardResults& results,
                                                                           const GameConfig& config) {
    // Merging needs a result whose only item is the premium one; a result that holds it beside
    // something else is kept as it is. Premium 50, a chest and premium 30 become the chest
    // followed by premium 80. The sum goes into a new result, so the results passed in are not
    // changed. Without a premium item in the config nothing merges.
    const ItemConfig* premium = config.standardItems.hcItem;
    RewardResults combined;
    int premiumAmount = 0;
    for (const std::shared_ptr<RewardResult>& result : results) {
        if (result == nullptr) {
            continue;
        }
        const std::vector<ItemAmountConfig>& items = result->everything.items;
        if (premium != nullptr && items.size() == 1 && items.front().item == premium) {
            premiumAmount += items.front().amount;
        } else {
            combined.push_back(result);
        }
    }
    if (premiumAmount > 0) {
        auto merged = std::make_shared<RewardResult>();
        merged->lootResult.Add(premium, premiumAmount);
        merged->everything.Add(premium, premiumAmount);
        combined.push_back(std::move(merged));
    }
    return combined;
}

// Runs a frame step ahead of ShowClaimedRewards. Both walk the same combined list through
// FirstItem, so each amount announced here is the amount triggered there; a change to the choice
// in one has to be made in the other.
void ReferralRewardPopup::HideClaimedRewardsFromTopBar(const RewardResults& combined) {
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    if (topBar == nullptr) {
        return;
    }
    for (const std::shared_ptr<RewardResult>& result : combined) {
        if (const ItemAmountConfig* first = FirstItem(*result)) {
            topBar->WillTriggerReward(*first->item->asset, first->amount);
        }
    }
}

void ReferralRewardPopup::ShowClaimedRewards(const RewardResults& combined) {
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    if (topBar == nullptr) {
        return;
    }
    for (const std::shared_ptr<RewardResult>& result : combined) {
        if (const ItemAmountConfig* first = FirstItem(*result)) {
            // The claim button's position is passed as the starting point, so the popup has to be
            // still open at this moment; the routine closes it only after the delay.
            topBar->TriggerReward(*first->item->asset, first->amount, claimButton->GetNode().Position());
        }
    }
}

void ReferralRewardPopup::UpdateDebugInfo() {
    std::string entries;
    std::string lines;
    for (const auto& [quest, times] : quests) {
        // The same pairs are written twice: on one line for the log, such as "a:2,b:1,", and one
        // to a line for the label, which is optional.
        entries += quest->questId + ":" + std::to_string(times) + ",";
        lines += quest->questId + ":" + std::to_string(times) + ",\n";
    }
    GrixLogger::LogDebug("Showing rewards for {} quests: {}", quests.size(), entries);
    if (debugInfoText) {
        debugInfoText->SetText(lines);
    }
}

void ReferralRewardPopup::Close() {
    modal->CloseModal();
    // The group is the one that PopulateRewards hands to each icon, so what the icons loaded under
    // it is released when the popup closes.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

bool ReferralRewardPopup::IsOpen() const {
    return modal->IsOpen(false);
}

}  // namespace grix
