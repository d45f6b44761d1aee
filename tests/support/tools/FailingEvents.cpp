/*
 * Sets up a test back end that turns down one type of game event, and gathers what the client then
 * reports. The function made here writes its counts into the server's options under the event
 * type; the listener and the log filter work on the client's side, once it runs.
 */
#include "support/tools/FailingEvents.h"

#include <algorithm>

#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "support/TestLog.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {

std::function<void(LocalServer::Options&)> FailingEvents(const std::string& type, int refusals, int failedAnswers) {
    if (refusals > 0) {
        TestLog::AllowErrors("not_allowed");
    }
    if (failedAnswers > 0) {
        TestLog::AllowErrors("internal_error");
    }
    // Captures copies, so it can run after the caller's arguments are gone. A count of zero leaves
    // its map without an entry.
    return [type, refusals, failedAnswers](LocalServer::Options& options) {
        if (refusals > 0) {
            options.refusals[type] = refusals;
        }
        if (failedAnswers > 0) {
            options.failedAfterApplying[type] = failedAnswers;
        }
    };
}

void RefusalsHeard::Listen(GameServices& services) {
    // A type refused twice is listed twice, in the order heard.
    services.onSyncWarningReceived.Subscribe(this, [this](const std::string&, const Error&, const std::string& type,
                                                          const std::string&, bool) { types.push_back(type); });
}

std::vector<std::string> ErrorsBeside(const QaClient& client, int since,
                                      std::initializer_list<std::string_view> expected) {
    std::vector<std::string> errors;
    for (std::string& error : client.ErrorsSince(since)) {
        // Matches any part of the line; with an empty list every line is kept.
        const bool isExpected = std::ranges::any_of(
            expected, [&error](std::string_view part) { return error.find(part) != std::string::npos; });
        if (!isExpected) {
            errors.push_back(std::move(error));
        }
    }
    return errors;
}

}  // namespace grix
