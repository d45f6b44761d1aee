#pragma once

#include <memory>
#include <optional>

#include "base/TimeSpan.h"
#include "progress/cooldowns/GeneralCooldownData.h"

namespace grix {

struct EnergyProgressionData;

/// A resource that refills over time, as the energy bar shows it: campaign energy or a mode's pool of attempts. Both
/// read the client clock.
class IEnergyProvider {
public:
    virtual ~IEnergyProvider() = default;
    virtual int GetCurrent() const = 0;
    virtual int GetMax() const = 0;
    virtual TimeSpan GetTimeUntilNext() const = 0;
};

/// The player's campaign energy.
class CampaignEnergyProvider : public IEnergyProvider {
public:
    explicit CampaignEnergyProvider(const EnergyProgressionData& energy) : energy(energy) {}

    int GetCurrent() const override;
    int GetMax() const override;
    TimeSpan GetTimeUntilNext() const override;

private:
    const EnergyProgressionData& energy;
};

/// A mode's attempts; a missing pool has none.
class GeneralCooldownDataEnergyProvider : public IEnergyProvider {
public:
    /// A pool that the provider keeps alive.
    explicit GeneralCooldownDataEnergyProvider(std::shared_ptr<const GeneralCooldownData> pool)
        : owner(std::move(pool)) {}
    /// The pool of a mode's record, which outlives the provider; a sync may drop the pool or make it anew.
    explicit GeneralCooldownDataEnergyProvider(const std::optional<GeneralCooldownData>& recordPool)
        : recordPool(&recordPool) {}

    int GetCurrent() const override;
    int GetMax() const override;
    TimeSpan GetTimeUntilNext() const override;

private:
    /// Null without a pool.
    const GeneralCooldownData* Pool() const;

    std::shared_ptr<const GeneralCooldownData> owner;
    const std::optional<GeneralCooldownData>* recordPool = nullptr;
};

}  // namespace grix
