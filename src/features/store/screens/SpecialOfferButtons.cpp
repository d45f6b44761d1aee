/*
 * Decides the look of an offer's buy area and keeps it current while the offer is shown. Init has
 * to come first, because without player data Show stops early and UpdateState does nothing. Show
 * resets the per-offer state, settles the price and whether a video pays, builds the attempt
 * markers and ends in a forced UpdateState; OnFrame then runs the same path unforced. UpdateState
 * hands the blocked and video results down to the ad part, and lets UpdateCantAfford recheck the
 * price last. The remembered values spare repeated writes, and `force` overrides them when the
 * product or its parts have just changed.
 */
#include "features/store/screens/SpecialOfferButtons.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductCost.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/store/logic/ProductProgression.h"
#include "platform/ads/AdsManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

namespace {

// An unset reference is skipped, so a layout may leave out parts it doesn't use. The comparison
// keeps the calls made every frame from touching a node that already has the right state.
void SetActive(const OptionalRef<Node>& node, bool active) {
    if (Node* shown = node.Get(); shown != nullptr && shown->IsActive() != active) {
        shown->SetActive(active);
    }
}

// Switches the node that carries the component. For a reference to a Node the non-template
// overload above is chosen.
template <class T>
void SetActive(const OptionalRef<T>& component, bool active) {
    if (T* shown = component.Get(); shown != nullptr && shown->GetNode().IsActive() != active) {
        shown->GetNode().SetActive(active);
    }
}

template <class T>
void SetColorIfChanged(const OptionalRef<T>& graphic, const Color& color) {
    if (T* shown = graphic.Get(); shown != nullptr && shown->GetColor() != color) {
        shown->SetColor(color);
    }
}

// Unlike the helpers above, this writes without comparing, so callers that run every frame need a
// guard of their own.
void SetText(const OptionalRef<engine::Label>& label, const std::string& text) {
    if (engine::Label* shown = label.Get()) {
        shown->SetText(text);
    }
}

}  // namespace

void SpecialOfferButtons::Describe(Archive& archive) {
    Component::Describe(archive);
    // These lists hold the parts and colours that are set from outside, so a new one has to be
    // added here too. The state that Init and Show fill in stays out.
    GRIX_FIELDS(archive, costText, costTextOutline, costImage, buyButton, outOfStock, allOwnedGroup, costGroup,
                buyWithAdWatchButtonVisual, buyWithAdCooldownClock, buyWithAdIcon, cantBuyWithAdGroup);
    GRIX_FIELDS(archive, canWatchAdColor, cantWatchAdColor, availableAdAttemptColor, usedAdAttemptColor, buttonText,
                adButtonText, buttonTextGroup, dividerGroup, adAttemptBlueprint, adAttemptRoot, adCostGroup,
                adNotAvailableGroup, spinnerGroup);
}

// Keeps plain pointers, also to the two references, so everything passed in has to outlive this
// component or be replaced by another Init.
void SpecialOfferButtons::Init(UserProgression* progression, UserProgressionData& player, const MenuSetup* setup,
                               const GameConfig& config, AdsManager* ads, const Settings* localSettings) {
    userProgression = progression;
    userProgressionData = &player;
    menuSetup = setup;
    gameConfig = &config;
    adsManager = ads;
    settings = localSettings;
}

bool SpecialOfferButtons::CheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

// Prepares the area for one product. The price is settled before the markers are built and before
// the forced UpdateState, since both depend on isAdProduct and the latter also on the recorded
// cost.
void SpecialOfferButtons::Show(std::shared_ptr<const Product> shown, bool disableWhenPending, bool available,
                               bool cantAfford) {
    product = std::move(shown);
    disableButtonWhenPurchasePending = disableWhenPending;
    showCantAfford = cantAfford;
    // Cleared before the early return, so that no cost of an earlier offer is reported when there
    // is no product. The popup flag is cleared as well, so SetIsOnSpecialOfferPopup has to be
    // called after Show.
    purchaseCostAmount = {};
    isOnSpecialOfferPopup = false;
    wasOutOfStockOrItems = false;
    if (product == nullptr || userProgressionData == nullptr) {
        return;
    }
    UserProgressionData& player = *userProgressionData;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    const ProductCost* price = product->GetProductCost(heroLevel);
    // A missing price counts as not paid by a video. The flag selects the ad branch in the steps
    // below and in each later frame.
    isAdProduct = price != nullptr && price->ad;

    if (CostButton* button = buyButton.Get()) {
        if (userProgression != nullptr) {
            button->SetProduct(product, *userProgression, false);
        }
        const bool followOnline = disableButtonWhenPurchasePending && product->RequiresOnline(heroLevel);
        button->SetAutoUpdateOnline(followOnline,
                                    userProgression != nullptr ? &userProgression->gameEventService : nullptr);
        // A button that no longer follows the connection would keep the no-connection look of the
        // product before it.
        if (!followOnline) {
            button->ShowNoConnection(false);
        }
        if (!available) {
            button->SetInteractable(false);
        }
    }
    // Undoes what an earlier offer may have left: the free branch hides the image, and an
    // unaffordable price turns the text red. The free branch below doesn't colour the text, so the
    // reset has to happen here.
    SetActive(costImage, true);
    hasSavedCanAfford = false;
    savedCanAfford = true;
    if (engine::Label* text = costText.Get(); text != nullptr && menuSetup != nullptr) {
        text->SetColor(menuSetup->costTextColorCanAfford);
    }

    const CostAmount first = ProductExtension::GetCost(*product, player).GetFirstCost();
    chestTokenCost = {};
    autoUpdateCantAfford = false;
    // The original token cost is kept in chestTokenCost while the converted one is shown, so the
    // price can be converted anew when the holding changes. heldChestTokens is set before the
    // forced update, which therefore finds no change and doesn't redo the price.
    if (!first.IsFree() && player.items.IsChestTokenCost(first, heroLevel)) {
        chestTokenCost = first;
        heldChestTokens = player.items.HasItemAmount(first);
        const Cost converted = player.items.GetCostWithConvertedChestTokensIfNeeded(Cost(first.item, first.amount));
        ShowCost(converted.GetFirstCost());
        autoUpdateCantAfford = true;
        UpdateCantAfford(true);
    } else if (first.IsFree()) {
        // A free offer leaves purchaseCostAmount empty and automatic price checks off. For a video
        // offer the text is blank, as adButtonText carries the wording.
        SetActive(costImage, false);
        SetText(costText, isAdProduct ? "" : LocalizationUtil::GetString("term:buttons/free"));
    } else {
        ShowCost(first);
        autoUpdateCantAfford = true;
        UpdateCantAfford(true);
    }

    SetActive(buttonTextGroup, true);
    SetActive(dividerGroup, true);
    SetActive(buyWithAdWatchButtonVisual, isAdProduct);
    SetActive(spinnerGroup, false);
    // The markers have to exist before the forced pass, which gives them their colours.
    BuildAdAttempts();
    UpdateState(true);
}

// The flag changes how on-demand videos are treated, so the state is worked out again at once
// instead of waiting for the next frame.
void SpecialOfferButtons::SetIsOnSpecialOfferPopup() {
    isOnSpecialOfferPopup = true;
    UpdateState(true);
}

// Records the cost as shown, after any token conversion, because UpdateCantAfford judges exactly
// this amount. An item without an asset clears the sprite, so no earlier icon stays.
void SpecialOfferButtons::ShowCost(const CostAmount& cost) {
    SetText(costText, std::to_string(cost.amount));
    const Item* asset = cost.item != nullptr ? cost.item->GetItemAsset() : nullptr;
    if (engine::UiImage* image = costImage.Get()) {
        image->SetSprite(asset != nullptr ? asset->icon.Get() : nullptr);
    }
    purchaseCostAmount = cost;
}

// Acts only when the answer flips. With a cost of 3 tokens, going from 5 held to 4 changes
// nothing, while going from 3 to 2 shows the converted price.
void SpecialOfferButtons::UpdateChestTokenPrice() {
    if (chestTokenCost.item == nullptr || userProgressionData == nullptr || product == nullptr) {
        return;
    }
    const bool held = userProgressionData->items.HasItemAmount(chestTokenCost);
    if (held == heldChestTokens) {
        return;
    }
    heldChestTokens = held;
    // The buy button draws a price of its own, so it gets the product again and then the matching
    // colour.
    if (CostButton* button = buyButton.Get(); button != nullptr && userProgression != nullptr) {
        button->SetProduct(product, *userProgression, false);
        savedPayable = CanPay();
        button->SetCanAfford(savedPayable);
    }
    ShowCost(userProgressionData->items
                 .GetCostWithConvertedChestTokensIfNeeded(Cost(chestTokenCost.item, chestTokenCost.amount))
                 .GetFirstCost());
    // The shown item or amount is new, so the remembered answer no longer applies and
    // UpdateCantAfford has to colour the text again.
    hasSavedCanAfford = false;
}

// Keeps two separate answers: whether the label's cost counts as held, and whether the purchase
// can be paid at all. The token price is refreshed first, since it can replace the cost judged
// below. An offer without a cost item ends here.
void SpecialOfferButtons::UpdateCantAfford(bool force) {
    UpdateChestTokenPrice();
    if (userProgressionData == nullptr || menuSetup == nullptr || purchaseCostAmount.item == nullptr) {
        return;
    }
    const standard::StandardItems& standard = gameConfig->standardItems;
    const bool holdsCost = userProgressionData->items.HasItemAmount(purchaseCostAmount);
    // Gold and hc count as affordable whatever the player holds, so only other costs can turn the
    // label red. With a price of 500 gold and 200 held, canAfford is true and the label keeps its
    // normal colour; the buy button goes by CanPay instead.
    const bool canAfford =
        purchaseCostAmount.IsItem(standard.goldItem) || purchaseCostAmount.IsItem(standard.hcItem) || holdsCost;
    // The buy button's price is red exactly where the purchase popup's is: when the purchase cannot be paid, with
    // the chest tokens bought for gems or the missing gold bought for gems, as the purchase itself would offer. It
    // follows the inventory, so that coins or gems added while the tile shows turn a red price back at once.
    const bool payable = CanPay();
    // Done before the early return below, because payable can change while canAfford stays the
    // same.
    if (CostButton* button = buyButton.Get(); button != nullptr && (force || payable != savedPayable)) {
        button->SetCanAfford(payable);
    }
    savedPayable = payable;
    if (!force && hasSavedCanAfford && canAfford == savedCanAfford) {
        return;
    }
    hasSavedCanAfford = true;
    savedCanAfford = canAfford;
    const bool red = showCantAfford && !canAfford;
    SetColorIfChanged(costText, red ? menuSetup->costTextColorCantAfford : menuSetup->costTextColorCanAfford);
    SetColorIfChanged(costTextOutline,
                      red ? menuSetup->costTextOutlineColorCantAfford : menuSetup->costTextOutlineColorCanAffordBlue);
}

// Without a product or player data the answer is true, so no price turns red before there is
// something to judge. Otherwise either way of paying is enough: directly with token conversion, or
// through the gem trade-in, which counts as unavailable without a productProgression.
bool SpecialOfferButtons::CanPay() const {
    if (product == nullptr || userProgressionData == nullptr) {
        return true;
    }
    if (userProgressionData->items.CanAffordProductWithChestTokenConversion(product.get(), 1)) {
        return true;
    }
    return userProgression != nullptr && userProgression->productProgression &&
           userProgression->productProgression->CanAffordProductWithGemTradeIn(product, 1);
}

// Stock and ownership come first, as `blocked` steers nearly everything after them. videoAvailable
// has to be final before the ad part reads it.
void SpecialOfferButtons::UpdateState(bool force) {
    if (product == nullptr || userProgressionData == nullptr) {
        return;
    }
    StoreProgressionData& store = userProgressionData->store;
    const bool out = store.OutOfStock(product);
    // In cheat mode, holding Control makes an owned offer appear unowned. Being out of stock still
    // blocks it.
    const bool cheatUnowned = CheatMode() && KeyboardInputUtil::ControlActive();
    const bool owned = !cheatUnowned && store.OwnsAllMaxOwned(product);
    // Ownership wins: when an offer is both sold out and fully owned, only allOwnedGroup shows.
    SetActive(outOfStock, out && !owned);
    SetActive(allOwnedGroup, owned);
    const bool blocked = out || owned;

    bool videoAvailable = isAdProduct && adsManager != nullptr && adsManager->IsVideoAvailable(false);

    if (CostButton* button = buyButton.Get()) {
        // With pending tracking, spinner and interactivity are written only when the pending state
        // flips or on a forced pass. Without it, the button is switched off once when the offer
        // becomes blocked, and the flag holds until the next Show.
        if (disableButtonWhenPurchasePending) {
            const bool pending = store.IsPurchasePending(product);
            if (force || pending != purchaseWasPending) {
                purchaseWasPending = pending;
                button->EnableSpinner(pending);
                button->SetInteractable(!pending && !blocked);
            }
        } else if (blocked && !wasOutOfStockOrItems) {
            wasOutOfStockOrItems = true;
            button->SetInteractable(false);
        }
    }

    SetActive(costGroup, !blocked && !isAdProduct);
    // Without a price group of its own, the buy button's price is the one that goes while nothing can be bought.
    if (CostButton* button = buyButton.Get(); button != nullptr && costGroup.Get() == nullptr) {
        button->HidePrice(blocked);
    }
    SetActive(adCostGroup, isAdProduct && !blocked);
    SetActive(dividerGroup, !(isAdProduct && blocked));

    // With on-demand ads, an ad offer outside the popup counts as having a video whatever
    // IsVideoAvailable said. On the popup that answer stands, and the spinner shows while the
    // requested ad is awaited.
    if (adsManager != nullptr && adsManager->IsUsingOnDemandAds()) {
        if (isOnSpecialOfferPopup) {
            SetActive(spinnerGroup, adsManager->IsWaitingForRequestedAd());
        } else {
            videoAvailable = isAdProduct;
        }
    }

    UpdateAdProductState(blocked, videoAvailable, force);
    if (!isAdProduct) {
        // The wording is looked up on forced passes and the first time only; other frames just
        // keep the label active.
        if (force || !hasSetButtonText) {
            hasSetButtonText = true;
            const bool free = ProductExtension::GetCost(*product, *userProgressionData).IsFree();
            SetText(buttonText, LocalizationUtil::GetString(free ? "term:buttons/free" : "term:buttons/buy"));
        }
        SetActive(buttonText, true);
    } else {
        SetActive(buttonText, false);
    }
    SetActive(adNotAvailableGroup, !videoAvailable);
    if (autoUpdateCantAfford) {
        UpdateCantAfford(false);
    }
}

void SpecialOfferButtons::UpdateAdProductState(bool blocked, bool videoAvailable, bool force) {
    if (!isAdProduct) {
        SetActive(buyWithAdCooldownClock, false);
        SetActive(cantBuyWithAdGroup, false);
        SetActive(adButtonText, false);
        return;
    }
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    const AdsProgressionData& ads = userProgressionData->ads;
    // Cheat mode counts as having attempts, which also keeps the cooldown clock hidden.
    const bool hasAttempts = ads.HasAdAttempts(now) || CheatMode();
    const bool online = userProgression != nullptr && userProgression->gameEventService.IsOnline();
    const bool showingAd = adsManager != nullptr && adsManager->IsShowingAd();
    const bool canWatch = videoAvailable && online && hasAttempts && !showingAd;
    SetActive(cantBuyWithAdGroup, !blocked && !canWatch);
    SetColorIfChanged(buyWithAdIcon, canWatch ? canWatchAdColor : cantWatchAdColor);
    SetActive(buyWithAdIcon, !blocked);
    const bool showClock = !hasAttempts && !blocked;
    SetActive(buyWithAdCooldownClock, showClock);
    if (CooldownClock* clock = buyWithAdCooldownClock.Get(); clock != nullptr && showClock) {
        clock->UpdateTime(ads.GetTimeUntilNextAttempt(now));
    }

    // When the maximum changes, for example from 3 to 5, the markers are rebuilt. `force` is then
    // raised because the new ones haven't been coloured yet.
    if (adAttemptRoot && static_cast<int>(adAttempts.size()) != ads.GetMaxAttempts()) {
        BuildAdAttempts();
        force = true;
    }
    const int left = ads.GetAttempts(now);
    if (force || left != currentSetNumAttemptsLeft) {
        currentSetNumAttemptsLeft = left;
        for (size_t index = 0; index < adAttempts.size(); ++index) {
            if (engine::UiImage* marker = adAttempts[index].Get()) {
                // The first `left` markers count as available: with 2 of 5 left, indices 0 and 1
                // get the available colour and 2 to 4 the used one.
                marker->SetColor(static_cast<int>(index) < left ? availableAdAttemptColor : usedAdAttemptColor);
            }
        }
    }
    UpdateAdButtonText(blocked, videoAvailable, hasAttempts, force);
}

void SpecialOfferButtons::UpdateAdButtonText(bool blocked, bool videoAvailable, bool hasAttempts, bool force) {
    SetActive(adButtonText, isAdProduct && !blocked);
    if (blocked || (!force && videoAvailable == wasVideoAvailable && hasAttempts == hadAdAttempts)) {
        return;
    }
    wasVideoAvailable = videoAvailable;
    hadAdAttempts = hasAttempts;
    // A missing video takes precedence over used-up attempts: with neither, the text says not
    // available. The out-of-views text needs a video to be available.
    const char* term = !videoAvailable ? "term:ui/not_available"
                       : hasAttempts   ? "term:buttons/buttons_watch"
                                       : "term:buttons/buttons_out_of_views";
    SetText(adButtonText, LocalizationUtil::GetString(term));
}

// Replaces the attempt markers under adAttemptRoot with one per allowed attempt, or with none for
// an offer that no video pays for.
void SpecialOfferButtons::BuildAdAttempts() {
    Node* root = adAttemptRoot.Get();
    engine::UiImage* blueprint = adAttemptBlueprint.Get();
    if (root == nullptr || blueprint == nullptr || userProgressionData == nullptr) {
        return;
    }
    for (const Ref<engine::UiImage>& marker : adAttempts) {
        if (marker) {
            marker->GetNode().Destroy();
        }
    }
    adAttempts.clear();
    // No real count is -1, so the next ad update colours the markers even if the number left is
    // the same as before.
    currentSetNumAttemptsLeft = -1;
    if (!isAdProduct) {
        return;
    }
    for (int index = 0; index < userProgressionData->ads.GetMaxAttempts(); ++index) {
        engine::UiImage& marker = engine::Instantiate(*blueprint, root);
        // Switched on explicitly, so the blueprint itself can stay inactive in the layout.
        marker.GetNode().SetActive(true);
        adAttempts.emplace_back(&marker);
    }
}

}  // namespace grix
