/*
 * Writes the acceptance of the Korean documents into the player's progression data and reports
 * privacy actions to tracking. Both accept methods change the data first and then track. The two
 * tracking methods differ only in the context they send, and both add the configured terms
 * version.
 */
#include "platform/consent/TermsOfServiceProgression.h"

#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "platform/tracking/TrackingEventService.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progression/UserProgression.h"

namespace grix {

TermsOfServiceProgression::TermsOfServiceProgression(UserProgression& userProgression, const GameConfig& gameConfig,
                                                     TrackingEventService& trackingEventService)
    : userProgression(userProgression), gameConfig(gameConfig), trackingEventService(trackingEventService) {}

// A game config without terms gives "0".
std::string TermsOfServiceProgression::TermsVersionText() const {
    // The general version, also for the Korean documents.
    return std::to_string(gameConfig.tos != nullptr ? gameConfig.tos->termsVersion : 0);
}

void TermsOfServiceProgression::AcceptKtfcTermsOfService() {
    userProgression.userProgressionData.tos.AcceptKoreanTermsOfService();
    TrackKoreanToSAction("TermsOfServiceKTFC");
}

void TermsOfServiceProgression::AcceptKtfcPrivacyPolicy() {
    userProgression.userProgressionData.tos.AcceptKoreanPrivacyPolicy();
    TrackKoreanToSAction("PrivateyPolicyKTFC");
}

// Only tracks the popup; the acceptance stays as it is.
void TermsOfServiceProgression::ShowKtfcPopup() {
    TrackKoreanToSAction("Shown");
}

// Callers pass the bare action name; the Korean context and the version are added here.
void TermsOfServiceProgression::TrackKoreanToSAction(const std::string& action) {
    trackingEventService.TrackPrivacyAction(action, termsOfServiceTrackingContextKo, TermsVersionText());
}

void TermsOfServiceProgression::TrackToSAction(const std::string& action) {
    trackingEventService.TrackPrivacyAction(action, termsOfServiceTrackingContext, TermsVersionText());
}

}  // namespace grix
