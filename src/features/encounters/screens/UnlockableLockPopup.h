#pragma once

#include "content/GameMode.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class MenuSetup;
class MenuSystems;
class UserProgression;

/// Lists the game modes in which new rarity tiers have become unlockable, each leading to that mode's menu.
class UnlockableLockPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "UnlockableLockPopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression, const MenuSetup& menuSetup);
    void Show();

    void Close() override;
    void OnBackButton() { Close(); }
    void OnModalBackButtonPressed(bool& consume) override;
    bool IsOpen() const override { return IsOpen(false); }

    /// Closes the popup and sends the player to the mode's menu.
    void NavigateToGameMode(GameMode gameMode);
    /// Leaves the navigation to the mode's menu for the world menu, and has it carried out.
    void ForceNavigateToGameMode(GameMode gameMode);

    Ref<Node> elementRoot;
    Ref<Node> elementsBlueprint;

private:
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
};

}  // namespace grix
