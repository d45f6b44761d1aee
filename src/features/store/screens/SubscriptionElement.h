#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class DailyRewardElement;
class DailyRewardMenu;
class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class SpecialOfferLayoutTemplate;
struct Universe;
class UserProgression;
struct Product;

namespace UserProgress {
struct Subscription;
}  // namespace UserProgress

/// A running subscription on the daily rewards screen: the rewards that it gives each day, the days it has left, and
/// the look of its offer.
class SubscriptionElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const UserProgress::Subscription& subscription, const std::shared_ptr<const Product>& product,
              const std::string& productDisplayLocation, const MenuSetup& menuSetup, MenuSystems& menuSystems,
              const GameConfig& gameConfig, const Universe& universe, Settings* settings,
              UserProgression& userProgression, DailyRewardMenu* dailyRewardMenu, const std::string& assetBundleGroup);
    /// Its rewards are today's to claim, or not yet; the days left by the server's clock.
    void UpdateSubscription(const UserProgress::Subscription& subscription, bool canClaim);
    /// Every reward flies to the top bar; the daily rewards screen makes the claim.
    void OnClaim();
    const std::string& GetSubscriptionId() const { return subscriptionId; }
    const std::vector<DailyRewardElement*>& DailyRewardElements() const { return dailyRewardElements; }

    Ref<Node> dailyRewardElementBlueprint;
    /// For three rewards a day or more.
    Ref<Node> rewardsRoot;
    /// For one or two.
    Ref<Node> rewardsRootTwoOrLess;
    Ref<engine::Label> subDaysLeftText;
    Ref<Node> visualsRoot;

private:
    std::string subscriptionId;
    std::vector<DailyRewardElement*> dailyRewardElements;
    OptionalRef<SpecialOfferLayoutTemplate> productLayout;
};

}  // namespace grix
