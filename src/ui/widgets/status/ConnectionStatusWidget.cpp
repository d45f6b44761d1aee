/*
 * Polls the sync status of the game services each frame and switches the marks, the background and
 * the queue counter to match. Init must come first, since OnFrame does nothing without the
 * services. Errors take a separate path: they arrive through an event and go to the notification
 * view.
 */
#include "ui/widgets/status/ConnectionStatusWidget.h"

#include <string>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "progression/Globals.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

// A missing build settings object counts as not being a dev build.
bool IsDevBuild() {
    const BuildSettings* build = ActiveBuildSettings::Load().buildSettings;
    return build != nullptr && build->buildType == BuildType::Dev;
}

}  // namespace

void ConnectionStatusWidget::Describe(Archive& archive) {
    GRIX_FIELDS(archive, background, spinner, ok, error, errorReachingServer, queueSize, visible);
}

void ConnectionStatusWidget::Init(GameServices& services, const Settings& gameSettings) {
    gameServices = &services;
    settings = &gameSettings;
    devBuild = IsDevBuild();
    gameServices->onErrorReceived.Subscribe(this, &ConnectionStatusWidget::OnErrorRecieved);
    GetNode().SetActive(true);
}

void ConnectionStatusWidget::OnErrorRecieved(const Error& received) {
    if (settings == nullptr || !settings->IsNotifyOnError()) {
        return;
    }
    // The lookup does not create the globals, so an error that arrives while they or the menu
    // systems are absent is dropped without a notification.
    const Globals* globals = Globals::GetDontCreate();
    NotificationView* view =
        globals != nullptr && globals->menuSystems ? globals->menuSystems->NotificationView() : nullptr;
    if (view != nullptr) {
        view->ShowDevWarningNotification(received.Message(), kErrorNotificationSeconds, true);
    }
}

void ConnectionStatusWidget::OnFrame() {
    if (gameServices == nullptr) {
        return;
    }
    const SyncStatus status = gameServices->GetSyncStatus();
    if (status == oldStatus) {
        duration += engine::Time::Delta();
    } else {
        oldStatus = status;
        // Reset before the background is decided below, so the background can come up in the very
        // frame of the change.
        duration = 0;
    }

    spinner->SetActive(status == SyncStatus::Synchronizing);
    ok->SetActive(status == SyncStatus::Ok);
    // Only cheat mode tells the two failures apart; otherwise an unreachable server shows as the
    // ordinary error mark.
    if (settings != nullptr && settings->IsCheatMode()) {
        error->SetActive(status == SyncStatus::Error);
        errorReachingServer->SetActive(status == SyncStatus::ErrorReachingServer);
    } else {
        error->SetActive(status == SyncStatus::Error || status == SyncStatus::ErrorReachingServer);
        errorReachingServer->SetActive(false);
    }
    // `visible` gates the background alone. After a change from Synchronizing to Ok it stays for 2
    // seconds, while during synchronising it stays however long that takes.
    background->SetActive(visible && (status == SyncStatus::Synchronizing || duration < kShowAfterChangeSeconds));

    const int queued = gameServices->GetGameEventQueueSize();
    const bool showQueue = queued >= 1 && devBuild;
    queueSize->GetNode().SetActive(showQueue);
    if (showQueue) {
        queueSize->SetText(std::to_string(queued));
    }
}

}  // namespace grix
