#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/canvas/Label.h"

namespace grix {

/// A message box that needs neither the menu registry nor the modal stack, for flows that run while the game's
/// menus are being replaced. Its caller makes, shows and destroys it.
class StandaloneMessagePopup : public Component {
public:
    GRIX_NESTED_ENUM(Layout, Optional, Forced);

    void Describe(Archive& archive) override;

    std::function<void()> OnOk;
    std::function<void()> OnDecline;

    /// Optional shows OK and decline; Forced shows the one forced button.
    void Init(std::string_view descLocaKey, Layout layout);
    void OnOkButtonPressed();
    void OnDeclineButtonPressed();

private:
    Ref<Label> _description;
    Ref<Node> _okButton;
    Ref<Node> _declineButton;
    Ref<Node> _forcedButton;
};

/// Stands in for the platform's own tracking-permission question where there is none, such as on a desktop.
class MockedNativeAttPopup : public Component {
public:
    void Describe(Archive& archive) override;

    void FillTexts();

protected:
    void OnStart() override { FillTexts(); }
    /// While cheat mode is on the texts follow a change of language at once.
    void OnFrame() override;

private:
    Ref<Label> text1;
    Ref<Label> text2;
    Ref<Label> text3;
    Ref<Label> text4;
};

}  // namespace grix
