/*
 * Drives the store tile that offers the free chest, drawing a row of chests that shows how many
 * openings are saved up. Init stores the shared game objects and has to run before Show, which
 * builds the chests and then calls UpdateState. UpdateState works out whether the chest can be
 * opened now, sets the button and the status nodes, and passes the saved-up count to
 * UpdateActivations for the chests, the clock and the count text. Both remember what they last
 * applied, so repeated calls touch the button, colours and text only on a change. A tap hands the
 * product to the callback given to Show; nothing is bought here.
 */
#include "features/store/screens/StoreFreeChest.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/ChestContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

void FreeChestGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, availableEffect, cooldownGroup, cooldownClock);
}

void StoreFreeChest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestsGroups, chestAvailableMaterial, chestAvailableMaterial2, chestNotAvailableMaterial,
                openButton, chestCountText, noConnection, purchaseStatusLocator, availableRoot, outOfStockRoot, redDot);
    GRIX_METHODS(archive, Button_OnClick);
}

// Keeps only the addresses of its arguments, so they must outlive their use by this tile. The
// settings may be null, which UpdateState treats as cheat mode being off.
void StoreFreeChest::Init(UserProgression& progression, const GameConfig& config, const Settings* localSettings,
                          const MenuSetup& setup) {
    userProgression = &progression;
    gameConfig = &config;
    settings = localSettings;
    menuSetup = &setup;
}

// Null until Init has supplied the config; callers also handle a config without a free chest.
std::shared_ptr<const Product> StoreFreeChest::GetProduct() const {
    return gameConfig != nullptr ? gameConfig->standardProducts.freeChestProduct : nullptr;
}

// Matches by product id rather than by pointer, so another object describing the same product
// still finds this tile.
Node* StoreFreeChest::GetSceneNodeToFocusOnIfPossible(const std::shared_ptr<const Product>& product) {
    const std::shared_ptr<const Product> freeChest = GetProduct();
    return product != nullptr && freeChest != nullptr && product->productId == freeChest->productId ? &GetNode()
                                                                                                    : nullptr;
}

void StoreFreeChest::Show(OnOpenChest open, const std::string& assetBundleGroup) {
    onOpen = std::move(open);
    // No real count equals -1, so the UpdateState call at the end repaints every group, even when
    // no chest is available.
    currentAvailable = -1;
    const std::shared_ptr<const Product> product = GetProduct();
    const std::shared_ptr<const Reward> reward =
        product != nullptr ? ProductExtension::GetReward(*product, userProgression->userProgressionData) : nullptr;
    for (FreeChestGroup& group : chestsGroups) {
        // A container is made once per group and kept, so showing the tile again reuses it instead
        // of stacking a second chest.
        if (group.chestContainer == nullptr) {
            Node* made =
                RenderUtil::InstantiateBlueprint(menuSetup->chestContainerBlueprint.Get(), group.container.Get());
            group.chestContainer = made != nullptr ? made->GetComponent<ChestContainer>() : nullptr;
        }
        // Runs on each showing, also for a kept container, and looks up the animator and image
        // again from the chest that Init leaves in place.
        if (group.chestContainer != nullptr) {
            group.chestContainer->Init(reward.get(), *menuSetup, false, true, true, {}, assetBundleGroup);
            Node* chest = group.chestContainer->GetChest();
            group.chestAnimator = chest != nullptr ? chest->GetComponentInChildren<engine::Animator>(true) : nullptr;
            group.chestRenderer = chest != nullptr ? chest->GetComponentInChildren<engine::UiImage>(true) : nullptr;
        }
    }
    if (RedDot* dot = redDot.Get()) {
        dot->InitProduct(product);
    }
    UpdateState();
}

void StoreFreeChest::UpdateState() {
    const std::shared_ptr<const Product> product = GetProduct();
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    StoreProgressionData& store = userProgression->userProgressionData.store;
    ProductProgression& products = *userProgression->productProgression;
    const bool canBuy = store.CanPurchaseProductResult(product.get(), 1, false, false) == CanPurchaseResult::Ok;
    // The free-chest store tutorial counts as online, so that its first chest opens.
    const bool online = products.IsOnlineToPurchaseProduct(product, false) ||
                        userProgression->ftueProgression->InFreeChestStoreTutorial();
    const bool pending = products.IsPurchasesPending();
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    // Cheat mode replaces only the purchase check: being offline or having a purchase pending
    // still disables the button. The roots below follow canBuy alone, so with cheats the button
    // can work while the out-of-stock root is showing.
    const bool interactable = online && (canBuy || cheat) && !pending;
    if (buttonInteractable != interactable) {
        buttonInteractable = interactable;
        openButton->SetInteractable(interactable);
    }
    if (availableRoot) {
        availableRoot->SetActive(canBuy);
    }
    if (outOfStockRoot) {
        outOfStockRoot->SetActive(!canBuy);
    }
    if (noConnection) {
        noConnection->SetActive(!online);
    }
    UpdateActivations(*product, store.GetNumCurrentBufferedActivations(product.get(), TimeManager::ServerTimeUtc()));
}

void StoreFreeChest::UpdateActivations(const Product& product, int available) {
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    for (size_t index = 0; index < chestsGroups.size(); ++index) {
        FreeChestGroup& group = chestsGroups[index];
        // Only the first chest carries the countdown, and only when nothing is left to open.
        const bool clock = index == 0 && available == 0;
        if (group.cooldownGroup) {
            group.cooldownGroup->SetActive(clock);
        }
        if (clock && group.cooldownClock) {
            // One line: under the chest there is no room for a second.
            group.cooldownClock->UpdateTime(
                userProgression->userProgressionData.store.GetTimeUntilNextBuffer(&product, now),
                &CooldownClock::SingleLineFormat);
        }
        // Set on every call, not just on a change, because an animator that is inactive now is
        // skipped and has to catch up later. With 2 available, chests 0 and 1 move and chest 2
        // stays still.
        if (group.chestAnimator != nullptr && group.chestAnimator->GetNode().IsActiveInHierarchy()) {
            group.chestAnimator->SetBool(kStill, static_cast<int>(index) >= available);
        }
    }
    // Capped at the number of chests drawn: with three groups and 5 available, 3 are lit.
    const int shown = std::min(available, static_cast<int>(chestsGroups.size()));
    if (shown != currentAvailable) {
        currentAvailable = shown;
        for (size_t index = 0; index < chestsGroups.size(); ++index) {
            FreeChestGroup& group = chestsGroups[index];
            const bool lit = static_cast<int>(index) < shown;
            if (group.chestRenderer != nullptr) {
                group.chestRenderer->SetColor(!lit         ? chestNotAvailableMaterial
                                              : index == 0 ? chestAvailableMaterial
                                                           : chestAvailableMaterial2);
            }
            if (group.availableEffect) {
                group.availableEffect->SetActive(lit);
            }
            // Any change of the lit count triggers this on each lit chest with an active animator,
            // not just the new one: going from 1 to 2 restarts both.
            if (lit && group.chestAnimator != nullptr && group.chestAnimator->GetNode().IsActiveInHierarchy()) {
                group.chestAnimator->SetTrigger(kIdle);
            }
        }
    }
    // Compared apart from the capped count, since the text shows the full number: with three
    // groups, going from 3 to 4 leaves the chests alone but rewrites the text.
    if (available != lastShownBufferedActivations) {
        lastShownBufferedActivations = available;
        if (chestCountText) {
            StringReplaceParameters parameters;
            parameters.AddParameter("value", available);
            parameters.AddParameter("total", product.purchaseCooldown.maxBufferedAttempts);
            chestCountText->SetText(LocalizationUtil::GetString("term:ui/to_value_of_total", parameters));
        }
    }
}

void StoreFreeChest::Button_OnClick() {
    GrixLogger::LogDevDebug("Clicking store free chest.");
    if (onOpen) {
        // Without a locator in the template, the open button's own node marks where the purchase
        // status goes.
        onOpen(GetProduct(), purchaseStatusLocator ? purchaseStatusLocator.Get() : &openButton->GetNode());
    }
}

}  // namespace grix
