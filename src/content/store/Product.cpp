/*
 * Answers for one product what it costs, what it gives and whether it can be bought. Lookups turn
 * the hero level into a reward tier and ask the content for that tier, so price, reward and tags
 * agree. InitModel has to run first, since it fills the locks that GetState reads and the buffs
 * that RequiresOnline reads. Server time and purchase counts come from the caller.
 */
#include "content/store/Product.h"

#include "content/GameConfig.h"
#include "core/logging/ZTLogger.h"

namespace grix {

void Product::InitModel(const GameConfig& gameConfig) {
    availabilityLock = gameConfig.ParseUnlockCriteria(availabilityLockDto.get(), productId, true);
    autoConsumeLock = gameConfig.ParseUnlockCriteria(autoConsumeLockDto.get(), productId, true);

    for (ProductContentTier& tier : content.contentTiers) {
        // Clearing first keeps a second call from doubling the buffs.
        tier.buffs.clear();
        for (const std::string& buffId : tier.buffIds) {
            if (const BuffConfig* buff = gameConfig.GetBuff(buffId)) {
                tier.buffs.push_back(buff);
            } else {
                // An unknown buff is dropped, so buffs can be shorter than buffIds and their
                // indexes need not match.
                ZTLogger::LogError("Failed to find buff: {}", buffId);
            }
        }
    }
}

int Product::GetRewardTier(int heroLevel) const {
    return content.rewardTiers != nullptr ? content.rewardTiers->GetHeroRewardTier(heroLevel) : 0;
}

const ProductContentTier* Product::GetContentTier(int heroLevel) const {
    return content.GetContentTier(GetRewardTier(heroLevel));
}

std::shared_ptr<const Reward> Product::GetReward(int heroLevel) const {
    return content.GetReward(GetRewardTier(heroLevel));
}

const Subscription* Product::GetSubscription(int heroLevel) const {
    return content.GetSubscription(GetRewardTier(heroLevel));
}

bool Product::IsSubscription(int heroLevel) const {
    return GetSubscription(heroLevel) != nullptr;
}

const ProductCost* Product::GetProductCost(int heroLevel) const {
    return GetProductCostForSmallestAmount(heroLevel);
}

const ProductCost* Product::GetProductCostForSmallestAmount(int heroLevel) const {
    return content.GetCostForSmallestAmount(GetRewardTier(heroLevel));
}

bool Product::HasTag(std::string_view tag, int heroLevel) const {
    const ProductContentTier* tier = GetContentTier(heroLevel);
    return tier != nullptr && tier->HasTag(tag);
}

Cost Product::GetCost(int heroLevel, int numActivations, int amount) const {
    const ProductCost* cost = content.GetCost(GetRewardTier(heroLevel), amount);
    return cost != nullptr ? cost->GetCost(numActivations, amount) : Cost();
}

Cost Product::GetCostForSmallestAmount(int heroLevel, int numActivations) const {
    const ProductCost* cost = GetProductCostForSmallestAmount(heroLevel);
    // Asks for the cost's own bundle size, which is an amount it can sell.
    return cost != nullptr ? cost->GetCost(numActivations, cost->amountMultiplier) : Cost();
}

ProductState Product::GetState(bool unlocked, int numActivations, DateTime serverNow) const {
    // The end itself still counts as available; only a later time expires.
    const bool expired = availabilityLock && availabilityLock->endTime && *availabilityLock->endTime < serverNow;
    // A maximum below 1 means no limit. With a maximum of 3, the third purchase sells it out.
    const bool soldOut = purchaseCooldown.maxActivations >= 1 && numActivations >= purchaseCooldown.maxActivations;

    // Expiry is tested before the unlock, so a product past its end is never reported as
    // NotActivated.
    if (expired) {
        return soldOut ? ProductState::ExpiredPurchased : ProductState::Expired;
    }
    if (!unlocked) {
        return ProductState::NotActivated;
    }
    return soldOut ? ProductState::ActivePurchased : ProductState::Active;
}

bool Product::RequiresOnline(int heroLevel) const {
    // The product holds its event weakly, so an event that has been destroyed no longer counts.
    const bool dependsOnServerTime =
        scheduler != nullptr || HasPurchaseCooldown() || activeTimeSlot || !liveEvent.expired();
    return dependsOnServerTime || content.RequiresOnline(GetRewardTier(heroLevel));
}

bool Product::WillRestock(DateTime serverTime) const {
    if (scheduler == nullptr) {
        return false;
    }
    // A restock needs the product to outlast the scheduler's current slot; if both end at the same
    // moment, none follows.
    return !activeTimeSlot || activeTimeSlot->end > scheduler->GetTimeSlot(serverTime).end;
}

bool Product::HasAvailableDuration() const {
    return availableDuration && *availableDuration != TimeSpan::Zero();
}

bool Product::IsActiveAtTime(DateTime serverNow) const {
    return !activeTimeSlot || activeTimeSlot->InSlot(serverNow);
}

bool Product::NeedsToBeUnlocked() const {
    return HasAvailableDuration() || (activeTimeSlot && content.ShouldAutoShowPopup());
}

bool Product::NeedsToUnlockProductAtTime(DateTime serverNow) const {
    // Unlike in NeedsToBeUnlocked, a product without a time slot passes on its popup alone, as it
    // is active at any time.
    return IsActiveAtTime(serverNow) && (HasAvailableDuration() || content.ShouldAutoShowPopup());
}

void Product::SetActiveTimeSlotEnd(DateTime serverNow) const {
    if (!HasAvailableDuration()) {
        return;
    }
    if (fromClientGameConfig) {
        ZTLogger::LogError("Trying to activate a static product. This should not be.");
        return;
    }
    // Only an existing slot is changed. An unlock at 10:00 with two hours available ends at 12:00,
    // for everyone who shares this product.
    if (activeTimeSlot) {
        activeTimeSlot->end = serverNow + *availableDuration;
    }
}

}  // namespace grix
