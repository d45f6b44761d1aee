#pragma once

#include <memory>

#include "base/TimeSpan.h"

namespace grix {

struct EnergyProgressionData;
struct GeneralCooldownData;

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
        : owner(std::move(pool)), cooldown(owner.get()) {}
    /// A pool of a player record, which outlives the provider.
    explicit GeneralCooldownDataEnergyProvider(const GeneralCooldownData* recordPool) : cooldown(recordPool) {}

    int GetCurrent() const override;
    int GetMax() const override;
    TimeSpan GetTimeUntilNext() const override;

private:
    std::shared_ptr<const GeneralCooldownData> owner;
    const GeneralCooldownData* cooldown = nullptr;
};

}  // namespace grix
