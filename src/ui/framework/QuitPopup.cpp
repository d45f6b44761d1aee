/*
 * Puts the quit question on the modal stack and carries out the answer. Cancel and the back key
 * both end in Back, which closes the popup and runs the action given to Show, while OnQuit ends
 * the application. Init must come before Show, which uses the stored registry.
 */
#include "ui/framework/QuitPopup.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/engine/Util.h"
#include "core/logging/GrixLogger.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/Trackers.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

void QuitPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_METHODS(archive, Back, OnCancel, OnQuit);
}

void QuitPopup::Init(MenuSystems& registry, GameServices* services, const GameConfig& config) {
    menuSystems = &registry;
    gameServices = services;
    gameConfig = &config;
    registry.RegisterAsMiscMenuToClose();
}

void QuitPopup::Show(std::function<void()> onBackAction) {
    // Replaces the action of the previous showing; an empty one makes Back just close.
    onBack = std::move(onBackAction);
    if (gameServices != nullptr && gameServices->gameTrackingServices != nullptr) {
        gameServices->gameTrackingServices->uiTracker->ShowPopup("quit", false, false);
    }
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 10, false, true, false, false, ModalGroup::Popups);
}

void QuitPopup::Back() {
    // Closing comes first, so an action that shows this popup again isn't undone afterwards.
    Close();
    if (onBack) {
        // The copy keeps the running action alive even if it calls Show, which overwrites the
        // member.
        const auto back = onBack;
        back();
    }
}

void QuitPopup::OnQuit() {
    GrixLogger::AddBreadcrumb("QuitApplication");
    Util::QuitApplication(gameConfig != nullptr && gameConfig->androidUseApplicationQuit);
}

void QuitPopup::OnModalBackButtonPressed(bool& consume) {
    Back();
    consume = true;
}

void QuitPopup::Close() {
    GetNode().SetActive(false);
}

}  // namespace grix
