/*
 * Checks each crusade action against the record found by its id and hands it on to the
 * synchronizer only when the record allows it. Spins, creature boxes and line-ups change the
 * record here, before the synchronizer is called. Starting a crusade and claiming a set are only
 * checked here; the synchronizer changes the record when the answer arrives. Construction also
 * settles a crusade round still stored in the progress data, before any other action can run.
 */
#include "features/crusade/logic/CrusadeProgression.h"

#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/crusade/logic/CrusadeSynchronizer.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

// The flush runs in the body because it needs the members set above. When a round is pending it
// also goes through userProgression.encounterProgression, so that must exist before this object is
// built.
CrusadeProgression::CrusadeProgression(UserProgression& userProgression, const GameConfig& gameConfig,
                                       const Settings& settings)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      gameConfig(gameConfig),
      settings(settings),
      crusadeSynchronizer(std::make_unique<CrusadeSynchronizer>(userProgression.gameEventService,
                                                                userProgression.userProgressionData, gameConfig)) {
    static_cast<void>(this->settings);
    FlushOldCrusadeState();
}

// May return null, which the methods here treat as an unknown crusade, so a new caller has to
// check the result too.
std::shared_ptr<CrusadeProgressionData> CrusadeProgression::GetCrusade(const std::string& crusadeProgressId) const {
    return userProgressionData.crusades.GetCrusade(crusadeProgressId, true);
}

void CrusadeProgression::FlushOldCrusadeState() {
    // A reference into the stored game round, not a copy, so everything that reads it has to come
    // before the Reset at the end.
    CrusadeBattleProgressionData& round = userProgressionData.gameRound.crusade;
    // No round id means no crusade battle is pending, which makes a repeated call harmless after
    // the round has been cleared.
    if (round.gameRoundId.empty()) {
        return;
    }
    userProgression.encounterProgression->FailEncounterSilentlyForCrusade(round.gameRoundId, round.events);
    // If the crusade is no longer found, the encounter is still failed and the round still
    // cleared; only the recorded data goes unapplied.
    if (const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(round.crusadeProgressId)) {
        crusade->ConsumeCrusadeGameRoundData(round);
    }
    // The battle that the closing of the game cut short counts as lost, which the map tells the player.
    if (const LocationConfig* location = gameConfig.standardLocations.crusade) {
        userProgressionData.gameRound.cutShortLocationId = location->id;
    }
    userProgressionData.gameRound.Reset();
}

void CrusadeProgression::StartNewCrusade(const std::string& crusadeProgressId,
                                         EventCallback<StartCrusadeResponseDto> callback, bool cheatStart) {
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId);
    if (crusade == nullptr) {
        StartNewCrusadeError(callback, "No crusade progress");
        return;
    }
    // This check comes before cheatStart is considered, so a cheat start skips the waiting rule
    // but never the lock.
    if (!crusade->IsCrusadeUnlocked()) {
        StartNewCrusadeError(callback, "Crusade locked");
        return;
    }
    const bool allowed = crusade->CanStartNewCrusade();
    if (!allowed && !cheatStart) {
        StartNewCrusadeError(callback, "Can't start crusade yet");
        return;
    }
    // The cheat flag sent is whether the rule was really bypassed, not what the caller asked for.
    // With cheatStart on, a crusade that may start anyway is sent as a normal start, and one that
    // may not is sent as a cheat.
    crusadeSynchronizer->StartNewCrusade(crusadeProgressId, !allowed, std::move(callback));
}

// Answers the callback at once, before StartNewCrusade returns, with no response and the same
// message that was logged. An empty callback is allowed.
void CrusadeProgression::StartNewCrusadeError(const EventCallback<StartCrusadeResponseDto>& callback,
                                              const std::string& errorMessage) {
    GrixLogger::LogError(errorMessage);
    if (callback) {
        callback(std::nullopt, Error("NOT_ALLOWED", errorMessage));
    }
}

// An unknown crusade and an unfinished set get the same error, delivered at once with a null
// reward. Otherwise the callback is handed on and runs when the synchronizer has its answer.
void CrusadeProgression::ClaimSetReward(const std::string& crusadeProgressId,
                                        ICrusadeSynchronizer::OnRewardClaimed onRewardClaimed) {
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId);
    if (crusade == nullptr || !crusade->setCompleted) {
        if (onRewardClaimed) {
            onRewardClaimed(Error("NOT_ALLOWED", "Set is not completed"), nullptr);
        }
        return;
    }
    crusadeSynchronizer->ClaimSetReward(crusadeProgressId, std::move(onRewardClaimed));
}

bool CrusadeProgression::ClaimSpin(const std::string& crusadeProgressId, CrusadeSpinReward& reward, bool cheat) {
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId);
    // The record draws the spin and fills the reward, so the caller has the outcome without
    // waiting for the server. A refusal by the record sends nothing.
    if (crusade == nullptr || !crusade->ClaimSpin(reward, cheat)) {
        return false;
    }
    crusadeSynchronizer->ClaimCrusadeSpin(crusadeProgressId, cheat);
    return true;
}

bool CrusadeProgression::ClaimCreatureBoxes(const std::string& crusadeProgressId,
                                            const std::vector<std::string>& revivedUnits) {
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId);
    // The record judges the claim first; the same list of revived units then goes to the server,
    // so both sides work from identical input.
    if (crusade == nullptr || !crusade->ClaimCreatureBoxes(&revivedUnits, true)) {
        return false;
    }
    crusadeSynchronizer->ClaimCreatureBoxes(crusadeProgressId, revivedUnits);
    return true;
}

void CrusadeProgression::UpdateLineup(const std::string& crusadeProgressId, const std::vector<std::string>& units) {
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId);
    if (crusade == nullptr) {
        return;
    }
    // This has to be a copy, since ReplaceUnits may alter the line-up in place and a reference
    // would then always compare equal. The comparison goes element by element, so the same units
    // in another order count as a change.
    const std::vector<std::string> before = crusade->lineup;
    crusade->ReplaceUnits(gameConfig.GetUnits(units, true), true);
    if (crusade->lineup != before) {
        crusadeSynchronizer->UpdateLineup(crusadeProgressId, units);
    }
}

void CrusadeProgression::Cheat_Reset(const std::string& crusadeProgressId) {
    if (const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId)) {
        crusade->Cheat_Reset();
        crusadeSynchronizer->Cheat_ResetCrusade(crusadeProgressId);
    }
}

void CrusadeProgression::Cheat_SetState(const std::string& crusadeProgressId, int tier, int set, int encounter,
                                        bool sideQuest) {
    if (const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId)) {
        crusade->Cheat_SetState(tier, set, encounter, sideQuest);
        crusadeSynchronizer->Cheat_SetCrusadeData(crusadeProgressId, tier, set, encounter, sideQuest);
    }
}

void CrusadeProgression::Cheat_AddSideQuest(const std::string& crusadeProgressId) {
    if (const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId)) {
        // Passes the present tier, set and encounter back in, so that only the side quest flag is
        // forced on.
        Cheat_SetState(crusadeProgressId, crusade->tier, crusade->set, crusade->encounter, true);
    }
}

void CrusadeProgression::Cheat_ResetCooldowns(const std::string& crusadeProgressId) {
    userProgressionData.crusades.Cheat_ResetCooldowns(crusadeProgressId);
    crusadeSynchronizer->Cheat_ResetCooldowns(crusadeProgressId);
}

void CrusadeProgression::Cheat_ResetEnergy() {
    Cheat_ResetCooldowns("");
}

void CrusadeProgression::Cheat_ResetProgressLaneCooldown(const std::string& crusadeProgressId) {
    Cheat_ResetCooldowns(crusadeProgressId);
}

// Changes only the local data and calls no synchronizer. It starts the cooldown on the crusades as
// a whole, while Cheat_UseAttempt starts that of a single crusade.
void CrusadeProgression::Cheat_UseEnergy(DateTime clientNow) {
    userProgressionData.crusades.ActivateCooldown(clientNow);
}

void CrusadeProgression::Cheat_UseAttempt(DateTime clientNow, const std::string& crusadeProgressId) {
    if (const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusade(crusadeProgressId)) {
        crusade->ActivateCooldown(clientNow);
    }
}

}  // namespace grix
