/*
 * Decides on enabling whether the player counts as being in Korea, keeps the button's content
 * matching that each frame, and opens the refund page on a press.
 */
#include "features/settings/screens/RefundInfo.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "engine/device/Browser.h"
#include "engine/device/DeviceInfo.h"
#include "features/settings/logic/UrlWithLanguage.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "settings/Settings.h"

namespace grix {

void RefundInfo::Describe(Archive& archive) {
    engine::Component::Describe(archive);
    GRIX_FIELDS(archive, activeContent);
    GRIX_METHODS(archive, OnPressed);
}

void RefundInfo::OnEnable() {
    const HeadlessGlobals* root = HeadlessGlobals::GetHeadlessDontCreate();
    const Settings* settings = root != nullptr ? root->settings : nullptr;
    // Either sign is enough, and the answer holds until the next enabling: a region setting
    // changed meanwhile shows only then.
    inKorea = (settings != nullptr && settings->IsRegionKorea()) || TermsOfServiceProgressionData::IsKoreanInKorea();
    if (!inKorea) {
        // Hidden at once rather than in OnFrame, so players elsewhere do not see it for a frame.
        activeContent->SetActive(false);
    }
}

void RefundInfo::OnFrame() {
    if (activeContent->IsActive() != inKorea) {
        activeContent->SetActive(inKorea);
    }
}

void RefundInfo::OnPressed() {
    const HeadlessGlobals* root = HeadlessGlobals::GetHeadlessDontCreate();
    const GameConfig* gameConfig = root != nullptr ? root->gameConfig : nullptr;
    if (gameConfig == nullptr || !gameConfig->urls) {
        return;
    }
    // The device's locale picks the page, not the game's language: "ko_KR" gets the Korean one,
    // "en_US" the other, even in Korea.
    const bool korean = engine::DeviceInfo::Locale().starts_with("ko");
    const std::string& url = korean ? gameConfig->urls->refundInfoKoreanUrl : gameConfig->urls->refundInfoUrl;
    if (!url.empty()) {
        engine::Browser::OpenUrl(UrlWithLanguage(url));
    }
}

}  // namespace grix
