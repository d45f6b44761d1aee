/*
 * Shows the energy popup and carries its purchases through to the closing. The three entry points
 * store their contexts and describe their look in a Form; ShowForm sets the texts and hands over
 * to Show, which fills the prices and the store section and opens the modal. Both refill buttons
 * end in Buy, and a successful refill runs OnBought and then a routine that closes the popup after
 * a pause. Offers of the store section take a separate path through StoreUtil. Init must run
 * before the popup is shown, because the menu, config and progression pointers are used without a
 * check.
 */
#include "features/energy/screens/EnergyPopup.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSectionBuilders.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/Trackers.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

constexpr int kDepth = 10;
constexpr float kCantAffordNotificationSeconds = 5;
// The pause between a successful refill and the closing. It is longer in a battle, where the top
// bar may have been slid in for the reward and slides out again once the pause is over.
constexpr float kCloseInMenusSeconds = 0.5f;
constexpr float kCloseInGameSeconds = 2;

/// The least amount of the item that the product's loot gives, 0 when it gives none.
int MinAmountOf(const Product* product, const ItemConfig* item, int heroLevel) {
    // A missing product or item counts as giving nothing: the amount label then reads 0 and
    // OnBought triggers no reward.
    if (product == nullptr || item == nullptr) {
        return 0;
    }
    // The reward depends on the hero level, so callers pass the current one. The local shared
    // pointer keeps the reward alive while `loot`, a raw pointer obtained from it, is read.
    const std::shared_ptr<const Reward> reward = product->GetReward(heroLevel);
    const LootItem* loot = reward != nullptr ? reward->GetItem(item->id) : nullptr;
    return loot != nullptr ? loot->GetMin() : 0;
}

}  // namespace

// The two listed buy methods take no argument and pass true on, so a press through them can lead
// to a notification or to the diamonds popup.
void EnergyPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, redHeaderText, yellowHeaderText, messageText, buyEnergyButton, buyRaidTicketsButton,
                energyGroup, energyAmountText, raidTicketGroup, raidTicketAmountText, storeSection, storeSectionNarrow,
                purchaseStatusView);
    GRIX_METHODS(archive, OnCloseButton, OnBuyEnergy, OnBuyRaidTickets);
}

// Keeps plain pointers to what it is given, so those objects must outlive the popup. The registry,
// config and progression come as references and are used unchecked later; the services and the
// sound player may be null and are tested at each use.
void EnergyPopup::Init(MenuSystems& registry, const GameConfig& config, UserProgression& progression,
                       GameServices* services, SoundPlayer* player, const Universe* content, const MenuSetup& /*setup*/,
                       Settings* /*settings*/, AdsManager* ads) {
    menuSystems = &registry;
    gameConfig = &config;
    userProgression = &progression;
    gameServices = services;
    soundPlayer = player;
    universe = content;
    adsManager = ads;
    // Null when the services or their tracking part are absent, which is why ShowForm and Close
    // test it before reporting.
    uiTracker = services != nullptr && services->gameTrackingServices != nullptr
                    ? services->gameTrackingServices->uiTracker.get()
                    : nullptr;
    // Either section may be missing, hence the null test. Both are prepared here because Show
    // decides only later which of them fits the form.
    for (StoreSection* section : {storeSection.Get(), storeSectionNarrow.Get()}) {
        if (section != nullptr) {
            section->Init(progression, config, registry);
            section->Init(this, StoreSection::TimerSettings{}, true);
        }
    }
    purchaseStatusView->Init(config, registry, player, this);
}

void EnergyPopup::ShowOutOfEnergy(Context popupContext, PurchaseContext popupPurchaseContext) {
    // Both contexts are kept for after the showing: `context` decides how OnBought and
    // CloseAfterPurchase treat the top bar and the pause, and `purchaseContext` is handed to the
    // diamonds popup.
    context = popupContext;
    purchaseContext = popupPurchaseContext;
    // `raidTickets` keeps its default of false, so this form sells energy alone, and it is the one
    // form that uses the narrow store section.
    ShowForm({.trackingPopup = "out_of_energy",
              .header = "term:energy/out_of_energy_popup_header",
              .redHeader = true,
              .message = "term:energy/out_of_energy_popup_text",
              .storeLayoutId = "energy_popup",
              .narrow = true});
}

void EnergyPopup::ShowOutOfRaidTickets(Context popupContext, PurchaseContext popupPurchaseContext) {
    context = popupContext;
    purchaseContext = popupPurchaseContext;
    // Energy is on offer here too: ShowForm turns the energy group on for every form, and
    // `raidTickets` adds the ticket group to it.
    ShowForm({.trackingPopup = "out_of_raid_tickets",
              .header = "term:menu_headers/out_of_raid_tickets_popup_header",
              .redHeader = true,
              .message = "term:ui/out_of_raid_tickets_popup_text",
              .raidTickets = true,
              .storeLayoutId = "energy_and_raid_ticket_popup"});
}

void EnergyPopup::ShowBuy(PurchaseContext popupPurchaseContext) {
    // Takes no context from the caller. As a menu popup it leaves the top bar where it is after a
    // purchase and closes after the short pause. `redHeader` stays false, which selects the yellow
    // header.
    context = Context::InMenus;
    purchaseContext = popupPurchaseContext;
    ShowForm({.trackingPopup = "buy_energy",
              .header = "term:energy/refill_energy_popup_header",
              .message = "term:energy/refill_energy_popup_text",
              .raidTickets = true,
              .storeLayoutId = "energy_and_raid_ticket_popup"});
}

void EnergyPopup::ShowForm(const Form& form) {
    if (uiTracker != nullptr) {
        uiTracker->ShowPopup(std::string(form.trackingPopup), false, false);
    }
    // Both header labels receive the same text and exactly one is active, so the colour of the
    // header is chosen by switching nodes.
    const std::string header = LocalizationUtil::GetString(form.header);
    redHeaderText->SetText(header);
    yellowHeaderText->SetText(header);
    redHeaderText->GetNode().SetActive(form.redHeader);
    yellowHeaderText->GetNode().SetActive(!form.redHeader);
    messageText->SetText(LocalizationUtil::GetString(form.message));
    // The groups are set on each showing because the popup is reused: a ticket group turned on by
    // an earlier form would otherwise still be visible when only energy is sold.
    energyGroup->SetActive(true);
    raidTicketGroup->SetActive(form.raidTickets);
    Show(std::string(form.storeLayoutId), form.narrow);
}

// Also serves as the way back from the diamonds popup. It therefore leaves the header, message and
// groups as the last ShowForm set them, and reports nothing to the tracker.
void EnergyPopup::Show(const std::string& storeLayoutId, bool narrow) {
    // Remembered so that Buy can reopen the popup with the same store and width.
    storeId = storeLayoutId;
    narrowStore = narrow;
    GetNode().SetActive(true);
    const standard::StandardProducts& products = gameConfig->standardProducts;
    // Prepares one refill button. Without a product the button is given no new price, and Buy
    // returns at once when it is pressed.
    const auto offer = [this](CostButton& button, const std::shared_ptr<const Product>& product) {
        if (product != nullptr) {
            button.SetProduct(product, *userProgression, false);
        }
        button.ShowNoConnection(false);
        // The automatic online state follows the game event service, so it is turned on only when
        // there are game services.
        if (gameServices != nullptr) {
            button.SetAutoUpdateOnline(true, &gameServices->gameEventService);
        }
    };
    offer(*buyEnergyButton, products.refillEnergyProduct);
    offer(*buyRaidTicketsButton, products.raidTicketsProduct);
    // The offers of the layout's first section, in the section that fits the popup; the other one hides.
    StoreSection* shown = narrowStore ? storeSectionNarrow.Get() : storeSection.Get();
    StoreSection* other = narrowStore ? storeSection.Get() : storeSectionNarrow.Get();
    // Hidden on every showing, since the previous form may have used the other width.
    if (other != nullptr) {
        other->GetNode().SetActive(false);
    }
    // Every step down to the first section is tested. A missing layout, a layout without tabs or a
    // first tab without sections gives null, and the section is then hidden instead of filled.
    const StoreLayoutConfig* layout = gameConfig->GetStoreLayoutConfig(storeId);
    const StoreSectionConfig* first =
        layout != nullptr && !layout->tabs.empty() && !layout->tabs.front().sections.empty()
            ? &layout->tabs.front().sections.front()
            : nullptr;
    if (shown != nullptr) {
        shown->GetNode().SetActive(first != nullptr);
        if (first != nullptr) {
            // Purchases from these offers arrive in OnPurchase, whereas the refill buttons go to
            // Buy. The bundle group named here is the one that Close unloads.
            StoreUtil::PopulateStoreSection(
                *shown, *first,
                Bind(this, [this](const std::shared_ptr<const Product>& product,
                                  StoreSpecialOffer& offer) { OnPurchase(product, offer); }),
                *gameConfig, userProgression->userProgressionData, std::string(kTrackingId),
                std::string(kAssetBundleGroup));
        }
    }

    // Read again on each showing, because the rewards depend on the hero level and it may have
    // risen since. A minimum of 20 prints "20"; a product that lacks the item prints "0".
    const int heroLevel = userProgression->userProgressionData.hero.level;
    const standard::StandardItems& items = gameConfig->standardItems;
    energyAmountText->SetText(
        std::to_string(MinAmountOf(products.refillEnergyProduct.get(), items.energyCampaign, heroLevel)));
    raidTicketAmountText->SetText(
        std::to_string(MinAmountOf(products.raidTicketsProduct.get(), items.raidTicketItem, heroLevel)));
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

// With false, a press that the player cannot pay for does nothing visible; with true it leads to a
// notification or to the diamonds popup.
void EnergyPopup::OnBuyEnergyButton(bool showStorePopupIfCantAfford) {
    Buy(gameConfig->standardProducts.refillEnergyProduct, *buyEnergyButton, gameConfig->standardItems.energyCampaign,
        showStorePopupIfCantAfford, "term:notification/refill_energy_cant_afford_header",
        "term:notification/refill_energy_cant_afford");
}

void EnergyPopup::OnBuyRaidTicketsButton(bool showStorePopupIfCantAfford) {
    Buy(gameConfig->standardProducts.raidTicketsProduct, *buyRaidTicketsButton,
        gameConfig->standardItems.raidTicketItem, showStorePopupIfCantAfford,
        "term:notification/refill_raid_tickets_cant_afford_header",
        "term:notification/refill_raid_tickets_cant_afford");
}

// Common path of both refill buttons. It ends in one of three ways: a purchase, a notification for
// a cost in something other than `hcItem`, or the diamonds popup.
void EnergyPopup::Buy(const std::shared_ptr<const Product>& product, CostButton& button, const ItemConfig* item,
                      bool showStorePopupIfCantAfford, std::string_view cantAffordHeader, std::string_view cantAfford) {
    if (product == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    if (player.items.CanAffordFirstCostInProduct(product.get(), 1)) {
        // Blocked until the result arrives, so that a second press cannot start another purchase
        // while this one is pending.
        button.SetInteractable(false);
        button.EnableSpinner(true);
        // Worked out before the purchase, at the hero level of the press, and captured by value,
        // so the callback shows the amount that belonged to this purchase.
        const int amount = MinAmountOf(product.get(), item, player.hero.level);
        // The result may arrive after the button is gone. Get then gives null and the callback
        // does nothing.
        const Ref<CostButton> pressed(&button);
        // Refills are bought for the pre-game, whatever the popup was opened with.
        userProgression->productProgression->PurchaseProduct(
            product, false, PurchaseContext::PreGame, 1, nullptr, "",
            Bind(this, [this, pressed, item, amount](const std::shared_ptr<RewardResult>& /*result*/,
                                                     const MaybeError& error) {
                // The button is released on success and on error alike. Only a success with the
                // popup still open goes on to OnBought, so a popup closed in the meantime starts
                // no reward and no closing routine.
                if (CostButton* shown = pressed.Get()) {
                    shown->SetInteractable(true);
                    shown->EnableSpinner(false);
                    if (!error && IsOpen()) {
                        OnBought(*shown, item, amount);
                    }
                }
            }));
        return;
    }
    if (!showStorePopupIfCantAfford) {
        return;
    }
    const int heroLevel = player.hero.level;
    const Cost cost = product->GetCost(heroLevel, 0, 1);
    // Decides whether diamonds can solve the shortage. A first cost of 80 `hcItem` leads to the
    // diamonds popup; 80 of another item, or 0 `hcItem`, leads to the notification.
    const bool costsGems =
        cost.GetFirstCost().item == gameConfig->standardItems.hcItem && cost.GetFirstCost().amount >= 1;
    if (!costsGems) {
        StringReplaceParameters parameters;
        parameters.AddParameter("cost", CostExtension::GetCostString(cost, *gameConfig));
        if (NotificationView* notifications = menuSystems->NotificationView()) {
            notifications->ShowNotification(LocalizationUtil::GetString(cantAffordHeader),
                                            LocalizationUtil::GetString(cantAfford, parameters),
                                            kCantAffordNotificationSeconds);
        }
        return;
    }
    NotEnoughDiamondsPopup* gems = menuSystems->GetNotEnoughDiamondsPopup();
    if (gems == nullptr) {
        return;
    }
    // The store and the width are copied into the callback, so the reopening does not depend on
    // what the fields hold by then.
    gems->Show(Bind(this, [this, shownStore = storeId, narrow = narrowStore] { Show(shownStore, narrow); }),
               purchaseContext, context == Context::InGame);
}

void EnergyPopup::OnBought(CostButton& button, const ItemConfig* item, int amount) {
    if (soundPlayer != nullptr) {
        soundPlayer->OnPurchaseSuccess();
    }
    // May be null, so each later use is guarded; the popup still closes without a top bar.
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    // The battle's end may have its own bar on screen already (the level-failed screen's retry), and keeps it.
    slidTopBarIn = topBar != nullptr && context == Context::InGame && !topBar->IsOpen();
    if (slidTopBarIn) {
        topBar->SlideIn();
    }
    // IsOpen is asked after the SlideIn above, so a bar that was just brought in can qualify as
    // well. An amount of 0 from MinAmountOf triggers no reward.
    if (topBar != nullptr && topBar->IsOpen() && item != nullptr && item->asset != nullptr && amount > 0) {
        topBar->TriggerReward(*item->asset, amount, button.GetNode().Position());
    }
    StartRoutine(CloseAfterPurchase(), "CloseAfterPurchase");
}

Routine EnergyPopup::CloseAfterPurchase() {
    if (context == Context::InMenus) {
        co_await Wait::Seconds(kCloseInMenusSeconds);
    } else {
        co_await Wait::Seconds(kCloseInGameSeconds);
        // The bar is looked up again after the wait instead of being carried over from OnBought,
        // since the menus may have changed during the pause.
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false); topBar != nullptr && slidTopBarIn) {
            topBar->SlideOut(0);
        }
        slidTopBarIn = false;
    }
    Close();
}

// Hands the offer to the shared store flow, which gets this popup's status view and can hide and
// restore the modal through the callbacks. Unlike a refill, it does not run OnBought, and this
// method does not close the popup.
void EnergyPopup::OnPurchase(const std::shared_ptr<const Product>& product, StoreSpecialOffer& offer) {
    StoreUtil::PurchaseOfferFromStore({.product = product,
                                       .purchaseContext = PurchaseContext::PreGame,
                                       .purchaseStatusLocator = offer.GetPurchaseStatusLocator(),
                                       .purchaseStatusView = purchaseStatusView.Get(),
                                       .onHide = Bind(this, [this](bool /*hide*/) { HideModal(); }),
                                       .onShow = Bind(this, [this] { UnHideModal(); }),
                                       .onRefreshProduct = {}},
                                      *gameConfig, universe, *userProgression, *menuSystems, adsManager, soundPlayer,
                                      std::string(kTrackingId));
}

// The close button, the back button and the routine after a refill all end here, so the release of
// the bundle group and the tracker's closing report have one place.
void EnergyPopup::Close() {
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    if (uiTracker != nullptr) {
        uiTracker->HideLastPopup();
    }
    GetNode().SetActive(false);
}

void EnergyPopup::OnModalBackButtonPressed(bool& consume) {
    // Marks the press as handled, because the popup itself answers it by closing.
    consume = true;
    Close();
}

}  // namespace grix
