/*
 * Answers two separate questions about a server cooldown pool: whether the content knows its
 * configuration, and whether the local pool agrees with it. The first overload stops at the first
 * problem, while the second goes through all the cooldowns in both directions and gathers the
 * result. Neither overload changes the progression data itself.
 */
#include "services/sync/CooldownPoolValidator.h"

#include "content/GameConfig.h"
#include "content/schedules/CooldownConfig.h"
#include "core/logging/GrixLogger.h"
#include "messages/common/CooldownStateDto.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "services/sync/PlayerStateValidator.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix::CooldownPoolValidator {

bool Validate(const CooldownPoolDto* server, const GameConfig& gameConfig) {
    if (server == nullptr) {
        GrixLogger::LogError("CooldownPoolDto is null");
        return false;
    }
    // An empty configuration id is reported apart from an unknown one, so the log tells a pool
    // without a configuration from one whose configuration is not in this content.
    if (server->cooldownPoolConfigId.empty()) {
        GrixLogger::LogError("CooldownPoolDto.cooldownConfigId is null");
        return false;
    }
    // The content may have no pool table at all, so the pointer is tested before the lookup; both
    // cases end in the same message.
    if (gameConfig.cooldownPools == nullptr ||
        !gameConfig.cooldownPools->cooldownPools.contains(server->cooldownPoolConfigId)) {
        GrixLogger::LogError("Cannot find CooldownPoolConfig for id: {}", server->cooldownPoolConfigId);
        return false;
    }
    return true;
}

bool Validate(CooldownPoolsProgressionData& client, const CooldownPoolDto* server) {
    if (server == nullptr) {
        GrixLogger::LogError("CooldownPoolDto is null");
        return false;
    }
    // The pool is looked up by cooldownPoolId, the id of the pool itself, whereas the other
    // overload checks cooldownPoolConfigId.
    CooldownPoolProgressionData* pool = client.GetPool(server->cooldownPoolId);
    if (pool == nullptr) {
        GrixLogger::LogError("Failed to get cooldown pool data for {}", server->cooldownPoolId);
        return false;
    }
    bool agree = true;
    for (const auto& [cooldownId, state] : server->cooldowns) {
        const GeneralCooldownData* local = pool->GetGeneralCooldownData(cooldownId);
        if (local == nullptr) {
            GrixLogger::LogDebug(
                "CooldownPool out of sync, server had {} which was missing on client for cooldown "
                "pool {}",
                cooldownId, server->cooldownPoolId);
            agree = false;
            continue;
        }
        // The translated state lives until the end of this loop step, so the pointer to it is good
        // only for the call below. A state that does not translate is passed on as null.
        const std::optional<CooldownState> translated = ResponseDtoTranslator::ToCooldownState(state);
        agree = PlayerStateValidator::ValidateCooldownState("CooldownPool " + server->cooldownPoolId, local,
                                                            translated ? &*translated : nullptr) &&
                agree;
    }
    // The loop above sees only ids that the server sent, so this one looks for local extras.
    // States need no second comparison: shared ids were handled there.
    for (const auto& [cooldownId, cooldown] : pool->cooldowns) {
        if (!server->cooldowns.contains(cooldownId)) {
            GrixLogger::LogDebug(
                "CooldownPool out of sync, client had {} which was missing on server for cooldown "
                "pool {}",
                cooldownId, server->cooldownPoolId);
            agree = false;
        }
    }
    return agree;
}

}  // namespace grix::CooldownPoolValidator
