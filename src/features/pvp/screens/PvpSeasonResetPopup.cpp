/*
 * Fills and runs the popup that ends an arena season. Show writes the whole result into the
 * template's labels and nodes and then adds the popup as a layer of the owner it was given, so
 * Init has to come first. From then on OnFrame derives the claim button's state from the
 * connection and the spinner. The spinner doubles as the flag for a claim under way: OnOpenButton
 * turns it on and the next Show turns it off. Close removes the layer and unloads the chest's
 * assets without calling the claim callback.
 */
#include "features/pvp/screens/PvpSeasonResetPopup.h"

#include <utility>

#include <fmt/format.h>

#include "content/catalogue/Chest.h"
#include "content/catalogue/LazyAssets.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "features/units/screens/UnitCardDiscoverable.h"
#include "messages/state/PvpStateDto.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

constexpr int kPopupDepth = 300;

}  // namespace

void PvpSeasonResetPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, finalRatingText, finalPositionText, trophyContainer, titleText, titleGroup, leagueUpGroup,
                stayLeagueGroup, leagueDownGroup, leagueName, rewardGroup, rewardLocator, rewardName, noConnectionIcon,
                spinner, claimButton, buttonText, rewardLevel, leagueEmblem, leagueEmblemLocator, midGroup,
                creatureDiscoveryGroup, creatureDiscoveryRoot, animator);
    GRIX_METHODS(archive, OnOpenButton);
}

// The addresses are kept, so the arguments have to outlive the popup. Of them only the sound
// player may be null. The node starts hidden, which also makes a Close before the first Show
// return at once.
void PvpSeasonResetPopup::Init(MenuSystems& newMenuSystems, const GameConfig& newGameConfig,
                               UserProgression& newUserProgression, SoundPlayer* newSoundPlayer,
                               const MenuSetup& newMenuSetup) {
    menuSystems = &newMenuSystems;
    gameConfig = &newGameConfig;
    userProgression = &newUserProgression;
    soundPlayer = newSoundPlayer;
    menuSetup = &newMenuSetup;
    GetNode().SetActive(false);
}

void PvpSeasonResetPopup::Show(std::function<void()> newOnClaim, int finalRating, int64_t finalPosition, int finalTier,
                               int previousLeagueIndex, int newLeagueIndex, int leagueChange, const PvpTrophy* trophy,
                               int /*finalTrophyPoints*/, bool gotNewTitle, const std::string& titleId,
                               std::shared_ptr<const Reward> seasonResetReward, AModal& newOwner) {
    onClaim = std::move(newOnClaim);
    owner = &newOwner;
    if (soundPlayer != nullptr) {
        soundPlayer->PvpTierUp();
    }
    finalRatingText->SetText(fmt::format("{}", finalRating));
    // The place arrives counted from 0, so the winner's 0 reads as 1.
    finalPositionText->SetText(fmt::format("{}", finalPosition + 1));

    // Without a trophy its place goes to the rating and place beside it.
    RenderUtil::DestroyChildren(trophyContainer.Get());
    const Node* trophyBlueprint = trophy != nullptr ? trophy->blueprint.Get() : nullptr;
    if (trophyBlueprint != nullptr) {
        RenderUtil::InstantiateBlueprint(trophyBlueprint, trophyContainer.Get());
    }
    trophyContainer->SetActive(trophyBlueprint != nullptr);
    titleText->SetText(gotNewTitle ? menuSetup->GetPvpTitleName(titleId) : std::string());
    titleGroup->SetActive(gotNewTitle);

    RenderUtil::DestroyChildren(rewardLocator.Get());
    rewardGroup->SetActive(seasonResetReward != nullptr);
    // With a reward the button offers to open it, without one it just acknowledges the result.
    // Either way a press runs the same claim callback.
    buttonText->SetText(
        LocalizationUtil::GetString(seasonResetReward != nullptr ? "term:buttons/open" : "term:buttons/got_it"));
    if (seasonResetReward != nullptr) {
        const ChestReward* chest = seasonResetReward->chestReward ? &*seasonResetReward->chestReward : nullptr;
        // A reward without a chest shows its group with no model and leaves the texts as they were.
        if (chest != nullptr && chest->chest != nullptr) {
            ShowChest(*seasonResetReward, *chest->chest);
        }
    } else {
        rewardName->SetText("");
        if (rewardLevel) {
            rewardLevel->SetText({});
        }
    }

    // The league of the next season, by its visuals' name, or by its number where it has none.
    const PvpLeagueDto* nextLeague = userProgression->userProgressionData.pvp.GetPvpLeagueConfigData(newLeagueIndex);
    // The visuals and the name below are both looked up by this id. For index 3 without league
    // data it becomes "league_3".
    const std::string visualsId =
        nextLeague != nullptr ? nextLeague->leagueVisualId : fmt::format("league_{}", newLeagueIndex);
    const PvpLeagueVisuals visuals = menuSetup->GetPvpLeagueVisuals(visualsId);
    leagueName->SetText(PvpLeagueStyle::GetLeagueName(visualsId, newLeagueIndex, *menuSetup));
    // The sign of leagueChange picks one of the three groups: 1 shows the move up, 0 the stay and
    // -1 the move down.
    leagueUpGroup->SetActive(leagueChange > 0);
    stayLeagueGroup->SetActive(leagueChange == 0);
    leagueDownGroup->SetActive(leagueChange < 0);
    // The league's emblem template where it has one, else the emblem's sprite alone.
    const Node* emblem = nullptr;
    if (leagueEmblemLocator) {
        RenderUtil::DestroyChildren(leagueEmblemLocator.Get(), true);
        // The result stays null when there is no locator or nothing was made from the blueprint,
        // and that is what brings the sprite back below.
        emblem = RenderUtil::InstantiateBlueprint(visuals.emblemBlueprint.Get(), leagueEmblemLocator.Get());
    }
    if (leagueEmblem) {
        if (visuals.emblem != nullptr) {
            leagueEmblem->SetSprite(visuals.emblem);
        }
        leagueEmblem->GetNode().SetActive(emblem == nullptr);
    }
    if (animator) {
        animator->SetTrigger(showWindowId);
    }
    spinner->SetActive(false);

    // A promotion shows the first creature that it makes discoverable.
    bool creatureShown = false;
    if (creatureDiscoveryGroup && creatureDiscoveryRoot) {
        // Hidden and emptied first, so that a season without a promotion does not keep the
        // creature of an earlier one.
        creatureDiscoveryGroup->SetActive(false);
        RenderUtil::DestroyChildren(creatureDiscoveryRoot.Get(), true);
        // Promotion here means a higher league index, for example 2 to 3; leagueChange is not
        // consulted.
        if (previousLeagueIndex < newLeagueIndex) {
            const std::vector<const UnitTypeConfig*> creatures =
                userProgression->userProgressionData.loot.GetDiscoverableCreaturesInPvpProgressRange(
                    previousLeagueIndex, finalTier, newLeagueIndex, 0);
            if (!creatures.empty() && creatures.front() != nullptr) {
                if (auto* card = RenderUtil::InstantiateBlueprint<UnitCardDiscoverable>(
                        menuSetup->unitCardDiscoverable.Get(), creatureDiscoveryRoot.Get())) {
                    card->Init(creatures.front(), "PvpMenu", *menuSetup, true, false);
                    creatureShown = true;
                }
            }
            creatureDiscoveryGroup->SetActive(creatureShown);
        }
    }
    // The middle group hides only when there is neither a reward nor a creature to show.
    SceneNodeExtensions::SetActiveNullSafe(midGroup.Get(), seasonResetReward != nullptr || creatureShown);

    GetNode().SetActive(true);
    // Close passes the same owner and node to Hide, so the two calls have to stay a pair.
    menuSystems->modalManager.Add(newOwner, GetNode(), std::string(kUiTrackingId), kPopupDepth, false,
                                  ModalGroup::GameModes);
}

// Show calls this after emptying rewardLocator, and only for a reward that has a chest config.
// Nothing here clears the locator, so another caller would have to do it first.
void PvpSeasonResetPopup::ShowChest(const Reward& reward, const ChestConfig& chest) {
    // The chest's own model, which falls in and wobbles by its animator while the popup waits for the claim.
    const Chest* visuals = RewardExtension::GetChestVisuals(reward);
    // The group name has to match the one that Close unloads, or the model's assets would stay
    // loaded.
    const Node* blueprint = visuals != nullptr ? visuals->LoadBlueprint(kAssetBundleGroup) : nullptr;
    if (blueprint != nullptr) {
        RenderUtil::InstantiateBlueprint(blueprint, rewardLocator.Get());
    }
    rewardName->SetText(LocalizationUtil::GetString("term:" + chest.displayName, true));
    if (rewardLevel) {
        rewardLevel->SetText({});
    }
}

void PvpSeasonResetPopup::OnOpenButton() {
    // The spinner goes on before the callback runs, because the callback may show the popup again,
    // and then the reset in Show must have the last word.
    spinner->SetActive(true);
    if (onClaim) {
        onClaim();
    }
}

void PvpSeasonResetPopup::OnFrame() {
    if (userProgression == nullptr) {
        return;
    }
    const bool online = userProgression->gameEventService.IsOnline();
    noConnectionIcon->SetActive(!online);
    // A press turns the button off from the next frame on, for as long as the spinner runs. Losing
    // the connection turns it off too.
    claimButton->SetInteractable(online && !spinner->IsActive());
}

void PvpSeasonResetPopup::Close() {
    // A second Close does nothing, so the layer is hidden and the bundle group unloaded once per
    // showing.
    if (!GetNode().IsActive()) {
        return;
    }
    GetNode().SetActive(false);
    if (owner != nullptr) {
        menuSystems->modalManager.Hide(*owner, GetNode());
    }
    // The chest's model goes before the group that holds its assets.
    RenderUtil::DestroyChildren(rewardLocator.Get(), true);
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

bool PvpSeasonResetPopup::IsOpen() const {
    // The whole hierarchy counts, so the popup reports itself closed while a parent node is
    // inactive.
    return GetNode().IsActiveInHierarchy();
}

}  // namespace grix
