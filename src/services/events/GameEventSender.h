#pragma once

#include "sdk/events/GameEvent.h"

namespace grix {

class IClientAPI;

/// Hands finished game events to the SDK's saved queue, which sends them at once. Two developer switches answer
/// events here instead, with an error.
class GameEventSender {
public:
    explicit GameEventSender(IClientAPI& clientApi) : clientApi(clientApi) {}

    void SendGameEvent(GameEvent gameEvent, bool resetGameEventRetryTimer);

    /// Every event fails at once with the SDK's fake error.
    bool failWithError = false;
    /// Every event that may age fails at once as too old.
    bool failWithAge = false;

private:
    IClientAPI& clientApi;
};

}  // namespace grix
