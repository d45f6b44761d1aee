/*
 * Shows how a purchase stands, from the wait to a result that goes away after a while or when
 * dismissed. Show sets the state to InProgress and starts StatusSequence, which keeps checking
 * that state; OnPurchaseComplete writes the outcome into it, and the routine turns it into text
 * and colour. A purchase without an answer in time counts as failed. Init supplies the config,
 * registry and owner and leaves the view hidden.
 */
#include "features/store/screens/PurchaseStatusView.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/sound/SoundPlayer.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// Higher than the depth of 750 that the purchase popup registers itself with.
constexpr int kDepth = 900;

}  // namespace

void PurchaseStatusView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, infoText, purchaseStatusBackground, purchaseStatusStinger, purchaseStatusSpinner, inputBlocker,
                purchaseInProgressColor, purchaseSuccessfulColor, purchaseFailedColor);
    GRIX_METHODS(archive, OnPurchaseStatusPressed);
}

void PurchaseStatusView::Init(const GameConfig& config, MenuSystems& registry, SoundPlayer* player, AModal* owner) {
    gameConfig = &config;
    menuSystems = &registry;
    soundPlayer = player;
    ownerModal = owner;
    Hide();
}

// Stays true while the result is displayed, not just while the purchase runs; the popup's back
// button depends on it.
bool PurchaseStatusView::IsShowing() const {
    return GetNode().IsActive();
}

void PurchaseStatusView::Show(const Node* purchaseStatusLocator, const std::shared_ptr<const Product>& product,
                              bool showStinger) {
    Node& node = GetNode();
    node.SetActive(true);
    purchasedProduct = product;
    // Only the height of the locator moves the view, and only its x moves the stinger. For a
    // locator at x 3 and y 7 the view goes to y 7 and the stinger to x 3. Without a locator both
    // stay where they were.
    if (purchaseStatusLocator != nullptr) {
        Vector3 position = node.Position();
        position.y = purchaseStatusLocator->Position().y;
        node.SetPosition(position);
        if (engine::UiImage* stinger = purchaseStatusStinger.Get()) {
            Vector3 stingerPosition = stinger->GetNode().Position();
            stingerPosition.x = purchaseStatusLocator->Position().x;
            stinger->GetNode().SetPosition(stingerPosition);
        }
    }
    if (engine::UiImage* stinger = purchaseStatusStinger.Get()) {
        stinger->GetNode().SetActive(showStinger);
    }
    SetColor(purchaseInProgressColor);
    // Has to be set before the routine starts, because StatusSequence hides the view and ends at
    // once if it finds None.
    purchaseState = PurchaseState::InProgress;
    if (ownerModal != nullptr && menuSystems != nullptr) {
        menuSystems->modalManager.Add(*ownerModal, node, std::nullopt, kDepth, false, ModalGroup::Popups);
    }
    // A sequence left from an earlier purchase could still hide the view or change its text, so it
    // is stopped before the new one starts.
    StopRoutine("StatusSequence");
    StartRoutine(StatusSequence(), "StatusSequence");
}

void PurchaseStatusView::OnPurchaseComplete(const MaybeError& error) {
    // Nothing is being tracked: either Show was not called, or the sequence has already timed out
    // and reported a failure. A late answer then changes neither text nor state and plays no
    // sound.
    if (purchaseState == PurchaseState::None) {
        return;
    }
    if (error) {
        purchaseState = PurchaseState::Fail;
        return;
    }
    purchaseState = PurchaseState::Success;
    if (soundPlayer != nullptr) {
        soundPlayer->OnPurchaseSuccess();
    }
}

void PurchaseStatusView::Hide() {
    GetNode().SetActive(false);
}

void PurchaseStatusView::OnDisable() {
    // Also switches the view's own node off, so that it does not return with its parent and
    // IsShowing no longer holds back the popup.
    Hide();
}

// Waits until the state leaves InProgress or the seconds have passed, whichever is first. The
// caller must look at the state afterwards to tell which it was.
Wait PurchaseStatusView::WhileInProgress(float seconds) {
    const double until = engine::frameClock.scaledTime + seconds;
    return Wait::Until([this, until] {
        return purchaseState != PurchaseState::InProgress ||
               engine::FrameClock::HasReached(engine::frameClock.scaledTime, until);
    });
}

Routine PurchaseStatusView::StatusSequence() {
    if (purchaseState == PurchaseState::None) {
        purchaseStatusSpinner->SetActive(false);
        Hide();
        co_return;
    }
    inputBlocker->SetActive(true);
    purchaseStatusSpinner->SetActive(true);
    infoText->SetText(LocalizationUtil::GetString(IsFreeChest() ? "term:ui/purchase_status_opening"
                                                                : "term:ui/purchase_status_purchasing"));
    co_await WhileInProgress(kPurchasingSeconds);
    // An answer during the first wait skips the connecting text and goes straight to the result.
    if (purchaseState == PurchaseState::InProgress) {
        infoText->SetText(LocalizationUtil::GetString("term:ui/purchase_status_connecting"));
        co_await WhileInProgress(kConnectingSeconds);
    }
    // Both waits have run out without an answer, so the purchase is displayed as failed.
    if (purchaseState == PurchaseState::InProgress) {
        purchaseState = PurchaseState::Fail;
    }

    inputBlocker->SetActive(false);
    if (purchaseState == PurchaseState::Success) {
        infoText->SetText(LocalizationUtil::GetString("term:ui/purchase_status_success"));
        SetColor(purchaseSuccessfulColor);
    } else {
        infoText->SetText(LocalizationUtil::GetString(IsFreeChest() ? "term:ui/purchase_status_failed_free_product"
                                                                    : "term:ui/purchase_status_failed"));
        SetColor(purchaseFailedColor);
    }
    purchaseStatusSpinner->SetActive(false);
    // The outcome is on screen now, so the state is free again; OnPurchaseComplete ignores
    // anything that arrives from here on until the next Show.
    purchaseState = PurchaseState::None;
    // Cleared just before the wait, so a press made while the purchase was running does not
    // dismiss the result before it is seen.
    dismissPurchaseStatus = false;
    const double until = engine::frameClock.scaledTime + kResultSeconds;
    co_await Wait::Until([this, until] {
        return dismissPurchaseStatus || engine::FrameClock::HasReached(engine::frameClock.scaledTime, until);
    });
    dismissPurchaseStatus = false;
    // A new purchase may be in progress by now, and its view must stay up.
    if (purchaseState != PurchaseState::InProgress) {
        Hide();
    }
}

void PurchaseStatusView::SetColor(const Color& color) {
    purchaseStatusBackground->SetColor(color);
    if (engine::UiImage* stinger = purchaseStatusStinger.Get()) {
        stinger->SetColor(color);
    }
}

bool PurchaseStatusView::IsFreeChest() const {
    // Compares pointers, so only the very product object held by the config counts, not another
    // one with equal contents. Without a product or config the ordinary purchase texts are used.
    return purchasedProduct != nullptr && gameConfig != nullptr &&
           purchasedProduct == gameConfig->standardProducts.freeChestProduct;
}

}  // namespace grix
