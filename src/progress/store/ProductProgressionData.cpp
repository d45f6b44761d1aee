/*
 * Keeps the purchase count, cooldown and unlock time of one product. Methods that write to the
 * cooldown create its state on demand through AddCooldownState, and those that may set it back to
 * defaults then call DropDefaultCooldownState. Readers treat a missing state as no purchases at
 * all.
 */
#include "progress/store/ProductProgressionData.h"

#include "base/Archive.h"
#include "content/store/Product.h"

namespace grix {

void ProductProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, purchasedOnce, purchaseCooldown, unlockedOn, triggerPointId);
}

// The reference points into the optional, so it must not be used after DropDefaultCooldownState.
CooldownState& ProductProgressionData::AddCooldownState() {
    return purchaseCooldown ? *purchaseCooldown : purchaseCooldown.emplace();
}

void ProductProgressionData::DropDefaultCooldownState() {
    if (purchaseCooldown && purchaseCooldown->IsDefault()) {
        purchaseCooldown.reset();
    }
}

int ProductProgressionData::GetNumActivations() const {
    return purchaseCooldown ? purchaseCooldown->GetNumActivationsAndReserved() : 0;
}

// Leaves reservations alone: with two reserved, setting 3 makes GetNumActivations return 5.
void ProductProgressionData::SetNumActivations(int numActivations) {
    AddCooldownState().numActivations = numActivations;
    DropDefaultCooldownState();
}

void ProductProgressionData::SetPurchaseCooldown(int numActivations, int numRestarts,
                                                 std::optional<DateTime> lastActivatedOnClientTime) {
    AddCooldownState().Set(numActivations, numRestarts, lastActivatedOnClientTime);
    DropDefaultCooldownState();
}

// Does not touch purchasedOnce.
void ProductProgressionData::ActivateCooldown(DateTime lastActivatedOn) {
    AddCooldownState().Activate(lastActivatedOn);
}

// Without a scheduler or a cooldown state there is nothing to restock, so the answer is false.
// After a reset the cooldown state may be gone altogether.
bool ProductProgressionData::ResetCooldownIfInNewSchedulerSlot(const Product& product, DateTime serverNow) {
    if (product.scheduler == nullptr || !purchaseCooldown) {
        return false;
    }
    if (!purchaseCooldown->ResetIfInNewSchedulerSlot(product.scheduler, serverNow)) {
        return false;
    }
    DropDefaultCooldownState();
    return true;
}

void ProductProgressionData::ReserveActivations(int amount) {
    AddCooldownState().ReserveActivations(amount);
}

bool ProductProgressionData::HasReservedActivations() const {
    return purchaseCooldown && purchaseCooldown->numReservedActivations > 0;
}

void ProductProgressionData::RemoveReservedActivations(int num) {
    if (purchaseCooldown) {
        purchaseCooldown->RemoveReservedActivations(num);
    }
}

// The trigger's id and the time are set together, whereas SetUnlockedOn changes the time alone.
void ProductProgressionData::SetUnlockData(const std::string& newTriggerPointId, DateTime serverNow) {
    triggerPointId = newTriggerPointId;
    unlockedOn = serverNow;
}

}  // namespace grix
