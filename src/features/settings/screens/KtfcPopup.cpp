/*
 * Shows one legal document at a time, either page going through the same Show with its own texts
 * and its own accept step. The tick lives in `accepted`; OnFrame copies it to the tick mark and
 * the agree button, and OnAgreeButton records the consent and hides the popup.
 */
#include "features/settings/screens/KtfcPopup.h"

#include "base/Archive.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "platform/consent/TermsOfServiceProgression.h"
#include "progression/UserProgression.h"

namespace grix {

namespace {
constexpr std::string_view kKorean = "Korean";
constexpr std::string_view kEnglish = "English";
}  // namespace

void KtfcPopup::Describe(Archive& archive) {
    engine::Component::Describe(archive);
    GRIX_FIELDS(archive, acceptedGroup, acceptButton, header, buttonText, text, concentText);
    GRIX_METHODS(archive, OnAcceptToggleButton, OnAgreeButton);
}

void KtfcPopup::Init(UserProgression& progression) {
    userProgression = &progression;
    if (userProgression->termsOfServiceProgression) {
        // The showing is recorded here, at Init, not when a page opens.
        userProgression->termsOfServiceProgression->ShowKtfcPopup();
    }
    GetNode().SetActive(false);
}

void KtfcPopup::ShowToS() {
    Show("term:tos/tos_title", "term:tos/tos_consent_checkbox", "term:tos/tos_button", tosTerms, [this] {
        if (userProgression != nullptr && userProgression->termsOfServiceProgression) {
            userProgression->termsOfServiceProgression->AcceptKtfcTermsOfService();
        }
    });
}

void KtfcPopup::ShowPP() {
    Show("term:tpp/tpp_title", "term:tpp/tpp_consent_checkbox", "term:tpp/tpp_button", ppTerms, [this] {
        if (userProgression != nullptr && userProgression->termsOfServiceProgression) {
            userProgression->termsOfServiceProgression->AcceptKtfcPrivacyPolicy();
        }
    });
}

void KtfcPopup::Show(std::string_view headerTerm, std::string_view checkboxTerm, std::string_view buttonTerm,
                     const std::vector<std::string>& body, std::function<void()> acceptAction) {
    // The documents are binding in Korean, and otherwise read in English whatever the game speaks.
    language = Localization::CurrentLanguage();
    // The current language is global state, so it was saved above and is put back at the end; the
    // texts must be fetched in between. With the game in German, the page is read in English and
    // the game goes on in German. A return added in between would leave the whole game in English.
    if (language != kKorean) {
        Localization::SetCurrentLanguage(kEnglish);
    }
    // Each page starts without a tick, so consent to one document does not carry over to the next.
    accepted = false;
    onAccept = std::move(acceptAction);
    header->SetText(LocalizationUtil::GetString(headerTerm));
    concentText->SetText(LocalizationUtil::GetString(checkboxTerm));
    buttonText->SetText(LocalizationUtil::GetString(buttonTerm));
    text->SetText(GetString(body));
    // Applied before the popup appears, so the agree button is not live for a frame.
    Refresh();
    GetNode().SetActive(true);
    Localization::SetCurrentLanguage(language);
}

std::string KtfcPopup::GetString(const std::vector<std::string>& terms) {
    std::string body;
    for (const std::string& term : terms) {
        body += LocalizationUtil::GetString(term);
        body += "\n\n";
    }
    return body;
}

void KtfcPopup::Refresh() {
    if (acceptedGroup->IsActive() != accepted) {
        acceptedGroup->SetActive(accepted);
    }
    if (acceptButton->IsInteractable() != accepted) {
        acceptButton->SetInteractable(accepted);
    }
}

void KtfcPopup::OnFrame() {
    Refresh();
}

void KtfcPopup::OnAgreeButton() {
    if (!accepted) {
        return;
    }
    if (onAccept) {
        // Consent is recorded before the popup hides, as whoever waits for it to hide goes on from
        // there.
        onAccept();
    }
    GetNode().SetActive(false);
}

}  // namespace grix
