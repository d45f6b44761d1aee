/*
 * Shows the outcome of a finished guild challenge and claims it. Init stores the collaborators and
 * must run before Show, which picks texts and rewards by spectator, loss or win, opens the modal
 * and then starts the guild chest's part. That part may have to wait: OnFrame calls ShowGuildChest
 * again until the challenge's points are in the guild's state or the requested state has answered.
 * UpdateButton follows connection and claim state each frame, and a finished claim closes the
 * popup before it hands the results to the caller's callback.
 */
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "features/postgame/screens/LootChestView.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeGuildState.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {

void GuildChallengeSeasonResetPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, titleText, descriptionText, button, buttonText, spinner, noConnectionIcon, progressWidget,
                rewardContainer, rewardTitleText, rewardLocator, duelRewardsRoot, duelRewardsItemsRoot,
                guildChestProgressBar, guildChestWaiting);
    // The templates reach these handlers by name, so a renamed method needs the same change in the
    // template that uses it.
    GRIX_METHODS(archive, HandleOnClaimButtonClicked, HandleOnInfoButtonClicked, HandleOnRewardInfoButtonClicked,
                 CloseIfNotConnected);
}

// Keeps plain pointers to the arguments, which therefore have to outlive the popup.
void GuildChallengeSeasonResetPopup::Init(UserProgression& progression, MenuSystems& menus, const MenuSetup& setup,
                                          SoundPlayer* newSoundPlayer) {
    userProgression = &progression;
    menuSystems = &menus;
    menuSetup = &setup;
    soundPlayer = newSoundPlayer;
    progressWidget->Init(setup, menus, false);
    viewCommandExecutor.Init(menus.services.universe, progression, menus, setup, menus.gameConfig, menus.settings);
}

// The order matters: the fields are stored first because the helpers read them, and the guild
// chest comes last, after the modal is open. The guild is kept as a plain pointer and read again
// in later frames, so it must stay alive while the popup waits.
void GuildChallengeSeasonResetPopup::Show(const std::shared_ptr<LiveEventProgressionData>& newLiveEvent,
                                          const GuildProgressionData& guild,
                                          const std::shared_ptr<GuildChallengeProgressionData>& record,
                                          const AModal& parentModal, OnClaim newOnClaim) {
    liveEvent = newLiveEvent;
    onClaim = std::move(newOnClaim);
    guildChallengeProgressionData = record;
    // Cleared so that a claim left unanswered by an earlier show doesn't block the button of this
    // one.
    claiming = false;
    // An overview that closed with the screens under it, without its back, held the lock of the last show.
    infoLock.ReleaseIfLocked();
    // Without a record there is no result to show, and the modal isn't opened.
    if (record == nullptr) {
        return;
    }
    progressWidget->Init2(record->CalculateAverageScoreToGetFromAnyBattle());
    progressWidget->Show(*record);

    const bool lost = record->result == GuildChallengeResult::Loss;
    // Checked before the result, so a spectator of a won challenge gets neither the win sound nor
    // any reward rows.
    if (record->isSpectator) {
        GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_SeasonResetPopup, "Show for spectator and result {}",
                                  EnumName(record->result));
        titleText->SetText(LocalizationUtil::GetString(lost ? "guild_challenge/season_reset_popup_lost_title"
                                                            : "guild_challenge/season_reset_popup_won_title"));
        descriptionText->SetText(
            LocalizationUtil::GetString(lost ? "guild_challenge/season_reset_popup_lost_spectator_description"
                                             : "guild_challenge/season_reset_popup_won_spectator_description"));
        buttonText->SetText(LocalizationUtil::GetString("buttons/got_it"));
        rewardContainer->SetActive(false);
        duelRewardsRoot->SetActive(false);
    } else if (lost) {
        GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_SeasonResetPopup, "Show for {}", EnumName(record->result));
        titleText->SetText(LocalizationUtil::GetString("guild_challenge/season_reset_popup_lost_title"));
        descriptionText->SetText(LocalizationUtil::GetString("guild_challenge/season_reset_popup_lost_description"));
        buttonText->SetText(LocalizationUtil::GetString("buttons/got_it"));
        // A loss has no challenge chest, but the duel rewards the player earned are still listed.
        rewardContainer->SetActive(false);
        ShowDuelRewards();
    } else {
        GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_SeasonResetPopup, "Show for {}", EnumName(record->result));
        if (soundPlayer != nullptr) {
            soundPlayer->OnGuildChallengeWon();
        }
        // May be null on a win; the description then changes and ShowReward hides the chest and
        // labels the button as a plain confirmation.
        const std::shared_ptr<const Reward> endReward = record->GetUnclaimedChallengeEndReward();
        titleText->SetText(LocalizationUtil::GetString("guild_challenge/season_reset_popup_won_title"));
        descriptionText->SetText(LocalizationUtil::GetString(
            endReward != nullptr ? "guild_challenge/season_reset_popup_won_description"
                                 : "guild_challenge/season_reset_popup_won_description_no_reward"));
        ShowReward(endReward.get());
        ShowDuelRewards();
    }

    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    // Tied to the parent modal, with Close as the callback for this popup's part.
    menuSystems->modalManager.AddSubModal(parentModal, GetNode(), [this] { Close(); });
    guildShown = &guild;
    // Reset before ShowGuildChest, which would otherwise take the answer of an earlier show as
    // this one's and skip the wait.
    pointsAnswered = false;
    // Numbers the shows: if show 1 asks for the state and the popup is opened again as show 2, the
    // late answer compares 1 with 2 and leaves pointsAnswered false.
    const int shown = ++shows;
    ShowGuildChest();
    // Asked for when the points are missing. The answer just sets a flag; the next frame's
    // ShowGuildChest acts on it.
    if (waitingForPoints) {
        userProgression->guildProgression->GetGuildChallengeGuildState(
            Bind(this, [this, shown] { pointsAnswered = pointsAnswered || shown == shows; }));
    }
    UpdateButton();
}

void GuildChallengeSeasonResetPopup::ShowGuildChest() {
    // The end tells each member's device of its challenge's points a moment after the result: the bar waits for
    // them, so that it counts them from what the chest held and never shows a chest without them. A state that comes
    // without them (a member who had the points of another challenge of the run) is shown as it stands.
    const GuildState* state = guildShown->GetGuildState();
    // Outside a guild there are no points to wait for. Inside one, a missing guild state counts as
    // not known.
    const bool pointsKnown = !guildShown->IsInGuild() ||
                             (state != nullptr && state->guildChallengeGuildState.HasUnclaimedGuildChallengePoints(
                                                      guildChallengeProgressionData->guildChallengeId));
    waitingForPoints = !pointsKnown && !pointsAnswered;
    guildChestWaiting->SetActive(waitingForPoints);
    guildChestProgressBar->GetNode().SetActive(!waitingForPoints);
    // Runs once for each show, since OnFrame stops calling here when the wait is over; a repeated
    // call would start the count-up again from the beginning.
    if (!waitingForPoints) {
        guildChestProgressBar->ShowLastResultGuildPoints(*guildShown, *menuSetup, true, assetBundleGroup);
    }
}

// A null reward and a reward without a chest are treated alike: no container, and a button that
// confirms instead of opening.
void GuildChallengeSeasonResetPopup::ShowReward(const Reward* reward) {
    const ChestConfig* chest = reward != nullptr ? reward->GetChest() : nullptr;
    if (chest == nullptr) {
        buttonText->SetText(LocalizationUtil::GetString("buttons/got_it"));
        rewardContainer->SetActive(false);
    } else {
        buttonText->SetText(LocalizationUtil::GetString("buttons/open"));
        if (rewardTitleText) {
            rewardTitleText->SetText(LocalizationUtil::GetString(chest->displayName));
        }
        rewardLocator->InitChestModel(reward, true, *menuSetup, assetBundleGroup, {});
        rewardLocator->SetTexts({}, {});
        // The model is made by InitChestModel, so its scale and rotation can be reset only after
        // that call.
        if (Node* model = rewardLocator->GetChestModel()) {
            model->SetActive(true);
            model->SetLocalScale(1);
            model->SetLocalRotation(Quaternion(1, 0, 0, 0));
        }
        rewardContainer->SetActive(true);
    }
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_SeasonResetPopup, "Showing chest? {}",
                              chest != nullptr ? chest->id : std::string());
}

// Clears the grid first, so that a second show doesn't add its items to those of the first.
void GuildChallengeSeasonResetPopup::ShowDuelRewards() {
    RenderUtil::DestroyChildren(duelRewardsItemsRoot.Get());
    const std::vector<ItemAmountConfig> items = guildChallengeProgressionData->GetTotalDuelWonItemAmountsEarned(false);
    for (const ItemAmountConfig& item : items) {
        // An amount without an item has no visuals to draw and is left out.
        if (item.item != nullptr) {
            UIUtils::AddItemToGrid(*menuSetup, *duelRewardsItemsRoot, item.item->ToItemVisuals(), item.amount,
                                   assetBundleGroup, true, false, false, true, false);
        }
    }
    duelRewardsRoot->SetActive(!items.empty());
}

// Polls instead of listening: while waiting it checks the guild's state each frame, whether the
// points come by the request or by another message.
void GuildChallengeSeasonResetPopup::OnFrame() {
    if (waitingForPoints && guildShown != nullptr && guildChallengeProgressionData != nullptr) {
        ShowGuildChest();
    }
    UpdateButton();
}

void GuildChallengeSeasonResetPopup::UpdateButton() {
    const GameEventService* events = menuSystems != nullptr ? menuSystems->services.gameEventService : nullptr;
    // Without an event service the player counts as online.
    const bool online = events == nullptr || events->IsOnline();
    GuildChallengeProgression* service =
        userProgression != nullptr ? userProgression->guildChallengeProgression.get() : nullptr;
    if (noConnectionIcon) {
        noConnectionIcon->SetActive(!online);
    }
    // The button follows the service's own view of whether the event can be claimed, so it goes
    // off by itself when the claim is no longer open.
    const bool interactable = online && service != nullptr && service->ShouldClaimChallenge(liveEvent.get());
    // Compared first, so the button isn't set anew each frame.
    if (button->IsInteractable() != interactable) {
        button->SetInteractable(interactable);
    }
    if (spinner) {
        spinner->SetActive(service != nullptr && service->IsClaimingChallenge());
    }
}

void GuildChallengeSeasonResetPopup::HandleOnClaimButtonClicked() {
    // The flag stops a second tap from sending a second claim before the first has been answered.
    if (claiming || userProgression == nullptr) {
        return;
    }
    claiming = true;
    if (spinner) {
        spinner->SetActive(true);
    }
    // The popup closes on success and on failure alike; a failed claim reaches the callback with a
    // null end reward.
    userProgression->guildChallengeProgression->ClaimChallenge(
        liveEvent.get(), Bind(this, [this](bool success, std::shared_ptr<RewardResult> endReward,
                                           std::shared_ptr<RewardResult> duelReward) {
            claiming = false;
            Close();
            // Moved out and emptied before the call, so the callback runs once, and one that shows
            // the popup again can store a new onClaim without losing it.
            if (OnClaim callback = std::move(onClaim)) {
                onClaim = {};
                callback(*this, success ? std::move(endReward) : nullptr, std::move(duelReward));
            }
        }));
}

void GuildChallengeSeasonResetPopup::HandleOnInfoButtonClicked() {
    viewCommandExecutor.ShowGuildChallengeChestRewardsPopup(&infoLock, &userProgression->userProgressionData.guild);
}

void GuildChallengeSeasonResetPopup::HandleOnRewardInfoButtonClicked() {
    viewCommandExecutor.ShowGuildChallengeRewardsPopup(&infoLock, guildChallengeProgressionData.get());
}

// Goes by the icon that UpdateButton switches, not by the connection itself; in a template without
// the icon it does nothing.
void GuildChallengeSeasonResetPopup::CloseIfNotConnected() {
    if (noConnectionIcon && noConnectionIcon->IsActiveInHierarchy()) {
        Close();
    }
}

// The chest model is cleared before its asset group is unloaded. The unload also runs when the
// popup is already inactive.
void GuildChallengeSeasonResetPopup::Close() {
    if (GetNode().IsActive()) {
        CloseModal();
        rewardLocator->ClearChest();
    }
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
}

}  // namespace grix
