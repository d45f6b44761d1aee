#pragma once

#include <optional>
#include <string>

#include "content/schedules/CooldownConfig.h"

// The small settings records of single features. The GameConfig owns one of each.

namespace grix {

struct CraftingConfig {
    /// A fraction: the content's percentage divided by 100.
    float idolDismantleGoldCostPercentage = 0;
};

/// The versions of the terms that the player must have accepted.
struct TermsOfServiceConfig {
    int termsVersion = 0;
    int koreanTermsVersion = 0;

    void Clear() { *this = {}; }
};

struct TrackingConfig {
    /// Offer impressions go to the analytics service.
    bool firebaseTrackOfferShown = false;
    bool collectInstallAttribution = false;
    int performanceTrackingFrequencySeconds = 0;

    void Clear() { *this = {}; }
};

struct AdsConfig {
    /// Between two rewarded ads.
    std::optional<CooldownConfig> viewCooldown;

    void Clear() { *this = {}; }
};

/// The pages that the game opens. Any of them may be empty.
struct UrlConfig {
    std::string supportUrl;
    std::string bannedSupportUrl;
    std::string forumUrl;
    std::string termsOfServiceUrl;
    std::string privacyUrl;
    std::string refundInfoUrl;
    std::string refundInfoKoreanUrl;
    std::string iosStoreUrl;
    std::string samsungStoreUrl;
    std::string googlePlayStoreUrl;

    // The store pages of our other games.
    std::string crosspromoPellowynIosStoreUrl;
    std::string crosspromoPellowynGoogleStoreUrl;
    std::string crosspromoPellowynSamsungStoreUrl;
    std::string crosspromoFerrovaneIosStoreUrl;
    std::string crosspromoFerrovaneGoogleStoreUrl;
    std::string crosspromoFerrovaneSamsungStoreUrl;
};

}  // namespace grix
