#pragma once

#include <functional>
#include <string>

#include "server/LocalServer.h"

namespace grix {

/// The options of a test's back end that turns down one game event type: refused outright the first `refusals` times,
/// then applied and answered with a failure the first `failedAnswers` times. The error lines that these bring to the
/// client's log are allowed as it is made.
std::function<void(LocalServer::Options&)> FailingEvents(const std::string& type, int refusals, int failedAnswers);

}  // namespace grix
