#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "content/lineups/FiltersConfig.h"
#include "content/store/HeroRewardTiers.h"
#include "content/store/ProductCost.h"
#include "content/store/ProductPresentationsConfig.h"

namespace grix {

struct BuffConfig;
struct LootCalculatorContext;
struct Reward;
struct UnitTypeConfig;

/// A reward that a purchase gives on each of a number of days.
struct Subscription {
    std::string subscriptionId;
    int numDays = 0;
    std::shared_ptr<const Reward> reward;

    double GetValue(const GameConfig& gameConfig, const LootCalculatorContext* context) const;
};

struct ProductContentAdditionalEffects {
    int numBountyAttempts = 0;
};

/// What fills one promotional slot of an offer.
struct ProductPromotionalContentConfig {
    GRIX_NESTED_ENUM(Slot, Item, Creature, Param);

    Slot slot = Slot::Item;
    const UnitTypeConfig* unit = nullptr;
    const ItemConfig* item = nullptr;
    std::optional<FiltersConfig> filters;
    std::string paramValue;
};

/// What a product costs, gives and looks like at one reward tier.
struct ProductContentTier {
    /// One per amount that can be bought, the smallest first.
    std::vector<ProductCost> costs;
    std::shared_ptr<const Reward> reward;

    /// The figure on the offer's value sticker.
    int valueDisplay = 0;

    std::optional<Subscription> subscription;
    std::vector<std::string> buffIds;

    /// Resolved from `buffIds` by Product::InitModel.
    std::vector<const BuffConfig*> buffs;

    std::vector<std::string> tags;
    std::optional<ProductContentAdditionalEffects> additionalEffects;
    ProductPresentationsConfig presentations;
    std::vector<ProductPromotionalContentConfig> promotionalContents;

    /// Null for a tier without costs.
    const ProductCost* GetCostForSmallestAmount() const;

    /// The cost that sells this amount at once, else the one for single units, else (logged) the first.
    const ProductCost* GetCost(int amount) const;

    bool RequiresOnline() const;
    bool BuffsRequiresOnline() const;
    bool HasTag(std::string_view tag) const;
    bool IsMultiBuyWithSlider() const;
    double GetValue(const GameConfig& gameConfig, const LootCalculatorContext* context) const;

    bool IsVisibleIn(const std::string& productDisplayLocation) const;
    bool IsVisibleNowIn(const std::string& productDisplayLocation, ProductState state, bool fallback) const;
    bool IsVisibleNowIn(const std::vector<std::string>& productDisplayLocations, ProductState state,
                        bool fallback) const;
    bool IsVisibleNowInWithNameMatching(std::string_view pattern, ProductState state, bool fallback) const;
    PlacementConfig::Size GetSize(const std::string& productDisplayLocation) const;
    PlacementConfig::RowSharing GetRowSharing(const std::string& productDisplayLocation) const;
    bool ShouldAutoShowPopup() const;
};

/// A product's tiers. A tier past the last reads the last; without tiers every lookup gives null.
struct ProductContent {
    std::vector<ProductContentTier> contentTiers;

    /// Without it every hero level has tier 0.
    const HeroRewardTiers* rewardTiers = nullptr;

    const ProductContentTier* GetContentTier(int tier) const;
    std::shared_ptr<const Reward> GetReward(int tier) const;
    const Subscription* GetSubscription(int tier) const;
    const ProductCost* GetCost(int tier, int amount) const;
    const ProductCost* GetCostForSmallestAmount(int tier) const;
    bool RequiresOnline(int tier) const;

    /// Whether there are tiers and every one of them opens a popup by itself.
    bool ShouldAutoShowPopup() const;
};

}  // namespace grix
