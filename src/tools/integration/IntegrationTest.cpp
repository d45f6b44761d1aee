/*
 * Runs named asynchronous steps one after the other and keeps track of those under way.
 * RunNextTest takes a step from the queue, records it in the shared state and gives it a
 * completion that removes the record and then starts the next step or passes the error on. A step
 * may run a list of its own, so the state is a stack, and an error climbs it through the
 * callbacks. FailStalledStep and FailRunningStep end the innermost step through that same
 * completion. IntegrationTest adds a suite's status and timing.
 */
#include "tools/integration/IntegrationTest.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/ZTLogger.h"
#include "engine/device/DeviceClock.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

constexpr std::string_view kDescriptionStart = "Void ";
constexpr std::string_view kDescriptionEnd = "(grix.tests.TestCallback)";

/// A step that runs now: its completion, which only the first call gets through, so that the watchdog and a late
/// answer cannot both end it.
struct RunningStep {
    std::string description;
    std::shared_ptr<bool> done;
    TestCallback complete;
};

struct RunnerState {
    // Runs parallel to `running`: both are pushed together and erased at the same index. It is
    // kept apart so that TestStack can return a reference to it.
    std::vector<std::string> testStack;
    std::vector<RunningStep> running;
    TimeSpan lastProgress;
};

RunnerState& State() {
    static RunnerState state;
    return state;
}

void RemoveRunning(const std::shared_ptr<bool>& done) {
    RunnerState& state = State();
    // Found by the identity of the flag and not by description, because a list may hold two steps
    // of the same name. After a Reset the entry is gone and nothing happens.
    const auto at = std::ranges::find(state.running, done, &RunningStep::done);
    if (at == state.running.end()) {
        return;
    }
    const auto index = at - state.running.begin();
    state.running.erase(at);
    if (index < static_cast<std::ptrdiff_t>(state.testStack.size())) {
        state.testStack.erase(state.testStack.begin() + index);
    }
}

}  // namespace

namespace IntegrationTestRunner {

const std::vector<std::string>& TestStack() {
    return State().testStack;
}

std::string Describe(std::string_view name) {
    return fmt::format("{}{}{}", kDescriptionStart, name, kDescriptionEnd);
}

std::string NameOf(std::string_view description) {
    // Anything too short to hold both fixed parts, 5 and 25 characters, is returned unchanged.
    // "Void ClaimInbox(grix.tests.TestCallback)" has 40, so the 10 characters from position 5 are
    // the name.
    if (description.size() < kDescriptionStart.size() + kDescriptionEnd.size()) {
        return std::string(description);
    }
    return std::string(description.substr(kDescriptionStart.size(),
                                          description.size() - kDescriptionStart.size() - kDescriptionEnd.size()));
}

void RunTests(std::vector<NamedTestMethod> steps, TestCallback callback) {
    auto queue = std::make_shared<std::deque<NamedTestMethod>>(std::make_move_iterator(steps.begin()),
                                                               std::make_move_iterator(steps.end()));
    RunNextTest(std::move(queue), std::move(callback));
}

void RunNextTest(std::shared_ptr<std::deque<NamedTestMethod>> queue, TestCallback callback) {
    ReportProgress();
    if (queue->empty()) {
        GrixLogger::LogDebug("TESTS - ALL TESTS COMPLETED SUCCESSFULLY");
        CallIfSet(callback, std::nullopt);
        return;
    }

    // Moved out of the queue first, since a step that completes at once runs the following steps,
    // which pop the same queue, while its own method is still on the call stack.
    NamedTestMethod step = std::move(queue->front());
    queue->pop_front();
    const std::string description = Describe(step.name);
    GrixLogger::LogDebug("TESTS - RUNNING: {}", description);

    auto done = std::make_shared<bool>(false);
    TestCallback complete = [queue, callback, description, done](const MaybeError& error) {
        if (*done) {
            return;
        }
        *done = true;
        // The step leaves the stack before anything else starts, so the next step takes its place
        // and does not appear nested inside it.
        RemoveRunning(done);
        if (!error) {
            GrixLogger::LogDebug("TESTS - SUCCEEDED: {}", description);
            RunNextTest(queue, callback);
            return;
        }
        GrixLogger::LogError(error->GetErrorMessage());
        GrixLogger::LogError("TESTS - FAILED: {}, ABORTING", description);
        CallIfSet(callback, error);
    };
    // Recorded before the method is called, because the step may complete inside that call and has
    // to find its entry.
    State().testStack.push_back(description);
    State().running.push_back({description, done, complete});
    step.method(complete);
}

void ReportProgress() {
    State().lastProgress = engine::DeviceClock::Monotonic();
}

void FailStalledStep(TimeSpan limit) {
    RunnerState& state = State();
    if (state.running.empty() || engine::DeviceClock::Monotonic() - state.lastProgress < limit) {
        return;
    }
    // The innermost step is the one that waits; its lists fail with it.
    ReportProgress();
    FailRunningStep(Error("step_timeout", fmt::format("{} made no progress for {} s",
                                                      NameOf(state.running.back().description), limit.TotalSeconds())));
}

bool FailRunningStep(const Error& error) {
    RunnerState& state = State();
    if (state.running.empty()) {
        return false;
    }
    // A copy, because the completion erases this entry from the vector while it runs; a reference
    // would be left dangling.
    const RunningStep failing = state.running.back();
    failing.complete(error);
    return true;
}

void Reset() {
    State() = {};
}

}  // namespace IntegrationTestRunner

void IntegrationTest::Complete(const TestCallback& callback, const MaybeError& error) {
    CallIfSet(callback, error);
}

void IntegrationTest::Complete(const TestCallback& callback, bool error) {
    Complete(callback, error ? MaybeError(Error::FakeError()) : std::nullopt);
}

void IntegrationTest::Finish(bool error) {
    const double seconds = (engine::DeviceClock::UtcNow() - startTime).TotalSeconds();
    if (error) {
        ZTLogger::LogError("TESTS - TESTS FAILED IN {}s", seconds);
    } else {
        GrixLogger::LogDebug("TESTS - TESTS COMPLETED SUCCESSFULLY IN {}s", seconds);
    }
    if (status != Status::Failed) {
        status = error ? Status::Failed : Status::Success;
    }
}

void IntegrationTest::StartTestsAfterConnect() {
    if (status != Status::Running) {
        status = Status::WaitForConnect;
    }
}

void IntegrationTest::RunAllTests() {
    if (status == Status::Running) {
        return;
    }
    status = Status::Running;
    startTime = engine::DeviceClock::UtcNow();

    // The marked steps are those of the root suite, whatever suite runs them.
    auto* suite = dynamic_cast<PlatformIntegrationTest*>(this);
    if (suite == nullptr) {
        GrixLogger::LogError("TESTS - only the platform suite has marked steps");
        Finish(true);
        return;
    }
    // The marked methods are called directly with an empty callback, in table order. They do not
    // pass through the runner's queue, so this loop does not wait for one to finish before it
    // calls the next.
    for (const auto& marked : ReflectionHelper::GetMethodsWithAttribute<PlatformIntegrationTest>()) {
        GrixLogger::LogDebug("TESTS - RUNNING: {}", marked.name);
        (suite->*marked.method)({});
    }
}

}  // namespace grix
