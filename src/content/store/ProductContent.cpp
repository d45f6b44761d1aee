/*
 * Picks a product's content by reward tier and answers questions about price, value and
 * visibility. ProductContent clamps the tier number in GetContentTier, and its other lookups by
 * tier build on that. ProductContentTier then chooses among its costs and hands display questions
 * to its presentations. The raw pointers returned point into the tiers, so they last only while
 * those lists stay unchanged.
 */
#include "content/store/ProductContent.h"

#include <algorithm>

#include "content/loot/Reward.h"
#include "content/tuning/BuffConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {

double Subscription::GetValue(const GameConfig& gameConfig, const LootCalculatorContext* context) const {
    // Each day counts the reward again: one worth 5 over 30 days gives 150.
    return reward != nullptr ? reward->GetValue(gameConfig, context) * numDays : 0;
}

const ProductCost* ProductContentTier::GetCostForSmallestAmount() const {
    return FindAt(costs, 0);
}

const ProductCost* ProductContentTier::GetCost(int amount) const {
    // An exact bundle wins over single units. With costs for 1 and 10, an amount of 10 takes the
    // bundle, while 3 takes the single cost, which ProductCost::GetCost then scales to 3 units.
    for (const int multiplier : {amount, 1}) {
        const auto cost = std::ranges::find(costs, multiplier, &ProductCost::amountMultiplier);
        if (cost != costs.end()) {
            return &*cost;
        }
    }
    ZTLogger::LogError("Can't find matching cost");
    // Reached when neither fits, such as 3 with only a bundle of 10. Without costs this is null,
    // so callers have to check.
    return GetCostForSmallestAmount();
}

bool ProductContentTier::RequiresOnline() const {
    return (reward != nullptr && reward->requiresOnline) || BuffsRequiresOnline();
}

bool ProductContentTier::BuffsRequiresOnline() const {
    // Reads the resolved buffs, so the answer is complete only after Product::InitModel.
    return std::ranges::any_of(buffs, &BuffConfig::RequiresOnlineActivation);
}

bool ProductContentTier::HasTag(std::string_view tag) const {
    return Contains(tags, tag);
}

bool ProductContentTier::IsMultiBuyWithSlider() const {
    return HasTag("MultiBuyWithSlider");
}

double ProductContentTier::GetValue(const GameConfig& gameConfig, const LootCalculatorContext* context) const {
    // The direct reward and the subscription add up; buffs and additional effects have no part in
    // the value.
    double value = reward != nullptr ? reward->GetValue(gameConfig, context) : 0;
    if (subscription) {
        value += subscription->GetValue(gameConfig, context);
    }
    return value;
}

bool ProductContentTier::IsVisibleIn(const std::string& productDisplayLocation) const {
    return presentations.IsVisibleIn(productDisplayLocation);
}

bool ProductContentTier::IsVisibleNowIn(const std::string& productDisplayLocation, ProductState state,
                                        bool fallback) const {
    return presentations.IsVisibleNowIn(productDisplayLocation, state, fallback);
}

bool ProductContentTier::IsVisibleNowIn(const std::vector<std::string>& productDisplayLocations, ProductState state,
                                        bool fallback) const {
    // One matching location is enough, and an empty list matches nothing.
    return std::ranges::any_of(productDisplayLocations,
                               [&](const std::string& location) { return IsVisibleNowIn(location, state, fallback); });
}

bool ProductContentTier::IsVisibleNowInWithNameMatching(std::string_view pattern, ProductState state,
                                                        bool fallback) const {
    return presentations.IsVisibleNowInWithNameMatching(pattern, state, fallback);
}

PlacementConfig::Size ProductContentTier::GetSize(const std::string& productDisplayLocation) const {
    return presentations.GetSize(productDisplayLocation);
}

PlacementConfig::RowSharing ProductContentTier::GetRowSharing(const std::string& productDisplayLocation) const {
    return presentations.GetRowSharing(productDisplayLocation);
}

bool ProductContentTier::ShouldAutoShowPopup() const {
    // One location is enough. Only the default presentation of each is asked, whatever the
    // product's state.
    return std::ranges::any_of(presentations.presentations, [](const auto& entry) {
        const ProductPresentationConfig* presentation = entry.second.GetDefault();
        return presentation != nullptr && presentation->ShouldAutoShowPopup();
    });
}

const ProductContentTier* ProductContent::GetContentTier(int tier) const {
    const int lastTier = static_cast<int>(contentTiers.size()) - 1;
    // With three tiers, 5 becomes 2 and -1 becomes 0. Without tiers the last index is -1, and min
    // has to be applied last to keep it, so that FindAt gives null. std::clamp would not do, as
    // its bounds must not cross.
    return FindAt(contentTiers, std::min(std::max(tier, 0), lastTier));
}

std::shared_ptr<const Reward> ProductContent::GetReward(int tier) const {
    const ProductContentTier* contentTier = GetContentTier(tier);
    return contentTier != nullptr ? contentTier->reward : nullptr;
}

const Subscription* ProductContent::GetSubscription(int tier) const {
    const ProductContentTier* contentTier = GetContentTier(tier);
    return contentTier != nullptr && contentTier->subscription ? &*contentTier->subscription : nullptr;
}

const ProductCost* ProductContent::GetCost(int tier, int amount) const {
    const ProductContentTier* contentTier = GetContentTier(tier);
    return contentTier != nullptr ? contentTier->GetCost(amount) : nullptr;
}

const ProductCost* ProductContent::GetCostForSmallestAmount(int tier) const {
    const ProductContentTier* contentTier = GetContentTier(tier);
    return contentTier != nullptr ? contentTier->GetCostForSmallestAmount() : nullptr;
}

bool ProductContent::RequiresOnline(int tier) const {
    const ProductContentTier* contentTier = GetContentTier(tier);
    return contentTier != nullptr && contentTier->RequiresOnline();
}

bool ProductContent::ShouldAutoShowPopup() const {
    // all_of is true for an empty list, so that case is ruled out first.
    return !contentTiers.empty() && std::ranges::all_of(contentTiers, &ProductContentTier::ShouldAutoShowPopup);
}

}  // namespace grix
