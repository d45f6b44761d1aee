#pragma once

#include <functional>

#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class GameConfig;
class GameServices;
class MenuSystems;

/// Asks whether to leave the game. Shown by the back key on the base screens and by the settings' quit button.
class QuitPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "QuitPopup";

    void Describe(Archive& archive) override;

    /// `gameServices` may be null where nothing is tracked.
    void Init(MenuSystems& registry, GameServices* gameServices, const GameConfig& config);
    void Show(std::function<void()> onBackAction);

    void Back();
    void OnCancel() { Back(); }
    void OnQuit();

    /// Back on the question cancels it, and no screen below sees the key.
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

private:
    MenuSystems* menuSystems = nullptr;
    GameServices* gameServices = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::function<void()> onBack;
};

}  // namespace grix
