/*
 * Passes an event on to the SDK client, or answers it on the spot when a developer switch is on.
 */
#include "services/events/GameEventSender.h"

#include "core/events/GlobalEvents.h"
#include "sdk/IClientAPI.h"

namespace grix {

void GameEventSender::SendGameEvent(GameEvent gameEvent, bool resetGameEventRetryTimer) {
    if (resetGameEventRetryTimer) {
        clientApi.ResetGameEventRetryTimer();
    }
    // Tested before the general switch: with both on, an event that may age gets the age error.
    // The callback runs before this method returns.
    if (failWithAge && gameEvent.canAge) {
        if (EventCallbackRaw callback = std::move(gameEvent.callback)) {
            callback({}, Error(ErrorCodes::aged_message, "Fake Age"));
        }
        return;
    }
    if (failWithError) {
        if (EventCallbackRaw callback = std::move(gameEvent.callback)) {
            callback({}, Error::FakeError());
        }
        return;
    }
    GlobalEvents::ShowSaveNotification("Send game event");
    clientApi.SendGameEvent(std::move(gameEvent), true);
}

}  // namespace grix
