/*
 * Picks a page address from the game configuration by store and opens it in the browser. UrlsOf
 * gathers one store's addresses, each of the To functions passes one of them to Open, and Open
 * ignores null and empty ones, so an absent address simply opens nothing.
 */
#include "features/rating/logic/AppStoreLinks.h"

#include <string>

#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "engine/device/Browser.h"

namespace grix {

namespace {

// Points into the configuration's own strings, so it must not be kept longer than the
// configuration. Null means that no address is known.
struct StoreUrls {
    const std::string* game = nullptr;
    const std::string* pellowyn = nullptr;
    const std::string* ferrovane = nullptr;
};

StoreUrls UrlsOf(NativeStore store, const GameConfig& gameConfig) {
    if (!gameConfig.urls) {
        return {};
    }
    const auto& urls = *gameConfig.urls;
    switch (store) {
        case NativeStore::GooglePlayStore:
            return {&urls.googlePlayStoreUrl, &urls.crosspromoPellowynGoogleStoreUrl,
                    &urls.crosspromoFerrovaneGoogleStoreUrl};
        case NativeStore::AppleAppStore:
            return {&urls.iosStoreUrl, &urls.crosspromoPellowynIosStoreUrl, &urls.crosspromoFerrovaneIosStoreUrl};
        case NativeStore::SamsungGalaxyStore:
            return {&urls.samsungStoreUrl, &urls.crosspromoPellowynSamsungStoreUrl,
                    &urls.crosspromoFerrovaneSamsungStoreUrl};
    }
    // Reached for a store value that none of the cases names; its null pointers make Open do
    // nothing.
    return {};
}

void Open(const std::string* url) {
    if (url != nullptr && !url->empty()) {
        engine::Browser::OpenUrl(*url);
    }
}

}  // namespace

void AppStoreLinks::ToAppStore(NativeStore store, const GameConfig& gameConfig) {
    Open(UrlsOf(store, gameConfig).game);
}

void AppStoreLinks::ToCrossPromoPellowynAppStore(NativeStore store, const GameConfig& gameConfig) {
    Open(UrlsOf(store, gameConfig).pellowyn);
}

void AppStoreLinks::ToCrossPromoFerrovaneAppStore(NativeStore store, const GameConfig& gameConfig) {
    Open(UrlsOf(store, gameConfig).ferrovane);
}

// On the Apple store no page is opened, and the result of RequestReview is not passed on.
void AppStoreLinks::OpenStoreRateApp(NativeStore store, const GameConfig& gameConfig) {
    switch (store) {
        case NativeStore::GooglePlayStore:
        case NativeStore::SamsungGalaxyStore:
            ToAppStore(store, gameConfig);
            return;
        case NativeStore::AppleAppStore:
            NativeIosReviewRequest::RequestReview();
            return;
    }
}

void AppStoreLinks::OpenStoreRateAppOldIos() {}

bool NativeIosReviewRequest::RequestReview() {
    return false;
}

}  // namespace grix
