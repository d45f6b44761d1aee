/*
 * Runs a notification through fade-in, waiting and fade-out, driven by OnFrame. Expiry and
 * dismissal both just set `dismissed`, so they share the same fade-out, and Close follows on a
 * frame that finds the alpha at zero.
 */
#include "ui/widgets/ANotificationElement.h"

#include <algorithm>

#include "base/Archive.h"

namespace grix {
namespace {

// Alpha per second: a full fade-in takes 0.25 s and a full fade-out 0.125 s.
constexpr float kFadeInPerSecond = 4;
constexpr float kFadeOutPerSecond = 8;

}  // namespace

void ANotificationElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canvasGroup);
    GRIX_METHODS(archive, OnDismissButton);
}

void ANotificationElement::Init(int notificationId, float secondsToLive, std::function<void()> closeCallback) {
    id = notificationId;
    timeToLive = secondsToLive;
    onCloseCallback = std::move(closeCallback);
    dismissed = false;
    canvasGroup->SetAlpha(0);
    initTime = engine::Time::Now();
}

void ANotificationElement::Close() {
    if (onCloseCallback) {
        // Calls a copy, so that a callback which runs Init again does not destroy the function
        // while it is executing.
        const auto close = onCloseCallback;
        close();
    }
    Reset();
}

// Enabling restarts the lifetime and cancels a dismissal, but keeps the alpha, the duration and
// the callback.
void ANotificationElement::OnEnable() {
    initTime = engine::Time::Now();
    dismissed = false;
}

void ANotificationElement::OnFrame() {
    const float step = engine::Time::Delta();
    if (dismissed) {
        if (canvasGroup->Alpha() > 0) {
            canvasGroup->SetAlpha(std::max(0.0f, canvasGroup->Alpha() - kFadeOutPerSecond * step));
        } else {
            Close();
        }
        return;
    }
    // The lifetime counts from Init or the last enabling, so it includes the fade-in.
    if (engine::Time::Now() > initTime + timeToLive) {
        dismissed = true;
    }
    if (canvasGroup->Alpha() < 1) {
        canvasGroup->SetAlpha(std::min(1.0f, canvasGroup->Alpha() + kFadeInPerSecond * step));
    }
}

}  // namespace grix
