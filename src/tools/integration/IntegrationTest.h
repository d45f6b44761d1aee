#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "sdk/web/Error.h"

namespace grix {

/// The end of one integration step: no error means that it succeeded.
using TestCallback = std::function<void(const MaybeError& error)>;

/// One integration step. It calls its callback exactly once, when it is done; a step that is never done is failed by
/// the runner's watchdog.
using TestMethod = std::function<void(TestCallback callback)>;

/// A step with the name that the runner logs and shows it by.
struct NamedTestMethod {
    std::string name;
    TestMethod method;
};

/// Runs integration steps one after the other and stops at the first failure. Every list that runs shares one stack of
/// the steps running now, outermost first.
namespace IntegrationTestRunner {

/// How long a running step may go without any progress, by the device clock, before it fails.
inline constexpr TimeSpan kDefaultStallLimit = TimeSpan::FromSeconds(180);

/// The descriptions of the steps that run now, outermost first: "Void NAME(grix.tests.TestCallback)".
const std::vector<std::string>& TestStack();

/// "Void " + name + "(grix.tests.TestCallback)".
std::string Describe(std::string_view name);
/// The step's name from its description.
std::string NameOf(std::string_view description);

/// Runs the steps in list order; `callback` (which may be empty) gets the first failure, or nothing after the last.
void RunTests(std::vector<NamedTestMethod> steps, TestCallback callback);
void RunNextTest(std::shared_ptr<std::deque<NamedTestMethod>> queue, TestCallback callback);

/// Something moved: an answer came, a queue shrank. A step fails only after a whole stall limit without any of this.
void ReportProgress();
/// Fails the innermost running step, with the reason, when nothing has moved for `limit`. Called once per frame.
void FailStalledStep(TimeSpan limit);
/// Fails the innermost running step with the error; false when no step runs.
bool FailRunningStep(const Error& error);

/// Forgets the running steps, for the end of a test.
void Reset();

}  // namespace IntegrationTestRunner

/// The base of an integration suite: its run status, its start time and the run of every marked step.
class IntegrationTest {
public:
    enum class Status { WaitForConnect = 0, Connected = 1, Running = 2, Success = 3, Failed = 4 };

    virtual ~IntegrationTest() = default;

    Status GetStatus() const { return status; }

    /// Calls the callback, when there is one, with the error.
    static void Complete(const TestCallback& callback, const MaybeError& error);
    /// Calls it with nothing when `error` is false, else with the SDK's fake error.
    static void Complete(const TestCallback& callback, bool error);

    /// Logs the time since the run started and sets the final status. A failure is never turned into a success.
    void Finish(bool error);
    /// A run starts after the next successful connect, unless one runs now.
    void StartTestsAfterConnect();
    /// Starts every marked step of the suite, unless a run is going.
    void RunAllTests();

    DateTime startTime;

protected:
    Status status = Status::WaitForConnect;
};

/// The steps that the run-all entry of a suite starts: a marker, as a table of the marked public steps in declaration
/// order.
template <class Suite>
struct IntegrationTestAttribute {
    std::string name;
    void (Suite::*method)(TestCallback callback);
};

/// Finds the marked steps of a suite class, which lists them in its static `markedMethods`.
namespace ReflectionHelper {

template <class Suite>
std::vector<IntegrationTestAttribute<Suite>> GetMethodsWithAttribute() {
    return {std::begin(Suite::markedMethods), std::end(Suite::markedMethods)};
}

/// The steps are the only members that carry the marker.
template <class Suite>
std::vector<IntegrationTestAttribute<Suite>> GetMembersWithAttribute() {
    return GetMethodsWithAttribute<Suite>();
}

}  // namespace ReflectionHelper

}  // namespace grix
