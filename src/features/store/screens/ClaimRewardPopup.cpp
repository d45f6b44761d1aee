/*
 * Fills and runs a modal popup that presents one reward, either a chest or a row of item icons,
 * with a claim button and a close button. `Init` has to come first, since it stores the services
 * that `Show` uses; `Show` then sets the texts, the reward and the two callbacks, and registers
 * the popup with the modal manager. The event sections are hidden by each `Show`, so a caller that
 * wants one fills it in afterwards. Pressing a button only runs the matching callback, apart from
 * a sound for the claim and `Close` for leaving. Pictures and icons are requested under one asset
 * bundle group, which `Close` unloads.
 */
#include "features/store/screens/ClaimRewardPopup.h"

#include "base/Archive.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/ChestConfigExtension.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "presentation/sound/SoundPlayer.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

void DestroyChildren(Node& node) {
    for (Node* child : node.Children()) {
        child->Destroy();
    }
}

}  // namespace

void ClaimRewardPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, animator, itemRewardGroup, rewardContainer, chestRewardGroup, chestRewardContainer, chestName,
                buttonBlueprint, closeButton, itemIconTextBlueprint, promotionalAssetRoot, header, description,
                eventPhaseRewardGroup, eventLeaderboardPosition, eventScore, eventMilestoneRewardGroup,
                eventMilestoneScore, eventMilestoneNextScore);
    GRIX_METHODS(archive, OnButtonPressed, OnCloseButtonPressed);
}

// Keeps pointers to what it is given and copies none of it, so these objects must outlive the
// popup's use. The catalogue and the sound player may be null: the promotional picture or the
// claim sound is then left out. The node stays inactive until `Show`.
void ClaimRewardPopup::Init(MenuSystems& registry, const MenuSetup& setup, UserProgression& progression,
                            const Universe* catalogue, SoundPlayer* sounds, const GameConfig& config) {
    menuSystems = &registry;
    menuSetup = &setup;
    userProgression = &progression;
    universe = catalogue;
    soundPlayer = sounds;
    gameConfig = &config;
    GetNode().SetActive(false);
}

void ClaimRewardPopup::Show(const std::string& promotionalAssetId, const std::string& headerTerm,
                            const std::string& descriptionTerm, std::shared_ptr<const Reward> shown, Callback onClaim,
                            Callback onClose, const std::string& uiTrackingId) {
    // The member shares ownership of the reward, so it stays alive while the popup holds it;
    // `ShowReward` gets only a plain pointer.
    reward = std::move(shown);
    ShowReward(reward.get());
    // Hidden on each showing, so that a section filled for an earlier reward does not reappear.
    // `ShowPhaseResultSection` and `ShowMilestoneSection` therefore take effect only when called
    // after `Show`.
    if (eventPhaseRewardGroup) {
        eventPhaseRewardGroup->SetActive(false);
    }
    if (eventMilestoneRewardGroup) {
        eventMilestoneRewardGroup->SetActive(false);
    }

    onClaimButton = std::move(onClaim);
    onCloseButton = std::move(onClose);
    header->SetText(LocalizationUtil::GetString(headerTerm));
    description->SetText(LocalizationUtil::GetString(descriptionTerm));
    // A popup without a description, as a milestone's, leaves no empty line under its header.
    description->GetNode().SetActive(!descriptionTerm.empty());
    // The same button serves each showing, so a state left from an earlier one is reset here.
    buttonBlueprint->SetInteractable(true);
    // A claim costs nothing: the button shows no price.
    if (buttonBlueprint->costGroup) {
        buttonBlueprint->costGroup->SetActive(false);
    }
    buttonBlueprint->SetAutoUpdateOnline(true, &userProgression->gameServices.gameEventService);
    if (promotionalAssetRoot) {
        // Without a picture its place takes no gap of the column either.
        promotionalAssetRoot->SetActive(!promotionalAssetId.empty());
    }
    if (promotionalAssetRoot && universe != nullptr) {
        UIUtils::SetupPromotionalAsset(promotionalAssetId, *promotionalAssetRoot, *universe,
                                       std::string(kAssetBundleGroup));
    }
    menuSystems->modalManager.Show(*this, uiTrackingId, kDepth, false, true, false, false, ModalGroup::Popups);
    GetNode().SetActive(true);
    if (userProgression != nullptr && menuSetup != nullptr) {
        PvpLeagueStyle::UpdateStyleWithCurrentLeague(userProgression->userProgressionData, GetNode(), *menuSetup, true);
    }
    if (animator) {
        animator->SetTrigger(kShowTrigger);
    }
}

// Both groups start hidden, so a null reward, or one without a chest and with no loot items, shows
// neither. A chest reward takes precedence: the method returns before it looks at the loot.
void ClaimRewardPopup::ShowReward(const Reward* shown) {
    const std::string group(kAssetBundleGroup);
    itemRewardGroup->SetActive(false);
    chestRewardGroup->SetActive(false);
    if (shown == nullptr) {
        return;
    }
    if (shown->chestReward) {
        chestRewardGroup->SetActive(true);
        if (shown->GetChest() != nullptr) {
            DestroyChildren(*chestRewardContainer);
            if (const Chest* chest = ChestConfigExtension::GetChestVisuals(shown->GetChest())) {
                RenderUtil::InstantiateBlueprint(chest->LoadBlueprint(group), chestRewardContainer.Get());
            }
            if (chestName) {
                chestName->SetText(ChestConfigExtension::GetDisplayName(shown->GetChest()));
            }
        }
        return;
    }
    const Loot* loot = shown->GetLoot();
    if (loot == nullptr || loot->items.empty()) {
        return;
    }
    itemRewardGroup->SetActive(true);
    DestroyChildren(*rewardContainer);
    // Makes one icon for each item and variant that the loot hands out, skipping entries without
    // an item. The amount shown is the entry's `min`: an entry with a `min` of 5 is initialised
    // with 5, whatever its upper bound.
    loot->IterateOverItemsIncludingVariants([&](const LootItem& item, int variant) {
        if (item.item == nullptr) {
            return;
        }
        Node* made = RenderUtil::InstantiateBlueprint(menuSetup->icon.Get(), rewardContainer.Get());
        if (ItemIcon* icon = made != nullptr ? made->GetComponent<ItemIcon>() : nullptr) {
            icon->Init(item.item->ToItemVisuals(variant), *menuSetup, group, item.min);
            icon->InitAmount(item.min, true, itemIconTextBlueprint ? itemIconTextBlueprint.Get() : nullptr);
        }
    });
}

// The position counts from zero and is shown from one: position 0 reads "1", position 9 reads
// "10". The score is printed as it is.
void ClaimRewardPopup::ShowPhaseResultSection(int leaderboardPosition, int score) {
    if (eventPhaseRewardGroup) {
        eventPhaseRewardGroup->SetActive(true);
    }
    if (eventLeaderboardPosition) {
        eventLeaderboardPosition->SetText(std::to_string(leaderboardPosition + 1));
    }
    if (eventScore) {
        eventScore->SetText(std::to_string(score));
    }
}

// On the last tier there is no next score to reach, so `nextScore` is ignored and a dash stands in
// its place. With scores 120 and 200 the labels read "120" and "200", or "120" and "-" when
// `lastTier` is true.
void ClaimRewardPopup::ShowMilestoneSection(int currentScore, int nextScore, bool lastTier) {
    if (eventMilestoneRewardGroup) {
        eventMilestoneRewardGroup->SetActive(true);
    }
    if (eventMilestoneScore) {
        eventMilestoneScore->SetText(std::to_string(currentScore));
    }
    if (eventMilestoneNextScore) {
        eventMilestoneNextScore->SetText(lastTier ? std::string("-") : std::to_string(nextScore));
    }
}

void ClaimRewardPopup::OnFrame() {
    if (userProgression == nullptr) {
        return;  // not initialised yet
    }
    // Offline, the claim cannot go through: the player may leave instead.
    closeButton->SetActive(!userProgression->gameServices.gameEventService.IsOnline());
}

// The popup does not close itself here: it stays open until the claim callback, or whoever it
// informs, calls `Close`.
void ClaimRewardPopup::OnButtonPressed() {
    if (soundPlayer != nullptr) {
        soundPlayer->OnClaimReward();
    }
    if (onClaimButton) {
        // Runs a copy, because the callback may call `Show` again and so replace `onClaimButton`
        // while it is still running.
        Callback claim = onClaimButton;
        claim();
    }
}

void ClaimRewardPopup::OnCloseButtonPressed() {
    // Closing comes before the callback, so a callback that shows the popup again is not undone by
    // a late `Close`.
    Close();
    if (onCloseButton) {
        Callback close = onCloseButton;
        close();
    }
}

void ClaimRewardPopup::OnModalBackButtonPressed(bool& consume) {
    // Marks the back press as handled and then takes the same path as the close button, including
    // its callback.
    consume = true;
    OnCloseButtonPressed();
}

// Runs neither callback, so code that handles a claim can call it without also triggering the
// close handler.
void ClaimRewardPopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

}  // namespace grix
