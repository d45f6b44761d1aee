/*
 * Answers the energy bar's questions from two sources, the campaign energy and a cooldown pool.
 * The time is read anew at each call, so results follow the clock without any update step.
 */
#include "features/energy/logic/EnergyProviders.h"

#include "core/time/TimeManager.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/energy/EnergyProgressionData.h"

namespace grix {

int CampaignEnergyProvider::GetCurrent() const {
    return energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc());
}

int CampaignEnergyProvider::GetMax() const {
    return energy.GetMaxEnergy();
}

TimeSpan CampaignEnergyProvider::GetTimeUntilNext() const {
    return energy.TimeUntilNextEnergy(TimeManager::CurrentClientTimeUtc());
}

const GeneralCooldownData* GeneralCooldownDataEnergyProvider::Pool() const {
    // The optional is checked at each call, so a pool dropped or remade by a sync is noticed. The
    // returned pointer is for immediate use and should not be kept. The owned pool is used only
    // without a record.
    if (recordPool != nullptr) {
        return recordPool->has_value() ? &**recordPool : nullptr;
    }
    return owner.get();
}

int GeneralCooldownDataEnergyProvider::GetCurrent() const {
    const GeneralCooldownData* cooldown = Pool();
    return cooldown != nullptr ? cooldown->GetNumActivationsRemaining(TimeManager::CurrentClientTimeUtc()) : 0;
}

int GeneralCooldownDataEnergyProvider::GetMax() const {
    const GeneralCooldownData* cooldown = Pool();
    return cooldown != nullptr ? cooldown->GetMaxActivations() : 0;
}

TimeSpan GeneralCooldownDataEnergyProvider::GetTimeUntilNext() const {
    const GeneralCooldownData* cooldown = Pool();
    if (cooldown == nullptr) {
        // Zero here means that there is no pool to wait for; current and maximum are 0 as well.
        return TimeSpan::Zero();
    }
    return SchedulerAndCooldownManager::GetTimeUntilNextBuffer(cooldown, TimeManager::CurrentClientTimeUtc()).timeLeft;
}

}  // namespace grix
