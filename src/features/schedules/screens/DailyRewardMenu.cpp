/*
 * Shows the daily login reward week and takes its claims, with the same menu hosted either in a
 * popup or in a tab. The menu fills one element per day from the schedule's current period, and
 * UpdateState turns the number of claimed rewards and the current slot into element states, texts
 * and button states. OnFrame watches the shared progression data and refreshes the screen when it
 * differs from what was last shown. A claim runs from Claim through RewardScheduleProgression to
 * OnClaimed, which starts the reward sequence and the loyalty count. InitWithoutSwipeToClose has
 * to run before Show, because the menu works through the pointers stored there.
 */
#include "features/schedules/screens/DailyRewardMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/settings/Locks.h"
#include "content/store/PlacementConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductPresentationsConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/PurchaseContext.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/schedules/logic/RewardScheduleProgression.h"
#include "features/store/logic/LoyaltyProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/store/screens/SubscriptionElement.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "messages/responses/QuestResponses.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/store/LoyaltyProgressionData.h"
#include "progress/store/Subscription.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

// For nodes that may be left unset: null is skipped. Nodes switched directly through their own
// SetActive, such as activeGroup, have no such check and must be set.
void SetActive(Node* node, bool active) {
    if (node != nullptr) {
        node->SetActive(active);
    }
}

/// The first item that the reward's loot names, with its certain amount.
const LootItem* FirstLootItem(const Reward& reward) {
    return reward.loot ? reward.loot->GetFirstLootItem() : nullptr;
}

}  // namespace

// The day slot

void DailyRewardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, itemRoot, itemWithLoyaltyRoot, itemReward, itemWithLoyaltyReward, loyaltyIconPosition,
                loyaltyAmountText, inactiveGroup, activeGroup, checkedGroup, checkedOverlay, missedGroup, checkMark,
                arrows, iconAlphaGroup);
}

// Shared start of the three InitWith methods. It stores loyaltyPointsReward, by which
// ActiveContainer chooses, so it has to run before they ask for a container.
void DailyRewardElement::Init(TopBar* bar, DailyRewardMenu* menu, int loyaltyPoints, bool isLastElement) {
    topBar = bar;
    dailyRewardMenu = menu;
    loyaltyPointsReward = loyaltyPoints;
    // Both containers are emptied, not just the one about to be used: an element is filled again
    // for a new period, and its day may then switch between having loyalty points and having none.
    itemReward->ResetContainers();
    itemWithLoyaltyReward->ResetContainers();
    itemWithLoyaltyRoot->SetActive(loyaltyPoints > 0);
    itemRoot->SetActive(loyaltyPoints <= 0);
    if (loyaltyAmountText.Get() != nullptr) {
        loyaltyAmountText->SetText("+" + std::to_string(loyaltyPoints));
    }
    // This is where arrows are switched on again; SetState only hides them. The last element never
    // gets any.
    for (const Ref<Node>& arrow : arrows) {
        SetActive(arrow.Get(), !isLastElement);
    }
}

// Follows the same test as the roots in Init, so the container that is filled is the one under the
// visible root.
RewardContainer& DailyRewardElement::ActiveContainer() const {
    return loyaltyPointsReward > 0 ? *itemWithLoyaltyReward : *itemReward;
}

// Fills the day with the first of these that the reward has: chest visuals, a first loot item, a
// loot type. A null reward, or one with none of the three, returns before Init and leaves the
// element as it was.
void DailyRewardElement::InitWithReward(const std::shared_ptr<const Reward>& dayReward,
                                        const MenuReference& menuReference, bool isLastElement, int loyaltyPoints,
                                        TopBar* bar, DailyRewardMenu* menu, const std::string& assetBundleGroup) {
    if (dayReward == nullptr) {
        return;
    }
    const bool hasChest = RewardExtension::GetChestVisuals(*dayReward) != nullptr;
    const LootItem* item = FirstLootItem(*dayReward);
    const bool hasType = dayReward->loot && !dayReward->loot->types.empty();
    if (!hasChest && item == nullptr && !hasType) {
        return;
    }
    if (hasChest) {
        InitWithChest(dayReward, isLastElement, loyaltyPoints, bar, menu, *menuReference.menuSetup, assetBundleGroup);
        return;
    }
    Init(bar, menu, loyaltyPoints, isLastElement);
    reward = dayReward;
    itemVisuals = {};
    RewardContainer& container = ActiveContainer();
    container.Init(*menuReference.menuSetup, 1);
    if (item != nullptr) {
        // The lower bound of the loot item is kept as the amount that ClaimSequence later sends to
        // the top bar.
        amount = item->min;
        if (item->item != nullptr) {
            itemVisuals = item->item->ToItemVisuals();
        }
        container.Init(*item, 0, false, assetBundleGroup);
        if (ItemIcon* icon = container.GetItemIcon()) {
            icon->InitItemCard();
        }
    } else {
        // The check above guarantees at least one type here, since there is neither a chest nor an
        // item. Only the first type is shown. itemVisuals stays empty, so ClaimSequence finds no
        // config and sends nothing to the top bar.
        const auto& [itemType, lootItemType] = *dayReward->loot->types.begin();
        amount = lootItemType.min;
        container.Init(itemType, lootItemType, false, *menuReference.universe, *menuReference.gameConfig,
                       assetBundleGroup);
    }
}

// Fills the day from ready-made visuals instead of a reward. Dropping the old reward matters: a
// chest left from an earlier use would make ClaimSequence return early.
void DailyRewardElement::InitWithItem(const ItemVisuals& shown, int itemAmount, bool isLastElement, bool writeOutOne,
                                      bool showItemCard, int loyaltyPoints, TopBar* bar, DailyRewardMenu* menu,
                                      const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    Init(bar, menu, loyaltyPoints, isLastElement);
    reward.reset();
    itemVisuals = shown;
    amount = itemAmount;
    RewardContainer& container = ActiveContainer();
    container.Init(menuSetup, 1);
    container.Init(shown, itemAmount, assetBundleGroup);
    if (ItemIcon* icon = container.GetItemIcon()) {
        // An amount of one is set up a second time with the flag off unless the caller wants it
        // written out; 2 or more keeps what the container made of it.
        if (!writeOutOne && itemAmount == 1) {
            icon->InitAmount(itemAmount, false);
        }
        if (showItemCard) {
            icon->InitItemCard();
        }
    }
}

// Keeps the reward itself, because ClaimSequence recognises a chest day by it. The container gets
// only a plain pointer, while the shared one held here keeps the reward alive.
void DailyRewardElement::InitWithChest(const std::shared_ptr<const Reward>& chestReward, bool isLastElement,
                                       int loyaltyPoints, TopBar* bar, DailyRewardMenu* menu,
                                       const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    Init(bar, menu, loyaltyPoints, isLastElement);
    reward = chestReward;
    itemVisuals = {};
    amount = 1;
    RewardContainer& container = ActiveContainer();
    container.Init(menuSetup, 1);
    container.Init(chestReward.get(), assetBundleGroup);
}

// Switches the groups so that the one for the new state remains. canReachNext can only take arrows
// away: passing true does not bring back arrows hidden earlier, which needs a new Init.
void DailyRewardElement::SetState(State newState, bool canReachNext) {
    state = newState;
    inactiveGroup->SetActive(state == State::Inactive);
    activeGroup->SetActive(state == State::Active);
    checkedGroup->SetActive(state == State::Checked);
    SetActive(checkedOverlay.Get(), state == State::Checked);
    SetActive(checkMark.Get(), state == State::Checked);
    SetActive(missedGroup.Get(), state == State::Missed);
    if (iconAlphaGroup.Get() != nullptr) {
        // Days that are over, taken or missed, are drawn at half alpha.
        iconAlphaGroup->SetAlpha(state == State::Checked || state == State::Missed ? 0.5f : 1.0f);
    }
    if (!canReachNext) {
        for (const Ref<Node>& arrow : arrows) {
            SetActive(arrow.Get(), false);
        }
    }
}

bool DailyRewardElement::ArrowsShown() const {
    return std::ranges::any_of(arrows,
                               [](const Ref<Node>& arrow) { return arrow.Get() != nullptr && arrow->IsActive(); });
}

// Sends the item to the top bar from this element's position. Chest days are left out, as are days
// without an item asset. An amount below 1 is sent as 1.
void DailyRewardElement::ClaimSequence() {
    if (topBar == nullptr || (reward != nullptr && RewardExtension::GetChestVisuals(*reward) != nullptr)) {
        return;
    }
    if (itemVisuals.config != nullptr && itemVisuals.config->asset != nullptr) {
        topBar->TriggerReward(*itemVisuals.config->asset, std::max(amount, 1), GetNode().Position(), true, {}, {}, {},
                              false, 0);
    }
}

// Hands the points to the menu, which does the counting. The points start from the loyalty icon if
// one is set, otherwise from the element's own node.
void DailyRewardElement::ClaimLoyaltyReward() {
    if (loyaltyPointsReward > 0 && dailyRewardMenu != nullptr) {
        dailyRewardMenu->TriggerLoyaltyReward(loyaltyPointsReward,
                                              loyaltyIconPosition ? *loyaltyIconPosition : GetNode());
    }
}

// The screen

void DailyRewardMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, dayElementBlueprint, topRow, bottomRow, claimButton, nextDayCheatButton, cheatGroup, dayText,
                infoText, unlockText, unlockedGroup, lockedGroup, fetchingGroup, cooldownClock, background,
                allClaimedBackground, completedOverlay, loyaltyProgressFill, loyaltyProgressText, loyaltyLevelText,
                loyaltyLevelUpRoot, loyaltyRewardFlyIn, subscriptionElementBlueprint, activeSubscriptionsRoot,
                subscriptionStoreSection, refillStoreSection, purchaseStatusView, topSpaceInStoreForSingleProduct);
    GRIX_METHODS(archive, Claim, Cheat_NextDailyReward, Cheat_ResetDailyRewardSchedule, Button_CheatIncreaseLoyalty,
                 Button_CheatDecreaseLoyalty);
}

// Stores the owner and the reference as plain pointers, so both must outlive the menu's use.
// Everything starts hidden; Show and OnFrame switch on what applies.
void DailyRewardMenu::InitWithoutSwipeToClose(AModal& owner, const MenuReference& reference,
                                              [[maybe_unused]] AdsManager* adsManager) {
    ownerModal = &owner;
    menuReference = &reference;
    userProgressionData = &reference.userProgression->userProgressionData;
    rewardScheduleProgression = reference.userProgression->rewardScheduleProgression.get();
    shown = false;
    GetNode().SetActive(false);
    // OnFrame takes this node being inactive as the sign that the unlock text has not been written
    // yet.
    unlockText->GetNode().SetActive(false);
    unlockedGroup->SetActive(false);
    lockedGroup->SetActive(false);
    SetActive(loyaltyLevelUpRoot.Get(), false);
    if (cooldownClock.Get() != nullptr) {
        cooldownClock->GetNode().SetActive(false);
    }
    claimButton->Init(&reference.userProgression->gameEventService);
    claimButton->OnClick(Bind(this, [this] { Claim(); }));
    // The starting value for the comparison in OnFrame, so only a connection gained after this
    // point counts as a reconnect. It needs menuReference, which is set above.
    wasOnline = IsOnline();
    focusBehaviour = UIUtils::FindFirstComponentInParents<FocusOnBehavior>(&GetNode());
    // Either section may be unset. Both stay hidden until UpdateStoreSections finds products for
    // them.
    for (StoreSection* section : {subscriptionStoreSection.Get(), refillStoreSection.Get()}) {
        if (section != nullptr) {
            section->Init(*reference.userProgression, *reference.gameConfig, *reference.menuSystems);
            section->Init(&owner, StoreSection::TimerSettings{}, false);
            section->GetNode().SetActive(false);
        }
    }
    if (purchaseStatusView.Get() != nullptr) {
        purchaseStatusView->Init(*reference.gameConfig, *reference.menuSystems, reference.soundPlayer, &owner);
    }
}

// Forgets the elements without destroying their nodes. With rewardElements empty, the next
// CreateRewardIcons would instantiate a new set.
void DailyRewardMenu::OnMenuRelease() {
    rewardElements.clear();
    shownRewards.clear();
    activeSubscriptionElements.clear();
}

// The flag alone is not enough: when the tab around the menu is hidden, shown stays true, and only
// the hierarchy tells that the menu cannot be seen.
bool DailyRewardMenu::IsShown() const {
    return shown && GetNode().IsActiveInHierarchy();
}

bool DailyRewardMenu::IsOnline() const {
    return menuReference != nullptr && menuReference->userProgression->gameEventService.IsOnline();
}

bool DailyRewardMenu::IsCheatMode() const {
    return menuReference != nullptr && menuReference->settings != nullptr && menuReference->settings->IsCheatMode();
}

// The icons are built before the state is applied, because UpdateState only goes over elements
// that exist. The modal stack is updated last, when the content is in place.
void DailyRewardMenu::Show() {
    CreateRewardIcons();
    shown = true;
    GetNode().SetActive(true);
    // The week comes first, also after a visit that scrolled down to the subscriptions.
    if (focusBehaviour != nullptr) {
        focusBehaviour->SetToTop();
    }
    UpdateState(false, true);
    UpdateLoyaltyState();
    menuReference->menuSystems->modalManager.UpdateModalStack();
}

void DailyRewardMenu::Hide() {
    shown = false;
    GetNode().SetActive(false);
}

// Dismisses the reward, hides the menu and gives back its assets. It does nothing when the menu is
// not visible, so a host must call it before switching off its own node. Subscription elements are
// destroyed here and built again by UpdateSubscription on the next Show, whereas the day elements
// are kept.
void DailyRewardMenu::Close() {
    if (!IsShown()) {
        return;
    }
    userProgressionData->rewardSchedules.DismissReward(GetRewardSchedule());
    Hide();
    // Without this a sequence cut off by closing would keep OnFrame from asking for the tier-up
    // popup after the menu is opened again.
    inRewardSequence = false;
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
    DestroySubscriptionElements();
}

void DailyRewardMenu::DestroySubscriptionElements() {
    for (SubscriptionElement* element : activeSubscriptionElements) {
        element->GetNode().Destroy();
    }
    activeSubscriptionElements.clear();
}

bool DailyRewardMenu::HasSubscriptionWithMoreToClaim() const {
    const DateTime now = TimeManager::ServerTimeUtc();
    const RewardSchedulesProgressionData& schedules = userProgressionData->rewardSchedules;
    return std::ranges::any_of(schedules.GetActiveSubscriptions(), [&](const UserProgress::Subscription& subscription) {
        return schedules.HasActiveSubscriptionMoreToClaim(subscription, now);
    });
}

// Brings the subscription elements in line with the active subscriptions: ended ones go, those
// with something left to claim get an element, and the rest are updated in place. It then picks
// the product override and refreshes the store sections. canClaim is passed on to the elements.
void DailyRewardMenu::UpdateSubscription(bool canClaim) {
    if (menuReference == nullptr) {
        return;
    }
    const RewardSchedulesProgressionData& schedules = userProgressionData->rewardSchedules;
    const std::vector<UserProgress::Subscription> active = schedules.GetActiveSubscriptions();
    // std::erase_if asks the predicate once for each element, so the node can be destroyed while
    // answering. The pointer leaves the list in the same call and is not used again.
    std::erase_if(activeSubscriptionElements, [&active](SubscriptionElement* element) {
        const bool running = std::ranges::any_of(active, [element](const UserProgress::Subscription& subscription) {
            return subscription.subscriptionId == element->GetSubscriptionId();
        });
        if (!running) {
            element->GetNode().Destroy();
        }
        return !running;
    });
    const DateTime now = TimeManager::ServerTimeUtc();
    bool hasBattlePass = false;
    bool hasDiamond = false;
    for (const UserProgress::Subscription& subscription : active) {
        const bool moreToClaim = schedules.HasActiveSubscriptionMoreToClaim(subscription, now);
        // Once set, this stays set, also when nothing is left to claim. OnFrame reads it to notice
        // the first such subscription.
        didHaveSubscription = didHaveSubscription || moreToClaim;
        hasBattlePass = hasBattlePass || subscription.subscriptionId == battlePassSubscriptionId;
        hasDiamond = hasDiamond || subscription.subscriptionId == diamondSubscriptionId;
        auto found = std::ranges::find_if(activeSubscriptionElements, [&subscription](SubscriptionElement* element) {
            return element->GetSubscriptionId() == subscription.subscriptionId;
        });
        SubscriptionElement* element = found != activeSubscriptionElements.end() ? *found : nullptr;
        // An element is made only when there is something to claim and both the blueprint and the
        // root are set. Otherwise the subscription simply has no element, and the null checks
        // below skip it.
        if (element == nullptr && moreToClaim && subscriptionElementBlueprint.Get() != nullptr &&
            activeSubscriptionsRoot.Get() != nullptr) {
            element = RenderUtil::InstantiateBlueprint<SubscriptionElement>(subscriptionElementBlueprint.Get(),
                                                                            activeSubscriptionsRoot.Get());
            if (element != nullptr) {
                activeSubscriptionElements.push_back(element);
                element->Init(subscription, menuReference->gameConfig->GetProduct(subscription.subscriptionId, false),
                              std::string(kActiveSubscriptionsLocation), *menuReference->menuSetup,
                              *menuReference->menuSystems, *menuReference->gameConfig, *menuReference->universe,
                              menuReference->settings, *menuReference->userProgression, this,
                              std::string(assetBundleGroup));
            }
        } else if (element != nullptr && !moreToClaim) {
            // Active but with nothing more to claim: the element goes too. Setting the local
            // pointer to null keeps the update below from touching a destroyed element.
            std::erase(activeSubscriptionElements, element);
            element->GetNode().Destroy();
            element = nullptr;
        }
        if (element != nullptr) {
            element->UpdateSubscription(subscription, canClaim);
        }
    }
    if (activeSubscriptionsRoot.Get() != nullptr) {
        activeSubscriptionsRoot->SetActive(!activeSubscriptionElements.empty());
    }

    // The compact offer is for heroes up to the level limit who hold the battle pass subscription
    // but not the diamond one. The two flags come from the active list, whether or not the
    // subscription still has something to claim.
    const bool compact =
        hasBattlePass && !hasDiamond && userProgressionData->hero.level <= kCompactSubscriptionMaxHeroLevel;
    if (!compact) {
        compactSubscriptionOffer.reset();
    }
    if (StoreSection* section = subscriptionStoreSection.Get()) {
        // The override has to be in place before UpdateStoreSections, which calls the section's
        // Show.
        section->overrideProduct = compact ? GetCompactSubscriptionOffer() : nullptr;
    }
    UpdateStoreSections();
    // Counts OnFrame calls until the layout is rebuilt. When set during OnFrame, that same call
    // lowers it to 1 and the next one reaches 0 and rebuilds.
    needsLayout = 2;
}

// Builds the diamond subscription with another placement and visualization for this screen. The
// result is cached, so repeated updates hand out the same product until UpdateSubscription drops
// it.
std::shared_ptr<const Product> DailyRewardMenu::GetCompactSubscriptionOffer() {
    if (compactSubscriptionOffer != nullptr) {
        return compactSubscriptionOffer;
    }
    const GameConfig& config = *menuReference->gameConfig;
    const std::shared_ptr<const Product> original = config.GetProduct(diamondSubscriptionId, false);
    const PlacementConfig* placement = config.GetProductPlacement(kCompactSubscriptionPlacement, false);
    const ProductVisualizationConfig* visualization =
        config.GetProductVisualization(kCompactSubscriptionVisualization, false);
    // With any of the three missing there is no override. Nothing is cached then, so the next call
    // looks them up again.
    if (original == nullptr || placement == nullptr || visualization == nullptr) {
        return nullptr;
    }
    // The product from the config is const and shared with others, so the changes go into a copy.
    // Only presentations for the subscriptions location are altered, in every tier and variant
    // that has one; a tier without that location is left alone.
    auto copy = std::make_shared<Product>(*original);
    const std::string location(kSubscriptionsLocation);
    for (ProductContentTier& tier : copy->content.contentTiers) {
        if (ProductPresentationConfigVariants* variants = tier.presentations.presentations.Find(location)) {
            for (auto& [state, presentation] : variants->variants) {
                presentation.placement = placement;
                presentation.visualization = visualization;
            }
        }
    }
    compactSubscriptionOffer = std::move(copy);
    return compactSubscriptionOffer;
}

// Collects the refills and the visible offers for the subscriptions location and shows each list
// in its own section. It also serves as a callback given to the sections.
void DailyRewardMenu::UpdateStoreSections() {
    if (menuReference == nullptr) {
        return;
    }
    const GameConfig& config = *menuReference->gameConfig;
    const std::string offersLocation(kSubscriptionsLocation);
    StoreSection::Products refills;
    StoreUtil::GetAllRefillableSubscriptionsForLocation(refills, offersLocation, config, *userProgressionData);
    StoreSection::Products offers;
    StoreUtil::GetAllVisibleProductsForDisplayLocationSlow(offers, offersLocation, config, *userProgressionData, true);
    // A refillable subscription can be in both lists, so it is taken out of the offers to appear
    // once. Products are compared by pointer, which works as long as both lists hold the config's
    // own shared objects.
    std::erase_if(offers, [&refills](const StoreSection::ProductPtr& product) {
        return std::ranges::find(refills, product) != refills.end();
    });
    // Inside this lambda shown means the product list, not the member flag of the same name.
    const auto show = [this](StoreSection* section, const std::string& location, const StoreSection::Products& shown,
                             const std::string& header) {
        if (section == nullptr) {
            return;
        }
        // An empty list hides the section and skips its Show, so its former contents are not
        // replaced until there are products again.
        section->GetNode().SetActive(!shown.empty());
        if (shown.empty()) {
            return;
        }
        section->Show(location, &shown, &shown,
                      Bind(this, [this](const StoreSection::ProductPtr& product,
                                        StoreSpecialOffer& view) { DoPurchase(product, view); }),
                      std::string(assetBundleGroup), header, false, std::string(uiTrackingId), true, true, false, false,
                      Bind(this, [this] { UpdateStoreSections(); }), nullptr);
    };
    show(refillStoreSection.Get(), std::string(kRefillSubscriptionsLocation), refills, "");
    show(subscriptionStoreSection.Get(), offersLocation, offers,
         "term:product/product_daily_login_subscription_header");
    menuReference->menuSystems->modalManager.UpdateModalStack();
}

// Starts the purchase flow for an offer pressed in one of the sections. The callbacks hide the
// hosting modal and bring it back, then refresh the state, since a purchase may have changed the
// subscriptions.
void DailyRewardMenu::DoPurchase(const std::shared_ptr<const Product>& product, StoreSpecialOffer& view) {
    if (menuReference == nullptr || product == nullptr) {
        return;
    }
    // The fields are named initialisers, which C++ requires in the order in which the struct
    // declares them.
    StoreUtil::PurchaseOfferFromStore({.product = product,
                                       .purchaseContext = PurchaseContext::DailyRewardsMenu,
                                       .purchaseStatusLocator = view.GetPurchaseStatusLocator(),
                                       .purchaseStatusView = purchaseStatusView.Get(),
                                       .onHide = Bind(this,
                                                      [this](bool /*hide*/) {
                                                          // The owner is the popup itself or the modal around
                                                          // the tab, so the whole host is hidden and not just
                                                          // this menu.
                                                          if (ownerModal != nullptr) {
                                                              ownerModal->HideModal();
                                                          }
                                                      }),
                                       .onShow = Bind(this,
                                                      [this] {
                                                          if (ownerModal != nullptr) {
                                                              ownerModal->UnHideModal();
                                                          }
                                                          if (focusBehaviour != nullptr) {
                                                              focusBehaviour->ScrollToTop();
                                                          }
                                                          UpdateState(false, true);
                                                      }),
                                       .onRefreshProduct = Bind(this, [this] { UpdateState(false, true); })},
                                      *menuReference->gameConfig, menuReference->universe,
                                      *menuReference->userProgression, *menuReference->menuSystems, nullptr,
                                      menuReference->soundPlayer, std::string(uiTrackingId));
}

// While a claim is on its way the answer is no, whatever the data says, because the schedule may
// still change with the response.
bool DailyRewardMenu::ShouldShow(const RewardScheduleProgression& progression, const UserProgressionData& data) {
    if (progression.GetClaimState() == RewardScheduleProgression::ClaimState::InProgress) {
        return false;
    }
    return data.rewardSchedules.ShouldShowDailyReward();
}

bool DailyRewardMenu::IsLocked() const {
    return userProgressionData != nullptr && !userProgressionData->rewardSchedules.DailyRewardsUnlocked();
}

// Null before initialisation or when the data has no such schedule. A schedule without a period is
// returned as well, so callers have to check period too.
RewardScheduleProgressionData* DailyRewardMenu::GetRewardSchedule() const {
    return userProgressionData != nullptr
               ? userProgressionData->rewardSchedules.GetRewardScheduleProgressionData(GetRewardScheduleId())
               : nullptr;
}

bool DailyRewardMenu::HasRewardSchedule() const {
    const RewardScheduleProgressionData* schedule = GetRewardSchedule();
    return schedule != nullptr && schedule->period.has_value();
}

// Creates the elements once and fills them from the current period; later calls reuse them.
// Filling switches the arrows on again and leaves the day's state alone, so callers follow up with
// UpdateState. Without a period nothing is changed.
void DailyRewardMenu::CreateRewardIcons() {
    RewardScheduleProgressionData* schedule = GetRewardSchedule();
    if (schedule == nullptr || !schedule->period) {
        return;
    }
    if (rewardElements.empty()) {
        for (int i = 0; i < kElementCount; ++i) {
            Node* row = i < kTopRowCount ? topRow.Get() : bottomRow.Get();
            rewardElements.push_back(
                RenderUtil::InstantiateBlueprint<DailyRewardElement>(dayElementBlueprint.Get(), row));
        }
    }
    TopBar* topBar = MenuOf(menuReference->menuSystems->topBar, false);
    const RewardSchedulePeriodProgressionData& period = *schedule->period;
    // Kept for OnFrame, which compares it with the period's list. The entries are shared pointers
    // and compare by address, so a new period counts as replaced even if its rewards look the
    // same.
    shownRewards = period.rewards;
    for (int i = 0; i < static_cast<int>(rewardElements.size()); ++i) {
        // A period with fewer rewards than elements, or with a gap, leaves those elements as they
        // were.
        if (i >= static_cast<int>(period.rewards.size()) || period.rewards[i] == nullptr) {
            continue;
        }
        const std::shared_ptr<const Reward>& reward = period.rewards[i];
        rewardElements[i]->InitWithReward(reward, *menuReference, i == kElementCount - 1, reward->loyaltyPoints, topBar,
                                          this, std::string(assetBundleGroup));
    }
}

// Derives everything the week shows from the period, the server time and the claim state, and
// records the values that ClaimsChangedSinceShown later compares. updateSubscription also
// refreshes subscriptions and store sections; Claim and OnClaimed pass false to leave them alone.
void DailyRewardMenu::UpdateState(bool updateModals, bool updateSubscription) {
    const LoyaltyProgressionData& loyalty = userProgressionData->loyalty;
    loyaltyLevelText->SetText(LocalizationUtil::GetString2("term:ui/daily_login_bonus_loyalty_level")
                                  .Replace("loyalty_level", loyalty.tier + 1)
                                  .ToString());
    RewardScheduleProgressionData* schedule = GetRewardSchedule();
    if (schedule == nullptr || !schedule->period) {
        // Without a period only the loyalty level above is current. The subscriptions may still be
        // shown, with claiming off.
        canClaimNow = false;
        if (updateSubscription) {
            UpdateSubscription(false);
        }
        if (updateModals) {
            menuReference->menuSystems->modalManager.UpdateModalStack();
        }
        return;
    }
    const RewardSchedulePeriodProgressionData& period = *schedule->period;
    const DateTime now = TimeManager::ServerTimeUtc();
    const int claimed = period.numClaimedRewards;
    // The number of claimed rewards is also the index of the next one: after 3 claims, index 3 is
    // the fourth day. OnClaimed relies on it to find the day that was claimed.
    activeIndex = claimed;
    shownLastClaim = period.lastClaimedTime;
    const int rewards = static_cast<int>(period.rewards.size());
    const int slot = period.GetSlot(now);
    const bool allClaimed = claimed >= rewards;
    bool canClaim = userProgressionData->rewardSchedules.CanClaimScheduledReward(now, schedule);
    // In cheat mode a player may claim ahead of the calendar, but not past the end. With 4 claimed
    // in slot 3 of a 7-day week, 4 - 3 = 1, so the next reward is offered too.
    if (!canClaim && claimed - slot >= 1 && !allClaimed) {
        canClaim = IsCheatMode();
    }

    SetActive(background.Get(), !allClaimed);
    SetActive(allClaimedBackground.Get(), allClaimed);
    // The week is done when nothing can be claimed and either the last slot is running or every
    // reward is taken. Slots count from 0, so with 7 rewards the last one is slot 6.
    const bool completed = (slot == rewards - 1 || claimed == rewards) && !canClaim;
    SetActive(completedOverlay.Get(), completed);

    const int elementCount = static_cast<int>(rewardElements.size());
    // Days that can no longer be taken, counted from the end of the row. With 7 days, slot 6 and 5
    // claims, the last of them made today, this is 6 - 5 + 1 = 2, and indexes 5 and 6 are marked
    // missed. If today's claim is still open, today is not counted as lost.
    const int missed = slot - claimed + (canClaim ? 0 : 1);
    for (int i = 0; i < elementCount; ++i) {
        DailyRewardElement::State state = DailyRewardElement::State::Inactive;
        if (i == claimed && canClaim) {
            state = DailyRewardElement::State::Active;
        } else if (i < claimed) {
            state = DailyRewardElement::State::Checked;
        } else if (completed && i >= elementCount - missed) {
            state = DailyRewardElement::State::Missed;
        }
        // An arrow remains only if the following day can still be reached. With 7 elements and 2
        // missed, index 3 passes because 4 < 5, while index 4 fails because 5 < 5 is false. When
        // claims run ahead of the slot, missed can be negative, and then nothing is hidden.
        rewardElements[i]->SetState(state, i + 1 < elementCount - missed);
    }

    const RewardScheduleProgression::ClaimState claimState = rewardScheduleProgression->GetClaimState();
    shownClaimState = claimState;
    const bool inProgress = claimState == RewardScheduleProgression::ClaimState::InProgress;
    const bool online = IsOnline();
    claimButton->EnableSpinner(inProgress);
    // Disabled during a claim, which prevents a second press while the first is unanswered, and
    // also when offline.
    claimButton->SetInteractable(!inProgress && canClaim && online);

    const TimeUntilTimerReady toNextSlot = SchedulerTools::GetTimeToNextSlotStart(period.GetScheduler().get(), now);
    // Whole days are shown while more than one is left: 7 rewards in slot 4 give 3 days. In slot 6
    // the difference is 1, and the time to the next slot start is shown instead.
    if (rewards - slot > 1) {
        dayText->SetText(LocalizationUtil::GetString2("term:ui/daily_login_bonus_refresh_in_days")
                             .Replace("days", rewards - slot)
                             .ToString());
    } else {
        dayText->SetText(LocalizationUtil::GetString2("term:ui/daily_login_bonus_refresh_in")
                             .Replace("time", TimeStringUtil::GetPrimaryTimeLeft(toNextSlot.timeLeft))
                             .ToString());
    }

    if (cooldownClock.Get() != nullptr) {
        cooldownClock->GetNode().SetActive(false);
    }
    // A claim state other than None has its say even when offline. The connecting text appears
    // only when there is no claim to report and no connection.
    if (claimState != RewardScheduleProgression::ClaimState::None || online) {
        switch (claimState) {
            case RewardScheduleProgression::ClaimState::InProgress:
                infoText->SetText(LocalizationUtil::GetString("term:ui/daily_login_bonus_claiming"));
                break;
            case RewardScheduleProgression::ClaimState::Success:
                // Said of the last claim: once the next day's reward may be claimed it no longer holds.
                infoText->SetText(canClaim ? "" : LocalizationUtil::GetString("term:ui/daily_login_bonus_claimed"));
                break;
            case RewardScheduleProgression::ClaimState::Fail:
                infoText->SetText(LocalizationUtil::GetString("term:ui/daily_login_bonus_failed"));
                break;
            case RewardScheduleProgression::ClaimState::None:
                infoText->SetText("");
                break;
        }
        // The clock was switched off above, so it shows only while the player is online and
        // waiting for the next slot.
        if (!canClaim && online && cooldownClock.Get() != nullptr) {
            cooldownClock->GetNode().SetActive(true);
            cooldownClock->UpdateTime(toNextSlot, &CooldownClock::SingleLineFormat);
        }
    } else {
        infoText->SetText(LocalizationUtil::GetString("term:ui/connecting_in_progress"));
    }
    // Offered only while claims are not ahead of the slot. From a lead of 1 on, cheat mode already
    // opens the claim above until all rewards are taken.
    if (nextDayCheatButton.Get() != nullptr) {
        nextDayCheatButton->SetActive(!canClaim && claimed - slot < 1);
    }
    needsLayout = 2;
    canClaimNow = canClaim;
    if (updateSubscription) {
        UpdateSubscription(canClaim);
    }
    if (updateModals) {
        menuReference->menuSystems->modalManager.UpdateModalStack();
    }
}

// Writes the recorded points at once, without counting. UpdateState does not touch the bar or the
// points, so it can run during a count without disturbing them.
void DailyRewardMenu::UpdateLoyaltyState() {
    const LoyaltyProgressionData& loyalty = userProgressionData->loyalty;
    ShowLoyaltyProgress(loyalty.pointsOnTier, loyalty.pointsToNextTier);
    loyaltyLevelText->SetText(LocalizationUtil::GetString2("term:ui/daily_login_bonus_loyalty_level")
                                  .Replace("loyalty_level", loyalty.tier + 1)
                                  .ToString());
}

void DailyRewardMenu::ShowLoyaltyProgress(int points, int pointsToNextTier) {
    if (loyaltyProgressText.Get() != nullptr) {
        loyaltyProgressText->SetText(std::to_string(points) + "/" + std::to_string(pointsToNextTier));
    }
    if (loyaltyProgressFill.Get() != nullptr) {
        // Without a next tier the divisor would be 0, so the bar is left empty.
        loyaltyProgressFill->SetFillAmount(
            pointsToNextTier > 0 ? static_cast<float>(points) / static_cast<float>(pointsToNextTier) : 0.0f);
    }
}

void DailyRewardMenu::UpdateStateIfOpen() {
    if (IsShown()) {
        UpdateState(false, true);
    }
}

// Compares the progression data with what the screen last showed and refreshes only on a
// difference. After that it handles the unlock text, the tier-up popup, the store spacing and the
// delayed layout.
void DailyRewardMenu::OnFrame() {
    if (menuReference == nullptr) {
        return;
    }
    const bool hasSchedule = HasRewardSchedule();
    const bool locked = IsLocked();
    // Exactly one of the three groups is active: locked wins, then unlocked if there is a period,
    // otherwise fetching.
    unlockedGroup->SetActive(hasSchedule && !locked);
    fetchingGroup->SetActive(!hasSchedule && !locked);
    lockedGroup->SetActive(locked);

    const bool online = IsOnline();
    // A subscription bought or synchronised while the screen shows brings its element.
    const bool subscriptionAppeared = !didHaveSubscription && HasSubscriptionWithMoreToClaim();
    // A full state that arrives while the screen shows brings the period anew, with rewards of its own.
    const bool periodReplaced =
        hasSchedule && !rewardElements.empty() && GetRewardSchedule()->period->rewards != shownRewards;
    // These cases may bring other rewards, so the icons are filled again before the state is
    // applied. The branch below keeps the icons, because only claims have changed.
    if (subscriptionAppeared || (hasSchedule && !didHaveSchedule) || (online && !wasOnline) || periodReplaced) {
        CreateRewardIcons();
        UpdateState(false, true);
        UpdateLoyaltyState();
    } else if (hasSchedule && !rewardElements.empty() && ClaimsChangedSinceShown()) {
        // A claim made in the other host, the popup over the quest overview's tab or the tab after the popup, is
        // this week's too: its day is taken here and its Claim no longer offered.
        UpdateState(false, true);
        UpdateLoyaltyState();
    }
    // Remembered after the comparisons above, so that each change is seen once and not on every
    // frame.
    wasOnline = online;
    didHaveSchedule = hasSchedule;

    // Written a single time: once its node is active, this block is skipped.
    if (locked && !unlockText->GetNode().IsActive()) {
        const Locks* locks = menuReference->gameConfig->locks.get();
        unlockText->GetNode().SetActive(true);
        unlockText->SetText(LocalizationUtil::GetString2("term:ui/daily_login_bonus_unlocks")
                                .Replace("hero_level", locks != nullptr ? locks->dailyLoginBonus.minHeroLevel : 0)
                                .ToString());
    }
    SetActive(cheatGroup.Get(), IsCheatMode());

    // The order of the test matters: during a reward sequence TryShowTierUpPopup is not even
    // called, so the tier-up is left for a frame after the sequence has ended.
    if (!inRewardSequence && menuReference->userProgression->loyaltyProgression->TryShowTierUpPopup()) {
        ShowLoyaltyLevelUp();
    }
    if (StoreSection* offers = subscriptionStoreSection.Get()) {
        // A lone product gets extra space above it. The padding is set only when the value
        // changes, not on every frame.
        const int topSpace = offers->Elements().size() == 1 ? topSpaceInStoreForSingleProduct : 0;
        if (topSpace != appliedTopSpace) {
            appliedTopSpace = topSpace;
            if (auto* group = offers->productsRoot->GetComponent<engine::LayoutGroup>()) {
                engine::Insets padding = group->Padding();
                padding.top = static_cast<float>(topSpace);
                group->SetPadding(padding);
            }
        }
    }
    if (needsLayout > 0 && --needsLayout == 0) {
        if (Node* parent = GetNode().Parent(); parent != nullptr) {
            Node* grandparent = parent->Parent();
            // Rebuilds from two levels up if there is a grandparent, otherwise from the parent, so
            // that containers around the menu adapt to its new size.
            engine::Layout::RebuildNow(grandparent != nullptr ? *grandparent : *parent);
        }
    }
}

// True when the claims, the time of the last claim or the claim state differ from those recorded
// by UpdateState. Each UpdateState with a period records them again, which ends the difference.
// Without a period there is nothing to compare.
bool DailyRewardMenu::ClaimsChangedSinceShown() const {
    const RewardScheduleProgressionData* schedule = GetRewardSchedule();
    if (schedule == nullptr || !schedule->period) {
        return false;
    }
    return schedule->period->numClaimedRewards != activeIndex || schedule->period->lastClaimedTime != shownLastClaim ||
           rewardScheduleProgression->GetClaimState() != shownClaimState;
}

// Makes the menu visible by itself, without going through Show: no icons are filled and no day
// states are set here.
void DailyRewardMenu::ShowLoyaltyLevelUp() {
    shown = true;
    GetNode().SetActive(true);
    SetActive(loyaltyLevelUpRoot.Get(), true);
    if (menuReference->soundPlayer != nullptr && menuReference->soundSetup != nullptr) {
        menuReference->soundPlayer->PlaySoundEvent(menuReference->soundSetup->loyaltyLevelUp, false);
    }
    UpdateLoyaltyState();
}

// Sends the claim for the current day. The answer arrives in OnClaimed, and the screen shows
// progress until then.
void DailyRewardMenu::Claim() {
    RewardScheduleProgressionData* schedule = GetRewardSchedule();
    if (schedule == nullptr || !schedule->period) {
        return;
    }
    // Set before the request, so that a callback which ran during the call would have the last
    // word on the flag. The loyalty values are taken now because the count has to start from the
    // points before the claim.
    inRewardSequence = true;
    previousLoyalty = userProgressionData->loyalty.pointsOnTier;
    previousMaxLoyalty = userProgressionData->loyalty.pointsToNextTier;
    const bool sent = rewardScheduleProgression->ClaimScheduledReward(
        GetRewardScheduleId(),
        Bind(this,
             [this](const std::optional<ClaimScheduledRewardResponseDto>&, const std::shared_ptr<RewardResult>& result,
                    const MaybeError& error) { OnClaimed(result, error.has_value()); }),
        IsCheatMode());
    // No request means no callback to end the sequence, so it is ended here. Otherwise the tier-up
    // popup would stay blocked.
    if (!sent) {
        inRewardSequence = false;
    }
    UpdateState(true, false);
}

// Ends a claim. On success it plays the sound, informs the subscriptions and starts either the
// loot opening or the direct reward animation; on failure it only ends the sequence. Both paths
// finish with a refreshed state.
void DailyRewardMenu::OnClaimed(const std::shared_ptr<RewardResult>& result, bool failed) {
    // Taken at the start, because the sequences below may change what is visible, and the
    // notification depends on whether the player was looking at the menu when the answer came.
    const bool wasShown = IsShown();
    if (failed) {
        inRewardSequence = false;
    } else {
        RewardScheduleProgressionData* schedule = GetRewardSchedule();
        // activeIndex still comes from the last UpdateState and is read before the one at the end
        // of this method. The range checks cover a period that was replaced by a shorter one or
        // removed in the meantime, in which case reward is null.
        const Reward* reward = schedule != nullptr && schedule->period && activeIndex >= 0 &&
                                       activeIndex < static_cast<int>(schedule->period->rewards.size())
                                   ? schedule->period->rewards[activeIndex].get()
                                   : nullptr;
        const bool lootSequence =
            result != nullptr && WorldLootPresenter::ShouldShowLootOpeningSequence(reward, *result);
        if (wasShown && menuReference->soundPlayer != nullptr && menuReference->soundSetup != nullptr) {
            menuReference->soundPlayer->PlaySoundEvent(menuReference->soundSetup->claimDailyRewardSoundEvent, false);
        }
        DailyRewardElement* element = activeIndex >= 0 && activeIndex < static_cast<int>(rewardElements.size())
                                          ? rewardElements[activeIndex]
                                          : nullptr;
        for (SubscriptionElement* subscription : activeSubscriptionElements) {
            subscription->OnClaim();
        }
        if (lootSequence) {
            MenuSystems& menus = *menuReference->menuSystems;
            // The loot opening takes over, and inRewardSequence stays true until its callback. The
            // element is captured as a plain pointer, which rests on the day elements being reused
            // rather than recreated while the menu lives.
            WorldLootPresenter::Show(
                menus, result,
                Bind(this,
                     [this, element] {
                         WorldLootPresenter::Hide(*menuReference->menuSystems);
                         // Must come before ClaimLoyaltyReward, which sets the flag again for the
                         // duration of its count. The other way round, a tier-up could break into
                         // the count.
                         inRewardSequence = false;
                         if (element != nullptr) {
                             element->ClaimLoyaltyReward();
                         }
                     }),
                [] {}, true, false, ModalGroup::Popups);
        } else {
            if (result != nullptr) {
                // Without a loot opening the result is handed to the inbox progression directly.
                menuReference->userProgression->inboxProgression->ClaimRewardResult(result);
            }
            // Cleared before the loyalty reward starts, for the same reason as in the callback
            // above.
            inRewardSequence = false;
            if (element != nullptr) {
                element->ClaimSequence();
                element->ClaimLoyaltyReward();
            }
        }
    }
    // The player has left the menu or hidden its tab, so the outcome is told by a notification,
    // for failures too.
    if (!wasShown) {
        if (NotificationView* notifications = menuReference->menuSystems->NotificationView()) {
            notifications->ShowNotification(
                LocalizationUtil::GetString(failed ? "term:notification/claimed_daily_reward_failed"
                                                   : "term:notification/claimed_daily_reward"),
                kNotificationSeconds);
        }
    }
    UpdateState(true, false);
}

// Counts the loyalty bar up from the points held before the claim. previousLoyalty and
// previousMaxLoyalty must have been stored beforehand, as Claim and Button_CheatIncreaseLoyalty
// do. When the menu is not shown nothing is animated.
void DailyRewardMenu::TriggerLoyaltyReward(int loyaltyPoints, const Node& from) {
    if (!IsShown()) {
        return;
    }
    // The sequence lasts until the count is done, so that a tier-up's level-up waits for it.
    inRewardSequence = true;
    float delay = 0;
    float duration = kLoyaltyCountSeconds;
    if (loyaltyRewardFlyIn) {
        loyaltyRewardFlyIn->ShowReward(from.Position(), UIUtils::SignedText(loyaltyPoints), loyaltyPoints, 0);
        // With a fly-in the count waits for it and takes over its duration; without one it starts
        // at once and lasts kLoyaltyCountSeconds.
        delay = loyaltyRewardFlyIn->GetCountupDelay();
        duration = loyaltyRewardFlyIn->GetCountupDuration();
    }
    // A claim that reaches the next tier fills the bar; the record's new tier shows once the count is done.
    const int pointsToNextTier = previousMaxLoyalty;
    // Capped at the old tier's goal: 80 points plus 30 with a goal of 100 counts to 100, not 110.
    // UpdateLoyaltyState then shows what the record holds.
    const int counted = std::min(previousLoyalty + loyaltyPoints, std::max(pointsToNextTier, 0));
    // A count that is still running is stopped first, or two would write to the same bar and text.
    loyaltyCount.Stop();
    loyaltyCount = UIUtils::CountUp(
        *this, previousLoyalty, counted, duration, delay, {},
        [this, pointsToNextTier](float value) { ShowLoyaltyProgress(static_cast<int>(value), pointsToNextTier); },
        [this] {
            inRewardSequence = false;
            UpdateLoyaltyState();
        });
}

void DailyRewardMenu::Cheat_NextDailyReward() {
    rewardScheduleProgression->Cheat_NextScheduledReward(GetRewardScheduleId());
    UpdateState(true, true);
}

// Resets the schedule and asks for a sync. The screen is not refreshed here; OnFrame does that
// once the period or its claims differ from what is shown.
void DailyRewardMenu::Cheat_ResetDailyRewardSchedule() {
    rewardScheduleProgression->Cheat_ResetRewardSchedule(GetRewardScheduleId());
    menuReference->userProgression->gameServices.SyncGameState();
}

void DailyRewardMenu::Button_CheatIncreaseLoyalty() {
    const LoyaltyProgressionData& loyalty = userProgressionData->loyalty;
    // Stored before the change, as in Claim, because the count in the callback starts from these
    // values.
    previousLoyalty = loyalty.pointsOnTier;
    previousMaxLoyalty = loyalty.pointsToNextTier;
    const int points = loyalty.pointsOnTier + kCheatLoyaltyPoints;
    // Reaching the goal moves up one tier and keeps the remainder: 120 points with a goal of 100
    // become the next tier with 120 % 100 = 20. Without a goal the points just add up, which also
    // avoids a modulo by 0.
    const bool tierUp = loyalty.pointsToNextTier > 0 && points >= loyalty.pointsToNextTier;
    const int onTier = loyalty.pointsToNextTier > 0 ? points % loyalty.pointsToNextTier : points;
    menuReference->userProgression->loyaltyProgression->Cheat_SetLoyaltyPoints(
        loyalty.tier + (tierUp ? 1 : 0), onTier == 0 ? points : onTier,
        Bind(this, [this] { TriggerLoyaltyReward(kCheatLoyaltyPoints, cheatGroup ? *cheatGroup : GetNode()); }));
}

// Points stop at 0, and no rest is carried over when the result would be negative. No count is
// played, so the previous values are not stored and the callback writes the new ones directly.
void DailyRewardMenu::Button_CheatDecreaseLoyalty() {
    const LoyaltyProgressionData& loyalty = userProgressionData->loyalty;
    const int points = loyalty.pointsOnTier - kCheatLoyaltyPoints;
    menuReference->userProgression->loyaltyProgression->Cheat_SetLoyaltyPoints(
        points < 0 ? loyalty.tier - 1 : loyalty.tier, std::max(points, 0),
        Bind(this, [this] { UpdateLoyaltyState(); }));
}

// The popup

void DailyLoginBonusPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, dailyRewardMenu);
    GRIX_METHODS(archive, Close);
}

// The popup is its own modal owner, so a purchase hides and restores the popup itself.
void DailyLoginBonusPopup::Init(const MenuReference& reference, AdsManager* adsManager) {
    menuReference = &reference;
    dailyRewardMenu->InitWithoutSwipeToClose(*this, reference, adsManager);
}

// The node is activated and the modal registered before the menu is shown, because the menu's Show
// updates the modal stack.
void DailyLoginBonusPopup::Show() {
    GetNode().SetActive(true);
    menuReference->menuSystems->modalManager.Show(*this, "DailyLoginBonusPopup", kModalDepth, false, true, false, false,
                                                  ModalGroup::Popups);
    dailyRewardMenu->Show();
}

void DailyLoginBonusPopup::Close() {
    if (!IsOpen()) {
        return;
    }
    // Has to come before the node is switched off: the menu's Close returns early once the menu is
    // inactive in the hierarchy, and then neither the dismissal nor the unloading would happen.
    dailyRewardMenu->Close();
    GetNode().SetActive(false);
}

// The press is reported as consumed in any case, even if Close returns early because the popup is
// not open.
void DailyLoginBonusPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Close();
}

void DailyLoginBonusPopup::OnMenuRelease() {
    dailyRewardMenu->OnMenuRelease();
}

void DailyLoginBonusTab::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, dailyRewardMenu);
}

// The tab is not a modal, so the modal that hosts it is passed on as the owner for the store
// sections and purchases.
void DailyLoginBonusTab::Init(const MenuReference& reference, AdsManager* adsManager, AModal& modalOwner) {
    dailyRewardMenu->InitWithoutSwipeToClose(modalOwner, reference, adsManager);
    GetNode().SetActive(false);
}

void DailyLoginBonusTab::Show() {
    GetNode().SetActive(true);
    dailyRewardMenu->Show();
}

// Only covers the tab, for example when switching to another one: the reward is not dismissed and
// the assets stay loaded. That is left to Close.
void DailyLoginBonusTab::Hide() {
    GetNode().SetActive(false);
}

void DailyLoginBonusTab::Close() {
    // The menu is closed while the tab is still active, since its Close does nothing once it is no
    // longer visible.
    dailyRewardMenu->Close();
    Hide();
}

void DailyLoginBonusTab::OnMenuRelease() {
    dailyRewardMenu->OnMenuRelease();
}

}  // namespace grix
