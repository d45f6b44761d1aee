#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "progress/ProgressRecord.h"
#include "progress/cooldowns/GeneralCooldownData.h"

namespace grix {

/// Many cooldowns under one rule, such as one for each creature that rests after an event's battle.
struct CooldownPoolProgressionData {
    std::string cooldownPoolId;
    /// By cooldown id. Each carries the pool's rule.
    OrderedMap<std::string, GeneralCooldownData> cooldowns;
    CooldownConfig cooldownConfig;
    std::shared_ptr<const SchedulerConfig> cooldownResetScheduler;

    GeneralCooldownData* GetGeneralCooldownData(std::string_view cooldownId) { return cooldowns.Find(cooldownId); }
    GeneralCooldownData& GetOrCreateGeneralCooldownData(std::string_view cooldownId);

    int GetNumActivations(std::string_view cooldownId, DateTime serverNow) const;
    bool CanActivate(std::string_view cooldownId, DateTime serverNow) const;
    TimeUntilTimerReady GetTimeUntilCooldownEnds(std::string_view cooldownId, DateTime serverNow) const;
    std::vector<std::string> GetIdsOnCooldown(DateTime serverNow) const;

    /// One that is not ready is logged and stays as it is.
    void ActivateCooldown(std::string_view cooldownId, DateTime clientNow);
    void Clear() { cooldowns.clear(); }

    void Describe(Archive& archive);
};

/// The player's cooldown pools. Part of UserProgressionData.
struct CooldownPoolsProgressionData : ProgressRecord {
    /// By pool id. A full player state replaces the pools, so look one up each time.
    OrderedMap<std::string, CooldownPoolProgressionData> cooldowns;

    void Reset() { cooldowns.clear(); }

    CooldownPoolProgressionData* GetPool(std::string_view cooldownPoolId) { return cooldowns.Find(cooldownPoolId); }
    /// Null, with an error logged, when the pool is new and the content lacks its config.
    CooldownPoolProgressionData* GetOrCreatePool(const std::string& cooldownPoolId,
                                                 const std::string& cooldownPoolConfigId);
    CooldownPoolProgressionData& Add(const std::string& cooldownPoolId, const CooldownPoolConfig& cooldownPoolConfig);

    // A config that names a pool follows the pool's rule and keeps its state there. Any other gets back what was given.
    const CooldownConfig* GetCooldownConfig(Maybe<const CooldownConfig> config);
    CooldownState* GetCooldownState(std::string_view cooldownId, Maybe<const CooldownConfig> config,
                                    Maybe<CooldownState> cooldownState);
    std::shared_ptr<const SchedulerConfig> GetResetScheduler(Maybe<const CooldownConfig> config,
                                                             std::shared_ptr<const SchedulerConfig> resetScheduler);

    void Describe(Archive& archive);

private:
    CooldownPoolProgressionData* GetPoolOf(const CooldownConfig* config);
};

}  // namespace grix
