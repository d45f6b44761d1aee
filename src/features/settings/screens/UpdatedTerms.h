#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class UserProgression;

/// Tells that the terms of service and the privacy policy were updated, with links to both; agreeing records the
/// acceptance of the current version. The loader shows it at start-up and waits until it hides.
class UpdatedTerms : public engine::Component {
public:
    void Describe(Archive& archive) override;

    /// Tracks the showing, fills the texts (the transfer wording while the record asks for it) and hides.
    void Init(UserProgression& progression, const GameConfig& config);

    void OnTermsOfServiceButton();
    void OnPrivacyPolicyButton();
    void OnAgreeButton();

    Ref<engine::Label> header;
    Ref<engine::Label> description;
    /// Where no browser opens, the address of the page that the player asked for.
    Ref<engine::Label> linkNote;

private:
    void Track(const char* action) const;
    void Open(const std::string& url);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
};

}  // namespace grix
