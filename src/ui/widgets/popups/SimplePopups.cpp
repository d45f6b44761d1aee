/*
 * Fills a one-button popup with its texts, unhides it through its modal, and reports the close to
 * its owner.
 */
#include "ui/widgets/popups/SimplePopups.h"

#include "base/Archive.h"
#include "engine/scene/Methods.h"
#include "engine/ui/canvas/Label.h"
#include "ui/framework/ModalComponent.h"

namespace grix {

void InfoTutorialPopup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, modal, headerText, mainText, buttonText);
    GRIX_METHODS(archive, OnOkButton);
}

void InfoTutorialPopup::Show(const std::string& title, const std::string& desc, const std::string& buttonLabel,
                             std::function<void()> onClosed) {
    headerText->SetText(title);
    mainText->SetText(desc);
    buttonText->SetText(buttonLabel);
    callback = std::move(onClosed);
    modal->UnHideModal();
}

void InfoTutorialPopup::Close() {
    modal->CloseModal();
    if (callback) {
        // The modal is closed by now, and the callback runs from a copy, so it may call Show for a
        // next popup, which replaces the stored one.
        std::function<void()> closed = callback;
        closed();
    }
}

bool InfoTutorialPopup::IsOpen() const {
    return modal.Get() && modal->IsOpen(false);
}

}  // namespace grix
