/*
 * Offers the oldest unclaimed guild chest for claiming, and separately fills the two-player header
 * of a duel. Show opens the popup under a parent modal, looks up the waiting reward and paints it,
 * while OnFrame keeps the button, spinner and offline icon in step with the connection and the
 * running claim. A click sends the claim through the guild progression, whose answer closes the
 * popup and then calls the callback given to Show. Init comes first for the popup, as Show uses
 * its pointers unchecked.
 */
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "features/postgame/screens/LootChestView.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeGuildState.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

void GuildChallengeClaimChestPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, button, buttonText, spinner, noConnectionIcon, rewardContainer, rewardTitleText, rewardLocator,
                guildChestProgressBar, noRewardContainer);
    GRIX_METHODS(archive, HandleOnClaimButtonClicked, OnChestButton, OnBackButton);
}

void GuildChallengeClaimChestPopup::Init(UserProgression& progression, MenuSystems& menus, const MenuSetup& setup) {
    // Only pointers are kept, so the progression, menus and setup have to outlive the popup.
    userProgression = &progression;
    menuSystems = &menus;
    menuSetup = &setup;
    viewCommandExecutor.Init(menus.services.universe, progression, menus, setup, menus.gameConfig, menus.settings);
}

void GuildChallengeClaimChestPopup::Show(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                                         const AModal& parentModal, OnClaim newOnClaim) {
    onClaim = std::move(newOnClaim);
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_ClaimChestPopup, "Showing: {}",
                              liveEvent != nullptr ? liveEvent->liveEventId : std::string());
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    // Close is handed over as the sub-modal's way to shut, so that path clears the chest and
    // unloads the assets too.
    menuSystems->modalManager.AddSubModal(parentModal, GetNode(), [this] { Close(); });
    guildChestProgressBar->ShowLastResultGuildPoints(userProgression->userProgressionData.guild, *menuSetup, false,
                                                     assetBundleGroup);
    // Null when no reward waits, which ShowReward turns into the "no reward" face.
    const GuildChallengeRewardState* state =
        userProgression->userProgressionData.guild.GetOldestGuildChallengeRewardState();
    ShowReward(state != nullptr ? state->reward.get() : nullptr);
    // Run once by hand so that the button, spinner and icon are right at once, not left over from
    // an earlier opening.
    OnFrame();
}

// A missing reward and a reward without a chest are treated alike. Each branch sets both
// containers, because the popup is reused and may still show the other face.
void GuildChallengeClaimChestPopup::ShowReward(const Reward* reward) {
    const ChestConfig* chest = reward != nullptr ? reward->GetChest() : nullptr;
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_ClaimChestPopup, "Showing reward: {}",
                              chest != nullptr ? chest->id : std::string());
    if (chest == nullptr) {
        buttonText->SetText(LocalizationUtil::GetString("buttons/got_it"));
        noRewardContainer->SetActive(true);
        rewardContainer->SetActive(false);
        return;
    }
    buttonText->SetText(LocalizationUtil::GetString("buttons/open"));
    if (rewardTitleText) {
        rewardTitleText->SetText(LocalizationUtil::GetString(chest->displayName));
    }
    rewardLocator->InitChestModel(reward, true, *menuSetup, assetBundleGroup, [this] { OnChestButton(); });
    rewardLocator->SetTexts({}, {});
    // The model is reset to a fixed scale and rotation on each showing, and skipped if the locator
    // has none.
    if (Node* model = rewardLocator->GetChestModel()) {
        model->SetActive(true);
        model->SetLocalScale(1);
        model->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
    noRewardContainer->SetActive(false);
    rewardContainer->SetActive(true);
}

void GuildChallengeClaimChestPopup::OnFrame() {
    // Without an event service the player counts as online, so the button is not locked for lack
    // of an answer.
    const GameEventService* events = menuSystems != nullptr ? menuSystems->services.gameEventService : nullptr;
    const bool online = events == nullptr || events->IsOnline();
    const bool claiming = userProgression != nullptr && userProgression->guildProgression &&
                          userProgression->guildProgression->IsClaimingGuildChallengeChest();
    if (noConnectionIcon) {
        noConnectionIcon->SetActive(!online);
    }
    // Blocks a second click while a claim is under way. Online with a claim running gives a
    // spinner and a locked button; offline with none gives the icon and a locked button.
    const bool interactable = online && !claiming;
    // Written only on a change, as this runs every frame.
    if (button->IsInteractable() != interactable) {
        button->SetInteractable(interactable);
    }
    if (spinner) {
        spinner->SetActive(claiming);
    }
}

void GuildChallengeClaimChestPopup::HandleOnClaimButtonClicked() {
    userProgression->guildProgression->ClaimOldestGuildChallengeChest(
        Bind(this, [this](bool success, const std::shared_ptr<RewardResult>& result) {
            // Taken out before closing and calling: the callback may open the popup again, and the
            // new callback that Show stores must not be wiped afterwards. The explicit reset is
            // needed because a moved-from std::function has no specified content.
            OnClaim callback = std::move(onClaim);
            onClaim = {};
            Close();
            if (callback) {
                // A failed claim passes null whatever result came along, so the receiver has to
                // expect null.
                callback(*this, success ? result : nullptr);
            }
        }));
}

void GuildChallengeClaimChestPopup::OnChestButton() {
    viewCommandExecutor.ShowGuildChallengeChestRewardsPopup(nullptr, &userProgression->userProgressionData.guild);
}

void GuildChallengeClaimChestPopup::CloseIfNotConnected() {
    // The icon doubles as the offline flag, set by OnFrame. In a layout without the icon the back
    // button does not close the popup.
    if (noConnectionIcon && noConnectionIcon->IsActiveInHierarchy()) {
        Close();
    }
}

void GuildChallengeClaimChestPopup::Close() {
    CloseModal();
    rewardLocator->ClearChest();
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
}

void GuildChallengeCrest::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, opponentAvatarLocator, guildAvatarLocator, guildNameText, opponentNameText);
}

// Show also works without this call, but then fills only the opponent's side.
void GuildChallengeCrest::Init(UserProgression& progression, const MenuSetup& setup) {
    userProgression = &progression;
    menuSetup = &setup;
}

void GuildChallengeCrest::Show(const PvpMatch& match) {
    PlayerProfileService* profiles =
        userProgression != nullptr ? userProgression->gameServices.playerProfileService.get() : nullptr;
    // Without a profile service the player's own avatar and name stay as they were.
    if (profiles != nullptr) {
        const BasicPlayerProfile& me = profiles->GetMyBasicPlayerProfile();
        UIUtils::SetAvatar(*guildAvatarLocator, me.avatar);
        guildNameText->SetTextAsTyped(me.socialUser.displayName);
    }
    UIUtils::SetAvatar(*opponentAvatarLocator, match.opponentAvatarEntry);
    // Players' names are their own text.
    opponentNameText->SetTextAsTyped(match.opponentName);
}

}  // namespace grix
