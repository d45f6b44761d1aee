#include "features/store/screens/StorePurchaseFlows.h"

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/PurchaseContext.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix::StoreUtil {
namespace {

constexpr const char* kConfirmHcPurchase = "ConfirmHcPurchase";
constexpr const char* kSkipLootSequence = "SkipLootSequence";
constexpr int kMultiChestAmount = 10;

void Call(const Callback& callback) {
    if (callback) {
        callback();
    }
}

/// Whether the content tier sells with an amount slider.
bool IsMultiBuyWithSlider(const Product& product, int heroLevel) {
    const ProductContentTier* tier = product.GetContentTier(heroLevel);
    return tier != nullptr && tier->IsMultiBuyWithSlider();
}

}  // namespace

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
    Cost cost = ProductExtension::GetCost(*product, player, amount);
    ChestTokenConversion(cost, userProgression, product, amount, purchaseContext);
    if (player.items.CanAffordFirstCost(cost)) {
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
    CantAffordFlow(cost, gameConfig, menuSystems, userProgression, std::move(retry), std::move(onBack),
                   purchaseContext);
}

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
    auto retry = [product, addDelayedLoot, amount, purchaseContext, &userProgression, &menuSystems, &gameConfig,
                  onPurchaseComplete, onStartPurchase, liveEventId, settings] {
        PurchaseMultiWithCantAffordFlow(product, addDelayedLoot, amount, purchaseContext, userProgression, menuSystems,
                                        gameConfig, onPurchaseComplete, onStartPurchase, {}, liveEventId, settings);
    };
    CantAffordFlow(cost, gameConfig, menuSystems, userProgression, std::move(retry), std::move(onBack),
                   purchaseContext);
}

void PurchaseWithCantAffordFlowMulti(const ProductPtr& product, int amount, PurchaseContext purchaseContext,
                                     UserProgression& userProgression, MenuSystems& menuSystems,
                                     const GameConfig& gameConfig,
                                     ProductProgression::OnPurchaseComplete onPurchaseComplete,
                                     ProductProgression::OnPurchaseCompleteMulti onPurchaseCompleteMulti,
                                     Callback onStartPurchase, PurchaseSettings settings) {
    const int heroLevel = ProductExtension::GetHeroLevel(userProgression.userProgressionData);
    const std::shared_ptr<const Reward> reward =
        product != nullptr ? ProductExtension::GetReward(*product, userProgression.userProgressionData) : nullptr;
    const bool hasChest = reward != nullptr && reward->GetChest() != nullptr;
    if (hasChest && !IsMultiBuyWithSlider(*product, heroLevel) && amount == kMultiChestAmount) {
        PurchaseMultiWithCantAffordFlow(product, true, amount, purchaseContext, userProgression, menuSystems,
                                        gameConfig, std::move(onPurchaseCompleteMulti), std::move(onStartPurchase), {},
                                        "", settings);
        return;
    }
    PurchaseWithCantAffordFlow(product, true, amount, purchaseContext, userProgression, menuSystems, gameConfig,
                               std::move(onPurchaseComplete), std::move(onStartPurchase), {}, "", settings);
}

void ChestTokenConversion(Cost& cost, UserProgression& userProgression, const ProductPtr& product, int amount,
                          PurchaseContext purchaseContext) {
    UserProgressionData& player = userProgression.userProgressionData;
    const ItemProgressionData& items = player.items;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    if (!items.CanAffordFirstCostInProduct(product.get(), amount) &&
        items.CanAffordProductWithChestTokenConversion(product.get(), amount)) {
        const std::optional<ProductAmount> conversion =
            items.GetConversionProductsForChestTokens(cost.GetFirstCost(), heroLevel);
        if (conversion && conversion->product != nullptr) {
            userProgression.productProgression->PurchaseProduct(conversion->product, false, purchaseContext,
                                                                conversion->amount, nullptr, "", nullptr);
        }
        return;
    }
    if (items.IsChestTokenCost(cost.GetFirstCost(), heroLevel)) {
        const std::optional<ProductAmount> conversion =
            items.GetConversionProductsForChestTokens(cost.GetFirstCost(), heroLevel);
        if (conversion && conversion->product != nullptr) {
            cost = ProductExtension::GetCost(*conversion->product, player, conversion->amount);
        }
    }
}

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
        const int missing = cost.GetAmount(gold) - userProgression.userProgressionData.items.GetAmountOf(gold);
        popup->Show(
            missing, purchaseContext,
            [&menuSystems, onGoldPurchaseComplete] {
                if (NotEnoughGoldPopup* shown = menuSystems.GetNotEnoughGoldPopup(false)) {
                    shown->Close();
                }
                Call(onGoldPurchaseComplete);
            },
            [onBack] { Call(onBack); });
        return;
    }
    if (MessagePopup* message = menuSystems.GetMessagePopup()) {
        message->Show(LocalizationUtil::GetString("term:notification/notification_not_enough_currency"), false, {}, {},
                      true, "buttons/ok", "buttons/cancel");
    }
}

void ConfirmPurchase(const ProductPtr& product, const CostAmount& cost, int heroLevel, Callback onOk,
                     MenuSystems& menuSystems, const GameConfig& gameConfig, bool ignoreTag) {
    if (product == nullptr) {
        Call(onOk);
        return;
    }
    const bool asks = ignoreTag || product->HasTag(kConfirmHcPurchase, heroLevel);
    MessagePopup* message = menuSystems.GetMessagePopup();
    if (!asks || cost.item != gameConfig.standardItems.hcItem || message == nullptr) {
        Call(onOk);
        return;
    }
    message->Show(LocalizationUtil::GetString("term:store/store_confirm_purchase"), true, std::move(onOk), {}, false,
                  "buttons/ok", "buttons/cancel", true, true, cost.amount, false);
}

void ShowDiamondStorePopup(PurchaseContext purchaseContext, Callback /*onBack*/, MenuSystems& menuSystems,
                           UserProgression& userProgression) {
    // TODO(MultiOfferPopup): the diamond store popup on the store layout "diamond_store_popup" with its look
    // (StorePopupVisual: header 150, bottom 0, "term:ui/shop_header_diamonds", "multioffer_popup_creature") and
    // `onBack`, closing itself after a purchase. Until it exists the store opens at its gems.
    menuSystems.ShowStore("StoreDiamonds", {});
    GameServices& services = userProgression.gameServices;
    if (services.userAcquisitionAlgorithmsTrackingService != nullptr) {
        services.userAcquisitionAlgorithmsTrackingService->TrackDiamondStorePopupOpened(purchaseContext);
    }
}

void ShowPurchasedReward(const std::shared_ptr<RewardResult>& rewardResult, const ProductPtr& product,
                         const GameConfig& gameConfig, MenuSystems& menuSystems, UserProgression& userProgression,
                         Vector3 buyButtonPosition, const Universe* universe, Callback onShowLootSequence,
                         Callback onHideLootSequence, Callback onSkipLootSequence, bool skipOnDiamondOnlyPurchase,
                         ModalGroup modalGroup) {
    UserProgressionData& player = userProgression.userProgressionData;
    const int unlocksBeforeLoot = player.GetTotalAmountOfUnlockableRarityLocksInGameModes(gameConfig);
    std::optional<ItemAmountConfig> firstItem;
    if (rewardResult != nullptr && !rewardResult->everything.items.empty()) {
        firstItem = rewardResult->everything.items.front();
    }
    const int heroLevel = ProductExtension::GetHeroLevel(player);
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

void ShowPurchasedMultiBuy(const ProductProgression::RewardResults& rewardResults, MenuSystems& menuSystems,
                           const Universe* /*universe*/, UserProgression& userProgression, const GameConfig& gameConfig,
                           Callback onShowLootSequence, Callback onHideLootSequence) {
    const int unlocksBeforeLoot =
        userProgression.userProgressionData.GetTotalAmountOfUnlockableRarityLocksInGameModes(gameConfig);
    // TODO(MultiChestSequence): the multi-chest opening with its camera turns and one summary; until then the
    // loot opening shows the results in a row.
    WorldLootPresenter::Show(
        menuSystems, rewardResults,
        [&menuSystems, &userProgression, &gameConfig, unlocksBeforeLoot, onHideLootSequence] {
            WorldLootPresenter::Hide(menuSystems);
            Call(onHideLootSequence);
            // TODO(NavigationPrompt): offer the navigation prompt after loot for each result in order until one
            // shows; only when none does are the newly unlockable rarities shown.
            TryShowUnlockedGameModeRarities(unlocksBeforeLoot, userProgression, gameConfig, menuSystems);
        },
        std::move(onShowLootSequence), false);
}

void ShowLootSequence(const std::shared_ptr<RewardResult>& rewardResult, const GameConfig& gameConfig,
                      MenuSystems& menuSystems, UserProgression& userProgression, const Universe* /*universe*/,
                      Callback onShowLootSequence, Callback onHideLootSequence, ModalGroup modalGroup,
                      int unlocksBeforeLoot) {
    const bool showChestSummary = rewardResult != nullptr && rewardResult->chestResult != nullptr;
    WorldLootPresenter::Show(
        menuSystems, rewardResult,
        [&menuSystems, &userProgression, &gameConfig, unlocksBeforeLoot, onHideLootSequence] {
            WorldLootPresenter::Hide(menuSystems);
            Call(onHideLootSequence);
            // TODO(NavigationPrompt): the navigation prompt after loot with the catalogue's
            // lootRewardNavigationPromptTutorial, the result's loot and the world menu's forced navigation; only
            // when it shows nothing are the newly unlockable rarities shown.
            TryShowUnlockedGameModeRarities(unlocksBeforeLoot, userProgression, gameConfig, menuSystems);
        },
        std::move(onShowLootSequence), showChestSummary, false, modalGroup);
}

void AddRewardToTopBar(const std::shared_ptr<RewardResult>& rewardResult, MenuSystems& menuSystems,
                       UserProgression& userProgression, Vector3 buyButtonPosition, Callback onSkipLootSequence) {
    if (rewardResult == nullptr) {
        Call(onSkipLootSequence);
        return;
    }
    if (TopBar* topBar = menuSystems.GetTopBar(false)) {
        for (const ItemAmountConfig& item : rewardResult->everything.items) {
            if (item.item != nullptr && item.item->GetItemAsset() != nullptr) {
                topBar->TriggerReward(*item.item->GetItemAsset(), item.amount, buyButtonPosition, true, {}, {}, {},
                                      false, 0);
            }
        }
    }
    userProgression.inboxProgression->ClaimRewardResult(rewardResult);
    Call(onSkipLootSequence);
}

void TryShowUnlockedGameModeRarities(int unlocksBeforeLoot, UserProgression& userProgression,
                                     const GameConfig& gameConfig, MenuSystems& /*menuSystems*/) {
    const int unlocksNow =
        userProgression.userProgressionData.GetTotalAmountOfUnlockableRarityLocksInGameModes(gameConfig);
    if (unlocksNow > unlocksBeforeLoot) {
        // TODO(UnlockableLockPopup): open the unlockable-lock popup.
        GrixLogger::LogDevDebug("{} game-mode rarities became unlockable", unlocksNow - unlocksBeforeLoot);
    }
}

}  // namespace grix::StoreUtil
