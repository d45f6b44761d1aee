#include "support/tools/FailingEvents.h"

#include "support/TestLog.h"

namespace grix {

std::function<void(LocalServer::Options&)> FailingEvents(const std::string& type, int refusals, int failedAnswers) {
    if (refusals > 0) {
        TestLog::AllowErrors("not_allowed");
    }
    if (failedAnswers > 0) {
        TestLog::AllowErrors("internal_error");
    }
    return [type, refusals, failedAnswers](LocalServer::Options& options) {
        if (refusals > 0) {
            options.refusals[type] = refusals;
        }
        if (failedAnswers > 0) {
            options.failedAfterApplying[type] = failedAnswers;
        }
    };
}

}  // namespace grix
