/*
 * Carries a store purchase from the price check to the display of what it brought. An offer is
 * routed to a special offer popup, a direct purchase or the purchase popup; the price is then
 * compared with what the player holds, and a shortfall leads to a currency popup, with a retry
 * once gold has been bought. Purchases paid by an ad first play the video and then join its
 * closing with the purchase's answer. Results end in the loot sequence, or fly to the top bar when
 * that may be skipped, and newly unlockable rarities are announced last. Work continues in
 * callbacks that capture the menus, progression and config by reference, so these must outlive a
 * running purchase.
 */
#include "features/store/screens/StorePurchaseFlows.h"

#include <vector>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/PurchaseContext.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Ref.h"
#include "features/ads/logic/AdsProgression.h"
#include "features/ads/screens/AdsSequence.h"
#include "features/encounters/screens/UnlockableLockPopup.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/ads/AdsManager.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix::StoreUtil {
namespace {

constexpr const char* kConfirmHcPurchase = "ConfirmHcPurchase";
constexpr const char* kSkipLootSequence = "SkipLootSequence";
// The exact amount that takes the multi path in PurchaseWithCantAffordFlowMulti. Nine or eleven
// chests would go through the single path with that amount.
constexpr int kMultiChestAmount = 10;

/// The prompt after loot that leads to what the loot opens, with the world menu's forced navigation.
bool TryShowNavigationPrompt(const std::shared_ptr<RewardResult>& rewardResult, MenuSystems& menuSystems) {
    // The returned value tells callers whether something was put in front of the player. On false
    // they go on to TryShowUnlockedGameModeRarities, so at most one of the two follows the loot.
    NavigationPrompt* prompt = menuSystems.GetNavigationPrompt();
    if (prompt == nullptr || rewardResult == nullptr) {
        return false;
    }
    const MetaTutorial* guide =
        MetaTutorials::Find(menuSystems.menuReference.universe, &MetaTutorials::lootRewardNavigationPromptTutorial);
    // The world menu is looked up when the player follows the prompt, not when it is shown, so a
    // menu that has gone by then is skipped.
    return prompt->TryShow(guide, &rewardResult->everything, [&menuSystems] {
        if (WorldMenu* worldMenu = MenuOf(menuSystems.worldMenu, false)) {
            worldMenu->OnForceNavigate();
        }
    });
}
constexpr std::string_view kDiamondStoreId = "diamond_store_popup";
constexpr int kDiamondStoreHeaderHeight = 150;

// Callbacks are optional throughout these flows and are often passed as {}. Going through this
// helper skips an empty one instead of invoking it.
void Call(const Callback& callback) {
    if (callback) {
        callback();
    }
}

/// Whether the content tier sells with an amount slider.
bool IsMultiBuyWithSlider(const Product& product, int heroLevel) {
    // A product without a content tier for this hero level counts as having no slider.
    const ProductContentTier* tier = product.GetContentTier(heroLevel);
    return tier != nullptr && tier->IsMultiBuyWithSlider();
}

}  // namespace

// Buys at once if the price can be paid, otherwise opens the popup for the missing currency.
// Exactly one of the two happens per call. onStartPurchase marks the point where the purchase
// really begins, and onBack serves the player who leaves the currency popup.
void PurchaseWithCantAffordFlow(const ProductPtr& product, bool addDelayedLoot, int amount,
                                PurchaseContext purchaseContext, UserProgression& userProgression,
                                MenuSystems& menuSystems, const GameConfig& gameConfig,
                                ProductProgression::OnPurchaseComplete onPurchaseComplete, Callback onStartPurchase,
                                Callback onBack, const std::string& liveEventId, PurchaseSettings settings) {
    if (product == nullptr) {
        Call(onBack);
        return;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    // The cost is a local copy because ChestTokenConversion may rewrite it. The conversion must
    // come before the affordability test: it can buy the missing tokens, or turn a token price
    // into the price of those tokens so that the right popup opens.
    Cost cost = ProductExtension::GetCost(*product, player, amount);
    ChestTokenConversion(cost, userProgression, product, amount, purchaseContext);
    if (player.items.CanAffordFirstCost(cost)) {
        // Start is announced before the request is sent. Callers use it to reset their completion
        // state and show a status view, which would undo or cover the answer if it came second.
        Call(onStartPurchase);
        userProgression.productProgression->PurchaseProduct(product, addDelayedLoot, purchaseContext, amount, nullptr,
                                                            liveEventId, std::move(onPurchaseComplete), settings);
        return;
    }
    // The retry after the gold has landed goes without the back action and without the settings.
    auto retry = [product, addDelayedLoot, amount, purchaseContext, &userProgression, &menuSystems, &gameConfig,
                  onPurchaseComplete, onStartPurchase, liveEventId] {
        PurchaseWithCantAffordFlow(product, addDelayedLoot, amount, purchaseContext, userProgression, menuSystems,
                                   gameConfig, onPurchaseComplete, onStartPurchase, {}, liveEventId);
    };
    // The callbacks are moved here, after the retry has taken its own copies. The retry also
    // copies the product and the event id, which arrive as references and might not live until the
    // gold popup closes.
    CantAffordFlow(cost, gameConfig, menuSystems, userProgression, std::move(retry), std::move(onBack),
                   purchaseContext);
}

// The same steps as PurchaseWithCantAffordFlow, but the request is PurchaseProductMulti, whose
// answer is a list of results instead of one. A change in the order of conversion, affordability
// test and start callback belongs in both functions.
void PurchaseMultiWithCantAffordFlow(const ProductPtr& product, bool addDelayedLoot, int amount,
                                     PurchaseContext purchaseContext, UserProgression& userProgression,
                                     MenuSystems& menuSystems, const GameConfig& gameConfig,
                                     ProductProgression::OnPurchaseCompleteMulti onPurchaseComplete,
                                     Callback onStartPurchase, Callback onBack, const std::string& liveEventId,
                                     PurchaseSettings settings) {
    if (product == nullptr) {
        Call(onBack);
        return;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    Cost cost = ProductExtension::GetCost(*product, player, amount);
    ChestTokenConversion(cost, userProgression, product, amount, purchaseContext);
    if (player.items.CanAffordFirstCost(cost)) {
        Call(onStartPurchase);
        userProgression.productProgression->PurchaseProductMulti(product, addDelayedLoot, purchaseContext, amount,
                                                                 nullptr, liveEventId, std::move(onPurchaseComplete),
                                                                 settings);
        return;
    }
    // This retry passes the settings on, and drops only the back action. It runs the whole
    // function again, so the price and the holdings are read afresh after the gold has arrived.
    auto retry = [product, addDelayedLoot, amount, purchaseContext, &userProgression, &menuSystems, &gameConfig,
                  onPurchaseComplete, onStartPurchase, liveEventId, settings] {
        PurchaseMultiWithCantAffordFlow(product, addDelayedLoot, amount, purchaseContext, userProgression, menuSystems,
                                        gameConfig, onPurchaseComplete, onStartPurchase, {}, liveEventId, settings);
    };
    CantAffordFlow(cost, gameConfig, menuSystems, userProgression, std::move(retry), std::move(onBack),
                   purchaseContext);
}

// Chooses between the single and the multi request, which is why it takes a completion callback
// for each; only the chosen one is passed on. Neither path gets a back action, so leaving the
// currency popup reports nothing to the caller.
void PurchaseWithCantAffordFlowMulti(const ProductPtr& product, int amount, PurchaseContext purchaseContext,
                                     UserProgression& userProgression, MenuSystems& menuSystems,
                                     const GameConfig& gameConfig,
                                     ProductProgression::OnPurchaseComplete onPurchaseComplete,
                                     ProductProgression::OnPurchaseCompleteMulti onPurchaseCompleteMulti,
                                     Callback onStartPurchase, PurchaseSettings settings) {
    const int heroLevel = ProductExtension::GetHeroLevel(userProgression.userProgressionData);
    // A null product gives a null reward and therefore no chest, which keeps the dereference in
    // the test below from being reached. It then takes the single path, which returns on null.
    const std::shared_ptr<const Reward> reward =
        product != nullptr ? ProductExtension::GetReward(*product, userProgression.userProgressionData) : nullptr;
    const bool hasChest = reward != nullptr && reward->GetChest() != nullptr;
    // All three conditions must hold. Ten chests without a slider are opened as ten results, while
    // the same ten from a slider product are one purchase with an amount of 10 and one result.
    if (hasChest && !IsMultiBuyWithSlider(*product, heroLevel) && amount == kMultiChestAmount) {
        PurchaseMultiWithCantAffordFlow(product, true, amount, purchaseContext, userProgression, menuSystems,
                                        gameConfig, std::move(onPurchaseCompleteMulti), std::move(onStartPurchase), {},
                                        "", settings);
        return;
    }
    PurchaseWithCantAffordFlow(product, true, amount, purchaseContext, userProgression, menuSystems, gameConfig,
                               std::move(onPurchaseComplete), std::move(onStartPurchase), {}, "", settings);
}

// Prepares a chest token price for the affordability test that follows. There are three outcomes:
// enough tokens are held and nothing changes; the missing tokens can be bought, and are; or they
// can't, and the cost becomes what they would have cost.
void ChestTokenConversion(Cost& cost, UserProgression& userProgression, const ProductPtr& product, int amount,
                          PurchaseContext purchaseContext) {
    UserProgressionData& player = userProgression.userProgressionData;
    const ItemProgressionData& items = player.items;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    // Tokens that are held pay for themselves.
    if (items.CanAffordFirstCostInProduct(product.get(), amount)) {
        return;
    }
    // The product that supplies the missing tokens is bought here, with no callback. The cost is
    // left in tokens, so the caller's affordability test then runs against the tokens the player
    // holds after this purchase.
    if (items.CanAffordProductWithChestTokenConversion(product.get(), amount)) {
        const std::optional<ProductAmount> conversion =
            items.GetConversionProductsForChestTokens(cost.GetFirstCost(), heroLevel);
        if (conversion && conversion->product != nullptr) {
            userProgression.productProgression->PurchaseProduct(conversion->product, false, purchaseContext,
                                                                conversion->amount, nullptr, "", nullptr);
        }
        return;
    }
    // If the missing tokens would cost 300 gems that the player doesn't have, the cost becomes 300
    // gems. CantAffordFlow then opens the diamonds popup, where a price in tokens would only have
    // given the general message.
    if (items.IsChestTokenCost(cost.GetFirstCost(), heroLevel)) {
        const std::optional<ProductAmount> conversion =
            items.GetConversionProductsForChestTokens(cost.GetFirstCost(), heroLevel);
        if (conversion && conversion->product != nullptr) {
            cost = ProductExtension::GetCost(*conversion->product, player, conversion->amount);
        }
    }
}

// Opens one popup for the currency that is missing, testing gems before gold, so a cost that holds
// both leads to the diamonds popup. Only the gold popup leads back into the purchase; after buying
// gems the player has to press buy again.
void CantAffordFlow(const Cost& cost, const GameConfig& gameConfig, MenuSystems& menuSystems,
                    UserProgression& userProgression, Callback onGoldPurchaseComplete, Callback onBack,
                    PurchaseContext purchaseContext) {
    const ItemConfig* gems = gameConfig.standardItems.hcItem;
    const ItemConfig* gold = gameConfig.standardItems.goldItem;
    if (cost.GetAmount(gems) > 0) {
        if (NotEnoughDiamondsPopup* popup = menuSystems.GetNotEnoughDiamondsPopup()) {
            popup->Show([onBack] { Call(onBack); }, purchaseContext, false);
        }
        return;
    }
    if (cost.GetAmount(gold) > 0) {
        NotEnoughGoldPopup* popup = menuSystems.GetNotEnoughGoldPopup();
        if (popup == nullptr) {
            return;
        }
        // The popup is told the shortfall and not the price. For a price of 500 gold with 320
        // held, it is asked for 180.
        const int missing = cost.GetAmount(gold) - userProgression.userProgressionData.items.GetAmountOf(gold);
        popup->Show(
            missing, purchaseContext,
            [&menuSystems, onGoldPurchaseComplete] {
                // The gold popup is closed before the retry, because the retry may itself open a
                // popup if the price still can't be paid.
                if (NotEnoughGoldPopup* shown = menuSystems.GetNotEnoughGoldPopup(false)) {
                    shown->Close();
                }
                Call(onGoldPurchaseComplete);
            },
            [onBack] { Call(onBack); });
        return;
    }
    // Other currencies have no popup of their own here. The player gets a plain message, and
    // neither callback runs.
    if (MessagePopup* message = menuSystems.GetMessagePopup()) {
        message->Show(LocalizationUtil::GetString("term:notification/notification_not_enough_currency"), false, {}, {},
                      true, "buttons/ok", "buttons/cancel");
    }
}

// Asks before gems are spent, and otherwise runs onOk straight away. A caller must therefore
// expect onOk to be called before this function returns.
void ConfirmPurchase(const ProductPtr& product, const CostAmount& cost, int heroLevel, Callback onOk,
                     MenuSystems& menuSystems, const GameConfig& gameConfig, bool ignoreTag) {
    if (product == nullptr) {
        Call(onOk);
        return;
    }
    // ignoreTag forces the question for a product without the tag, but the cost must still be in
    // gems. A tagged product at 50 gold goes through unasked; at 50 gems the message appears with
    // the amount 50. If there is no message popup, the purchase goes on without a question.
    const bool asks = ignoreTag || product->HasTag(kConfirmHcPurchase, heroLevel);
    MessagePopup* message = menuSystems.GetMessagePopup();
    if (!asks || cost.item != gameConfig.standardItems.hcItem || message == nullptr) {
        Call(onOk);
        return;
    }
    message->Show(LocalizationUtil::GetString("term:store/store_confirm_purchase"), true, std::move(onOk), {}, false,
                  "buttons/ok", "buttons/cancel", true, true, cost.amount, false);
}

// Opens the multi-offer popup with the visuals of the diamond store and sets it to close after a
// purchase. The tracking below doesn't depend on the popup, only on the tracking service being
// there.
void ShowDiamondStorePopup(PurchaseContext purchaseContext, Callback onBack, MenuSystems& menuSystems,
                           UserProgression& userProgression) {
    if (MultiOfferPopup* popup = menuSystems.GetDiamondStorePopup()) {
        StorePopupVisual visual;
        visual.headerHeight = kDiamondStoreHeaderHeight;
        visual.bottomHeight = 0;
        visual.headerTerm = "term:ui/shop_header_diamonds";
        visual.promotionalAssetId = "multioffer_popup_creature";
        popup->Show(std::string(kDiamondStoreId), visual, std::move(onBack));
        popup->EnableCloseAfterPurchase();
    }
    GameServices& services = userProgression.gameServices;
    if (services.userAcquisitionAlgorithmsTrackingService != nullptr) {
        services.userAcquisitionAlgorithmsTrackingService->TrackDiamondStorePopupOpened(purchaseContext);
    }
}

namespace {

// How long the answer may take after the video has closed before the player is told that the
// reward will come later.
constexpr float kDelayedRewardSeconds = 5.0f;

bool IsCheatMode(UserProgression& userProgression) {
    return userProgression.gameServices.settings.IsCheatMode();
}

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// The backdrop is raised by WatchAd when the ad's reward is granted. Each path that ends without
// loot has to close it, or it would stay over the screen.
void ClosePostGameBackdrop(MenuSystems& menuSystems) {
    if (PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop(false)) {
        backdrop->Close();
    }
}

/// A wide multi-offer popup that made way for the video comes back when the video fails.
void UnhideWideMultiOfferPopup(MenuSystems& menuSystems) {
    if (MultiOfferPopup* wide = menuSystems.GetMultiOfferWidePopup(false); wide != nullptr && wide->IsOpen()) {
        wide->UnHideModal();
    }
}

/// The multi-offer popups that are open now, which make way for a multi-buy's opening and come back after it.
std::vector<Ref<MultiOfferPopup>> OpenMultiOfferPopups(MenuSystems& menuSystems) {
    std::vector<Ref<MultiOfferPopup>> open;
    for (MultiOfferPopup* popup : {menuSystems.GetMultiOfferPopup(false), menuSystems.GetMultiOfferWidePopup(false)}) {
        // Only popups active at this moment are collected, so one that exists but is closed is not
        // brought up when the loot ends.
        if (popup != nullptr && popup->GetNode().IsActive()) {
            open.emplace_back(popup);
        }
    }
    return open;
}

void ShowFailedToGetAd(MenuSystems& menuSystems) {
    if (MessagePopup* message = menuSystems.GetMessagePopup()) {
        message->Show(LocalizationUtil::GetString("term:store/store_failed_to_get_ad"), false, {}, {}, true,
                      "buttons/ok", "buttons/cancel");
    }
}

/// What one purchase paid by an ad keeps between the video's callbacks and the purchase's answer.
struct AdPurchaseState {
    // Set when the ad grants its reward, just before the purchase is requested.
    bool adRewarded = false;
    // Set when the video has closed after a granted reward. Together with rewardReady it decides
    // which of the two callbacks reports the outcome.
    bool adWatchCompleted = false;
    // Set once the purchase has answered, with a result or an error.
    bool rewardReady = false;
    // Set when the wait ran out. From then on a late answer is stored but no longer passed to the
    // outcome, because the player has already been told to expect the reward later.
    bool delayedReward = false;
    // Kept for the case where the answer arrives while the video is still playing; the closing of
    // the video then passes it on together with savedError.
    std::shared_ptr<RewardResult> savedRewardResult;
    MaybeError savedError;

    std::string Flags() const {
        return fmt::format("adRewarded={} adWatchCompleted={} rewardReady={} delayedReward={}", Flag(adRewarded),
                           Flag(adWatchCompleted), Flag(rewardReady), Flag(delayedReward));
    }
};

using AdOutcome = std::function<void(const std::shared_ptr<RewardResult>&, const MaybeError&)>;
using AdPurchase = std::function<void(ProductProgression::OnPurchaseComplete)>;

/// Watches the ad, then makes the purchase, and tells `outcome` once both the video has closed and the answer is in;
/// an answer later than five seconds after the video waits as delayed loot behind the delayed-reward popup.
void PurchaseAfterAd(const ProductPtr& product, AdPurchase purchase, AdOutcome outcome,
                     UserProgression& userProgression, AdsManager* adsManager, MenuSystems& menuSystems,
                     SoundPlayer* soundPlayer) {
    // The state is shared by callbacks that run after this function has returned, in an order that
    // isn't fixed. The last owner among them frees it.
    auto state = std::make_shared<AdPurchaseState>();
    auto onAdRewarded = [state, purchase, outcome] {
        state->adRewarded = true;
        GrixLogger::LogDevDebug("PurchaseAfterAd: {}", state->Flags());
        // Suppose the video closes at second 4. An answer at second 2 is only stored here, as
        // adWatchCompleted is still false. One at second 6 goes straight to the outcome, and the
        // timer at second 9 then finds rewardReady set and does nothing. One at second 10 finds
        // delayedReward set and is not reported.
        purchase([state, outcome](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
            state->savedRewardResult = result;
            state->savedError = error;
            GrixLogger::LogDevDebug("Purchase Complete({}, {}): {}", result != nullptr ? "result" : "null",
                                    error ? error->GetErrorMessage() : "null", state->Flags());
            if (state->adWatchCompleted && !state->delayedReward) {
                outcome(result, error);
            }
            state->rewardReady = true;
        });
    };
    auto onAdWatched = [state, outcome, &menuSystems] {
        state->adWatchCompleted = true;
        GrixLogger::LogDevDebug("Ad Watched: {}", state->Flags());
        if (!state->adRewarded) {
            return;
        }
        // The answer came during the video, and the purchase callback held it back, so reporting
        // it here is the first and only time.
        if (state->rewardReady) {
            outcome(state->savedRewardResult, state->savedError);
            return;
        }
        auto delayed = [state, &menuSystems] {
            if (state->rewardReady) {
                return;
            }
            state->delayedReward = true;
            if (DelayedRewardPopup* popup = menuSystems.GetDelayedRewardPopup()) {
                popup->Show([&menuSystems] { ClosePostGameBackdrop(menuSystems); });
            }
        };
        PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop();
        if (backdrop != nullptr) {
            // The timer is attached to the backdrop that WatchAd raised. Without a backdrop there
            // is nothing to run the wait, and the delayed-reward popup opens at once.
            NodeBehaviorExtensions::DelayedInvoke(backdrop, kDelayedRewardSeconds, std::move(delayed));
        } else {
            delayed();
        }
    };
    WatchAd(
        std::move(onAdWatched), std::move(onAdRewarded), [&menuSystems] { ShowFailedToGetAd(menuSystems); },
        product->productId, userProgression, adsManager, menuSystems, soundPlayer);
}

// Settings shared by both purchases that an ad pays for. The first two flags are the opposite of
// what the store's free chest uses, and cheat follows the game's settings directly.
ProductProgression::PurchaseProductSettings AdPurchaseSettings(UserProgression& userProgression) {
    return {.neverAge = true, .ignoreOnlineCheck = true, .cheat = IsCheatMode(userProgression)};
}

// The status view is optional in an offer. This is passed as the start callback of paid purchases,
// so it doesn't appear while the player is still in a missing-currency popup.
void ShowStatus(const OfferPurchase& offer) {
    if (offer.purchaseStatusView != nullptr) {
        offer.purchaseStatusView->Show(offer.purchaseStatusLocator, offer.product, true);
    }
}

void Call(const std::function<void(bool)>& callback, bool value) {
    if (callback) {
        callback(value);
    }
}

}  // namespace

// Entry for a press in the store, where a special offer first opens its own popup. The tracking
// prefix is handed to that popup.
void PurchaseOfferFromStore(const OfferPurchase& offer, const GameConfig& gameConfig, const Universe* universe,
                            UserProgression& userProgression, MenuSystems& menuSystems, AdsManager* adsManager,
                            SoundPlayer* soundPlayer, const std::string& trackingPrefix) {
    PurchaseOfferFromStoreOrPopup(offer, gameConfig, universe, userProgression, menuSystems, adsManager, soundPlayer,
                                  true, trackingPrefix);
}

// Entry for a press inside a popup. A special offer is bought directly here, because opening its
// popup again would lead back to the same press. No special offer popup is opened on this way, so
// the tracking prefix is empty.
void PurchaseOfferFromPopup(const OfferPurchase& offer, const GameConfig& gameConfig, const Universe* universe,
                            UserProgression& userProgression, MenuSystems& menuSystems, AdsManager* adsManager,
                            SoundPlayer* soundPlayer) {
    PurchaseOfferFromStoreOrPopup(offer, gameConfig, universe, userProgression, menuSystems, adsManager, soundPlayer,
                                  false, "");
}

// Picks one of four routes. A special offer pressed in the store opens its popup; pressed in a
// popup it is bought at once, either as a multi-buy or singly. The rest go to the purchase popup,
// which also takes a special offer from the store when its own popup or the universe isn't there.
void PurchaseOfferFromStoreOrPopup(const OfferPurchase& offer, const GameConfig& gameConfig, const Universe* universe,
                                   UserProgression& userProgression, MenuSystems& menuSystems, AdsManager* adsManager,
                                   SoundPlayer* soundPlayer, bool fromStore, const std::string& trackingPrefix) {
    const ProductPtr& product = offer.product;
    if (product == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    WorldMenu* worldMenu = MenuOf(menuSystems.worldMenu, false);
    WorldMap* worldMap = worldMenu != nullptr ? worldMenu->GetWorldMap() : nullptr;
    // Recorded at the press and captured by the loot callbacks, so that the map is hidden and
    // shown again as a pair. Asking again when the loot ends would find the map hidden and leave
    // it so.
    const bool fromWorldMap = worldMap != nullptr && worldMap->IsVisible();
    const bool isAd = IsAdProduct(product.get(), player);
    const bool specialOffer = ShowAsSpecialOfferPopup(product.get(), player);
    if (specialOffer && fromStore && universe != nullptr) {
        if (SpecialOfferPopup* popup = menuSystems.GetSpecialOfferPopup()) {
            const Universe::OfferTrigger& trigger = universe->GetOfferTrigger(player.store.GetTriggerPoint(product));
            popup->Show(product, &trigger, trackingPrefix, {}, offer.onRefreshProduct, false, true, false);
            return;
        }
    }

    // This test must come before the general popup route below, which also matches such a product
    // but would buy an amount of 1.
    if (specialOffer && !fromStore && ProductHasOnlyMultiBuy(product.get(), heroLevel)) {
        const int amount = GetMultiBuyProductAmount(product.get(), player);
        if (isAd) {
            GrixLogger::LogError("Ads not supported on Multi Buy.");
            return;
        }
        // Gathered before the purchase starts, so that the popups hidden for the loot and those
        // brought back afterwards are the same ones.
        std::vector<Ref<MultiOfferPopup>> openPopups = OpenMultiOfferPopups(menuSystems);
        PurchaseMultiWithCantAffordFlow(
            product, true, amount, offer.purchaseContext, userProgression, menuSystems, gameConfig,
            [offer, openPopups, &menuSystems, universe, &userProgression, &gameConfig](
                const ProductProgression::RewardResults& results, const MaybeError& error) {
                // The status view is told first and also on an error, since it was shown at the
                // start and has to leave its waiting state either way. Only a success goes on to
                // hide the offer and show the loot.
                if (offer.purchaseStatusView != nullptr) {
                    offer.purchaseStatusView->OnPurchaseComplete(error);
                }
                if (error) {
                    return;
                }
                Call(offer.onHide, true);
                ShowPurchasedMultiBuy(
                    results, menuSystems, universe, userProgression, gameConfig,
                    [openPopups] {
                        for (const Ref<MultiOfferPopup>& popup : openPopups) {
                            if (popup) {
                                popup->HideModal();
                            }
                        }
                    },
                    [openPopups, offer] {
                        for (const Ref<MultiOfferPopup>& popup : openPopups) {
                            // A popup is brought back only if it still exists and is still hidden.
                            // One that was closed or shown again in the meantime is left alone.
                            if (popup && popup->IsHidden()) {
                                popup->UnHideModal();
                            }
                        }
                        Call(offer.onShow);
                    });
            },
            [offer] { ShowStatus(offer); }, {}, "");
        return;
    }

    if (specialOffer && !fromStore) {
        // Shared by the paid and the ad purchase, which differ only in paidByAd. It is copied into
        // the callbacks of both, so its captures must remain valid until the loot has closed.
        auto complete = [offer, fromWorldMap, worldMap, &menuSystems, universe, &userProgression, &gameConfig](
                            const std::shared_ptr<RewardResult>& result, const MaybeError& error, bool paidByAd) {
            if (offer.purchaseStatusView != nullptr) {
                offer.purchaseStatusView->OnPurchaseComplete(error);
            }
            // No loot follows on this branch, so the backdrop left by an ad is closed here. For a
            // purchase without an ad there may be none, and the helper then does nothing.
            if (error || offer.purchaseStatusLocator == nullptr) {
                ClosePostGameBackdrop(menuSystems);
                return;
            }
            Call(offer.onHide, true);
            // The negated paidByAd lets a paid purchase skip the loot sequence when its product
            // allows that. A reward earned with an ad is shown in full.
            ShowPurchasedReward(
                result, offer.product, gameConfig, menuSystems, userProgression,
                offer.purchaseStatusLocator->Position(), universe,
                [fromWorldMap, worldMap] {
                    if (fromWorldMap) {
                        worldMap->Hide();
                    }
                },
                [fromWorldMap, worldMap, offer] {
                    if (fromWorldMap) {
                        worldMap->SetVisible(true);
                    }
                    Call(offer.onShow);
                },
                {}, !paidByAd, ModalGroup::Popups);
        };
        if (!isAd) {
            PurchaseWithCantAffordFlow(
                product, true, 1, offer.purchaseContext, userProgression, menuSystems, gameConfig,
                [complete](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                    complete(result, error, false);
                },
                [offer] { ShowStatus(offer); }, {}, "");
            return;
        }
        // The purchase is passed as a function because it may run only after the ad has granted
        // its reward. It still passes through the missing-currency flow, with no start or back
        // action.
        PurchaseAfterAd(
            product,
            [product, offer, &userProgression, &menuSystems,
             &gameConfig](ProductProgression::OnPurchaseComplete onComplete) {
                PurchaseWithCantAffordFlow(product, true, 1, offer.purchaseContext, userProgression, menuSystems,
                                           gameConfig, std::move(onComplete), {}, {}, "",
                                           AdPurchaseSettings(userProgression));
            },
            [complete](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                complete(result, error, true);
            },
            userProgression, adsManager, menuSystems, soundPlayer);
        return;
    }

    PurchasePopup* popup = menuSystems.GetPurchasePopup();
    if (popup == nullptr) {
        return;
    }
    // Completion of a single purchase made in the purchase popup. An error or a missing result
    // shows nothing and leaves the popup as it is; otherwise the popup's product is refreshed
    // after the loot, when stock or price may have changed.
    auto complete = [product, &menuSystems, universe, &userProgression, &gameConfig](
                        const std::shared_ptr<RewardResult>& result, const MaybeError& error, bool paidByAd) {
        if (result == nullptr || error) {
            return;
        }
        ShowPurchasedReward(
            result, product, gameConfig, menuSystems, userProgression, Vector3(), universe, {},
            [&menuSystems] {
                if (PurchasePopup* shown = menuSystems.GetPurchasePopup(false)) {
                    shown->UpdateProduct();
                }
            },
            {}, !paidByAd, ModalGroup::Popups);
    };
    // Completion of a ten-chest purchase. It captures each argument of this function by value or
    // by long-lived reference, because it may call the function again once the loot has closed.
    auto completeMulti = [offer, &menuSystems, universe, &userProgression, &gameConfig, adsManager, soundPlayer,
                          fromStore,
                          trackingPrefix](const ProductProgression::RewardResults& results, const MaybeError& error) {
        if (error) {
            return;
        }
        Call(offer.onHide, true);
        ShowPurchasedMultiBuy(
            results, menuSystems, universe, userProgression, gameConfig,
            [&menuSystems] {
                // The purchase popup is only made inactive during the loot, not closed, so that it
                // can still be found and refreshed afterwards.
                if (PurchasePopup* shown = menuSystems.GetPurchasePopup(false)) {
                    shown->GetNode().SetActive(false);
                }
            },
            [offer, &menuSystems, universe, &userProgression, &gameConfig, adsManager, soundPlayer, fromStore,
             trackingPrefix] {
                if (PurchasePopup* shown = menuSystems.GetPurchasePopup(false)) {
                    shown->UpdateProduct();
                }
                // Another round for a product still in stock, or without a stock: the purchase popup comes back.
                if (!userProgression.userProgressionData.store.OutOfStock(offer.product.get())) {
                    // The call isn't nested in the first one, which returned when its popup was
                    // shown. A stock that lasts three rounds brings the popup back after the first
                    // and second, and the third ends the chain.
                    PurchaseOfferFromStoreOrPopup(offer, gameConfig, universe, userProgression, menuSystems, adsManager,
                                                  soundPlayer, fromStore, trackingPrefix);
                }
            });
    };
    popup->Show(
        product, offer.purchaseContext,
        [offer, isAd, complete, completeMulti, &userProgression, &menuSystems, &gameConfig, adsManager,
         soundPlayer](int amount) {
            // The player picks the amount in the popup and it arrives here. Ten chests without a
            // slider end in completeMulti, other purchases in complete.
            if (!isAd) {
                PurchaseWithCantAffordFlowMulti(offer.product, amount, offer.purchaseContext, userProgression,
                                                menuSystems, gameConfig,
                                                [complete](const std::shared_ptr<RewardResult>& result,
                                                           const MaybeError& error) { complete(result, error, false); },
                                                completeMulti, {});
                return;
            }
            PurchaseAfterAd(
                offer.product,
                [offer, amount, &userProgression, &menuSystems,
                 &gameConfig](ProductProgression::OnPurchaseComplete onComplete) {
                    // The single completion is the one that PurchaseAfterAd waits for. The multi
                    // callback has no outcome to report to, so it only logs.
                    PurchaseWithCantAffordFlowMulti(
                        offer.product, amount, offer.purchaseContext, userProgression, menuSystems, gameConfig,
                        std::move(onComplete),
                        [](const ProductProgression::RewardResults&, const MaybeError&) {
                            GrixLogger::LogError("Purchasing 10x chests through ads is not suppoerted.");
                        },
                        {}, AdPurchaseSettings(userProgression));
                },
                [complete, &menuSystems](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                    // The error is handled here because complete merely returns on one, which is
                    // right for a paid purchase but would leave the ad's backdrop standing.
                    if (error) {
                        ClosePostGameBackdrop(menuSystems);
                        return;
                    }
                    complete(result, error, true);
                },
                userProgression, adsManager, menuSystems, soundPlayer);
        },
        [offer] { Call(offer.onShow); }, "", 1);
}

// Plays a rewarded video and reports how it ended. onAdRewarded runs when the reward is granted,
// onAdWatched when a rewarded video closes, and failed when no reward came of it. When no attempts
// are left outside cheat mode, it returns at once and none of the three is called.
void WatchAd(Callback onAdWatched, Callback onAdRewarded, Callback failed, const std::string& trackingProductId,
             UserProgression& userProgression, AdsManager* adsManager, MenuSystems& menuSystems,
             SoundPlayer* /*soundPlayer*/) {
    UserProgressionData& player = userProgression.userProgressionData;
    const bool hasAttempts = player.ads.HasAdAttempts(TimeManager::CurrentClientTimeUtc());
    GrixLogger::LogDevDebug("WatchAd: {}", hasAttempts);
    if (!hasAttempts && !IsCheatMode(userProgression)) {
        return;
    }
    // Links the video's two callbacks: the first sets it when the reward is granted, and the
    // second reads it when the video closes to tell success from an abandoned ad. It is shared
    // because both run after this function has returned.
    auto adRewarded = std::make_shared<bool>(false);
    // The ad sequence's curtain comes in before the video and goes when it has closed; a failure takes it at once.
    AdsSequence* sequence = menuSystems.GetAdsSequence();
    // The one exit for a video that wasn't rewarded, used for a refused start, an error from the
    // video and an early close. It clears the screen first and calls failed last, so that a
    // message opened there isn't left under the backdrop.
    auto fail = [&menuSystems, failed, sequence] {
        if (sequence != nullptr) {
            sequence->Close();
        }
        ClosePostGameBackdrop(menuSystems);
        UnhideWideMultiOfferPopup(menuSystems);
        Call(failed);
    };
    auto play = [adRewarded, onAdRewarded, onAdWatched, fail, sequence, trackingProductId, adsManager, &menuSystems,
                 &userProgression] {
        GrixLogger::LogDevDebug("AdsSequence In done");
        // A missing ads manager makes this false without a call, and is then treated like a video
        // that couldn't be shown.
        const bool shown = adsManager != nullptr &&
                           adsManager->ShowVideo(
                               [adRewarded, onAdRewarded, &menuSystems, &userProgression] {
                                   // The backdrop comes up when the reward is granted, before the
                                   // video has closed, so it is in place when the game is visible
                                   // again. PurchaseAfterAd also needs it by then for its timer.
                                   if (PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop()) {
                                       backdrop->ShowModal(true, {}, std::nullopt, true, ModalGroup::Popups,
                                                           PostGameBackdrop::kDefaultModalDepth + 150);
                                   }
                                   const MaybeError error = userProgression.adsProgression->UseAdWatchAttempt();
                                   // If the attempt can't be used, nothing is granted and the
                                   // shared flag stays false, so closing the video ends in fail
                                   // instead of onAdWatched. Cheat mode grants the reward in spite
                                   // of the error.
                                   if (error && !IsCheatMode(userProgression)) {
                                       return;
                                   }
                                   Call(onAdRewarded);
                                   *adRewarded = true;
                               },
                               [adRewarded, onAdWatched, fail, sequence] {
                                   if (sequence != nullptr) {
                                       sequence->ShowOut();
                                   }
                                   if (*adRewarded) {
                                       Call(onAdWatched);
                                   } else {
                                       fail();
                                   }
                               },
                               fail, trackingProductId);
        if (!shown) {
            fail();
            GrixLogger::LogWarning("Failed to watch ad");
        }
    };
    // With a sequence the video starts once its entry is done. Without one it starts immediately,
    // and the null tests above skip the closing steps.
    if (sequence != nullptr) {
        sequence->ShowIn(play);
    } else {
        play();
    }
}

// Presents the result of a single purchase, either as a full loot sequence or as items flying to
// the top bar. onShow and onHide belong to the sequence and onSkip to the short way, so a caller
// that has to refresh after both needs to pass onHide and onSkip.
void ShowPurchasedReward(const std::shared_ptr<RewardResult>& rewardResult, const ProductPtr& product,
                         const GameConfig& gameConfig, MenuSystems& menuSystems, UserProgression& userProgression,
                         Vector3 buyButtonPosition, const Universe* universe, Callback onShowLootSequence,
                         Callback onHideLootSequence, Callback onSkipLootSequence, bool skipOnDiamondOnlyPurchase,
                         ModalGroup modalGroup) {
    UserProgressionData& player = userProgression.userProgressionData;
    // Counted before the loot is presented, because it serves as the baseline for what the reward
    // unlocks. A count taken afterwards would already include the new unlocks.
    const int unlocksBeforeLoot = player.GetTotalAmountOfUnlockableRarityLocksInGameModes(gameConfig);
    std::optional<ItemAmountConfig> firstItem;
    if (rewardResult != nullptr && !rewardResult->everything.items.empty()) {
        firstItem = rewardResult->everything.items.front();
    }
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    // The sequence is skipped only if the caller allows it, the product carries the tag and
    // CanSkipLootSequence accepts the first item. An empty reward passes null for that item.
    if (skipOnDiamondOnlyPurchase && product != nullptr && product->HasTag(kSkipLootSequence, heroLevel) &&
        CanSkipLootSequence(firstItem ? &*firstItem : nullptr, player, 1)) {
        AddRewardToTopBar(rewardResult, menuSystems, userProgression, buyButtonPosition, std::move(onSkipLootSequence));
        return;
    }
    if (universe != nullptr) {
        ShowLootSequence(rewardResult, gameConfig, menuSystems, userProgression, universe,
                         std::move(onShowLootSequence), std::move(onHideLootSequence), modalGroup, unlocksBeforeLoot);
    }
}

// Presents several results as one opening. The list is copied into the closing callback, because a
// caller such as the store menu clears its own list as soon as this returns.
void ShowPurchasedMultiBuy(const ProductProgression::RewardResults& rewardResults, MenuSystems& menuSystems,
                           const Universe* /*universe*/, UserProgression& userProgression, const GameConfig& gameConfig,
                           Callback onShowLootSequence, Callback onHideLootSequence) {
    const int unlocksBeforeLoot =
        userProgression.userProgressionData.GetTotalAmountOfUnlockableRarityLocksInGameModes(gameConfig);
    WorldLootPresenter::ShowMultiBuy(
        menuSystems, rewardResults,
        [&menuSystems, &userProgression, &gameConfig, unlocksBeforeLoot, onHideLootSequence, rewardResults] {
            WorldLootPresenter::Hide(menuSystems);
            Call(onHideLootSequence);
            // The first result that brings up a prompt ends the search. If the third of ten does,
            // the other seven are not tried and no unlocked rarities are announced, so a single
            // popup follows the loot.
            for (const std::shared_ptr<RewardResult>& result : rewardResults) {
                if (TryShowNavigationPrompt(result, menuSystems)) {
                    return;
                }
            }
            TryShowUnlockedGameModeRarities(unlocksBeforeLoot, userProgression, gameConfig, menuSystems);
        },
        std::move(onShowLootSequence));
}

// Presents one result and, when the player has closed it, runs the follow-ups in order: the
// presenter goes, the caller restores its screen, and only then may a prompt or the unlock popup
// open on top of it.
void ShowLootSequence(const std::shared_ptr<RewardResult>& rewardResult, const GameConfig& gameConfig,
                      MenuSystems& menuSystems, UserProgression& userProgression, const Universe* /*universe*/,
                      Callback onShowLootSequence, Callback onHideLootSequence, ModalGroup modalGroup,
                      int unlocksBeforeLoot) {
    // The summary is asked for only when the result came from a chest.
    const bool showChestSummary = rewardResult != nullptr && rewardResult->chestResult != nullptr;
    WorldLootPresenter::Show(
        menuSystems, rewardResult,
        [&menuSystems, &userProgression, &gameConfig, unlocksBeforeLoot, onHideLootSequence, rewardResult] {
            WorldLootPresenter::Hide(menuSystems);
            Call(onHideLootSequence);
            if (!TryShowNavigationPrompt(rewardResult, menuSystems)) {
                TryShowUnlockedGameModeRarities(unlocksBeforeLoot, userProgression, gameConfig, menuSystems);
            }
        },
        std::move(onShowLootSequence), showChestSummary, false, modalGroup);
}

// The short way without a loot sequence. Each item that has an asset flies from the buy button to
// the top bar, and the reward is then claimed.
void AddRewardToTopBar(const std::shared_ptr<RewardResult>& rewardResult, MenuSystems& menuSystems,
                       UserProgression& userProgression, Vector3 buyButtonPosition, Callback onSkipLootSequence) {
    if (rewardResult == nullptr) {
        Call(onSkipLootSequence);
        return;
    }
    if (TopBar* topBar = MenuOf(menuSystems.topBar, false)) {
        for (const ItemAmountConfig& item : rewardResult->everything.items) {
            if (item.item != nullptr && item.item->GetItemAsset() != nullptr) {
                topBar->TriggerReward(*item.item->GetItemAsset(), item.amount, buyButtonPosition, true, {}, {}, {},
                                      false, 0);
            }
        }
    }
    // The claim doesn't depend on the animation: it is made even when there is no top bar or when
    // no item has an asset. It comes before the callback, so that a refresh there follows the
    // claim.
    userProgression.inboxProgression->ClaimRewardResult(rewardResult);
    Call(onSkipLootSequence);
}

// Compares the present number of unlockable rarity locks with the number from before the loot.
// Going from 2 to 3 opens the popup, while an equal or lower count opens nothing, so locks that
// were already waiting are not announced again.
void TryShowUnlockedGameModeRarities(int unlocksBeforeLoot, UserProgression& userProgression,
                                     const GameConfig& gameConfig, MenuSystems& menuSystems) {
    const int unlocksNow =
        userProgression.userProgressionData.GetTotalAmountOfUnlockableRarityLocksInGameModes(gameConfig);
    if (unlocksNow > unlocksBeforeLoot) {
        GrixLogger::LogDevDebug("{} game-mode rarities became unlockable", unlocksNow - unlocksBeforeLoot);
        if (UnlockableLockPopup* popup = menuSystems.UnlockableLockPopup()) {
            popup->Show();
        }
    }
}

}  // namespace grix::StoreUtil
