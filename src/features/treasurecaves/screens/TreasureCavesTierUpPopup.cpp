/*
 * Fills the popup for a completed set and keeps its claim button in step with the connection and
 * with a claim in progress. Init must come first, as Show reads the pointers it stores. Show takes
 * the claim callback, sets the groups for one cave and hands the popup to the modal manager. From
 * then on the state is polled: OnFrame runs UpdateButton, so a lost connection or a finished claim
 * shows without any event.
 */
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {

void TreasureCavesTierUpPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, unitContainer, creatureDiscoveryGroup, simulationLockedGroup, simulationUnlockedGroup,
                simulationUnlockedNowGroup, simulationUnlockText, button, buttonSpinner, noConnectionImage, winEffects,
                winEffectLocator);
    GRIX_METHODS(archive, OnOpenButton);
}

// Keeps plain pointers and owns none of these objects, so they must outlive the popup's use of
// them. Null game services leave gameEventService null, which UpdateButton reads as offline.
void TreasureCavesTierUpPopup::Init(MenuSystems& menus, SoundPlayer* sound, UserProgression& progression,
                                    const GameConfig& config, const MenuSetup& setup, GameServices* gameServices) {
    menuSystems = &menus;
    soundPlayer = sound;
    userProgression = &progression;
    gameConfig = &config;
    menuSetup = &setup;
    gameEventService = gameServices != nullptr ? &gameServices->gameEventService : nullptr;
}

void TreasureCavesTierUpPopup::Show(std::function<void()> claim, const std::string& caveId, int progress,
                                    const std::string& assetBundleGroup, std::optional<int> levelsUntilAutoHarvest) {
    onClaim = std::move(claim);
    if (soundPlayer != nullptr) {
        soundPlayer->PvpTierUp();
    }

    // The 0 for an absent value is no real count, so each group below also tests the optional
    // itself. With 3 the locked group shows, with 0 the one for unlocked just now, with -2 the
    // unlocked one, and with none all three stay hidden.
    const int levels = levelsUntilAutoHarvest.value_or(0);
    simulationLockedGroup->SetActive(levelsUntilAutoHarvest && levels > 0);
    simulationUnlockedNowGroup->SetActive(levelsUntilAutoHarvest && levels == 0);
    simulationUnlockedGroup->SetActive(levelsUntilAutoHarvest && levels < 0);
    if (levelsUntilAutoHarvest) {
        StringReplaceParameters parameters;
        parameters.AddParameter("levels", levels);
        parameters.AddParameter("lock_icon", "");
        simulationUnlockText->SetText(
            LocalizationUtil::GetString("term:treasure_caves/treasure_caves_levels_left_until_simulate", parameters));
    }

    // The creature that the next set can still give: its place is told as tier × 10 + set.
    RenderUtil::DestroyChildren(unitContainer.Get());
    // Holds one stone at most, since the loop stops at its first match. For progress 23 it asks
    // for tier 2, set 3; the split by 10 works only while the set stays a single digit.
    std::vector<const ItemConfig*> stones;
    if (userProgression != nullptr) {
        for (const ItemConfig* item : userProgression->userProgressionData.loot.GetDiscoverableItemsOnSet(
                 GameMode::DwarvenDwellings, caveId, progress / 10, progress % 10, true, true)) {
            if (item != nullptr && item->itemType == ItemType::CreatureStone && item->gem && item->gem->unlocks) {
                stones.push_back(item);
                break;
            }
        }
    }
    creatureDiscoveryGroup->SetActive(!stones.empty());
    if (!stones.empty() && menuSetup != nullptr) {
        UIUtils::InitDiscoverableUnit(*unitContainer, stones, *menuSetup, assetBundleGroup);
    }

    button->SetInteractable(true);
    if (buttonSpinner) {
        buttonSpinner->SetActive(false);
    }
    if (winEffects && winEffectLocator) {
        if (Node* effect = RenderUtil::InstantiateBlueprint(winEffects.Get(), winEffectLocator.Get())) {
            effect->SetActive(true);
        }
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnHarvestComplete();
    }
    // Replaces the defaults set above with the real state before the popup appears, so it need not
    // wait for the first frame.
    UpdateButton();
    if (menuSystems != nullptr) {
        menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 450, false, true, false, false,
                                       ModalGroup::GameModes);
    }
}

void TreasureCavesTierUpPopup::OnOpenButton() {
    // Runs a copy, because the callback may lead to another Show, which would replace onClaim
    // while it is still executing.
    std::function<void()> claim = onClaim;
    if (claim) {
        claim();
    }
    UpdateButton();
    // Comes after UpdateButton, which could enable the button again. This blocks a second press
    // until the next OnFrame works the state out anew.
    button->SetInteractable(false);
}

void TreasureCavesTierUpPopup::UpdateButton() {
    const bool cheats =
        menuSystems != nullptr && menuSystems->settings != nullptr && menuSystems->settings->IsCheatMode();
    // Cheat mode counts as online, so the button can work even without an event service.
    const bool online = (gameEventService != nullptr && gameEventService->IsOnline()) || cheats;
    // A missing progression counts as not claiming, which leaves the connection alone to decide.
    const bool claiming = userProgression != nullptr && userProgression->treasureCavesProgression &&
                          userProgression->treasureCavesProgression->IsClaimingSet();
    noConnectionImage->SetActive(!online);
    button->SetInteractable(online && !claiming);
    if (buttonSpinner) {
        buttonSpinner->SetActive(claiming);
    }
}

}  // namespace grix
