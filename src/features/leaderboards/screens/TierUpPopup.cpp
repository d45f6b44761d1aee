/*
 * Congratulates the player on a new tier, shows its reward and, if there is one, a creature that
 * can now be discovered. Init must run before Show, which needs the menu systems. The first Show
 * overload builds the tier text and hands over to the second, which fills the popup, resets the
 * button state and opens the modal. Pressing the button runs the caller's callback and then locks
 * the button. From there isProcessing, claimRunning and the connection together decide whether it
 * can be pressed, and OnFrame keeps that up to date where the template has a no-connection image.
 */
#include "features/leaderboards/screens/TierUpPopup.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/events/DelegateHelper.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "features/units/screens/UnitCardDiscoverable.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuColorSetup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

// Templates may leave out optional labels; text for a missing one is dropped.
void SetTextNullSafe(const OptionalRef<engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void SetColorNullSafe(const OptionalRef<engine::UiImage>& image, const Color& color) {
    if (image) {
        image->SetColor(color);
    }
}

}  // namespace

void TierUpPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, tierUpHeader, tierUpText, ratingText, alternativeRequirementsText, rewardName, rewardLevel,
                requiresGroup, rewardLocator, rewardItemLocator, creatureContainer, creatureDiscoveryGroup,
                buttonSpinner, animator, button, noConnectionImage, backgroundImage, secondaryBackgroundImage,
                headerBackgroundImage, corneringBoxImage, topDividerImage, frameImage, darkPanel1, darkPanel2,
                menuColorSetup, itemIconTextBlueprint);
    GRIX_METHODS(archive, OnOpenButton);
}

// Keeps pointers into the progression and the services, which must outlive the popup. The sound
// player and the services may be null: then no sound is played, and the popup counts as offline
// unless cheat mode is on.
void TierUpPopup::Init(MenuSystems& registry, UserProgression& userProgression, SoundPlayer* player,
                       GameServices* gameServices, const MenuSetup& setup) {
    menuSystems = &registry;
    userProgressionData = &userProgression.userProgressionData;
    settings = &userProgression.settings;
    soundPlayer = player;
    gameEventService = gameServices != nullptr ? &gameServices->gameEventService : nullptr;
    menuSetup = &setup;
    UpdateColors();
}

// Without a colour setup the images keep the colours of the template.
void TierUpPopup::UpdateColors() {
    if (menuColorSetup == nullptr) {
        return;
    }
    SetColorNullSafe(backgroundImage, menuColorSetup->backgroundColor);
    SetColorNullSafe(secondaryBackgroundImage, menuColorSetup->backgroundSecondaryColor);
    SetColorNullSafe(headerBackgroundImage, menuColorSetup->headerColor);
    SetColorNullSafe(corneringBoxImage, menuColorSetup->headerColor);
    SetColorNullSafe(topDividerImage, menuColorSetup->topDividerColor);
    SetColorNullSafe(frameImage, menuColorSetup->frameColor);
    SetColorNullSafe(darkPanel1, menuColorSetup->darkPanelColor);
    SetColorNullSafe(darkPanel2, menuColorSetup->darkPanelColor);
}

void TierUpPopup::Show(std::function<void()> open, const std::string& currentTierName,
                       std::shared_ptr<const Reward> tierUpReward, GameMode gameMode,
                       const std::string& gameModeProgressId, int creatureDiscoveryTier,
                       const std::string& /*tierName*/, int requiredScore, const std::string& assetBundleGroup,
                       const std::string& uiTrackingId) {
    StringReplaceParameters parameters;
    parameters.AddParameter("current_rank", currentTierName);
    const std::string text = LocalizationUtil::GetString("term:pvp/you_are_now_on_tier", parameters);
    SetTextNullSafe(ratingText, std::to_string(requiredScore));
    // A negative score means that there is no requirement to show, and hides the group along with
    // the number just written into it. Zero is still shown.
    SceneNodeExtensions::SetActiveNullSafe(requiresGroup.Get(), requiredScore >= 0);
    if (alternativeRequirementsText) {
        alternativeRequirementsText->GetNode().SetActive(false);
    }
    Show(std::move(open), "term:pvp/tier_up_header", text, std::move(tierUpReward), gameMode, gameModeProgressId,
         creatureDiscoveryTier, assetBundleGroup, uiTrackingId);
}

// The caller gives finished text here, but the header as a localization term. An empty header or
// text leaves what the popup showed before.
void TierUpPopup::Show(std::function<void()> open, const std::string& headerText, const std::string& text,
                       std::shared_ptr<const Reward> tierUpReward, GameMode gameMode,
                       const std::string& gameModeProgressId, int creatureDiscoveryTier,
                       const std::string& assetBundleGroup, const std::string& uiTrackingId) {
    onOpen = std::move(open);
    if (soundPlayer != nullptr) {
        soundPlayer->PvpTierUp();
    }
    if (tierUpHeader && !headerText.empty()) {
        // Through the header's own term, which the template names and which showing the popup looks up again.
        Localize::Of(*tierUpHeader).SetTerm(headerText);
    }
    if (tierUpText && !text.empty()) {
        tierUpText->SetText(text);
    }

    // The popup is reused, so the reward of the previous show has to go first. Both locators are
    // cleared because a chest and an item use different ones.
    RenderUtil::DestroyChildren(rewardLocator.Get());
    RenderUtil::DestroyChildren(rewardItemLocator.Get());
    if (tierUpReward != nullptr) {
        ShowReward(tierUpReward.get(), assetBundleGroup);
    } else {
        // No reward at all: the labels would otherwise keep the name and level from the last show.
        SetTextNullSafe(rewardName, {});
        SetTextNullSafe(rewardLevel, {});
    }

    if (animator) {
        animator->SetTrigger(showWindowID);
    }
    // Enabled without regard to the connection; with a no-connection image, the next OnFrame
    // corrects this when offline.
    button->SetInteractable(true);
    SceneNodeExtensions::SetActiveNullSafe(buttonSpinner.Get(), false);
    ShowCreatureTeaser(gameMode, gameModeProgressId, creatureDiscoveryTier, assetBundleGroup);

    // Both flags may still be set from the last claim, and either of them would make UpdateButton
    // lock the button again.
    isProcessing = false;
    claimRunning = false;
    if (gameMode == GameMode::Pvp && userProgressionData != nullptr && menuSetup != nullptr) {
        PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, true);
    }
    menuSystems->modalManager.Show(*this, uiTrackingId, kDepth, false, true, false, false, ModalGroup::GameModes);
}

// A chest takes precedence over loose loot. The level is emptied up front, so an item reward shows
// none.
void TierUpPopup::ShowReward(const Reward* reward, const std::string& assetBundleGroup) {
    SetTextNullSafe(rewardLevel, {});
    if (const ChestConfig* chest = reward->GetChest()) {
        // The picture is optional: if the visuals, the locator or the blueprint are missing, the
        // name and level below still appear.
        if (const Chest* visuals = RewardExtension::GetChestVisuals(*reward); visuals != nullptr && rewardLocator) {
            if (const Node* blueprint = visuals->LoadBlueprint(assetBundleGroup)) {
                RenderUtil::InstantiateBlueprint(blueprint, rewardLocator.Get());
            }
        }
        SetTextNullSafe(rewardName, LocalizationUtil::GetString(chest->displayName));
        StringReplaceParameters parameters;
        // The stored size counts from zero, so a rewardSize of 0 is shown as level 1.
        parameters.AddParameter("chest_level", reward->chestReward->rewardSize + 1);
        SetTextNullSafe(rewardLevel, LocalizationUtil::GetString("ui/chest_level", parameters));
        return;
    }
    const Loot* loot = reward->GetLoot();
    const LootItem* first = loot != nullptr ? loot->GetFirstLootItem() : nullptr;
    // If any of these is missing, the name is emptied as well, so no name stands without its icon.
    if (first == nullptr || first->item == nullptr || menuSetup == nullptr || !rewardItemLocator) {
        SetTextNullSafe(rewardName, {});
        return;
    }
    if (auto* icon =
            RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->iconWithoutCanvas.Get(), rewardItemLocator.Get())) {
        icon->Init(first->item->ToItemVisuals(), *menuSetup, assetBundleGroup, first->min);
        // The separate amount text is added only where the template supplies a blueprint for it.
        if (itemIconTextBlueprint) {
            icon->InitAmount(first->min, false, itemIconTextBlueprint.Get());
        }
    }
    SetTextNullSafe(rewardName, first->item->GetDisplayName());
}

// Looks for the first creature stone among the items that become discoverable at this tier and
// shows the card of the unit it unlocks. The query depends on the game mode, since the modes key
// their tiers differently.
void TierUpPopup::ShowCreatureTeaser(GameMode gameMode, const std::string& gameModeProgressId,
                                     int creatureDiscoveryTier, const std::string& assetBundleGroup) {
    if (!creatureContainer || userProgressionData == nullptr || menuSetup == nullptr) {
        return;
    }
    RenderUtil::DestroyChildren(creatureContainer.Get());

    const LootProgressionData& loot = userProgressionData->loot;
    LootProgressionData::Items items;
    if (gameMode == GameMode::DwarvenDwellings || gameMode == GameMode::Bounties) {
        // For these modes the tier number carries two values, the last decimal digit being the
        // second: 37 is split into 3 and 7. The second value can therefore not go beyond 9.
        items = loot.GetDiscoverableItemsOnSet(gameMode, gameModeProgressId, creatureDiscoveryTier / 10,
                                               creatureDiscoveryTier % 10, true, true);
    } else if (gameMode == GameMode::Pvp) {
        // PvP goes by the player's current league and does not use gameModeProgressId.
        items = loot.GetDiscoverableItemsOnTierInPvp(userProgressionData->pvp.leagueIndex, creatureDiscoveryTier);
    } else {
        items = loot.GetDiscoverableItemsOnTier(gameMode, gameModeProgressId, creatureDiscoveryTier, true, true);
    }

    const UnitTypeConfig* unit = nullptr;
    for (const ItemConfig* item : items) {
        if (item != nullptr && item->itemType == ItemType::CreatureStone && item->gem) {
            // The direct link to the unit is preferred, with the lookup by id as the fallback. The
            // search ends at the first stone either way, so if the lookup yields no unit, later
            // items are not tried and the group is hidden.
            unit = item->gem->unlocks != nullptr ? item->gem->unlocks
                                                 : menuSystems->gameConfig.GetUnit(item->gem->UnlocksUnitId(), false);
            break;
        }
    }
    SceneNodeExtensions::SetActiveNullSafe(creatureDiscoveryGroup.Get(), unit != nullptr);
    if (unit == nullptr) {
        return;
    }
    if (auto* card = RenderUtil::InstantiateBlueprint<UnitCardDiscoverable>(menuSetup->unitCardDiscoverable.Get(),
                                                                            creatureContainer.Get())) {
        card->Init(unit, assetBundleGroup, *menuSetup, true, false);
    }
}

// Without a callback the button simply closes the popup. Otherwise the popup stays open after the
// callback with the button locked and the spinner on; Show clears isProcessing for the next use.
void TierUpPopup::OnOpenButton() {
    if (!DelegateHelper::IsValidCallback(onOpen)) {
        Close();
        return;
    }
    onOpen();
    isProcessing = true;
    button->SetInteractable(false);
    SceneNodeExtensions::SetActiveNullSafe(buttonSpinner.Get(), true);
}

// Lets the caller report a claim that is under way. Repeating the same value changes nothing. When
// the claim ends, the spinner stays on if the button was pressed, because isProcessing still
// holds.
void TierUpPopup::SetClaimRunning(bool running) {
    if (running == claimRunning) {
        return;
    }
    claimRunning = running;
    SceneNodeExtensions::SetActiveNullSafe(buttonSpinner.Get(), isProcessing || claimRunning);
    UpdateButton();
}

// Cheat mode counts as online, so the button can be used there without a connection.
bool TierUpPopup::IsOnline() const {
    return (gameEventService != nullptr && gameEventService->IsOnline()) ||
           (settings != nullptr && settings->IsCheatMode());
}

void TierUpPopup::UpdateButton() {
    // A template without the no-connection image does not follow the connection.
    const bool online = !noConnectionImage || IsOnline();
    button->SetInteractable(online && !isProcessing && !claimRunning);
}

// Checks the connection each frame, so the image and the button follow it while the popup is open.
// Without the image, the button changes only through Show, OnOpenButton and SetClaimRunning.
void TierUpPopup::OnFrame() {
    if (!noConnectionImage) {
        return;
    }
    noConnectionImage->SetActive(!IsOnline());
    UpdateButton();
}

// Only hides the node; the callback and the flags stay until the next Show replaces them.
void TierUpPopup::Close() {
    GetNode().SetActive(false);
}

}  // namespace grix
