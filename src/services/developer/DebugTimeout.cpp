#include "services/developer/DebugTimeout.h"

#include "engine/device/DeviceClock.h"
#include "sdk/IClientAPI.h"

namespace grix {

void DebugTimeout::Debug_TestTimeout() {
    clientApi.Debug_TestTimeout();
}

void DebugTimeout::Update() {
    if (!timeoutLoop) {
        return;
    }
    const DateTime now = engine::DeviceClock::UtcNow();
    if (now - lastTimeout > interval) {
        lastTimeout = now;
        Debug_TestTimeout();
    }
}

}  // namespace grix
