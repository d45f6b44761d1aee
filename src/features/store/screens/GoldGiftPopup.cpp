/*
 * Gives the player the content's rate-reward product once, without payment, through a modal that
 * displays its amount and icon. Init must run before Show, because the later steps use the objects
 * it stores. A claim records the progression step, plays the top bar's reward effect, purchases
 * the product and starts a countdown that OnFrame runs down to Close. The step
 * PreRateGoldHandhoutShown is the lasting record that ties these together: ShouldShow reads it,
 * and both the claim and Close set it.
 */
#include "features/store/screens/GoldGiftPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/Trackers.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

// Null when the world menu is not there or has no map, so callers test the result before they
// touch the map's event.
WorldMap* FindWorldMap(MenuSystems& menuSystems) {
    WorldMenu* worldMenu = MenuOf(menuSystems.worldMenu, false);
    return worldMenu != nullptr ? worldMenu->GetWorldMap() : nullptr;
}

}  // namespace

void GoldGiftPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, claimButton, rewardLocator, amountText, amountIcon);
    GRIX_METHODS(archive, OnClaimButton);
}

void GoldGiftPopup::Init(MenuSystems& registry, GameServices& services, UserProgression& progression,
                         const GameConfig& config) {
    menuSystems = &registry;
    gameServices = &services;
    userProgression = &progression;
    gameConfig = &config;
    GetNode().SetActive(false);
}

bool GoldGiftPopup::ShouldShow(UserProgression& userProgression) {
    FtueProgression& ftue = *userProgression.ftueProgression;
    if (ftue.IsStepCompleted(FtueStep::RateRequestShown)) {
        // A player who was asked to rate already gets no gift before it.
        ftue.SetStepCompleted(FtueStep::PreRateGoldHandhoutShown, true);
        return false;
    }
    return !ftue.IsStepCompleted(FtueStep::PreRateGoldHandhoutShown);
}

GoldGiftPopup::Gift GoldGiftPopup::GiftOfProduct() const {
    const std::shared_ptr<const Product>& product = gameConfig->standardProducts.rateRewardProduct;
    const std::shared_ptr<const Reward> reward =
        product != nullptr ? ProductExtension::GetReward(*product, userProgression->userProgressionData) : nullptr;
    const Loot* loot = reward != nullptr ? reward->GetLoot() : nullptr;
    if (loot == nullptr) {
        return {};
    }
    // The order decides which item is displayed: the second is looked at only when the first has a
    // minimum below 1. A loot with a minimum of 0 of the first and 20 of the second gives the
    // second with 20; one that holds both displays just the first.
    for (const ItemConfig* candidate : {gameConfig->standardItems.goldItem, gameConfig->standardItems.hcItem}) {
        if (candidate != nullptr && loot->GetLootItem(candidate).GetMin() >= 1) {
            return {candidate, loot->GetLootItem(candidate).GetMin()};
        }
    }
    return {};
}

void GoldGiftPopup::Show() {
    const Gift gift = GiftOfProduct();
    if (amountText) {
        // Without a displayable item the amount label is hidden, and the text set below is then
        // "0".
        amountText->GetNode().SetActive(gift.item != nullptr);
        amountText->SetText(std::to_string(gift.amount));
    }
    if (amountIcon) {
        const Item* asset = gift.item != nullptr ? gift.item->GetItemAsset() : nullptr;
        const engine::Sprite* sprite = asset != nullptr ? asset->icon.Get() : nullptr;
        amountIcon->GetNode().SetActive(sprite != nullptr);
        amountIcon->SetSprite(sprite);
    }
    claimButton->SetInteractable(true);
    // A gift costs nothing: the button shows no price.
    if (claimButton->costGroup) {
        claimButton->costGroup->SetActive(false);
    }
    // A countdown left from an earlier showing would make OnClaimButton ignore the click, so it is
    // cleared.
    hideIn = 0;
    if (WorldMap* map = FindWorldMap(*menuSystems)) {
        // The subscription captures this popup, so Close and OnDestroy both remove it, using the
        // same key.
        map->onCheatLevel.Subscribe(this, [this] { Close(); });
    }
    if (gameServices->gameTrackingServices != nullptr && gameServices->gameTrackingServices->uiTracker != nullptr) {
        gameServices->gameTrackingServices->uiTracker->ShowPopup(std::string(kUiTrackingId), false, false);
    }
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

void GoldGiftPopup::OnClaimButton() {
    // A running countdown means that the claim was already made, so further clicks and back
    // presses do nothing until the popup closes.
    if (hideIn > 0) {
        return;
    }
    // The countdown starts before the checks below, so the popup closes by itself even when one of
    // them returns early and nothing is granted.
    hideIn = kHideSeconds;
    claimButton->SetInteractable(false);
    FtueProgression& ftue = *userProgression->ftueProgression;
    if (ftue.IsStepCompleted(FtueStep::PreRateGoldHandhoutShown)) {
        return;
    }
    // The step is recorded before the purchase, so a later claim stops at the check above and
    // cannot grant the product twice.
    ftue.SetStepCompleted(FtueStep::PreRateGoldHandhoutShown, true);
    const std::shared_ptr<const Product>& product = gameConfig->standardProducts.rateRewardProduct;
    if (product == nullptr) {
        return;
    }
    const Gift gift = GiftOfProduct();
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    // This effect is only for display and is skipped when the item, its asset or the top bar is
    // missing. The purchase below still goes through.
    if (gift.item != nullptr && topBar != nullptr && gift.item->GetItemAsset() != nullptr) {
        topBar->TriggerReward(*gift.item->GetItemAsset(), gift.amount, rewardLocator->Position(), true);
    }
    userProgression->productProgression->PurchaseProduct(product, false, PurchaseContext::TopBar, 1, nullptr, "",
                                                         nullptr);
}

void GoldGiftPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    // Back counts as a claim, so a player cannot leave the popup by it and lose the gift.
    OnClaimButton();
}

void GoldGiftPopup::OnFrame() {
    if (hideIn <= 0) {
        return;
    }
    // Unscaled time keeps the countdown going when the game's time scale is slowed or zero.
    hideIn -= engine::Time::UnscaledDelta();
    if (hideIn <= 0) {
        Close();
    }
}

void GoldGiftPopup::Unsubscribe() {
    // OnDestroy can run on a popup that was never initialised, so the registry may still be null
    // here.
    if (WorldMap* map = menuSystems != nullptr ? FindWorldMap(*menuSystems) : nullptr) {
        map->onCheatLevel.Unsubscribe(this);
    }
}

void GoldGiftPopup::Close() {
    Unsubscribe();
    hideIn = 0;
    GetNode().SetActive(false);
    if (userProgression != nullptr) {
        // Closing without a claim, as the cheat event does, also uses up the gift: the step is set
        // and ShouldShow is false from then on.
        userProgression->ftueProgression->SetStepCompleted(FtueStep::PreRateGoldHandhoutShown, true);
    }
}

void GoldGiftPopup::OnDestroy() {
    Unsubscribe();
    AModal::OnDestroy();
}

}  // namespace grix
