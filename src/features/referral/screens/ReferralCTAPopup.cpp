/*
 * Decides whether the one-time referral prompt is due, fills it with reward icons or a plain text,
 * and records that it was shown. The static check comes first and needs no popup; Init must run
 * before Show, which uses the stored pointers. The shown step is written on closing and not on
 * opening, so until then the check can still answer yes.
 */
#include "features/referral/screens/ReferralCTAPopup.h"

#include <memory>
#include <string>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

void ReferralCTAPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, modal, referralRewardContent, noReferralRewardContent, referralRewardsContainer,
                descriptionText);
    GRIX_METHODS(archive, OnOkButton, OnCancelButton);
}

void ReferralCTAPopup::Init(MenuSystems& registry, const MenuSetup& setup, UserProgression& progression) {
    menuSystems = &registry;
    menuSetup = &setup;
    userProgression = &progression;
}

// Not a pure query: it may write the shown step. The feature toggle and the two steps are tested
// first, so a player who already has a parent is marked only after the milestone has triggered the
// prompt.
bool ReferralCTAPopup::ShouldShow(UserProgression& progression, const GameConfig& gameConfig) {
    const FtueProgression& ftue = *progression.ftueProgression;
    if (gameConfig.featureToggleHideReferralProgram || ftue.IsStepCompleted(FtueStep::ReferralCTAShown) ||
        !ftue.IsStepCompleted(FtueStep::ReferralCTATriggered)) {
        return false;
    }
    if (!progression.userProgressionData.referral.HasParent()) {
        return true;
    }
    // Written through the progression because the local reference is const.
    progression.ftueProgression->SetStepCompleted(FtueStep::ReferralCTAShown, true);
    return false;
}

void ReferralCTAPopup::Show() {
    const std::shared_ptr<const Reward> reward = userProgression->userProgressionData.referral.GetRegisterReward();
    UIUtils::GuaranteedItems items;
    if (reward != nullptr) {
        UIUtils::GetLootPreview(reward.get(), items);
    }
    // Covers both a missing reward and one whose preview yields no items. Each branch switches
    // both content nodes, so nothing of an earlier Show stays visible.
    if (items.empty()) {
        descriptionText->SetText(LocalizationUtil::GetString("term:patch_notes/hl22_refer"));
        noReferralRewardContent->SetActive(true);
        referralRewardContent->SetActive(false);
    } else {
        // Icons from an earlier Show would otherwise remain beside the new ones.
        RenderUtil::DestroyChildren(referralRewardsContainer.Get());
        // The icons are set up under this bundle group, the same one that Close unloads.
        const std::string group(kAssetBundleGroup);
        for (const auto& [item, amount] : items) {
            auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->iconWithoutCanvas.Get(),
                                                                    referralRewardsContainer.Get());
            if (icon != nullptr && item != nullptr) {
                icon->Init(item->ToItemVisuals(), *menuSetup, group, amount, amount);
            }
        }
        descriptionText->SetText(LocalizationUtil::GetString("term:referral/short_description"));
        referralRewardContent->SetActive(true);
        noReferralRewardContent->SetActive(false);
    }
    // Revealed last, once the text and the matching content are in place.
    modal->UnHideModal();
}

// Closes and marks the prompt as shown even when the referral menu is not available.
void ReferralCTAPopup::OnOkButton() {
    if (ReferralProgramMenu* programme = menuSystems->GetReferralProgramMenu()) {
        programme->Show();
    }
    Close();
}

void ReferralCTAPopup::OnCancelButton() {
    Close();
}

// Both buttons end here, so declining counts as having seen the prompt just as accepting does.
void ReferralCTAPopup::Close() {
    modal->CloseModal();
    userProgression->ftueProgression->SetStepCompleted(FtueStep::ReferralCTAShown, true);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

bool ReferralCTAPopup::IsOpen() const {
    return modal->IsOpen(false);
}

}  // namespace grix
