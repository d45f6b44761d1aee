/*
 * Fills the PvP part of the screen after a battle in two steps. Show uses what is known when the
 * battle ends: the rating won or lost and the opponent's name. OnEncounterCompletedWithResponse
 * adds the leaderboard position once the server has answered, and celebrates a climb. The two can
 * come in either order, so the id of the last completed round tells Show whether it still has to
 * display the waiting state.
 */
#include "features/pvp/screens/PostGamePvpContent.h"

#include <cstdlib>
#include <memory>

#include "base/Archive.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/tuning/BuffConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void PostGamePvpContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, positionText, messageText, positionHeaderText, pvpRatingGained, pvpRatingLost, opponentName,
                pvpRatingGainedRoot, pvpRatingLostRoot, leagueEmblemLocator, lootRoot, delayedRoot, waitingRoot,
                leaderboardPositionIncreasedObjects);
}

// Keeps pointers, so both objects must outlive this component. Show works without them, but the
// leaderboard part stays unfilled until they are set.
void PostGamePvpContent::Init(UserProgression& newUserProgression, const MenuSetup& newMenuSetup) {
    userProgression = &newUserProgression;
    userProgressionData = &newUserProgression.userProgressionData;
    menuSetup = &newMenuSetup;
}

// Does nothing for a battle without a PvP encounter. The label and root references are tested
// before use, so a layout may leave them out.
void PostGamePvpContent::Show(const GameEndData& gameEndData) {
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    const PvpEncounter* pvp = encounter != nullptr ? encounter->pvp.get() : nullptr;
    if (pvp == nullptr) {
        return;
    }
    const bool won = gameEndData.IsVictory();
    if (pvpRatingGainedRoot) {
        pvpRatingGainedRoot->SetActive(won);
    }
    if (pvpRatingLostRoot) {
        pvpRatingLostRoot->SetActive(!won);
    }
    // Both amounts are written whatever the outcome; the two roots above decide which one is seen.
    if (pvpRatingGained) {
        pvpRatingGained->SetText("+" + std::to_string(pvp->ratingGain));
    }
    if (pvpRatingLost) {
        const BattleConfig* battleConfig = gameEndData.gameRoundValues.battleConfig.get();
        // Without a battle config the loss counts as not reduced.
        const bool reduced = battleConfig != nullptr &&
                             battleConfig->IsPlayerSpecialBuffEffectEnabled(SpecialBuffEffect::PvpReduceRatingLoss);
        // The server sends the loss as a signed change; the root says that it is lost.
        pvpRatingLost->SetText(std::to_string(std::abs(pvp->GetRatingLoss(reduced))));
    }
    if (opponentName) {
        opponentName->SetTextAsTyped(pvp->match != nullptr ? pvp->match->opponentName : std::string());
    }
    const StartEncounterContext* start = gameEndData.gameRoundValues.startEncounterContext.get();
    const std::string gameRoundId = start != nullptr ? start->gameRoundId : std::string();
    // If the answer for this round came first, the position is already on screen and must not be
    // cleared or hidden behind the waiting state again. With any other round completed last, the
    // texts are reset and the waiting state begins.
    if (lastCompletedGameRoundId != gameRoundId) {
        SetupDefaultState();
        SetWaiting(true);
    }
}

void PostGamePvpContent::OnEncounterCompletedWithResponse(const Encounter& encounter,
                                                          const EncounterEndData& encounterEndData,
                                                          const std::optional<CompleteEncounterResponse>&) {
    // Recorded before the checks below, so a later Show for the same round knows that its answer
    // has been here.
    lastCompletedGameRoundId = encounterEndData.gameRoundId;
    SetupDefaultState();
    if (encounter.pvp == nullptr || userProgressionData == nullptr || menuSetup == nullptr) {
        return;
    }
    SetWaiting(false);
    const std::optional<int64_t> position = userProgressionData->pvp.playerPosition;
    const std::optional<int64_t> start = encounter.pvp->playerPositionAtStart;
    // A player without a leaderboard position gets a dash and the plain header, with no climb
    // shown.
    if (!position) {
        if (positionText) {
            positionText->SetText("-");
        }
        SetLeaderboarPositionIncreased(false);
        if (positionHeaderText) {
            positionHeaderText->SetText(LocalizationUtil::GetString(kPositionTerm));
        }
        return;
    }

    if (positionText) {
        // Positions count from zero: 0 is shown as 1.
        positionText->SetText(std::to_string(*position + 1));
    }
    // A smaller position is better. Going from 41 to 36 counts as a climb of 5 places and is shown
    // as position 37. Without a position from the start of the battle there is nothing to compare,
    // so no climb is shown.
    if (start && *position < *start) {
        const PvpProgressionData& pvp = userProgressionData->pvp;
        const std::string visualsId = pvp.GetCurrentLeagueVisualId();
        const PvpLeagueVisuals visuals = menuSetup->GetPvpLeagueVisuals(visualsId);
        if (messageText) {
            messageText->SetText(LocalizationUtil::GetString2(kClimbedTerm)
                                     .Replace("number", std::to_string(*start - *position))
                                     .Replace("league_name", PvpLeagueStyle::GetLeagueName(
                                                                 visualsId, pvp.GetCurrentLeagueIndex(), *menuSetup))
                                     .ToString());
        }
        if (leagueEmblemLocator) {
            // Removes the emblem of an earlier climb, so that emblems do not pile up in the
            // locator.
            RenderUtil::DestroyChildren(leagueEmblemLocator.Get(), true);
            if (Node* emblem =
                    RenderUtil::InstantiateBlueprint(visuals.emblemBlueprint.Get(), leagueEmblemLocator.Get())) {
                emblem->SetActive(true);
            }
        }
        SetLeaderboarPositionIncreased(true);
        PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, false);
    }
    if (positionHeaderText) {
        // Only an unchanged position gets its own header; a climb, a fall and an unknown start
        // share the plain one.
        positionHeaderText->SetText(
            LocalizationUtil::GetString(start && *start == *position ? kSamePositionTerm : kPositionTerm));
    }
}

// Clears what an earlier round may have left. The position text is not touched here, since each
// completed PvP answer writes it anew.
void PostGamePvpContent::SetupDefaultState() {
    if (messageText) {
        messageText->SetText({});
    }
    if (positionHeaderText) {
        positionHeaderText->SetText({});
    }
    SetLeaderboarPositionIncreased(false);
}

// The two roots are opposites: one shows while the answer is awaited, the other once it is there.
void PostGamePvpContent::SetWaiting(bool waiting) {
    if (waitingRoot) {
        waitingRoot->SetActive(waiting);
    }
    if (delayedRoot) {
        delayedRoot->SetActive(!waiting);
    }
}

void PostGamePvpContent::SetLeaderboarPositionIncreased(bool increased) {
    // Unlike the single references, these are not tested, so the list must not hold an unset
    // entry.
    for (const Ref<Node>& node : leaderboardPositionIncreasedObjects) {
        node->SetActive(increased);
    }
}

}  // namespace grix
