#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/store/Cost.h"
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "features/store/logic/ProductProgression.h"
#include "ui/framework/ModalGroup.h"

namespace grix {

class AdsManager;
class GameConfig;
class MenuSystems;
class PurchaseStatusView;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
enum class PurchaseContext;
struct ItemAmountConfig;
struct Product;
struct RewardResult;
struct Universe;

/// The purchase side of the store functions: buying with the flow that offers the missing gold or gems and then
/// tries again, asking before gems are spent on a tagged product, and presenting what was bought.
namespace StoreUtil {

using ProductPtr = std::shared_ptr<const Product>;
using Callback = std::function<void()>;
using PurchaseSettings = std::optional<ProductProgression::PurchaseProductSettings>;

/// Buys `amount` units when the first price is held; otherwise offers the missing currency and, after gold was
/// bought, starts again by itself (without `onBack` and without the settings).
void PurchaseWithCantAffordFlow(const ProductPtr& product, bool addDelayedLoot, int amount,
                                PurchaseContext purchaseContext, UserProgression& userProgression,
                                MenuSystems& menuSystems, const GameConfig& gameConfig,
                                ProductProgression::OnPurchaseComplete onPurchaseComplete, Callback onStartPurchase,
                                Callback onBack, const std::string& liveEventId, PurchaseSettings settings = {});
/// The same with every result; its retry keeps the settings.
void PurchaseMultiWithCantAffordFlow(const ProductPtr& product, bool addDelayedLoot, int amount,
                                     PurchaseContext purchaseContext, UserProgression& userProgression,
                                     MenuSystems& menuSystems, const GameConfig& gameConfig,
                                     ProductProgression::OnPurchaseCompleteMulti onPurchaseComplete,
                                     Callback onStartPurchase, Callback onBack, const std::string& liveEventId,
                                     PurchaseSettings settings = {});
/// Ten chests without a slider go through the multi form, anything else through the single one; both as delayed
/// loot.
void PurchaseWithCantAffordFlowMulti(const ProductPtr& product, int amount, PurchaseContext purchaseContext,
                                     UserProgression& userProgression, MenuSystems& menuSystems,
                                     const GameConfig& gameConfig,
                                     ProductProgression::OnPurchaseComplete onPurchaseComplete,
                                     ProductProgression::OnPurchaseCompleteMulti onPurchaseCompleteMulti,
                                     Callback onStartPurchase, PurchaseSettings settings = {});
/// Buys the tokens first when converting makes the price payable, or turns `cost` into the price of the
/// conversion when even that is not enough.
void ChestTokenConversion(Cost& cost, UserProgression& userProgression, const ProductPtr& product, int amount,
                          PurchaseContext purchaseContext);
/// Gems missing: the missing-gems popup. Gold missing: the missing-gold popup, then `onGoldPurchaseComplete`.
/// Anything else: the not-enough-currency message.
void CantAffordFlow(const Cost& cost, const GameConfig& gameConfig, MenuSystems& menuSystems,
                    UserProgression& userProgression, Callback onGoldPurchaseComplete, Callback onBack,
                    PurchaseContext purchaseContext);
/// Asks before gems are spent on a product tagged "ConfirmHcPurchase" (any gem price with `ignoreTag`).
void ConfirmPurchase(const ProductPtr& product, const CostAmount& cost, int heroLevel, Callback onOk,
                     MenuSystems& menuSystems, const GameConfig& gameConfig, bool ignoreTag);
void ShowDiamondStorePopup(PurchaseContext purchaseContext, Callback onBack, MenuSystems& menuSystems,
                           UserProgression& userProgression);

/// Where a store element or an offer popup hands its product: the special-offer popup, the purchase popup with an
/// amount, a multi-buy or a direct purchase, each possibly paid by watching an ad. `onHide(true)` comes before the
/// loot of the purchase shows and `onShow` after it; the status view and its locator may be null.
struct OfferPurchase {
    ProductPtr product;
    PurchaseContext purchaseContext;
    const Node* purchaseStatusLocator = nullptr;
    PurchaseStatusView* purchaseStatusView = nullptr;
    std::function<void(bool)> onHide;
    Callback onShow;
    Callback onRefreshProduct;
};
void PurchaseOfferFromStore(const OfferPurchase& offer, const GameConfig& gameConfig, const Universe* universe,
                            UserProgression& userProgression, MenuSystems& menuSystems, AdsManager* adsManager,
                            SoundPlayer* soundPlayer, const std::string& trackingPrefix);
void PurchaseOfferFromPopup(const OfferPurchase& offer, const GameConfig& gameConfig, const Universe* universe,
                            UserProgression& userProgression, MenuSystems& menuSystems, AdsManager* adsManager,
                            SoundPlayer* soundPlayer);
void PurchaseOfferFromStoreOrPopup(const OfferPurchase& offer, const GameConfig& gameConfig, const Universe* universe,
                                   UserProgression& userProgression, MenuSystems& menuSystems, AdsManager* adsManager,
                                   SoundPlayer* soundPlayer, bool fromStore, const std::string& trackingPrefix);
/// A rewarded video: `onAdRewarded` once the reward was earned and the attempt used, `onAdWatched` when the video
/// closed after it, `failed` otherwise. Without attempts left (outside cheat mode) nothing is called.
void WatchAd(Callback onAdWatched, Callback onAdRewarded, Callback failed, const std::string& trackingProductId,
             UserProgression& userProgression, AdsManager* adsManager, MenuSystems& menuSystems,
             SoundPlayer* soundPlayer);

// What was bought.

void ShowPurchasedReward(const std::shared_ptr<RewardResult>& rewardResult, const ProductPtr& product,
                         const GameConfig& gameConfig, MenuSystems& menuSystems, UserProgression& userProgression,
                         Vector3 buyButtonPosition, const Universe* universe, Callback onShowLootSequence,
                         Callback onHideLootSequence, Callback onSkipLootSequence, bool skipOnDiamondOnlyPurchase,
                         ModalGroup modalGroup);
void ShowPurchasedMultiBuy(const ProductProgression::RewardResults& rewardResults, MenuSystems& menuSystems,
                           const Universe* universe, UserProgression& userProgression, const GameConfig& gameConfig,
                           Callback onShowLootSequence, Callback onHideLootSequence);
void ShowLootSequence(const std::shared_ptr<RewardResult>& rewardResult, const GameConfig& gameConfig,
                      MenuSystems& menuSystems, UserProgression& userProgression, const Universe* universe,
                      Callback onShowLootSequence, Callback onHideLootSequence, ModalGroup modalGroup,
                      int unlocksBeforeLoot);
/// Flies every item of the result into the top bar and claims it from the inbox.
void AddRewardToTopBar(const std::shared_ptr<RewardResult>& rewardResult, MenuSystems& menuSystems,
                       UserProgression& userProgression, Vector3 buyButtonPosition, Callback onSkipLootSequence);
void TryShowUnlockedGameModeRarities(int unlocksBeforeLoot, UserProgression& userProgression,
                                     const GameConfig& gameConfig, MenuSystems& menuSystems);

}  // namespace StoreUtil
}  // namespace grix
