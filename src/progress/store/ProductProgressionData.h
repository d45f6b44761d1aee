#pragma once

#include <optional>
#include <string>

#include "progress/cooldowns/CooldownState.h"

namespace grix {

struct Product;

/// What the player has done with one product. Held by the store record, or by the product's live event.
struct ProductProgressionData {
    bool purchasedOnce = false;
    /// Absent rather than all defaults, to keep the save small.
    std::optional<CooldownState> purchaseCooldown;
    /// The server time at which a trigger unlocked it.
    std::optional<DateTime> unlockedOn;
    std::string triggerPointId;

    /// Reservations included.
    int GetNumActivations() const;
    void SetNumActivations(int numActivations);
    void SetPurchaseCooldown(int numActivations, int numRestarts, std::optional<DateTime> lastActivatedOnClientTime);
    void ActivateCooldown(DateTime lastActivatedOn);
    /// Restocks the product if its scheduler has begun a new slot, and says whether it did.
    bool ResetCooldownIfInNewSchedulerSlot(const Product& product, DateTime serverNow);

    void ReserveActivations(int amount);
    bool HasReservedActivations() const;
    void RemoveReservedActivations(int num);

    bool IsUnlocked() const { return unlockedOn.has_value(); }
    void SetUnlockData(const std::string& newTriggerPointId, DateTime serverNow);
    void SetUnlockedOn(std::optional<DateTime> serverNow) { unlockedOn = serverNow; }

    void Describe(Archive& archive);

private:
    CooldownState& AddCooldownState();
    void DropDefaultCooldownState();
};

}  // namespace grix
