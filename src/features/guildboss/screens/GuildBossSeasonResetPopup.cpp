/*
 * Shows a guild how its finished season went and lets the player claim the chest once. Show fills
 * the labels, places the chest and joins the modal stack; OnFrame then keeps the countdown, the
 * connection icon and the button up to date. Pressing the button sets the claiming flag, which
 * blocks further presses until Close or the next Show clears it. Init has to run before Show,
 * which uses the menu setup and the modal manager unchecked.
 */
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/GuildBossTierColor.h"
#include "features/postgame/screens/LootChestView.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace {

// Used when the popup is added on top of a host modal; standing alone it takes the higher 450.
constexpr int kHostedDepth = 300;
constexpr int kOwnDepth = 450;
constexpr float kSemaphoreReleaseDelay = 0.5F;

}  // namespace

void GuildBossSeasonResetPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, seasonEndedText, positionText, bossDamageText, crystalDamageText, rewardNameText,
                rewardLevelText, nextSeasonText, setReachedText, rewardLocator, noConnectionIcon, spinner, claimButton,
                animator);
    GRIX_METHODS(archive, OnOpenButton);
}

void GuildBossSeasonResetPopup::Init(MenuSystems& menus, UserProgression* progression, SoundPlayer* sounds,
                                     const MenuSetup& setup, const GameConfig& content) {
    // Only addresses are kept, so the menus, setup and config must outlive the popup. The
    // progression and the sound player may be null and are tested before use.
    menuSystems = &menus;
    userProgression = progression;
    soundPlayer = sounds;
    menuSetup = &setup;
    gameConfig = &content;
}

void GuildBossSeasonResetPopup::Show(std::function<void()> claim, const std::string& seasonNumber,
                                     const std::string& position, int bossDamageDone, int crystalDamageDone,
                                     int finalSet, int totalSets, const std::string& visualId,
                                     std::shared_ptr<const Reward> reward, AModal* modal, ViewSemaphore* semaphore) {
    // The popup object is reused, so what the last showing left behind is replaced first. Clearing
    // the claiming flag is what lets OnFrame enable the button again.
    onClaim = std::move(claim);
    viewSemaphore = semaphore;
    claiming = false;
    if (soundPlayer != nullptr) {
        soundPlayer->PvpTierUp();
    }

    if (seasonEndedText) {
        StringReplaceParameters ended;
        ended.AddParameter("season_num", seasonNumber);
        seasonEndedText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_end_of_season", ended));
    }
    positionText->SetText(position);
    bossDamageText->SetText(fmt::format("{}", bossDamageDone));
    crystalDamageText->SetText(fmt::format("{}", crystalDamageDone));

    const GuildBossTierVisuals visuals = menuSetup->GetGuildBossTierVisuals(visualId);
    StringReplaceParameters reached;
    // finalSet counts from zero: 2 with a total of 8 gives boss_num 3 and total 8.
    reached.AddParameter("boss_num", finalSet + 1);
    reached.AddParameter("total", totalSets);
    reached.AddParameter("dungeons_name", LocalizationUtil::GetString(visuals.name));
    setReachedText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_season_end_reached", reached));

    ShowReward(reward);
    GuildBossTierColor::UpdateTierColors(visualId, GetNode(), *menuSetup);

    // The host is only tested for presence. In the hosted case the node is switched on by hand
    // before it is added to the stack.
    if (modal != nullptr) {
        GetNode().SetActive(true);
        menuSystems->modalManager.Add(*this, std::string(kTrackingId), kHostedDepth, false, ModalGroup::GameModes);
    } else {
        menuSystems->modalManager.Show(*this, std::string(kTrackingId), kOwnDepth, false, true, false, false,
                                       ModalGroup::GameModes);
    }
    if (animator) {
        animator->SetTrigger(kShowWindowId);
    }
    // Fills the countdown, icon and button state at once, so the popup does not wait for the next
    // frame with old values.
    OnFrame();
}

void GuildBossSeasonResetPopup::ShowReward(const std::shared_ptr<const Reward>& reward) {
    // Keeps a share of the reward while the chest view works with the raw pointer passed below;
    // Close gives it up.
    shownReward = reward;
    rewardLocator->ClearChest();
    const ChestConfig* chest = reward != nullptr ? reward->GetChest() : nullptr;
    if (chest != nullptr) {
        rewardLocator->InitChestModel(reward.get(), true, *menuSetup, kAssetBundleGroup, {});
        rewardLocator->SetTexts({}, {});
    }
    // A reward that is null or holds no chest hides the locator and leaves the name empty.
    rewardLocator->GetNode().SetActive(chest != nullptr);
    if (rewardNameText) {
        rewardNameText->SetText(chest != nullptr ? LocalizationUtil::GetString(chest->displayName) : std::string());
    }
    if (rewardLevelText) {
        rewardLevelText->SetText({});
    }
}

void GuildBossSeasonResetPopup::OnFrame() {
    const GuildBossProgression* guildBoss =
        userProgression != nullptr ? userProgression->guildBossProgression.get() : nullptr;
    const DateTime now = TimeManager::ServerTimeUtc();
    // No countdown while a season runs. Past this test guildBoss is set, which also proves
    // userProgression is not null.
    if (guildBoss == nullptr || guildBoss->HasActiveSeason(now)) {
        nextSeasonText->SetText({});
    } else {
        StringReplaceParameters next;
        next.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(
                                      userProgression->userProgressionData.guild.GetTimeUntilNextSeasonStarts(now)));
        nextSeasonText->SetText(LocalizationUtil::GetString("term:guild_boss/guild_boss_next_season", next));
    }
    const GameEventService* events = menuSystems != nullptr ? menuSystems->services.gameEventService : nullptr;
    // Without an event service the popup counts as online, so the claim is not blocked.
    const bool online = events == nullptr || events->IsOnline();
    SceneNodeExtensions::SetActiveNullSafe(noConnectionIcon.Get(), !online);
    const bool interactable = online && !claiming;
    // Written only on a change, since this runs every frame.
    if (claimButton->IsInteractable() != interactable) {
        claimButton->SetInteractable(interactable);
    }
    SceneNodeExtensions::SetActiveNullSafe(spinner.Get(), claiming);
}

void GuildBossSeasonResetPopup::SetClaiming(bool running) {
    // Passing false does not end a claim: the flag stays as it was, and Show or Close resets it.
    if (running) {
        claiming = true;
    }
    SceneNodeExtensions::SetActiveNullSafe(spinner.Get(), claiming);
    if (claiming && claimButton->IsInteractable()) {
        claimButton->SetInteractable(false);
    }
}

void GuildBossSeasonResetPopup::OnOpenButton() {
    // The flag is set before the callback runs, so a second press during the claim ends here.
    if (claiming || !claimButton->IsInteractable()) {
        return;
    }
    // The spinner stays until the caller closes the popup with the claim's answer.
    SetClaiming(true);
    if (onClaim) {
        onClaim();
    }
}

void GuildBossSeasonResetPopup::Close() {
    // Closing a hidden popup skips the modal and the semaphore but still resets the state below.
    if (GetNode().IsActive()) {
        CloseModal();
        // The chest was set up with this popup's asset group, so it is cleared before that group
        // is unloaded at the end.
        rewardLocator->ClearChest();
        if (viewSemaphore != nullptr) {
            viewSemaphore->Release(kSemaphoreReleaseDelay);
        }
    }
    // Forgotten after its release, so a second Close cannot release it again.
    viewSemaphore = nullptr;
    onClaim = {};
    claiming = false;
    shownReward = nullptr;
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

}  // namespace grix
