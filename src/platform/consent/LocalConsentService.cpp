/*
 * Builds each consent list from the fixed set of templates, filled in from the choice kept in the
 * platform settings. Init reports that list at once; ShowFirstLayer hands it to the presenter,
 * whose answer goes through Record into the settings before the caller, and then onAnswerChanged,
 * hear of it. The presenter's callback holds a bare pointer to the service, so the service must
 * outlive an open popup.
 */
#include "platform/consent/LocalConsentService.h"

#include <algorithm>
#include <utility>

#include "settings/PlatformSettings.h"

namespace grix {

LocalConsentService::LocalConsentService(PlatformSettings& platformSettings) : platformSettings(platformSettings) {}

std::vector<std::string> LocalConsentService::Templates() {
    std::vector<std::string> templates = ConsentManager::adsServices;
    templates.emplace_back(ConsentManager::analyticsTemplateId);
    templates.emplace_back(ConsentManager::crashReporterTemplateId);
    return templates;
}

std::vector<ServiceConsent> LocalConsentService::AnswerAll(bool granted) {
    std::vector<ServiceConsent> answer;
    for (std::string& templateId : Templates()) {
        answer.push_back({.templateId = std::move(templateId), .status = granted});
    }
    return answer;
}

bool LocalConsentService::HasAnswered() const {
    return platformSettings.consents.has_value();
}

// Kept templates outside Templates() are dropped, and one without a kept choice counts as refused:
// with only the analytics kept as granted, the ad networks and the crash reporter come back false.
std::vector<ServiceConsent> LocalConsentService::Current() const {
    if (!platformSettings.consents) {
        return AnswerAll(false);
    }
    std::vector<ServiceConsent> current;
    for (std::string& templateId : Templates()) {
        // Looked up before the move below, which takes the text out of templateId.
        const auto found =
            std::ranges::find(*platformSettings.consents, templateId, &PlatformSettings::ConsentChoice::templateId);
        current.push_back({.templateId = std::move(templateId),
                           .status = found != platformSettings.consents->end() && found->status});
    }
    return current;
}

void LocalConsentService::Init(bool /*previewVersion*/, Ready ready, Failed /*failed*/) {
    ready(!HasAnswered(), Current());
}

void LocalConsentService::ShowFirstLayer(Dismissed dismissed) {
    // Nothing is recorded here, so a player who has not answered still counts as unasked at the
    // next Init.
    if (!presenter) {
        dismissed(Current());
        return;
    }
    presenter(Current(), [this, dismissed = std::move(dismissed)](const std::vector<ServiceConsent>& answer) {
        const bool changed = Record(answer);
        // Raised once the answer applies, so that an acceptance may already be tracked.
        dismissed(answer);
        if (changed) {
            onAnswerChanged(std::ranges::all_of(answer, [](const ServiceConsent& consent) { return consent.status; }));
        }
    });
}

LocalConsentService::Presenter LocalConsentService::SetPresenter(Presenter newPresenter) {
    return std::exchange(presenter, std::move(newPresenter));
}

bool LocalConsentService::Record(const std::vector<ServiceConsent>& answer) {
    std::vector<PlatformSettings::ConsentChoice> kept;
    for (const ServiceConsent& consent : answer) {
        kept.push_back({.templateId = consent.templateId, .status = consent.status});
    }
    // One refused network makes this false, even with analytics and crash reports granted.
    const bool ads = ConsentManager::IsGivingConsentToAllAdNetworks(answer);
    platformSettings.SetConsents(std::move(kept));
    return platformSettings.UpdateUserCentricsConsentSettings(true, ads, ads, false);
}

}  // namespace grix
