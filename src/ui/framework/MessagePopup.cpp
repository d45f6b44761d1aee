/*
 * Shows a message box by filling in its labels, choosing which buttons are active and storing the
 * answer callbacks, then hands itself to the modal manager. A button press or the back key ends in
 * one of three handlers, which close the box and then run the stored callback. Init has to supply
 * the menu registry before the first Show.
 */
#include "ui/framework/MessagePopup.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

std::string MessagePopup::Text() const {
    return std::string(description->Text());
}

void MessagePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, okButtonText, cancelButtonText, redCancelButtonText, description, purchaseCostText, okButton,
                cancelButton, redCancelButton, confirmPurchaseButton, closeButtonGroup);
    GRIX_METHODS(archive, OnOk, OnCancel, OnClose);
}

void MessagePopup::Show(const std::string& text, bool cancel, Callback okCallback, Callback cancelCallback, bool ok,
                        std::string_view okText, std::string_view cancelText, bool useRedCancelButton,
                        bool confirmPurchase, int purchaseHcCost, bool showCloseButton, Callback closeCallback) {
    description->SetText(text);
    okButton->GetNode().SetActive(ok);
    // Empty callbacks are stored too, so an answer left over from an earlier message cannot run
    // for this one.
    onOkPressedInvoker = std::move(okCallback);
    onCancelPressedInvoker = std::move(cancelCallback);
    onClosePressedInvoker = std::move(closeCallback);
    if (cancelButton.Get() != nullptr) {
        cancelButton->GetNode().SetActive(cancel && !useRedCancelButton);
    }
    if (redCancelButton.Get() != nullptr) {
        redCancelButton->GetNode().SetActive(cancel && useRedCancelButton);
    }
    confirmPurchaseButton->GetNode().SetActive(confirmPurchase);
    closeButtonGroup->SetActive(showCloseButton);
    if (ok) {
        okButtonText->SetText(LocalizationUtil::GetString(okText, false));
    }
    if (cancel) {
        // Both cancel styles get the label, whichever of them is active.
        const std::string label = LocalizationUtil::GetString(cancelText, false);
        cancelButtonText->SetText(label);
        redCancelButtonText->SetText(label);
    }
    if (confirmPurchase) {
        purchaseCostText->SetText(std::to_string(purchaseHcCost));
    }
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 10, false, true, false, false, ModalGroup::Popups);
}

void MessagePopup::Answer(Callback& invoker) {
    if (invoker) {
        // The copy keeps the function alive while it runs: a callback may call Show on this popup,
        // which replaces the stored one.
        const Callback answer = invoker;
        answer();
    }
}

void MessagePopup::OnOk() {
    // Closing comes first, so that a message the callback shows in this same popup stays open.
    Close();
    Answer(onOkPressedInvoker);
}

void MessagePopup::OnCancel() {
    Close();
    Answer(onCancelPressedInvoker);
}

void MessagePopup::OnClose() {
    Close();
    Answer(onClosePressedInvoker);
}

void MessagePopup::OnModalBackButtonPressed(bool& consume) {
    // Read before answering, since an answer closes the popup.
    if (IsOpen(false)) {
        consume = true;
    }
    const auto isShown = [](const engine::Button* button) {
        return button != nullptr && button->GetNode().IsActiveInHierarchy();
    };
    if (closeButtonGroup->IsActiveInHierarchy()) {
        OnClose();
    } else if (isShown(cancelButton.Get()) || isShown(redCancelButton.Get())) {
        OnCancel();
    } else if (isShown(okButton.Get())) {
        OnOk();
    }
}

void MessagePopup::Close() {
    GetNode().SetActive(false);
}

}  // namespace grix
