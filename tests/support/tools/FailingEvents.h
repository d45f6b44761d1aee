#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/Tracked.h"
#include "server/LocalServer.h"

namespace grix {

class GameServices;
class QaClient;

/// The options of a test's back end that turns down one game event type: refused outright the first `refusals` times,
/// then applied and answered with a failure the first `failedAnswers` times. The error lines that these bring to the
/// client's log are allowed as it is made.
std::function<void(LocalServer::Options&)> FailingEvents(const std::string& type, int refusals, int failedAnswers);

/// The game event types whose refusal a client's services told of, as the player's notices hear of them.
struct RefusalsHeard : Tracked {
    /// Hears from now on what `services` tell of.
    void Listen(GameServices& services);

    std::vector<std::string> types;
};

/// The error lines that `client` logged after its first `since`, but those that hold one of `expected`: what a run
/// logged beside the refusals and failures that it asked of its back end.
std::vector<std::string> ErrorsBeside(const QaClient& client, int since,
                                      std::initializer_list<std::string_view> expected);

}  // namespace grix
