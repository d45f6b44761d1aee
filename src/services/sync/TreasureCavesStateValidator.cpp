/*
 * Compares each cave of the server's message with the client's cave of the same progress id, then
 * the one start cooldown that belongs to the caves as a whole. ValidateCave handles the fields of
 * a single cave, and PlayerStateValidator does the actual comparing. Differences are collected in
 * one bool without stopping, and a closing error is logged when there was at least one.
 */
#include "services/sync/TreasureCavesStateValidator.h"

#include "core/logging/GrixLogger.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::TreasureCavesStateValidator {

namespace {

using PlayerStateValidator::Validate;

// Turns an optional into the pointer form that ValidateCooldown takes, with null for no cooldown.
// The pointer refers into the argument, so it must not outlive the message that holds the
// optional.
const GeneralCooldownDto* CooldownOf(const std::optional<GeneralCooldownDto>& cooldown) {
    return cooldown ? &*cooldown : nullptr;
}

bool ValidateCave(const TreasureCaveStateDto& server, const TreasureCaveProgressionData& client) {
    bool agree = Validate("TreasureCaves progressId", client.treasureCaveProgressId, server.treasureCaveProgressId);
    // Each comparison comes before "&& agree", so short-circuiting cannot skip it after an earlier
    // mismatch.
    agree = Validate("TreasureCaves tier", client.tierIndex, server.tierIndex) && agree;
    agree = Validate("TreasureCaves set", client.setIndex, server.setIndex) && agree;
    agree = Validate("TreasureCaves encounterIndex", client.encounterIndex, server.encounterIndex) && agree;
    agree = Validate("TreasureCaves highestScoreOnCurrentSet", client.highestScoreOnCurrentSet,
                     server.highestScoreOnCurrentSet) &&
            agree;
    agree = Validate("TreasureCaves highestTierClaimed", client.highestTierClaimed, server.highestTierClaimed) && agree;
    agree = Validate("TreasureCaves highestSetClaimed", client.highestSetClaimed, server.highestSetClaimed) && agree;
    agree = PlayerStateValidator::ValidateCooldown(
                server.treasureCaveProgressId + " treasureCave.startEncounterCooldown",
                client.startEncounterCooldown.get(), CooldownOf(server.startEncounterCooldown)) &&
            agree;
    return agree;
}

}  // namespace

bool Validate(const TreasureCavesStateDto* server, const TreasureCavesProgressionData& client) {
    // Without any caves in the message the result is true at once, and the shared cooldown below
    // is not compared either.
    if (server == nullptr || server->treasureCaves.empty()) {
        return true;
    }
    bool agree = true;
    for (const TreasureCaveStateDto& cave : server->treasureCaves) {
        const std::shared_ptr<TreasureCaveProgressionData> local = client.GetTreasureCave(cave.treasureCaveProgressId);
        // A cave unknown to the client counts as a difference, and the continue keeps the null
        // pointer away from ValidateCave.
        if (local == nullptr) {
            GrixLogger::LogError("Missing TreasureCaves progress: {}", cave.treasureCaveProgressId);
            agree = false;
            continue;
        }
        agree = ValidateCave(cave, *local) && agree;
    }
    // The cave's own cooldown was compared in ValidateCave; this one is held beside the list of
    // caves, so it is compared once, after the loop.
    const GeneralCooldownData* clientCooldown =
        client.startEncounterCooldown ? &*client.startEncounterCooldown : nullptr;
    agree = PlayerStateValidator::ValidateCooldown("treasureCaves.startEncounterCooldown", clientCooldown,
                                                   CooldownOf(server->startEncounterCooldown)) &&
            agree;
    if (!agree) {
        GrixLogger::LogError("Failed to validate treasure caves state");
    }
    return agree;
}

}  // namespace grix::TreasureCavesStateValidator
