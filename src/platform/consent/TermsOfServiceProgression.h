#pragma once

#include <string>

namespace grix {

class GameConfig;
class TrackingEventService;
class UserProgression;

/// The player's acceptance of the terms and the privacy policy, general and Korean, with its tracking. Owned by
/// UserProgression; the terms popups call it.
class TermsOfServiceProgression {
public:
    static constexpr const char* termsOfServiceTrackingContext = "TermsOfServiceAndPrivacyPolicy";
    static constexpr const char* termsOfServiceTrackingContextKo = "TermsOfServiceAndPrivacyPolicyKtfc";

    TermsOfServiceProgression(UserProgression& userProgression, const GameConfig& gameConfig,
                              TrackingEventService& trackingEventService);

    void AcceptKtfcTermsOfService();
    void AcceptKtfcPrivacyPolicy();
    void ShowKtfcPopup();
    void TrackKoreanToSAction(const std::string& action);
    void TrackToSAction(const std::string& action);

private:
    std::string TermsVersionText() const;

    UserProgression& userProgression;
    const GameConfig& gameConfig;
    TrackingEventService& trackingEventService;
};

}  // namespace grix
