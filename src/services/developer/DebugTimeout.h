#pragma once

#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace grix {

class IClientAPI;

/// Runs the SDK's time-out test once, or over and over while the loop is on.
class DebugTimeout {
public:
    explicit DebugTimeout(IClientAPI& clientApi) : clientApi(clientApi) {}

    void Debug_TestTimeoutLoop() { timeoutLoop = !timeoutLoop; }
    void Debug_TestTimeout();
    /// While the loop is on, one test once more than the interval has passed.
    void Update();

    bool IsLooping() const { return timeoutLoop; }

private:
    IClientAPI& clientApi;
    bool timeoutLoop = false;
    DateTime lastTimeout = DateTime::MinValue();
    TimeSpan interval = TimeSpan::FromMilliseconds(500);
};

}  // namespace grix
