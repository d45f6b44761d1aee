/*
 * Shows an arena duel on the pre-game screen and keeps the rating at stake up to date. Init stores
 * the services and passes them to the opponent's block, so it has to come before UpdateShow, which
 * keeps the encounter and writes its figures and cards. From then on OnFrame works out the rating
 * loss from the kept encounter at intervals. The card look made here by OpponentCardConfig serves
 * the tournament's block as well.
 */
#include "features/pvp/screens/PreGameMenuPvpContent.h"

#include <utility>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/pregame/screens/PreGameMenuPvpOpponent.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void PreGameMenuPvpContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitCards, ratingGain, ratingLoss, opponent);
}

void PreGameMenuPvpContent::Init(const MenuReference& menuReference, const std::string& group,
                                 PregameMenuPvpOpponentOverlay* overlay) {
    menuSetup = menuReference.menuSetup;
    gameConfig = menuReference.gameConfig;
    userProgression = menuReference.userProgression;
    assetBundleGroup = group;
    pvpOverlayContainer = overlay;
    // The opponent's block takes these services by reference, so a missing one ends the setup
    // before any pointer is dereferenced.
    if (menuSetup == nullptr || gameConfig == nullptr || userProgression == nullptr ||
        menuReference.menuSystems == nullptr) {
        return;
    }
    opponent->Init(*userProgression, *gameConfig, *menuSetup, *menuReference.menuSystems, overlay);
    if (unitCards) {
        unitCards->Init(*menuSetup, *userProgression, *gameConfig, menuReference.menuSystems, false);
    }
}

// Leaves out the header, shard progress and red dot, and sets the equipment level from the
// argument, so the cards do not depend on the player's own progress.
UnitCardConfig PreGameMenuPvpContent::OpponentCardConfig(const std::string& group, int equipmentLevel) {
    UnitCardConfig options;
    options.showHeader = false;
    options.showShardProgress = false;
    options.hideRedDot = true;
    options.whiteGlow = true;
    options.assetGroup = group;
    options.equipmentLevel = equipmentLevel;
    return options;
}

void PreGameMenuPvpContent::UpdateShow(std::shared_ptr<Encounter> newEncounter) {
    // An encounter without arena data is ignored and the duel shown before stays as it is.
    if (newEncounter == nullptr || newEncounter->pvp == nullptr || menuSetup == nullptr || userProgression == nullptr) {
        return;
    }
    encounter = std::move(newEncounter);
    // Read through the member, because the parameter is empty after the move. The member also
    // keeps the data alive for the later updates from OnFrame.
    const PvpEncounter& pvp = *encounter->pvp;
    if (pvpOverlayContainer != nullptr) {
        pvpOverlayContainer->GetNode().SetActive(true);
    }

    const PvpLeagueVisuals visuals =
        menuSetup->GetPvpLeagueVisuals(userProgression->userProgressionData.pvp.GetCurrentLeagueVisualId());
    // A duel can come without a match. The name and title are then empty, the buff list is empty,
    // and the power and cards below are left untouched.
    const PvpMatch* match = pvp.match.get();
    opponent->Show(pvp.GetOpponentPlaceText(), std::to_string(pvp.opponentRating),
                   match != nullptr ? match->opponentName : std::string(),
                   match != nullptr ? match->opponentTitle : std::string(), encounter->GetEnemyMaxHp(),
                   match != nullptr ? match->opponentBuffs : std::vector<const BuffConfig*>{},
                   visuals.hideInactiveBooster, visuals.hidePositionBuffs);

    if (match != nullptr) {
        if (opponent->teamPower) {
            opponent->teamPower->SetText(std::to_string(match->opponentTeamPower));
        }
        // The opponent's own cards where its block has them, else this block's.
        FilteredUnitView* cards = opponent->unitCards ? opponent->unitCards.Get() : unitCards.Get();
        if (cards != nullptr) {
            cards->Populate(match->unitConfigs,
                            OpponentCardConfig(assetBundleGroup, pvp.opponentProgressionData.totalEquipmentLevel),
                            true);
        }
    }
    if (ratingGain) {
        ratingGain->SetText(std::to_string(pvp.ratingGain));
    }
    // Written at once for the new duel, without waiting for the scheduler's next turn in OnFrame.
    UpdateRatingLoss();
    updateRatingLossTextScheduler.Reset();
}

void PreGameMenuPvpContent::UpdateRatingLoss() {
    // OnFrame may get here before UpdateShow has set an encounter, so the encounter is tested
    // again.
    if (encounter == nullptr || encounter->pvp == nullptr || !ratingLoss || userProgression == nullptr ||
        !userProgression->pvpProgression) {
        return;
    }
    // Asks at each update whether the reduced loss applies, and PvpEncounter picks the figure to
    // match.
    ratingLoss->SetText(
        std::to_string(encounter->pvp->GetRatingLoss(userProgression->pvpProgression->HasReducedRatingLoss())));
}

void PreGameMenuPvpContent::OnFrame() {
    // A rating-loss buff may start or end while the screen is open.
    if (updateRatingLossTextScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateRatingLoss();
    }
}

}  // namespace grix
