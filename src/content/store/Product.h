#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "content/schedules/CooldownConfig.h"
#include "content/store/ProductContent.h"
#include "content/world/LockConfig.h"

namespace grix {

struct LiveEventProgressionData;
struct LockConfigDto;

GRIX_ENUM(ProductType, Unknown, Product, MilestoneOffer, Scheduled);
GRIX_ENUM(ProductTriggerType, None, Milestone, Instant);

/// An offer of the store: a price, a reward and the rules for when it can be bought. The hero level picks the content
/// tier. Live events make these too, so everyone holds it as `std::shared_ptr<const Product>`.
struct Product {
    using ProductState = grix::ProductState;

    std::string productId;
    std::string name;
    ProductType type = ProductType::Unknown;
    ProductTriggerType triggerType = ProductTriggerType::None;
    bool hideOutOfStock = false;

    /// The schedule on which it restocks.
    std::shared_ptr<const SchedulerConfig> scheduler;

    /// Its `maxActivations` is the stock.
    CooldownConfig purchaseCooldown;

    /// How long it stays available once unlocked.
    std::optional<TimeSpan> availableDuration;

    /// After the load only SetActiveTimeSlotEnd changes it.
    mutable std::optional<TimeSlot> activeTimeSlot;

    ProductContent content;
    std::vector<std::string> icons;
    std::optional<LockConfig> availabilityLock;
    std::optional<LockConfig> autoConsumeLock;
    std::vector<std::string> tags;
    std::vector<std::string> allTags;
    std::string trackingOfferId;
    std::string uniqueOfferId;

    /// False for a live event's product.
    bool fromClientGameConfig = false;

    // InitModel makes the two locks from these.
    std::shared_ptr<const LockConfigDto> availabilityLockDto;
    std::shared_ptr<const LockConfigDto> autoConsumeLockDto;

    /// The event that owns the product. After the load only SetLiveEvent changes it.
    mutable std::weak_ptr<LiveEventProgressionData> liveEvent;

    /// Resolves the locks and the tiers' buffs.
    void InitModel(const GameConfig& gameConfig);

    int GetRewardTier(int heroLevel) const;

    // Null or false for a product without tiers.
    const ProductContentTier* GetContentTier(int heroLevel) const;
    std::shared_ptr<const Reward> GetReward(int heroLevel) const;
    const Subscription* GetSubscription(int heroLevel) const;
    bool IsSubscription(int heroLevel) const;
    const ProductCost* GetProductCost(int heroLevel) const;
    const ProductCost* GetProductCostForSmallestAmount(int heroLevel) const;
    bool HasTag(std::string_view tag, int heroLevel) const;

    // The price for a player who has bought the product `numActivations` times.
    Cost GetCost(int heroLevel, int numActivations, int amount) const;
    Cost GetCostForSmallestAmount(int heroLevel, int numActivations) const;

    /// The state for a player who has, or has not, met `availabilityLock`.
    ProductState GetState(bool unlocked, int numActivations, DateTime serverNow) const;

    /// Whether only the server can grant a purchase.
    bool RequiresOnline(int heroLevel) const;

    bool WillRestock(DateTime serverTime) const;
    bool HasAvailableDuration() const;
    bool HasPurchaseCooldown() const { return purchaseCooldown.HasDuration(); }
    bool HasStock() const { return purchaseCooldown.maxActivations > 1; }
    bool IsActiveAtTime(DateTime serverNow) const;
    bool NeedsToBeUnlocked() const;
    bool NeedsToUnlockProductAtTime(DateTime serverNow) const;

    /// Starts the clock of a timed offer that the player has just unlocked.
    void SetActiveTimeSlotEnd(DateTime serverNow) const;
    void SetLiveEvent(std::weak_ptr<LiveEventProgressionData> owner) const { liveEvent = std::move(owner); }
};

struct ProductAmount {
    std::shared_ptr<const Product> product;
    int amount = 0;
};

}  // namespace grix
