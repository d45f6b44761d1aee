#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/consent/ConsentManager.h"

namespace grix {

struct PlatformSettings;

/// The consent-management service of a device without one of its own: the player's answer is kept in
/// "platform.json", and its first layer is the game's own consent popup, which a presenter shows.
class LocalConsentService : public IConsentService {
public:
    /// Shows the first layer with the answer given so far (none yet: every service refused) and reports the
    /// player's answer once.
    using Presenter = std::function<void(const std::vector<ServiceConsent>& current, Dismissed answer)>;

    explicit LocalConsentService(PlatformSettings& platformSettings);

    /// Consent must be collected while the player has never answered.
    void Init(bool previewVersion, Ready ready, Failed failed) override;
    /// Without a presenter the answer so far stands.
    void ShowFirstLayer(Dismissed dismissed) override;

    /// Returns the presenter it replaces.
    Presenter SetPresenter(Presenter presenter);
    bool HasAnswered() const;
    std::vector<ServiceConsent> Current() const;

    /// Every template the game asks about: the ad networks, the analytics and the crash reporter.
    static std::vector<std::string> Templates();
    /// The same status for every template.
    static std::vector<ServiceConsent> AnswerAll(bool granted);

    /// Raised after an answer that changed the kept choice has been applied; with whether it grants everything.
    Event<bool> onAnswerChanged;

private:
    /// Whether the kept choice changed.
    bool Record(const std::vector<ServiceConsent>& answer);

    PlatformSettings& platformSettings;
    Presenter presenter;
};

}  // namespace grix
