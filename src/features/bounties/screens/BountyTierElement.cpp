/*
 * Drives the tier rows and set rows of a bounty lane's screen. Describe names the nodes and button
 * handlers to the archive, the setup methods switch a row's groups on and off, and the handlers
 * pass a press on to callbacks that other code assigns. SetupReached must run before
 * SetupCurrentTimerText, which relies on the isCurrent flag stored there.
 */
#include "features/bounties/screens/BountyTierElement.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/store/screens/ChestContainer.h"
#include "progression/Globals.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

// Without a Globals object, or before it has settings, the answer is no, so the cheat buttons do
// nothing then.
bool CheatMode() {
    const Globals* root = Globals::GetDontCreate();
    return root != nullptr && root->settings != nullptr && root->settings->IsCheatMode();
}

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes) {
        node->SetActive(active);
    }
}

}  // namespace

void BountyTierElement::Describe(Archive& archive) {
    Component::Describe(archive);
    // The callback is not listed: it is assigned in code and is no part of the described fields.
    GRIX_FIELDS(archive, titles, notReachedGroup, activeGroup, completedGroup, contentGroup, unitContainer, howToUnlock,
                cullableObjects, lutImages);
    GRIX_METHODS(archive, OnCheatButtonPressed);
}

void BountyTierElement::OnSetVisible(bool visible) {
    SetAllActive(cullableObjects, visible);
}

void BountyTierElement::OnCheatButtonPressed() {
    // The mode is checked at each press, so a button that is still on screen stops working once
    // the mode is off.
    if (CheatMode() && onCheatButtonPressed) {
        onCheatButtonPressed();
    }
}

void BountySetElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, header, bountyRoot, rewardRoot, chestContainer, unitContainer, notReachedGroup, currentGroup,
                completedGroup, progressBar, progressText, onCooldownGroup, availableInText, cullableElements);
    GRIX_METHODS(archive, OnChestButtonPressed, OnCheatButtonPressed);
}

void BountySetElement::SetupReward(std::shared_ptr<const Reward> reward, const MenuSetup& menuSetup,
                                   std::function<void()> onChestPressed, const std::string& assetBundleGroup) {
    chestContainer->SetActive(true);
    auto* chest =
        RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup.chestContainerBlueprint.Get(), &*chestContainer);
    if (chest != nullptr) {
        // The chest gets a plain pointer, and this method's share in the reward ends on return.
        // The caller must keep the reward alive for as long as the chest may use it.
        chest->Init(reward.get(), menuSetup, true, true, true, std::move(onChestPressed), assetBundleGroup);
    }
}

void BountySetElement::SetupReached(Reached reached) {
    // Of these three groups just one is shown. A current set also shows its cards and the timer
    // group: Current turns on currentGroup, bountyRoot and onCooldownGroup, and turns off the
    // other two.
    notReachedGroup->SetActive(reached == Reached::AboveCurrent);
    currentGroup->SetActive(reached == Reached::Current);
    bountyRoot->SetActive(reached == Reached::Current);
    onCooldownGroup->SetActive(reached == Reached::Current);
    completedGroup->SetActive(reached == Reached::BelowCurrent);
    isCurrent = reached == Reached::Current;
}

void BountySetElement::SetupCurrentTimerText(bool onCooldown, bool hide, TimeSpan timeLeft) {
    // Set before the early return, so that a set that is not current also ends with its timer
    // hidden. `hide` affects the group alone; the text of a current set is still refreshed.
    onCooldownGroup->SetActive(!hide && isCurrent);
    if (!isCurrent) {
        return;
    }
    const std::string time = TimeStringUtil::GetPrimaryTimeLeft(timeLeft);
    // The two terms name their placeholder differently, `time` and `time_left`, so each Replace
    // must keep its own key.
    availableInText->SetText(
        onCooldown ? LocalizationUtil::GetString2("term:ui/available_in").Replace("time", time).ToString()
                   : LocalizationUtil::GetString2("term:ui/time_left").Replace("time_left", time).ToString());
}

void BountySetElement::OnSetVisible(bool visible) {
    SetAllActive(cullableElements, visible);
}

void BountySetElement::OnChestButtonPressed() {
    // Unlike the cheat button, this one works in every mode; without a callback a press does
    // nothing.
    if (onChestButtonPressed) {
        onChestButtonPressed();
    }
}

void BountySetElement::OnCheatButtonPressed() {
    if (CheatMode() && onCheatButtonPressed) {
        onCheatButtonPressed();
    }
}

}  // namespace grix
