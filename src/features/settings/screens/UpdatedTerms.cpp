/*
 * Fills and runs the terms page. Init must come first, since it sets the two pointers that the
 * buttons and the tracking depend on; before that the link buttons open nothing and agreeing only
 * hides the page. Each press is tracked first, then a link goes through Open, while agreeing
 * writes to the player's record and hides the node.
 */
#include "features/settings/screens/UpdatedTerms.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/Browser.h"
#include "engine/ui/canvas/Label.h"
#include "features/settings/logic/UrlWithLanguage.h"
#include "platform/consent/TermsOfServiceProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

void UpdatedTerms::Describe(Archive& archive) {
    engine::Component::Describe(archive);
    GRIX_FIELDS(archive, header, description, linkNote);
    GRIX_METHODS(archive, OnTermsOfServiceButton, OnPrivacyPolicyButton, OnAgreeButton);
}

void UpdatedTerms::Init(UserProgression& progression, const GameConfig& config) {
    userProgression = &progression;
    gameConfig = &config;
    // Comes after the pointer is set, because Track silently drops the action while there is no
    // progression.
    Track("Show");
    GetNode().SetActive(false);
    const TermsOfServiceProgressionData& tos = userProgression->userProgressionData.tos;
    // The transfer flag wins over the version: a record with the flag set and version 0 gets the
    // transfer wording, not the first-time one.
    if (tos.showTransferMessage) {
        header->SetText(LocalizationUtil::GetString("term:ui/updated_terms_message_header_brastovel"));
        description->SetText(LocalizationUtil::GetString("term:ui/updated_terms_message_message_brastovel"));
    } else if (tos.acceptedTermsVersion == 0) {
        // A player who never accepted any terms is asked for the first time, not told that they changed.
        header->SetText(LocalizationUtil::GetString("term:ui/first_terms_message_header"));
        description->SetText(LocalizationUtil::GetString("term:ui/first_terms_message_message"));
    } else {
        header->SetText(LocalizationUtil::GetString("term:ui/updated_terms_message_header"));
        description->SetText(LocalizationUtil::GetString("term:ui/updated_terms_message_message"));
    }
}

void UpdatedTerms::Track(const char* action) const {
    if (userProgression != nullptr && userProgression->termsOfServiceProgression) {
        userProgression->termsOfServiceProgression->TrackToSAction(action);
    }
}

void UpdatedTerms::Open(const std::string& url) {
    // The loader shows this page over the menus, or before they exist, so it tells a failure on the page itself.
    constexpr bool kToldHere = true;
    const bool opened = engine::Browser::OpenUrl(url, kToldHere);
    // Set on every attempt, so a link that opens also hides the note that an earlier failed one
    // left.
    linkNote->GetNode().SetActive(!opened);
    if (!opened) {
        linkNote->SetText(LocalizationUtil::GetString2("ui/browser_not_opened").Replace("url", url).ToString());
    }
}

void UpdatedTerms::OnTermsOfServiceButton() {
    Track("ReadTermsOfService");
    if (gameConfig != nullptr && gameConfig->urls) {
        Open(UrlWithLanguage(gameConfig->urls->termsOfServiceUrl));
    }
}

void UpdatedTerms::OnPrivacyPolicyButton() {
    Track("ReadPrivacyPolicy");
    if (gameConfig != nullptr && gameConfig->urls) {
        Open(UrlWithLanguage(gameConfig->urls->privacyUrl));
    }
}

void UpdatedTerms::OnAgreeButton() {
    Track("Accept");
    if (userProgression != nullptr) {
        // Recorded before the page hides, so code that waits for the hiding already finds the
        // acceptance in the record.
        userProgression->userProgressionData.tos.AcceptTermsOfService();
    }
    GetNode().SetActive(false);
}

}  // namespace grix
