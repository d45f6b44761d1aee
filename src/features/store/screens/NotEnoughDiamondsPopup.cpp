/*
 * Runs the popup for missing gems, which ends in one of two ways. Going to the shop hands the
 * stored back action on to the gem store, while going back runs that action here. Either way the
 * popup closes itself, and Init must have run before Show.
 */
#include "features/store/screens/NotEnoughDiamondsPopup.h"

#include "base/Archive.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void NotEnoughDiamondsPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_METHODS(archive, OnGoToShopButtonPressed, OnBackButtonPressed);
}

void NotEnoughDiamondsPopup::Init(MenuSystems& registry, const GameConfig& config, UserProgression& progression) {
    menuSystems = &registry;
    gameConfig = &config;
    userProgression = &progression;
}

void NotEnoughDiamondsPopup::Show(Callback back, PurchaseContext context, bool hideTopBar) {
    onBack = std::move(back);
    purchaseContext = context;
    hideTopBarAfterPurchase = hideTopBar;
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

void NotEnoughDiamondsPopup::OnGoToShopButtonPressed() {
    // The gem store calls the back action when it is left.
    StoreUtil::ShowDiamondStorePopup(purchaseContext, std::move(onBack), *menuSystems, *userProgression);
    // A moved-from std::function may still hold something, so it is emptied explicitly; otherwise
    // a later back press could run the action a second time.
    onBack = nullptr;
    Close();
}

void NotEnoughDiamondsPopup::OnBackButtonPressed() {
    if (onBack) {
        // Runs a copy, because the action may show this popup again and so replace onBack while it
        // is still executing.
        Callback back = onBack;
        back();
    }
    Close();
}

void NotEnoughDiamondsPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    OnBackButtonPressed();
}

}  // namespace grix
