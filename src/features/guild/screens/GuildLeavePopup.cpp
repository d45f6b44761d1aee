/*
 * Shows the member who is to take over the guild and runs the caller's callback if the player
 * confirms. Show stores that callback before it opens the modal, OnOk spends it, and OnCancel and
 * the back button close without running it. Each of these ways out ends in Close, which hides the
 * node and unloads the popup's asset group.
 */
#include "features/guild/screens/GuildLeavePopup.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "features/guild/screens/PlayerListElement.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {

void GuildLeavePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, playerListElement, leaveButton);
    GRIX_METHODS(archive, OnCancel, OnOk);
}

void GuildLeavePopup::Show(std::function<void()> ok, const std::shared_ptr<GuildMember>& newLeader,
                           const Universe& universe, UserProgression& userProgression, MenuSystems& menuSystems,
                           HeroGearManager* heroGearManager) {
    onOk = std::move(ok);
    playerListElement->SetupForGuildLeavePopup(newLeader, heroGearManager, universe, std::string(assetBundleGroup));
    menuSystems.modalManager.Show(*this, "GuildLeavePopup", 450, false, true, false, false, ModalGroup::Popups);
    if (engine::Label* caption = leaveButton->text.Get()) {
        caption->SetText(LocalizationUtil::GetString("button/leave_guild"));
    }
    leaveButton->HidePrice(true);
    leaveButton->SetAutoUpdateOnline(true, &userProgression.gameEventService);
}

void GuildLeavePopup::OnOk() {
    // The callback is moved to a local first, so one that calls Show again can store a new
    // function without overwriting the one still running.
    std::function<void()> ok = std::move(onOk);
    if (ok) {
        ok();
    }
    Close();
}

void GuildLeavePopup::OnCancel() {
    Close();
}

void GuildLeavePopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Close();
}

void GuildLeavePopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

}  // namespace grix
