/*
 * Lists the tiers of the player's current league as cards and marks how far the player has come.
 * Init has to run first, as it sets the pointers that everything else reads; Setup then builds the
 * cards from the league data, and SetVisible(true) gives them their states. Cards are inserted at
 * the front, so child order runs against tier order, and the update has to turn it round again. A
 * card gets its reward, sizes and name callback in its own Init, and later updates change its
 * state and, for the top tier, its score. Cheat mode adds buttons to cards that have them and lets
 * the name callback set the tier.
 */
#include "features/pvp/screens/PvpTierMenu.h"

#include <string>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Chest.h"
#include "content/parser/RewardReaders.h"
#include "content/store/PurchaseContext.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/store/screens/PurchasePopup.h"
#include "messages/state/PvpStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {
namespace {

/// The card of the tier being climbed stands out by this much.
constexpr float kInProgressWider = 50;
// One press of a cheat button shifts the top tier's start offset by this much, up or down.
constexpr int kTopTierStartStep = 40;
constexpr const char* kTrackingId = "PvpTierMenu";
constexpr int kDepth = 300;

bool CheatMode(const MenuSystems* menuSystems) {
    // Missing menu systems or settings count as cheat mode being off.
    return menuSystems != nullptr && menuSystems->settings != nullptr && menuSystems->settings->IsCheatMode();
}

}  // namespace

// One tier.

void PvpTierElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, content, ratingText, tierTitle, chestLocator, unitContainer, incompleteGroup, completedGroup,
                inProgressGroup, cheatIncreaseButton, cheatDecreaseButton);
    GRIX_METHODS(archive, OnChestButton, OnNameButton, OnIncreaseTopTierStartButton, OnDecreaseTopTierStartButton);
}

void PvpTierElement::Init(int leagueIndex, int tierIndex, int score, std::shared_ptr<const Reward> newReward,
                          MenuSystems& newMenuSystems, const LootProgressionData& lootProgressionData,
                          const MenuSetup& menuSetup, std::function<void()> newOnNameButton,
                          const std::string& assetBundleGroup) {
    // The score is the tier's lower bound, so 1200 reads "1200+".
    ratingText->SetText(std::to_string(score) + "+");
    if (tierTitle) {
        tierTitle->SetText({});
    }
    reward = std::move(newReward);
    menuSystems = &newMenuSystems;
    onNameButton = std::move(newOnNameButton);

    if (reward != nullptr && chestLocator) {
        RenderUtil::DestroyChildren(chestLocator.Get(), true);
        if (const Chest* chest = RewardExtension::GetChestVisuals(*reward)) {
            RenderUtil::InstantiateBlueprint(chest->blueprintReference, assetBundleGroup, chestLocator.Get());
        }
    }
    // The size is measured before SetState can change it. A second Init on a card in progress
    // would take the stretched size as the default and widen it by another 50.
    defaultSize = content->GetRect().Size();
    stretchedSize = defaultSize + Vector2(kInProgressWider, 0);

    if (unitContainer) {
        RenderUtil::DestroyChildren(unitContainer.Get(), true);
        UIUtils::InitDiscoverableUnit(*unitContainer,
                                      lootProgressionData.GetDiscoverableItemsOnTierInPvp(leagueIndex, tierIndex),
                                      menuSetup, "PvpMenu");
    }
}

void PvpTierElement::SetState(State state) {
    // A tier in progress shows the incomplete group as well as its own, so these groups do not
    // exclude each other.
    SceneNodeExtensions::SetActiveNullSafe(incompleteGroup.Get(),
                                           state == State::Incomplete || state == State::InProgress);
    SceneNodeExtensions::SetActiveNullSafe(completedGroup.Get(), state == State::Completed);
    SceneNodeExtensions::SetActiveNullSafe(inProgressGroup.Get(), state == State::InProgress);
    // The size is written in every state, so a card that leaves InProgress goes back to its
    // measured size.
    content->GetRect().SetSize(state == State::InProgress ? stretchedSize : defaultSize);
}

void PvpTierElement::SetShowContent(bool showContent) {
    content->SetActive(showContent);
}

void PvpTierElement::OnChestButton() {
    if (reward == nullptr || menuSystems == nullptr) {
        return;
    }
    // A preview only: the tier's chest is earned, never bought.
    if (PurchasePopup* popup = menuSystems->GetPurchasePopup()) {
        popup->Show(reward, PurchaseContext::Store, {}, true, {}, false, "", false);
    }
}

void PvpTierElement::OnNameButton() {
    if (onNameButton) {
        onNameButton();
    }
}

void PvpTierElement::OnIncreaseTopTierStartButton() {
    if (userProgression == nullptr) {
        return;
    }
    userProgression->pvpProgression->Dev_ChangeTopTierStartOffset(kTopTierStartStep);
    // The score is read back from the progression after the change, by the same call that
    // UpdateTierStates uses for the top card.
    ratingText->SetText(std::to_string(userProgression->userProgressionData.pvp.GetTopTierScore()) + "+");
}

void PvpTierElement::OnDecreaseTopTierStartButton() {
    if (userProgression != nullptr) {
        userProgression->pvpProgression->Dev_ChangeTopTierStartOffset(-kTopTierStartStep);
    }
}

void PvpTierElement::OnFrame() {
    if (cheatIncreaseButton && cheatDecreaseButton) {
        // Asked again every frame, so switching cheat mode shows or hides the buttons on cards
        // that already exist.
        const bool cheats = CheatMode(menuSystems);
        SceneNodeExtensions::SetActiveNullSafe(cheatIncreaseButton.Get(), cheats);
        SceneNodeExtensions::SetActiveNullSafe(cheatDecreaseButton.Get(), cheats);
    }
}

// The list.

void PvpTierMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, tierRoot, scrollArea, scroller, pvpTierBlueprint, pvpTopTierBlueprint);
    GRIX_METHODS(archive, OnCloseButton);
}

void PvpTierMenu::Init(const GameConfig& newGameConfig, UserProgression& newUserProgression,
                       MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                       const std::string& newAssetBundleGroup) {
    // Addresses are kept, so these objects have to outlive the menu. The bundle group is handed on
    // to the cards, which create their chests under it.
    gameConfig = &newGameConfig;
    userProgression = &newUserProgression;
    userProgressionData = &newUserProgression.userProgressionData;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    assetBundleGroup = newAssetBundleGroup;
    GetNode().SetActive(false);
}

void PvpTierMenu::Setup() {
    // Builds the cards but gives them no state; that comes with SetVisible(true).
    Populate();
}

void PvpTierMenu::SetVisible(bool visible) {
    // Read before the node changes. Afterwards it would equal the new value, and the layer would
    // never be added or hidden.
    const bool wasVisible = GetNode().IsActive();
    GetNode().SetActive(visible);
    if (visible) {
        // Runs even if the menu was already visible, so a repeated call refreshes the progress.
        UpdateTierStates();
    }
    // A layer of the owner while it shows, so that it stands above the owner's header and creatures.
    if (ownerModal == nullptr || visible == wasVisible) {
        return;
    }
    if (visible) {
        menuSystems->modalManager.Add(*ownerModal, GetNode(), std::string(kTrackingId), kDepth, false,
                                      ModalGroup::Popups);
    } else {
        menuSystems->modalManager.Hide(*ownerModal, GetNode());
    }
}

void PvpTierMenu::OnFrame() {
    const bool covered = ownerModal != nullptr && !menuSystems->modalManager.IsModalOnTop(*ownerModal);
    // The cards hide while the owner is not the top modal and return when it is again. The
    // comparison is true just when the node is in the wrong state, so it is not switched on every
    // frame.
    if (tierRoot->IsActive() == covered) {
        tierRoot->SetActive(!covered);
    }
}

void PvpTierMenu::Populate() {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    // Returning before the clearing below keeps cards that were already built while there is no
    // league data.
    if (!pvp.HasLeagueData()) {
        return;
    }
    RenderUtil::DestroyChildren(tierRoot.Get(), true);
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    if (league == nullptr) {
        return;
    }
    const int leagueIndex = pvp.GetCurrentLeagueIndex();
    const int tiers = static_cast<int>(league->tiers.size());
    for (int tier = 0; tier < tiers; ++tier) {
        // The last tier gets the top blueprint, so a league with a single tier consists of that
        // card alone.
        const Node* blueprint = tier == tiers - 1 ? pvpTopTierBlueprint.Get() : pvpTierBlueprint.Get();
        // Each card goes first, so the last tier ends up on top.
        auto* card = RenderUtil::InstantiateBlueprint<PvpTierElement>(blueprint, tierRoot.Get(), 0);
        if (card == nullptr) {
            continue;
        }
        card->GetNode().SetActive(true);
        const std::optional<RewardConfigDto>& rewardConfig = league->tiers[tier].reward;
        // A tier without a configured reward gets null; its card then adds no chest and ignores
        // the chest button.
        std::shared_ptr<const Reward> reward =
            rewardConfig
                ? GameConfigParser::GetReward(*gameConfig, *rewardConfig, "PvpTierMenu, tier: " + std::to_string(tier))
                : nullptr;
        card->SetDeveloperTools(userProgression);
        card->Init(leagueIndex, tier, pvp.GetStartScore(tier), std::move(reward), *menuSystems,
                   userProgressionData->loot, *menuSetup,
                   Bind(this,
                        [this, tier] {
                            // Cheat mode is checked when the name is pressed, not when the card is
                            // built. The tier is captured by value because the loop goes on
                            // changing its variable.
                            if (CheatMode(menuSystems)) {
                                userProgression->pvpProgression->Cheat_SetTier(tier);
                            }
                        }),
                   assetBundleGroup);
    }
}

void PvpTierMenu::UpdateTierStates() {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    if (!pvp.HasLeagueData()) {
        return;
    }
    // This is a count, not an index. With 5 tiers and a count of 3, tiers 0 and 1 are completed,
    // tier 2 is in progress, and tiers 3 and 4 are incomplete.
    const int visible = pvp.GetVisibleTierNumber();
    const int tiers = tierRoot->ChildCount();
    for (int k = 0; k < tiers; ++k) {
        auto* card = tierRoot->GetChild(k).GetComponent<PvpTierElement>();
        if (card == nullptr) {
            continue;
        }
        // Undoes the reversed child order: with 5 cards, child 0 is tier 4 and child 4 is tier 0.
        // This relies on every tier having its card.
        const int tier = tiers - 1 - k;
        card->SetState(tier >= visible       ? PvpTierElement::State::Incomplete
                       : tier == visible - 1 ? PvpTierElement::State::InProgress
                                             : PvpTierElement::State::Completed);
        // Child 0 is the top tier. Its score is taken anew from GetTopTierScore on each update, in
        // place of the start score it was built with.
        if (k == 0) {
            card->ratingText->SetText(std::to_string(pvp.GetTopTierScore()) + "+");
        }
    }
    // With a single tier the divisor would be 0. Otherwise the position runs from 0 for the first
    // tier to 1 for the last: a count of 3 with 5 tiers gives 2 / 4 = 0.5. The casts keep that
    // fraction from being cut to 0.
    if (tiers > 1 && scroller) {
        scroller->SetVerticalPosition(static_cast<float>(visible - 1) / static_cast<float>(tiers - 1));
    }
}

}  // namespace grix
