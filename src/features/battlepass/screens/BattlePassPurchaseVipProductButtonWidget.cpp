/*
 * Puts a VIP product behind a buy button and carries its purchase from the press until the loot
 * has been seen. Setup keeps the product, the callbacks and the services, and settles whether the
 * price is in money, which swaps the button for the not-for-sale element. A press runs through
 * OnBuyButtonPressed into PurchasePass, which buys what the current event offers rather than the
 * stored product. The cheat grant goes round the store but ends in the same two callbacks. Setup
 * has to come first: before it, the handlers find null pointers and return without buying.
 */
#include "features/battlepass/screens/BattlePassPurchaseVipProductButtonWidget.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {

namespace {
// After the loot of the purchase has been seen.
constexpr float kCompleteAfterLootSeconds = 0.5f;
}  // namespace

void BattlePassPurchaseVipProductButtonWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, buyButton, purchaseStatusView, notForSaleText, cheatGrantButton);
    GRIX_METHODS(archive, OnBuyButtonPressed, Cheat_GrantPass);
}

// For callers that need no separate confirmation step: the empty function passed on is tested
// before each call, so the purchase then reports through `purchaseComplete` alone.
void BattlePassPurchaseVipProductButtonWidget::Setup(std::shared_ptr<const Product> newProduct,
                                                     OnPurchaseComplete purchaseComplete, UserProgression& progression,
                                                     MenuSystems& registry, const GameConfig& config,
                                                     SoundPlayer* soundPlayer) {
    Setup(std::move(newProduct), std::move(purchaseComplete), {}, progression, registry, config, soundPlayer);
}

void BattlePassPurchaseVipProductButtonWidget::Setup(std::shared_ptr<const Product> newProduct,
                                                     OnPurchaseComplete purchaseComplete,
                                                     std::function<void()> purchaseConfirmed,
                                                     UserProgression& progression, MenuSystems& registry,
                                                     const GameConfig& config, SoundPlayer* soundPlayer) {
    product = std::move(newProduct);
    onPurchaseComplete = std::move(purchaseComplete);
    onPurchaseConfirmed = std::move(purchaseConfirmed);
    userProgression = &progression;
    menuSystems = &registry;
    gameConfig = &config;
    // Derived before the elements below are switched, since the button, the text and the cheat
    // button all depend on it. It is kept for OnBuyButtonPressed and not worked out again until
    // the next Setup.
    isRealMoneyProduct = StoreUtil::IsRealMoneyProduct(product.get(), progression.userProgressionData);

    // No store sells for money here, so such a price is never shown as payable.
    buyButton->GetNode().SetActive(!isRealMoneyProduct);
    if (notForSaleText) {
        notForSaleText->SetActive(isRealMoneyProduct);
    }
    if (cheatGrantButton) {
        // Two conditions have to hold: a product that can be bought normally never gets the cheat
        // button, and a money product gets it in cheat mode alone.
        cheatGrantButton->SetActive(isRealMoneyProduct && IsCheatMode(&registry));
    }
    if (engine::Label* caption = buyButton->text.Get()) {
        caption->SetText(LocalizationUtil::GetString(kBuyTerm));
    }
    // A missing product leaves the button visible but without a price, because
    // `isRealMoneyProduct` alone decides its visibility; pressing it then ends in the logged
    // error.
    if (product != nullptr && !isRealMoneyProduct) {
        buyButton->SetProduct(product, progression, false);
    }
    buyButton->SetAutoUpdateOnline(true, registry.services.gameEventService);
    buyButton->EnableSpinner(false);
    if (purchaseStatusView) {
        purchaseStatusView->Init(config, registry, soundPlayer, nullptr);
    }
}

void BattlePassPurchaseVipProductButtonWidget::OnBuyButtonPressed() {
    if (product == nullptr) {
        GrixLogger::LogError(kMissingProductError);
        return;
    }
    if (userProgression == nullptr || isRealMoneyProduct) {
        return;
    }
    const UserProgressionData& player = userProgression->userProgressionData;
    // The status view opens just for a player who can pay the first cost. Otherwise the purchase
    // flow starts with its offer of the missing currency, and no purchase is under way yet to
    // report on.
    if (purchaseStatusView && player.items.CanAffordFirstCost(ProductExtension::GetCost(*product, player))) {
        purchaseStatusView->Show(&buyButton->GetNode(), product, true);
    }
    // The back callback binds the product to the button again, so that its price display is
    // renewed after the player leaves the flow. Both pointers are tested once more because the
    // callback runs later.
    PurchasePass({}, Bind(this, [this] {
                     if (userProgression != nullptr && product != nullptr) {
                         buyButton->SetProduct(product, *userProgression, false);
                     }
                 }));
}

// Both the setting and the build type have to agree, so a cheat setting in a build of another type
// gives false. Missing menus, settings or build data also give false.
bool BattlePassPurchaseVipProductButtonWidget::IsCheatMode(const MenuSystems* menuSystems) {
    if (menuSystems == nullptr) {
        return false;
    }
    const Settings* settings = menuSystems->menuReference.settings;
    const BuildSettings* build = menuSystems->services.buildSettings;
    return settings != nullptr && settings->IsCheatMode() && build != nullptr && build->buildType == BuildType::Dev;
}

void BattlePassPurchaseVipProductButtonWidget::Cheat_GrantPass() {
    if (userProgression == nullptr || !IsCheatMode(menuSystems)) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgression->userProgressionData.liveEvents.GetCurrentBattlePassEvent();
    if (liveEvent == nullptr) {
        return;
    }
    // The confirmation runs before the completion, the order a bought pass follows too. A refused
    // grant skips the confirmation and still reports completion with false, so the caller can
    // leave its waiting state.
    userProgression->battlePassProgression->Cheat_GrantVipPass(liveEvent->liveEventId, Bind(this, [this](bool granted) {
                                                                   if (granted && onPurchaseConfirmed) {
                                                                       onPurchaseConfirmed();
                                                                   }
                                                                   if (onPurchaseComplete) {
                                                                       onPurchaseComplete(granted);
                                                                   }
                                                               }));
}

void BattlePassPurchaseVipProductButtonWidget::PurchasePass(std::function<void()> onPurchase,
                                                            std::function<void()> onBack) {
    if (userProgression == nullptr || menuSystems == nullptr || gameConfig == nullptr) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgression->userProgressionData.liveEvents.GetCurrentBattlePassEvent();
    if (liveEvent == nullptr) {
        return;
    }
    const std::shared_ptr<const Product> vipProduct = BattlePassProgressionData::GetPurchasableVipProduct(*liveEvent);
    // The event has to offer a purchasable product and also hold a VIP reward lane. If either is
    // missing, nothing is bought and neither `onPurchase` nor `onBack` is called here.
    if (vipProduct == nullptr || liveEvent->GetScoreRewardsForVip(true) == nullptr) {
        return;
    }
    StoreUtil::PurchaseWithCantAffordFlow(
        vipProduct, false, 1, PurchaseContext::BattlePass, *userProgression, *menuSystems, *gameConfig,
        Bind(this,
             [this](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                 // The status view hears of the outcome first, error or not, so that it is settled
                 // before a callback or the loot screen takes over.
                 if (purchaseStatusView) {
                     purchaseStatusView->OnPurchaseComplete(error);
                 }
                 const bool success = !error.has_value();
                 if (success && onPurchaseConfirmed) {
                     onPurchaseConfirmed();
                 }
                 // With no loot to present, completion is reported at once. With loot it waits for
                 // the presenter to finish and then half a second more, while the confirmation
                 // above has already gone out in both cases.
                 if (result == nullptr || result->IsEmpty()) {
                     if (onPurchaseComplete) {
                         onPurchaseComplete(success);
                     }
                     return;
                 }
                 WorldLootPresenter::Show(*menuSystems, result,
                                          Bind(this,
                                               [this, success] {
                                                   // The presenter is hidden before the wait begins, so
                                                   // the caller's completion step runs on the menu and
                                                   // not underneath the loot. `success` is captured
                                                   // because the error no longer exists by then.
                                                   WorldLootPresenter::Hide(*menuSystems);
                                                   Schedule(kCompleteAfterLootSeconds, [this, success] {
                                                       if (onPurchaseComplete) {
                                                           onPurchaseComplete(success);
                                                       }
                                                   });
                                               }),
                                          {}, true, false, ModalGroup::Popups);
             }),
        std::move(onPurchase), std::move(onBack), liveEvent->liveEventId);
}

}  // namespace grix
