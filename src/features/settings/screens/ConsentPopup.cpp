/*
 * Shows the privacy question with any earlier choice in words, and hands the new answer to the
 * caller once, after the popup has closed.
 */
#include "features/settings/screens/ConsentPopup.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void ConsentPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, choiceText);
    GRIX_METHODS(archive, OnAcceptButton, OnDeclineButton);
}

void ConsentPopup::Show(bool hasAnswered, bool hasGranted, Answer onAnswer) {
    answer = std::move(onAnswer);
    answered = hasAnswered;
    granted = hasGranted;
    choiceText->GetNode().SetActive(answered);
    if (answered) {
        choiceText->SetText(LocalizationUtil::GetString(granted ? "privacy/consent_choice_accepted"
                                                                : "privacy/consent_choice_declined"));
    }
    GetNode().SetActive(true);
    if (menuSystems != nullptr) {
        menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 450, false, true, false, false,
                                       ModalGroup::Popups);
    }
}

void ConsentPopup::Answered(bool value) {
    // Closing comes first and the callback is moved out before it runs, so the callback may call
    // Show again without being closed or losing its new callback.
    Close();
    if (Answer done = std::exchange(answer, {})) {
        done(value);
    }
}

void ConsentPopup::OnModalBackButtonPressed(bool& consume) {
    // The key is consumed even when nothing follows. After an earlier refusal, back reports false
    // again; with no earlier choice the popup stays open.
    consume = true;
    if (answered) {
        Answered(granted);
    }
}

void ConsentPopup::Close() {
    if (menuSystems != nullptr) {
        CloseModal();
    }
    GetNode().SetActive(false);
}

}  // namespace grix
