#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Tracked.h"

namespace grix {

class GameConfig;
class LocalNotificationSystem;
class UserProgression;

/// A feature's say in which reminders exist and when they are due.
class INotificationTrigger {
public:
    virtual ~INotificationTrigger() = default;
    /// At start-up, after the first registration and on every resume.
    virtual void OnStart() = 0;
};

/// The feature triggers of the local reminders, each watching one feature through its events. Owned by
/// LocalNotificationManager.
class LocalNotificationTriggers {
public:
    LocalNotificationTriggers(LocalNotificationSystem& localNotificationSystem, const GameConfig& gameConfig,
                              UserProgression& userProgression);
    ~LocalNotificationTriggers();

    void OnStart();

    const std::vector<std::unique_ptr<INotificationTrigger>>& Triggers() const { return notificationTriggers; }

private:
    std::vector<std::unique_ptr<INotificationTrigger>> notificationTriggers;
};

}  // namespace grix
