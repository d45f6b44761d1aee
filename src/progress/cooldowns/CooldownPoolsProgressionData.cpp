/*
 * Keeps groups of cooldowns that share one rule, and makes pools and their entries on first use.
 * GetPoolOf decides whether a config names a pool; GetCooldownConfig, GetCooldownState and
 * GetResetScheduler then answer from that pool or hand back what they were given, so callers can
 * treat pooled and single cooldowns alike.
 */
#include "progress/cooldowns/CooldownPoolsProgressionData.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"

namespace grix {

GeneralCooldownData& CooldownPoolProgressionData::GetOrCreateGeneralCooldownData(std::string_view cooldownId) {
    if (GeneralCooldownData* found = cooldowns.Find(cooldownId)) {
        return *found;
    }
    // The entry gets its own copy of the rule, so a later change to the pool's cooldownConfig does
    // not reach entries already made.
    GeneralCooldownData created;
    created.config = cooldownConfig;
    created.state.emplace();
    created.resetScheduler = cooldownResetScheduler;
    return cooldowns.insert_or_assign(cooldownId, std::move(created));
}

int CooldownPoolProgressionData::GetNumActivations(std::string_view cooldownId, DateTime serverNow) const {
    // An id without an entry gives a null here, which the manager answers for. Asking therefore
    // adds nothing to the map.
    return SchedulerAndCooldownManager::GetNumCurrentActivations(cooldowns.Find(cooldownId), serverNow);
}

bool CooldownPoolProgressionData::CanActivate(std::string_view cooldownId, DateTime serverNow) const {
    return SchedulerAndCooldownManager::CanActivate(cooldowns.Find(cooldownId), serverNow);
}

TimeUntilTimerReady CooldownPoolProgressionData::GetTimeUntilCooldownEnds(std::string_view cooldownId,
                                                                          DateTime serverNow) const {
    return SchedulerAndCooldownManager::TimeUntilCooldownEnds(cooldowns.Find(cooldownId), serverNow);
}

std::vector<std::string> CooldownPoolProgressionData::GetIdsOnCooldown(DateTime serverNow) const {
    std::vector<std::string> ids;
    // Only ids with an entry are looked at, so one that was never used is not listed.
    for (const auto& [cooldownId, cooldown] : cooldowns) {
        if (!SchedulerAndCooldownManager::CanActivate(cooldown, serverNow)) {
            ids.push_back(cooldownId);
        }
    }
    return ids;
}

void CooldownPoolProgressionData::ActivateCooldown(std::string_view cooldownId, DateTime clientNow) {
    // The entry is made before the check, so that a first activation has a state to be counted in.
    GeneralCooldownData& cooldown = GetOrCreateGeneralCooldownData(cooldownId);
    // The availability is asked at the client time as it stands, as the server does.
    if (!cooldown.CanActivate(clientNow)) {
        GrixLogger::LogError("Can't activate cooldown");
        return;
    }
    cooldown.ActivateCooldown(clientNow);
}

void CooldownPoolProgressionData::Describe(Archive& archive) {
    // The rule is saved with the pool, so a loaded pool does not need the content to work.
    GRIX_FIELDS(archive, cooldownPoolId, cooldowns, cooldownConfig, cooldownResetScheduler);
}

CooldownPoolProgressionData* CooldownPoolsProgressionData::GetOrCreatePool(const std::string& cooldownPoolId,
                                                                           const std::string& cooldownPoolConfigId) {
    // A known pool is returned without a look at the content. It keeps the rule it was made or
    // loaded with, and cooldownPoolConfigId matters only for a new one.
    if (CooldownPoolProgressionData* pool = GetPool(cooldownPoolId)) {
        return pool;
    }
    // The order of the tests matters: Content() is read only once HasContent has agreed, and its
    // pools only if they are set.
    const CooldownPoolConfig* poolConfig = HasContent() && Content().cooldownPools
                                               ? Content().cooldownPools->cooldownPools.Find(cooldownPoolConfigId)
                                               : nullptr;
    if (poolConfig == nullptr) {
        GrixLogger::LogError("No CooldownPoolConfig found for: {}", cooldownPoolId);
        return nullptr;
    }
    return &Add(cooldownPoolId, *poolConfig);
}

// Replaces a pool of the same id along with all its cooldowns. GetOrCreatePool gets here only
// after its lookup has failed.
CooldownPoolProgressionData& CooldownPoolsProgressionData::Add(const std::string& cooldownPoolId,
                                                               const CooldownPoolConfig& cooldownPoolConfig) {
    CooldownPoolProgressionData pool;
    pool.cooldownPoolId = cooldownPoolId;
    pool.cooldownConfig = cooldownPoolConfig.cooldownConfig;
    pool.cooldownResetScheduler = cooldownPoolConfig.resetScheduler;
    return cooldowns.insert_or_assign(cooldownPoolId, std::move(pool));
}

CooldownPoolProgressionData* CooldownPoolsProgressionData::GetPoolOf(const CooldownConfig* config) {
    // Both ids are needed, one to find the pool and the other to find its rule in the content. A
    // config that lacks either stands for a cooldown of its own.
    if (config == nullptr || config->cooldownPoolId.empty() || config->cooldownPoolConfigId.empty()) {
        return nullptr;
    }
    return GetOrCreatePool(config->cooldownPoolId, config->cooldownPoolConfigId);
}

const CooldownConfig* CooldownPoolsProgressionData::GetCooldownConfig(Maybe<const CooldownConfig> config) {
    CooldownPoolProgressionData* pool = GetPoolOf(config);
    // Also falls back to the given config when the pool could not be made. A pool's rule is
    // returned by address, so it is valid only while that pool stays in place.
    return pool != nullptr ? &pool->cooldownConfig : config;
}

CooldownState* CooldownPoolsProgressionData::GetCooldownState(std::string_view cooldownId,
                                                              Maybe<const CooldownConfig> config,
                                                              Maybe<CooldownState> cooldownState) {
    CooldownPoolProgressionData* pool = GetPoolOf(config);
    if (pool == nullptr) {
        return cooldownState;
    }
    GeneralCooldownData& entry = pool->GetOrCreateGeneralCooldownData(cooldownId);
    // An entry already in the map may lack a state, and the dereference below needs one.
    if (!entry.state) {
        entry.state.emplace();
    }
    return &*entry.state;
}

std::shared_ptr<const SchedulerConfig> CooldownPoolsProgressionData::GetResetScheduler(
    Maybe<const CooldownConfig> config, std::shared_ptr<const SchedulerConfig> resetScheduler) {
    CooldownPoolProgressionData* pool = GetPoolOf(config);
    // The pool's scheduler wins even when it is null; the given one is then not used.
    return pool != nullptr ? pool->cooldownResetScheduler : std::move(resetScheduler);
}

void CooldownPoolsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cooldowns);
}

}  // namespace grix
