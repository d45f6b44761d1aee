#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class MenuSystems;

/// Asks the player what the game may collect: analytics, crash reports and personalised ads, all or none. Shown at
/// the first start, before anything is collected, and again from the settings' privacy button.
class ConsentPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Answer = std::function<void(bool granted)>;

    static constexpr std::string_view uiTrackingId = "ConsentPopup";

    void Describe(Archive& archive) override;

    /// Without a registry (at start-up, over the loading screen) the popup only shows itself.
    void Init(MenuSystems* registry) { menuSystems = registry; }
    /// `answered` and `granted` tell the choice made so far; `onAnswer` runs once, with the new one.
    void Show(bool answered, bool granted, Answer onAnswer);

    void OnAcceptButton() { Answered(true); }
    void OnDeclineButton() { Answered(false); }

    /// The back key keeps the choice made so far; a first choice must be made.
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    Ref<engine::Label> choiceText;

private:
    void Answered(bool granted);

    MenuSystems* menuSystems = nullptr;
    Answer answer;
    bool answered = false;
    bool granted = false;
};

}  // namespace grix
