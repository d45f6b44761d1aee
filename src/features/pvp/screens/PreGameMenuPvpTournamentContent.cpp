/*
 * Shows a tournament duel's opponent on the pre-game screen, using the same opponent block and
 * card look as the arena. Init has to run first, since it prepares that block and keeps the asset
 * group and overlay that UpdateShowForHeroChallenge uses. The name, title, health and buffs are
 * shown for a hero challenge with a match, while the cards also need a tournament location.
 */
#include "features/pvp/screens/PreGameMenuPvpTournamentContent.h"

#include "base/Archive.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/pregame/screens/PreGameMenuPvpOpponent.h"
#include "features/pvp/screens/PreGameMenuPvpContent.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/pvp/PvpMatch.h"

namespace grix {

void PreGameMenuPvpTournamentContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, opponent, opponentTeamPower);
}

void PreGameMenuPvpTournamentContent::Init(UserProgression& userProgression, const GameConfig& config,
                                           const MenuSetup& menuSetup, MenuSystems& menuSystems,
                                           const std::string& group, PregameMenuPvpOpponentOverlay* overlay) {
    gameConfig = &config;
    assetBundleGroup = group;
    pvpOverlayContainer = overlay;
    opponent->Init(userProgression, config, menuSetup, menuSystems, overlay);
}

void PreGameMenuPvpTournamentContent::UpdateShowForHeroChallenge(const std::shared_ptr<Encounter>& encounter) {
    const HeroChallengeEncounter* duel = encounter != nullptr ? encounter->heroChallenge.get() : nullptr;
    const PvpMatch* match = duel != nullptr ? duel->match.get() : nullptr;
    if (match == nullptr) {
        return;
    }
    if (pvpOverlayContainer != nullptr) {
        pvpOverlayContainer->GetNode().SetActive(true);
    }
    // The place and rating are fixed texts here, where the arena passes the duel's own. The two
    // flags are the arena's hideInactiveBooster and hidePositionBuffs: inactive boosters are
    // hidden, position buffs are not.
    opponent->Show("0", "0", match->opponentName, match->opponentTitle, encounter->GetEnemyMaxHp(),
                   match->opponentBuffs, true, false);
    if (opponentTeamPower) {
        opponentTeamPower->SetText(std::to_string(match->opponentTeamPower));
    }

    // Other locations keep the texts written above but get no cards and no power inside the
    // opponent's block.
    if (encounter->location == nullptr || encounter->location->type != LocationType::PvpTournament ||
        !opponent->unitCards) {
        return;
    }
    if (opponent->teamPower) {
        opponent->teamPower->SetText(std::to_string(match->opponentTeamPower));
    }
    // Opponent data is optional, and without it the cards are given equipment level 0.
    const int equipmentLevel = duel->opponentData ? duel->opponentData->totalEquipmentLevel : 0;
    // The encounter's stat modifiers mark the cards of the units that they boost.
    const std::vector<UnitStatModifier>* playerModifiers =
        encounter->playerUnitStatModifiers ? &*encounter->playerUnitStatModifiers : nullptr;
    opponent->unitCards->Populate(match->unitConfigs,
                                  PreGameMenuPvpContent::OpponentCardConfig(assetBundleGroup, equipmentLevel), true,
                                  playerModifiers);
}

}  // namespace grix
