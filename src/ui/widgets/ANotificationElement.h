#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace grix {

/// The base of the menus' timed notifications: fades in, lives for a time, fades out once that time is over or it is
/// dismissed, then closes and calls back.
class ANotificationElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// The element starts transparent and its lifetime from now.
    void Init(int notificationId, float secondsToLive, std::function<void()> closeCallback);
    int GetNotificationId() const { return id; }
    bool isDismissed() const { return dismissed; }
    void Dismiss() { dismissed = true; }
    void OnDismissButton() { Dismiss(); }
    /// Calls back and resets, without a fade.
    void Close();

protected:
    void OnEnable() override;
    void OnFrame() override;
    virtual void Reset() {}

private:
    Ref<engine::CanvasGroup> canvasGroup;
    std::function<void()> onCloseCallback;
    float initTime = 0;
    float timeToLive = 0;
    bool dismissed = false;
    int id = 0;
};

}  // namespace grix
