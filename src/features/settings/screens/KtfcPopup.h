#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Button;
class Label;
}  // namespace grix::engine

namespace grix {

class UserProgression;

/// The Korean terms of service or privacy policy, with a consent checkbox: agreeing needs the tick. Laid out in
/// English unless the game speaks Korean. The loader shows it at start-up and waits until it hides.
class KtfcPopup : public engine::Component {
public:
    void Describe(Archive& archive) override;

    /// Tracks the showing and hides until a page is shown.
    void Init(UserProgression& progression);
    void ShowToS();
    void ShowPP();

    void OnAcceptToggleButton() { accepted = !accepted; }
    void OnAgreeButton();

    bool IsAccepted() const { return accepted; }

    /// Each term's text followed by a line break and an empty line.
    static std::string GetString(const std::vector<std::string>& terms);

    Ref<Node> acceptedGroup;
    Ref<engine::Button> acceptButton;
    Ref<engine::Label> header;
    Ref<engine::Label> buttonText;
    Ref<engine::Label> text;
    Ref<engine::Label> concentText;

    std::vector<std::string> tosTerms = {"term:tos_sp/0"};
    std::vector<std::string> ppTerms = {"term:tpp/tp_sp"};

protected:
    void OnFrame() override;

private:
    void Show(std::string_view headerTerm, std::string_view checkboxTerm, std::string_view buttonTerm,
              const std::vector<std::string>& body, std::function<void()> acceptAction);
    void Refresh();

    UserProgression* userProgression = nullptr;
    bool accepted = false;
    std::function<void()> onAccept;
    std::string language;
};

}  // namespace grix
