/*
 * Checks the server's crusades one at a time against the local crusade with the same progress id,
 * then the encounter cooldown shared by all crusades. Each step folds its result into a flag with
 * the comparison on the left of &&, so one mismatch does not stop the rest from being compared.
 * Parts that the server leaves out are mostly taken as agreement, while a crusade that is missing
 * locally is a failure.
 */
#include "services/sync/CrusadeStateValidator.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/config/ScheduleDtos.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::CrusadeStateValidator {

namespace {

using PlayerStateValidator::Validate;

/// A pooled cooldown takes its state from the shared pool, so the crusade's own copy is not compared.
bool IsPooled(const GeneralCooldownDto* cooldown) {
    // Without a cooldown or its configuration there is nothing that could name a pool. Otherwise
    // either id is enough: an absent cooldownPoolId with a filled cooldownPoolConfigId still
    // counts as pooled.
    if (cooldown == nullptr || !cooldown->cooldownConfig) {
        return false;
    }
    const std::optional<std::string>& poolId = cooldown->cooldownConfig->cooldownPoolId;
    return (poolId && !poolId->empty()) || !cooldown->cooldownConfig->cooldownPoolConfigId.empty();
}

bool ValidateStartCrusadeCooldown(const std::string& id, const CooldownState& client,
                                  const std::optional<CooldownStateDto>& server) {
    // A server answer without this state says nothing about it, so the local values are accepted
    // whatever they are.
    if (!server) {
        return true;
    }
    bool agree = Validate(id + " cooldown.activations", client.numActivations, server->numActivations);
    agree = Validate(id + " cooldown.numRestarts", client.numRestarts, server->numRestarts) && agree;
    // The server sends the activation time as Unix milliseconds, so it is converted before it can
    // be held against the local date.
    agree = PlayerStateValidator::ValidateDate(id + " cooldown.lastActivatedOn", client.lastActivatedOn,
                                               StringExtension::ToDateTimeUtcFromUnixMs(server->lastActivatedOn), 30) &&
            agree;
    return agree;
}

// Units are matched by unitId and not by position, so a different order in the two lists is no
// discrepancy. If an id occurs twice locally, only its first entry is compared.
bool ValidateEnemies(const std::string& id, const std::vector<CrusadePersistentUnitData>& client,
                     const std::vector<CrusadePersistentUnitData>& server) {
    bool agree = true;
    for (const CrusadePersistentUnitData& enemy : server) {
        const auto local = std::ranges::find(client, enemy.unitId, &CrusadePersistentUnitData::unitId);
        if (local == client.end()) {
            GrixLogger::LogDebug("{} state out of sync for enemies server had {} which was missing on client", id,
                                 enemy.unitId);
            agree = false;
            continue;
        }
        const std::string hint = "Crusade enemy" + enemy.unitId;
        agree = Validate(hint + " hp", local->hp, enemy.hp) && agree;
        agree = Validate(hint + " posX", local->posX, enemy.posX) && agree;
        agree = Validate(hint + " posY", local->posY, enemy.posY) && agree;
    }
    // This pass finds units that exist only locally. With server units A and B and local units B
    // and C, the loop above reports A and compares B, and this one reports C.
    for (const CrusadePersistentUnitData& enemy : client) {
        if (std::ranges::find(server, enemy.unitId, &CrusadePersistentUnitData::unitId) == server.end()) {
            GrixLogger::LogDebug("{} state out of sync for enemies client had {} which was missing on server", id,
                                 enemy.unitId);
            agree = false;
        }
    }
    return agree;
}

}  // namespace

bool Validate(const CrusadesStateDto* server, const CrusadesProgressionData& client) {
    // No crusades from the server ends the check at once with agreement. The shared encounter
    // cooldown below is then not compared either, and local crusades are not looked at.
    if (server == nullptr || !server->crusades || server->crusades->empty()) {
        return true;
    }
    bool agree = true;
    for (const CrusadeStateDto& crusade : *server->crusades) {
        // The lookup may give null; the overload for a single crusade reports that as a missing
        // crusade, so no test is needed here.
        agree = Validate(crusade, client.GetCrusade(crusade.crusadeProgressId, true).get()) && agree;
    }
    const GeneralCooldownData* clientCooldown =
        client.startEncounterCooldown ? &*client.startEncounterCooldown : nullptr;
    agree = PlayerStateValidator::ValidateCooldown(
                "crusades.startEncounterCooldown", clientCooldown,
                server->startEncounterCooldown ? &*server->startEncounterCooldown : nullptr) &&
            agree;
    return agree;
}

bool Validate(const CrusadeStateDto& server, const CrusadeProgressionData* client) {
    // This must come before anything else, because even the id used in the log hints is read from
    // the local crusade.
    if (client == nullptr) {
        GrixLogger::LogError("Missing client crusade state for {}", server.crusadeProgressId);
        return false;
    }
    const std::string& id = client->crusadeProgressId;
    bool agree = Validate(id + " tier", client->tier, server.tierIndex);
    agree = Validate(id + " set", client->set, server.setIndex) && agree;
    agree = Validate(id + " encounter", client->encounter, server.encounterIndex) && agree;
    agree = Validate(id + " spinCounter", client->spinCounter, server.spinCounter) && agree;
    agree = Validate(id + " rewardSeed", client->rewardSeed, server.rewardSeed) && agree;
    agree = Validate(id + " playerHp", client->playerHp, server.playerHp) && agree;
    // Some values have different names on the two sides: the local creatureBoxSideQuest is held
    // against sideQuest, and setCompleted below against eligibleForSetReward. A new field has to
    // be paired by meaning, not by name.
    agree = Validate(id + " sideQuest", client->creatureBoxSideQuest, server.sideQuest) && agree;
    agree = Validate(id + " setCompleted", client->setCompleted, server.eligibleForSetReward) && agree;
    agree = Validate(id + " tierCompleted", client->tierCompleted, server.tierCompleted) && agree;
    agree = PlayerStateValidator::ValidateList(id + " sacrificedUnits", &client->sacrificedUnits,
                                               &server.sacrificedUnits, true) &&
            agree;
    agree = PlayerStateValidator::ValidateList(id + " lineup", &client->lineup, &server.lineup, true) && agree;
    agree = PlayerStateValidator::ValidateArrayList(id + " lineupPlayerHpContribution",
                                                    client->lineupPlayerHpContribution.get(),
                                                    &server.lineupPlayerHpContribution) &&
            agree;
    // The sacrificer is compared only when the server sends one; otherwise local values for it are
    // left unchecked.
    if (server.sacrificerState) {
        agree = Validate(id + " sacrificer.attackDelay", client->sacrificer.attackDelay,
                         server.sacrificerState->attackDelay) &&
                agree;
        agree = Validate(id + " sacrificer.hp", client->sacrificer.hp, server.sacrificerState->hp) && agree;
        agree = Validate(id + " sacrificer.posX", client->sacrificer.posX, server.sacrificerState->posX) && agree;
    }
    const GeneralCooldownDto* serverCooldown =
        server.startEncounterCooldown ? &*server.startEncounterCooldown : nullptr;
    // The pool test looks at the encounter cooldown alone but decides for both cooldowns: when
    // that one is pooled, the start cooldown of the crusade is skipped as well.
    if (!IsPooled(serverCooldown)) {
        const GeneralCooldownData* clientCooldown =
            client->startEncounterCooldown ? &*client->startEncounterCooldown : nullptr;
        agree =
            PlayerStateValidator::ValidateCooldown(id + ".startEncounterCooldown", clientCooldown, serverCooldown) &&
            agree;
        agree =
            ValidateStartCrusadeCooldown(id, client->startCrusadeCooldownState, server.startCrusadeCooldown) && agree;
    }
    agree = ValidateEnemies(id, client->enemies, server.enemies) && agree;
    // Enemies missing on one side are logged only at debug level, so this line makes sure that a
    // failed crusade also shows up among the errors.
    if (!agree) {
        GrixLogger::LogError("Failed to validate crusade state");
    }
    return agree;
}

}  // namespace grix::CrusadeStateValidator
