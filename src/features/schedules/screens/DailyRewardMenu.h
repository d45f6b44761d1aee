#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "content/items/ItemVisuals.h"
#include "engine/scene/Ref.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "features/schedules/logic/RewardScheduleProgression.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class AdsManager;
class FocusOnBehavior;
class IStoreSpecialOffer;
class MenuReward;
class MenuSetup;
class PurchaseStatusView;
class StoreSection;
class StoreSpecialOffer;
class SubscriptionElement;
struct Product;
class CooldownClock;
class DailyRewardMenu;
class OnlineButton;
class RewardContainer;
class RewardScheduleProgression;
class TopBar;
class UserProgressionData;
struct MenuReference;
struct RewardResult;
struct RewardScheduleProgressionData;
struct Reward;

namespace engine {
class CanvasGroup;
class Label;
class UiImage;
}  // namespace engine

/// One day of the daily login bonus: its reward (an item with its amount, or a chest), the loyalty points it adds,
/// and whether it is to come, today's, taken or missed.
class DailyRewardElement : public Component {
public:
    enum class State { Inactive = 0, Active = 1, Checked = 2, Missed = 3 };

    void Describe(Archive& archive) override;

    void Init(TopBar* topBar, DailyRewardMenu* menu, int loyaltyPoints, bool isLastElement);
    /// Shows the reward's chest, its first item, or the item of its first item type; a reward without loot or chest
    /// leaves the slot as it was.
    void InitWithReward(const std::shared_ptr<const Reward>& reward, const MenuReference& menuReference,
                        bool isLastElement, int loyaltyPoints, TopBar* topBar, DailyRewardMenu* menu,
                        const std::string& assetBundleGroup);
    /// An item with its amount, which an amount of one leaves unwritten unless asked; a tap opens its card when asked.
    void InitWithItem(const ItemVisuals& itemVisuals, int itemAmount, bool isLastElement, bool writeOutOne,
                      bool showItemCard, int loyaltyPoints, TopBar* topBar, DailyRewardMenu* menu,
                      const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    /// The reward's chest.
    void InitWithChest(const std::shared_ptr<const Reward>& chestReward, bool isLastElement, int loyaltyPoints,
                       TopBar* topBar, DailyRewardMenu* menu, const MenuSetup& menuSetup,
                       const std::string& assetBundleGroup);
    void SetState(State state, bool canReachNext);
    /// An item flies from the slot to the top bar; a chest plays nothing here.
    void ClaimSequence();
    void ClaimLoyaltyReward();

    State GetState() const { return state; }
    bool ArrowsShown() const;
    int LoyaltyPoints() const { return loyaltyPointsReward; }
    /// The day's reward that the slot shows; none for an item shown as it is.
    const std::shared_ptr<const Reward>& ShownReward() const { return reward; }

    Ref<Node> itemRoot;
    Ref<Node> itemWithLoyaltyRoot;
    Ref<RewardContainer> itemReward;
    Ref<RewardContainer> itemWithLoyaltyReward;
    OptionalRef<Node> loyaltyIconPosition;
    OptionalRef<engine::Label> loyaltyAmountText;
    Ref<Node> inactiveGroup;
    Ref<Node> activeGroup;
    Ref<Node> checkedGroup;
    OptionalRef<Node> checkedOverlay;
    OptionalRef<Node> missedGroup;
    OptionalRef<Node> checkMark;
    std::vector<Ref<Node>> arrows;
    OptionalRef<engine::CanvasGroup> iconAlphaGroup;

private:
    RewardContainer& ActiveContainer() const;

    int loyaltyPointsReward = 0;
    int amount = 0;
    /// Held, since a full state that arrives while the slot shows replaces the period's rewards.
    std::shared_ptr<const Reward> reward;
    /// The item that the slot shows, when it shows one.
    ItemVisuals itemVisuals;
    TopBar* topBar = nullptr;
    DailyRewardMenu* dailyRewardMenu = nullptr;
    State state = State::Inactive;
};

/// The daily login bonus: the days of the current period in two rows, the claim of today's reward, the time to the
/// next day and the player's loyalty level. Shown by the login popup and by a tab of the quest overview.
class DailyRewardMenu : public Component, public IMenuRelease {
public:
    static constexpr std::string_view uiTrackingId = "DailyRewardsStore";
    static constexpr std::string_view assetBundleGroup = "DailyRewardMenu";
    static constexpr std::string_view kRewardScheduleId = "daily_login_schedule";
    static constexpr int kElementCount = 7;
    static constexpr int kTopRowCount = 3;
    static constexpr float kNotificationSeconds = 5;
    static constexpr float kLoyaltyCountSeconds = 1;
    static constexpr int kCheatLoyaltyPoints = 5;
    static constexpr std::string_view diamondSubscriptionId = "product_daily_login_subscription";
    static constexpr std::string_view battlePassSubscriptionId = "product_battle_pass_subscription";
    /// Where the running subscriptions show their offer, where the offers of subscriptions are, and where those the
    /// player has may be bought again.
    static constexpr std::string_view kActiveSubscriptionsLocation = "DailyRewardsActiveSubscriptions";
    static constexpr std::string_view kSubscriptionsLocation = "DailyRewardsSubscriptions";
    static constexpr std::string_view kRefillSubscriptionsLocation = "DailyRewardsRefillSubscriptions";
    /// The placement and look of the small offer of the gem subscription beside a battle-pass subscription.
    static constexpr std::string_view kCompactSubscriptionPlacement = "dailyrewards_large_compact_single";
    static constexpr std::string_view kCompactSubscriptionVisualization = "offer_diamond_subscription_small";
    /// The highest hero level at which that small offer shows.
    static constexpr int kCompactSubscriptionMaxHeroLevel = 8;

    void Describe(Archive& archive) override;

    void InitWithoutSwipeToClose(AModal& owner, const MenuReference& menuReference, AdsManager* adsManager);
    void Show();
    void Close();
    void Hide();
    void OnMenuRelease() override;
    bool IsShown() const;

    void UpdateState(bool updateModals, bool updateSubscription);
    void UpdateLoyaltyState();
    void UpdateStateIfOpen();
    void Claim();
    /// The running subscriptions' elements, and the offer of the gem subscription as the player's subscriptions call
    /// for.
    void UpdateSubscription(bool canClaim);
    /// The offers of subscriptions, and those that the player has and may buy again.
    void UpdateStoreSections();
    void DoPurchase(const std::shared_ptr<const Product>& product, StoreSpecialOffer& view);

    /// False while a claim is on its way.
    static bool ShouldShow(const RewardScheduleProgression& progression, const UserProgressionData& data);
    bool IsLocked() const;
    bool HasRewardSchedule() const;
    RewardScheduleProgressionData* GetRewardSchedule() const;
    static std::string GetRewardScheduleId() { return std::string(kRewardScheduleId); }
    /// The points fly in from `from` and the loyalty bar counts up to them from where it stood as the claim began.
    void TriggerLoyaltyReward(int loyaltyPoints, const Node& from);

    void Cheat_NextDailyReward();
    void Cheat_ResetDailyRewardSchedule();
    /// Five loyalty points more, over the next tier when they reach it, counted up on the bar.
    void Button_CheatIncreaseLoyalty();
    /// Five loyalty points fewer; below none, the tier before at no points.
    void Button_CheatDecreaseLoyalty();

    const std::vector<DailyRewardElement*>& RewardElements() const { return rewardElements; }
    int ActiveIndex() const { return activeIndex; }
    const std::vector<SubscriptionElement*>& ActiveSubscriptionElements() const { return activeSubscriptionElements; }
    bool DidHaveSubscription() const { return didHaveSubscription; }
    bool InRewardSequence() const { return inRewardSequence; }

    Ref<Node> dayElementBlueprint;
    Ref<Node> topRow;
    Ref<Node> bottomRow;
    Ref<OnlineButton> claimButton;
    OptionalRef<Node> nextDayCheatButton;
    OptionalRef<Node> cheatGroup;
    Ref<engine::Label> dayText;
    Ref<engine::Label> infoText;
    Ref<engine::Label> unlockText;
    Ref<Node> unlockedGroup;
    Ref<Node> lockedGroup;
    Ref<Node> fetchingGroup;
    OptionalRef<CooldownClock> cooldownClock;
    OptionalRef<Node> background;
    OptionalRef<Node> allClaimedBackground;
    OptionalRef<Node> completedOverlay;
    OptionalRef<engine::UiImage> loyaltyProgressFill;
    OptionalRef<engine::Label> loyaltyProgressText;
    Ref<engine::Label> loyaltyLevelText;
    OptionalRef<Node> loyaltyLevelUpRoot;
    OptionalRef<MenuReward> loyaltyRewardFlyIn;
    OptionalRef<Node> subscriptionElementBlueprint;
    OptionalRef<Node> activeSubscriptionsRoot;
    /// The offers of subscriptions.
    OptionalRef<StoreSection> subscriptionStoreSection;
    /// The subscriptions that the player has, to buy again.
    OptionalRef<StoreSection> refillStoreSection;
    OptionalRef<PurchaseStatusView> purchaseStatusView;
    int topSpaceInStoreForSingleProduct = 0;

protected:
    void OnFrame() override;

private:
    void CreateRewardIcons();
    void OnClaimed(const std::shared_ptr<RewardResult>& result, bool failed);
    void ShowLoyaltyLevelUp();
    /// The loyalty bar and its text at `points` of `pointsToNextTier`.
    void ShowLoyaltyProgress(int points, int pointsToNextTier);
    void DestroySubscriptionElements();
    /// The gem subscription's offer as a small one, made once and kept while it is called for.
    std::shared_ptr<const Product> GetCompactSubscriptionOffer();
    /// Whether some running subscription still has a reward to give.
    bool HasSubscriptionWithMoreToClaim() const;
    bool IsOnline() const;
    bool IsCheatMode() const;
    /// Whether the record's claims or the claim under way differ from those that the days were last drawn with.
    bool ClaimsChangedSinceShown() const;

    AModal* ownerModal = nullptr;
    const MenuReference* menuReference = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    RewardScheduleProgression* rewardScheduleProgression = nullptr;
    std::vector<DailyRewardElement*> rewardElements;
    /// The period's rewards that the days were made from.
    std::vector<std::shared_ptr<const Reward>> shownRewards;
    bool didHaveSchedule = true;
    bool wasOnline = false;
    int activeIndex = 0;
    /// The last claim and the claim state that the days were last drawn with, beside `activeIndex`: the screen's
    /// other host claims on the same record.
    DateTime shownLastClaim;
    RewardScheduleProgression::ClaimState shownClaimState = RewardScheduleProgression::ClaimState::None;
    int previousLoyalty = 0;
    int previousMaxLoyalty = 0;
    /// The loyalty bar's count-up; a new one takes its place.
    RoutineHandle loyaltyCount;
    int needsLayout = 0;
    bool inRewardSequence = false;
    bool shown = false;
    bool didHaveSubscription = false;
    bool canClaimNow = false;
    int appliedTopSpace = -1;
    std::vector<SubscriptionElement*> activeSubscriptionElements;
    std::shared_ptr<const Product> compactSubscriptionOffer;
    FocusOnBehavior* focusBehaviour = nullptr;
};

/// The daily login bonus as a popup, which the popups controller opens by itself once a day.
class DailyLoginBonusPopup : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;

    static constexpr int kModalDepth = 450;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, AdsManager* adsManager);
    void Show();
    bool IsOpen() const override { return IsOpen(false); }
    void Close() override;
    void OnModalBackButtonPressed(bool& consume) override;
    void OnMenuRelease() override;

    DailyRewardMenu& Menu() const { return *dailyRewardMenu; }

    Ref<DailyRewardMenu> dailyRewardMenu;

private:
    const MenuReference* menuReference = nullptr;
};

/// The daily login bonus as a tab of the quest overview.
class DailyLoginBonusTab : public Component, public IQuestOverviewMenuTab, public IMenuRelease {
public:
    void Describe(Archive& archive) override;

    /// Sets up the screen, owned by the menu that holds the tab, and hides the tab.
    void Init(const MenuReference& menuReference, AdsManager* adsManager, AModal& modalOwner);
    Node& GetTabSceneNode() override { return GetNode(); }
    void Show() override;
    void Hide() override;
    void Close();
    bool IsLocked() const override { return dailyRewardMenu->IsLocked(); }
    void UpdateTabTextToggle(TextToggle&) override {}
    void OnMenuRelease() override;

    DailyRewardMenu& Menu() const { return *dailyRewardMenu; }

    Ref<DailyRewardMenu> dailyRewardMenu;
};

}  // namespace grix
