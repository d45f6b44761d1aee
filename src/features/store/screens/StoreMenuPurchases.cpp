// The purchase side of the store screen: what a buy press opens, how the purchase runs and how what it brought is
// shown once nothing else is in the way.

#include <ranges>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/engine/KeyboardInputUtil.h"
#include "engine/scene/Node.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/store/logic/StoreTrackingUtil.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/DownloadGroupId.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

/// Whether the first loot item of the product's reward is an idol mold.
const ItemConfig* FirstMoldItem(const Product& product, const UserProgressionData& player) {
    // The reward is looked up for this player, and the item found decides in
    // HandleOnPurchaseNonOffer whether the idol popup or the ordinary purchase popup opens.
    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(product, player);
    // No reward, no loot and empty loot all mean that there is no mold. The last test also matters
    // for the next step, because begin() of an empty container must not be dereferenced.
    if (reward == nullptr || !reward->loot || reward->loot->items.empty()) {
        return nullptr;
    }
    // Only the first entry in the container's own order counts. Loot that starts with gold and
    // holds a mold second gives null and is sold through the ordinary purchase popup.
    const ItemConfig* item = reward->loot->items.begin()->second.item;
    return item != nullptr && item->itemType == ItemType::IdolMold ? item : nullptr;
}

}  // namespace

// Routes a buy press. A product that qualifies as a special offer opens the special offer popup,
// and the rest go on to HandleOnPurchaseNonOffer. The null test here matters for that second route
// too, since HandleOnPurchaseNonOffer dereferences the product without a test of its own.
void StoreMenu::HandleOnPurchaseOffer(const ProductPtr& product, StoreSpecialOffer* element) {
    if (product == nullptr) {
        return;
    }
    if (!StoreUtil::ShowAsSpecialOfferPopup(product.get(), *userProgressionData)) {
        HandleOnPurchaseNonOffer(product, element);
        return;
    }
    SpecialOfferPopup* popup = menuSystems->GetSpecialOfferPopup();
    // Without the popup or the universe, which supplies the trigger, the offer can still be bought
    // the ordinary way, so the press is not lost.
    if (popup == nullptr || universe == nullptr) {
        HandleOnPurchaseNonOffer(product, element);
        return;
    }
    const Universe::OfferTrigger& trigger =
        universe->GetOfferTrigger(userProgressionData->store.GetTriggerPoint(product.get()));
    // The callback runs after this method has returned, so it keeps a Ref and tests it before
    // refreshing, instead of keeping the raw pointer. A null element gives an empty Ref and the
    // refresh is skipped.
    Ref<StoreSpecialOffer> held(element);
    popup->Show(
        product, &trigger, GetUiTrackingId(currentlySelectedTabIndex), {},
        [held] {
            if (held) {
                held->RefreshProduct();
            }
        },
        false, true, false);
}

// Opens the purchase popup that fits the product: the idol popup when the loot starts with a mold,
// otherwise the general one. The mold route is asynchronous, because the popup waits for its
// download group, so what it needs later is captured up front.
void StoreMenu::HandleOnPurchaseNonOffer(const ProductPtr& product, StoreSpecialOffer* element) {
    // The semaphore lets one purchase view open at a time. A second press while it is held does
    // nothing. On the mold route it is released by the last callback given to
    // ShowPurchaseableMold; on the ordinary route it is still held when ShowPurchasePopup is
    // called.
    if (!viewSemaphore.Lock()) {
        return;
    }
    if (const ItemConfig* mold = FirstMoldItem(*product, *userProgressionData);
        mold != nullptr && menuSystems->idolPopup != nullptr) {
        // The mold in the idol popup, with its price; its back releases the store.
        Ref<StoreSpecialOffer> held(element);
        // Both locators are read from the element now and kept as Refs, because the buy press in
        // the popup comes later. With a null element they stay empty and null pointers are passed
        // on.
        Ref<Node> heldStatus(element != nullptr ? element->GetPurchaseStatusLocator() : nullptr);
        Ref<Node> heldEffect(element != nullptr ? element->GetPurchaseEffectLocator() : nullptr);
        menuSystems->idolPopup->ShowWhenDownloaded(
            Bind(this,
                 [this, product, mold, held, heldStatus, heldEffect](IdolPopup& popup) {
                     popup.ShowPurchaseableMold(
                         mold, product,
                         Bind(this,
                              [this, product, held, heldStatus, heldEffect] {
                                  // Pressing buy in the idol popup enters the same flow as other
                                  // store purchases, with an amount of 1. The two callbacks run
                                  // only when the purchase really starts, so a player who backs
                                  // out for lack of currency still has the idol popup in front of
                                  // them.
                                  PurchaseWithCantAffordFlow(
                                      product, heldStatus.Get(), heldEffect.Get(),
                                      [this](bool /*didPurchase*/) {
                                          // The popup is looked up again when the purchase starts,
                                          // and may be null by then. Going back through it,
                                          // instead of hiding it directly, lets its back action
                                          // run.
                                          if (IdolPopup* shown = menuSystems->GetIdolPopup(false)) {
                                              shown->Back();
                                          }
                                      },
                                      [held] {
                                          if (held) {
                                              held->UpdateProduct(true);
                                          }
                                      },
                                      1);
                              }),
                         Bind(this, [this] { viewSemaphore.ReleaseIfLocked(); }));
                 }),
            DownloadGroupId::IdolCrafting, *menuSystems);
        return;
    }
    ShowPurchasePopup(product, element);
}

// Buys the product, or leads the player to the missing currency first. It wraps the shared flow in
// StoreUtil and ties its callbacks to this menu: the start callback clears purchaseComplete and
// shows the status, and one of the two completion callbacks stores the result for
// TryShowPurchasedRewards.
void StoreMenu::PurchaseWithCantAffordFlow(const ProductPtr& product, const Node* purchaseStatusLocator,
                                           Node* lootEffectLocator, std::function<void(bool didPurchase)> onClosePopup,
                                           Callback onStartPurchase, int amount) {
    if (product == nullptr) {
        return;
    }
    // Backing out of the missing-currency flow starts nothing, so the store stays complete until a purchase starts.
    Ref<Node> effect(lootEffectLocator);
    // The cast is needed only because Ref holds a mutable Node; the locator is merely handed on to
    // the status view.
    Ref<Node> status(const_cast<Node*>(purchaseStatusLocator));
    // Both completion callbacks are supplied because StoreUtil picks the path from the product and
    // the amount. Ten chests without an amount slider answer through the multi callback, and other
    // purchases answer through the single one.
    StoreUtil::PurchaseWithCantAffordFlowMulti(
        product, amount, purchaseContext, *userProgression, *menuSystems, *gameConfig,
        Bind(this,
             [this, product, effect](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                 HandlePurchaseComplete(result, error, product, effect.Get());
             }),
        Bind(this,
             [this, product, effect](const ProductProgression::RewardResults& results, const MaybeError& error) {
                 HandlePurchaseMultiComplete(results, error, product, effect.Get());
             }),
        Bind(this, [this, product, status, onClosePopup, onStartPurchase] {
            // The flag is cleared before the purchase request goes out, since StoreUtil runs this
            // callback first. Clearing it after the request could wipe out an answer that had
            // already arrived, and the reward would then never be shown.
            purchaseComplete = false;
            if (onClosePopup) {
                onClosePopup(true);
            }
            purchaseStatusView->Show(status.Get(), product, true);
            if (onStartPurchase) {
                onStartPurchase();
            }
        }));
}

// Stores the answer of a single purchase and reports it to the status view. Nothing is displayed
// here: the result waits in showRewardResult until TryShowPurchasedRewards finds no modal in the
// way.
void StoreMenu::HandlePurchaseComplete(const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error,
                                       const ProductPtr& product, Node* lootEffectLocator) {
    purchasedProduct = product;
    // A purchase that failed ends the tutorial too, so that the store is not left locked behind it.
    if (WorldMenu* shell = MenuOf(menuSystems->worldMenu, false)) {
        if (WorldFtueTutorialManager* director = shell->GetWorldFtueTutorialManager()) {
            director->TryCompleteFreeChestStoreTutorial();
        }
    }
    // Only a success leaves something to show. After an error the flag below is still set, but
    // without a stored result TryShowPurchasedRewards returns early.
    if (!error) {
        showRewardResult = rewardResult;
        waitingForLootLocator = lootEffectLocator;
    }
    purchaseStatusView->OnPurchaseComplete(error);
    purchaseComplete = true;
}

// The counterpart of HandlePurchaseComplete for several results at once. It fills
// showRewardResults instead of showRewardResult, and an error leaves purchasedProduct as it was.
void StoreMenu::HandlePurchaseMultiComplete(const ProductProgression::RewardResults& rewardResults,
                                            const MaybeError& error, const ProductPtr& product,
                                            Node* lootEffectLocator) {
    // A multi-buy is of ten chests, never of the free one, so the free-chest tutorial waits for the free chest's own
    // purchase.
    if (!error) {
        showRewardResults = rewardResults;
        purchasedProduct = product;
        waitingForLootLocator = lootEffectLocator;
    }
    purchaseStatusView->OnPurchaseComplete(error);
    purchaseComplete = true;
}

// Buys the free chest directly, without the missing-currency flow: if one chest can't be afforded
// the press is ignored. There is no loot locator, so a reward that flies to the top bar would
// start from the origin.
void StoreMenu::HandleOnPurchaseFreeChest(const ProductPtr& product, const Node* purchaseStatusLocator) {
    if (product == nullptr || !userProgressionData->items.CanAffordFirstCostInProduct(product.get(), 1)) {
        return;
    }
    purchaseStatusView->Show(purchaseStatusLocator, product, true);
    ClosePurchasePopup(true);
    // Cleared before PurchaseProduct is called, so that its completion callback is the last to
    // write the flag.
    purchaseComplete = false;
    // The cheat flag is raised only when cheat mode is on and the store would refuse this
    // purchase. A chest that is available normally is bought without it even in cheat mode.
    const bool cheat = settings != nullptr && settings->IsCheatMode() &&
                       !userProgressionData->store.CanPurchaseProduct(product.get(), 1, false);
    userProgression->productProgression->PurchaseProduct(
        product, true, purchaseContext, 1, nullptr, {},
        Bind(this,
             [this, product](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                 HandlePurchaseComplete(result, error, product, nullptr);
             }),
        ProductProgression::PurchaseProductSettings{.neverAge = false, .ignoreOnlineCheck = false, .cheat = cheat});
}

// Shows the stored result of a finished purchase, if there is one. It may be called repeatedly:
// while a modal is visible the result stays stored for a later call, and once it has been handed
// on the state is cleared so that the same loot is not shown twice.
void StoreMenu::TryShowPurchasedRewards() {
    // Both conditions are needed. The flag alone is also set by failed purchases, and a stored
    // result alone could belong to a purchase that was overtaken by a new one still running.
    if (!purchaseComplete || (showRewardResult == nullptr && !showRewardResults) ||
        menuSystems->modalManager.IsModalVisible(this)) {
        return;
    }
    if (CheatsAllowed() && KeyboardInputUtil::ControlActive()) {
        // Developers claim what was bought without watching it.
        Populate();
        purchaseStatusView->Hide();
        if (showRewardResult != nullptr) {
            userProgression->inboxProgression->ClaimRewardResult(showRewardResult);
        } else {
            userProgression->inboxProgression->ClaimRewardResults(*showRewardResults);
        }
    } else {
        const auto onShow = Bind(this, [this] { GetNode().SetActive(false); });
        // The product is copied into the callback because the loot may close much later, when
        // purchasedProduct could already name another purchase.
        const auto onHide = Bind(this, [this, product = purchasedProduct] {
            menuSystems->MainNavigationMenus()->ToStore();
            // The player comes back where they bought, which a focus on the bought product would move. Only the next
            // tier of a festival's upgrading product, which may stand elsewhere, is brought into view.
            const ProductPtr next = GetCurrentUpgradingProduct(product, *userProgressionData,
                                                               ProductExtension::GetHeroLevel(*userProgressionData));
            if (next != product) {
                FocusOnProduct(next, false);
            }
        });
        if (showRewardResult != nullptr) {
            // The position is where items fly from when the loot sequence is skipped in favour of
            // the top bar. The loot sequence itself doesn't use it. When no locator was stored,
            // the origin stands in.
            const Vector3 start = waitingForLootLocator ? waitingForLootLocator->Position() : Vector3(0, 0, 0);
            StoreUtil::ShowPurchasedReward(
                showRewardResult, purchasedProduct, *gameConfig, *menuSystems, *userProgression, start, universe,
                onShow, onHide, [] { PopulateIfOpen(); }, true, ModalGroup::SlideUps);
        } else {
            StoreUtil::ShowPurchasedMultiBuy(*showRewardResults, *menuSystems, universe, *userProgression, *gameConfig,
                                             onShow, onHide);
        }
    }
    // The stored state goes only after the calls above have received it. showRewardResults is
    // passed on by reference, and ShowPurchasedMultiBuy copies it into its callback, so resetting
    // it here doesn't empty the list that the callback reads.
    waitingForLootLocator = {};
    showRewardResult = nullptr;
    showRewardResults.reset();
}

// Finds the product to focus after a purchase. If the bought product is one of the festival's
// upgrading products, the answer is the last listed one that is unlocked and in stock; otherwise
// the purchased product comes back unchanged, which the caller takes as a sign not to move the
// view.
StoreMenu::ProductPtr StoreMenu::GetCurrentUpgradingProduct(const ProductPtr& purchased, UserProgressionData& player,
                                                            int heroLevel) {
    const std::shared_ptr<LiveEventProgressionData> festival = player.liveEvents.GetActiveFestivalEvent();
    if (festival == nullptr || !festival->products || purchased == nullptr) {
        return purchased;
    }
    // The purchase is matched by productId and not by pointer, because the festival's list may
    // hold a different object for the same product.
    const std::vector<ProductPtr> upgrading = festival->products->GetProducts("UpgradingProduct", heroLevel);
    const bool listed = std::ranges::any_of(
        upgrading, [&](const ProductPtr& product) { return product && product->productId == purchased->productId; });
    if (!listed) {
        return purchased;
    }
    // Walking backwards gives the furthest tier available. With tiers A, B and C, where A was just
    // bought, B is unlocked and in stock and C is still locked, C is passed over and B is
    // returned.
    for (const ProductPtr& product : std::views::reverse(upgrading)) {
        if (product != nullptr && player.store.IsProductLockUnlocked(product.get()) &&
            !player.store.OutOfStock(product.get())) {
            return product;
        }
    }
    // Reached when each listed tier is locked, sold out or null.
    return purchased;
}

}  // namespace grix
