/*
 * Shows buffs for sale as a list of cards above one store section, and sends purchases from that
 * section through the shared store flow. Init must run once before Show, because Show dereferences
 * the pointers it stores. Show rebuilds the cards, fills or hides the section and hands the popup
 * to the modal manager. The cards and the section load under one asset bundle group, which Close
 * unloads.
 */
#include "features/guildboss/screens/BuffListPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/guildboss/screens/GuildBuffCard.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSectionBuilders.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

void BuffListPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, buffRoot, guildBuffCardBlueprint, storeSection, purchaseStatusView);
    GRIX_METHODS(archive, OnBackButton);
}

// Only addresses are kept, so the objects passed in must outlive the popup. The universe, sound
// player and ads manager come as pointers and are passed on without a null check.
void BuffListPopup::Init(UserProgression& newUserProgression, const MenuSetup& newMenuSetup,
                         MenuSystems& newMenuSystems, const GameConfig& newGameConfig, const Universe* newUniverse,
                         SoundPlayer* newSoundPlayer, Settings* /*settings*/, AdsManager* newAdsManager) {
    userProgression = &newUserProgression;
    menuSetup = &newMenuSetup;
    menuSystems = &newMenuSystems;
    gameConfig = &newGameConfig;
    universe = newUniverse;
    soundPlayer = newSoundPlayer;
    adsManager = newAdsManager;
    // The popup stays hidden until Show activates its node.
    GetNode().SetActive(false);
    storeSection->Init(newUserProgression, newGameConfig, newMenuSystems);
    storeSection->Init(this, StoreSection::TimerSettings{}, true);
    purchaseStatusView->Init(newGameConfig, newMenuSystems, newSoundPlayer, this);
}

void BuffListPopup::Show(const std::vector<ProductPtr>& buffProducts, const std::vector<ProductPtr>& buffItemProducts,
                         const std::string& storeId) {
    // Close leaves the cards in place, so without this a second Show would add its cards to those
    // of the first.
    RenderUtil::DestroyChildren(buffRoot.Get(), true);
    for (size_t i = 0; i < buffProducts.size(); ++i) {
        auto* card = RenderUtil::InstantiateBlueprint<GuildBuffCard>(guildBuffCardBlueprint.Get(), buffRoot.Get());
        // A card that cannot be created is skipped; the index still moves on, so later buffs keep
        // their matching item products.
        if (card == nullptr) {
            continue;
        }
        card->GetNode().SetActive(true);
        // The item list may be shorter than the buff list: with 3 buffs and 2 items, the third
        // card is set up with a null cost product.
        const ProductPtr buyCost = i < buffItemProducts.size() ? buffItemProducts[i] : nullptr;
        card->Setup(buffProducts[i], buyCost, *userProgression, *gameConfig, *menuSystems, *menuSetup,
                    PurchaseContext::TreasureCavesEvent, kAssetBundleGroup, nullptr, 0, true);
    }

    const StoreLayoutConfig* layout = gameConfig->GetStoreLayoutConfig(storeId);
    // Each step is checked before front() is called, as front() on an empty vector is undefined. A
    // missing layout, a layout without tabs and a first tab without sections all end in null.
    const StoreSectionConfig* first =
        layout != nullptr && !layout->tabs.empty() && !layout->tabs.front().sections.empty()
            ? &layout->tabs.front().sections.front()
            : nullptr;
    // Set on every Show, both ways, because the section may have been hidden by an earlier Show
    // with another store id.
    storeSection->GetNode().SetActive(first != nullptr);
    if (first != nullptr) {
        StoreUtil::PopulateStoreSection(
            *storeSection, *first,
            Bind(this, [this](const ProductPtr& product, StoreSpecialOffer& offer) { OnPurchase(product, offer); }),
            *gameConfig, userProgression->userProgressionData, kUiTrackingId, kAssetBundleGroup);
    }
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, kUiTrackingId, kDepth, false, true, false, false, ModalGroup::Popups);
}

// The popup gives way to the purchase flow through the onHide and onShow callbacks, hiding and
// coming back as the same modal, so its cards need no rebuilding. The status view is placed by the
// locator of the offer that was pressed.
void BuffListPopup::OnPurchase(const ProductPtr& product, StoreSpecialOffer& elementView) {
    StoreUtil::PurchaseOfferFromStore({.product = product,
                                       .purchaseContext = PurchaseContext::Pvp,
                                       .purchaseStatusLocator = elementView.GetPurchaseStatusLocator(),
                                       .purchaseStatusView = purchaseStatusView.Get(),
                                       .onHide = Bind(this, [this](bool /*hide*/) { HideModal(); }),
                                       .onShow = Bind(this, [this] { UnHideModal(); }),
                                       .onRefreshProduct = {}},
                                      *gameConfig, universe, *userProgression, *menuSystems, adsManager, soundPlayer,
                                      kUiTrackingId);
}

void BuffListPopup::OnModalBackButtonPressed(bool& consume) {
    // Marks the press as handled here before the popup closes itself.
    consume = true;
    Close();
}

void BuffListPopup::Close() {
    // Must name the same group that Show gave to the cards and the store section, or their assets
    // would stay loaded.
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
    GetNode().SetActive(false);
}

}  // namespace grix
